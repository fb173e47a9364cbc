/*
 * Settings stored as 0 that stand for another value get that value here, after which the program
 * kind is derived from the settings that select solid products.
 */
#include "Instellingen.h"

namespace {
void nulWordt(int& veld, int waarde) {
    // A multiplier stored as 60 stays 60, one stored as 0 becomes 75.
    if (veld == 0)
        veld = waarde;
}
} // namespace

void Instellingen::VervangOpgeslagenNullen(int sporengroepUitIni) {
    nulWordt(iGetSporen_VLB_groep, sporengroepUitIni);
    nulWordt(iSalpeterMultiplier, 75);
    nulWordt(iGetBitterzout_Keuze_VLB, 27);
    nulWordt(iGetKalimetasilicaat_Keuze, 10);
    nulWordt(iGetKaliMeststoffen_Keuze, 12);
    nulWordt(iGetSalpeter_Keuze, 1);
    nulWordt(iGetFosforzuur_Keuze, 2);
    nulWordt(iGetIJzerchelaat_Keuze_VLB, 11);
    nulWordt(iGetZinkSporen_Keuze, 23);
    BepaalSoortProgramma();
}

void Instellingen::BepaalSoortProgramma() {
    const bool vast = iGetKalksalpeter == 1 || iGetKaliumsulfaat == 1 || iGetKalisalpeter == 1 ||
                      iGetMonokalifosfaat == 1 || iGetBitterzout == 1 || iGetMAP == 1;
    iSoortProgramma = vast ? 2 : 1;
}
