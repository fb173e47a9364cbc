#include "TWater.h"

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
        meldingen.fout("ECvoorregeling levert negatieve waarden op. Dit kan niet. Pas de waarden aan.\r\n"
                       "De waarden moeten tussen de " +
                       FormatMasker(FECWater1, "#0.0") + " en de " + FormatMasker(FECWater2, "#0.0") +
                       " liggen.");
        return false;
    }
    return true;
}
