#include "ReceptTabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "OverzichtTekst.h"

namespace {

// Writes the row of a line into an existing row, so that a refill reuses the name's storage.
void ZetReceptRij(TReceptRij& rij, const TMestStofRegel& regel) {
    // A name of at most that many bytes has at most that many characters.
    if (regel.Naam.size() <= kProductBreedte) {
        rij.Product = regel.Naam;
    } else {
        const std::string_view product = OverzichtTekst::DeelView(regel.Naam, 0, kProductBreedte);
        rij.Product.assign(product.data(), product.size());
    }
    rij.Zichtbaar = false;
    rij.Mol = regel.Mol;
    rij.Waarde = regel.Waarde;
    rij.Bak = static_cast<int>(regel.Bak);
    rij.Fase = static_cast<int>(regel.Fase);
    rij.ElementType = static_cast<int>(regel.ElementType);
    rij.PHtype = static_cast<int>(regel.PHtype);
    rij.ExtraDecimaal = regel.ExtraDecimaal;
    rij.WaardeBerekend = regel.WaardeBerekend;
}

} // namespace

TReceptRij MaakReceptRij(const TMestStofRegel& regel) {
    TReceptRij rij;
    ZetReceptRij(rij, regel);
    return rij;
}

int DrukStapDecimalen(TElementType type, double waarde, bool extra) {
    const int gewoon = (type == TElementType::SpoorElement || waarde >= 100) ? 0 : 1;
    return extra ? gewoon + 1 : gewoon;
}

int DrukToonDecimalen(TElementType type, double waarde, bool extra) {
    const int stap = DrukStapDecimalen(type, waarde, extra);
    return type == TElementType::SpoorElement ? stap : std::max(stap, 1);
}

double DrukHoeveelheid(TElementType type, double waarde, double waardeBerekend, bool extra) {
    if (!(waarde > 0) || !std::isfinite(waarde))
        return 0;
    const double x = extra && std::isfinite(waardeBerekend) ? waardeBerekend : waarde;
    const double schaal = std::pow(10.0, DrukStapDecimalen(type, waarde, extra));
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

namespace {

bool Voor(int elementA, int faseA, int phA, int elementB, int faseB, int phB) {
    if (elementA != elementB)
        return elementA < elementB;
    if (faseA != faseB)
        return faseA < faseB;
    return phA < phB;
}

} // namespace

void SorteerReceptTabel(TReceptTabel& tabel) {
    std::stable_sort(tabel.begin(), tabel.end(), [](const TReceptRij& a, const TReceptRij& b) {
        return Voor(a.ElementType, a.Fase, a.PHtype, b.ElementType, b.Fase, b.PHtype);
    });
}

namespace {

// The sort key of a line and where it is.
struct Sleutel {
    int elementType;
    int fase;
    int phType;
    std::uint32_t regel;
};

// Adds a line's key in sorted place: a stable insertion sort, cheap because a recipe has a few
// dozen lines at most and they come nearly sorted.
void VoegSleutel(Sleutel* sleutels, std::size_t& n, const Sleutel& k) {
    std::size_t j = n++;
    for (; j > 0; --j) {
        const Sleutel& v = sleutels[j - 1];
        if (!Voor(k.elementType, k.fase, k.phType, v.elementType, v.fase, v.phType))
            break;
        sleutels[j] = v;
    }
    sleutels[j] = k;
}

void ZetRijen(TReceptTabel& tabel, const std::vector<TMestStofRegel>& regels, const Sleutel* sleutels,
              std::size_t n) {
    tabel.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        ZetReceptRij(tabel[k], regels[sleutels[k].regel]);
}

// Both tables from one pass over the lines; the keys live on the stack unless there are very many
// lines.
void Vul(TReceptTabel& bak, TReceptTabel& injectieUnit, const std::vector<TMestStofRegel>& regels) {
    constexpr std::size_t kOpStapel = 96;
    std::array<Sleutel, 2 * kOpStapel> stapel;
    std::vector<Sleutel> groot;
    Sleutel* sleutels = stapel.data();
    std::size_t ruimte = kOpStapel;
    if (regels.size() > kOpStapel) {
        groot.resize(2 * regels.size());
        sleutels = groot.data();
        ruimte = regels.size();
    }
    Sleutel* bakSleutels = sleutels;
    Sleutel* injSleutels = sleutels + ruimte;
    std::size_t nBak = 0;
    std::size_t nInj = 0;
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const TMestStofRegel& r = regels[i];
        if (!r.Zichtbaar)
            continue;
        const Sleutel k{static_cast<int>(r.ElementType), static_cast<int>(r.Fase), static_cast<int>(r.PHtype),
                        static_cast<std::uint32_t>(i)};
        if (r.Tag == 1)
            VoegSleutel(injSleutels, nInj, k);
        else
            VoegSleutel(bakSleutels, nBak, k);
    }
    ZetRijen(bak, regels, bakSleutels, nBak);
    ZetRijen(injectieUnit, regels, injSleutels, nInj);
}

} // namespace

void VulReceptTabellen(const std::vector<TMestStofRegel>& regels, TReceptFormulier Form,
                       TReceptTabellen& tabellen) {
    // The print tables hold the same rows as the overview's: fill each distinct table once and
    // copy it (a copy into a filled table reuses its rows).
    Vul(tabellen.tBakvulling, tabellen.tInjectieUnit, regels);
    tabellen.tBakvullingPrint = tabellen.tBakvulling;
    if (Form == TReceptFormulier::PrintInjectieUnit)
        tabellen.tInjectieUnitPrint = tabellen.tInjectieUnit;
}
