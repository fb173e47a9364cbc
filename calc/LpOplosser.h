#pragma once
// One small door to a linear-programming library: variables with bounds, rows with bounds, a
// linear objective that is minimised, solved again after rows are added or the objective changes
// (the previous solution is the start of the next). The free recipe solves in stages through it;
// another library can take its place behind MaakLpOplosser without the recipe noticing.
#include <limits>
#include <memory>
#include <utility>
#include <vector>

inline constexpr double kLpOneindig = std::numeric_limits<double>::infinity();

enum class LpStatus { Optimaal, Onhaalbaar, Onbegrensd, Fout };

using LpTermen = std::vector<std::pair<int, double>>; // (variable, coefficient)

class LpOplosser {
public:
    virtual ~LpOplosser() = default;
    // A variable onder <= x <= boven (boven may be kLpOneindig); returns its number (0, 1, ...).
    virtual int VoegVariabele(double onder, double boven) = 0;
    // A row onder <= sum(termen) <= boven (either side may be infinite); returns its number.
    virtual int VoegRij(const LpTermen& termen, double onder, double boven) = 0;
    // The objective to minimise; variables not named have coefficient 0.
    virtual void ZetDoel(const LpTermen& termen) = 0;
    virtual LpStatus Los() = 0;
    // After Optimaal: the value of a variable, and of the objective.
    virtual double Waarde(int variabele) const = 0;
    virtual double DoelWaarde() const = 0;
};

// The library this build uses (GLPK).
std::unique_ptr<LpOplosser> MaakLpOplosser();
