/*
 * Turns the figures of a calculated recipe into Dutch message lines, without changing the recipe.
 * OverzichtWaarschuwingen tests amounts against one shared threshold and appends lines in a fixed
 * order, which OverzichtWaarschuwingTekst can join into one text. WaterOvermaatMeldingen stands
 * apart: it compares the waters with the wanted amounts per element, and ControleerRecept keeps
 * its lines in the outcome. The recipe's fields must be filled beforehand.
 */
#include "OverzichtWaarschuwingen.h"

#include "GetalMasker.h"
#include "TfBereken.h"

std::vector<std::string> OverzichtWaarschuwingen(const TfBereken& b, int iSoortProgramma) {
    std::vector<std::string> w;
    // The margin lets small negative amounts pass: -0.05 gives no warning, -0.15 does. NaN
    // compares false, so it gives none either.
    const auto neg = [](double x) { return x < -0.1; };
    if (neg(b.vMest_HCO3) || neg(b.vMest_NO3) || neg(b.vMest_H2PO4) || neg(b.vMest_SO4) || neg(b.vMest_NH4) ||
        neg(b.vMest_K) || neg(b.vMest_CA) || neg(b.vMest_MG))
        w.push_back("- Een of meerdere waarden uit de meststoffen is negatief");
    if (neg(b.IrAmmon) || neg(b.aBak_Ammo))
        w.push_back("- Schema kan niet omdat NO3 te laag is");
    if (neg(b.aBak_Salp)) {
        w.push_back("  Nitraat gift is negatief.");
        w.push_back("  -kies een andere chloormeststof.");
        w.push_back("  -verlaag het percentage drain.");
        w.push_back("  -pas de sulfaatgift aan.");
    }
    if (b.DrRek)
        w.push_back("- Drain-percentages komen niet overeen.");
    if (neg(b.bBak_Fosf))
        w.push_back("- Fosforgift is te hoog. Pas de vandrelgift aan");
    if (iSoortProgramma == 1) {
        if (neg(b.IrKalksalp) || neg(b.IrAmmon) || neg(b.IrKali) || neg(b.IrFosfor) || neg(b.IrBitter) ||
            neg(b.IrZwav) || neg(b.IrMagn) || neg(b.IrSalpeter) || neg(b.IrKaMeta) || neg(b.IrCloride) ||
            neg(b.IrMonoAmm)) {
            w.push_back("- Fout in berekening!. Liters worden niet getoond op overzicht");
            w.push_back("  Een of meerdere waarden in de receptinjectieunit is negatief");
        }
        // Tested apart from the injection amounts above, so this line can appear with or without
        // theirs.
        if (neg(b.LbBak_Kali))
            w.push_back("- KALI GIFT WORDT NEGATIEF DOOR HOGE GIFT MET VANDREL");
    }
    return w;
}

std::string OverzichtWaarschuwingTekst(const std::vector<std::string>& regels) {
    // The lines "a" and "b" give "\na\nb"; an empty list gives an empty text.
    std::string t;
    for (const std::string& r : regels)
        t += "\n" + r;
    return t;
}

std::vector<std::string> WaterOvermaatMeldingen(const TfBereken& b) {
    struct Element {
        const char* naam;
        double gewenst, water, drain;
    };
    // The elements that decide the usable drain share.
    const Element elementen[] = {
        {"NO3", b.EC_NO3, b.Bron_NO3 + b.Oppvl_NO3, b.DrCor_NO3},
        {"H2PO4", b.EC_H2PO4, b.Bron_H2PO4 + b.Oppvl_H2PO4, b.DrCor_H2PO4},
        {"SO4", b.EC_SO4, b.Bron_SO4 + b.Oppvl_SO4, b.DrCor_SO4},
        {"NH4", b.EC_NH4, b.Bron_NH4 + b.Oppvl_NH4, b.DrCor_NH4},
        {"K", b.EC_K, b.Bron_K + b.Oppvl_K, b.DrCor_K},
        {"Ca", b.EC_CA, b.Bron_CA + b.Oppvl_CA, b.DrCor_CA},
        {"Mg", b.EC_MG, b.Bron_MG + b.Oppvl_MG, b.DrCor_MG},
    };
    std::vector<std::string> m;
    // The negated greater-than also skips an element whose difference is NaN. A drain of exactly 0
    // still reports; only a negative one is skipped.
    for (const Element& e : elementen) {
        // Below half of the last printed digit the two figures would read the same.
        if (!(e.water - e.gewenst > 0.005) || e.drain < 0)
            continue;
        // MAXDRAIN belongs to the whole recipe, so messages for several elements repeat the same
        // percentage.
        m.push_back(std::string("Het bron- en oppervlaktewater brengen al meer ") + e.naam +
                    " dan gewenst: " + FormatMasker(e.water, "0.00") + " mmol/l, gewenst is " +
                    FormatMasker(e.gewenst, "0.00") +
                    " mmol/l. Daarvoor kan geen drainwater worden gebruikt; er is gerekend met " +
                    FormatMasker(b.MAXDRAIN, "0") + " % drain.");
    }
    return m;
}
