#pragma once
// Arithmetic rules of the calculation: a failing division yields 0, rounding sends exact halves to
// the even neighbour, and nothing infinite or NaN is ever kept.
#include <cmath>

// teller / noemer; 0 when the divisor is 0 or the quotient is not a finite number.
inline double Deel(double teller, double noemer) {
    if (noemer == 0)
        return 0;
    const double q = teller / noemer;
    return std::isfinite(q) ? q : 0;
}

// x when finite, else 0.
inline double Eindig(double x) {
    return std::isfinite(x) ? x : 0;
}

// x rounded to a whole number, exact halves to the even neighbour (independent of the FPU mode).
inline double RondHalfEven(double x) {
    if (!std::isfinite(x))
        return x;
    const double onder = std::floor(x);
    const double rest = x - onder; // exact for every double
    if (rest > 0.5)
        return onder + 1;
    if (rest < 0.5)
        return onder;
    return std::fmod(onder, 2.0) == 0 ? onder : onder + 1;
}
