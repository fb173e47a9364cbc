// The reports of the analysis register: texts where they belong, the list split over pages with its
// column header on each, numbers "0.00" with a decimal comma, and no text running into another.
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "RegistratieRapporten.h"

namespace {

// Leaves controleerRegel alone: the tests expect the check line in some reports and not in others
// with this same header, so that choice belongs to the report. A newline in the title splits it
// into separate texts, which the tests look up one by one.
RapportKop Kop(const QString& titel) {
    RapportKop kop;
    kop.bedrijfsNaam = QStringLiteral("Kwekerij De Tuinder");
    kop.adres = QStringLiteral("Glasweg 1");
    kop.postcode = QStringLiteral("2671 AA");
    kop.woonplaats = QStringLiteral("Naaldwijk");
    kop.titel = titel;
    kop.versie = QStringLiteral("4.20");
    kop.contactRegel = QStringLiteral("Uw leverancier");
    return kop;
}

// Compares the whole text, spaces included, and gives the first match or null. The pointer refers
// into the page's own items, so the document must outlive it. Test values are kept distinct where
// a lookup has to hit one particular cell.
const RapportItem* Zoek(const RapportPagina& p, const QString& tekst) {
    for (const RapportItem& i : p.items)
        if (i.soort == RapportItem::Soort::Tekst && i.tekst == tekst)
            return &i;
    return nullptr;
}
// Matches as strictly as Zoek, but shows duplicates that Zoek would hide behind the first hit.
int Tel(const RapportPagina& p, const QString& tekst) {
    int n = 0;
    for (const RapportItem& i : p.items)
        n += i.soort == RapportItem::Soort::Tekst && i.tekst == tekst;
    return n;
}

// Where the ink of a text lies: its measured width placed by its alignment.
QRectF Inkt(const RapportItem& i) {
    QFont f(i.lettertype);
    f.setStyleHint(i.lettertype.contains(QLatin1String("Courier")) ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(i.punten);
    f.setBold(i.vet);
    QFontMetricsF fm(f);
    // The advance comes in pixels of the font's own dpi and is brought to report pixels of 96 per
    // inch: 60 at 192 dpi becomes 30.
    const double w = fm.horizontalAdvance(i.tekst) * 96.0 / fm.fontDpi();
    double x = i.vak.left();
    // A box without width has no right edge or centre to align to, so such a text starts at its
    // left. With a box from 0 to 300 and a width of 26, right alignment starts at 274.
    if (i.vak.width() > 0) {
        if (i.uitlijning & Qt::AlignRight)
            x = i.vak.right() - w;
        else if (i.uitlijning & Qt::AlignHCenter)
            x = i.vak.center().x() - w / 2;
    }
    // Neighbours on one line keep at least 2 report pixels between them.
    return QRectF(x, i.vak.top(), w, i.vak.height()).adjusted(-1, 0.5, 1, -0.5);
}

// Every text inside the page and clear of every other text and of the logo.
void ControleerOverlap(const RapportDocument& doc) {
    for (const RapportPagina& p : doc.paginas) {
        // Starts afresh for each page, since texts on different pages cannot collide. Each pair of
        // texts is compared once, when the later of the two is reached.
        std::vector<QRectF> vakken;
        for (const RapportItem& i : p.items) {
            // The width tells the logo from the graph, whose box is 1016 wide and is not tracked
            // here.
            if (i.soort == RapportItem::Soort::Afbeelding && i.vak.width() < 100)
                vakken.push_back(i.vak); // the logo
            // An empty text would still get a box 2 pixels wide from the margins in Inkt and could
            // report a false overlap.
            if (i.soort != RapportItem::Soort::Tekst || i.tekst.isEmpty())
                continue;
            const QRectF r = Inkt(i);
            // Inkt has already added 1 pixel on either side, so a limit of -1.5 lets the text
            // itself stick out by half a pixel at most. A failure here returns only from this
            // helper: the test is marked failed, but its caller goes on.
            QVERIFY2(r.left() >= -1.5 && r.right() <= doc.breedte() + 1.5 && r.bottom() <= doc.hoogte() + 0.5,
                     qPrintable(i.tekst));
            for (const QRectF& ander : vakken)
                QVERIFY2(!r.intersects(ander), qPrintable(QStringLiteral("\"%1\" overlapt").arg(i.tekst)));
            vakken.push_back(r);
        }
    }
}

// Does nothing when the variable is unset or empty. At 96 dpi one picture pixel is one report
// pixel, so positions can be read straight from the image; pages are numbered from 1, as in
// "calcec_1.png".
void Bewaar(const RapportDocument& doc, const char* naam) {
    if (qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
        return;
    for (int i = 0; i < int(doc.paginas.size()); ++i)
        RapportPaginaAlsAfbeelding(doc, i, 96)
            .save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                  QStringLiteral("/%1_%2.png").arg(naam).arg(i + 1));
}

// Makes n rows on consecutive days from 1 January, so each date is unique and ascending, which the
// order check relies on. With 95 rows the last is 5 April, well inside the printed period. Even
// rows, starting with the first, carry the crop name that needs two lines.
TfPrintAnalyses Analyses(int n) {
    TfPrintAnalyses r;
    r.kop = Kop(QStringLiteral("Overzicht drainwateranalyses\nVloeibare Meststoffen."));
    r.van = QDate(2026, 1, 1);
    r.tot = QDate(2026, 12, 15);
    for (int i = 0; i < n; ++i) {
        TfPrintAnalyses::Regel rg;
        rg.datum = QDate(2026, 1, 1).addDays(i);
        rg.gewas = i % 2 ? QStringLiteral("TOMAAT") : QStringLiteral("EEN ZEER LANGE GEWASNAAM");
        // Spreads the values so that neighbouring cells differ in width: row 1, column 2 gives 37
        // + 106 = 143, so 143.125.
        for (size_t k = 0; k < rg.waarden.size(); ++k)
            rg.waarden[k] = (i * 37 + int(k) * 53) % 1000 + 0.125; // up to "999,13"
        r.regels.push_back(rg);
    }
    return r;
}

} // namespace

// Each test fills a report struct, lets BouwRapport turn it into a document and then inspects the
// page items themselves, so positions, colours and texts are checked without reading pixels. Only
// analysesAlsPdf goes on to a real file. Zoek and Tel find the items; ControleerOverlap judges the
// page as a whole.
class TstRegistratieRapporten : public QObject {
    Q_OBJECT
private slots:
    void analysesOverPaginas_data() {
        QTest::addColumn<int>("regels");
        // An empty list must still give one full page with header and footer.
        QTest::newRow("leeg") << 0;
        QTest::newRow("een") << 1;
        QTest::newRow("drie paginas") << 95;
    }
    void analysesOverPaginas() {
        QFETCH(int, regels);
        const RapportDocument doc = BouwRapport(Analyses(regels));
        QCOMPARE(doc.orientatie, QPageLayout::Landscape);
        QCOMPARE(qRound(doc.breedte()), 1054);
        int gezien = 0;
        // Lives outside the page loop, so the order is also checked across a page break. It is
        // invalid until the first row has been seen.
        QDate vorige;
        for (const RapportPagina& p : doc.paginas) {
            // The column header band on every page, with the rule under the captions.
            QVERIFY(Zoek(p, QStringLiteral("Van:")) && Zoek(p, QStringLiteral("01-01-2026")));
            QVERIFY(Zoek(p, QStringLiteral("Tot en met:")) && Zoek(p, QStringLiteral("15-12-2026")));
            // Exactly once per page: a caption that is missing fails just as one drawn twice.
            for (const QString& t : TfPrintAnalyses::kolomTitels())
                QCOMPARE(Tel(p, t), 1);
            QVERIFY(Zoek(p, QStringLiteral("===>>CONTROLEER UW BEREKENING<<===")));
            // The bottom of the captions divides the page: the rule must lie less than 6 pixels
            // under it, and the rows are sought below it.
            const double regelY = Zoek(p, QStringLiteral("EC"))->vak.bottom();
            bool regel = false;
            for (const RapportItem& i : p.items)
                regel |= i.soort == RapportItem::Soort::Lijn && i.vak.top() > regelY &&
                         i.vak.top() < regelY + 6 && i.vak.width() >= doc.breedte() - 1;
            QVERIFY(regel);
            // Detail lines: dated texts below the band, above the footer, in order.
            for (const RapportItem& i : p.items) {
                // Texts that are not a date in this format give an invalid QDate, so the date
                // column picks out the rows, one hit for each, however many lines the crop name
                // takes.
                const QDate d = QDate::fromString(i.tekst, QStringLiteral("dd-MM-yyyy"));
                // The period dates in the header parse as dates too; only their position tells
                // them from rows.
                if (!d.isValid() || i.vak.top() <= regelY)
                    continue;
                QVERIFY(i.vak.bottom() <= doc.hoogte() - cVoetHoogte);
                // Strictly later, so a row repeated at the top of the next page fails. Together
                // with the count after the loop this shows that no row is lost or doubled.
                QVERIFY(!vorige.isValid() || d > vorige);
                vorige = d;
                ++gezien;
            }
        }
        QCOMPARE(gezien, regels);
        // Half the rows take two lines for their crop name.
        QCOMPARE(int(doc.paginas.size()), regels == 95 ? 4 : 1);
        // Both %1 markers are filled by the single arg, giving "Pagina 4 van 4" on the last page.
        QVERIFY(Zoek(doc.paginas.back(), QStringLiteral("Pagina %1 van %1").arg(doc.paginas.size())));
        ControleerOverlap(doc);
        if (regels == 95)
            Bewaar(doc, "analyses");
    }

    // As a real PDF: four landscape A4 pages, each with its column header and the check line.
    void analysesAlsPdf() {
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("lijst.pdf"));
        QString fout;
        QVERIFY2(SchrijfRapportPdf(BouwRapport(Analyses(95)), pdf, &fout), qPrintable(fout));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(20000));
        const QString i = QString::fromUtf8(info.readAllStandardOutput());
        // The word boundary keeps 40 or more pages from passing as 4.
        QVERIFY2(i.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b"))), qPrintable(i));
        // A4 is about 841.89 by 595.28 points; the pattern takes the long side exact or rounded.
        // That it comes first shows the page really is landscape, not a portrait page with turned
        // content.
        QVERIFY2(i.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))),
                 qPrintable(i));
        QProcess tekst;
        tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(tekst.waitForFinished(20000));
        // The form feed after the last page would otherwise leave an empty part at the end.
        const QStringList paginas =
            QString::fromUtf8(tekst.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        // Guards the indexing in the loop below.
        QVERIFY(paginas.size() >= 3);
        for (int n = 0; n < 3; ++n) {
            QVERIFY(paginas[n].contains(QStringLiteral("Overzicht drainwateranalyses")));
            // Any run of white space is accepted, as -layout pads the captions out to their place
            // on the page.
            QVERIFY(
                paginas[n].contains(QRegularExpression(QStringLiteral("Datum\\s+Gewas\\s+NO3-\\s+H2PO4-"))));
            QVERIFY(paginas[n].contains(QStringLiteral("===>>CONTROLEER UW BEREKENING<<===")));
        }
        QVERIFY(paginas[0].contains(QStringLiteral("Tot en met:")));
    }

    void analysesGetallen() {
        TfPrintAnalyses r = Analyses(1);
        // Sets each value to zero first, so the "0,00" cells can be counted: of 19 values three
        // print something else, which leaves 16, the rounded -0.001 among them.
        r.regels[0].waarden = {};
        r.regels[0].waarden[0] = 12.345; // halves to even in the mask: 12,34 or 12,35 by binary
        r.regels[0].waarden[1] = 3.14159;
        r.regels[0].waarden[2] = -0.001;
        r.regels[0].waarden[18] = 2.5;
        const RapportDocument doc = BouwRapport(r);
        const RapportPagina& p = doc.paginas[0];
        // 12.345 has no exact binary form, so the expected text is taken from RapportGetal and not
        // written out. What counts here is where the cell stands.
        const RapportItem* no3 = Zoek(p, RapportGetal(12.345));
        QVERIFY(no3);
        QVERIFY(Zoek(p, QStringLiteral("3,14")));
        QVERIFY(Zoek(p, QStringLiteral("2,50")));
        QCOMPARE(Tel(p, QStringLiteral("0,00")), 16); // -0,001 is no negative zero
        QVERIFY(no3->uitlijning & Qt::AlignRight);
        // Right edges of a value and of its caption line up.
        QCOMPARE(no3->vak.right(), Zoek(p, QStringLiteral("NO3-"))->vak.right());
        QCOMPARE(Zoek(p, QStringLiteral("2,50"))->vak.right(), Zoek(p, QStringLiteral("EC"))->vak.right());
        // A long crop name is printed whole, wrapped before the first number column.
        const RapportItem* eerste = Zoek(p, QStringLiteral("EEN ZEER LANGE"));
        const RapportItem* tweede = Zoek(p, QStringLiteral("GEWASNAAM"));
        QVERIFY(eerste && tweede);
        // Both boxes include the margin of 1 pixel per side, so the name really ends more than 2
        // pixels before the number.
        QVERIFY(Inkt(*eerste).right() < Inkt(*no3).left());
        QVERIFY(tweede->vak.top() > eerste->vak.top());
        QCOMPARE(tweede->vak.left(), eerste->vak.left());
    }

    void grafiek() {
        TFPrintGrafiek r;
        r.kop = Kop(QStringLiteral("Grafisch overzicht van elementen uit analyse voor\nVaste Meststoffen."));
        // The odd size serves as a mark: it is how the graph is told from the other images on the
        // page, such as the logo.
        r.grafiek = QImage(200, 100, QImage::Format_RGB32);
        r.grafiek.fill(Qt::blue);
        const RapportDocument doc = BouwRapport(r);
        QCOMPARE(doc.documentNaam, QStringLiteral("Analyse Drainwater."));
        QCOMPARE(doc.orientatie, QPageLayout::Landscape);
        QCOMPARE(doc.paginas.size(), size_t(1));
        const RapportPagina& p = doc.paginas[0];
        const RapportItem* beeld = nullptr;
        for (const RapportItem& i : p.items) {
            if (i.soort == RapportItem::Soort::Afbeelding && i.afbeelding.size() == QSize(200, 100))
                beeld = &i;
            if (i.soort == RapportItem::Soort::Tekst)
                QCOMPARE(i.lettertype, QStringLiteral("Arial"));
        }
        QVERIFY(beeld);
        // The box is fixed and does not take the shape of the picture: at 2 to 1, a width of 1016
        // would give a height of 508, not 527.
        QCOMPARE(beeld->vak.size(), QSizeF(1016, 527));
        QVERIFY(beeld->vak.top() >= Zoek(p, QStringLiteral("Vaste Meststoffen."))->vak.bottom());
        QVERIFY(beeld->vak.bottom() <= doc.hoogte() - cVoetHoogte);
        QVERIFY(Zoek(p, QStringLiteral("Grafisch overzicht van elementen uit analyse voor")));
        ControleerOverlap(doc);

        // Which crop and period the graph shows, above the picture, which keeps to the band.
        r.omschrijving = QStringLiteral("Gewas: TOMAAT    Periode: 01-01-2026 t/m 15-12-2026");
        // A second document, because beeld still points into the first one and is compared with
        // below.
        const RapportDocument metOmschrijving = BouwRapport(r);
        const RapportPagina& p2 = metOmschrijving.paginas[0];
        const RapportItem* regel = Zoek(p2, r.omschrijving);
        QVERIFY(regel);
        for (const RapportItem& i : p2.items)
            if (i.soort == RapportItem::Soort::Afbeelding && i.afbeelding.size() == QSize(200, 100)) {
                QVERIFY(i.vak.top() >= regel->vak.bottom());
                // Room for the description comes off the top of the picture. Its bottom stays put,
                // so it cannot slide into the footer.
                QCOMPARE(i.vak.bottom(), beeld->vak.bottom());
            }
        ControleerOverlap(metOmschrijving);
    }

    void calcEC() {
        TFPrintCalcEC r;
        // The space before the newline is deliberate input: the lookup below has no trailing
        // space, so title lines have to be trimmed when they are split.
        r.kop = Kop(QStringLiteral("Naar referentie-EC omgerekende analyse \nVaste Meststoffen."));
        r.datum = QStringLiteral("01-01-2026");
        r.gewas = QStringLiteral("TOMAAT");
        r.correctie = QStringLiteral("Na correctie");
        // Gives 10,00 to 28,00 and 100,50 to 118,50. No two are equal, so Zoek finds the cell that
        // belongs to the row.
        for (int i = 0; i < 19; ++i) {
            r.geanalyseerd[size_t(i)] = QStringLiteral("%1,00").arg(10 + i);
            r.omgerekend[size_t(i)] = QStringLiteral("%1,50").arg(100 + i);
        }
        r.referentieEC = QStringLiteral("2,40");
        const RapportDocument doc = BouwRapport(r);
        QCOMPARE(doc.documentNaam, QStringLiteral("Overzicht Berekende ec-waardes."));
        QCOMPARE(doc.orientatie, QPageLayout::Portrait);
        const RapportPagina& p = doc.paginas[0];
        for (const char* t : {"Naar referentie-EC omgerekende analyse", "Datum:", "Gewas:", "TOMAAT",
                              "Analyse drainwater:   (mmmol/Liter)", "Referentie EC is 2,40.",
                              "===>>CONTROLEER UW BEREKENING<<==="})
            QVERIFY2(Zoek(p, QString::fromUtf8(t)), t);
        // Each caption with its two values on its line, the second in red.
        const QStringList& titels = TFPrintCalcEC::rijTitels();
        // Checked before the loop, which indexes the captions up to 18.
        QCOMPARE(titels.size(), 19);
        QCOMPARE(titels.first(), QStringLiteral("NO3-"));
        // The trailing space is part of this caption and must survive into the page item, since
        // the loop looks it up unchanged.
        QCOMPARE(titels.last(), QStringLiteral("Ec "));
        for (int i = 0; i < 19; ++i) {
            const RapportItem* t = Zoek(p, titels[i]);
            const RapportItem* a = Zoek(p, r.geanalyseerd[size_t(i)]);
            const RapportItem* b = Zoek(p, r.omgerekend[size_t(i)]);
            QVERIFY(t && a && b);
            QCOMPARE(a->vak.top(), t->vak.top());
            QCOMPARE(b->vak.top(), t->vak.top());
            QVERIFY(a->kleur == QColor(Qt::black));
            QVERIFY(b->kleur == QColor(Qt::red));
            // Compares whole boxes, not just ink, so the columns stay apart for longer values too.
            QVERIFY(b->vak.left() > a->vak.right());
        }
        ControleerOverlap(doc);
        Bewaar(doc, "calcec");
    }

    void streef() {
        TfPrintStreef r;
        r.kop = Kop(QStringLiteral("STREEFCIJFERS"));
        r.gewas = QStringLiteral("TOMAAT");
        // Runs from 0,25 to 14,25, distinct from each other and from the 1,70 of the EC row, which
        // stands apart from these 15.
        for (int i = 0; i < 15; ++i)
            r.waarden[size_t(i)] = QStringLiteral("%1,25").arg(i);
        r.streefEC = QStringLiteral("1,70");
        const RapportDocument doc = BouwRapport(r);
        const RapportPagina& p = doc.paginas[0];
        QVERIFY(Zoek(p, QStringLiteral("STREEFCIJFERS")));
        // The target figures are no calculation result, so this report leaves the check line out
        // although its header is built the same way.
        QVERIFY(!Zoek(p, QStringLiteral("===>>CONTROLEER UW BEREKENING<<===")));
        const RapportItem* gewas = Zoek(p, QStringLiteral("TOMAAT"));
        // Zoek gives null for a missing text, so the pointer is tested before its members are
        // read.
        QVERIFY(gewas && gewas->vet && gewas->kleur == QColor(Qt::red));
        QCOMPARE(Zoek(p, QStringLiteral("Gewas:"))->vak.top(), gewas->vak.top());
        for (int i = 0; i < 15; ++i)
            QCOMPARE(Zoek(p, TfPrintStreef::rijTitels()[i])->vak.top(),
                     Zoek(p, r.waarden[size_t(i)])->vak.top());
        QCOMPARE(Zoek(p, QStringLiteral("Streef-EC"))->vak.top(), Zoek(p, QStringLiteral("1,70"))->vak.top());
        ControleerOverlap(doc);
    }

    void aanpas() {
        TFPrintAanpas r;
        r.kop = Kop(QStringLiteral("Overzicht teelt aanpassing van\nVloeibare Meststoffen."));
        r.datum = QStringLiteral("01-01-2026");
        r.gewas = QStringLiteral("TOMAAT");
        for (int i = 0; i < 19; ++i) {
            r.analyse[size_t(i)] = QStringLiteral("A%1").arg(i);
            // The nine odd rows share one text, on which Zoek would keep returning the first. That
            // is why the loop below compares only the other two columns by row; the overlap check
            // still covers this one.
            r.aanpassing[size_t(i)] = i % 2 ? QStringLiteral(" _ ") : QStringLiteral("-0,%1").arg(i);
            r.streef[size_t(i)] = QStringLiteral("S%1").arg(i);
        }
        const RapportDocument doc = BouwRapport(r);
        QCOMPARE(doc.documentNaam, QStringLiteral("Aanpassingen printen"));
        const RapportPagina& p = doc.paginas[0];
        for (const char* t : {"Overzicht teelt aanpassing van", "Vloeibare Meststoffen.",
                              "Datum:", "Gewas:", "Analyse", "Aanpassing", "Streef"})
            QVERIFY2(Zoek(p, QString::fromUtf8(t)), t);
        for (int i = 0; i < 19; ++i) {
            // The row captions are those of TFPrintCalcEC, so changing that list changes this
            // report as well.
            const double y = Zoek(p, TFPrintCalcEC::rijTitels()[i])->vak.top();
            QCOMPARE(Zoek(p, r.analyse[size_t(i)])->vak.top(), y);
            QCOMPARE(Zoek(p, r.streef[size_t(i)])->vak.top(), y);
        }
        ControleerOverlap(doc);
    }

    void muttab() {
        TFPrintMuttab r;
        r.kop = Kop(QStringLiteral("Overzicht data voor berekening\nVaste Meststoffen."));
        // Ranges count from 1 while the block is indexed from 0: range 1 lands in [0] and range 7,
        // the last, in [6].
        r.zetBereik(QStringLiteral("NO3"), 1, 0, 12.5, -1);
        r.zetBereik(QStringLiteral("NO3"), 7, 30.01, 99.999, 0);
        // The name is matched without regard to case.
        r.zetBereik(QStringLiteral("CL"), 2, 1.01, 2, 0.25); // fills the Cl block
        r.zetBereik(QStringLiteral("NH4"), 1, 0, 1, 1);      // no block
        // Numbers outside 1 to 7 must be dropped quietly, as they would index past the block; the
        // count of nine numbers further down proves that nothing of them is printed.
        r.zetBereik(QStringLiteral("K"), 8, 0, 1, 1);        // no range 8
        r.zetBereik(QStringLiteral("Mo"), 0, 0, 1, 1);       // no range 0
        const QStringList& e = TFPrintMuttab::elementen();
        QCOMPARE(e.size(), 14);
        const auto& no3 = r.blokken[0];
        QCOMPARE(no3[0].max, QStringLiteral("12,50"));
        QCOMPARE(no3[0].aanpas, QStringLiteral("-1,00"));
        // 99.999 rounds up to a wider text than its digits suggest, a useful test of the column
        // width.
        QCOMPARE(no3[6].max, QStringLiteral("100,00"));
        QCOMPARE(no3[6].aanpas, QStringLiteral("0,00"));
        // A range that was never set stays an empty text, not "0,00", so it differs from a real
        // zero such as the adjustment of range 7.
        QVERIFY(no3[1].min.isEmpty());
        QCOMPARE(r.blokken[size_t(e.indexOf(QStringLiteral("Cl")))][1].aanpas, QStringLiteral("0,25"));

        const RapportDocument doc = BouwRapport(r);
        QCOMPARE(doc.documentNaam, QStringLiteral("Printoverzicht aanpassingen"));
        const RapportPagina& p = doc.paginas[0];
        // 14 blocks, three to a row, in the order of the table; none for NH4, HCO3 or Na.
        std::vector<const RapportItem*> koppen;
        for (const QString& el : e) {
            koppen.push_back(Zoek(p, QStringLiteral("Tabel van: ") + el));
            QVERIFY(koppen.back());
        }
        QVERIFY(!Zoek(p, QStringLiteral("Tabel van: NH4")));
        for (size_t i = 0; i < koppen.size(); ++i) {
            // i - i % 3 is the first block of the row: block 7 is compared with block 6. Fourteen
            // blocks make five rows, the last with two.
            QCOMPARE(koppen[i]->vak.top(), koppen[i - i % 3]->vak.top());
            if (i % 3)
                QVERIFY(koppen[i]->vak.left() > koppen[i - 1]->vak.left() + 200);
            else if (i)
                QVERIFY(koppen[i]->vak.top() > koppen[i - 3]->vak.top() + 9 * 14);
        }
        // One caption line per block, so each caption occurs as often as there are blocks.
        for (const char* t : {"nr:", "Min:", "Max:", "Aanpas:"})
            QCOMPARE(Tel(p, QString::fromLatin1(t)), 14);
        // The range numbers are printed for empty ranges too, so each block shows all seven.
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(Tel(p, QString::number(n)), 14);
        // Only the filled cells have texts: 3 NO3 range-1 cells, 3 of range 7, 3 of Cl.
        int getallen = 0;
        // A comma without a space marks a number; texts with a space, such as sentences, are
        // passed over. Three accepted calls with three cells each make nine.
        for (const RapportItem& i : p.items)
            getallen +=
                i.soort == RapportItem::Soort::Tekst && i.tekst.contains(u',') && !i.tekst.contains(u' ');
        QCOMPARE(getallen, 9);
        // Below the last heading come the captions and seven ranges, eight lines; at 16 pixels
        // each, those 128 must still fit above the footer.
        QVERIFY(koppen.back()->vak.bottom() + 8 * 16 < doc.hoogte() - cVoetHoogte);
        ControleerOverlap(doc);
        Bewaar(doc, "muttab");
    }
};

QTEST_MAIN(TstRegistratieRapporten)
#include "tst_registratierapporten.moc"
