#pragma once
// What a recipe costs: each shown line at the price of its product, the tanks A and B, the
// injection unit per 100 m3, and per m3 of drip water. A line whose product has no price is named
// and makes the totals it belongs to unknown: it is never counted as 0.
#include <optional>
#include <string>
#include <vector>

#include "MestStofRegel.h"

class TfBereken;
class SgTabel;

struct KostenRegel {
    std::string product;
    int Tag = 0; // 1 injection unit, 0 tank
    TMengBak Bak = TMengBak::BakA;
    bool apart = false;     // dosed apart (per 100 m3 as it is)
    double hoeveelheid = 0; // as the recipe shows it
    std::string eenheid;    // "Ltr", "Kg", "Ml", "Gr"
    double kg = 0;          // the same in kg of product
    std::optional<double> prijsPerKg;
    double dichtheid = 1;         // kg/l of a liquid line (1 for solids)
    std::optional<double> kosten; // euros
};

struct KostenTotaal {
    double bedrag = 0;
    bool volledig = true; // every line of it has a price
    bool leeg = true;     // no line at all
    std::optional<double> waarde() const { return volledig ? std::optional<double>(bedrag) : std::nullopt; }
};

struct ReceptKosten {
    std::vector<KostenRegel> regels; // shown lines with a quantity, in build order
    KostenTotaal bakA, bakB, bakApart, injectie;
    double druppelwaterBak = 0;           // m3 of drip water the tanks make (100 x volume x concentration)
    std::optional<double> perM3Bak;       // tanks (and what is dosed apart) per m3 of drip water
    std::optional<double> perM3Injectie;  // injection unit per m3
    std::vector<std::string> zonderPrijs; // products without a price, once each, in order
    bool ietsBekend = false;              // at least one line has a price
};

// The cost of the lines of a run (those the recipe shows, with the quantity it shows). Prices and
// densities come from the snapshot of Sg the run used.
ReceptKosten BerekenKosten(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                           const SgTabel& sg);

// "12,34" (euros, two decimals, decimal comma), or "onbekend".
std::string Euro(std::optional<double> bedrag);

// The cost block as lines of text (empty when no price is known): per recipe the lines with a
// price, the tank totals, the injection unit per 100 m3, per m3 drip water, and the products
// without a price.
std::vector<std::string> KostenTekstRegels(const ReceptKosten& k, bool vloeibaar);
// The part of the tank recipe, and of the injection unit; empty when no price is known.
std::vector<std::string> KostenBakRegels(const ReceptKosten& k);
std::vector<std::string> KostenInjectieRegels(const ReceptKosten& k);
