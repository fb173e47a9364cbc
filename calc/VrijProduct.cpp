#include "VrijProduct.h"

#include <cmath>

#include "Oplosbaarheid.h"
#include "Tabellen.h"

namespace {

using enum ControleElement;

bool IsChelaat(int recNo) {
    switch (recNo) {
    case 11:
    case 29:
    case 30:
    case 35:
    case 42:
    case 45:
    case 46:
        return true;
    default:
        return false;
    }
}

// Formula units of the table's salt per dosed unit where it is not one: borax carries four boron.
double ZoutPerDoseerEenheid(int recNo) {
    return recNo == 24 ? 0.25 : 1.0;
}

VrijProduct UitSg(const SgRij& rij, const SgCatalogus* c) {
    VrijProduct p;
    // A grower's own product of a choice row has the compound of the row it copies.
    const int verbinding = c && c->Verbinding > 0 ? c->Verbinding : rij.RecNo;
    p.nummer = rij.RecNo;
    std::string naam = rij.NAAM;
    while (!naam.empty() && (naam.back() == ' ' || naam.back() == '\t'))
        naam.pop_back();
    while (!naam.empty() && (naam.front() == ' ' || naam.front() == '\t'))
        naam.erase(naam.begin());
    p.naam = naam;
    p.vloeibaar = rij.VAST != 1;
    p.dichtheid = p.vloeibaar ? rij.SG : 1.0;
    p.chelaat = IsChelaat(verbinding);
    p.apartDoseren = verbinding == 10 || verbinding == 28;
    // The catalogue's price of the set's date, per unit (a litre of a liquid, a kg of a solid).
    if (c && c->PrijsPerKg && std::isfinite(*c->PrijsPerKg))
        p.prijs = *c->PrijsPerKg * (p.vloeibaar ? p.dichtheid : 1.0);
    const ProductSamenstelling* s = SgSamenstelling(verbinding);
    if (s == nullptr || !(rij.KG > 0) || !std::isfinite(rij.KG) || (p.vloeibaar && !(p.dichtheid > 0)))
        return p;
    std::size_t doseer = kAantalControleElementen;
    for (std::size_t e = 0; e + 1 < kAantalControleElementen && doseer == kAantalControleElementen; ++e)
        if (s->per[e] == 1)
            doseer = e;
    if (doseer == kAantalControleElementen)
        return p;
    p.doseer = doseer;
    // KG is kilograms (grams for a trace product, unless the row keeps kilograms) of product per
    // mmol/l (µmol/l) of the dosed unit in 100 m3 of water.
    const double perKg = (IsSpoorElement(doseer) ? 1e8 : 1e5) * s->kgSchaal / rij.KG;
    const double perEenheid = perKg * (p.vloeibaar ? p.dichtheid : 1.0);
    for (std::size_t e = 0; e < kAantalControleElementen; ++e)
        p.perEenheid[e] = s->per[e] * perEenheid;
    p.heeftSamenstelling = std::isfinite(perEenheid);
    if (!p.vloeibaar)
        if (const Oplosbaarheid* o = OplosbaarheidVanSg(verbinding))
            p.oplosbaarheid = KgPerLiterWater(*o, s->M / s->w / ZoutPerDoseerEenheid(verbinding));
    return p;
}

struct Deel {
    ControleElement element;
    double perMol;
};

// A solid compound by its formula: molar mass (g/mol) and what one mol brings.
VrijProduct Verbinding(int nummer, const char* naam, double molmassa, std::initializer_list<Deel> delen) {
    VrijProduct p;
    p.nummer = nummer;
    p.naam = naam;
    p.heeftSamenstelling = true;
    const double mmolPerKg = 1e6 / molmassa;
    for (const Deel& d : delen)
        p.perEenheid[Index(d.element)] += d.perMol * mmolPerKg;
    if (const Oplosbaarheid* o = OplosbaarheidVanVrijProduct(nummer))
        p.oplosbaarheid = KgPerLiterWater(*o, molmassa);
    return p;
}

} // namespace

std::vector<VrijProduct> BeschikbareProducten(const SgTabel& sg) {
    std::vector<VrijProduct> uit;
    for (int n = 1; n <= sg.aantal(); ++n)
        if (const SgRij* rij = sg.rij(n))
            uit.push_back(UitSg(*rij, sg.catalogusVan(n)));
    // Compounds a grower may hold that no fixed role uses. Molar masses from the standard atomic
    // weights; the phosphates are counted as H2PO4, so the hydrogen phosphate takes up one H+.
    uit.push_back(Verbinding(1001, "Diammoniumfosfaat vast", 132.06, {{NH4, 2}, {H2PO4, 1}, {H, -1}}));
    uit.push_back(Verbinding(1002, "Dikaliumfosfaat vast", 174.18, {{K, 2}, {H2PO4, 1}, {H, -1}}));
    uit.push_back(Verbinding(1003, "Kaliummagnesiumsulfaat vast", 414.98, {{K, 2}, {Mg, 2}, {SO4, 3}}));
    return uit;
}

const VrijProduct* ZoekProduct(const std::vector<VrijProduct>& producten, int nummer) {
    for (const VrijProduct& p : producten)
        if (p.nummer == nummer)
            return &p;
    return nullptr;
}

std::size_t DoseerElement(const VrijProduct& p) {
    if (p.doseer)
        return *p.doseer;
    std::size_t beste = kAantalControleElementen;
    for (std::size_t e = 0; e + 1 < kAantalControleElementen; ++e)
        if (!IsSpoorElement(e) && p.perEenheid[e] > 0 &&
            (beste == kAantalControleElementen || p.perEenheid[e] > p.perEenheid[beste]))
            beste = e;
    if (beste != kAantalControleElementen)
        return beste;
    for (std::size_t e = 0; e + 1 < kAantalControleElementen; ++e)
        if (IsSpoorElement(e) && p.perEenheid[e] > 0 &&
            (beste == kAantalControleElementen || p.perEenheid[e] > p.perEenheid[beste]))
            beste = e;
    return beste != kAantalControleElementen ? beste : Index(ControleElement::H);
}
