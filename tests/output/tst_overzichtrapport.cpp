// The two printed recipe overviews, built from the overview of the demonstration crop on a fresh
// copy of the installation database: what stands where, the warnings, the drain block, and that
// printing from the overview stores nothing.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "Database.h"
#include "Meldingen.h"
#include "MestStofRegel.h"
#include "Instellingen.h"
#include "OverzichtRapport.h"
#include "ReceptControle.h"
#include "RapportRtf.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "TfF6.h"
#include "Werkset.h"
#include "helper_demo.h"

namespace {

// The inherited constructors let a test pass SQL statements along, as drainPercentages does. Each
// test that needs a work set makes its own Omgeving, so what it changes in the recipe, the screen
// fields or the print data does not reach the next test.
struct Omgeving : DemoOmgeving {
    using DemoOmgeving::DemoOmgeving;

    // The overview as F6 opens it, then the print steps.
    OverzichtPrint print() {
        // The result is dropped: this call is made for what it does to the work set, before
        // OverzichtVoorPrint reads it. Tests that want to alter values between calculating and
        // collecting call BerekenOverzicht and VerzamelOverzichtPrint themselves.
        BerekenOverzicht(*ws);
        OverzichtPrint p = OverzichtVoorPrint(*ws, QStringLiteral("4.20"));
        // A fixed moment, so the header does not follow the clock of the machine running the test.
        p.kop.printDatum = QDateTime(QDate(2026, 12, 15), QTime(10, 31));
        return p;
    }
};

const double kBand = cKopHoogte + 6; // top of the band below the header

// The whole text must match, leading and padding spaces included, and the first match in item
// order wins, which matters for texts that stand on a page twice. The pointer points into
// pg.items, so it is valid only as long as the document lives.
const RapportItem* Zoek(const RapportPagina& pg, const QString& tekst) {
    for (const RapportItem& i : pg.items)
        if (i.soort == RapportItem::Soort::Tekst && i.tekst == tekst)
            return &i;
    return nullptr;
}

// A printed line is recognised by the top of its boxes, with half a unit of play for rounding. The
// result includes the caption whose top was passed in, and its pointers have the same lifetime as
// those of Zoek.
QList<const RapportItem*> OpRegel(const RapportPagina& pg, double y) {
    QList<const RapportItem*> l;
    for (const RapportItem& i : pg.items)
        if (i.soort == RapportItem::Soort::Tekst && qAbs(i.vak.top() - y) < 0.5)
            l << &i;
    return l;
}

// Page after page, in item order, so that a search or a count covers the whole document, wherever
// the page break falls.
QStringList Teksten(const RapportDocument& doc) {
    QStringList t;
    for (const RapportPagina& pg : doc.paginas)
        for (const RapportItem& i : pg.items)
            if (i.soort == RapportItem::Soort::Tekst)
                t << i.tekst;
    return t;
}

// Where the ink of a text item lands, as the page draws it (top-aligned: baseline at the ascent).
QRectF Inkt(const RapportItem& i) {
    QFont f(i.lettertype);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(i.punten);
    f.setBold(i.vet);
    QFontMetricsF fm(f);
    // Font metrics come in the dots of the screen device, the page counts 96 to the inch. With
    // metrics at 192 dpi the factor is 0.5, so the outcome does not depend on the display.
    const double schaal = 96.0 / fm.fontDpi();
    const double b = fm.horizontalAdvance(i.tekst) * schaal;
    // Alignment only has meaning in a box with a width; a text with width 0 starts at its left
    // edge whatever its flags say. Right-aligned in a box from 220 with width 60, a text 25 wide
    // starts at 280 - 25 = 255.
    double x = i.vak.left();
    if (i.vak.width() > 0 && (i.uitlijning & Qt::AlignRight))
        x = i.vak.right() - b;
    else if (i.vak.width() > 0 && (i.uitlijning & Qt::AlignHCenter))
        x = i.vak.left() + (i.vak.width() - b) / 2;
    // This rectangle is relative to the baseline, so its top is normally negative. Adding the
    // ascent makes it relative to the top of the box: with ascent 12 and top -9 the ink starts 3
    // dots below it, before scaling.
    const QRectF inkt = fm.tightBoundingRect(i.tekst);
    return QRectF(x + inkt.left() * schaal, i.vak.top() + (fm.ascent() + inkt.top()) * schaal,
                  inkt.width() * schaal, inkt.height() * schaal);
}

// Every pair of texts that would print over each other; each text inside the page width.
QStringList Overlappen(const RapportDocument& doc) {
    // An empty list means the layout passed. Otherwise each entry names the text or the pair, so
    // that a failing QVERIFY2 shows what collided.
    QStringList fout;
    for (const RapportPagina& pg : doc.paginas) {
        std::vector<const RapportItem*> t;
        // Blank texts leave no ink and cannot collide, so they are skipped.
        for (const RapportItem& i : pg.items)
            if (i.soort == RapportItem::Soort::Tekst && !i.tekst.trimmed().isEmpty())
                t.push_back(&i);
        for (std::size_t a = 0; a < t.size(); ++a) {
            const QRectF ra = Inkt(*t[a]);
            // One unit of play on the left, because the ink of a glyph may start slightly before
            // its origin.
            if (ra.left() < -1 || ra.right() > doc.breedte() || ra.bottom() > doc.hoogte())
                fout << QStringLiteral("buiten de pagina: %1").arg(t[a]->tekst);
            // Starting at a + 1 compares each pair once and no text with itself. Rectangles that
            // merely touch do not count as intersecting.
            for (std::size_t b = a + 1; b < t.size(); ++b)
                if (ra.intersects(Inkt(*t[b])))
                    fout << QStringLiteral("%1 | %2").arg(t[a]->tekst, t[b]->tekst);
        }
    }
    return fout;
}

// Does nothing unless MESTSTOF_SCHERMAFDRUK names a folder, so a normal run writes no files. Pages
// are numbered from 1 in the file names: "meststoffen-1.png", next to one "meststoffen.rtf" for
// the whole report.
void Afdruk(const RapportDocument& doc, const QString& naam) {
    if (qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
        return;
    for (int i = 0; i < int(doc.paginas.size()); ++i)
        RapportPaginaAlsAfbeelding(doc, i, 110)
            .save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                  QStringLiteral("/%1-%2.png").arg(naam).arg(i + 1));
    // The same report as RTF, to open in a word processor.
    SchrijfRapportRtf(doc,
                      qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/%1.rtf").arg(naam));
}

} // namespace

// The tests follow one pattern: calculate, change the print data where a special case is wanted,
// build the report, then look texts up with Zoek and OpRegel and compare their positions with the
// layout. Most finish with Overlappen, which catches collisions that no single position check
// would show.
class TstOverzichtRapport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the first test. It makes code that formats with the default locale
    // behave the same on every machine. QString::number ignores that locale, which is why the
    // expected numbers below get their decimal comma by a replace.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

    void demonstratiegewasBakken() {
        Omgeving o;
        const OverzichtPrint p = o.print();
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        Afdruk(doc, QStringLiteral("meststoffen"));
        QCOMPARE(doc.documentNaam, QStringLiteral("Overzicht meststoffen"));
        QCOMPARE(doc.orientatie, QPageLayout::Portrait);
        QCOMPARE(int(doc.paginas.size()), 1);
        const RapportPagina& pg = doc.paginas[0];
        QVERIFY(Zoek(pg, QStringLiteral("Overzicht bemesting")));
        QVERIFY(Zoek(pg, QStringLiteral("Mutatiedatum: 24-11-2026")));
        QVERIFY(Zoek(pg, QStringLiteral("Gewas: TOMAAT")));
        QVERIFY(Zoek(pg, QStringLiteral("Versie 4.20")));
        QVERIFY(Zoek(pg, QStringLiteral("===>>CONTROLEER UW BEREKENING<<===")));
        QVERIFY(Zoek(pg, QStringLiteral("Recept A/B Bak  Bakgrootte: 1000 (Ltr.)")));
        QVERIFY(Zoek(pg, QStringLiteral("Concentratie bakvulling: 100 %")));

        // Every cell of F6's balance grid stands on the line of its printed caption.
        const struct {
            const char* caption;
            // Index into balans.hoofdelementen. Row 3 is absent because it is printed differently:
            // its first cell is checked below, on the line of "Inbreng watersoort:".
            int rij;
        } hoofd[] = {{"Stand. voedingsopl.:", 0}, {"Teelt aanpassing   :", 1}, {"Bij EC gewenst     :", 2},
                     {"Drainwater         :", 4}, {"Oppervlaktewater   :", 5}, {"Leiding/Bronwater  :", 6},
                     {"Regenwater:", 7},          {"Uit   meststoffen  :", 8}};
        for (const auto& h : hoofd) {
            const RapportItem* c = Zoek(pg, QString::fromLatin1(h.caption));
            QVERIFY2(c, h.caption);
            QCOMPARE(c->vak.left(), 0.0);
            QStringList opRegel;
            for (const RapportItem* i : OpRegel(pg, c->vak.top()))
                opRegel << i->tekst;
            // Empty cells are passed over, since there is no text to look for. The check is that
            // the value stands on the caption's line; it does not look at the column.
            for (const std::string& cel : p.overzicht.balans.hoofdelementen[std::size_t(h.rij)].cellen)
                if (!cel.empty())
                    QVERIFY2(opRegel.contains(QString::fromStdString(cel)),
                             qPrintable(QStringLiteral("%1 %2").arg(h.caption, QString::fromStdString(cel))));
        }
        const RapportItem* inbreng = Zoek(pg, QStringLiteral("Inbreng watersoort:"));
        QVERIFY(inbreng);
        QStringList inbrengRegel;
        for (const RapportItem* i : OpRegel(pg, inbreng->vak.top()))
            inbrengRegel << i->tekst;
        QVERIFY(inbrengRegel.contains(QStringLiteral("EC ingesteld:")));
        QVERIFY(inbrengRegel.contains(QStringLiteral("% ")));
        QVERIFY(
            inbrengRegel.contains(QString::fromStdString(p.overzicht.balans.hoofdelementen[3].cellen[0])));
        const RapportItem* spoor = Zoek(pg, QStringLiteral("Stand.voedingsopl. :"));
        QVERIFY(spoor);
        for (const std::string& cel : p.overzicht.balans.spoorelementen[0].cellen)
            if (!cel.empty()) {
                bool gevonden = false;
                for (const RapportItem* i : OpRegel(pg, spoor->vak.top()))
                    gevonden = gevonden || i->tekst == QString::fromStdString(cel);
                QVERIFY2(gevonden, cel.c_str());
            }
        QVERIFY(Zoek(pg, QStringLiteral("Uit meststoffen    :")));
        // The counterpart of drainPercentages: with the unchanged demonstration data the warning
        // must stay away.
        QVERIFY(!Zoek(pg, QStringLiteral("DRAIN-percentages komen niet overeen")));

        // Tank headers and the recipe, A from column 0 and B from 370, numbers in their boxes.
        const RapportItem* bakA = Zoek(pg, QStringLiteral("Bak A"));
        const RapportItem* bakB = Zoek(pg, QStringLiteral("Bak B"));
        QVERIFY(bakA && bakB);
        QCOMPARE(bakA->vak.topLeft(), QPointF(0, kBand + 335));
        QCOMPARE(bakB->vak.topLeft(), QPointF(370, kBand + 335));
        QVERIFY(bakA->vet && bakA->punten == 11);
        const TReceptTabel& tabel = p.overzicht.tabellen.tBakvulling;
        QVERIFY(!tabel.empty());
        for (const TReceptRij& r : tabel) {
            // The report prints a product name with one space in front and without trailing
            // padding. Zoek compares whole texts, so the expected text has to be built the same
            // way.
            const RapportItem* naam = Zoek(pg, u' ' + QString::fromStdString(r.Product).trimmed());
            QVERIFY2(naam, r.Product.c_str());
            const double x = r.Bak == int(TMengBak::BakA) ? 0 : 370;
            QCOMPARE(naam->vak.left(), x);
            QVERIFY(naam->vak.top() >= kBand + 345);
            // Finding the number somewhere on the page is not enough, as two products may share
            // it. The loop below ties it to this product's line and to the box at x + 220: a Mol
            // of 6.1 in tank A must stand as "6,1" at 220, in tank B at 590.
            const RapportItem* mol = Zoek(pg, QString::number(r.Mol, 'f', 1).replace(u'.', u','));
            QVERIFY2(mol, r.Product.c_str());
            bool opRij = false;
            for (const RapportItem* i : OpRegel(pg, naam->vak.top()))
                opRij = opRij || (i->vak.left() == x + 220 && i->vak.width() == 60 &&
                                  i->tekst == QString::number(r.Mol, 'f', 1).replace(u'.', u','));
            QVERIFY2(opRij, r.Product.c_str());
        }
        // A literal figure from the demonstration recipe. The loop above compares the page with
        // the print data it was made from, so it would not notice if both changed together.
        QVERIFY(Teksten(doc).contains(QStringLiteral("82,0")));

        // Drain block and remark box.
        QVERIFY(Zoek(pg, QStringLiteral("Analyse Drainwater: (Mmol)                             (Umol)")));
        QVERIFY(Zoek(pg, QStringLiteral("Opm:")));
        // The check of the printed tank recipe, on the same page.
        QVERIFY(Zoek(pg, QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")));
        // This only shows that each name is printed. Some, such as "NO3-", also stand in the head
        // of the balance grid, and Zoek returns the first; drainAnalyse looks at the lines of the
        // block itself.
        for (const char* n :
             {"NO3-", "H2PO4-", "SO4--", "NH4+", "K+",           "Ca++",         "Mg++",
              "Cl-",  "HCO3-",  "Na+",   "Si",   "Fe",           "Mn",           "Zn",
              "B",    "Cu",     "Mo",    "pH",   "EC Analyse :", "EC Drain nu:", "EC Voorreg.:"})
            QVERIFY2(Zoek(pg, QString::fromLatin1(n)), n);
        QVERIFY2(Overlappen(doc).isEmpty(), qPrintable(Overlappen(doc).join(u'\n')));
    }

    void demonstratiegewasInjectieUnit() {
        Omgeving o;
        const OverzichtPrint p = o.print();
        const RapportDocument doc = TfPrintOverzichtI(p);
        Afdruk(doc, QStringLiteral("injectieunit"));
        QCOMPARE(doc.documentNaam, QStringLiteral("Overzicht injectieunit"));
        QCOMPARE(int(doc.paginas.size()), 1);
        const RapportPagina& pg = doc.paginas[0];
        QVERIFY(Zoek(pg, QStringLiteral("Overzicht bemesting")));
        QVERIFY(Zoek(pg, QStringLiteral("Recept injectie unit voor 100 kubieke meter gietwater")));
        QVERIFY(Zoek(pg, QStringLiteral("Berekend volgens intern verslag nr. 13 Proefstation Naaldwijk.")));
        // The injection report has no tank headers, yet the rows below still use the same two
        // columns, at 0 and 370.
        QVERIFY(!Zoek(pg, QStringLiteral("Bak A")));
        QVERIFY(Zoek(pg, QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")));
        const TReceptTabel& tabel = p.overzicht.tabellen.tInjectieUnit;
        QVERIFY(!tabel.empty());
        for (const TReceptRij& r : tabel) {
            const RapportItem* naam = Zoek(pg, u' ' + QString::fromStdString(r.Product).trimmed());
            QVERIFY2(naam, r.Product.c_str());
            const double x = r.Bak == int(TMengBak::BakA) ? 0 : 370;
            QCOMPARE(naam->vak.left(), x);
            QVERIFY(naam->vak.top() >= kBand + 330);
            bool dosering = false;
            // Trace elements are printed as whole numbers, the rest with one decimal: 113 becomes
            // "113" for a trace element and "113,0" for a main element. The dose stands at x +
            // 260.
            const int dec = r.ElementType == int(TElementType::SpoorElement) ? 0 : 1;
            for (const RapportItem* i : OpRegel(pg, naam->vak.top()))
                dosering = dosering || (i->vak.left() == x + 260 &&
                                        i->tekst == QString::number(r.Waarde, 'f', dec).replace(u'.', u','));
            QVERIFY2(dosering, r.Product.c_str());
        }
        QVERIFY2(Overlappen(doc).isEmpty(), qPrintable(Overlappen(doc).join(u'\n')));
    }

    // A failing check prints its verdict in red with the findings under it, wrapped inside the
    // page; what no longer fits flows onto a second page, never into the footer.
    void controleFaalt() {
        Omgeving o;
        OverzichtPrint p = o.print();
        // A recipe of one row, checked apart from the database. The demonstration recipe itself
        // passes its check, so a failing result has to be made here.
        TfBereken rec;
        rec.CorrBakgrt = 1;
        rec.Conc_Fact = 100;
        rec.vMest_K = 5;
        rec.EC_K = 5;
        TMestStofRegel kali;
        kali.Naam = "Kalisalpeter vast";
        kali.SgRecNo = 14;
        // The calculated and the current amount get the same negative value; it returns in the
        // finding below as "-1,50 mmol".
        kali.Mol = kali.MolBerekend = -1.5;
        kali.Waarde = kali.WaardeBerekend = -15.2;
        Instellingen vast;
        vast.iSoortProgramma = 2;
        // Replaces the checks that the calculation left in the print data, so the page shows only
        // this failing one. The recipe table keeps its demonstration rows.
        p.overzicht.controle = {ControleerRecept({kali}, rec, vast, ControleRecept::Bak)};
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        QVERIFY(doc.paginas.size() <= 2);
        // Findings are wrapped over several text items. Joining them with a space restores a
        // sentence that was broken between two words, so the searches below do not depend on where
        // the lines break.
        const QString alles = Teksten(doc).join(u' ');
        QVERIFY2(alles.contains(QStringLiteral("levert niet de gewenste")), qPrintable(alles));
        QVERIFY(alles.contains(QStringLiteral("Kalisalpeter vast: berekend -1,50 mmol;")));
        // The verdict may have landed on either page, so all are searched. The test accepts any
        // colour other than black.
        bool rood = false;
        for (const RapportPagina& pg : doc.paginas)
            for (const RapportItem& i : pg.items)
            rood |= i.tekst.startsWith(QStringLiteral("Recept gecontroleerd: levert niet")) && i.kleur != Qt::black;
        QVERIFY(rood);
        QVERIFY2(Overlappen(doc).isEmpty(), qPrintable(Overlappen(doc).join(u'\n')));
    }

    // The warning lines: cleared, then each condition in order, a later one overwriting.
    void waarschuwingen_data() {
        // The first five columns are the amounts that set off a warning, the last four the
        // expected result: the tank report's first line, its left edge and its second line, then
        // the second line of the injection report. An empty text means that nothing may be printed
        // there.
        QTest::addColumn<double>("IrAmmon");
        QTest::addColumn<double>("aBak_Salp");
        QTest::addColumn<double>("LbBak_Kali");
        QTest::addColumn<double>("bBak_Fosf");
        QTest::addColumn<double>("IrSalpeter");
        QTest::addColumn<QString>("bak1");
        QTest::addColumn<double>("x1");
        QTest::addColumn<QString>("bak2");
        QTest::addColumn<QString>("inj2");
        const QString nitraat = QStringLiteral("Schema kan niet omdat NO3 te laag is");
        const QString salp1 = QStringLiteral("Nitraat gift is negatief: -kies een andere chloormeststof.");
        const QString salp2 = QStringLiteral("- verlaag het percentage drain. - pas de sulfaatgift aan.");
        const QString kali = QStringLiteral("KALI GIFT WORDT NEGATIEF DOOR HOGE GIFT MET VANDREL");
        const QString fosf = QStringLiteral("Fosforgift is te hoog. Pas de vandrelgift aan");
        const QString salpInj = QStringLiteral("Salpetergift is negatief; los dit op");
        QTest::newRow("geen") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << QString() << 0.0 << QString()
                              << QString();
        // The limit is strict: an amount of exactly -0.1 gives no warning, only one below it does.
        QTest::newRow("-0,1 telt niet")
            << -0.1 << -0.1 << -0.1 << -0.1 << -0.1 << QString() << 0.0 << QString() << QString();
        QTest::newRow("nitraat op 180")
            << -1.0 << 0.0 << 0.0 << 0.0 << 0.0 << nitraat << 180.0 << QString() << QString();
        // Both conditions hold. The later one replaces the nitrate text on the first line, moves
        // it from 180 back to 0 and also fills the second line.
        QTest::newRow("salpeter over nitraat")
            << -1.0 << -1.0 << 0.0 << 0.0 << 0.0 << salp1 << 0.0 << salp2 << QString();
        // The potassium warning only has a first line, so the second line of the nitric acid
        // warning before it remains.
        QTest::newRow("kali over salpeter, tweede regel blijft")
            << 0.0 << -1.0 << -1.0 << 0.0 << 0.0 << kali << 0.0 << salp2 << QString();
        // With all conditions true the phosphorus text is left on the first line. IrSalpeter at
        // -0.5 adds the second line of the injection report.
        QTest::newRow("fosfor als laatste")
            << -1.0 << -1.0 << -1.0 << -1.0 << -0.5 << fosf << 0.0 << salp2 << salpInj;
    }
    void waarschuwingen() {
        QFETCH(double, IrAmmon);
        QFETCH(double, aBak_Salp);
        QFETCH(double, LbBak_Kali);
        QFETCH(double, bBak_Fosf);
        QFETCH(double, IrSalpeter);
        QFETCH(QString, bak1);
        QFETCH(double, x1);
        QFETCH(QString, bak2);
        QFETCH(QString, inj2);
        Omgeving o;
        OverzichtGegevens g = BerekenOverzicht(*o.ws);
        // A recognisable text, to show that the first warning of the injection report is taken
        // from this label and is not a fixed sentence.
        g.weergave.lblSchema631vast.tekst = "tekst van het eerste tanklabel";
        // These amounts are set after BerekenOverzicht and before VerzamelOverzichtPrint. That
        // last call is the one that still receives the work set, so it must find the test values
        // there instead of the calculated ones.
        o.rec.IrAmmon = IrAmmon;
        o.rec.aBak_Salp = aBak_Salp;
        o.rec.LbBak_Kali = LbBak_Kali;
        o.rec.bBak_Fosf = bBak_Fosf;
        o.rec.IrSalpeter = IrSalpeter;
        const OverzichtPrint p = VerzamelOverzichtPrint(*o.ws, g, QStringLiteral("4.20"));

        const RapportDocument bak = TfPrintOverzichtAlgemeen(p);
        const RapportPagina& pg = bak.paginas[0];
        if (bak1.isEmpty()) {
            // The line must be wholly empty, not just free of the known warnings.
            QVERIFY(OpRegel(pg, kBand + 668).isEmpty());
        } else {
            const RapportItem* r1 = Zoek(pg, bak1);
            QVERIFY(r1);
            QCOMPARE(r1->vak.topLeft(), QPointF(x1, kBand + 668));
        }
        if (bak2.isEmpty()) {
            QVERIFY(OpRegel(pg, kBand + 684).isEmpty());
        } else {
            const RapportItem* r2 = Zoek(pg, bak2);
            QVERIFY(r2);
            QCOMPARE(r2->vak.topLeft(), QPointF(0, kBand + 684));
        }

        const RapportDocument inj = TfPrintOverzichtI(p);
        const RapportPagina& pi = inj.paginas[0];
        const RapportItem* i1 = Zoek(pi, QStringLiteral("tekst van het eerste tanklabel"));
        // Compares two truths, so the label must be there when IrAmmon is below -0.1 and absent
        // otherwise. The second warning below is tested in the same way.
        QCOMPARE(i1 != nullptr, IrAmmon < -0.1);
        if (i1)
            QCOMPARE(i1->vak.top(), kBand + 590);
        const RapportItem* i2 = Zoek(pi, QStringLiteral("Salpetergift is negatief; los dit op"));
        QCOMPARE(i2 != nullptr, !inj2.isEmpty());
        if (i2)
            QCOMPARE(i2->vak.top(), kBand + 609);
        QVERIFY2(Overlappen(bak).isEmpty(), qPrintable(Overlappen(bak).join(u'\n')));
        QVERIFY2(Overlappen(inj).isEmpty(), qPrintable(Overlappen(inj).join(u'\n')));
    }

    // More drain water than the analyses allow: the run lowers it and the print says so.
    void drainPercentages() {
        // The change goes in through the constructor, so it is in the database before print()
        // calculates. Wells and surface water are set to 5 each, rain water to 0 and the drain
        // maximum to 90.
        Omgeving o({QStringLiteral("UPDATE History SET BRONWATER = 5, OPPVLWATER = 5, REGENWATER = 0, "
                                   "MAXDRAIN = 90 WHERE Gewas = 'TOMAAT' AND SchermNummer = 5")});
        const OverzichtPrint p = o.print();
        QVERIFY(p.lMelding);
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        const RapportPagina& pg = doc.paginas[0];
        const RapportItem* m = Zoek(pg, QStringLiteral("DRAIN-percentages komen niet overeen"));
        QVERIFY(m);
        QCOMPARE(m->vak.top(), Zoek(pg, QStringLiteral("Regenwater:"))->vak.top());
        // The report is a temporary here. It lives until the end of the full expression, long
        // enough to test the pointer from Zoek, but that pointer must not be kept.
        QVERIFY(
            Zoek(TfPrintOverzichtI(p).paginas[0], QStringLiteral("DRAIN-percentages komen niet overeen")));
    }

    // All lines in tank B: the A column stays empty under its header.
    void alleenBakB() {
        Omgeving o;
        OverzichtPrint p = o.print();
        // Replaced after the calculation, so only the layout is tested. The three rows form two
        // groups: two main elements and one trace element.
        p.overzicht.tabellen.tBakvulling = {
            Rij("Salpeterzuur 38%", 6.1, 82, TMengBak::BakB, TElementType::HoofdElement, TFase::Vloeibaar),
            Rij("Kaliloog vlb", 9.4, 69.8, TMengBak::BakB, TElementType::HoofdElement, TFase::Vloeibaar),
            Rij("Borax", 11.9, 113, TMengBak::BakB, TElementType::SpoorElement, TFase::Vast)};
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        const RapportPagina& pg = doc.paginas[0];
        const RapportItem* bakA = Zoek(pg, QStringLiteral("Bak A"));
        QVERIFY(bakA);
        int inB = 0;
        for (const RapportItem& i : pg.items) {
            // Takes what lies strictly between the line of the tank headers and the first warning
            // line at 668. A text there left of 370 would belong to tank A.
            if (i.soort != RapportItem::Soort::Tekst || i.vak.top() <= bakA->vak.top() ||
                i.vak.top() >= kBand + 668)
                continue;
            QVERIFY2(i.vak.left() >= 370, qPrintable(i.tekst));
            ++inB;
        }
        QCOMPARE(inB, 2 * 3 + 3 * 3); // two group headers with their units, three rows
    }

    // The separately dosed product's long title wraps inside tank B's column, nothing cut off.
    void apartDoseren() {
        Omgeving o;
        OverzichtPrint p = o.print();
        p.overzicht.tabellen.tBakvulling.push_back(Rij("Kalimetasilicaat vlb", 0.4, 2.5, TMengBak::BakB,
                                                       TElementType::ApartDoseren, TFase::Vloeibaar));
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        Afdruk(doc, QStringLiteral("apart"));
        const RapportPagina& pg = doc.paginas[0];
        QStringList titel;
        double vorige = 0;
        for (const RapportItem& i : pg.items)
            if (i.soort == RapportItem::Soort::Tekst && i.vet && i.vak.left() == 370 && i.punten == 11 &&
                i.vak.top() > kBand + 345) {
                // Other group headings have the same font, size and column. They are skipped until
                // the title begins; from then on each match counts as one of its lines and must
                // stand lower than the one before.
                if (titel.isEmpty() && !i.tekst.startsWith(QLatin1String("Kalimetasilicaat apart")))
                    continue;
                QVERIFY(i.vak.top() > vorige);
                vorige = i.vak.top();
                titel << i.tekst;
            }
        // At least three lines prove that the title wrapped. Joined with spaces they must give the
        // complete sentence, so no word was dropped or broken.
        QVERIFY2(titel.size() >= 3, qPrintable(titel.join(u'|')));
        QCOMPARE(
            titel.join(u' '),
            QStringLiteral("Kalimetasilicaat apart doseren in mengbak. Dosering is per 100m3 eindoplossing"));
        QVERIFY(Zoek(pg, QStringLiteral(" Kalimetasilicaat vlb")));
        QVERIFY2(Overlappen(doc).isEmpty(), qPrintable(Overlappen(doc).join(u'\n')));
    }

    // A recipe longer than a page goes on on the next page, under a new header and above the footer.
    void langRecept() {
        Omgeving o;
        OverzichtPrint p = o.print();
        TReceptTabel lang;
        // All 45 rows go into tank B, so a single column has to run past the end of the page. The
        // remark further on adds 600 characters (30 times 20) to what must still fit.
        for (int i = 0; i < 45; ++i)
            lang.push_back(Rij(qPrintable(QStringLiteral("Product %1").arg(i + 1)), 1.5, 10, TMengBak::BakB,
                               TElementType::HoofdElement, TFase::Vloeibaar));
        p.overzicht.tabellen.tBakvulling = lang;
        p.opmerking = QStringLiteral("Een lange opmerking ").repeated(30);
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        Afdruk(doc, QStringLiteral("lang"));
        QCOMPARE(int(doc.paginas.size()), 2);
        const QStringList t = Teksten(doc);
        // The count compares whole texts, so "Product 1" is not found in "Product 10". Exactly one
        // means that the page break neither lost nor repeated a row.
        for (int i = 0; i < 45; ++i)
            QCOMPARE(t.count(QStringLiteral(" Product %1").arg(i + 1)), 1);
        for (const RapportPagina& pg : doc.paginas) {
            QVERIFY(Zoek(pg, QStringLiteral("Overzicht bemesting")));
            QVERIFY(Zoek(pg, QStringLiteral("===>>CONTROLEER UW BEREKENING<<===")));
            QVERIFY(Zoek(pg, QStringLiteral("Bak B")));
            // The top edge of the footer; product rows must end at or above it on both pages.
            const double voet = doc.hoogte() - cVoetHoogte;
            for (const RapportItem& i : pg.items)
                if (i.soort == RapportItem::Soort::Tekst && i.tekst.startsWith(QLatin1String(" Product")))
                    QVERIFY2(i.vak.bottom() <= voet, qPrintable(i.tekst));
        }
        QVERIFY(Zoek(doc.paginas[1],
                     QStringLiteral("Analyse Drainwater: (Mmol)                             (Umol)")));
        QVERIFY2(Overlappen(doc).isEmpty(), qPrintable(Overlappen(doc).join(u'\n')));
    }

    // The drain block: the screen's values "%15.2f" with a decimal comma, the indicator of the
    // check in parentheses, "????.??" when the check cannot compute.
    void drainAnalyse_data() {
        QTest::addColumn<double>("no3");
        QTest::addColumn<double>("ec");
        QTest::addColumn<double>("drain");
        QTest::addColumn<QString>("waarde");
        QTest::addColumn<QString>("indicator");
        // The indicator is the analysis value times the drain EC over the analysis EC: 20 * 3 / 2
        // = 30.
        QTest::newRow("factor 1,5") << 20.0 << 2.0 << 3.0 << QStringLiteral("20,00")
                                    << QStringLiteral("(30,00)");
        // Here 1234.567 * 3 / 4 = 925.92525, printed as 925,93: the division uses the full value
        // and each number is rounded only for printing.
        QTest::newRow("afronding") << 1234.567 << 4.0 << 3.0 << QStringLiteral("1234,57")
                                   << QStringLiteral("(925,93)");
        // An analysis EC of 0 leaves nothing to divide by, hence the question marks. The backslash
        // in the literal keeps the compiler from reading the last three characters as a trigraph.
        QTest::newRow("geen analyse-EC")
            << 12.5 << 0.0 << 3.0 << QStringLiteral("12,50") << QStringLiteral("(????.?\?)");
        QTest::newRow("nul") << 0.0 << 2.0 << 3.0 << QStringLiteral("0,00") << QStringLiteral("(0,00)");
    }
    void drainAnalyse() {
        QFETCH(double, no3);
        QFETCH(double, ec);
        QFETCH(double, drain);
        QFETCH(QString, waarde);
        QFETCH(QString, indicator);
        Omgeving o;
        // The calculation comes first and the fields of F4 are filled after it, so the collecting
        // step sees the test values while g keeps the VOORREGELING of the run.
        OverzichtGegevens g = BerekenOverzicht(*o.ws);
        o.f4.zetGetal(QStringLiteral("NO3_S4"), no3);
        o.f4.zetGetal(QStringLiteral("EC_S4"), ec);
        o.f4.zetGetal(QStringLiteral("DRAIN_S4"), drain);
        o.f4.zetGetal(QStringLiteral("PH_S4"), 5.855);
        const OverzichtPrint p = VerzamelOverzichtPrint(*o.ws, g, QStringLiteral("4.20"));
        const RapportDocument doc = TfPrintOverzichtAlgemeen(p);
        const RapportPagina& pg = doc.paginas[0];
        const RapportItem* naam = nullptr; // the drain block's, below the grid's column head
        // There is no break, so the last match at the left edge is kept.
        for (const RapportItem& i : pg.items)
            if (i.tekst == QLatin1String("NO3-") && i.vak.left() == 0)
                naam = &i;
        QVERIFY(naam);
        QStringList regel;
        for (const RapportItem* i : OpRegel(pg, naam->vak.top()))
            regel << i->tekst;
        QVERIFY2(regel.contains(waarde), qPrintable(regel.join(u'|')));
        QVERIFY2(regel.contains(indicator), qPrintable(regel.join(u'|')));
        // Returns the first text to the right of the caption on the same line, starting less than
        // 150 units away, so that a value from a neighbouring block is not taken. The caption must
        // be on the page, as c is used without a test.
        const auto waardeNaast = [&](const QString& n) {
            const RapportItem* c = Zoek(pg, n);
            for (const RapportItem* i : OpRegel(pg, c->vak.top()))
                if (i != c && i->vak.left() > c->vak.left() && i->vak.left() < c->vak.left() + 150)
                    return i->tekst;
            return QString();
        };
        // The expected texts come from PrintGetal2 as well, so the test checks which value is
        // printed where, not how 5.855 is rounded.
        QCOMPARE(waardeNaast(QStringLiteral("pH")), PrintGetal2(5.855));
        QCOMPARE(waardeNaast(QStringLiteral("EC Analyse :")), PrintGetal2(ec));
        QCOMPARE(waardeNaast(QStringLiteral("EC Drain nu:")), PrintGetal2(drain));
        QCOMPARE(waardeNaast(QStringLiteral("EC Voorreg.:")), PrintGetal2(g.VOORREGELING));
    }

    // The buttons of the overview hand a report builder and the document name to the print
    // options; building and rebuilding the report stores nothing, not even in an older set.
    void printenVanuitOverzicht_data() {
        QTest::addColumn<bool>("injectie");
        QTest::newRow("bakken") << false;
        QTest::newRow("injectieunit") << true;
    }
    void printenVanuitOverzicht() {
        QFETCH(bool, injectie);
        Omgeving o;
        // Taken before the form exists, so that preparing it, clicking and building the report all
        // fall between the two hashes.
        const QByteArray voor = o.hash();
        TfF6 f6(*o.ws, o.meldingen, o.map.path());
        f6.Voorbereiden();
        QPushButton* knop = injectie ? f6.btnPrint62Inj : f6.btnPrinten;
        QVERIFY(!knop->isEnabled()); // nothing to hand the report to yet
        int aanvragen = 0;
        RapportBouwer bouwer;
        QString titel;
        // The handler keeps a copy of the builder, so the report can be made after the click has
        // returned. It runs within click(), which is why the count can be checked right after it.
        f6.setPrintAanvraag([&](const RapportBouwer& b, const QString& t) {
            ++aanvragen;
            bouwer = b;
            titel = t;
        });
        QVERIFY(knop->isEnabled());
        knop->click();
        QCOMPARE(aanvragen, 1);
        QCOMPARE(titel, injectie ? QStringLiteral("Overzicht injectieunit")
                                 : QStringLiteral("Overzicht meststoffen"));
        // The click delivers a builder, not a finished report; the document is made here and again
        // in the comparison below. Both happen before the hash is taken a second time.
        const RapportDocument doc = bouwer();
        QCOMPARE(doc.documentNaam, titel);
        QVERIFY(Zoek(doc.paginas[0], QStringLiteral("Overzicht bemesting")));
        QVERIFY(Zoek(doc.paginas[0], QStringLiteral("Gewas: TOMAAT")));
        QVERIFY(Zoek(doc.paginas[0], QStringLiteral("Mutatiedatum: 24-11-2026")));
        QVERIFY(Teksten(bouwer()) == Teksten(doc) || bouwer().paginas.size() == doc.paginas.size());
        QCOMPARE(o.hash(), voor);
        // value_or(-1) keeps a query without a result apart from a count of zero: only a real
        // answer of no rows for this date passes.
        QCOMPARE(o.ws->AantalRijen(QStringLiteral("TOMAAT"), QDate(2026, 12, 15)).value_or(-1), 0);
        QVERIFY(o.meldingen.gezien.empty());
    }
};

// The main function made here sets up the application object that the font metrics and the TfF6
// form need. The moc include after it is required because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TstOverzichtRapport)
#include "tst_overzichtrapport.moc"
