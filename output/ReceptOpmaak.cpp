/*
 * Turns the rows of one tank into positioned texts for the screen or a printed recipe.
 * LegReceptKolomUit takes its measures from MatenVoor, walks the table once and puts a title with
 * two unit captions above each run of rows sharing phase and element type. The caller's y is the
 * running cursor, so successive calls with the same y stack their blocks.
 */
#include "ReceptOpmaak.h"

#include <cstdio>

#include "MestStofRegel.h"

namespace {

// MatenVoor fills this by position, so a field added or moved here must change in both of its
// initialiser lists too.
struct Maten {
    int h, g;       // line height, gap before a group
    int kopHoogte;  // header height (ApartDoseren apart)
    int molX, dosX; // offsets of the number boxes
    int eenheidMolX, eenheidDosX;
    int getalBreedte; // width of the number boxes
};

Maten MatenVoor(ReceptDoel doel) {
    switch (doel) {
    case ReceptDoel::Scherm:
        // Room for the longest product names of the catalogue ("IJzerchelaat DTPA 3% Corvane").
        return {18, 12, 18, 240, 310, 240, 310, 50};
    case ReceptDoel::PrintInjectieUnit:
        return {17, 4, 15, 190, 260, 200, 270, 60};
    case ReceptDoel::PrintBakvulling:
        break;
    }
    return {17, 4, 15, 220, 290, 230, 300, 60};
}

} // namespace

QString GroepTitel(int elementType, int fase) {
    switch (TElementType(elementType)) {
    case TElementType::ApartDoseren:
        return QStringLiteral(
            "Kalimetasilicaat apart doseren in mengbak. Dosering is per 100m3 eindoplossing");
    case TElementType::HoofdElement:
        return (fase == int(TFase::Vast) ? QStringLiteral("Vaste ") : QStringLiteral("Vloeibare ")) +
               QStringLiteral("Meststoffen:");
    default:
        return (fase == int(TFase::Vast) ? QStringLiteral("Vaste ") : QStringLiteral("Vloeibare ")) +
               QStringLiteral("Sporen:");
    }
}

QString EenheidMol(int elementType, int) {
    return TElementType(elementType) == TElementType::HoofdElement ? QStringLiteral("Mmol")
                                                                   : QStringLiteral("Umol");
}

// Only trace elements are dosed in Gr or Ml. ApartDoseren therefore gets Kg or Ltr here, although
// EenheidMol gives it Umol like the trace elements.
QString EenheidHoeveelheid(int elementType, int fase) {
    const bool vast = fase == int(TFase::Vast);
    if (TElementType(elementType) == TElementType::SpoorElement)
        return vast ? QStringLiteral("Gr") : QStringLiteral("Ml");
    return vast ? QStringLiteral("Kg") : QStringLiteral("Ltr");
}

// The padding to 15 positions is trimmed off again, so alignment comes from the item's box. For
// example, 12.34 with one decimal becomes "12,3".
QString ReceptGetal(double waarde, int decimalen) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%15.*f", decimalen, waarde);
    return QString::fromLatin1(buf).trimmed().replace(u'.', u',');
}

std::vector<ReceptItem> LegReceptKolomUit(const TReceptTabel& tabel, int bak, ReceptDoel doel, int x,
                                          int& y) {
    const Maten m = MatenVoor(doel);
    std::vector<ReceptItem> items;
    bool eerste = true;
    int vorigeFase = 0, vorigType = 0;
    for (const TReceptRij& r : tabel) {
        if (r.Bak != bak)
            continue;
        // The flag eerste forces a header above the first row even if its phase and type equal the
        // starting zeros. Rows of other tanks were skipped before this test, so they never split a
        // group. An unsorted table would repeat headers.
        if (eerste || r.Fase != vorigeFase || r.ElementType != vorigType) {
            y += m.g;
            const bool apart = TElementType(r.ElementType) == TElementType::ApartDoseren;
            const int kop = apart ? 72 : m.kopHoogte;
            ReceptItem titel;
            titel.soort = ReceptItem::Soort::Titel;
            titel.tekst = GroepTitel(r.ElementType, r.Fase);
            titel.x = x;
            titel.y = y;
            titel.hoogte = kop;
            titel.vet = true;
            items.push_back(titel);
            const QString eenheden[2] = {EenheidMol(r.ElementType, r.Fase),
                                         EenheidHoeveelheid(r.ElementType, r.Fase)};
            const int xs[2] = {x + m.eenheidMolX, x + m.eenheidDosX};
            for (int i = 0; i < 2; ++i) {
                ReceptItem e;
                e.soort = ReceptItem::Soort::Eenheid;
                e.tekst = eenheden[i];
                e.x = xs[i];
                e.y = y;
                e.breedte = 50;
                // The captions keep the normal header height, also beside the 72 high title of
                // ApartDoseren, so they stay level with its top.
                e.hoogte = m.kopHoogte;
                e.vet = true;
                e.rechts = true;
                items.push_back(e);
            }
            // A normal header takes one full line, the tall one its own height. On screen,
            // starting at y 100, the header lands at 112 and the first row at 130, or at 184 under
            // an ApartDoseren title.
            y += kop > 18 ? kop : m.h;
        }
        eerste = false;
        vorigeFase = r.Fase;
        vorigType = r.ElementType;

        ReceptItem naam;
        naam.soort = ReceptItem::Soort::Product;
        naam.tekst = QLatin1Char(' ') + QString::fromStdString(r.Product).trimmed();
        naam.x = x;
        naam.y = y;
        naam.breedte = doel == ReceptDoel::Scherm ? kSchermNaamBreedte : 0;
        naam.hoogte = m.h;
        items.push_back(naam);

        // Reads y by reference, so both numbers must be added before y moves on to the next row.
        const auto getal = [&](ReceptItem::Soort soort, const QString& tekst, int gx) {
            ReceptItem g;
            g.soort = soort;
            g.tekst = tekst;
            g.x = gx;
            g.y = y;
            g.breedte = m.getalBreedte;
            g.hoogte = m.h;
            g.rechts = true;
            // Judged on the rounded text, not the value: -0.04 with one decimal prints as "-0,0"
            // and is still red.
            g.rood = tekst.startsWith(u'-');
            items.push_back(g);
        };
        // A zero amount, or a dose that is not above zero, still yields an item, with empty text;
        // each row thus always gives three items.
        getal(ReceptItem::Soort::Hoeveelheid, r.Mol == 0 ? QString() : ReceptGetal(r.Mol, 1), x + m.molX);
        getal(ReceptItem::Soort::Dosering,
              r.Waarde > 0 ? ReceptGetal(r.ExtraDecimaal ? r.GedrukteWaarde() : r.Waarde, r.Decimalen())
                           : QString(),
              x + m.dosX);
        y += m.h;
    }
    return items;
}
