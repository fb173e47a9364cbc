/*
 * Turns recipe lines into sorted table rows and decides how a quantity is rounded and shown.
 * VulReceptTabellen filters the lines for each table, has MaakReceptRij copy them and sorts the
 * result. A row later works out its printed number from its own copied fields, without going back
 * to the line.
 */
#include "ReceptTabel.h"

#include <algorithm>
#include <cmath>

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
    rij.ExtraDecimaal = regel.ExtraDecimaal;
    rij.WaardeBerekend = regel.WaardeBerekend;
    return rij;
}

// Decimals to round to: 12.3 keeps one and 250 none; with extra they get two and one.
int DrukStapDecimalen(TElementType type, double waarde, bool extra) {
    const int gewoon = (type == TElementType::SpoorElement || waarde >= 100) ? 0 : 1;
    return extra ? gewoon + 1 : gewoon;
}

int DrukToonDecimalen(TElementType type, double waarde, bool extra) {
    const int stap = DrukStapDecimalen(type, waarde, extra);
    // Outside the trace products a whole number still shows one decimal: 250 appears as 250.0.
    return type == TElementType::SpoorElement ? stap : std::max(stap, 1);
}

double DrukHoeveelheid(TElementType type, double waarde, double waardeBerekend, bool extra) {
    // Written as a negation so that NaN also gives 0.
    if (!(waarde > 0) || !std::isfinite(waarde))
        return 0;
    const double x = extra && std::isfinite(waardeBerekend) ? waardeBerekend : waarde;
    // The step follows waarde, not x, to agree with Decimalen(): with extra, waarde 100 and
    // waardeBerekend 99.96 give one decimal, so 100.0.
    const double schaal = std::pow(10.0, DrukStapDecimalen(type, waarde, extra));
    // In the default rounding mode exact halves go to even: 0.25 becomes 0.2.
    return std::nearbyint(x * schaal) / schaal;
}

double TReceptRij::GedrukteWaarde() const {
    return DrukHoeveelheid(TElementType(ElementType), Waarde, WaardeBerekend, ExtraDecimaal);
}

int TReceptRij::Decimalen() const {
    return DrukToonDecimalen(TElementType(ElementType), Waarde, ExtraDecimaal);
}

bool HeeftExtraDecimaal(const TReceptTabel& tabel) {
    return std::any_of(tabel.begin(), tabel.end(), [](const TReceptRij& r) { return r.ExtraDecimaal; });
}

void SorteerReceptTabel(TReceptTabel& tabel) {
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
    tabel.clear();
    for (const TMestStofRegel& r : regels)
        if (r.Zichtbaar && (r.Tag == 1) == injectieUnit)
            tabel.push_back(MaakReceptRij(r));
    SorteerReceptTabel(tabel);
}

} // namespace

void VulReceptTabellen(const std::vector<TMestStofRegel>& regels, TReceptFormulier Form,
                       TReceptTabellen& tabellen) {
    // For the other forms this table keeps the rows of its last fill.
    if (Form == TReceptFormulier::PrintInjectieUnit)
        Vul(tabellen.tInjectieUnitPrint, regels, true);
    Vul(tabellen.tBakvullingPrint, regels, false);
    Vul(tabellen.tBakvulling, regels, false);
    Vul(tabellen.tInjectieUnit, regels, true);
}
