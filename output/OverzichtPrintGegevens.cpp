/*
 * Turns a finished overview run into the plain values and texts that the printed recipe needs. The
 * quantities come from two places: the overview passed in, and the working set's record, which
 * must still hold the results of that same run. The warnings are therefore read first; only then
 * is the drain screen's row moved into the record and checked, and the drain lists are built from
 * the result.
 */
#include "OverzichtPrintGegevens.h"

#include <cstdio>

#include "TfBereken.h"
#include "Werkset.h"

// The width of 15 only pads, and trimming removes it: 1234.5 becomes "1234,50". If the C locale
// already writes a decimal comma, the replacement finds nothing and the result is the same.
QString PrintGetal2(double waarde) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%15.2f", waarde);
    return QString::fromLatin1(buf).trimmed().replace(u'.', u',');
}

OverzichtPrintGegevens VerzamelOverzichtGegevens(Werkset& ws, const OverzichtGegevens& o) {
    OverzichtPrintGegevens p;
    p.overzicht = o;
    p.mutatieDatum = ws.dActiveHistoryDate.isValid() ? ws.dActiveHistoryDate : o.datum;
    p.gewas = o.gewas.isEmpty() ? ws.sActiefGewas : o.gewas;
    p.opmerking = o.opmerking;

    // The warnings of the run just made; a later condition overwrites an earlier text.
    const TfBereken& rec = ws.record();
    p.lMelding = rec.lMelding;
    // The margin of 0.1 keeps small negative remainders quiet: -0.05 gives no warning, -0.2 does.
    const bool nitraatTeLaag = rec.IrAmmon < -0.1 || rec.aBak_Ammo < -0.1;
    // Without a label text the line stays empty, and the report skips empty warning lines.
    if (nitraatTeLaag)
        p.injectieUnit.regel1 =
            QString::fromStdString(o.weergave.lblSchema631vast.tekst.value_or(std::string()));
    if (rec.IrSalpeter < -0.1)
        p.injectieUnit.regel2 = QStringLiteral("Salpetergift is negatief; los dit op");
    if (nitraatTeLaag) {
        p.bak.regel1 = QStringLiteral("Schema kan niet omdat NO3 te laag is");
        p.bak.x1 = 180;
    }
    if (rec.aBak_Salp < -0.1) {
        p.bak.regel1 = QStringLiteral("Nitraat gift is negatief: -kies een andere chloormeststof.");
        p.bak.regel2 = QStringLiteral("- verlaag het percentage drain. - pas de sulfaatgift aan.");
        // Back to the left margin, since the NO3 case above may have left 180; the cases below
        // reset it for the same reason.
        p.bak.x1 = 0;
    }
    if (rec.LbBak_Kali < -0.1) {
        p.bak.regel1 = QStringLiteral("KALI GIFT WORDT NEGATIEF DOOR HOGE GIFT MET VANDREL");
        p.bak.x1 = 0;
    }
    if (rec.bBak_Fosf < -0.1) {
        p.bak.regel1 = QStringLiteral("Fosforgift is te hoog. Pas de vandrelgift aan");
        p.bak.x1 = 0;
    }

    // The drain analysis as its screen holds it: transferred into the record (printing stores
    // nothing), then checked so the indicators are current.
    ws.RegelVar(QStringLiteral("S4"), false);
    TfBereken& r = ws.record();
    const std::vector<LabelTekst> indicatoren = r.CtrlS4();
    const auto indicator = [&](const char* label) {
        for (const LabelTekst& l : indicatoren)
            if (l.label == label)
                return QString::fromStdString(l.tekst);
        return QStringLiteral("????.??"); // the check wrote nothing (EC analysis 0): as the screen shows
    };
    // The order here is the print order. The report puts the first six main elements (NO3- to
    // Ca++) in one column and the rest in the next, so moving a row changes the layout.
    const struct {
        const char* naam;
        double waarde;
        const char* label;
    } hoofd[] = {{"NO3-", r.NO3_S4, "NO3_ERR"},    {"H2PO4-", r.H2PO4_S4, "H2PO4_ERR"},
                 {"SO4--", r.SO4_S4, "SO4_ERR"},   {"NH4+", r.NH4_S4, "NH4_ERR"},
                 {"K+", r.K_S4, "K_ERR"},          {"Ca++", r.CA_S4, "CA_ERR"},
                 {"Mg++", r.MG_S4, "MG_ERR"},      {"Cl-", r.CL_S4, "CL_ERR"},
                 {"HCO3-", r.HCO3_S4, "HCO3_ERR"}, {"Na+", r.NA_S4, "NA_ERR"},
                 {"Si", r.SI_S4, "SI_ERR"}},
      spoor[] = {{"Fe", r.FE_S4, "FE_ERR"}, {"Mn", r.MN_S4, "MN_ERR"}, {"Zn", r.ZN_S4, "ZN_ERR"},
                 {"B", r.B_S4, "B_ERR"},    {"Cu", r.CU_S4, "CU_ERR"}, {"Mo", r.MO_S4, "MO_ERR"}};
    for (const auto& e : hoofd)
        p.drainHoofd.push_back({QString::fromLatin1(e.naam), PrintGetal2(e.waarde), indicator(e.label)});
    for (const auto& e : spoor)
        p.drainSpoor.push_back({QString::fromLatin1(e.naam), PrintGetal2(e.waarde), indicator(e.label)});
    p.pH = PrintGetal2(r.PH_S4);
    p.ecAnalyse = PrintGetal2(r.EC_S4);
    p.ecDrainNu = PrintGetal2(r.DRAIN_S4);
    // Taken from the overview, unlike the three values above, which come from the record.
    p.ecVoorregeling = PrintGetal2(o.VOORREGELING);
    return p;
}

// The calculation has to come first, because the warnings are judged on quantities in the record
// and not on the returned overview alone.
OverzichtPrintGegevens OverzichtGegevensVoorPrint(Werkset& ws) {
    const OverzichtGegevens o = BerekenOverzicht(ws, false);
    return VerzamelOverzichtGegevens(ws, o);
}
