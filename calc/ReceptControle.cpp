#include "ReceptControle.h"

#include <algorithm>
#include <cmath>

#include "GetalMasker.h"
#include "Instellingen.h"
#include "TfBereken.h"

namespace {

using enum ControleElement;

constexpr std::size_t N = kAantalControleElementen;

double Eindig0(double x) {
    return std::isfinite(x) ? x : 0;
}

// Names of the allowances.
constexpr const char* kToeslagMap = "M.A.P. onder 0,05 weggelaten, 0,001 als plaatshouder";
constexpr const char* kToeslagChloride = "chloride-overmaat uit water en drain gaat af van het nitraat";
constexpr const char* kToeslagKalksalpeter = "ammonium uit vaste kalksalpeter";
constexpr const char* kToeslagSporen = "sulfaat en natrium uit de sporenzouten";

void VoegToeslag(ControleUitkomst& u, const char* naam, ControleElement e, double bedrag) {
    if (bedrag == 0 || !std::isfinite(bedrag))
        return;
    u.toeslagen.push_back({naam, Index(e), bedrag});
    u.toegestaan[Index(e)] += bedrag;
}

ElementVector Gewenst(const TfBereken& r) {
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

bool HeeftSpoorElement(const ElementVector& per) {
    for (std::size_t e = Index(Fe); e <= Index(Mo); ++e)
        if (per[e] != 0)
            return true;
    return false;
}

std::string Getal(double x) {
    return FormatMasker(x, std::fabs(x) >= 0.1 ? "#,##0.00" : "0.000");
}

std::string GetalVast(double x) {
    return FormatMasker(x, "#,##0.000");
}

std::string MetTeken(double x) {
    const std::string s = GetalVast(x);
    return (x > 0 && s != "0,000") ? "+" + s : s;
}

} // namespace

bool BinnenTolerantie(double rest, double gewenst) {
    return std::fabs(rest) < std::max(0.001 * std::fabs(gewenst), 0.001);
}

bool ControleUitkomst::Klopt() const {
    if (!HeeftOordeel())
        return false;
    for (bool a : afwijkend)
        if (a)
            return false;
    return true;
}

ControleUitkomst ControleerRecept(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                  const Instellingen& inst, ControleRecept recept) {
    ControleUitkomst u;
    u.recept = recept;
    u.vast = inst.iSoortProgramma != 1;
    const bool bak = recept == ControleRecept::Bak;
    const int tag = bak ? 0 : 1;
    const double t = Eindig0(rec.CorrBakgrt * rec.Conc_Fact / 100);
    u.gewenst = Gewenst(rec);
    if (bak && t == 0) {
        u.geenTank = true;
        return u;
    }

    u.toeslagen.reserve(8);
    ElementVector sporenBij{}; // what the trace salts bring besides their element
    double kalkVast = 0;       // calcium from solid calcium nitrate, per litre
    bool mapRegel = false;
    for (const TMestStofRegel& r : regels) {
        if (r.Tag != tag)
            continue;
        // Per litre of drip water: the tank holds t times the amount, except what is dosed apart.
        const double deler = (bak && r.ElementType != TElementType::ApartDoseren) ? t : 1;
        const double mol = Eindig0(r.Mol / deler);
        if (r.BuitenDoel) {
            if (r.Zichtbaar)
                u.nietGecontroleerd.push_back(r.Naam);
            continue;
        }
        const ProductSamenstelling* s = nullptr;
        if (r.SgRecNo > 0)
            s = SgSamenstelling(r.SgRecNo);
        else if (r.SporenNummer > 0)
            s = SporenSamenstelling(r.SporenNummer);
        if (r.SgRecNo == 13 || r.SgRecNo == 21)
            mapRegel = true;
        if (s != nullptr && mol == 0 && r.MolBerekend == 0)
            continue; // brings nothing
        if (s == nullptr) {
            // A text-only line has no amount; a product of unknown make-up with an amount spoils
            // the verdict.
            if (Eindig0(r.MolBerekend) != 0 || mol != 0)
                u.onbekend.push_back(r.Naam.empty() ? "(zonder naam)" : r.Naam);
            continue;
        }
        for (std::size_t e = 0; e < N; ++e)
            u.geleverd[e] += mol * s->per[e];
        if (HeeftSpoorElement(s->per))
            for (std::size_t e = 0; e < N; ++e)
                if (!IsSpoorElement(e))
                    sporenBij[e] += mol * s->per[e];
        if (r.SgRecNo == 18)
            kalkVast += mol * s->per[Index(Ca)];
        if (r.Mol != r.MolBerekend && r.Mol == 0)
            u.opNul.push_back({r.Naam, Eindig0(r.MolBerekend / deler), s->per});
    }

    // The allowances. M.A.P.: below 0.05 mmol/l the injection set and the solid tank dose the
    // 0.001 placeholder instead of the amount taken off ammonium nitrate and phosphate.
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
        VoegToeslag(u, kToeslagMap, NH4, rec.IrMonoAmm - mapPerLiter);
        VoegToeslag(u, kToeslagMap, H2PO4, rec.IrMonoAmm - mapPerLiter - s);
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
        u.verschil[e] = u.geleverd[e] - u.gewenst[e];
        u.afwijkend[e] = !BinnenTolerantie(u.verschil[e] - u.toegestaan[e], u.gewenst[e]);
    }
    return u;
}

std::vector<ControleUitkomst> ControleerRecepten(const std::vector<TMestStofRegel>& regels,
                                                 const TfBereken& rec, const Instellingen& inst) {
    std::vector<ControleUitkomst> uit;
    if (inst.iSoortProgramma == 1)
        uit.push_back(ControleerRecept(regels, rec, inst, ControleRecept::InjectieUnit));
    uit.push_back(ControleerRecept(regels, rec, inst, ControleRecept::Bak));
    return uit;
}

std::string ControleOordeel(const ControleUitkomst& u) {
    if (!u.HeeftOordeel())
        return {};
    return u.Klopt() ? "Recept gecontroleerd: levert de gewenste oplossing"
                     : "Recept gecontroleerd: levert niet de gewenste oplossing";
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
    if (!u.onbekend.empty())
        return m; // without every product the differences say nothing
    for (std::size_t e = 0; e < N; ++e) {
        if (!u.afwijkend[e])
            continue;
        const double rest = u.verschil[e] - u.toegestaan[e];
        std::string tekst = "Dit recept levert " + Getal(std::fabs(rest)) + " " + ElementEenheid(e) + " " +
                            ElementNaam(e) + (rest > 0 ? " meer" : " minder") + " dan gewenst";
        // Name the lines set to 0 whose missing amount pushes this element the same way.
        std::string oorzaak;
        for (const ControleOpNul& o : u.opNul) {
            const double effect = -o.berekend * o.per[e];
            if (effect == 0 || (effect > 0) != (rest > 0))
                continue;
            if (!oorzaak.empty())
                oorzaak += "; ";
            oorzaak += o.product + (o.berekend < 0 ? " negatief" : " te klein") + ", op 0 gezet";
        }
        if (!oorzaak.empty())
            tekst += " (" + oorzaak + ")";
        m.push_back(tekst + ".");
    }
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
        if (!u.geenTank) {
            for (std::size_t e = 0; e < N; ++e) {
                if (std::fabs(u.gewenst[e]) < 1e-12 && std::fabs(u.geleverd[e]) < 1e-12)
                    continue;
                w.rijen.push_back({ElementNaam(e), ElementEenheid(e), GetalVast(u.gewenst[e]),
                                   GetalVast(u.geleverd[e]), MetTeken(u.verschil[e]), u.afwijkend[e]});
            }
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
        const std::string oordeel = ControleOordeel(u);
        if (!oordeel.empty())
            w.regels.push_back({oordeel, !u.Klopt()});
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
        if (!w.rijen.empty())
            regels.push_back("  Element    Gewenst   Geleverd   Verschil");
        for (const ControleWeergaveRij& r : w.rijen) {
            std::string el = r.element;
            el.resize(7, ' ');
            regels.push_back("  " + el + rechts(r.gewenst, 11) + rechts(r.geleverd, 11) +
                             rechts(r.verschil, 11) + "  " + r.eenheid + (r.afwijkend ? "  !" : ""));
        }
        for (const ControleWeergaveRegel& r : w.regels)
            regels.push_back("  " + r.tekst);
    }
    return regels;
}

std::vector<ControleWeergave> ReceptControleWeergave(const std::vector<TMestStofRegel>& regels,
                                                     const TfBereken& rec, const Instellingen& inst) {
    return ControleVoorOverzicht(ControleerRecepten(regels, rec, inst));
}

std::vector<std::string> ReceptControleTekst(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                             const Instellingen& inst) {
    return ControleTekstRegels(ControleerRecepten(regels, rec, inst));
}
