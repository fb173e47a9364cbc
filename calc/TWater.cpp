#include "TWater.h"

#include <algorithm>
#include <cmath>

#include "GetalMasker.h"
#include "Meldingen.h"
#include "Rekenhulp.h"

bool TWater::BerekenWater(Meldingen& meldingen) {
    // Equal ECs: the EC difference itself is taken as the fraction.
    const double verschil = FECWater1 - FECWater2;
    const double fractie = (FECVoorregeling - FECWater2) / verschil;
    FPercWater1 = (verschil != 0 && std::isfinite(fractie)) ? fractie : FECVoorregeling - FECWater2;
    FPercWater2 = 1 - FPercWater1;
    FPercWater1 = Eindig(RondHalfEven(FPercWater1 * 100000) / 1000);
    FPercWater2 = Eindig(RondHalfEven(FPercWater2 * 100000) / 1000);
    if (FPercWater1 < 0 || FPercWater2 < 0) {
        // The range named low to high, whichever water is the salter one.
        meldingen.fout("ECvoorregeling levert negatieve waarden op. Dit kan niet. Pas de waarden aan.\r\n"
                       "De waarden moeten tussen de " +
                       FormatMasker(std::min(FECWater1, FECWater2), "#0.0") + " en de " +
                       FormatMasker(std::max(FECWater1, FECWater2), "#0.0") + " liggen.");
        return false;
    }
    return true;
}
