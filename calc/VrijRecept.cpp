/*
 * Finds amounts per product and tank for a free fertiliser recipe by linear programming, in kg or
 * litres per 100 m3 of drip water. A question is checked first, then solved in stages where each
 * optimum limits the next, and the amounts become recipe lines, remarks and costs. When an element
 * ends outside its tolerance, the same problem is solved again with one kind of limit lifted at a
 * time, and the outcome decides which reason is reported. The solver, the check and the
 * explanation share one context, whose lists of products, limits and prices run in parallel by
 * index. An error text in the answer means that there is no recipe, so callers test for it before
 * using the other fields.
 */
#include "VrijRecept.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "GetalMasker.h"
#include "Instellingen.h"
#include "LpOplosser.h"
#include "TfBereken.h"

namespace {

using enum ControleElement;

constexpr std::size_t N = kAantalControleElementen;
// 1 kg of product in 100 m3 of drip water: 1e5 litres.
constexpr double kLiterPer100m3 = 1e5;

// Turns NaN and infinity into 0, so that a tolerance, a correction or a message can still be
// computed from a bad input before the check rejects it.
double Eindig0(double x) {
    return std::isfinite(x) ? x : 0;
}

std::string Getal(double x, const char* masker = "#,##0.00") {
    return FormatMasker(x, masker);
}

std::string ElementTekst(std::size_t e) {
    return e == Index(H) ? std::string("zuur (H+)") : std::string(ElementNaam(e));
}

// The scale of an element's deviation: the wanted amount, and no less than a tenth of a
// millimole (one micromole) so that an element wanted at 0 still counts.
double Schaal(std::size_t e, double gewenst) {
    // Dividing by this makes deviations relative and comparable between elements: 0.2 off a wanted
    // 4 counts as 0.05, while 0.05 off a wanted 0 of a main element is divided by 0.1 and counts
    // as 0.5. The lower limit also prevents a division by zero.
    return std::max(std::fabs(gewenst), IsSpoorElement(e) ? 1.0 : 0.1);
}

// These weights serve the last stage of the solve. The strict order between priorities comes from
// the separate stages before it, not from the ratio 100 : 10 : 1.
double Gewicht(Prioriteit p) {
    switch (p) {
    case Prioriteit::Moet:
        return 100;
    case Prioriteit::Zou:
        return 10;
    default:
        return 1;
    }
}

// Which tanks a product may go into under the tank rules; empty when none.
std::vector<VrijeBak> ToegestaneBakken(const VrijProduct& p, bool tankregels) {
    // Dosing apart goes before the rest, so such a product stays out of both tanks even when the
    // tank rules are switched off.
    if (p.apartDoseren)
        return {VrijeBak::Apart};
    if (!tankregels)
        return {VrijeBak::A, VrijeBak::B};
    const bool calcium = p.perEenheid[Index(Ca)] > 0;
    const bool sulfaatFosfaat = p.perEenheid[Index(SO4)] > 0 || p.perEenheid[Index(H2PO4)] > 0;
    const bool inA = calcium || p.chelaat;
    const bool inB = sulfaatFosfaat || p.nietBijChelaat;
    // The two demands contradict each other. The empty list gives the product no variable in the
    // solve, so it cannot be used at all while the tank rules hold.
    if (inA && inB)
        return {};
    if (inA)
        return {VrijeBak::A};
    if (inB)
        return {VrijeBak::B};
    return {VrijeBak::A, VrijeBak::B};
}

std::string WaaromGeenBak(const VrijProduct& p) {
    const bool calcium = p.perEenheid[Index(Ca)] > 0;
    if (calcium && p.chelaat)
        return "";
    if (calcium && p.nietBijChelaat)
        return p.naam + " bevat calcium en mag volgens het etiket niet bij de chelaten: het past in geen van "
                        "beide bakken";
    if (p.chelaat)
        return p.naam + " is een chelaat (bak A) en bevat sulfaat of fosfaat (bak B): het past in geen van "
                        "beide bakken";
    if (calcium)
        return p.naam + " bevat calcium en ook sulfaat of fosfaat: het past in geen van beide bakken";
    return p.naam + " is een chelaat en mag volgens het etiket niet bij de chelaten";
}

// The groups of limits that a solve respects; true means enforced. The main solve keeps all three,
// and each diagnostic solve switches one off.
struct Versoepeling {
    bool oplosbaarheid = true;
    bool tankregels = true;
    bool grenzen = true;
};

// One unknown of the solve: a product in one tank. A product allowed in both tanks has two of
// these, and its total is their sum.
struct Variabele {
    std::size_t product; // index in the chosen list
    VrijeBak bak;
    // The handle the solver gave out, needed to build rows and to read the value back; it is not
    // the position in the list.
    int id;
    double grens; // the solubility bound, kLpOneindig without one
};

// The outcome of one solve. x runs parallel to vars, and the amounts and deliveries are meaningful
// only when gelukt is true, because a solve that stops early leaves vars filled but x empty.
struct Oplossing {
    bool gelukt = false;
    std::vector<Variabele> vars;
    std::vector<double> x;
    ElementVector geleverd{};
    ElementVector buiten{}; // beyond the tolerance (absolute, >= 0)
};

// Shared input of the check, the solves and the explanation. It refers to the question without
// copying it, so the question must outlive it. Entry i of grenzen and prijs belongs to entry i of
// producten; both are filled after the check has passed.
struct Context {
    const VrijeVraag& vraag;
    std::vector<const VrijProduct*> producten;
    std::vector<const VrijeGrens*> grenzen; // per chosen product, or nullptr
    std::vector<std::optional<double>> prijs;
    ElementVector tol{};
    bool kosten = false;
    double c = 1; // concentration as a fraction
};

// What one kg or litre per 100 m3 adds to a litre of drip water: a content of 5000 per unit gives
// 5000 / 1e5 = 0.05.
double Coef(const VrijProduct& p, std::size_t e) {
    return p.perEenheid[e] / kLiterPer100m3;
}

// Builds the whole problem afresh in its own solver, so that repeated calls with other relaxations
// do not influence each other. Missing a tolerance does not make the problem unsolvable, since the
// excess variables absorb it; contradictory fixed amounts and maxima can, and then gelukt stays
// false.
Oplossing Los(const Context& ctx, Versoepeling v) {
    Oplossing o;
    std::unique_ptr<LpOplosser> lp = MaakLpOplosser();
    const VrijeVraag& q = ctx.vraag;
    // The amounts: per product and tank, kg or litres per 100 m3.
    for (std::size_t i = 0; i < ctx.producten.size(); ++i) {
        const VrijProduct& p = *ctx.producten[i];
        for (VrijeBak b : ToegestaneBakken(p, v.tankregels)) {
            double grens = kLpOneindig;
            // The solubility is in kg per litre and the unknown is per 100 m3, which matches 1000
            // litres of concentrate at 100 %. With 0.3 kg per litre the bound is 300 at 100 %, 150
            // at 200 % and 600 at 50 %. A solubility of 0 or less sets no bound, and liquids are
            // limited by volume further on.
            if (v.oplosbaarheid && b != VrijeBak::Apart && !p.vloeibaar && p.oplosbaarheid > 0)
                grens = p.oplosbaarheid * 1000 / ctx.c;
            o.vars.push_back({i, b, lp->VoegVariabele(0, grens), grens});
        }
    }
    // Deviations: delivered - wanted = plus - min; beyond the tolerance: the excess variables.
    std::array<int, N> plus{}, min{}, overPlus{}, overMin{};
    // For a wanted 4 with tolerance 0.04 and a delivery of 4.10, plus is 0.10 and overPlus must be
    // at least 0.06. The priority stages put their cost on the excess alone, so a deviation inside
    // the tolerance is free there.
    for (std::size_t e = 0; e < N; ++e) {
        plus[e] = lp->VoegVariabele(0, kLpOneindig);
        min[e] = lp->VoegVariabele(0, kLpOneindig);
        overPlus[e] = lp->VoegVariabele(0, kLpOneindig);
        overMin[e] = lp->VoegVariabele(0, kLpOneindig);
        LpTermen rij;
        for (const Variabele& x : o.vars)
            rij.push_back({x.id, Coef(*ctx.producten[x.product], e)});
        rij.push_back({plus[e], -1});
        rij.push_back({min[e], 1});
        // Equal lower and upper bounds make this an equality: delivered - plus + min = wanted.
        lp->VoegRij(rij, q.gewenst[e], q.gewenst[e]);
        lp->VoegRij({{plus[e], 1}, {overPlus[e], -1}}, -kLpOneindig, ctx.tol[e]);
        lp->VoegRij({{min[e], 1}, {overMin[e], -1}}, -kLpOneindig, ctx.tol[e]);
    }
    // The liquids of one tank within its volume.
    if (v.oplosbaarheid)
        for (VrijeBak b : {VrijeBak::A, VrijeBak::B}) {
            LpTermen rij;
            for (const Variabele& x : o.vars)
                if (x.bak == b && ctx.producten[x.product]->vloeibaar)
                    rij.push_back({x.id, 1});
            // The litres in a 1000-litre tank are the amount times the concentration fraction, so
            // at 50 % up to 2000 litres per 100 m3 fit. The row adds up all liquids of the tank,
            // unlike the solubility bound, which holds per product.
            if (!rij.empty())
                lp->VoegRij(rij, -kLpOneindig, 1000 / ctx.c);
        }
    if (v.grenzen)
        for (std::size_t i = 0; i < ctx.producten.size(); ++i) {
            const VrijeGrens* g = ctx.grenzen[i];
            // An entry with neither amount carries just a price and limits nothing.
            if (g == nullptr || (!g->vast && !g->maximum))
                continue;
            LpTermen rij;
            // Adds up the product over its tanks, so that the limit holds for the product as a
            // whole and not for each tank separately.
            for (const Variabele& x : o.vars)
                if (x.product == i)
                    rij.push_back({x.id, 1});
            // A fixed amount sets both bounds and makes the maximum superfluous; the input check
            // has already refused a fixed amount above the maximum.
            const double onder = g->vast ? *g->vast : -kLpOneindig;
            const double boven = g->vast ? *g->vast : *g->maximum;
            // The product has no variable here. A fixed amount above 0 can then not be met,
            // whereas a maximum or a fixed 0 is met by leaving the product out.
            if (rij.empty()) {
                if (onder > 0)
                    return o; // a fixed amount of a product no tank takes
                continue;
            }
            lp->VoegRij(rij, onder, boven);
        }

    // The stages: each optimum becomes a bound for the next.
    const auto vastzetten = [&](const LpTermen& doel) {
        lp->ZetDoel(doel);
        if (lp->Los() != LpStatus::Optimaal)
            return false;
        const double z = lp->DoelWaarde();
        // The small margin keeps rounding in the solver from making the next stage unsolvable. For
        // z = 0.5 it is 1e-9 + 5e-8 = 5.1e-8.
        lp->VoegRij(doel, -kLpOneindig, z + 1e-9 + 1e-7 * std::fabs(z));
        return true;
    };
    // One stage per priority, highest first: a 'zou' element cannot be improved at the expense of
    // a 'moet' element beyond the small margin. Within a stage the relative excesses are added up
    // and traded against each other.
    for (Prioriteit niveau : {Prioriteit::Moet, Prioriteit::Zou, Prioriteit::Mag}) {
        LpTermen doel;
        for (std::size_t e = 0; e < N; ++e)
            if (q.keuze.prioriteit[e] == niveau) {
                const double w = 1 / Schaal(e, q.gewenst[e]);
                doel.push_back({overPlus[e], w});
                doel.push_back({overMin[e], w});
            }
        if (!doel.empty() && !vastzetten(doel))
            return o;
    }
    // The cost stage follows the tolerances and precedes closeness, so a cheaper recipe within the
    // tolerances wins over a more exact one. Reading the prices is valid because kosten is set
    // only when every product has one.
    if (ctx.kosten) {
        LpTermen doel;
        for (const Variabele& x : o.vars)
            doel.push_back({x.id, *ctx.prijs[x.product]});
        if (!vastzetten(doel))
            return o;
    }
    // Last: as close to the wanted amounts as the tolerances leave room for, and no product more
    // than needed.
    LpTermen doel;
    // This goal counts the full deviation and not just the excess, so it also steers inside the
    // tolerance.
    for (std::size_t e = 0; e < N; ++e) {
        const double w = Gewicht(q.keuze.prioriteit[e]) / Schaal(e, q.gewenst[e]);
        doel.push_back({plus[e], w});
        doel.push_back({min[e], w});
    }
    // Where a product may go in either tank, B is preferred: tank A holds the calcium, and a base
    // or a trace salt is better kept away from it.
    for (const Variabele& x : o.vars)
        doel.push_back({x.id, x.bak == VrijeBak::A &&
                                      ToegestaneBakken(*ctx.producten[x.product], v.tankregels).size() > 1
                                  ? 2e-5
                                  : 1e-6});
    lp->ZetDoel(doel);
    if (lp->Los() != LpStatus::Optimaal)
        return o;

    o.x.resize(o.vars.size());
    for (std::size_t k = 0; k < o.vars.size(); ++k) {
        // Clears rounding remains of the solver, slightly negative or tiny, which would otherwise
        // turn into recipe lines. The deliveries below are computed from these cleaned amounts.
        double x = std::max(0.0, lp->Waarde(o.vars[k].id));
        if (x < 1e-9)
            x = 0;
        o.x[k] = x;
        for (std::size_t e = 0; e < N; ++e)
            o.geleverd[e] += x * Coef(*ctx.producten[o.vars[k].product], e);
    }
    for (std::size_t e = 0; e < N; ++e) {
        // An excess must exceed a millionth of the scale to count. With a wanted 4 and tolerance
        // 0.04, a delivery of 4.040001 is 0.000001 over, below the threshold of 0.000004, and is
        // stored as exactly 0; later tests rely on that 0.
        const double over = std::fabs(o.geleverd[e] - q.gewenst[e]) - ctx.tol[e];
        o.buiten[e] = over > 1e-6 * Schaal(e, q.gewenst[e]) ? over : 0;
    }
    o.gelukt = true;
    return o;
}

// Returns the message for the first problem found, or an empty string when the question can be
// solved. It must run before the solve, which divides by the concentration and looks up products
// by index. From the context it uses only the tolerances and the products.
std::string Controleer(const Context& ctx, const VrijeVraag& q) {
    if (q.keuze.producten.empty())
        return "Kies ten minste één product voor het vrije recept.";
    // Written as a negated comparison so that NaN is refused too, along with 0 and negative sizes.
    if (!(q.bakLiter > 0) || !std::isfinite(q.bakLiter))
        return "De bakgrootte is " + Getal(Eindig0(q.bakLiter), "0") +
               " liter: zonder bak is er geen recept voor de A- en B-bak. Vul op F1 de bakgrootte in.";
    if (!(q.concentratie > 0) || !std::isfinite(q.concentratie))
        return "De concentratie van de bakvulling is 0 %: zonder concentratie is er geen recept voor de "
               "bakken.";
    for (std::size_t a = 0; a < q.keuze.producten.size(); ++a) {
        const int n = q.keuze.producten[a];
        const VrijProduct* p = ZoekProduct(q.beschikbaar, n);
        if (p == nullptr)
            return "Product " + std::to_string(n) + " bestaat niet; kies een nummer uit de productenlijst.";
        // Compares with the earlier choices only, so a repeated product is reported at its second
        // occurrence.
        for (std::size_t b = 0; b < a; ++b)
            if (q.keuze.producten[b] == n)
                return "Product " + std::to_string(n) + " (" + p->naam + ") is twee keer gekozen.";
        if (!p->heeftSamenstelling)
            return "De samenstelling van \"" + p->naam + "\" (product " + std::to_string(n) +
                   ") is niet bekend; zonder samenstelling kan het niet in een vrij recept.";
    }
    for (const VrijeGrens& g : q.keuze.grenzen) {
        const VrijProduct* p = ZoekProduct(q.beschikbaar, g.nummer);
        const std::string naam = p != nullptr ? "\"" + p->naam + "\"" : "product " + std::to_string(g.nummer);
        if (std::find(q.keuze.producten.begin(), q.keuze.producten.end(), g.nummer) ==
            q.keuze.producten.end())
            return "Voor " + naam + " staat een grens, maar het product is niet gekozen.";
        // Absent values are skipped, and 0 is accepted for all three: a fixed 0 or a maximum of 0
        // keeps the product out of the recipe.
        for (const auto& [w, wat] : {std::pair{g.vast, "vaste hoeveelheid"}, std::pair{g.maximum, "maximum"},
                                     std::pair{g.prijs, "prijs"}})
            if (w && (!std::isfinite(*w) || *w < 0))
                return "De " + std::string(wat) + " van " + naam + " is negatief of geen getal.";
        if (g.vast && g.maximum && *g.vast > *g.maximum)
            return "De vaste hoeveelheid van " + naam + " (" + Getal(*g.vast) +
                   ") is groter dan het maximum (" + Getal(*g.maximum) + ").";
    }
    for (std::size_t e = 0; e < N; ++e) {
        if (!std::isfinite(q.keuze.tolerantie[e]) || q.keuze.tolerantie[e] < 0)
            return "De tolerantie van " + ElementTekst(e) + " is negatief of geen getal.";
        if (!std::isfinite(q.gewenst[e]))
            return "Wat de meststoffen aan " + ElementTekst(e) + " moeten brengen is geen getal.";
    }
    // A "moet" element that must come from the fertilisers and that no chosen product brings.
    for (std::size_t e = 0; e < N; ++e) {
        // If the wanted amount is no larger than the tolerance, delivering nothing is good enough,
        // which also covers negative amounts. For 'zou' and 'mag' a missing source is no input
        // error; it shows up later as a deviation with its reason.
        if (q.keuze.prioriteit[e] != Prioriteit::Moet || q.gewenst[e] <= ctx.tol[e])
            continue;
        bool iemand = false;
        for (const VrijProduct* p : ctx.producten)
            iemand = iemand || p->perEenheid[e] > 0;
        if (!iemand)
            return "Geen van de gekozen producten levert " + ElementTekst(e) + ", en " + ElementTekst(e) +
                   " moet " + Getal(q.gewenst[e], "0.000") + " " + ElementEenheid(e) +
                   " uit de meststoffen krijgen. Kies een product dat " + ElementTekst(e) +
                   " levert, of zet " + ElementTekst(e) + " op 'zou' of 'mag'.";
    }
    return {};
}

// Explains one element outside its tolerance, from the most definite cause to the least: water and
// drain bring too much, no product brings it, lifting one kind of limit solves it, or other
// elements hold it back. The first cause that fits is returned.
std::string Reden(const Context& ctx, const Oplossing& o, std::size_t e,
                  const std::vector<std::pair<const char*, Oplossing>>& versoepeld) {
    const VrijeVraag& q = ctx.vraag;
    const bool teWeinig = o.geleverd[e] < q.gewenst[e];
    const std::string el = ElementTekst(e);
    // A negative wanted amount means that even zero fertiliser is too much. With -0.5 wanted,
    // tolerance 0.01 and nothing delivered, no choice of products can help; if the products do
    // bring a noticeable amount, the search goes on.
    if (!teWeinig && q.gewenst[e] + ctx.tol[e] < 0 && o.geleverd[e] <= ctx.tol[e])
        return "het gietwater en de drain brengen al meer " + el +
               " dan de oplossing vraagt; meststoffen "
               "kunnen dat niet wegnemen";
    if (teWeinig) {
        bool iemand = false;
        for (const VrijProduct* p : ctx.producten)
            iemand = iemand || p->perEenheid[e] > 0;
        if (!iemand)
            return "geen van de gekozen producten levert " + el;
    }
    // The order of the list decides when several relaxations would help. If limits bind only in
    // combination, no single relaxation matches and the competing elements are named instead.
    for (const auto& [waarom, v] : versoepeld)
        if (v.gelukt && v.buiten[e] == 0)
            return waarom;
    // The elements of a higher or equal priority at the edge of their tolerance that the products
    // of this element would push further: they hold it back.
    std::string lijst;
    for (std::size_t f = 0; f < N; ++f) {
        // Works because the priorities are numbered from high to low: a larger value is a lower
        // priority, and such an element cannot hold this one back.
        if (f == e || q.keuze.prioriteit[f] > q.keuze.prioriteit[e])
            continue;
        // Allows for rounding, so that an element resting on its tolerance edge is recognised as
        // such. Elements beyond the edge count as well.
        const double marge = 1e-6 * Schaal(f, q.gewenst[f]) + 1e-9;
        const bool boven = o.geleverd[f] >= q.gewenst[f] + ctx.tol[f] - marge;
        const bool onder = o.geleverd[f] <= q.gewenst[f] - ctx.tol[f] + marge;
        bool remt = false, teVeel = false;
        for (std::size_t k = 0; k < o.vars.size() && !remt; ++k) {
            const VrijProduct& p = *ctx.producten[o.vars[k].product];
            // Skips products that do not bring this element. With too much of it, unused products
            // are skipped too, as they cannot be reduced; with too little, an unused product still
            // counts because it could be added.
            if (p.perEenheid[e] <= 0 || (!teWeinig && o.x[k] <= 0))
                continue;
            // More of this product (teWeinig) or less of it (too much): which way f goes.
            const double richting = (teWeinig ? 1 : -1) * p.perEenheid[f];
            // If potassium is short and its product also brings sulphate that is already at its
            // upper edge, more product gives too much sulphate. With a surplus the sign turns:
            // less product pushes the other elements down, towards their lower edge.
            if (richting > 0 && boven)
                remt = teVeel = true;
            else if (richting < 0 && onder)
                remt = true;
        }
        if (remt)
            lijst += (lijst.empty() ? "" : ", ") + std::string(teVeel ? "te veel " : "te weinig ") +
                     ElementTekst(f);
    }
    if (teWeinig)
        return "meer " + el + " gaat met de gekozen producten alleen samen met " +
               (lijst.empty() ? std::string("te veel van een element met een hogere of gelijke prioriteit")
                              : lijst);
    return "de gekozen producten brengen " + el + " mee met elementen die nodig zijn; minder " + el +
           " geeft " +
           (lijst.empty() ? std::string("een tekort aan een element met een hogere of gelijke prioriteit")
                          : lijst);
}

} // namespace

const char* PrioriteitCode(Prioriteit p) {
    switch (p) {
    case Prioriteit::Moet:
        return "moet";
    case Prioriteit::Zou:
        return "zou";
    default:
        return "mag";
    }
}

// Accepts exactly the three lower-case words; other text gives no value, so the caller decides
// what to do with it.
std::optional<Prioriteit> LeesPrioriteit(std::string_view code) {
    if (code == "moet")
        return Prioriteit::Moet;
    if (code == "zou")
        return Prioriteit::Zou;
    if (code == "mag")
        return Prioriteit::Mag;
    return std::nullopt;
}

const char* VrijeBakCode(VrijeBak b) {
    switch (b) {
    case VrijeBak::A:
        return "A";
    case VrijeBak::B:
        return "B";
    default:
        return "injectieunit";
    }
}

// Everything starts at 'zou' and the two lists then override it, so NO3, SO4 and NH4, for example,
// keep 'zou'.
ElementPrioriteiten StandaardPrioriteiten() {
    ElementPrioriteiten p{};
    p.fill(Prioriteit::Zou);
    for (ControleElement e : {H2PO4, K, Ca, Mg, H})
        p[Index(e)] = Prioriteit::Moet;
    for (ControleElement e : {Cl, Si, Na})
        p[Index(e)] = Prioriteit::Mag;
    return p;
}

// Percentages of the wanted amount; the solve turns them into absolute tolerances with a lower
// limit.
ElementToleranties StandaardToleranties() {
    ElementToleranties t{};
    for (std::size_t e = 0; e < N; ++e)
        t[e] = IsSpoorElement(e) ? 2.5 : 1.0;
    return t;
}

double MinimaleTolerantie(std::size_t element) {
    return IsSpoorElement(element) ? 0.02 : 0.01;
}

ElementVector VrijReceptGewenst(const TfBereken& r) {
    ElementVector g{};
    // Only a negative difference counts: -0.3 lowers the wanted nitrate by 0.3, while +0.2 leaves
    // it unchanged. A difference that is not finite counts as 0.
    g[Index(NO3)] = r.vMest_NO3 + std::min(0.0, Eindig0(r.VGft_Cl - r.VDrn_Cl));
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
    g[Index(H)] = r.vMest_HCO3;
    return g;
}

// Takes the products and the choice by value and moves them in, so the question owns its data and
// no longer depends on the record.
VrijeVraag MaakVrijeVraag(const TfBereken& rec, std::vector<VrijProduct> beschikbaar, VrijeKeuze keuze) {
    VrijeVraag v;
    v.gewenst = VrijReceptGewenst(rec);
    v.beschikbaar = std::move(beschikbaar);
    v.keuze = std::move(keuze);
    v.bakLiter = rec.BAKGRT_S1;
    v.concentratie = rec.Conc_Fact;
    return v;
}

// Runs the whole solve: absolute tolerances, input check, limits and prices per product, main
// solve, diagnostic solves if needed, and finally lines and costs. A failure returns early with
// the error text set and no recipe lines.
VrijAntwoord LosVrijReceptOp(const VrijeVraag& q) {
    VrijAntwoord a;
    a.gewenst = q.gewenst;
    // The values follow the order of the context's fields, so a change there must be made here
    // too. The last one turns the percentage into a fraction: 200 % becomes 2.
    Context ctx{q, {}, {}, {}, {}, false, q.concentratie / 100};
    // At 1 % a wanted 4 gets a tolerance of 0.04, while a wanted 0.5 would get 0.005 and is raised
    // to the minimum of 0.01. The absolute value is taken because a wanted amount can be negative.
    for (std::size_t e = 0; e < N; ++e)
        ctx.tol[e] = std::max(std::fabs(Eindig0(q.gewenst[e])) * Eindig0(q.keuze.tolerantie[e]) / 100,
                              MinimaleTolerantie(e));
    a.tolerantie = ctx.tol;
    // Unknown numbers are passed over here and reported by the check below.
    for (int n : q.keuze.producten)
        if (const VrijProduct* p = ZoekProduct(q.beschikbaar, n))
            ctx.producten.push_back(p);
    a.fout = Controleer(ctx, q);
    if (!a.Geldig())
        return a;

    std::vector<std::string> zonderPrijs;
    for (const VrijProduct* p : ctx.producten) {
        // If several limits name the same product, the last one applies. A price in the limit
        // replaces the product's own price.
        const VrijeGrens* g = nullptr;
        for (const VrijeGrens& x : q.keuze.grenzen)
            if (x.nummer == p->nummer)
                g = &x;
        ctx.grenzen.push_back(g);
        ctx.prijs.push_back(g != nullptr && g->prijs ? g->prijs : p->prijs);
        if (!ctx.prijs.back())
            zonderPrijs.push_back(p->naam);
        if (ToegestaneBakken(*p, true).empty())
            a.opmerkingen.push_back(WaaromGeenBak(*p) + ".");
    }
    // One missing price switches the cost stage off for the whole recipe, since a product without
    // a price would otherwise look free.
    ctx.kosten = zonderPrijs.empty();

    const Oplossing o = Los(ctx, {});
    if (!o.gelukt) {
        a.fout = "Met deze producten en grenzen is geen recept te berekenen: een vaste hoeveelheid van een "
                 "product dat in geen bak past, of grenzen die elkaar tegenspreken.";
        return a;
    }
    a.geleverd = o.geleverd;
    a.moetGehaald = true;
    bool iemandBuiten = false;
    for (std::size_t e = 0; e < N; ++e) {
        iemandBuiten = iemandBuiten || o.buiten[e] > 0;
        if (o.buiten[e] > 0 && q.keuze.prioriteit[e] == Prioriteit::Moet)
            a.moetGehaald = false;
    }
    // Why an element stays outside: solve again without one kind of limit at a time.
    std::vector<std::pair<const char*, Oplossing>> versoepeld;
    // The extra solves are done only when some element is outside its tolerance, and only for
    // kinds of limit that could play a part.
    if (iemandBuiten) {
        bool oplosgrens = false, tankregel = false;
        for (std::size_t k = 0; k < o.vars.size(); ++k)
            oplosgrens = oplosgrens || (std::isfinite(o.vars[k].grens) && o.x[k] >= 0.999 * o.vars[k].grens);
        // A tank rule matters if it leaves a product fewer tanks than it would have without the
        // rules.
        for (const VrijProduct* p : ctx.producten)
            tankregel = tankregel || ToegestaneBakken(*p, true).size() < ToegestaneBakken(*p, false).size();
        for (const VrijProduct* p : ctx.producten)
            oplosgrens = oplosgrens || p->vloeibaar; // the liquids' volume binds without a bound variable
        if (oplosgrens)
            versoepeld.emplace_back("de oplosbaarheid bij 10 °C (of het volume van de bak) bij deze "
                                    "concentratie laat niet meer toe; "
                                    "een lagere concentratie of een grotere bak helpt",
                                    Los(ctx, {.oplosbaarheid = false}));
        if (tankregel)
            versoepeld.emplace_back(
                "een tankregel verbiedt het product dat het zou leveren in de bak waar het "
                "nodig is (calcium niet bij sulfaat of fosfaat, chelaten in bak A)",
                Los(ctx, {.tankregels = false}));
        bool grenzen = false;
        for (const VrijeGrens* g : ctx.grenzen)
            grenzen = grenzen || (g != nullptr && (g->vast || g->maximum));
        if (grenzen)
            versoepeld.emplace_back("een vaste hoeveelheid of een maximale dosis laat niet meer ruimte",
                                    Los(ctx, {.grenzen = false}));
    }
    for (std::size_t e = 0; e < N; ++e)
        if (o.buiten[e] > 0)
            a.buiten.push_back({e, q.keuze.prioriteit[e], q.gewenst[e], o.geleverd[e], ctx.tol[e],
                                Reden(ctx, o, e, versoepeld)});
    // Moet first, then zou, then mag.
    std::stable_sort(a.buiten.begin(), a.buiten.end(), [](const VrijeAfwijking& x, const VrijeAfwijking& y) {
        return x.prioriteit < y.prioriteit;
    });

    // Converts an amount per 100 m3 to one tank filling: 1500 litres at 200 % gives 1.5 * 2 = 3,
    // so 10 kg becomes 30 kg.
    const double t = q.bakLiter / 1000 * ctx.c;
    double kosten = 0, kostenBak = 0;
    for (std::size_t k = 0; k < o.vars.size(); ++k) {
        if (o.x[k] <= 0)
            continue;
        const Variabele& v = o.vars[k];
        const VrijProduct& p = *ctx.producten[v.product];
        VrijeRegel r;
        r.nummer = p.nummer;
        r.naam = p.naam;
        r.bak = v.bak;
        r.vloeibaar = p.vloeibaar;
        r.per100m3 = o.x[k];
        r.inBak = v.bak == VrijeBak::Apart ? o.x[k] : o.x[k] * t;
        r.opOplosgrens = std::isfinite(v.grens) && o.x[k] >= 0.999 * v.grens;
        if (r.opOplosgrens)
            a.opmerkingen.push_back(p.naam + " in bak " + VrijeBakCode(v.bak) +
                                    " zit aan de grens van wat bij 10 °C oplost (" +
                                    Getal(p.oplosbaarheid * 1000, "0") + " g per liter water).");
        if (ctx.kosten) {
            kosten += o.x[k] * *ctx.prijs[v.product];
            // A product dosed apart is not in the tank, and its inBak holds the amount per 100 m3,
            // so it adds nothing to the cost of a filling.
            kostenBak += (v.bak == VrijeBak::Apart ? 0 : r.inBak) * *ctx.prijs[v.product];
        }
        a.regels.push_back(std::move(r));
    }
    if (ctx.kosten) {
        a.kostenPer100m3 = kosten;
        a.kostenPerBakvulling = kostenBak;
    } else {
        std::string lijst;
        for (const std::string& n : zonderPrijs)
            lijst += (lijst.empty() ? "" : ", ") + n;
        a.opmerkingen.push_back("Kosten niet berekend en niet meegewogen: geen prijs voor " + lijst + ".");
    }
    return a;
}

// Translates a solved answer into the line format of the standard recipe. Both arguments must
// belong together, because contents are looked up again by product number in the question; a
// number not found there gives no line.
std::vector<TMestStofRegel> VrijeReceptRegels(const VrijAntwoord& a, const VrijeVraag& q) {
    std::vector<TMestStofRegel> regels;
    const double t = q.bakLiter / 1000 * q.concentratie / 100;
    for (const VrijeRegel& r : a.regels) {
        const VrijProduct* p = ZoekProduct(q.beschikbaar, r.nummer);
        if (p == nullptr)
            continue;
        const std::size_t d = DoseerElement(*p);
        const double perDoseer = p->perEenheid[d];
        TMestStofRegel m;
        m.Naam = r.naam;
        m.Tag = 0;
        m.Bak = r.bak == VrijeBak::A ? TMengBak::BakA : TMengBak::BakB;
        m.Fase = r.vloeibaar ? TFase::Vloeibaar : TFase::Vast;
        // Dosing apart and iron are tested before the trace elements, so those lines stay in kg or
        // litres and miss the factor 1000 below.
        m.ElementType = r.bak == VrijeBak::Apart ? TElementType::ApartDoseren
                        : d == Index(Fe)         ? TElementType::AnderElement
                        : IsSpoorElement(d)      ? TElementType::SpoorElement
                                                 : TElementType::HoofdElement;
        const double zuur = p->perEenheid[Index(H)];
        m.PHtype = zuur > 0 ? TPH::Zuur : zuur < 0 ? TPH::Base : TPH::Neutraal;
        // The dosing element per litre of drip water: 20 kg with 5000 per kg gives 20 * 5000 / 1e5
        // = 1. For a tank line the next step scales this to the filling.
        const double perLiter = r.per100m3 * perDoseer / kLiterPer100m3;
        m.Mol = r.bak == VrijeBak::Apart ? perLiter : perLiter * t;
        // Trace element lines are in thousandths of the unit, so 0.25 kg is shown as 250.
        const double schaal = m.ElementType == TElementType::SpoorElement ? 1000 : 1;
        m.WaardeBerekend = r.inBak * schaal;
        m.Waarde = TfBereken::RondAfVanaf100(m.WaardeBerekend);
        m.MolBerekend = m.Mol;
        m.Zichtbaar = true;
        ProductSamenstelling per;
        // The composition is relative to the dosing element, which itself becomes 1, so the line's
        // Mol times an entry gives that element's amount. A dosing content of 0 gives zeros
        // instead of a division by zero.
        for (std::size_t e = 0; e < N; ++e)
            per.per[e] = perDoseer != 0 ? p->perEenheid[e] / perDoseer : 0;
        m.Samenstelling = per;
        regels.push_back(std::move(m));
    }
    return regels;
}

std::string VrijOordeel(const VrijAntwoord& a) {
    if (!a.Geldig())
        return "Geen vrij recept: " + a.fout;
    if (a.buiten.empty())
        return "Vrij recept: elk element binnen zijn tolerantie.";
    // The list below cannot be empty for a solved answer: moetGehaald is false only if a 'moet'
    // element has an excess, and that element is then among the deviations.
    if (!a.moetGehaald) {
        std::string lijst;
        for (const VrijeAfwijking& b : a.buiten)
            if (b.prioriteit == Prioriteit::Moet)
                lijst += (lijst.empty() ? "" : ", ") + ElementTekst(b.element);
        return "Geen recept haalt elk 'moet'-element: " + lijst +
               " blijft buiten de tolerantie (waarom: zie hieronder). Hieronder het recept dat er het "
               "dichtst bij "
               "komt; zo gemengd levert het niet de gewenste oplossing.";
    }
    return "Vrij recept: elk 'moet'-element binnen zijn tolerantie; niet elk 'zou'- of 'mag'-element (zie "
           "hieronder).";
}

std::vector<int> StandaardReceptProducten(const std::vector<TMestStofRegel>& regels) {
    std::vector<int> uit;
    // Repeated products are taken once, at their first place, because the input check refuses a
    // product that is chosen twice.
    for (const TMestStofRegel& r : regels)
        if (r.Tag == 0 && r.Zichtbaar && !r.BuitenDoel && r.SgRecNo > 0 && r.Mol > 0 &&
            std::find(uit.begin(), uit.end(), r.SgRecNo) == uit.end())
            uit.push_back(r.SgRecNo);
    return uit;
}

VrijeUitkomst BerekenVrijRecept(const TfBereken& rec, const Instellingen& inst,
                                std::vector<VrijProduct> beschikbaar, VrijeKeuze keuze,
                                const std::vector<TMestStofRegel>& standaardRegels) {
    VrijeUitkomst u;
    // Filled in before the question is made, so that the returned question shows the products
    // really used. If the standard recipe gives none either, the check reports that a product must
    // be chosen.
    if (keuze.producten.empty())
        keuze.producten = StandaardReceptProducten(standaardRegels);
    u.vraag = MaakVrijeVraag(rec, std::move(beschikbaar), std::move(keuze));
    u.antwoord = LosVrijReceptOp(u.vraag);
    // Without a valid answer the lines and the check stay empty; the question and the error text
    // are still returned.
    if (!u.antwoord.Geldig())
        return u;
    u.regels = VrijeReceptRegels(u.antwoord, u.vraag);
    // The print step of each line as the standard recipe chooses it.
    KiesDrukDecimalen(u.regels, rec, inst);
    u.controle.push_back(ControleerRecept(u.regels, rec, inst, ControleRecept::Bak));
    return u;
}
