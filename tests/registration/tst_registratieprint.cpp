// "&Printen" of the register's windows: the report handed to the print options holds what the
// window shows, under the register's PDF caption. A real copy of the installation database.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "Database.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "RegisterModel.h"
#include "TFAanpas.h"
#include "TFAnalyseDrain.h"
#include "TFBerekenAanpas.h"
#include "TFGrfkAnalyse.h"
#include "TFMutTab.h"
#include "TcxControls.h"
#include "TfBerekenEC.h"
#include "TfStreefcijfers.h"
#include "helper_registermap.h"

namespace {

// The texts of one page line by line (same top), left to right.
QMap<int, QStringList> Regels(const RapportPagina& p) {
    // Collects the texts by rounded top, so small differences in height do not split a line: tops
    // of 99.8 and 100.2 both go under 100. Empty texts are left out, which means the size of a
    // line counts filled cells only.
    QMap<int, std::vector<std::pair<double, QString>>> op;
    for (const RapportItem& i : p.items)
        if (i.soort == RapportItem::Soort::Tekst && !i.tekst.isEmpty())
            op[qRound(i.vak.top())].push_back({i.vak.left(), i.tekst});
    QMap<int, QStringList> uit;
    for (auto it = op.begin(); it != op.end(); ++it) {
        // Items may come in any order on the page. The pairs sort by left edge, and at an equal
        // left edge by text.
        std::stable_sort(it->begin(), it->end());
        for (const auto& [x, t] : *it)
            uit[it.key()] << t;
    }
    return uit;
}
// Gives the texts of all pages in the order in which they were placed, for checks where only the
// presence of a text matters.
QStringList AlleTeksten(const RapportDocument& doc) {
    QStringList t;
    for (const RapportPagina& p : doc.paginas)
        for (const RapportItem& i : p.items)
            if (i.soort == RapportItem::Soort::Tekst)
                t << i.tekst;
    return t;
}
// Pages as pictures for a look when MESTSTOF_SCHERMAFDRUK names a folder.
void Bewaar(const RapportDocument& doc, const char* naam) {
    // Without the variable nothing is drawn, so a normal run writes no pictures.
    if (qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
        return;
    for (int i = 0; i < int(doc.paginas.size()); ++i)
        RapportPaginaAlsAfbeelding(doc, i, 96)
            .save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                  QStringLiteral("/%1_%2.png").arg(naam).arg(i + 1));
}
// Reads a number with a decimal comma. Text that is no number, an empty cell included, gives 0.
double Getal(const QString& s) {
    return QString(s).replace(u',', u'.').toDouble();
}

} // namespace

// Each test presses a window's print button and examines the report that would go to the print
// options. Those options are replaced by a hook that keeps the report builder and the caption;
// Rapport then runs the builder, and the helpers above turn its pages into lines of text to
// compare with the window.
class TstRegistratiePrint : public QObject {
    Q_OBJECT

    RegisterMap* map = nullptr;
    // Made anew by init for each test; the contexts refer to it, so it is deleted only after the
    // test's windows are gone.
    Database* db = nullptr;
    GescripteMeldingen* m = nullptr;
    bool lControle = false;
    // What the print options received.
    int aanvragen = 0;
    // Set by the hook in Ctx, checked in Rapport.
    QString pdfTitel;
    RapportBouwer bouwer;

    // Makes a context with a fixed date, dialogs that return at once, and a print hook that only
    // records. The flag selects the liquid fertilizers, which shows in the heading of the reports.
    RegistratieContext Ctx(bool lVloeibaar = false) {
        RegistratieContext c(*db, *m, map->pad(), QStringLiteral("TOMAAT"), lControle, lVloeibaar);
        c.vandaag = [] { return QDate(2026, 3, 10); };
        c.toonModaal = [](QDialog&) { return 0; };
        c.FPrintAanvraag = [this](const RapportBouwer& b, const QString& titel) {
            ++aanvragen;
            // The builder is kept and not run here. It runs when the test calls Rapport, so what
            // it reports can be examined apart from the button press.
            bouwer = b;
            pdfTitel = titel;
        };
        return c;
    }
    RapportDocument Rapport() {
        // QCOMPARE returns without a value when it fails, which is not allowed in a function that
        // returns a document. The lambda makes it legal; a failure is recorded and the function
        // goes on.
        [&] { QCOMPARE(pdfTitel, QStringLiteral("Overzicht vaste meststoffen")); }();
        return bouwer ? bouwer() : RapportDocument{};
    }
    // Adds one analysis. Na 4, Mn 7.5 and pH 5.8 are the same for all rows; the Na value matters
    // for the correction in omrekeningEC.
    void Voeg(const char* datum, const char* gewas, double ec, double no3, double k) {
        QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, GEMETEN_EC, NA_ANL, NO3_ANL, "
                                           "K_ANL, MN_ANL, PH) VALUES (?, ?, ?, 4, ?, ?, 7.5, 5.8)"),
                            QVariantList{datum, gewas, ec, no3, k}));
    }

private slots:
    // Resets the recorded print request as well as the data, so a count of 1 in a test means one
    // request from that test.
    void init() {
        map = new RegisterMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("tst_registratieprint"));
        QVERIFY(db->open(map->pad()));
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg")));
        QVERIFY(db->voerUit(QStringLiteral("UPDATE Streef SET CA = 4, K = 6, MG = 1.5")));
        QVERIFY(db->voerUit(QStringLiteral("UPDATE Adres SET BedrijfsNaam = 'Kwekerij Test'")));
        // The later date goes in first, so the order by date found in the list cannot come from
        // the order of insertion. The value 20.125 lies exactly between two roundings, which
        // registerLijst uses.
        Voeg("2026-02-01", "TOMAAT", 3.4, 20.125, 8);
        Voeg("2026-01-15", "TOMAAT", 3.0, 18.5, 7.25);
        Voeg("2026-02-01", "ROOS", 2.0, 10, 5);
        // Falls before the start of the year and so stays out of the register's list, while
        // grafiek, with its wider range, does include it.
        Voeg("2025-12-30", "TOMAAT", 3.0, 22, 6);
        m = new GescripteMeldingen;
        aanvragen = 0;
        pdfTitel.clear();
        bouwer = nullptr;
    }
    void cleanup() {
        db->sluit();
        delete db;
        delete m;
        delete map;
    }

    // The list: the rows of the grid, in the grid's order, each number as the grid holds it.
    void registerLijst_data() {
        QTest::addColumn<bool>("vloeibaar");
        QTest::newRow("vast") << false;
        QTest::newRow("vloeibaar") << true;
    }
    // Compares the printed list with the grid cell by cell, once for solid and once for liquid
    // fertilizers; the kind must change the heading, not the rows.
    void registerLijst() {
        QFETCH(bool, vloeibaar);
        TFAnalyseDrain w(Ctx(vloeibaar));
        QVERIFY(w.btnPrinten->isEnabled());
        w.btnPrinten->click();
        QCOMPARE(aanvragen, 1);
        const RapportDocument doc = Rapport();
        QCOMPARE(doc.orientatie, QPageLayout::Landscape);
        const QStringList teksten = AlleTeksten(doc);
        QVERIFY(teksten.contains(QStringLiteral("Overzicht drainwateranalyses")));
        QVERIFY(teksten.contains(vloeibaar ? QStringLiteral("Vloeibare Meststoffen.")
                                           : QStringLiteral("Vaste Meststoffen.")));
        QVERIFY(teksten.contains(QStringLiteral("Kwekerij Test")));
        // The start of the range and today's date. No analysis has either date, so these texts
        // must come from the heading.
        QVERIFY(teksten.contains(QStringLiteral("01-01-2026")));
        QVERIFY(teksten.contains(QStringLiteral("10-03-2026")));

        // Detail lines: those starting with a date below the column captions.
        QList<QStringList> regels;
        // A detail line has 21 texts: date, crop and 19 numbers. The valid date in the first place
        // tells it from the captions. The map runs from top to bottom, so the lines come in
        // printed order.
        for (const QStringList& r : Regels(doc.paginas[0]))
            if (r.size() == 21 && QDate::fromString(r[0], QStringLiteral("dd-MM-yyyy")).isValid())
                regels << r;
        QCOMPARE(regels.size(), w.model->rowCount());
        QCOMPARE(regels.size(), 2);
        const QStringList kolommen = RegisterKolommen();
        for (int i = 0; i < regels.size(); ++i) {
            QCOMPARE(regels[i][0], w.model->index(i, 0).data().toString());
            QCOMPARE(regels[i][1], w.model->index(i, 1).data().toString());
            for (int k = 0; k < 19; ++k) {
                // The report has its own column order, so the grid column is looked up by name.
                // The offset of 2 below skips date and crop.
                const int kolom = int(kolommen.indexOf(TfPrintAnalyses::kolommen()[k]));
                const double getoond = Getal(w.model->index(i, kolom).data().toString());
                // The number shown in the grid is formatted again as the report does, since the
                // grid may hold more decimals than are printed.
                QCOMPARE(regels[i][k + 2], RapportGetal(getoond));
            }
        }
        // The analysis of 15 January comes first, before that of 1 February.
        QCOMPARE(regels[0][2], QStringLiteral("18,50"));
        QCOMPARE(regels[1][2], QStringLiteral("20,12")); // 20,125 to the even neighbour

        // "Alle gewassen" prints the other crop too.
        w.cmbGewas->setCurrentIndex(0);
        w.btnPrinten->click();
        QVERIFY(AlleTeksten(Rapport()).contains(QStringLiteral("ROOS")));
    }

    // The conversion: both columns as shown; the reference EC is stored on print.
    void omrekeningEC() {
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QStringLiteral("N")));
        TFAnalyseDrain w(Ctx());
        // Row 1 is the analysis of 1 February, with EC 3.4 and NO3 20.125; the button converts the
        // current row.
        w.grid->setCurrentIndex(w.model->index(1, 2));
        QStringList links, rechts;
        QString opgeslagen;
        // Replaces the hook of this window's own context. Any other dialog is dismissed, and then
        // the lists stay empty and the count of 19 below fails.
        w.ctx.toonModaal = [&](QDialog& d) {
            auto* b = qobject_cast<TfBerekenEC*>(&d);
            if (!b)
                return 0;
            b->spinECWaarde->setValue(1.5);
            for (size_t i = 0; i < b->lblGeanalyseerd.size(); ++i) {
                links << b->lblGeanalyseerd[i]->text();
                rechts << b->lblOmgerekend[i]->text();
            }
            // Overwrites the stored value just before printing. If 1,50 is found afterwards, the
            // print itself wrote it and not the earlier change in the spin box.
            SchrijfIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QStringLiteral("0"));
            b->btnPrinten->click();
            opgeslagen = LeesIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QString());
            return 0;
        };
        w.BerekenClick();
        QCOMPARE(opgeslagen, QStringLiteral("1,50")); // stored by the print itself
        QCOMPARE(aanvragen, 1);
        const RapportDocument doc = Rapport();
        QCOMPARE(doc.documentNaam, QStringLiteral("Overzicht Berekende ec-waardes."));
        const QMap<int, QStringList> regels = Regels(doc.paginas[0]);
        const QStringList& titels = TFPrintCalcEC::rijTitels();
        QCOMPARE(links.size(), 19);
        int gevonden = 0;
        for (const QStringList& r : regels)
            if (r.size() == 3 && titels.contains(r[0])) {
                const auto i = titels.indexOf(r[0]);
                QCOMPARE(r[1], links[i]);
                QCOMPARE(r[2], rechts[i]);
                ++gevonden;
            }
        // Without this count the loop would pass on a report in which no line was recognised.
        QCOMPARE(gevonden, 19);
        // NO3 20,125 at EC 3,4 with Na 4: factor 1,5 / 3,0 = 0,5.
        QCOMPARE(rechts[0], QStringLiteral("10,06"));
        const QStringList teksten = AlleTeksten(doc);
        for (const char* t : {"Naar referentie-EC omgerekende analyse", "Vaste Meststoffen.", "01-02-2026",
                              "TOMAAT", "Referentie EC is 1,50.", "EC correctie: Na correctie."})
            QVERIFY2(teksten.contains(QString::fromUtf8(t)), t);
    }

    // The graph: "Grafiek.bmp" in the program folder, the same picture on the report.
    void grafiek() {
        // Checks three things: the picture file and the report hold the same image, a failed write
        // stops the print, and a window made without a context cannot print.
        RegistratieContext ctx = Ctx();
        const std::vector<AnalyseRij> rijen =
            LeesAnalyses(*db, {QStringLiteral("TOMAAT"), QDate(2000, 1, 1), QDate(2026, 12, 31)});
        // The three tomato analyses; the rose is left out by the crop in the filter.
        QCOMPARE(rijen.size(), size_t(3));
        TFGrfkAnalyse g(ctx, rijen, {"NO3_ANL", "K_ANL", "", "", ""});
        QVERIFY(g.btnPrinten->isEnabled());
        g.btnPrinten->click();
        QCOMPARE(aanvragen, 1);
        const QString pad = QDir(map->pad()).filePath(QStringLiteral("Grafiek.bmp"));
        QImageReader lezer(pad);
        QCOMPARE(lezer.format(), QByteArray("bmp"));
        const QImage bmp = lezer.read();
        // The size is fixed and does not depend on the window, which is never shown here.
        QCOMPARE(bmp.size(), QSize(1016, 527));
        const RapportDocument doc = Rapport();
        QCOMPARE(doc.documentNaam, QStringLiteral("Analyse Drainwater."));
        Bewaar(doc, "grafiek");
        bool beeld = false;
        for (const RapportItem& i : doc.paginas[0].items)
            if (i.soort == RapportItem::Soort::Afbeelding && i.vak.size() == QSizeF(1016, 527))
                beeld = i.afbeelding.convertToFormat(QImage::Format_RGB32) ==
                        bmp.convertToFormat(QImage::Format_RGB32);
        QVERIFY(beeld);
        QVERIFY(
            AlleTeksten(doc).contains(QStringLiteral("Grafisch overzicht van elementen uit analyse voor")));
        // The pattern ends in a star to catch a temporary file left beside the picture, with
        // something added after the extension.
        QVERIFY(QDir(map->pad()).entryList({QStringLiteral("*.bmp*")}, QDir::Files) ==
                QStringList{"Grafiek.bmp"});

        // A file that cannot be written: a message, nothing printed.
        QVERIFY(QFile::remove(pad));
        // A folder with the name of the picture makes writing the file impossible on any platform,
        // without touching access rights.
        QVERIFY(QDir(map->pad()).mkdir(QStringLiteral("Grafiek.bmp")));
        QVERIFY(!g.PrintGrafiek());
        // Still the one request from the first print: the failed one must not reach the print
        // options.
        QCOMPARE(aanvragen, 1);
        QCOMPARE(m->gezien.size(), size_t(1));
        QVERIFY(QString::fromStdString(m->gezien[0].tekst).startsWith(QStringLiteral("De grafiek kon niet")));

        // Shown without a program folder (no context), there is nothing to print with.
        TFGrfkAnalyse alleen(rijen, {"NO3_ANL"});
        QVERIFY(!alleen.btnPrinten->isEnabled());
    }

    // Each printed target is compared with the field in the window. The titles and the column
    // names run in the same order, so one index serves both.
    void streefcijfers() {
        TfStreefcijfers w(Ctx());
        w.btnPrinten->click();
        QCOMPARE(aanvragen, 1);
        const RapportDocument doc = Rapport();
        Bewaar(doc, "streef");
        const QMap<int, QStringList> regels = Regels(doc.paginas[0]);
        const QStringList& titels = TfPrintStreef::rijTitels();
        int gevonden = 0;
        for (const QStringList& r : regels)
            if (r.size() == 2 && titels.contains(r[0])) {
                QCOMPARE(r[1], w.veld(Streefcijfers::kolommen()[titels.indexOf(r[0])])->text());
                ++gevonden;
            }
        // Proves that all 15 lines were recognised; the loop alone would accept an empty report.
        QCOMPARE(gevonden, 15);
        // Follows from the targets set in init: 2 x 4 + 6 + 2 x 1.5 = 17, divided by ten is 1.7.
        QVERIFY(regels.values().contains(QStringList({"Streef-EC", "1,70"})));
        QVERIFY(regels.values().contains(QStringList({"Gewas:", "TOMAAT"})));
        QVERIFY(AlleTeksten(doc).contains(QStringLiteral("STREEFCIJFERS")));
    }

    void aanpassingen() {
        // Gives every NO3 range the same adjustment, so the result is 0.5 whichever range the
        // analysis falls in.
        QVERIFY(
            db->voerUit(QStringLiteral("UPDATE Ctrltab SET AANPASSING = 0.5 WHERE upper(PRODUKT) = 'NO3'")));
        TFAanpas w(Ctx(true), QStringLiteral("G"));
        // Set at the end of the hook. A check that fails inside the lambda leaves only the lambda,
        // and a hook that is never called would check nothing; this flag shows that it ran
        // through.
        bool getoond = false;
        w.FToonBereken = [&](TFBerekenAanpas& b) {
            b.btnPrinten->click();
            const RapportDocument doc = Rapport();
            QCOMPARE(doc.documentNaam, QStringLiteral("Aanpassingen printen"));
            Bewaar(doc, "aanpas");
            const QStringList teksten = AlleTeksten(doc);
            QVERIFY(teksten.contains(QStringLiteral("Overzicht teelt aanpassing van")));
            QVERIFY(teksten.contains(QStringLiteral("Vloeibare Meststoffen.")));
            QVERIFY(teksten.contains(b.lblDatum->text()));
            QVERIFY(teksten.contains(b.lblGewas->text().toUpper()));
            int gevonden = 0;
            for (const QStringList& r : Regels(doc.paginas[0])) {
                // A table line has a title and three values; other lines on the page are skipped.
                if (r.size() != 4 || !TFPrintCalcEC::rijTitels().contains(r[0]))
                    continue;
                const int i = int(TFPrintCalcEC::rijTitels().indexOf(r[0]));
                for (int k = 0; k < 3; ++k)
                    QCOMPARE(r[k + 1], b.grid->item(i, k)->text());
                // Counts the matched lines, so that a missing line does not go unnoticed.
                ++gevonden;
            }
            QCOMPARE(gevonden, 19);
            QCOMPARE(b.grid->item(0, 1)->text(), QStringLiteral("0,50"));
            getoond = true;
        };
        w.BerekenClick();
        QVERIFY(getoond);
        QCOMPARE(aanvragen, 1);
    }

    // The control table: every range 1 to 7 of the 14 elements; afterwards all products again.
    void controletabel() {
        TFMutTab w(Ctx());
        w.cmbGewas->setCurrentText(QStringLiteral("K"));
        int zichtbaar = 0;
        // Rows outside the choice are hidden and stay in the model, so rowCount does not change
        // and the visible rows have to be counted.
        for (int i = 0; i < w.model->rowCount(); ++i)
            zichtbaar += !w.grid->isRowHidden(i);
        QVERIFY(zichtbaar < w.model->rowCount());
        w.btnPrinten->click();
        QCOMPARE(aanvragen, 1);
        QCOMPARE(w.cmbGewas->currentText(), QStringLiteral("Alle produkten"));
        for (int i = 0; i < w.model->rowCount(); ++i)
            QVERIFY(!w.grid->isRowHidden(i));

        const RapportDocument doc = Rapport();
        QCOMPARE(doc.documentNaam, QStringLiteral("Printoverzicht aanpassingen"));
        Bewaar(doc, "muttab_echt");
        const QStringList teksten = AlleTeksten(doc);
        QCOMPARE(teksten.filter(QStringLiteral("Tabel van: ")).size(), 14);
        QVERIFY(!teksten.contains(QStringLiteral("Tabel van: NH4")));
        // Three cells for every row of the 14 elements with range 1 to 7.
        int cellen = 0;
        // The expected number of cells is derived from the model: three for each row of a printed
        // element with range 1 to 7, and none for other rows.
        for (const CtrlRegel& r : w.model->regels())
            cellen += TFPrintMuttab::elementen().contains(r.produkt, Qt::CaseInsensitive) && r.tabel >= 1 &&
                              r.tabel <= 7
                          ? 3
                          : 0;
        QVERIFY(cellen > 0);
        int getallen = 0;
        // The pattern is anchored at both ends, so only texts that are entirely a number with two
        // decimals count. Dates and headings do not match.
        for (const QString& t : teksten)
            getallen += QRegularExpression(QStringLiteral("^-?\\d+,\\d\\d$")).match(t).hasMatch();
        QCOMPARE(getallen, cellen);
        // K range 1 of the table stands in the K block's line 1.
        const CtrlRegel* k1 = nullptr;
        // Looks up the row in the model, so the test follows the installed table instead of a
        // fixed number.
        for (const CtrlRegel& r : w.model->regels())
            if (r.produkt.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0 && r.tabel == 1)
                k1 = &r;
        QVERIFY(k1);
        QVERIFY(teksten.contains(RapportGetal(k1->max)));
    }

    // Without print options (nothing wired), printing says so and goes on.
    void zonderPrintopties() {
        RegistratieContext ctx = Ctx();
        ctx.FPrintAanvraag = nullptr;
        TFMutTab w(ctx);
        w.btnPrinten->click();
        QCOMPARE(aanvragen, 0);
        QCOMPARE(m->gezien.size(), size_t(1));
        QVERIFY(w.isEnabled());
    }
};

// Starts the application and runs the tests; the moc output included after it is needed because
// the class is defined in a source file.
QTEST_MAIN(TstRegistratiePrint)
#include "tst_registratieprint.moc"
