#pragma once
// The drip water a recipe gives: what the waters of the run bring (at their shares after the drain
// cap) plus what the printed recipe delivers, beside the crop's target at the wanted drip EC; its
// EC predicted from the ion composition and its ion balance.
#include <array>
#include <cstddef>

#include "ProductSamenstelling.h"

class TfBereken;

// The 16 elements of the drip water: NO3 ... Mo of ControleElement (H+ is not a drip-water element;
// the acid shows as the bicarbonate it leaves).
inline constexpr std::size_t kAantalDruppelElementen = 16;

// Free ions of a solution in mmol/l, for the EC model.
struct IonenSamenstelling {
    double NO3 = 0, H2PO4 = 0, SO4 = 0, Cl = 0, HCO3 = 0;
    double NH4 = 0, K = 0, Ca = 0, Mg = 0, Na = 0, H = 0;
};

struct ECVoorspelling {
    double EC = 0;       // mS/cm at 25 °C
    double kationen = 0; // meq/l
    double anionen = 0;  // meq/l
};

// The relative difference of the meter reading of the drip water from that of the target
// composition (both by the model) above which a warning is given.
inline constexpr double kECAfwijkingGrens = 0.05;

// The name of the EC model as reports and the command line show it.
inline constexpr const char* kECModel =
    "McCleskey et al. 2012 (Geochim. Cosmochim. Acta 77), 25 °C, met CaSO4- en MgSO4-ionparen";

// EC and ion balance of a solution. Negative or non-finite concentrations count as 0.
ECVoorspelling VoorspelEC(const IonenSamenstelling& ionen);

struct DruppelwaterVoorspelling {
    std::array<double, kAantalDruppelElementen> doel{};      // the crop's target at the wanted EC
    std::array<double, kAantalDruppelElementen> water{};     // brought by the waters
    std::array<double, kAantalDruppelElementen> voorspeld{}; // water + recipe
    double HCO3 = 0;        // bicarbonate left after the acid (mmol/l)
    double waterLading = 0; // cations minus anions of what the waters bring (meq/l)
    double vrijZuur = 0;    // acid beyond the bicarbonate, as free H+ (mmol/l)
    double ECDoel = 0;      // the wanted drip EC (mS/cm)
    ECVoorspelling ec;      // predicted: what the grower's EC meter reads
    // The model's EC of the target solution itself (mS/cm): the wanted EC is set by the rule
    // "cations / 10", which a meter does not follow exactly.
    double ECDoelModel = 0;
    // Where the meter reading differs from the target's, in mS/cm (they add up to the
    // difference): the sodium and the chloride above its target (salt that raises the EC without
    // feeding the crop), the bicarbonate the acid leaves, and the other ions against their target.
    double ECZout = 0;
    double ECBicarbonaat = 0;
    double ECOverig = 0;
};

// The crop's target for the drip water: the wanted solution of the run (the EC_ fields).
std::array<double, kAantalDruppelElementen> DruppelwaterDoel(const TfBereken& rec);

// uitRecept: what the printed recipe delivers per litre of drip water, element by element
// (ControleElement order, H the acid). Reads the water analyses, the drain correction and the
// water shares of the run from the record.
DruppelwaterVoorspelling VoorspelDruppelwater(const TfBereken& rec, const ElementVector& uitRecept);

