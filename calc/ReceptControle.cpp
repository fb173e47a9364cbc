#include "ReceptControle.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "GetalMasker.h"
#include "Instellingen.h"
#include "OverzichtWaarschuwingen.h"
#include "TfBereken.h"

namespace {

using enum ControleElement;

constexpr std::size_t N = kAantalControleElementen;

// Turns NaN and infinity into 0. Comparisons with NaN are false, so a NaN left in a difference
// would pass every "greater than tolerance" test and the element would look as if it closed.
double Eindig0(double x) {
    return std::isfinite(x) ? x : 0;
}

// Names of the allowances.
constexpr const char* kToeslagMap = "M.A.P. onder 0,05 weggelaten, 0,001 als plaatshouder";
constexpr const char* kToeslagChloride = "chloride-overmaat uit water en drain gaat af van het nitraat";
constexpr const char* kToeslagKalksalpeter = "ammonium uit vaste kalksalpeter";
constexpr const char* kToeslagSporen = "sulfaat en natrium uit de sporenzouten";

// Books an allowance twice: as a named entry for the display and in the sum that the verdict uses,
// so the two must change together. A zero or non-finite amount leaves no trace in either. The name
// is kept as a pointer and must outlive the result, which the string constants above do.
void VoegToeslag(ControleUitkomst& u, const char* naam, ControleElement e, double bedrag) {
    if (bedrag == 0 || !std::isfinite(bedrag))
        return;
    u.toeslagen.push_back({naam, Index(e), bedrag});
    u.toegestaan[Index(e)] += bedrag;
}


// Relies on Fe to Mo standing next to each other in ControleElement; a trace element added outside
// that range would be missed. One non-zero trace element is enough to make the whole product a
// trace product.
bool HeeftSpoorElement(const ElementVector& per) {
    for (std::size_t e = Index(Fe); e <= Index(Mo); ++e)
        if (per[e] != 0)
            return true;
    return false;
}

// Small amounts get a third decimal so that they do not read as nothing: 0.004 shows as 0,004
// where two decimals would give 0,00.
std::string Getal(double x) {
    return FormatMasker(x, std::fabs(x) >= 0.1 ? "#,##0.00" : "0.000");
}

// The same three decimals for any size, unlike Getal, so that the figures in a grid column line
// up.
std::string GetalVast(double x) {
    return FormatMasker(x, "#,##0.000");
}

// The sign is decided on the rounded text: 0.0006 gives "+0,001", but 0.0004 gives a plain
// "0,000". The comparison depends on the mask in GetalVast, so a change in the number of decimals
// there must be made here too.
std::string MetTeken(double x) {
    const std::string s = GetalVast(x);
    return (x > 0 && s != "0,000") ? "+" + s : s;
}


// Amounts below this count as 0 (they show as 0 at three decimals).
constexpr double kNul = 0.0005;

// Elements past the drip-water list (H+) have no target and give 0. This keeps the index inside
// the array and lets Tolerantie lean on the wanted amount alone.
double DruppelDoel(const ControleUitkomst& u, std::size_t e) {
    return e < kAantalDruppelElementen ? u.druppelwater.doel[e] : 0;
}

// "K 9,60 in plaats van 6,40 mmol/l" for every drip-water element the product carries.
std::string LevertInPlaatsVan(const ControleUitkomst& u, const ElementVector& per) {
    std::string lijst;
    // Reads the predicted values, so it can run only after VoorspelDruppelwater. The loop ends
    // before H+, so a product that carries nothing but acid or base gives an empty text.
    for (std::size_t e = 0; e < kAantalDruppelElementen; ++e) {
        if (per[e] == 0)
            continue;
        if (!lijst.empty())
            lijst += ", ";
        lijst += std::string(ElementNaam(e)) + " " + Getal(u.druppelwater.voorspeld[e]) + " in plaats van " +
                 Getal(u.druppelwater.doel[e]) + " " + ElementEenheid(e);
    }
    return lijst;
}

// The case with both flags must be tested first, since the plain negative case would catch it too.
// What remains at the end is a hidden line with a positive amount.
std::string KorteReden(const ControleBevinding& b) {
    if (b.negatief && b.verborgen)
        return "is negatief berekend en staat niet in het recept";
    if (b.negatief)
        return "is negatief berekend en kan zo niet worden gedoseerd";
    return "is berekend maar staat niet in het recept";
}

} // namespace

ElementVector GewenstUitMeststoffen(const TfBereken& r) {
    ElementVector g{};
    g[Index(NO3)] = r.vMest_NO3;
    g[Index(H2PO4)] = r.vMest_H2PO4;
    g[Index(SO4)] = r.vMest_SO4;
    g[Index(NH4)] = r.vMest_NH4;
    g[Index(K)] = r.vMest_K;
    g[Index(Ca)] = r.vMest_CA;
    g[Index(Mg)] = r.vMest_MG;
    g[Index(Cl)] = r.vMest_Cl;
    g[Index(Si)] = r.vMest_Si;
    g[Index(Na)] = r.vMest_Na;
    g[Index(Fe)] = r.vMest_Fe;
    g[Index(Mn)] = r.vMest_Mn;
    g[Index(Zn)] = r.vMest_Zn;
    g[Index(B)] = r.vMest_B;
    g[Index(Cu)] = r.vMest_Cu;
    g[Index(Mo)] = r.vMest_Mo;
    g[Index(H)] = r.vMest_HCO3; // the acid neutralises the bicarbonate
    for (double& x : g)
        x = Eindig0(x);
    return g;
}

double Tolerantie(std::size_t element, double gewenst, double doelDruppelwater) {
    const double deel = element >= Index(Fe) && element <= Index(Mo) ? 0.05 : 0.02; // IsSpoorElement
    return deel * std::max(std::fabs(Eindig0(gewenst)), std::fabs(Eindig0(doelDruppelwater)));
}

double GedrukteHoeveelheid(const TMestStofRegel& r) {
    return DrukHoeveelheid(r.ElementType, r.Waarde, r.WaardeBerekend, r.ExtraDecimaal);
}

bool ControleUitkomst::ReceptKlopt() const {
    if (!HeeftOordeel() || !bevindingen.empty())
        return false;
    for (bool a : afwijkend)
        if (a)
            return false;
    return true;
}

namespace {

// The targets of a recipe's elements and the divisor that turns a line's amount into mmol (µmol)
// per litre of drip water.
struct ReceptMaat {
    ElementVector gewenst{};
    ElementVector tolerantieDoel{};
    double t = 0; // tank: CorrBakgrt x Conc_Fact / 100
};

ReceptMaat MaatVan(const TfBereken& rec) {
    ReceptMaat m;
    m.gewenst = GewenstUitMeststoffen(rec);
    const auto doel = DruppelwaterDoel(rec);
    // The acid works on the bicarbonate the waters bring, of which 0.5 mmol/l stays.
    const double bicarbonaat = Eindig0(rec.vMest_HCO3) + 0.5;
    for (std::size_t e = 0; e < N; ++e)
        m.tolerantieDoel[e] =
            Tolerantie(e, m.gewenst[e], e < kAantalDruppelElementen ? doel[e] : bicarbonaat);
    m.t = Eindig0(rec.CorrBakgrt * rec.Conc_Fact / 100);
    return m;
}

const ProductSamenstelling* SamenstellingVan(const TMestStofRegel& r) {
    if (r.BuitenDoel)
        return nullptr;
    if (r.Samenstelling)
        return &*r.Samenstelling;
    if (r.SgRecNo > 0)
        return SgSamenstelling(r.SgVerbinding > 0 ? r.SgVerbinding : r.SgRecNo);
    if (r.SporenNummer > 0)
        return SporenSamenstelling(r.SporenNummer);
    return nullptr;
}

double Deler(const TMestStofRegel& r, const ReceptMaat& m) {
    return (r.Tag != 1 && r.ElementType != TElementType::ApartDoseren) ? m.t : 1;
}

// What half the print step of a printed line can move each element, per litre of drip water.
// Nothing for a line that prints no quantity.
ElementVector HalveStap(const TMestStofRegel& r, const ProductSamenstelling& s, double deler) {
    ElementVector v{};
    if (!(r.Waarde > 0) || r.WaardeBerekend == 0 || deler == 0 || !std::isfinite(r.WaardeBerekend))
        return v;
    const double stap = std::pow(10.0, -DrukStapDecimalen(r.ElementType, r.Waarde, r.ExtraDecimaal));
    const double perEenheid = Eindig0(r.Mol / r.WaardeBerekend / deler);
    for (std::size_t e = 0; e < N; ++e)
        v[e] = Eindig0(0.5 * stap * std::fabs(perEenheid * s.per[e]));
    return v;
}

} // namespace

namespace {

// The elements a composition brings: bit e set when per[e] is not 0.
std::uint32_t Elementen(const ProductSamenstelling& s) {
    std::uint32_t m = 0;
    for (std::size_t e = 0; e < N; ++e)
        if (s.per[e] != 0)
            m |= std::uint32_t{1} << e;
    return m;
}

// The composition of a line with the elements it brings; those of the fixed products once.
std::pair<const ProductSamenstelling*, std::uint32_t> SamenstellingEnElementen(const TMestStofRegel& r) {
    static const auto sg = [] {
        std::array<std::uint32_t, 64> m{};
        for (std::size_t i = 1; i < m.size(); ++i)
            if (const ProductSamenstelling* s = SgSamenstelling(static_cast<int>(i)))
                m[i] = Elementen(*s);
        return m;
    }();
    static const auto sporen = [] {
        std::array<std::uint32_t, 8> m{};
        for (std::size_t i = 1; i < m.size(); ++i)
            if (const ProductSamenstelling* s = SporenSamenstelling(static_cast<int>(i)))
                m[i] = Elementen(*s);
        return m;
    }();
    const ProductSamenstelling* s = SamenstellingVan(r);
    if (s == nullptr)
        return {nullptr, 0};
    if (!r.Samenstelling && r.SgRecNo > 0 && static_cast<std::size_t>(r.SgRecNo) < sg.size())
        return {s, sg[static_cast<std::size_t>(r.SgRecNo)]};
    if (!r.Samenstelling && r.SgRecNo <= 0 && r.SporenNummer > 0 &&
        static_cast<std::size_t>(r.SporenNummer) < sporen.size())
        return {s, sporen[static_cast<std::size_t>(r.SporenNummer)]};
    return {s, Elementen(*s)};
}

} // namespace

void KiesDrukDecimalen(std::vector<TMestStofRegel>& regels, const TfBereken& rec, const Instellingen&) {
    const ReceptMaat m = MaatVan(rec);
    // An element without a target (0) never asks for a finer step: its bound is out of reach.
    ElementVector grens;
    for (std::size_t e = 0; e < N; ++e)
        grens[e] = m.tolerantieDoel[e] > 0 ? m.tolerantieDoel[e] : HUGE_VAL;
    for (TMestStofRegel& r : regels) {
        r.ExtraDecimaal = false;
        if (!r.Zichtbaar || !std::isfinite(r.Mol))
            continue;
        const auto [s, elementen] = SamenstellingEnElementen(r);
        if (s == nullptr)
            continue;
        const double deler = Deler(r, m);
        // What HalveStap gives with the usual step against the bounds; an element the product does
        // not bring moves by 0.
        if (deler == 0 || !(r.Waarde > 0) || r.WaardeBerekend == 0 || !std::isfinite(r.WaardeBerekend))
            continue;
        const double halveStap = 0.5 * (DrukStapDecimalen(r.ElementType, r.Waarde, false) == 0 ? 1.0 : 0.1);
        const double perEenheid = Eindig0(r.Mol / r.WaardeBerekend / deler);
        for (std::uint32_t rest = elementen; rest != 0; rest &= rest - 1) {
            const auto e = static_cast<std::size_t>(std::countr_zero(rest));
            const double v = halveStap * std::fabs(perEenheid * s->per[e]);
            if (v > grens[e] && v <= DBL_MAX) { // an infinite figure counts as 0
                r.ExtraDecimaal = true;
                break;
            }
        }
    }
}

ControleUitkomst ControleerRecept(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                  const Instellingen& inst, ControleRecept recept) {
    ControleUitkomst u;
    u.recept = recept;
    u.vast = inst.iSoortProgramma != 1;
    const bool bak = recept == ControleRecept::Bak;
    const int tag = bak ? 0 : 1;
    const ReceptMaat maat = MaatVan(rec);
    const double t = maat.t;
    u.gewenst = maat.gewenst;
    u.tolerantieDoel = maat.tolerantieDoel;
    // The drip-water targets do not depend on the recipe.
    u.druppelwater.doel = DruppelwaterDoel(rec);
    u.druppelwater.ECDoel = Eindig0(rec.EC_S2);
    for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
        u.heeftDoel = u.heeftDoel || u.druppelwater.doel[e] > kNul;
    u.waterOvermaat = WaterOvermaatMeldingen(rec);
    if (bak && t == 0) {
        u.geenTank = true;
        u.tolerantie = u.tolerantieDoel;
        return u;
    }

    u.toeslagen.reserve(8);
    ElementVector sporenBij{}; // what the trace salts bring besides their element
    double kalkVast = 0;       // calcium from solid calcium nitrate, per litre
    double mapGeleverd = 0;    // M.A.P. as printed, per litre
    bool mapRegel = false;
    // Per element the printed line whose rounding moves it most (for the findings).
    std::array<std::string, N> grootsteAfronding{};
    ElementVector grootste{};
    for (const TMestStofRegel& r : regels) {
        if (r.Tag != tag)
            continue;
        // Per litre of drip water: the tank holds t times the amount, except what is dosed apart.
        const double deler = Deler(r, maat);
        if (r.BuitenDoel) {
            if (r.Zichtbaar)
                u.nietGecontroleerd.push_back(r.Naam);
            continue;
        }
        if (!std::isfinite(r.MolBerekend) || !std::isfinite(r.WaardeBerekend)) {
            u.nietEindig.push_back(r.Naam.empty() ? "(zonder naam)" : r.Naam);
            continue;
        }
        const ProductSamenstelling* s = SamenstellingVan(r);
        const bool map = r.SgRecNo == 13 || r.SgRecNo == 21;
        mapRegel = mapRegel || map;
        if (s == nullptr) {
            // A text-only line has no amount; a printed product of unknown make-up with an amount
            // spoils the verdict.
            if (r.Zichtbaar && (r.MolBerekend != 0 || r.Mol != 0))
                u.onbekend.push_back(r.Naam.empty() ? "(zonder naam)" : r.Naam);
            continue;
        }
        const double berekend = Eindig0(r.MolBerekend / deler);
        const bool negatief = r.MolBerekend < -kNul;
        if (!r.Zichtbaar) {
            // Hidden: delivers nothing. A finding when negative, when the recipe would print the
            // amount, or when leaving it out moves an element beyond what its target allows.
            bool telt = negatief || std::fabs(r.MolBerekend) >= 0.05;
            for (std::size_t e = 0; e < N && !telt; ++e)
                telt = u.tolerantieDoel[e] > 0 && std::fabs(berekend * s->per[e]) > u.tolerantieDoel[e];
            if (telt && std::fabs(r.MolBerekend) > kNul)
                u.bevindingen.push_back({r.Naam, r.MolBerekend, {}, berekend, s->per, negatief, true});
            continue;
        }
        if (negatief)
            u.bevindingen.push_back({r.Naam, r.MolBerekend, {}, berekend, s->per, true, false});
        // What the grower doses: the printed quantity, turned back into an amount by the line's own
        // ratio of amount to quantity. A negative or empty quantity is not dosed.
        const double gedrukt = GedrukteHoeveelheid(r);
        const double mol = r.WaardeBerekend != 0 && gedrukt > 0
                               ? Eindig0(r.Mol * (gedrukt / r.WaardeBerekend) / deler)
                               : 0.0;
        const double molBerekend = r.WaardeBerekend != 0 && r.Waarde > 0 ? Eindig0(r.Mol / deler) : 0.0;
        const ElementVector stap = HalveStap(r, *s, deler);
        for (std::size_t e = 0; e < N; ++e) {
            u.geleverd[e] += mol * s->per[e];
            u.geleverdBerekend[e] += molBerekend * s->per[e];
            // A step coarser than the target allows (printed without the finer decimal) counts
            // only up to what the target allows: its miss beyond that is real.
            u.afronding[e] += u.tolerantieDoel[e] > 0 ? std::min(stap[e], u.tolerantieDoel[e]) : stap[e];
            const double verschoven = std::fabs((mol - molBerekend) * s->per[e]);
            if (verschoven > grootste[e]) {
                grootste[e] = verschoven;
                grootsteAfronding[e] = r.Naam;
            }
        }
        if (HeeftSpoorElement(s->per))
            for (std::size_t e = 0; e < N; ++e)
                if (!IsSpoorElement(e))
                    sporenBij[e] += mol * s->per[e];
        if (r.SgRecNo == 18)
            kalkVast += mol * s->per[Index(Ca)];
        if (map)
            mapGeleverd += mol;
    }

    // The allowances. M.A.P.: below 0.05 mmol/l the calculation takes the M.A.P. off ammonium
    // nitrate and phosphate and doses a 0.001 placeholder instead (which a recipe may hide).
    const double mapPerLiter = Eindig0(rec.vMest_NH4 - rec.IrAmmon);
    const bool vloeibareTank = bak && !u.vast;
    // The solid tank takes the M.A.P. amount off the phosphoric acid and monopotassium phosphate
    // once more (as far as there is any) and makes the acid up with nitric acid: that part s is
    // phosphate short and nitrate on top.
    if (mapRegel && !vloeibareTank && mapPerLiter < 0.05) {
        double s = 0;
        if (u.vast && t != 0) {
            const double fosfaat = inst.iGetMonokalifosfaat == 1 ? rec.vB_Fosf + rec.vB_Mono : rec.vB_Fosf;
            s = Eindig0(rec.IrFosfor - fosfaat / t);
        }
        VoegToeslag(u, kToeslagMap, NH4, mapGeleverd - mapPerLiter);
        VoegToeslag(u, kToeslagMap, H2PO4, mapGeleverd - mapPerLiter - s);
        VoegToeslag(u, kToeslagMap, NO3, s);
    }
    // Chloride beyond the wanted amount from water and drain lowers the nitrate the balance
    // leaves for the fertilisers.
    VoegToeslag(u, kToeslagChloride, NO3, std::min(0.0, Eindig0(rec.VGft_Cl - rec.VDrn_Cl)));
    // Solid calcium nitrate brings one fifth of its calcium as ammonium nitrate; when that is more
    // than the ammonium nitrate the recipe wants, the rest is delivered on top.
    if (kalkVast > 0) {
        const double teveel = std::max(0.0, 0.2 * kalkVast - std::max(0.0, Eindig0(rec.IrAmmon)));
        VoegToeslag(u, kToeslagKalksalpeter, NH4, teveel);
        VoegToeslag(u, kToeslagKalksalpeter, NO3, teveel);
    }
    for (std::size_t e = 0; e < N; ++e)
        VoegToeslag(u, kToeslagSporen, static_cast<ControleElement>(e), sporenBij[e]);

    for (std::size_t e = 0; e < N; ++e) {
        u.geleverd[e] = Eindig0(u.geleverd[e]);
        u.geleverdBerekend[e] = Eindig0(u.geleverdBerekend[e]);
        u.verschil[e] = u.geleverd[e] - u.gewenst[e];
        // The target's share, or what the printed steps can move together when that is more
        // (each step alone stays within the target's share: KiesDrukDecimalen).
        u.tolerantie[e] = std::max({u.tolerantieDoel[e], Eindig0(u.afronding[e]), kNul});
        u.afwijkend[e] = std::fabs(u.verschil[e] - u.toegestaan[e]) > u.tolerantie[e];
    }
    u.druppelwater = VoorspelDruppelwater(rec, u.geleverd);
    for (ControleBevinding& b : u.bevindingen) {
        std::string reden = b.negatief ? (b.verborgen ? "negatief berekend en niet in het recept opgenomen"
                                                      : "negatief berekend; een negatieve hoeveelheid kan niet "
                                                        "worden gedoseerd")
                                       : "berekend maar niet in het recept opgenomen";
        const std::string levert = LevertInPlaatsVan(u, b.per);
        if (!levert.empty())
            reden += "; het druppelwater krijgt daardoor " + levert;
        b.reden = std::move(reden);
    }

    // The drip water against the crop's target, every element that has one.
    const DruppelwaterVoorspelling& d = u.druppelwater;
    const bool onderdrukt = !u.vast && rec.Neg_inj();
    for (std::size_t e = 0; e < kAantalDruppelElementen; ++e) {
        if (!(d.doel[e] > kNul))
            continue;
        const double grens = std::max(Tolerantie(e, 0, d.doel[e]), kNul);
        const double mis = d.voorspeld[e] - d.doel[e];
        if (std::fabs(mis) <= grens)
            continue;
        DoelBevinding f{e, d.doel[e], d.voorspeld[e], {}};
        const bool teVeel = mis > 0;
        if (teVeel && d.water[e] - d.doel[e] > grens)
            f.oorzaken.push_back("het water brengt al meer dan gewenst (" + Getal(d.water[e]) + " " +
                                 ElementEenheid(e) + ")");
        for (const ControleBevinding& b : u.bevindingen) {
            const double effect = -b.perLiter * b.per[e];
            if (effect != 0 && (effect > 0) == teVeel)
                f.oorzaken.push_back(b.product +
                                     (b.negatief ? " is negatief berekend" : " staat niet in het recept"));
        }
        for (const ControleToeslag& t : u.toeslagen)
            if (t.element == e && t.naam != kToeslagChloride && (t.bedrag > 0) == teVeel &&
                std::fabs(t.bedrag) > grens / 2)
                f.oorzaken.emplace_back(t.naam);
        if (e == Index(NO3)) {
            // Nitrate closes the charge balance of the drip water. What moves it from its target, in
            // mmol/l: chloride the waters bring beyond their sodium takes its place, the waters'
            // own charge imbalance and the bicarbonate that stays move it, and so does a target
            // whose charges do not balance.
            const auto& w = d.water;
            const auto& t = d.doel;
            const double doelLading = t[Index(NH4)] + t[Index(K)] + 2 * t[Index(Ca)] + 2 * t[Index(Mg)] +
                                      t[Index(Na)] - t[Index(NO3)] - t[Index(H2PO4)] - 2 * t[Index(SO4)] -
                                      t[Index(Cl)];
            const struct {
                double mmol;
                std::string tekst;
            } delen[] = {
                {w[Index(Na)] - w[Index(Cl)],
                 w[Index(Cl)] > w[Index(Na)]
                     ? "chloride uit het water neemt de plaats van nitraat in (" + Getal(w[Index(Cl)]) +
                           " mmol/l chloride tegen " + Getal(w[Index(Na)]) + " natrium)"
                     : "natrium uit het water zonder chloride (" + Getal(w[Index(Na)] - w[Index(Cl)]) +
                           " mmol/l) vraagt nitraat als tegenion"},
                {-d.waterLading, "de wateranalyses zijn niet in balans (kationen min anionen " +
                                     Getal(d.waterLading) + " meq/l); het nitraat sluit de balans"},
                {-d.HCO3, "het bicarbonaat dat blijft staan (" + Getal(d.HCO3) + " mmol/l)"},
                {doelLading, "de doelsamenstelling zelf is niet in balans (kationen min anionen " +
                                 Getal(doelLading) + " meq/l)"},
            };
            for (const auto& deel : delen)
                if (std::fabs(deel.mmol) > grens / 2 && (deel.mmol > 0) == teVeel)
                    f.oorzaken.push_back(deel.tekst);
        }
        if (std::fabs(d.water[e] + u.geleverdBerekend[e] - d.doel[e]) <= grens &&
            !grootsteAfronding[e].empty())
            f.oorzaken.push_back("de gedrukte afronding van " + grootsteAfronding[e]);
        // An infeasible injection recipe shows no quantities at all.
        if (!bak && onderdrukt && f.oorzaken.empty())
            f.oorzaken.emplace_back(
                "het injectierecept toont geen hoeveelheden, omdat een hoeveelheid negatief is "
                "berekend");
        if (f.oorzaken.empty()) {
            // What the calculation asks of the fertilisers does not bring the water to the target.
            const double nodig = d.doel[e] - d.water[e];
            f.oorzaken.push_back("de berekening vraagt de meststoffen " + Getal(u.gewenst[e]) + " " +
                                 ElementEenheid(e) + ", het doel vraagt " + Getal(std::max(0.0, nodig)));
        }
        u.doelBevindingen.push_back(std::move(f));
    }
    return u;
}

std::vector<ControleUitkomst> ControleerRecepten(const std::vector<TMestStofRegel>& regels,
                                                 const TfBereken& rec, const Instellingen& inst) {
    std::vector<ControleUitkomst> uit;
    // The order here is the order in which the recipes appear in the overview and the text.
    if (inst.iSoortProgramma == 1)
        uit.push_back(ControleerRecept(regels, rec, inst, ControleRecept::InjectieUnit));
    uit.push_back(ControleerRecept(regels, rec, inst, ControleRecept::Bak));
    return uit;
}

namespace {

// "NO3 15,05 in plaats van 10,49 mmol/l"
std::string DoelMis(const DoelBevinding& f) {
    return std::string(ElementNaam(f.element)) + " " + Getal(f.voorspeld) + " in plaats van " +
           Getal(f.doel) + " " + ElementEenheid(f.element);
}

// The first reason the printed recipe does not deliver what the calculation asks, and how many more.
std::string ReceptReden(const ControleUitkomst& u, std::size_t& meer) {
    std::string reden;
    for (const ControleBevinding& b : u.bevindingen) {
        if (reden.empty())
            reden = b.product + " " + KorteReden(b);
        else
            ++meer;
    }
    for (std::size_t e = 0; e < N; ++e) {
        if (!u.afwijkend[e])
            continue;
        if (reden.empty()) {
            const double rest = u.verschil[e] - u.toegestaan[e];
            reden = std::string(ElementNaam(e)) + " " + Getal(std::fabs(rest)) + " " + ElementEenheid(e) +
                    (rest > 0 ? " meer" : " minder") + " dan gewenst";
        } else {
            ++meer;
        }
    }
    return reden;
}

} // namespace

std::string ControleOordeel(const ControleUitkomst& u) {
    if (!u.HeeftOordeel())
        return {};
    if (u.Klopt())
        return "Recept gecontroleerd: levert de gewenste oplossing";
    std::size_t meer = 0;
    std::string reden = ReceptReden(u, meer);
    for (const DoelBevinding& f : u.doelBevindingen) {
        if (reden.empty())
            reden = "het druppelwater haalt het doel niet: " + DoelMis(f);
        else
            ++meer;
    }
    if (meer > 0)
        reden += "; zie hieronder";
    return "Recept gecontroleerd: levert niet de gewenste oplossing (" + reden + ")";
}

std::string ReceptOordeel(const ControleUitkomst& u) {
    if (!u.HeeftOordeel())
        return {};
    if (u.ReceptKlopt())
        return "Het gedrukte recept levert wat de berekening van de meststoffen vraagt.";
    std::size_t meer = 0;
    return "Het gedrukte recept levert niet wat de berekening van de meststoffen vraagt (" +
           ReceptReden(u, meer) + ").";
}

std::string DruppelwaterOordeel(const ControleUitkomst& u) {
    if (!u.HeeftOordeel())
        return {};
    if (u.DruppelwaterKlopt())
        return "Het druppelwater haalt het doel van het gewas.";
    std::string lijst;
    for (const DoelBevinding& f : u.doelBevindingen)
        lijst += (lijst.empty() ? "" : ", ") + DoelMis(f);
    return "Het druppelwater haalt het doel van het gewas niet: " + lijst + ".";
}

std::vector<std::string> DoelBevindingTeksten(const ControleUitkomst& u) {
    std::vector<std::string> m;
    for (const DoelBevinding& f : u.doelBevindingen) {
        std::string oorzaak;
        for (const std::string& o : f.oorzaken)
            oorzaak += (oorzaak.empty() ? "" : "; ") + o;
        m.push_back("Druppelwater " + DoelMis(f) + ": " + oorzaak + ".");
    }
    return m;
}

std::string ZonderDoelTekst(const ControleUitkomst& u) {
    if (u.geenTank)
        return {};
    std::string lijst;
    const DruppelwaterVoorspelling& d = u.druppelwater;
    for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
        if (!(d.doel[e] > kNul) && d.water[e] > kNul)
            lijst += (lijst.empty() ? "" : ", ") + std::string(ElementNaam(e)) + " " + Getal(d.water[e]) +
                     " " + ElementEenheid(e);
    return lijst.empty() ? std::string() : "Zonder doel, wat het water meebrengt: " + lijst;
}

std::string ControleKopregel(const ControleUitkomst& u) {
    if (u.HeeftOordeel())
        return ControleOordeel(u);
    if (u.geenTank)
        return "Geen oordeel: er is geen tankrecept om te controleren.";
    if (!u.onbekend.empty())
        return "Geen oordeel: de samenstelling van \"" + u.onbekend.front() + "\" is niet bekend.";
    if (!u.nietEindig.empty())
        return "Geen oordeel: de hoeveelheid van \"" + u.nietEindig.front() + "\" is geen getal.";
    return "Geen oordeel: het schema heeft geen doel (alle gewenste waarden zijn 0).";
}

// The amount quoted is that of the recipe line, so for a tank the whole filling and not per litre.
// The reasons must already be filled in, as ControleerRecept does at its end.
std::vector<std::string> BevindingTeksten(const ControleUitkomst& u) {
    std::vector<std::string> m;
    for (const ControleBevinding& b : u.bevindingen)
        m.push_back(b.product + ": berekend " + Getal(b.berekend) + " " +
                    (HeeftSpoorElement(b.per) ? "µmol" : "mmol") + "; " + b.reden + ".");
    return m;
}

std::vector<std::string> ControleMeldingen(const ControleUitkomst& u) {
    std::vector<std::string> m;
    if (u.geenTank) {
        m.emplace_back("Geen tankrecept om te controleren.");
        return m;
    }
    for (const std::string& p : u.onbekend)
        m.push_back("De samenstelling van \"" + p +
                    "\" is niet bekend; dit product is niet meegeteld en het recept krijgt geen oordeel.");
    for (const std::string& p : u.nietEindig)
        m.push_back("De hoeveelheid van \"" + p +
                    "\" is geen eindig getal; dit product is niet meegeteld en het recept krijgt geen oordeel.");
    if (!u.HeeftOordeel())
        return m; // without every product the differences say nothing
    for (std::size_t e = 0; e < N; ++e) {
        if (!u.afwijkend[e])
            continue;
        const double rest = u.verschil[e] - u.toegestaan[e];
        std::string tekst = "Dit recept levert " + Getal(std::fabs(rest)) + " " + ElementEenheid(e) + " " +
                            ElementNaam(e) + (rest > 0 ? " meer" : " minder") + " dan gewenst";
        // Name the findings whose missing amount pushes this element the same way.
        std::string oorzaak;
        for (const ControleBevinding& b : u.bevindingen) {
            // What leaving the line out does to the element. A hidden 0.5 that brings 1 potassium
            // per unit gives -0.5 and can explain a shortage; a negative amount of -0.5 gives +0.5
            // and can explain an excess. Findings that push the other way are not named.
            const double effect = -b.perLiter * b.per[e];
            if (effect == 0 || (effect > 0) != (rest > 0))
                continue;
            if (!oorzaak.empty())
                oorzaak += "; ";
            oorzaak += b.product + (b.negatief ? " negatief" : " niet in het recept");
        }
        // Within the tolerance with the calculated amounts: the printed rounding moved it.
        if (oorzaak.empty() &&
            std::fabs(u.geleverdBerekend[e] - u.gewenst[e] - u.toegestaan[e]) <= u.tolerantie[e])
            oorzaak = "door de afronding van de gedrukte hoeveelheden";
        if (!oorzaak.empty())
            tekst += " (" + oorzaak + ")";
        m.push_back(tekst + ".");
    }
    return m;
}

std::vector<std::string> DruppelwaterRegels(const ControleUitkomst& u) {
    std::vector<std::string> r;
    if (u.geenTank)
        return r;
    const DruppelwaterVoorspelling& d = u.druppelwater;
    r.push_back("EC-meter druppelwater: " + FormatMasker(d.ec.EC, "0.00") +
                " mS/cm; stel deze waarde in op de bemestingscomputer (model: " + kECModel + ")");
    if (d.ECDoel > 0)
        r.push_back(
            "De gewenste EC van " + FormatMasker(d.ECDoel, "0.00") +
            " mS/cm volgt de rekenregel kationen / 10; de doelsamenstelling zelf leest op de EC-meter " +
            FormatMasker(d.ECDoelModel, "0.00") + " mS/cm.");
    r.push_back("Ionenbalans druppelwater: kationen " + FormatMasker(d.ec.kationen, "0.00") +
                " meq/l, anionen " + FormatMasker(d.ec.anionen, "0.00") + " meq/l" +
                (d.vrijZuur > 0 ? ", vrij zuur " + Getal(d.vrijZuur) + " mmol/l H+"
                                : ", bicarbonaat " + Getal(d.HCO3) + " mmol/l"));
    return r;
}

std::vector<std::string> DruppelwaterMeldingen(const ControleUitkomst& u) {
    std::vector<std::string> m;
    const DruppelwaterVoorspelling& d = u.druppelwater;
    if (u.geenTank || !(d.ECDoelModel > 0))
        return m;
    const double verschil = d.ec.EC - d.ECDoelModel;
    if (std::fabs(verschil) <= kECAfwijkingGrens * d.ECDoelModel)
        return m;
    std::string tekst = "De EC-meter zal " + FormatMasker(d.ec.EC, "0.00") + " mS/cm lezen, " +
                        FormatMasker(std::fabs(verschil) / d.ECDoelModel * 100, "0") + " % " +
                        (verschil > 0 ? "hoger" : "lager") + " dan de doelsamenstelling van het gewas (" +
                        FormatMasker(d.ECDoelModel, "0.00") + " mS/cm). Oorzaken: ";
    struct Deel {
        const char* naam;
        double mS;
    };
    const Deel delen[] = {{"natriumchloride uit het water", d.ECZout},
                          {"bicarbonaat dat het zuur laat staan", d.ECBicarbonaat},
                          {"de overige ionen tegen hun doel", d.ECOverig}};
    std::string lijst;
    for (const Deel& deel : delen) {
        // Every part of at least 0,01 mS/cm, also one that pushes the other way: the shares add up.
        if (std::fabs(deel.mS) < 0.005)
            continue;
        lijst += (lijst.empty() ? "" : ", ") + std::string(deel.naam) + " " + (deel.mS >= 0 ? "+" : "") +
                 FormatMasker(deel.mS, "0.00") + " mS/cm (" + FormatMasker(deel.mS / verschil * 100, "0") +
                 " %)";
    }
    tekst += (lijst.empty() ? std::string("de ionen samen") : lijst) + ".";
    m.push_back(std::move(tekst));
    return m;
}

std::string ControleTitel(const ControleUitkomst& u) {
    if (u.recept == ControleRecept::InjectieUnit)
        return "Recept injectie unit";
    return u.vast ? "Bakvulling vaste meststoffen" : "Recept A/B bak";
}

std::vector<ControleWeergave> ControleVoorOverzicht(const std::vector<ControleUitkomst>& uitkomsten) {
    std::vector<ControleWeergave> uit;
    for (const ControleUitkomst& u : uitkomsten) {
        ControleWeergave w;
        w.titel = ControleTitel(u);
        w.klopt = u.Klopt();
        w.oordeel = {ControleKopregel(u), !w.klopt};
        if (u.HeeftOordeel()) {
            w.uitspraken.push_back({ReceptOordeel(u), !u.ReceptKlopt()});
            w.uitspraken.push_back({DruppelwaterOordeel(u), !u.DruppelwaterKlopt()});
        }
        if (!u.geenTank)
            w.ECMeter = u.druppelwater.ec.EC;
        for (std::string& b : BevindingTeksten(u))
            w.bevindingen.push_back({std::move(b), true});
        for (std::string& b : DoelBevindingTeksten(u))
            w.bevindingen.push_back({std::move(b), true});
        for (const std::string& b : u.waterOvermaat)
            w.bevindingen.push_back({b, true});
        if (!u.geenTank) {
            for (std::size_t e = 0; e < N; ++e) {
                if (std::fabs(u.gewenst[e]) < 1e-12 && std::fabs(u.geleverd[e]) < 1e-12 &&
                    std::fabs(DruppelDoel(u, e)) < 1e-12 &&
                    (e >= kAantalDruppelElementen || std::fabs(u.druppelwater.voorspeld[e]) < 1e-12))
                    continue;
                ControleWeergaveRij rij{ElementNaam(e), ElementEenheid(e), GetalVast(u.gewenst[e]),
                                        GetalVast(u.geleverd[e]), MetTeken(u.verschil[e]), {}, {}, u.afwijkend[e]};
                if (e < kAantalDruppelElementen) {
                    // An element without a target shows what the waters bring.
                    rij.doelDruppel =
                        u.druppelwater.doel[e] > kNul ? GetalVast(u.druppelwater.doel[e]) : "geen";
                    rij.voorspeldDruppel = GetalVast(u.druppelwater.voorspeld[e]);
                }
                w.rijen.push_back(std::move(rij));
            }
            if (const std::string z = ZonderDoelTekst(u); !z.empty())
                w.regels.push_back({z, false});
            for (std::string& r : DruppelwaterRegels(u))
                w.regels.push_back({std::move(r), false});
            for (std::string& m : DruppelwaterMeldingen(u))
                w.regels.push_back({std::move(m), true});
            for (const ControleToeslag& t : u.toeslagen)
                w.regels.push_back({std::string("Toegestaan (") + t.naam + "): " + ElementNaam(t.element) +
                                        " " + MetTeken(t.bedrag) + " " + ElementEenheid(t.element),
                                    false});
            if (!u.nietGecontroleerd.empty()) {
                std::string lijst;
                for (const std::string& p : u.nietGecontroleerd)
                    lijst += (lijst.empty() ? "" : ", ") + p;
                w.regels.push_back({"Niet gecontroleerd: " + lijst, false});
            }
        }
        for (std::string& m : ControleMeldingen(u))
            w.regels.push_back({std::move(m), true});
        uit.push_back(std::move(w));
    }
    return uit;
}

std::vector<std::string> ControleTekstRegels(const std::vector<ControleUitkomst>& uitkomsten) {
    std::vector<std::string> regels;
    regels.emplace_back(kControleKop);
    const auto rechts = [](const std::string& s, std::size_t breedte) {
        // Widths count characters: the unit "µ" takes two bytes.
        std::size_t tekens = 0;
        for (unsigned char c : s)
            tekens += (c & 0xC0) != 0x80;
        return tekens >= breedte ? s : std::string(breedte - tekens, ' ') + s;
    };
    for (const ControleWeergave& w : ControleVoorOverzicht(uitkomsten)) {
        regels.push_back(w.titel + " (per liter druppelwater)");
        regels.push_back("  " + w.oordeel.tekst);
        for (const ControleWeergaveRegel& b : w.uitspraken)
            regels.push_back("  " + b.tekst);
        if (!w.bevindingen.empty())
            regels.emplace_back("  Bevindingen:");
        for (const ControleWeergaveRegel& b : w.bevindingen)
            regels.push_back("  - " + b.tekst);
        if (!w.rijen.empty()) {
            regels.emplace_back("                   Uit meststoffen                 Druppelwater");
            regels.emplace_back("  Element    Gewenst   Geleverd   Verschil       Doel  Voorspeld");
        }
        for (const ControleWeergaveRij& r : w.rijen) {
            std::string el = r.element;
            el.resize(7, ' ');
            regels.push_back("  " + el + rechts(r.gewenst, 11) + rechts(r.geleverd, 11) + rechts(r.verschil, 11) +
                             rechts(r.doelDruppel, 11) + rechts(r.voorspeldDruppel, 11) + "  " + r.eenheid +
                             (r.afwijkend ? "  !" : ""));
        }
        for (const ControleWeergaveRegel& r : w.regels)
            regels.push_back("  " + r.tekst);
    }
    return regels;
}

std::vector<ControleWeergaveRegel> ControlePrintRegels(const ControleUitkomst& u) {
    std::vector<ControleWeergaveRegel> r;
    const bool klopt = u.Klopt();
    r.push_back({ControleKopregel(u), !klopt});
    // The approving sentence says both statements hold; otherwise each is said.
    if (u.HeeftOordeel() && !klopt) {
        r.push_back({ReceptOordeel(u), !u.ReceptKlopt()});
        r.push_back({DruppelwaterOordeel(u), !u.DruppelwaterKlopt()});
    }
    // What the grower's meter will read, to set on the dosing computer.
    if (!u.geenTank)
        r.push_back({"EC-meter druppelwater: " + FormatMasker(u.druppelwater.ec.EC, "0.00") +
                         " mS/cm; stel deze waarde in op de bemestingscomputer.",
                     false});
    for (std::string& m : DruppelwaterMeldingen(u))
        r.push_back({std::move(m), true});
    for (const std::string& m : u.waterOvermaat)
        r.push_back({"- " + m, true});
    if (klopt)
        return r;
    // Why: the findings; without findings the elements that do not close.
    std::vector<std::string> waarom = BevindingTeksten(u);
    if (waarom.empty() && !u.ReceptKlopt())
        waarom = ControleMeldingen(u);
    for (std::string& w : DoelBevindingTeksten(u))
        waarom.push_back(std::move(w));
    for (std::string& w : waarom)
        r.push_back({"- " + w, true});
    return r;
}

std::vector<ControleWeergave> ReceptControleWeergave(const std::vector<TMestStofRegel>& regels,
                                                     const TfBereken& rec, const Instellingen& inst) {
    return ControleVoorOverzicht(ControleerRecepten(regels, rec, inst));
}

// Runs the complete check anew; no result is shared with ReceptControleWeergave, so both must get
// the same lines and settings to agree.
std::vector<std::string> ReceptControleTekst(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                             const Instellingen& inst) {
    return ControleTekstRegels(ControleerRecepten(regels, rec, inst));
}
