#pragma once
// Small helpers the screens share: safe ratios for the checks and amounts formatted for messages.
#include <QString>
#include <cmath>
#include <optional>

#include "GetalMasker.h"

// a / b, or nothing when the division fails (divisor 0 or a result that is no number).
inline std::optional<double> Deling(double a, double b) {
    if (b == 0)
        return std::nullopt;
    const double q = a / b;
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

// Percentage a / b * 100, 0 when the division fails.
inline double Aandeel(double a, double b) {
    return Deling(a, b).value_or(0.0) * 100.0;
}

// An amount in a message: "#0.00", decimal comma.
inline std::string Bedrag(double x) {
    return FormatMasker(x, "#0.00");
}
