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


// Amounts below this count as 0 (they show as 0 at three decimals).
constexpr double kNul = 0.0005;

double DruppelDoel(const ControleUitkomst& u, std::size_t e) {
    return e < kAantalDruppelElementen ? u.druppelwater.doel[e] : 0;
}

// "K 9,60 in plaats van 6,40 mmol/l" for every drip-water element the product carries.
std::string LevertInPlaatsVan(const ControleUitkomst& u, const ElementVector& per) {
    std::string lijst;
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

std::string KorteReden(const ControleBevinding& b) {
    if (b.negatief && b.verborgen)
        return "is negatief berekend en staat niet in het recept";
    if (b.negatief)
        return "is negatief berekend en kan zo niet worden gedoseerd";
    return "is berekend maar staat niet in het recept";
}

} // namespace

double Tolerantie(std::size_t element, double gewenst, double doelDruppelwater) {
    const double deel = IsSpoorElement(element) ? 0.05 : 0.02;
    const double basis = std::max(std::fabs(Eindig0(gewenst)), std::fabs(Eindig0(doelDruppelwater)));
    return std::max(deel * basis, 0.05);
}

double GedrukteHoeveelheid(const TMestStofRegel& r) {
    if (!(r.Waarde > 0) || !std::isfinite(r.Waarde))
        return 0;
    const double schaal = r.ElementType == TElementType::SpoorElement ? 1 : 10;
    return std::nearbyint(r.Waarde * schaal) / schaal;
}

bool ControleUitkomst::Klopt() const {
    if (!HeeftOordeel() || !bevindingen.empty())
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
    // The drip-water targets do not depend on the recipe: the tolerances can be set first.
    u.druppelwater.doel = DruppelwaterDoel(rec);
    u.druppelwater.ECDoel = Eindig0(rec.EC_S2);
    for (std::size_t e = 0; e < N; ++e)
        u.tolerantie[e] = Tolerantie(e, u.gewenst[e], DruppelDoel(u, e));
    if (bak && t == 0) {
        u.geenTank = true;
        return u;
    }

    u.toeslagen.reserve(8);
    ElementVector sporenBij{}; // what the trace salts bring besides their element
    double kalkVast = 0;       // calcium from solid calcium nitrate, per litre
    double mapGeleverd = 0;    // M.A.P. as printed, per litre
    bool mapRegel = false;
    for (const TMestStofRegel& r : regels) {
        if (r.Tag != tag)
            continue;
        // Per litre of drip water: the tank holds t times the amount, except what is dosed apart.
        const double deler = (bak && r.ElementType != TElementType::ApartDoseren) ? t : 1;
        if (r.BuitenDoel) {
            if (r.Zichtbaar)
                u.nietGecontroleerd.push_back(r.Naam);
            continue;
        }
        if (!std::isfinite(r.MolBerekend) || !std::isfinite(r.WaardeBerekend)) {
            u.nietEindig.push_back(r.Naam.empty() ? "(zonder naam)" : r.Naam);
            continue;
        }
        const ProductSamenstelling* s = nullptr;
        if (r.SgRecNo > 0)
            s = SgSamenstelling(r.SgVerbinding > 0 ? r.SgVerbinding : r.SgRecNo);
        else if (r.SporenNummer > 0)
            s = SporenSamenstelling(r.SporenNummer);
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
            // amount, or when leaving it out moves an element beyond its tolerance.
            bool telt = negatief || std::fabs(r.MolBerekend) >= 0.05;
            for (std::size_t e = 0; e < N && !telt; ++e)
                telt = std::fabs(berekend * s->per[e]) > u.tolerantie[e];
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
        for (std::size_t e = 0; e < N; ++e) {
            u.geleverd[e] += mol * s->per[e];
            u.geleverdBerekend[e] += molBerekend * s->per[e];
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
    if (u.Klopt())
        return "Recept gecontroleerd: levert de gewenste oplossing";
    std::string reden;
    std::size_t meer = 0;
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
    if (meer > 0)
        reden += "; zie hieronder";
    return "Recept gecontroleerd: levert niet de gewenste oplossing (" + reden + ")";
}

std::string ControleKopregel(const ControleUitkomst& u) {
    if (u.HeeftOordeel())
        return ControleOordeel(u);
    if (u.geenTank)
        return "Geen oordeel: er is geen tankrecept om te controleren.";
    if (!u.onbekend.empty())
        return "Geen oordeel: de samenstelling van \"" + u.onbekend.front() + "\" is niet bekend.";
    return "Geen oordeel: de hoeveelheid van \"" + u.nietEindig.front() + "\" is geen getal.";
}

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
    r.push_back("EC druppelwater: voorspeld " + FormatMasker(d.ec.EC, "0.00") + " mS/cm, gewenst " +
                FormatMasker(d.ECDoel, "0.00") + " mS/cm (model: " + kECModel + ")");
    r.push_back("Ionenbalans druppelwater: kationen " + FormatMasker(d.ec.kationen, "0.00") +
                " meq/l, anionen " + FormatMasker(d.ec.anionen, "0.00") + " meq/l" +
                (d.vrijZuur > 0 ? ", vrij zuur " + Getal(d.vrijZuur) + " mmol/l H+"
                                : ", bicarbonaat " + Getal(d.HCO3) + " mmol/l"));
    return r;
}

std::vector<std::string> DruppelwaterMeldingen(const ControleUitkomst& u) {
    std::vector<std::string> m;
    const DruppelwaterVoorspelling& d = u.druppelwater;
    if (u.geenTank || !(d.ECDoel > 0))
        return m;
    const double verschil = d.ec.EC - d.ECDoel;
    if (std::fabs(verschil) <= kECAfwijkingGrens * d.ECDoel)
        return m;
    std::string tekst = "De voorspelde EC van het druppelwater (" + FormatMasker(d.ec.EC, "0.00") +
                        " mS/cm) is " + FormatMasker(std::fabs(verschil) / d.ECDoel * 100, "0") + " % " +
                        (verschil > 0 ? "hoger" : "lager") + " dan de gewenste EC (" +
                        FormatMasker(d.ECDoel, "0.00") + " mS/cm). Waarschijnlijke oorzaak: ";
    // The difference in three parts: sodium chloride, the target solution itself under the model
    // (the wanted EC follows the rule cations / 10), and the other ions beyond their target.
    const double zout = d.ECZout;
    const double doel = d.ECDoelModel - d.ECDoel;
    const double overig = verschil - zout - doel;
    const auto mS = [](double x) { return (x >= 0 ? "+" : "") + FormatMasker(x, "0.00"); };
    if (verschil > 0 && zout >= doel && zout >= overig)
        tekst += "veel natriumchloride in het water, dat de EC verhoogt zonder de plant te voeden.";
    else if (verschil > 0 && doel >= overig)
        tekst += "de standaardoplossing met haar aanpassingen geeft zelf al een hogere EC dan de gewenste "
                 "EC (die is berekend als kationen / 10); controleer de gewenste EC.";
    else if (verschil > 0)
        tekst += "het druppelwater bevat meer ionen dan de gewenste oplossing (bijvoorbeeld bicarbonaat, "
                 "sulfaat of een element dat het water boven het doel brengt).";
    else
        tekst += "het recept en het water leveren minder ionen dan de gewenste EC vraagt; controleer de "
                 "gewenste EC, de standaardoplossing en de aanpassingen.";
    tekst += " (Natriumchloride " + mS(zout) + ", standaardoplossing " + mS(doel) + ", overige ionen " +
             mS(overig) + " mS/cm.)";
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
        for (std::string& b : BevindingTeksten(u))
            w.bevindingen.push_back({std::move(b), true});
        if (!u.geenTank) {
            for (std::size_t e = 0; e < N; ++e) {
                if (std::fabs(u.gewenst[e]) < 1e-12 && std::fabs(u.geleverd[e]) < 1e-12 &&
                    std::fabs(DruppelDoel(u, e)) < 1e-12 &&
                    (e >= kAantalDruppelElementen || std::fabs(u.druppelwater.voorspeld[e]) < 1e-12))
                    continue;
                ControleWeergaveRij rij{ElementNaam(e), ElementEenheid(e), GetalVast(u.gewenst[e]),
                                        GetalVast(u.geleverd[e]), MetTeken(u.verschil[e]), {}, {}, u.afwijkend[e]};
                if (e < kAantalDruppelElementen) {
                    rij.doelDruppel = GetalVast(u.druppelwater.doel[e]);
                    rij.voorspeldDruppel = GetalVast(u.druppelwater.voorspeld[e]);
                }
                w.rijen.push_back(std::move(rij));
            }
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
    if (klopt)
        return r;
    // Why: the findings; without findings the elements that do not close.
    std::vector<std::string> waarom = BevindingTeksten(u);
    if (waarom.empty())
        waarom = ControleMeldingen(u);
    for (std::string& w : waarom)
        r.push_back({"- " + w, true});
    return r;
}

std::vector<ControleWeergave> ReceptControleWeergave(const std::vector<TMestStofRegel>& regels,
                                                     const TfBereken& rec, const Instellingen& inst) {
    return ControleVoorOverzicht(ControleerRecepten(regels, rec, inst));
}

std::vector<std::string> ReceptControleTekst(const std::vector<TMestStofRegel>& regels, const TfBereken& rec,
                                             const Instellingen& inst) {
    return ControleTekstRegels(ControleerRecepten(regels, rec, inst));
}
