/*
 * Converts a fertiliser label into the quantities the calculation works with, and an
 * installation's KG back into a label. LeidAf runs ControleerProduct first, then finds the mass
 * fraction w of the compound and from it KG, and finally compares the rest of the label with what
 * that compound should contain. Gegevens builds on LeidAf: with a usable w it counts the whole
 * compound, otherwise it falls back on the elements the label states. InstallatieEtiket runs the
 * same relation backwards. Both directions rest on the table kVelden, whose row positions are the
 * EtiketVeld values.
 */
#include "Etiket.h"

#include <cmath>
#include <cstdio>

namespace {

using enum ControleElement;

// Standard atomic weights, IUPAC 2021 (conventional values for the elements given as intervals).
constexpr double mN = 14.007, mO = 15.999, mNa = 22.990, mMg = 24.305, mSi = 28.085, mP = 30.974, mS = 32.06,
                 mCl = 35.45, mK = 39.098, mCa = 40.078, mMn = 54.938, mFe = 55.845, mCu = 63.546,
                 mZn = 65.38, mMo = 95.95, mB = 10.81;

// Element fraction of an oxide with n atoms of the element and k of oxygen.
constexpr double Oxide(double m, int n, int k) {
    // P2O5: 2 x 30.974 / (2 x 30.974 + 5 x 15.999) = 61.948 / 141.943 = 0.436, so 10 % P2O5 on a
    // label is 4.36 % P.
    return n * m / (n * m + k * mO);
}

constexpr int I(ControleElement e) {
    return static_cast<int>(e);
}

// The rows must stay in the order of EtiketVeld, because label percentages and InstallatieVorm
// address them by position. Element -1 keeps urea-N out of Massafracties, although
// ControleerProduct still counts it in the sum of the elements.
const std::array<EtiketVeldInfo, kAantalEtiketVelden> kVelden = {{
    {"N-NO3", "N_NO3", I(NO3), 1, false},
    {"N-NH4", "N_NH4", I(NH4), 1, false},
    {"N-ureum", "N_UREUM", -1, 1, false},
    {"P", "P", I(H2PO4), 1, false},
    {"P2O5", "P2O5", I(H2PO4), Oxide(mP, 2, 5), true},
    {"K", "K", I(K), 1, false},
    {"K2O", "K2O", I(K), Oxide(mK, 2, 1), true},
    {"Ca", "CA", I(Ca), 1, false},
    {"CaO", "CAO", I(Ca), Oxide(mCa, 1, 1), true},
    {"Mg", "MG", I(Mg), 1, false},
    {"MgO", "MGO", I(Mg), Oxide(mMg, 1, 1), true},
    {"S", "S", I(SO4), 1, false},
    {"SO3", "SO3", I(SO4), Oxide(mS, 1, 3), true},
    {"Si", "SI", I(Si), 1, false},
    {"SiO2", "SIO2", I(Si), Oxide(mSi, 1, 2), true},
    {"Cl", "CL", I(Cl), 1, false},
    {"Na", "NA", I(Na), 1, false},
    {"Fe", "FE", I(Fe), 1, false},
    {"Mn", "MN", I(Mn), 1, false},
    {"Zn", "ZN", I(Zn), 1, false},
    {"B", "B", I(B), 1, false},
    {"Cu", "CU", I(Cu), 1, false},
    {"Mo", "MO", I(Mo), 1, false},
}};

// The form an installation label gives each element in: the oxide where labels use one.
EtiketVeld InstallatieVorm(std::size_t element) {
    // The default is left for H, which InstallatieEtiket skips before it asks for a form.
    switch (ControleElement(element)) {
    case NO3:
        return EtiketVeld::N_NO3;
    case NH4:
        return EtiketVeld::N_NH4;
    case H2PO4:
        return EtiketVeld::P2O5;
    case K:
        return EtiketVeld::K2O;
    case Ca:
        return EtiketVeld::CaO;
    case Mg:
        return EtiketVeld::MgO;
    case SO4:
        return EtiketVeld::SO3;
    case Si:
        return EtiketVeld::SiO2;
    case Cl:
        return EtiketVeld::Cl;
    case Na:
        return EtiketVeld::Na;
    case Fe:
        return EtiketVeld::Fe;
    case Mn:
        return EtiketVeld::Mn;
    case Zn:
        return EtiketVeld::Zn;
    case B:
        return EtiketVeld::B;
    case Cu:
        return EtiketVeld::Cu;
    case Mo:
        return EtiketVeld::Mo;
    default:
        return EtiketVeld::N_UREUM;
    }
}

// The element a compound is recognised by on a label, in order of preference.
constexpr ControleElement kSleutelVolgorde[] = {Fe, Mn,    Zn,  B,   Cu,  Mo, Ca, Mg,
                                                Si, H2PO4, SO4, NO3, NH4, K,  Cl, Na};

// Relies on the trace elements standing together in ControleElement, from Fe up to and including
// Mo. One positive amount makes the whole product trace-dosed, which changes the unit of all its
// amounts.
bool SpoorGedoseerd(const ProductSamenstelling& s) {
    for (std::size_t e = Index(Fe); e <= Index(Mo); ++e)
        if (s.per[e] > 0)
            return true;
    return false;
}

// Mol of the element per mol of the dosed unit (a trace salt states its counter-ion in mmol per µmol).
double MolPerEenheid(const ProductSamenstelling& s, std::size_t e) {
    // For a trace salt with 1 µmol of metal and 0.001 mmol of SO4 per unit, both come out as 1 mol
    // per mol. A negative amount gives 0, so callers can read > 0 as "the compound contains it".
    const double n = s.per[e];
    if (n <= 0)
        return 0;
    return SpoorGedoseerd(s) && !IsSpoorElement(e) ? n * 1000 : n;
}

// Mass fraction of each element on a label (w/w), from every form that states it.
ElementVector Massafracties(const Etiket& et, double dichtheid) {
    ElementVector f{};
    // Grams per 100 ml divided by kg/l gives % w/w: 15 % w/v at 1.5 kg/l is 10 % w/w. The fallback
    // to 1 matters because Gegevens also comes here with a product that failed its checks, where
    // the density may be 0.
    const double deler = et.perVolume && dichtheid > 0 ? dichtheid : 1;
    for (std::size_t v = 0; v < kAantalEtiketVelden; ++v)
        if (kVelden[v].element >= 0)
            f[std::size_t(kVelden[v].element)] += et.pct[v] * kVelden[v].elementFactor / 100 / deler;
    return f;
}

// Indexed by record number, with an unused entry 0. Several records share a name. The table, kVast
// and the limit 46 in VerbindingNaam and VerbindingVast have to change together.
const char* const kVerbindingNamen[47] = {
    "",
    "salpeterzuur",
    "fosforzuur",
    "zwavelzuur",
    "kaliumbicarbonaat",
    "magnesiumnitraat",
    "ammoniumnitraat",
    "calciumnitraat",
    "calciumchloride",
    "kaliumchloride",
    "kaliummetasilicaat",
    "ijzerchelaat",
    "kaliloog",
    "mono-ammoniumfosfaat",
    "kaliumnitraat",
    "monokaliumfosfaat",
    "kaliumsulfaat",
    "magnesiumsulfaat",
    "kalksalpeter",
    "calciumchloride",
    "kaliumchloride",
    "mono-ammoniumfosfaat",
    "mangaansulfaat",
    "zinksulfaat",
    "borax",
    "kopersulfaat",
    "natriummolybdaat",
    "magnesiumsulfaat",
    "kaliummetasilicaat",
    "ijzerchelaat",
    "ijzerchelaat",
    "kaliumfosfaatoplossing",
    "magnesiumnitraat",
    "ammoniumsulfaat",
    "natriumoctaboraat",
    "koperchelaat",
    "fosforzuur",
    "salpeterzuur",
    "salpeterzuur",
    "salpeterzuur",
    "fosforzuur",
    "kaliumcarbonaat",
    "ijzerchelaat",
    "zinksulfaat",
    "magnesiumsulfaat",
    "mangaanchelaat",
    "zinkchelaat",
};

// Solid in the installation (VAST 1).
constexpr bool kVast[47] = {false, false, false, false, true,  false, false, false, false, false,
                            false, false, false, false, true,  true,  true,  true,  true,  true,
                            true,  true,  true,  true,  true,  true,  true,  false, false, true,
                            true,  false, true,  true,  true,  true,  false, false, false, false,
                            false, false, false, true,  false, true,  true};

// Labels are rounded: a hydrate labelled a shade above its theoretical grade is not an error.
constexpr double kMaxMassafractie = 1.005;

} // namespace

// An index out of range returns the first field, so the reference is valid for any argument.
const EtiketVeldInfo& EtiketInfo(std::size_t veld) {
    return kVelden[veld < kAantalEtiketVelden ? veld : 0];
}

double ElementMolmassa(std::size_t element) {
    // Follows the order of ControleElement. The 0 for H, also returned for an index out of range,
    // tells Gegevens to skip the element rather than divide by it.
    static const double m[kAantalControleElementen] = {mN,  mP,  mS,  mN,  mK, mCa, mMg, mCl, mSi,
                                                       mNa, mFe, mMn, mZn, mB, mCu, mMo, 0};
    return element < kAantalControleElementen ? m[element] : 0;
}

std::string KommaGetal(double x, int decimalen) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimalen, x);
    std::string s = buf;
    for (char& c : s)
        if (c == '.')
            c = ',';
    // Drops the sign of a value that rounds to zero: -0.004 with 2 decimals becomes "0,00", while
    // -0.04 keeps its sign as "-0,04".
    if (s == "-0" || s.rfind("-0,", 0) == 0) {
        bool nul = true;
        for (char c : s)
            nul = nul && (c == '-' || c == '0' || c == ',');
        if (nul)
            s.erase(0, 1);
    }
    return s;
}

const char* VerbindingNaam(int recNo) {
    return recNo >= 1 && recNo <= 46 ? kVerbindingNamen[recNo] : "";
}

// An unknown record also gives false, the same answer as a liquid one, so LeidAf looks up the
// composition before it relies on this.
bool VerbindingVast(int recNo) {
    return recNo >= 1 && recNo <= 46 && kVast[recNo];
}

// Gathers the messages instead of stopping at the first, so the user sees the faults of several
// fields at once. An empty result is what lets LeidAf divide by the density and the pack size.
std::vector<std::string> ControleerProduct(const CatalogusProduct& p) {
    std::vector<std::string> f;
    const auto bereik = [](double x) { return std::isfinite(x) && x >= 0 && x <= 100; };
    for (std::size_t v = 0; v < kAantalEtiketVelden; ++v)
        if (!bereik(p.etiket.pct[v]))
            f.push_back(std::string(kVelden[v].naam) + ": het percentage moet tussen 0 en 100 liggen (nu " +
                        KommaGetal(p.etiket.pct[v], 2) + ").");
    if (!bereik(p.etiket.gehalte))
        f.push_back("Gehalte: het percentage moet tussen 0 en 100 liggen (nu " +
                    KommaGetal(p.etiket.gehalte, 2) + ").");
    // The density of a solid is not checked, since LeidAf and Gegevens replace it by 1.
    if (p.vloeibaar && !(std::isfinite(p.dichtheid) && p.dichtheid >= 0.8 && p.dichtheid <= 2.5))
        f.push_back("Dichtheid: moet voor een vloeibaar product tussen 0,8 en 2,5 kg/l liggen (nu " +
                    KommaGetal(p.dichtheid, 3) + ").");
    // The sums are only taken when the fields and the density passed, so they add finite numbers
    // and divide by at least 0.8.
    if (f.empty()) {
        // The oxide forms together, and the elements themselves, cannot exceed the whole product;
        // half a percent is left for the rounding of a label (K2O + SO3 of potassium sulphate).
        double oxiden = 0, elementen = 0;
        // The two sums differ: 54 % K2O with 46 % SO3 gives 100 for the oxides but only about 63
        // for the elements. A label in plain element forms adds nothing to the first sum, hence
        // the second.
        for (std::size_t v = 0; v < kAantalEtiketVelden; ++v) {
            if (kVelden[v].oxide)
                oxiden += p.etiket.pct[v];
            elementen += p.etiket.pct[v] * kVelden[v].elementFactor;
        }
        const double deler = p.etiket.perVolume && p.vloeibaar ? p.dichtheid : 1;
        if (oxiden / deler > 100.5)
            f.push_back("Etiket: de som van de oxiden is " + KommaGetal(oxiden / deler, 1) +
                        " % (w/w); die mag niet boven 100 % liggen.");
        else if (elementen / deler > 100.5)
            f.push_back("Etiket: de som van de elementen is " + KommaGetal(elementen / deler, 1) +
                        " % (w/w); die mag niet boven 100 % liggen.");
    }
    // Comes after the sums, so a wrong price does not suppress them. The amount is checked even
    // when no price unit is chosen.
    if (!std::isfinite(p.prijs.bedrag) || p.prijs.bedrag < 0)
        f.push_back("Prijs: mag niet negatief zijn (nu " + KommaGetal(p.prijs.bedrag, 2) + ").");
    if (p.prijs.eenheid == PrijsEenheid::PerVerpakking &&
        !(std::isfinite(p.prijs.verpakking) && p.prijs.verpakking > 0 && p.prijs.verpakking <= 100000))
        f.push_back("Verpakking: de inhoud moet tussen 0 en 100000 " +
                    std::string(p.vloeibaar ? "liter" : "kg") + " liggen (nu " +
                    KommaGetal(p.prijs.verpakking, 2) + ").");
    return f;
}

Afleiding LeidAf(const CatalogusProduct& p) {
    Afleiding a;
    a.fouten = ControleerProduct(p);
    const double dichtheid = p.vloeibaar ? p.dichtheid : 1;
    a.SG = dichtheid;
    // The price is derived before the compound is examined and stays set when a later step fails;
    // Gegevens passes it on either way. Per litre, 2.80 at 1.4 kg/l is 2.00 per kg; a pack of 20 l
    // at 1.25 kg/l holds 25 kg, so 50 euros is also 2.00 per kg.
    if (a.fouten.empty()) {
        switch (p.prijs.eenheid) {
        case PrijsEenheid::Geen:
            break;
        case PrijsEenheid::PerKg:
            a.prijsPerKg = p.prijs.bedrag;
            break;
        case PrijsEenheid::PerLiter:
            a.prijsPerKg = p.prijs.bedrag / dichtheid;
            break;
        case PrijsEenheid::PerVerpakking:
            a.prijsPerKg = p.prijs.bedrag / (p.prijs.verpakking * dichtheid);
            break;
        }
    }
    const ProductSamenstelling* s = SgSamenstelling(p.verbinding);
    // A product without a known compound still succeeds if its checks pass, but w and KG stay 0.
    // Callers must therefore test w as well as lGelukt.
    if (s == nullptr || !a.fouten.empty()) {
        a.lGelukt = a.fouten.empty();
        return a;
    }
    const std::string verbinding = VerbindingNaam(p.verbinding);
    // One flag says liquid and the other solid, so equal values mean that the forms conflict.
    if (p.vloeibaar == VerbindingVast(p.verbinding)) {
        a.fouten.push_back("Vorm: " + verbinding + " is in deze rij " + (p.vloeibaar ? "vast" : "vloeibaar") +
                           "; kies dezelfde vorm.");
        return a;
    }
    const ElementVector f = Massafracties(p.etiket, dichtheid);
    const double wvDeler = p.etiket.perVolume ? dichtheid : 1;
    // The element count stands for "no key element". It keeps that value when the compound's own
    // content is given, and then the comparison below skips no element but H.
    std::size_t sleutel = kAantalControleElementen;
    // The compound's own content takes precedence over the elements, which then serve only as a
    // cross-check.
    if (p.etiket.gehalte > 0) {
        a.w = p.etiket.gehalte / 100 / wvDeler;
    } else {
        // A key element must be both in the compound and on the label. For calcium nitrate Ca
        // comes before NO3, so Ca sets w and the nitrate is left to check it.
        for (ControleElement e : kSleutelVolgorde)
            if (MolPerEenheid(*s, Index(e)) > 0 && f[Index(e)] > 0) {
                sleutel = Index(e);
                break;
            }
        if (sleutel == kAantalControleElementen) {
            std::string namen;
            for (ControleElement e : kSleutelVolgorde)
                if (MolPerEenheid(*s, Index(e)) > 0)
                    namen += (namen.empty() ? "" : ", ") + std::string(ElementNaam(Index(e)));
            a.fouten.push_back("Etiket: noemt geen gehalte van " + verbinding + " en geen element ervan (" +
                               namen + "); vul er een in.");
            return a;
        }
        // With M = 100, 1 mol of Ca per unit and 20 % Ca on the label, w = 0.20 x 100 / 40.078 =
        // 0.499, and KG is then 20.04 at a kgSchaal of 1. The divisor is positive: the search
        // accepted only elements present in the compound, and H is not in its list.
        a.w = f[sleutel] * s->M / (MolPerEenheid(*s, sleutel) * ElementMolmassa(sleutel));
    }
    // Written as a negation so that NaN is rejected too; KG divides by w next.
    if (!(a.w > 0) || a.w > kMaxMassafractie) {
        a.fouten.push_back("Etiket: geeft " + verbinding + " een massafractie van " + KommaGetal(a.w, 3) +
                           " in het product; die moet tussen 0 en 1 liggen.");
        return a;
    }
    a.KG = s->M / (10 * a.w) * s->kgSchaal;

    // What the compound at this grade brings of each element, against what the label says.
    for (std::size_t e = 0; e < kAantalControleElementen; ++e) {
        // The key element agrees by construction, as w was computed from it.
        if (e == Index(H) || e == sleutel)
            continue;
        const double n = MolPerEenheid(*s, e);
        const double verwacht = a.w * n * ElementMolmassa(e) / s->M * 100; // % w/w
        const double label = f[e] * 100;
        // An element the label leaves out is no contradiction, so it gives no warning.
        if (label <= 0)
            continue;
        if (n <= 0) {
            if (label > 0.15)
                a.waarschuwingen.push_back("Het etiket van " + p.naam + " noemt " + KommaGetal(label, 1) +
                                           " % " + ElementNaam(e) + ", dat " + verbinding + " niet bevat.");
            continue;
        }
        // The margin is 3 % of the expected value but at least 0.15 percentage point; the two meet
        // at 5 %. An expected 10 % may be off by 0.3, an expected 2 % by 0.15. The message
        // multiplies by wvDeler to show the figures in the label's own units.
        if (std::fabs(label - verwacht) > std::max(0.03 * verwacht, 0.15))
            a.waarschuwingen.push_back("Het etiket van " + p.naam + " past niet bij " + verbinding +
                                       ": bij dit gehalte hoort " + KommaGetal(verwacht * wvDeler, 2) +
                                       " % " + ElementNaam(e) + ", het etiket noemt " +
                                       KommaGetal(label * wvDeler, 2) + " %.");
    }
    // Warnings do not prevent success; only the errors above do.
    a.lGelukt = true;
    return a;
}

Etiket InstallatieEtiket(int recNo, double KG) {
    Etiket et;
    const ProductSamenstelling* s = SgSamenstelling(recNo);
    // An unknown record or a KG that is not positive, NaN included, gives an empty label.
    if (s == nullptr || !(KG > 0))
        return et;
    // The KG formula of LeidAf solved for w, with the same kgSchaal; change them together.
    const double w = s->M * s->kgSchaal / (10 * KG);
    for (std::size_t e = 0; e < kAantalControleElementen; ++e) {
        const double n = MolPerEenheid(*s, e);
        if (e == Index(H) || n <= 0)
            continue;
        const auto veld = static_cast<std::size_t>(InstallatieVorm(e));
        // For w = 1, M = 100 and 1 mol of Ca this gives 40.078 % Ca, and dividing by 0.7147 turns
        // it into 56.077 % CaO. The percentages are w/w, matching the default of perVolume.
        const double pct = w * n * ElementMolmassa(e) / s->M * 100 / kVelden[veld].elementFactor;
        et.pct[veld] = std::round(pct * 1000) / 1000;
    }
    // The composition does not tell the chelate kind, so it is set by record number. These are the
    // seven records that kVerbindingNamen names as chelates.
    switch (recNo) {
    case 11:
    case 42:
        et.chelaat = "DTPA";
        break;
    case 29:
        et.chelaat = "EDDHA";
        break;
    case 30:
    case 35:
    case 45:
    case 46:
        et.chelaat = "EDTA";
        break;
    default:
        break;
    }
    return et;
}

// perKg holds amounts per kg, so kg/l converts them; for a solid, with density 1, both are equal.
ElementVector ProductGegevens::perLiter() const {
    ElementVector v = perKg;
    for (double& x : v)
        x *= dichtheid;
    return v;
}

ProductGegevens Gegevens(const CatalogusProduct& p) {
    ProductGegevens g;
    g.nummer = p.nummer;
    g.naam = p.naam;
    g.vloeibaar = p.vloeibaar;
    g.dichtheid = p.vloeibaar ? p.dichtheid : 1;
    const Afleiding a = LeidAf(p);
    g.prijsPerKg = a.prijsPerKg;
    const ProductSamenstelling* s = SgSamenstelling(p.verbinding);
    if (a.lGelukt && s != nullptr && a.w > 0) {
        // The compound as the calculation counts it, acid and base included.
        const double eenheden = a.w * 1000 / s->M * (SpoorGedoseerd(*s) ? 1e6 : 1e3);
        // Uses per directly, sign included, instead of MolPerEenheid, because the unit count is
        // already in µmol for a trace product. At w = 0.5 and M = 100 a kg holds 5 mol: 5e6 µmol x
        // 0.001 mmol SO4 per µmol = 5000 mmol.
        for (std::size_t e = 0; e < kAantalControleElementen; ++e)
            g.perKg[e] = eenheden * s->per[e];
    } else {
        // Reached for an unknown compound and also after a failed derivation, whose errors are not
        // passed on. H stays 0 here, as a label does not state it.
        const ElementVector f = Massafracties(p.etiket, g.dichtheid);
        for (std::size_t e = 0; e < kAantalControleElementen; ++e)
            if (ElementMolmassa(e) > 0)
                g.perKg[e] = f[e] * 1000 / ElementMolmassa(e) * (IsSpoorElement(e) ? 1e6 : 1e3);
    }
    const double ureum =
        p.etiket.pct[std::size_t(EtiketVeld::N_UREUM)] / 100 / (p.etiket.perVolume ? g.dichtheid : 1);
    // 46 % urea-N is 460 g per kg, or 460 / 14.007 x 1000 = about 32841 mmol.
    g.ureumNPerKg = ureum * 1000 / mN * 1000;
    return g;
}
