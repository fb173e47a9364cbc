/*
 * Gives the solubility of a product by its number and converts it to kilograms of product per
 * litre of water. Two lookups, one for each series of numbers, return a pointer to a constant
 * entry or nullptr when the number has none. KgPerLiterWater then takes such an entry together
 * with the molar mass of the product as it is weighed out.
 */
#include "Oplosbaarheid.h"

#include <cmath>

namespace {

// g anhydrous salt per 100 g water at 10 °C; molar mass of the anhydrous salt.
constexpr Oplosbaarheid KHCO3{"KHCO3", 27.4, 100.12};
constexpr Oplosbaarheid KNO3{"KNO3", 20.9, 101.10};
constexpr Oplosbaarheid KH2PO4{"KH2PO4", 18.3, 136.09};
constexpr Oplosbaarheid K2SO4{"K2SO4", 9.3, 174.26};
constexpr Oplosbaarheid MgSO4{"MgSO4", 27.7, 120.37};
constexpr Oplosbaarheid CaNO32{"Ca(NO3)2", 111, 164.09};
constexpr Oplosbaarheid CaCl2{"CaCl2", 65.0, 110.98};
constexpr Oplosbaarheid KCl{"KCl", 31.2, 74.55};
constexpr Oplosbaarheid NH4H2PO4{"NH4H2PO4", 29.5, 115.03};
constexpr Oplosbaarheid MnSO4{"MnSO4", 59.5, 151.00};
constexpr Oplosbaarheid ZnSO4{"ZnSO4", 47.1, 161.47};
constexpr Oplosbaarheid Na2B4O7{"Na2B4O7", 1.3, 201.22};
constexpr Oplosbaarheid CuSO4{"CuSO4", 16.8, 159.61};
constexpr Oplosbaarheid Na2MoO4{"Na2MoO4", 56, 205.92};
constexpr Oplosbaarheid MgNO32{"Mg(NO3)2", 66, 148.31};
constexpr Oplosbaarheid NH42SO4{"(NH4)2SO4", 72.5, 132.14};
// Estimates in grams of the product itself per 100 g of water (molar mass 0: no conversion).
constexpr Oplosbaarheid FeEDDHA{"Fe-EDDHA 6 %", 5, 0, true};
constexpr Oplosbaarheid FeEDTA{"Fe-EDTA 13 %", 10, 0, true};
constexpr Oplosbaarheid Octaboraat{"Na2B8O13.4H2O", 6, 0, true};
constexpr Oplosbaarheid Chelaat{"EDTA-chelaat (Mn, Zn, Cu)", 20, 0, true};
constexpr Oplosbaarheid NH42HPO4{"(NH4)2HPO4", 62, 132.06};
constexpr Oplosbaarheid K2HPO4{"K2HPO4", 130, 174.18, true};
constexpr Oplosbaarheid Langbeiniet{"K2SO4.2MgSO4", 15, 0, true};

} // namespace

// The entries live as long as the program, so the caller must not delete them. Several numbers may
// share one entry, as 23 and 43 do.
const Oplosbaarheid* OplosbaarheidVanSg(int recNo) {
    switch (recNo) {
    case 4:
        return &KHCO3;
    case 14:
        return &KNO3;
    case 15:
        return &KH2PO4;
    case 16:
        return &K2SO4;
    case 17:
        return &MgSO4;
    case 18:
        return &CaNO32;
    case 19:
        return &CaCl2;
    case 20:
        return &KCl;
    case 21:
        return &NH4H2PO4;
    case 22:
        return &MnSO4;
    case 23:
    case 43:
        return &ZnSO4;
    case 24:
        return &Na2B4O7;
    case 25:
        return &CuSO4;
    case 26:
        return &Na2MoO4;
    case 29:
        return &FeEDDHA;
    case 30:
        return &FeEDTA;
    case 32:
        return &MgNO32;
    case 33:
        return &NH42SO4;
    case 34:
        return &Octaboraat;
    case 35:
    case 45:
    case 46:
        return &Chelaat;
    default:
        return nullptr;
    }
}

const Oplosbaarheid* OplosbaarheidVanVrijProduct(int nummer) {
    switch (nummer) {
    case 1001:
        return &NH42HPO4;
    case 1002:
        return &K2HPO4;
    case 1003:
        return &Langbeiniet;
    default:
        return nullptr;
    }
}

// Grams per 100 g equals kilograms per 100 kg, so dividing by 100 gives kilograms per litre,
// taking a litre of water as 1 kg. MgSO4 with a product molar mass of 246,47 gives 0,277 x 246,47
// / 120,37 = about 0,567.
double KgPerLiterWater(const Oplosbaarheid& o, double molmassaProduct) {
    // Written as a negation so that NaN ends here too.
    if (!(o.gramPer100gWater > 0))
        return 0;
    // The factor adds the product's crystal water to the anhydrous weight. It is 1 when either
    // molar mass is missing, as with the estimates that are already in grams of product.
    const double factor =
        o.molmassaWatervrij > 0 && molmassaProduct > 0 ? molmassaProduct / o.molmassaWatervrij : 1.0;
    const double kg = o.gramPer100gWater / 100 * factor;
    return std::isfinite(kg) ? kg : 0;
}
