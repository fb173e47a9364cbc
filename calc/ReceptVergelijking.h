#pragma once
// Two recipes side by side, and why they differ: per product and tank the printed quantity of
// both, and the change each group of inputs causes on its own (a run with the first scheme's
// inputs and only that group taken from the second). What the groups do not explain is their
// interaction ("samenspel"): the total change minus the sum of the group effects. Quantities are
// counted in steps of what the recipe prints (0.1 kg or litre, 1 gram or millilitre), so the
// parts add up to the total exactly.
#include <string>
#include <vector>

#include "ReceptTabel.h"

// Where a line is dosed: tank A, tank B or the injection unit.
enum class VergelijkBak { A = 0, B = 1, InjectieUnit = 2 };

// One printed line of a recipe.
struct ReceptPost {
    std::string product; // trimmed
    VergelijkBak bak = VergelijkBak::A;
    int elementType = 0;
    int fase = 0;
    long long stappen = 0; // the printed quantity in print steps (0 when nothing is printed)
    int decimalen = 1;     // 1, or 0 for trace products
};

// The lines of the recipes of one overview run: the tank filling (A, B) and, for liquid
// products, the injection unit. A quantity not above 0 prints as nothing and counts as 0.
std::vector<ReceptPost> ReceptPosten(const TReceptTabellen& tabellen, bool lInjectieUnit);

// The print steps of a quantity as the recipe prints it.
long long PrintStappen(double waarde, int decimalen);

struct ReceptVerschil {
    std::string product;
    VergelijkBak bak = VergelijkBak::A;
    int elementType = 0;
    int fase = 0;
    int decimalen = 1;
    bool inA = false, inB = false; // the line is in that recipe
    long long a = 0, b = 0;        // print steps
    std::vector<long long> perGroep; // the change of each group on its own, in the order given
    long long samenspel = 0;         // (b - a) minus the sum of perGroep

    long long verschil() const { return b - a; }
    // A step count as the number it prints.
    double Waarde(long long stappen) const { return decimalen == 0 ? double(stappen) : stappen / 10.0; }
    // The change in % of a; false when a is 0.
    bool Procent(double& p) const;
    // Anything to explain: the line changed, or a group moved it.
    bool HeeftOorzaak() const;
};

// Per line (product, tank; the n-th line of the same name in the same tank counts apart): the
// lines of A in their order, then those only in B, then those only a group run has. groepRuns
// holds the lines of each group's run.
std::vector<ReceptVerschil> VergelijkRecepten(const std::vector<ReceptPost>& a, const std::vector<ReceptPost>& b,
                                              const std::vector<std::vector<ReceptPost>>& groepRuns);
