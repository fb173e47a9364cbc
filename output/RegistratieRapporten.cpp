/*
 * Lays out six printed reports from plain structs that already hold what is to be shown. Each
 * BouwRapport overload makes a RapportDocument, gets a page with header and footer from
 * NieuwePagina and draws downwards from the y that comes back with it. Figures find their row or
 * column by index alone, so the static title lists and the value arrays must keep the same order
 * and length. Only the list of analyses can run over several pages; it settles its page breaks
 * before drawing, because the page total is printed on each page.
 */
#include "RegistratieRapporten.h"

#include <algorithm>
#include <cmath>

#include "GetalMasker.h"

namespace {

const QString cCourier = QStringLiteral("Courier New");

// Line height of the Courier face for a point size. The builders move y down by this, so a line in
// another size needs its own call, not the height of its neighbour.
double Regel(double punten, bool vet = false) {
    return RapportRegelHoogte(cCourier, punten, vet);
}

// A page with the common header and footer; returns the y below the header. The check line
// belongs on the reports of analyses and of what is computed from them.
struct Pagina {
    // Refers to a page held by the document, so a Pagina must not outlive its RapportDocument.
    RapportPagina* p;
    double boven;   // first y below the header
    double voetTop; // top of the footer box
};

// kop is taken by value, so setting the check line here leaves the caller's struct as it was.
// Header and footer are drawn at once; boven and voetTop then bound the room for the body.
// Builders start from boven because the header's height is known only after VoegRapportKopToe has
// laid it out.
Pagina NieuwePagina(RapportDocument& doc, RapportKop kop, bool lControleer = true) {
    kop.controleerRegel = lControleer;
    RapportPagina& p = doc.nieuwePagina();
    const double y = VoegRapportKopToe(p, kop, doc.breedte());
    VoegRapportVoetToe(p, kop, doc.breedte(), doc.hoogte());
    return {&p, y, doc.hoogte() - cVoetHoogte};
}

const Qt::Alignment cRechts = Qt::AlignRight | Qt::AlignTop;

} // namespace

// The list of analyses and the ranges of the control table both get their figures through this
// mask, so the two print numbers in the same form.
QString RapportGetal(double d) {
    return QString::fromStdString(FormatMasker(d, "0.00"));
}

// ---- analysis list -------------------------------------------------------------------------

const QStringList& TfPrintAnalyses::kolommen() {
    // Split once, on first use, and then kept. Index c is waarden[c] of a row and caption c + 2 of
    // kolomTitels(): GEMETEN_EC is index 18 here and its caption "EC" is index 20 there. A column
    // added or moved must change in both lists and in the code that fills waarden.
    static const QStringList k =
        QStringLiteral("NO3_ANL H2PO4_ANL SO4_ANL NH4_ANL K_ANL CA_ANL MG_ANL CL_ANL HCO3_ANL NA_ANL "
                       "FE_ANL MN_ANL ZN_ANL B_ANL CU_ANL MO_ANL SI_ANL PH GEMETEN_EC")
            .split(u' ');
    return k;
}

// The first two captions belong to the date and the crop, which have their own x positions; the 19
// number columns start at index 2.
const QStringList& TfPrintAnalyses::kolomTitels() {
    static const QStringList t{"Datum", "Gewas", "NO3-", "H2PO4-", "SO4-", "NH4+", "K+",
                               "Ca+",   "Mg+",   "Cl-",  "HCO3-",  "Na+",  "Fe",   "Mn",
                               "Zn",    "B",     "Cu",   "Mo",     "Si",   "pH",   "EC"};
    return t;
}

// Works in three steps: a trial page measures the room, a pass over the rows settles where each
// page begins, and a second pass draws. Both passes wrap the crop with gewasRegels and cap it at
// perPagina; if they differed, the drawn rows would no longer fit the breaks found.
RapportDocument BouwRapport(const TfPrintAnalyses& r) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Overzicht drainwateranalyses");
    doc.orientatie = QPageLayout::Landscape;
    const double breedte = doc.breedte();
    // 8 pt Courier: 6,4 report pixels a character. Date and crop, then 19 number columns.
    const double punten = 8;
    const double lh = Regel(punten);
    const double xGewas = 72, wGewas = 100;
    const double xGetal = 176;
    // The width right of x 176 is shared equally by the 19 number columns. Text is set 3 narrower
    // than its column, which keeps neighbouring figures apart.
    const double wGetal = (breedte - xGetal) / 19;
    // 100 / 6.4 is 15.6, cut to 15, less one character as a gap: 14 characters to a line.
    const int gewasTekens = int(wGewas / 6.4) - 1;
    // A long crop name is printed whole, wrapped over as many lines as it needs (monospaced, so
    // it never runs into the first number); the row takes those lines.
    const auto gewasRegels = [gewasTekens](const QString& gewas) {
        QStringList regels;
        QString rest = gewas.trimmed();
        while (rest.size() > gewasTekens) {
            // Looks backwards from index 14 for a space, so a line holds at most 14 characters.
            // "Tomaat grof substraat" has spaces at 6 and 11; it is cut at 11 into "Tomaat grof"
            // and "substraat".
            qsizetype knip = rest.lastIndexOf(u' ', gewasTekens);
            // No space found gives -1, and the word is then cut hard at 14. The cut is thus at
            // least 1, so rest gets shorter on every turn and the loop ends.
            if (knip <= 0)
                knip = gewasTekens;
            regels << rest.left(knip).trimmed();
            rest = rest.mid(knip).trimmed();
        }
        // Added even when it is empty: a row without a crop name still counts as one line, and y
        // still moves on below its figures.
        regels << rest;
        return regels;
    };
    const QString dd = QStringLiteral("dd-MM-yyyy");

    // Every page has the same room, so the page count is known before the first page is laid out.
    auto kopBand = [&](Pagina& pg) {
        RapportPagina& p = *pg.p;
        double y = pg.boven;
        p.tekst(0, y, QStringLiteral("Van:"), 10, true);
        p.tekst(48, y, r.van.toString(dd), 10);
        p.tekst(190, y, QStringLiteral("Tot en met:"), 10, true);
        p.tekst(290, y, r.tot.toString(dd), 10);
        y += Regel(10) + 6;
        const QStringList& t = TfPrintAnalyses::kolomTitels();
        p.tekst(0, y, t[0], punten, true);
        p.tekst(xGewas, y, t[1], punten, true);
        for (int k = 0; k < 19; ++k)
            p.tekst(xGetal + k * wGetal, y, t[k + 2], punten, true, wGetal - 3, cRechts);
        y += lh + 2;
        p.lijn(0, y, breedte, y);
        return y + 4;
    };
    // A throwaway document, used for measuring. It takes the same orientation and header as the
    // real one, since both decide how much room is left for rows.
    RapportDocument proef;
    proef.orientatie = doc.orientatie;
    Pagina proefPagina = NieuwePagina(proef, r.kop);
    const double eersteRij = kopBand(proefPagina);
    const double onderRand = proefPagina.voetTop - 4;
    // Counts text lines, not analyses: 400 of room at a line height of 12 gives 33. The minimum of
    // 1 keeps the page breaks workable when there is hardly any room.
    const int perPagina = std::max(1, int((onderRand - eersteRij) / lh));
    // The first row of every page, found before the first page is laid out.
    std::vector<size_t> paginaBegin{0};
    for (size_t i = 0, regels = 0; i < r.regels.size(); ++i) {
        // Capped at a full page, so a row fits on an empty page however long its crop name is. The
        // first row therefore never opens a second page, and page 0 starts at row 0 once.
        const size_t nodig = size_t(std::min<qsizetype>(gewasRegels(r.regels[i].gewas).size(), perPagina));
        // A row is not split over two pages. With 30 lines to a page and 29 used, a row of two
        // lines would make 31; it becomes the first row of the next page and the count restarts
        // with its 2 lines.
        if (regels + nodig > size_t(perPagina)) {
            paginaBegin.push_back(i);
            regels = 0;
        }
        regels += nodig;
    }
    // At least 1, as paginaBegin starts with row 0: an empty list still gives one page with
    // header, period and captions.
    const int aantalPaginas = int(paginaBegin.size());

    for (int n = 0; n < aantalPaginas; ++n) {
        Pagina pg = NieuwePagina(doc, r.kop);
        double y = kopBand(pg);
        RapportPagina& p = *pg.p;
        // Right-aligned in a box of 200 that ends 6 before the right edge, one 8 pt line above the
        // bottom of the page.
        p.tekst(breedte - 206, doc.hoogte() - Regel(8) - 3,
                QStringLiteral("Pagina %1 van %2").arg(n + 1).arg(aantalPaginas), 8, false, 200, cRechts);
        // The rows of a page end where the next page begins; the last page runs to the end of the
        // list.
        const size_t eind = n + 1 < aantalPaginas ? paginaBegin[size_t(n) + 1] : r.regels.size();
        for (size_t i = paginaBegin[size_t(n)]; i < eind; ++i) {
            const TfPrintAnalyses::Regel& rg = r.regels[i];
            // Date and figures go on the first line of the row, so they are drawn before the crop
            // loop below moves y.
            p.tekst(0, y, rg.datum.toString(dd), punten);
            for (int c = 0; c < 19; ++c)
                p.tekst(xGetal + c * wGetal, y, RapportGetal(rg.waarden[size_t(c)]), punten, false,
                        wGetal - 3, cRechts);
            // The same cap as in the count above: lines of a crop name beyond one full page are
            // not printed.
            const QStringList gewas = gewasRegels(rg.gewas).mid(0, perPagina);
            for (const QString& regel : gewas) {
                p.tekst(xGewas, y, regel, punten);
                y += lh;
            }
        }
    }
    return doc;
}

// ---- analysis graph ------------------------------------------------------------------------

RapportDocument BouwRapport(const TFPrintGrafiek& r) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Analyse Drainwater.");
    doc.orientatie = QPageLayout::Landscape;
    doc.standaardLettertype = QStringLiteral("Arial");
    Pagina pg = NieuwePagina(doc, r.kop);
    double y = pg.boven;
    if (!r.omschrijving.isEmpty()) {
        pg.p->tekst((doc.breedte() - 1016) / 2, y, r.omschrijving, 10, true);
        y += Regel(10) + 4;
    }
    if (!r.opmerking.isEmpty()) {
        pg.p->tekst((doc.breedte() - 1016) / 2, y, r.opmerking, 9, false);
        y += Regel(9) + 4;
    }
    // The picture stretched over 1016 × 527 of the band (less the line above it), centred.
    pg.p->afbeelding(QRectF((doc.breedte() - 1016) / 2, y, 1016, 527 - (y - pg.boven)), r.grafiek);
    // Done last, so that it also reaches the header and footer texts that NieuwePagina has already
    // placed. Line heights were measured in Courier before this.
    for (RapportItem& item : pg.p->items)
        if (item.soort == RapportItem::Soort::Tekst)
            item.lettertype = doc.standaardLettertype;
    return doc;
}

// ---- EC-corrected analysis -------------------------------------------------------------------

const QStringList& TFPrintCalcEC::rijTitels() {
    // The 19 rows follow the order of TfPrintAnalyses::kolommen(). The adjustments report uses
    // these titles too, so a change here moves the rows of both reports.
    static const QStringList t{"NO3-",  "H2PO4 -", "SO4 - - ", "NH4 +", "K +", "Ca ++", "Mg ++",
                               "Cl - ", "HCO3 - ", "Na +",     "Fe ",   "Mn",  "Zn ",   "B ",
                               "Cu",    "Mo",      "Si ",      "Ph ",   "Ec "};
    return t;
}

namespace {
// "Datum:" and "Gewas:" lines; returns the y below them.
double DatumGewas(RapportPagina& p, double y, const QString& datum, const QString& gewas) {
    const double lh = Regel(10, true);
    p.tekst(0, y, QStringLiteral("Datum:"), 10, true);
    p.tekst(80, y, datum, 10);
    y += lh + 2;
    p.tekst(0, y, QStringLiteral("Gewas:"), 10, true);
    p.tekst(80, y, gewas, 10);
    return y + lh + 14;
}
} // namespace

RapportDocument BouwRapport(const TFPrintCalcEC& r) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Overzicht Berekende ec-waardes.");
    Pagina pg = NieuwePagina(doc, r.kop);
    RapportPagina& p = *pg.p;
    const double lh = Regel(10) + 2;
    double y = DatumGewas(p, pg.boven + 8, r.datum, r.gewas);
    // Both columns are 130 wide and right-aligned, so their figures end at x 340 and x 500; the
    // line under the captions runs to 500 as well.
    const double x1 = 210, x2 = 370, w = 130;
    p.tekst(0, y, QStringLiteral("Analyse drainwater:   (mmmol/Liter)"), 10, true);
    y += lh + 4;
    p.tekst(x1, y, QStringLiteral("Geanalyseerd"), 10, true, w, cRechts);
    p.tekst(x2, y, QStringLiteral("Omgerekend"), 10, true, w, cRechts, Qt::red);
    y += lh;
    p.lijn(0, y, x2 + w, y);
    y += 6;
    const QStringList& titels = TFPrintCalcEC::rijTitels();
    for (int i = 0; i < 19; ++i) {
        p.tekst(0, y, titels[i], 10);
        p.tekst(x1, y, r.geanalyseerd[size_t(i)], 10, false, w, cRechts);
        p.tekst(x2, y, r.omgerekend[size_t(i)], 10, false, w, cRechts, Qt::red);
        y += lh;
    }
    y += 10;
    p.tekst(0, y, QStringLiteral("Referentie EC is ") + r.referentieEC + QStringLiteral("."), 10, true);
    // Fixed text: this builder converts nothing and prints the strings it is given. A change to
    // the conversion that fills omgerekend must be carried over here by hand. By the printed
    // formula, a reference EC of 2,0 with a measured EC of 2,5 and no correction gives a factor of
    // 0,8.
    y += lh + 12;
    // The explanation: what the two columns hold.
    const double lh9 = Regel(9) + 1;
    p.tekst(0, y,
            QStringLiteral("Eerste kolom: de analyse zoals gemeten. Tweede kolom (rood): omgerekend naar "
                           "de referentie-EC,"),
            9);
    y += lh9;
    p.tekst(0, y,
            QStringLiteral("maal referentie-EC / (gemeten EC - 0,1 x correctie). Cl, HCO3, Na, Mn, pH en EC "
                           "blijven gelijk."),
            9);
    y += lh9;
    if (!r.correctie.isEmpty())
        p.tekst(0, y, QStringLiteral("EC correctie: ") + r.correctie + QStringLiteral("."), 9);
    return doc;
}

// ---- target figures --------------------------------------------------------------------------

const QStringList& TfPrintStreef::rijTitels() {
    // Not the row order of the other reports: 15 rows, without HCO3, Na and pH, with Si before the
    // trace elements and the EC apart as streefEC. Index i is waarden[i].
    static const QStringList t{"NO3-", "H2PO4-", "SO4--", "NH4+", "K+", "Ca++", "Mg++", "Cl-",
                               "Si",   "Fe",     "Mn",    "Zn",   "B",  "Cu",   "Mo"};
    return t;
}

RapportDocument BouwRapport(const TfPrintStreef& r) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Streefcijfers");
    Pagina pg = NieuwePagina(doc, r.kop, false); // figures entered, nothing computed to check
    RapportPagina& p = *pg.p;
    const double lh = Regel(10) + 2;
    double y = pg.boven + 8;
    p.tekst(0, y, QStringLiteral("Gewas:"), 10, true);
    p.tekst(80, y, r.gewas, 10, true, 0, Qt::AlignLeft | Qt::AlignTop, Qt::red);
    y += lh + 14;
    const double x = 150, w = 110;
    const QStringList& titels = TfPrintStreef::rijTitels();
    for (int i = 0; i < 15; ++i) {
        p.tekst(0, y, titels[i], 10);
        p.tekst(x, y, r.waarden[size_t(i)], 10, false, w, cRechts);
        y += lh;
    }
    y += 4;
    p.lijn(0, y, x + w, y);
    y += 6;
    p.tekst(0, y, QStringLiteral("Streef-EC"), 10, true);
    p.tekst(x, y, r.streefEC, 10, true, w, cRechts);
    return doc;
}

// ---- adjustments -----------------------------------------------------------------------------

RapportDocument BouwRapport(const TFPrintAanpas& r) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Aanpassingen printen");
    Pagina pg = NieuwePagina(doc, r.kop);
    RapportPagina& p = *pg.p;
    const double lh = Regel(10) + 2;
    double y = DatumGewas(p, pg.boven + 8, r.datum, r.gewas);
    // Three columns of 120, ending at x 290, 430 and 570, which leaves 20 between them.
    const double x[3] = {170, 310, 450};
    const double w = 120;
    const QString koppen[3] = {QStringLiteral("Analyse"), QStringLiteral("Aanpassing"),
                               QStringLiteral("Streef")};
    for (int k = 0; k < 3; ++k)
        p.tekst(x[k], y, koppen[k], 10, true, w, cRechts);
    y += lh;
    p.lijn(0, y, x[2] + w, y);
    y += 6;
    const QStringList& titels = TFPrintCalcEC::rijTitels();
    for (int i = 0; i < 19; ++i) {
        p.tekst(0, y, titels[i], 10);
        p.tekst(x[0], y, r.analyse[size_t(i)], 10, false, w, cRechts);
        p.tekst(x[1], y, r.aanpassing[size_t(i)], 10, false, w, cRechts);
        p.tekst(x[2], y, r.streef[size_t(i)], 10, false, w, cRechts);
        y += lh;
    }
    return doc;
}

// ---- control table ---------------------------------------------------------------------------

const QStringList& TFPrintMuttab::elementen() {
    // The index in this list is also the first index of blokken, for filling as well as for
    // printing. NH4 has no block here.
    static const QStringList e{"NO3", "H2PO4", "SO4", "K",  "Ca", "Mg", "Cl",
                               "Si",  "Fe",    "Mn",  "Zn", "B",  "Cu", "Mo"};
    return e;
}

void TFPrintMuttab::zetBereik(const QString& sProdukt, int iTabel, double dMin, double dMax,
                              double dAanpassing) {
    // Checked before use as an index: iTabel - 1 goes into an array of 7, and a 0 would turn into
    // a huge unsigned index.
    if (iTabel < 1 || iTabel > 7)
        return;
    const QStringList& e = elementen();
    for (int i = 0; i < e.size(); ++i) {
        if (e[i].compare(sProdukt.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // " so4 " with range 3 lands in blokken[2][2]. A second call for the same code and range
        // replaces the first.
        Bereik& b = blokken[size_t(i)][size_t(iTabel - 1)];
        b.min = RapportGetal(dMin);
        b.max = RapportGetal(dMax);
        b.aanpas = RapportGetal(dAanpassing);
    }
}

// Places 14 blocks three to a row, which makes five rows with two blocks in the last. The number
// of a block gives both its element and its place.
RapportDocument BouwRapport(const TFPrintMuttab& r) {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Printoverzicht aanpassingen");
    Pagina pg = NieuwePagina(doc, r.kop);
    RapportPagina& p = *pg.p;
    const double lh = Regel(10);
    const double bw = doc.breedte() / 3;
    // Nine text lines, being the title, the captions and seven ranges, with padding. A line added
    // to a block must be counted here or it runs through the frame.
    const double hoogte = 6 + lh * 9 + 8;
    // Boxes of "nr:", "Min:", "Max:" and "Aanpas:" within a block.
    const double kolX[4] = {4, 34, 98, 162};
    const double kolW[4] = {26, 60, 60, 64};
    const QStringList& e = TFPrintMuttab::elementen();
    double y = pg.boven + 4;
    for (int i = 0; i < e.size(); ++i) {
        const int kolom = i % 3;
        // y moves down when a new row of blocks starts, at i = 3, 6, 9 and 12; the first row stays
        // at its starting height.
        if (i > 0 && kolom == 0)
            y += hoogte + 8;
        const double x0 = kolom * bw;
        p.kader(QRectF(x0 + 2, y, bw - 4, hoogte));
        double yy = y + 4;
        p.tekst(x0 + 6, yy, QStringLiteral("Tabel van: ") + e[i], 10, true);
        yy += lh;
        const QString koppen[4] = {QStringLiteral("nr:"), QStringLiteral("Min:"), QStringLiteral("Max:"),
                                   QStringLiteral("Aanpas:")};
        for (int k = 0; k < 4; ++k)
            p.tekst(x0 + kolX[k], yy, koppen[k], 10, false, kolW[k], cRechts);
        yy += lh;
        for (int n = 0; n < 7; ++n) {
            const TFPrintMuttab::Bereik& b = r.blokken[size_t(i)][size_t(n)];
            // The range number is printed even when min, max and aanpas are empty, so a block
            // shows seven numbered lines whatever was filled in.
            const QString cellen[4] = {QString::number(n + 1), b.min, b.max, b.aanpas};
            for (int k = 0; k < 4; ++k)
                if (!cellen[k].isEmpty())
                    p.tekst(x0 + kolX[k], yy, cellen[k], 10, false, kolW[k], cRechts);
            yy += lh;
        }
    }
    return doc;
}
