/*
 * Copies visible fertiliser lines into flat rows and sorts them for the recipe tables.
 * VulReceptTabellen runs one filter, copy and sort pass per table, so each table holds its own
 * rows and a print table does not follow later changes to its screen counterpart.
 */
#include "ReceptTabel.h"

#include <algorithm>

#include "OverzichtTekst.h"

TReceptRij MaakReceptRij(const TMestStofRegel& regel) {
    TReceptRij rij;
    rij.Product = OverzichtTekst::Deel(regel.Naam, 0, kProductBreedte);
    rij.Mol = regel.Mol;
    rij.Waarde = regel.Waarde;
    rij.Bak = static_cast<int>(regel.Bak);
    rij.Fase = static_cast<int>(regel.Fase);
    rij.ElementType = static_cast<int>(regel.ElementType);
    rij.PHtype = static_cast<int>(regel.PHtype);
    return rij;
}

void SorteerReceptTabel(TReceptTabel& tabel) {
    // The sort must be stable: rows equal on the three keys keep their build order, which also
    // decides which of two same-named lines ReceptVergelijking counts as the first.
    std::stable_sort(tabel.begin(), tabel.end(), [](const TReceptRij& a, const TReceptRij& b) {
        if (a.ElementType != b.ElementType)
            return a.ElementType < b.ElementType;
        if (a.Fase != b.Fase)
            return a.Fase < b.Fase;
        return a.PHtype < b.PHtype;
    });
}

namespace {

void Vul(TReceptTabel& tabel, const std::vector<TMestStofRegel>& regels, bool injectieUnit) {
    // Clearing first makes a refill replace the old rows.
    tabel.clear();
    for (const TMestStofRegel& r : regels)
        if (r.Zichtbaar && (r.Tag == 1) == injectieUnit)
            tabel.push_back(MaakReceptRij(r));
    SorteerReceptTabel(tabel);
}

} // namespace

void VulReceptTabellen(const std::vector<TMestStofRegel>& regels, TReceptFormulier Form,
                       TReceptTabellen& tabellen) {
    if (Form == TReceptFormulier::PrintInjectieUnit)
        Vul(tabellen.tInjectieUnitPrint, regels, true);
    Vul(tabellen.tBakvullingPrint, regels, false);
    Vul(tabellen.tBakvulling, regels, false);
    Vul(tabellen.tInjectieUnit, regels, true);
}
