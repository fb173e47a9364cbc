// The figures and warnings of the overview that one run leaves, and the static conversions and
// cell formats the overview and the reports share.
#include "TfBereken.h"

#include <cmath>

#include "GetalMasker.h"
#include "Instellingen.h"
#include "OverzichtWaarschuwingen.h"
#include "Rekenhulp.h"
#include "Tabellen.h"

// Turns the record that a run has filled into display data: warnings, colours and positions for
// screen F6, and rows of formatted text for the balance grid. Both builders are const and read the
// record's fields as they stand, so a run has to come first. Amounts count as negative only below
// -0.1, a limit the warnings, the blink timer and the blinking grid cells share. The static cell
// formats at the end decide which values become an empty cell, and the grid picks a format per row
// according to whether a negative value must stay visible.
F6Weergave TfBereken::OverzichtVanRun(const Instellingen& inst) const {
    F6Weergave w;
    const bool vloeibaar = inst.iSoortProgramma == 1;
    w.tbshtScherm62Zichtbaar = vloeibaar;
    w.tbshtScherm63VastTitel = vloeibaar ? "Recept A/B bak" : "Bakvulling vaste meststoffen";

    // The limit is -0.1 rather than 0, so a small negative remainder gives no warning: -0.05
    // passes, -0.2 warns. The comparison is strict, so exactly -0.1 passes too.
    const bool nitraatTeLaag = IrAmmon < -0.1 || aBak_Ammo < -0.1;
    // Counts only for programme type 1; under another type a negative IrSalpeter neither shows
    // this label nor starts the blink timer.
    const bool salpeterNegatief = vloeibaar && IrSalpeter < -0.1;
    w.lblSchema.zichtbaar = nitraatTeLaag;
    w.lblSalpWarning.zichtbaar = salpeterNegatief;

    // Tank page warnings; a later condition overwrites an earlier text.
    std::string tekst631, tekst632;
    if (nitraatTeLaag) {
        tekst631 = "Schema kan niet omdat NO3 te laag is";
        w.lblSchema631vast.achtergrond = F6Kleur::Geel;
        w.lblSchema631vast.links = 180;
    }
    if (aBak_Salp < -0.1) {
        tekst631 = "Nitraat gift is negatief: -kies een andere chloormeststof.";
        tekst632 = "- verlaag het percentage drain. - pas de sulfaatgift aan.";
        w.lblSchema631vast.achtergrond = F6Kleur::Geel;
        w.lblSchema632vast.achtergrond = F6Kleur::Geel;
        w.lblSchema631vast.links = 0;
        w.lblSchema631vast.tekstkleur = F6Kleur::Rood;
    }
    // Each block sets only the properties it names, on top of what an earlier block left. With the
    // nitrate warning also active, this text replaces the first one but stays at left position
    // 180, now in red.
    if (bBak_Fosf < -0.1) {
        tekst631 = "Fosforgift is te hoog. Pas de vandrelgift aan";
        w.lblSchema631vast.achtergrond = F6Kleur::Geel;
        w.lblSchema631vast.tekstkleur = F6Kleur::Rood;
    }
    w.lblSchema631vast.tekst = tekst631;
    // Visibility follows from the text, so a new condition only has to fill in a text to make its
    // label appear.
    w.lblSchema631vast.zichtbaar = !tekst631.empty();
    w.lblSchema632vast.tekst = tekst632;
    w.lblSchema632vast.zichtbaar = !tekst632.empty();

    // The drain-percentage cell and the drain message.
    w.drainCel.tekst = StripDrain(MAXDRAIN);
    w.drainCel.zichtbaar = true;
    w.drainCel.tekstkleur = DrRek ? F6Kleur::Rood : F6Kleur::Blauw;
    w.drainCel.achtergrond = DrRek ? F6Kleur::Wit : F6Kleur::Paginakleur;
    // The cell moves left as soon as the drain figure reaches 1 in either direction: 0.6 stays at
    // 650, while 12 and -12 both go to 568.
    w.drainCel.links = (MAXDRAIN <= -1 || MAXDRAIN >= 1) ? 568 : 650;
    if (MAXDRAIN != 0) {
        w.lblDrainProcMelding.tekst = "Drain-percentages komen niet overeen.";
        w.lblDrainProcMelding.achtergrond = F6Kleur::Geel;
    }
    // The text above depends on MAXDRAIN, the hiding on DrRek alone. With DrRek set, the label
    // keeps the visibility F6Weergave starts with.
    if (!DrRek)
        w.lblDrainProcMelding.zichtbaar = false;

    w.waterOvermaat = WaterOvermaatMeldingen(*this);
    w.Bakgrootte = FormatMasker(RondHalfEven(BAKGRT_S1), "0");
    w.ConcentratieBakvulling = FormatMasker(Conc_Fact, "###");

    // These are the same eight amounts and the same limit as the blink flags in
    // BalansVoorOverzicht, so the timer runs whenever a grid cell has to blink. Change the limit
    // in both places together.
    bool mestNegatief = false;
    for (double v : {vMest_HCO3, vMest_NO3, vMest_H2PO4, vMest_SO4, vMest_NH4, vMest_K, vMest_CA, vMest_MG})
        mestNegatief = mestNegatief || v < -0.1;

    // The blink timer runs while something on the overview needs attention.
    w.knipperTimerAan = DrRek || mestNegatief || salpeterNegatief || aBak_Salp < -0.1 || bBak_Fosf < -0.1;
    return w;
}

// ---------------------------------------------------------------------------------------------

F6Balans TfBereken::BalansVoorOverzicht(const Instellingen& inst) const {
    F6Balans g;
    // Balance grid, macro part.
    const double mest[8] = {vMest_HCO3, vMest_NO3, vMest_H2PO4, vMest_SO4,
                            vMest_NH4,  vMest_K,   vMest_CA,    vMest_MG};
    // Colour and blinking have different limits: -0.05 is red but steady, -0.2 is red and blinks.
    // The index is the grid column, so the array must keep the column order of the rows below.
    for (int i = 0; i < 8; ++i) {
        g.uitMeststoffenKleur[static_cast<std::size_t>(i)] = mest[i] >= 0 ? F6Kleur::Blauw : F6Kleur::Rood;
        g.uitMeststoffenKnippert[static_cast<std::size_t>(i)] = mest[i] < -0.1;
    }
    // With solid calcium nitrate its ammonium shows when it exceeds the wanted ammonium.
    std::string ecNH4 = StripNul(EC_NH4);
    std::string mestNH4 = FormatMasker(vMest_NH4, "###0.00");
    if (inst.iGetKalksalpeter == 1) {
        // The amount is divided by thousands of BigBagBakGrt: 2.4 with 2000 gives 1.2, which
        // replaces a wanted ammonium of 1.0 in the cell. Only the text changes; EC_NH4 keeps its
        // value.
        const double perLiter = Deel(FAmmoniumgiftuitKalkSalpeter, BigBagBakGrt / 1000);
        if (perLiter > EC_NH4)
            ecNH4 = StripNul(perLiter);
        if (EC_NH4 < FAmmoniumgiftuitKalkSalpeter)
            mestNH4 = FormatMasker(FAmmoniumgiftuitKalkSalpeter, "###0.00");
    }
    auto f2 = [](double v) { return StripNul(v); };
    // Cells are placed by position: HCO3, NO3, H2PO4, SO4, NH4, K, CA, MG, then an EC or water
    // share. Rows differ in length, and some hold a single cell, so a reader must not count on
    // nine. Adjustments use AlleenNul and the fertiliser row uses the bare mask, because StripNul
    // would blank their negative values.
    g.hoofdelementen = {
        {"Stand. voedingsopl:",
         {"0", f2(NO3_S1), f2(H2PO4_S1), f2(SO4_S1), f2(NH4_S1), f2(K_S1), f2(CA_S1), f2(MG_S1), f2(EC_S1)}},
        {"Teelt aanpassing:",
         {"", AlleenNul(NO3_S2), AlleenNul(H2PO4_S2), AlleenNul(SO4_S2), AlleenNul(NH4_S2), AlleenNul(K_S2),
          AlleenNul(CA_S2), AlleenNul(MG_S2), AlleenNul(EC_S2)}},
        {"Bij EC gewenst:",
         {"0", f2(EC_NO3), f2(EC_H2PO4), f2(EC_SO4), ecNH4, f2(EC_K), f2(EC_CA), f2(EC_MG), f2(EC_S2)}},
        {"EC ingesteld:", {FormatMasker(EC_S2, "###0.00")}},
        {"Drainwater:",
         {f2(VDrn_HCO3), f2(VDrn_NO3), f2(VDrn_H2PO4), f2(VDrn_SO4), f2(VDrn_NH4), f2(VDrn_K), f2(VDrn_CA),
          f2(VDrn_MG), StripDrain(MAXDRAIN)}},
        {"Oppervlakte water:",
         {f2(Oppvl_HCO3), f2(Oppvl_NO3), f2(Oppvl_H2PO4), f2(Oppvl_SO4), f2(Oppvl_NH4), f2(Oppvl_K),
          f2(Oppvl_CA), f2(Oppvl_MG), StripNul0(OPPVLWATER)}},
        {"Leiding/Bronwater:",
         {f2(Bron_HCO3), f2(Bron_NO3), f2(Bron_H2PO4), f2(Bron_SO4), f2(Bron_NH4), f2(Bron_K), f2(Bron_CA),
          f2(Bron_MG), StripNul0(BRONWATER)}},
        {"Regenwater:", {StripNul0(REGENWATER)}},
        {"Uit meststoffen:",
         {FormatMasker(vMest_HCO3, "###0.00"), FormatMasker(vMest_NO3, "###0.00"),
          FormatMasker(vMest_H2PO4, "###0.00"), FormatMasker(vMest_SO4, "###0.00"), mestNH4,
          FormatMasker(vMest_K, "###0.00"), FormatMasker(vMest_CA, "###0.00"),
          FormatMasker(vMest_MG, "###0.00")}},
    };
    // Trace part: Fe, Mn, Zn, B, Cu, Mo, Na, Cl, Si.
    auto f1 = [](double v) { return StripNul1(v); };
    // Unlike f1, this keeps zero and negative amounts visible in the fertiliser row.
    auto m1 = [](double v) { return FormatMasker(v, "###0.0"); };
    // The record has no standard or adjustment input for Na; the empty text in those two rows
    // keeps Cl and Si in their own columns.
    g.spoorelementen = {
        {"Stand. voedingsopl:",
         {f1(FE_S1), f1(MN_S1), f1(ZN_S1), f1(B_S1), f1(CU_S1), f1(MO_S1), "", f1(CL_S1), f1(SI_S1)}},
        {"Teelt aanpassing:",
         {AlleenNul1(FE_S2), AlleenNul1(MN_S2), AlleenNul1(ZN_S2), AlleenNul1(B_S2), AlleenNul1(CU_S2),
          AlleenNul1(MO_S2), "", AlleenNul1(CL_S2), AlleenNul1(SI_S2)}},
        {"Bij EC gewenst:",
         {f1(EC_Fe), f1(EC_Mn), f1(EC_Zn), f1(EC_B), f1(EC_Cu), f1(EC_Mo), f1(EC_Na), f1(EC_Cl), f1(EC_Si)}},
        {"Drainwater:",
         {f1(VDrn_Fe), f1(VDrn_Mn), f1(VDrn_Zn), f1(VDrn_B), f1(VDrn_Cu), f1(VDrn_Mo), f1(VDrn_Na),
          f1(VDrn_Cl), f1(VDrn_Si)}},
        {"Oppervlakte water:",
         {f1(Oppvl_Fe), f1(Oppvl_Mn), f1(Oppvl_Zn), f1(Oppvl_B), f1(Oppvl_Cu), f1(Oppvl_Mo), f1(Oppvl_Na),
          f1(Oppvl_Cl), f1(Oppvl_Si)}},
        {"Leiding/Bronwater:",
         {f1(Bron_Fe), f1(Bron_Mn), f1(Bron_Zn), f1(Bron_B), f1(Bron_Cu), f1(Bron_Mo), f1(Bron_Na),
          f1(Bron_Cl), f1(Bron_Si)}},
        {"Uit meststoffen:",
         {m1(vMest_Fe), m1(vMest_Mn), m1(vMest_Zn), m1(vMest_B), m1(vMest_Cu), m1(vMest_Mo), m1(vMest_Na),
          m1(vMest_Cl), m1(vMest_Si)}},
    };

    return g;
}

// ---------------------------------------------------------------------------------------------

double TfBereken::IsVAST(const SgRij& rij, double rWaarde) {
    return rij.VAST * rWaarde;
}

double TfBereken::GetSporenVLB(const SporenTabel* sporen, double fSpoorWaarde, int iIsVLBSpoor,
                               int iSpoorGroep, int iRecord) {
    if (iIsVLBSpoor != 1 || !sporen)
        return fSpoorWaarde;
    const SporenRij* rij = sporen->zoek(iSpoorGroep, iRecord);
    if (!rij)
        return fSpoorWaarde;
    // Factor works per hundred: a factor of 250 and a quantity of 40 give 100.
    return Eindig(rij->Factor * fSpoorWaarde / 100);
}

std::string TfBereken::GetSporenVLBNaam(const SporenTabel* sporen, int iSpoorGroep, int iRecord) {
    // A missing table and a missing row both give an empty name, so the caller cannot tell them
    // apart.
    const SporenRij* rij = sporen ? sporen->zoek(iSpoorGroep, iRecord) : nullptr;
    return rij ? rij->Naam : std::string();
}

// Only the ends are trimmed; a word such as "vlb" stays: " Kali vlb " gives "Kali vlb". The cast
// to unsigned char keeps bytes above 127, as in accented letters, from counting as negative and
// being cut off.
std::string TfBereken::StripVlbVast(const std::string& cElementNaam) {
    // Blanks and control characters (everything up to and including the space) go at both ends.
    auto weg = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
    std::size_t begin = 0, eind = cElementNaam.size();
    while (begin < eind && weg(cElementNaam[begin]))
        ++begin;
    // The test against begin comes first, so a text of only blanks ends with both positions equal
    // and gives an empty result.
    while (eind > begin && weg(cElementNaam[eind - 1]))
        --eind;
    return cElementNaam.substr(begin, eind - begin);
}

double TfBereken::RondAfVanaf100(double x) {
    // Written as a negation so that NaN is returned unchanged as well. Below 100 the decimals
    // stay: 99.7 remains 99.7, while 100.4 becomes 100.
    if (!(x >= 100))
        return x;
    const double r = RondHalfEven(x);
    return std::isfinite(r) ? r : x;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Compares the formatted text, not the number, so whatever rounds to zero under the mask becomes
// empty too. nulTekst must be exactly what the mask makes of zero, decimal comma included.
std::string StripMet(double w, const char* masker, const char* nulTekst) {
    const std::string s = FormatMasker(w, masker);
    return s == nulTekst ? std::string() : s;
}
} // namespace

std::string TfBereken::StripNul(double rWaarde) {
    // Negative values are blanked as well, not just small ones: -3 and 0.01 give an empty text,
    // 0.02 gives "0,02".
    return rWaarde <= 0.01 ? std::string() : StripMet(rWaarde, "###0.00", "0,00");
}
std::string TfBereken::StripNul1(double rWaarde) {
    // A value can pass the limit and still be blanked by rounding: 0.04 becomes "0,0" and so
    // empty, 0.06 gives "0,1".
    return rWaarde <= 0.01 ? std::string() : StripMet(rWaarde, "###0.0", "0,0");
}
std::string TfBereken::StripNul0(double rWaarde) {
    return rWaarde <= 0.01 ? std::string() : StripMet(rWaarde, "###0", "0");
}
std::string TfBereken::AlleenNul(double rWaarde) {
    // The band lies on both sides of zero, so a downward adjustment stays visible: -0.5 gives
    // "-0,50".
    return (rWaarde >= -0.01 && rWaarde <= 0.01) ? std::string() : StripMet(rWaarde, "###0.00", "0,00");
}
std::string TfBereken::AlleenNul1(double rWaarde) {
    return (rWaarde >= -0.01 && rWaarde <= 0.01) ? std::string() : StripMet(rWaarde, "###0.0", "0,0");
}
// Has no lower limit, so a negative drain figure is shown: -5 gives "-5", while 0.4 rounds to zero
// and gives an empty text.
std::string TfBereken::StripDrain(double rWaarde) {
    // A value that cannot be formatted (not finite) gives an empty text.
    return StripMet(rWaarde, "###0", "0");
}
