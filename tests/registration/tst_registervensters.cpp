// The register's windows offscreen, on a copy of the installation database, with scripted messages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QtTest>

#include "Database.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "RegisterModel.h"
#include "TFAnalyseDrain.h"
#include "TFGrfkAnalyse.h"
#include "TFSelElement.h"
#include "TfBerekenEC.h"
#include "TfECAnalyseNACL.h"
#include "helper_registermap.h"

// Drives the register's windows, mostly through the controls a user would touch, and checks both
// what they show and what ends up in the database and in MEST.INI. Before every test, init stores
// three analyses and makes a fresh list of scripted answers. Ctx builds the context a window gets,
// with a fixed today and a hook that takes the place of modal display, notes which dialogs were
// opened and reads a graph's contents into the fields below. Tests queue answers before the step
// that asks and read gezien afterwards. Windows are locals of a test, so they are gone before
// cleanup closes the database.
class TstRegisterVensters : public QObject {
    Q_OBJECT

    RegisterMap* map = nullptr;
    Database* db = nullptr;
    GescripteMeldingen* m = nullptr;
    // Passed on by Ctx; tests that post without the question about saving set it to false before
    // they build a window.
    bool lControle = true;
    QStringList getoond; // windows shown modally
    TFSelElement* laatsteSel = nullptr;
    QStringList grafiekElementen;
    QString grafiekNotitie;      // what the graph shown says under its chart
    QList<QPointF> grafiekLijn;  // its first line
    QDateTime grafiekAsEinde;    // the end of its time axis

    // Builds a context with today fixed, so that the window's date limits can be foretold.
    // toonModaal returns at once instead of running the dialog, because a modal loop would wait
    // for a user who is not there. The dialog's contents are copied into fields here, for use
    // after the dialog is gone.
    RegistratieContext Ctx(const QString& gewas, QDate vandaag) {
        RegistratieContext c(*db, *m, map->pad(), gewas, lControle);
        c.vandaag = [vandaag] { return vandaag; };
        c.toonModaal = [this](QDialog& d) {
            getoond << d.windowTitle();
            if (auto* g = qobject_cast<TFGrfkAnalyse*>(&d)) {
                for (const QString& e : g->Element)
                    grafiekElementen << e;
                // isHidden is asked because the dialog itself is not shown: isVisible would be
                // false for a label in an unshown window even if it were meant to be seen.
                grafiekNotitie = g->lblNietOmgerekend->isHidden() ? QString() : g->lblNietOmgerekend->text();
                grafiekLijn = g->Series[0]->points();
                // value(0) gives a null pointer when there is no horizontal axis, and the cast
                // then leaves the end untouched.
                if (auto* as = qobject_cast<QDateTimeAxis*>(g->ChartLijn->axes(Qt::Horizontal).value(0)))
                    grafiekAsEinde = as->max();
            }
            return 0;
        };
        return c;
    }
    // Writes straight to the table, past the windows' checks. MN_ANL is 7.5 in every row stored
    // here, a value the conversion must leave as it is.
    void Voeg(const char* datum, const char* gewas, double ec, double na, double no3) {
        QVERIFY(db->voerUit(
            QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, GEMETEN_EC, NA_ANL, NO3_ANL, MN_ANL) "
                           "VALUES (?, ?, ?, ?, ?, 7.5)"),
            QVariantList{datum, gewas, ec, na, no3}));
    }
    // Leaves a picture in the temporary folder for a person to look at; no test depends on it.
    static void Bewaar(QWidget& w, const char* naam) {
        w.grab().save(QDir::temp().filePath(QStringLiteral("h13_%1.png").arg(QLatin1String(naam))));
    }

private slots:
    // Three analyses around New Year: a tomato row on either side of the turn to 2026 and a rose
    // row on 1 January. Both tomato rows have EC 3.0, so with a reference of 2.4 the factor 0.8
    // applies to either.
    void init() {
        map = new RegisterMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("tst_vensters"));
        QVERIFY(db->open(map->pad()));
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg")));
        // There is no WHERE: every target row gets these values, so results that rest on them do
        // not vary with the copied database.
        QVERIFY(db->voerUit(QStringLiteral("UPDATE Streef SET CA = 10, K = 8, MG = 4.5")));
        Voeg("2026-01-01", "TOMAAT", 3.0, 6.0, 20.0);
        Voeg("2026-01-01", "ROOS", 2.0, 1.0, 10.0);
        Voeg("2025-12-30", "TOMAAT", 3.0, 6.0, 22.0);
        m = new GescripteMeldingen;
        // The test object lives on between tests, so lists filled by the previous one must be
        // emptied.
        getoond.clear();
        grafiekElementen.clear();
    }
    void cleanup() {
        db->sluit();
        delete db;
        delete m;
        delete map;
    }

    void activatie_data() {
        QTest::addColumn<QString>("actief");
        QTest::addColumn<QString>("keuze");
        QTest::addColumn<int>("rijen");
        // The row of 30-12-2025 lies before the starting date, which leaves one of the two tomato
        // rows.
        QTest::newRow("1 januari, actief gewas (andere schrijfwijze)") << "tomaat"
                                                                       << "TOMAAT" << 1;
        // A crop without analyses falls back to the entry for all crops, with both analyses of 1
        // January.
        QTest::newRow("actief gewas zonder analyses") << "PAPRIKA"
                                                      << "Alle gewassen" << 2;
    }
    void activatie() {
        QFETCH(QString, actief);
        QFETCH(QString, keuze);
        QFETCH(int, rijen);
        TFAnalyseDrain w(Ctx(actief, QDate(2026, 1, 1)));
        QCOMPARE(w.windowTitle(), QStringLiteral("Analyses drainwater overzicht/wijzigen."));
        QCOMPARE(w.cmbGewas->currentText(), keuze);
        QCOMPARE(w.cmbGewas->itemText(0), QStringLiteral("Alle gewassen"));
        QCOMPARE(w.DateVanDatum->date(), QDate(2026, 1, 1));
        QCOMPARE(w.model->rowCount(), rijen);
        QCOMPARE(w.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
        QCOMPARE(w.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Gewas"));
        // Element names with their units, and every head whole in its column.
        QCOMPARE(w.model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("NO3\nmmol/l"));
        QCOMPARE(w.model->headerData(20, Qt::Horizontal).toString(), QStringLiteral("EC\nmS/cm"));
        QCOMPARE(w.model->headerData(22, Qt::Horizontal).toString(), QStringLiteral("Ref. NO3\nmmol/l"));
        // How wide a head must be depends on the font, so the header's own size hint is the
        // measure, not a fixed number.
        for (int k = 0; k < w.model->columnCount(); ++k)
            QVERIFY2(w.grid->columnWidth(k) >= w.grid->horizontalHeader()->sectionSizeHint(k),
                     qPrintable(w.model->headerData(k, Qt::Horizontal).toString()));
        // "Alle gewassen" keeps the date range.
        w.cmbGewas->setCurrentIndex(0);
        QCOMPARE(w.model->rowCount(), 2);
        w.show();
        Bewaar(w, "register");
    }

    // A cell editor opened and left unchanged (by Enter or by moving on), then the window closed:
    // nothing asked, nothing stored.
    void onaangeroerdeCel_data() {
        QTest::addColumn<int>("kolom");
        QTest::addColumn<bool>("enter");
        QTest::newRow("date, Enter") << 0 << true;
        QTest::newRow("crop, Tab") << 1 << false;
        QTest::newRow("NO3, Enter") << 2 << true;
        QTest::newRow("empty number, Tab") << 5 << false;
    }
    void onaangeroerdeCel() {
        QFETCH(int, kolom);
        QFETCH(bool, enter);
        QFile f(map->pad() + QStringLiteral("/ADSData/Meststoffen.sqlite"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte, so a write to another column or table would be
        // noticed too.
        const QByteArray voor = f.readAll();
        f.close();
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1)));
        w.show();
        w.activateWindow();
        // focusWidget below is null unless the window is active, so the test must wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QModelIndex i = w.model->index(0, kolom);
        w.grid->setFocus();
        w.grid->setCurrentIndex(i);
        w.grid->edit(i);
        // The cell editor takes the focus when it opens; if the grid still has it, no editor was
        // opened.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w.grid);
        QTest::keyClick(editor, enter ? Qt::Key_Return : Qt::Key_Tab);
        // The view commits the editor by a queued call, so the events have to run before the model
        // is asked.
        QCoreApplication::processEvents();
        QVERIFY(!w.model->HeeftWijziging());
        // With lControle on, a change still pending would raise a question here, and gezien would
        // not stay empty.
        w.reject();
        QVERIFY2(m->gezien.empty(), m->gezien.empty() ? "" : m->gezien[0].tekst.c_str());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == voor);
    }

    void leegBereik() {
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1)));
        w.DateVanDatum->setDate(QDate(2026, 2, 1));
        QCOMPARE(w.model->rowCount(), 0);
        QVERIFY(!w.lblHint->isHidden());
        // Both handlers have to stop with a message before they open a dialog; getoond would show
        // one that did not.
        w.BerekenClick();
        w.GrafiekClick();
        QCOMPARE(m->gezien.size(), size_t(2));
        QCOMPARE(m->gezien[0].tekst, std::string("Er zijn geen analyses in deze selectie."));
        QVERIFY(getoond.isEmpty());
    }

    // The first days of a year: the range from 1 January is empty, older analyses exist. The window
    // says when the last one was and offers the last twelve months.
    void beginVanHetJaar() {
        // Lies within the twelve months up to the fixed today of 3 January 2027 but before 1
        // January, so the opening range misses it.
        Voeg("2026-12-15", "TOMAAT", 3.0, 6.0, 21.0);
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2027, 1, 3)));
        QCOMPARE(w.DateVanDatum->date(), QDate(2027, 1, 1));
        QCOMPARE(w.model->rowCount(), 0);
        QVERIFY(!w.lblHint->isHidden());
        QCOMPARE(w.lblHint->text(), QStringLiteral("Er zijn geen analyses in deze selectie. De laatste analyse "
                                                   "daarvoor is van 15-12-2026."));
        QVERIFY(!w.btnLaatsteJaar->isHidden());
        w.btnLaatsteJaar->click();
        // Twelve months counted with today in them: 04-01-2026 up to 03-01-2027. The older rows of
        // 01-01-2026 and 30-12-2025 stay outside.
        QCOMPARE(w.DateVanDatum->date(), QDate(2026, 1, 4));
        QCOMPARE(w.model->rowCount(), 1);
        QVERIFY(w.lblHint->isHidden() && w.btnLaatsteJaar->isHidden());
        // Another crop with only analyses older than that: named, and nothing more to offer.
        w.DateVanDatum->setDate(QDate(2026, 6, 1));
        w.cmbGewas->setCurrentIndex(w.cmbGewas->findText(QStringLiteral("ROOS")));
        QCOMPARE(w.model->rowCount(), 0);
        QVERIFY(w.lblHint->text().endsWith(QStringLiteral("is van 01-01-2026.")));
        // The range starts on 1 June, so going back to 4 January is still a wider search and the
        // button is offered.
        QVERIFY(!w.btnLaatsteJaar->isHidden());
        w.btnLaatsteJaar->click();
        QCOMPARE(w.model->rowCount(), 0);
        // The range already starts where the button would put it, so pressing again could not
        // help.
        QVERIFY(w.btnLaatsteJaar->isHidden());
        QVERIFY(m->gezien.empty());
    }

    void nieuweRegelEnVerwijderen() {
        lControle = false;
        TFAnalyseDrain w(Ctx(QStringLiteral("ROOS"), QDate(2026, 1, 5)));
        m->antwoord(MeldAntwoord::Cancel);
        w.NieuweRegelClick();
        QCOMPARE(w.model->rowCount(), 1);
        m->antwoord(MeldAntwoord::Ok);
        w.NieuweRegelClick();
        QCOMPARE(m->gezien.back().tekst, std::string("Wilt u een nieuwe regel toevoegen?"));
        QCOMPARE(w.model->rowCount(), 2);
        QCOMPARE(w.model->data(w.model->index(1, 0)).toString(), QStringLiteral("05-01-2026"));
        w.accept(); // closing posts the new row
        QCOMPARE(
            db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE DATUM = '2026-01-05'"))->toInt(),
            1);

        TFAnalyseDrain w2(Ctx(QStringLiteral("ROOS"), QDate(2026, 1, 5)));
        w2.show();
        QVERIFY(QTest::qWaitForWindowActive(&w2));
        w2.grid->setFocus();
        w2.grid->setCurrentIndex(w2.model->index(0, 2));
        // Drops what the first window asked, so the counts below are about deleting alone.
        m->gezien.clear();
        // Cancel is the default: a bare Ctrl+Del answered by default deletes nothing.
        QTest::keyClick(w2.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(m->gezien.size(), size_t(1));
        QCOMPARE(m->gezien[0].tekst, std::string("Wilt u deze regel verwijderen?"));
        QCOMPARE(int(m->gezien[0].standaard), int(MeldAntwoord::Cancel));
        QCOMPARE(w2.model->rowCount(), 2);
        m->antwoord(MeldAntwoord::Ok);
        QTest::keyClick(w2.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w2.model->rowCount(), 1);
        QCOMPARE(
            db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE SOORTGEWAS = 'ROOS'"))->toInt(),
            1);
    }

    // A date is typed with dots, slashes or dashes; the full-stop rule is for number cells only.
    void datumTypen_data() {
        QTest::addColumn<int>("kolom");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("kolomNaam");
        QTest::addColumn<QVariant>("opgeslagen");
        QTest::newRow("punten") << 0 << "02.01.2026" << "DATUM" << QVariant("2026-01-02");
        QTest::newRow("schuine strepen") << 0 << "02/01/2026" << "DATUM" << QVariant("2026-01-02");
        QTest::newRow("streepjes") << 0 << "02-01-2026" << "DATUM" << QVariant("2026-01-02");
        QTest::newRow("getal met punt") << 2 << "12.5" << "NO3_ANL" << QVariant(12.5);
    }
    void datumTypen() {
        QFETCH(int, kolom);
        QFETCH(QString, getypt);
        QFETCH(QString, kolomNaam);
        QFETCH(QVariant, opgeslagen);
        lControle = false;
        TFAnalyseDrain w(Ctx(QStringLiteral("ROOS"), QDate(2026, 1, 5)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.model->rowCount(), 1);
        const QModelIndex cel = w.model->index(0, kolom);
        w.grid->setFocus();
        w.grid->setCurrentIndex(cel);
        w.grid->edit(cel);
        // The view hands out the open editor as the cell's index widget; null means that no editor
        // opened.
        auto* editor = qobject_cast<QLineEdit*>(w.grid->indexWidget(cel));
        QVERIFY(editor);
        // Typing replaces selected text; without this the keys could be added to the old value.
        editor->selectAll();
        QTest::keyClicks(editor, getypt);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor queued
        QVERIFY2(m->gezien.empty(), m->gezien.empty() ? "" : m->gezien[0].tekst.c_str());
        QCOMPARE(w.model->HeeftWijziging(), true);
        w.accept();
        const auto waarde =
            db->eersteWaarde(QStringLiteral("SELECT %1 FROM Reg WHERE SOORTGEWAS = 'ROOS'").arg(kolomNaam));
        QVERIFY(waarde);
        // The type of the expected value decides how the stored one is compared: a number as a
        // number, a date by its first ten characters, without any time behind it.
        if (opgeslagen.typeId() == QMetaType::Double)
            QCOMPARE(waarde->toDouble(), opgeslagen.toDouble());
        else
            QCOMPARE(waarde->toString().left(10), opgeslagen.toString());
    }

    // Under "Alle gewassen" a new analysis starts in the crop column and is never stored without
    // one; rows that were stored without a crop are listed under "(zonder gewas)".
    void nieuweRegelZonderGewas() {
        lControle = false;
        QVERIFY(db->voerUit(QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL) VALUES "
                                           "('2026-01-02', '', 1), ('2026-01-03', NULL, 2)")));
        TFAnalyseDrain w(Ctx(QStringLiteral("PAPRIKA"), QDate(2026, 1, 5)));
        QCOMPARE(w.cmbGewas->currentText(), QStringLiteral("Alle gewassen"));
        QCOMPARE(w.cmbGewas->itemText(w.cmbGewas->count() - 1), QStringLiteral("(zonder gewas)"));
        // A crop stored blank must not turn up as a blank entry; its rows are reached through the
        // last one.
        for (int i = 0; i < w.cmbGewas->count(); ++i)
            QVERIFY(!w.cmbGewas->itemText(i).trimmed().isEmpty());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int rijenVoor = w.model->rowCount();
        m->antwoord(MeldAntwoord::Ok);
        w.NieuweRegelClick();
        const int r = w.model->rowCount() - 1;
        QCOMPARE(r, rijenVoor);
        QCOMPARE(w.grid->currentIndex(), w.model->index(r, 1));
        QVERIFY(qobject_cast<QLineEdit*>(w.grid->indexWidget(w.model->index(r, 1))));

        // Posting without a crop is refused; closing asks, and No keeps the window and the row.
        m->gezien.clear();
        // Refused even with lControle off: the crop is a condition for storing, not a matter of
        // confirming.
        QVERIFY(!w.model->Post());
        QCOMPARE(m->gezien.back().tekst, std::string("Vul het gewas in."));
        m->antwoord(MeldAntwoord::No);
        w.accept();
        QVERIFY(w.isVisible());
        QCOMPARE(w.model->rowCount(), r + 1);
        // Counts in the table itself and covers NULL and blanks alike; it must stay at 2 for as
        // long as the unfinished new row is not stored.
        const auto zonder = [this] {
            return db
                ->eersteWaarde(QStringLiteral(
                    "SELECT count(*) FROM Reg WHERE SOORTGEWAS IS NULL OR trim(SOORTGEWAS) = ''"))
                ->toInt();
        };
        QCOMPARE(zonder(), 2);

        // With a crop it is stored, in upper case.
        QVERIFY(w.model->setData(w.model->index(r, 1), QStringLiteral("paprika")));
        w.accept();
        QVERIFY(!w.isVisible());
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE SOORTGEWAS = 'PAPRIKA'"))
                     ->toInt(),
                 1);
        QCOMPARE(zonder(), 2);

        // "(zonder gewas)" shows exactly the two rows without a crop, to be repaired.
        TFAnalyseDrain w2(Ctx(QStringLiteral("PAPRIKA"), QDate(2026, 1, 5)));
        w2.cmbGewas->setCurrentIndex(w2.cmbGewas->count() - 1);
        QCOMPARE(w2.model->rowCount(), 2);
        QVERIFY(w2.model->setData(w2.model->index(0, 1), QStringLiteral("roos")));
        QVERIFY(w2.model->Post());
        QCOMPARE(zonder(), 1);

        // Closing with an empty new row: Yes leaves it unstored.
        TFAnalyseDrain w3(Ctx(QStringLiteral("KOMKOMMER"), QDate(2026, 1, 5)));
        QCOMPARE(w3.cmbGewas->currentIndex(), 0);
        // Ok is for adding the row, Yes further down for closing without storing it; both are
        // queued just before the step that asks.
        m->antwoord(MeldAntwoord::Ok);
        w3.NieuweRegelClick();
        m->antwoord(MeldAntwoord::Yes);
        w3.accept();
        QCOMPARE(zonder(), 1);
        // The one row of 5 January is the PAPRIKA stored above; storing w3's row would have made
        // it 2.
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE DATUM = '2026-01-05'"))->toInt(),
                 1);
    }

    void correctieKeuze_data() {
        QTest::addColumn<QString>("opgeslagen");
        QTest::addColumn<int>("getoond");
        QTest::addColumn<int>("gekozen");
        QTest::addColumn<QString>("daarna");
        // The button indexes are 0 for G, 1 for N and 2 for C; a gekozen of -1 means that no
        // button is pressed.
        QTest::newRow("G, kies C") << "G" << 0 << 2 << "C";
        // An unknown letter is shown as N, but storing N on closing would change a setting nobody
        // touched.
        QTest::newRow("anders toont N, blijft staan") << "Q" << 1 << -1 << "Q";
        QTest::newRow("C blijft C") << "C" << 2 << -1 << "C";
    }
    void correctieKeuze() {
        QFETCH(QString, opgeslagen);
        // This local number hides the list of window titles with the same name.
        QFETCH(int, getoond);
        QFETCH(int, gekozen);
        QFETCH(QString, daarna);
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), opgeslagen));
        GescripteMeldingen meldingen;
        TfECAnalyseNACL w(map->pad(), meldingen);
        QVERIFY(w.rbKeuze[getoond]->isChecked());
        if (gekozen >= 0)
            w.rbKeuze[gekozen]->setChecked(true);
        w.show();
        Bewaar(w, "nacl");
        QTest::keyClick(&w, Qt::Key_Escape); // Escape closes and stores too
        QCOMPARE(LeesIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QString()), daarna);
        QVERIFY(meldingen.gezien.empty());
    }

    // A choice that cannot be stored (MEST.INI is no plain file here) is told once and the window
    // stays open, as the other settings windows do.
    void correctieKeuzeNietOpgeslagen() {
        QTemporaryDir tmp;
        // A folder with this name cannot be opened as a file for writing, which makes storing fail
        // without a change to access rights.
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("MEST.INI")));
        GescripteMeldingen meldingen;
        TfECAnalyseNACL w(tmp.path(), meldingen);
        w.show();
        // Whichever button is on, the next one round is chosen, for instance 2 to 0, so there is a
        // real change to store.
        const int iGeopend = w.rbKeuze[0]->isChecked() ? 0 : w.rbKeuze[1]->isChecked() ? 1 : 2;
        w.rbKeuze[(iGeopend + 1) % 3]->setChecked(true);
        w.reject(); // Escape or the close box
        QCOMPARE(int(meldingen.gezien.size()), 1);
        QVERIFY2(QString::fromStdString(meldingen.gezien[0].tekst)
                     .startsWith(QStringLiteral("De keuze voor de EC-correctie")),
                 meldingen.gezien[0].tekst.c_str());
        QVERIFY(w.isVisible());
    }

    // The conversion window closed untouched, by its button, Escape or the close box, leaves
    // MEST.INI as it was, also when the stored reference EC is not written with two decimals.
    void berekenECOnaangeroerd_data() {
        QTest::addColumn<int>("hoe");
        QTest::newRow("button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void berekenECOnaangeroerd() {
        QFETCH(int, hoe);
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QStringLiteral("N")));
        // With one decimal on purpose: written back from a two-decimal field it would become 2,40
        // and the file would differ.
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QStringLiteral("2,4")));
        // Reads raw bytes rather than the values, so that a changed notation or order counts as a
        // change.
        const auto ini = [&] {
            QFile f(IniPad(map->pad()));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray voor = ini();
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1)));
        TfBerekenEC b(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1)), w.model->Analyse(0));
        b.show();
        if (hoe == 0) {
            for (QPushButton* k : b.findChildren<QPushButton*>())
                if (k->text() == QLatin1String("&Sluiten"))
                    k->click();
        } else if (hoe == 1) {
            QTest::keyClick(&b, Qt::Key_Escape);
        } else {
            // close sends a close event, the route of the window's close box; Escape arrives as a
            // key press and ends in the dialog's reject.
            b.close();
        }
        QVERIFY(!b.isVisible());
        QVERIFY(ini() == voor);
        QVERIFY(m->gezien.empty());
    }

    // The worked row through the window: reference 2,4 and choice N give NO3 20,00 / 20,00; G gives 16,00.
    void berekenEC() {
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QStringLiteral("N")));
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QStringLiteral("2,4")));
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1)));
        RegistratieContext ctx = Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1));
        TfBerekenEC b(ctx, w.model->Analyse(0));
        QCOMPARE(b.windowTitle(), QStringLiteral("Omrekenen naar nieuwe EC-Waarde."));
        QCOMPARE(b.lblGeanalyseerd[0]->text(), QStringLiteral("20,00"));
        QCOMPARE(b.lblOmgerekend[0]->text(), QStringLiteral("20,00"));
        QCOMPARE(b.lblOmgerekend[11]->text(), QStringLiteral("7,50"));      // Mn unchanged
        QCOMPARE(b.lblGeanalyseerd[9]->text(), b.lblOmgerekend[9]->text()); // Na unchanged
        // The open window is not told of this change. G scales by reference over measured EC, 2.4
        // / 3.0 = 0.8, so NO3 goes from 20 to 16.
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QStringLiteral("G")));
        // Setting a spin box to the value it already has gives no signal, so it is moved to 2.41
        // first; going back to 2.4 then makes the window calculate again with the new choice.
        b.spinECWaarde->setValue(2.41);
        b.spinECWaarde->setValue(2.4);
        QCOMPARE(b.lblOmgerekend[0]->text(), QStringLiteral("16,00"));
        QTest::keyClicks(b.spinECWaarde, QString()); // nothing typed
        b.show();
        Bewaar(b, "berekenec");
        b.btnReferentie->click();
        QCOMPARE(b.spinECWaarde->value(), 3.7);
        // Replaces the 3.7 that the button put in the field, so accept has to store 2,35, the
        // value on show at that moment.
        b.spinECWaarde->setValue(2.35);
        b.accept();
        QCOMPARE(LeesIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QString()), QStringLiteral("2,35"));
        // Through the register: the title names the row's date.
        w.BerekenClick();
        // b was shown directly and is missing here, since getoond is filled through toonModaal
        // alone.
        QCOMPARE(getoond, QStringList{"Omrekenen naar nieuwe EC-Waarde."});
    }

    void vijfElementen() {
        TFSelElement s(Ctx(QString(), QDate(2026, 1, 1)), {});
        // Wide enough that the title bar does not shorten its caption.
        QFont vet = s.font();
        vet.setBold(true);
        // Measured in bold because a title bar may draw its caption that way; the window must be
        // able to hold it at its smallest.
        QVERIFY(s.minimumWidth() > QFontMetrics(vet).horizontalAdvance(s.windowTitle()));
        QCOMPARE(s.cbElement.size(), size_t(18));
        QCOMPARE(s.cbElement[0]->text(), QStringLiteral("PH"));
        QCOMPARE(s.cbElement[17]->text(), QStringLiteral("Si"));
        for (int i = 0; i < 5; ++i)
            s.cbElement[size_t(i)]->click();
        QCOMPARE(s.iSelected, 5);
        // At five ticks a box not yet ticked is switched off; unticking one brings the count to 4
        // and frees it again.
        QVERIFY(!s.cbElement[5]->isEnabled());
        s.cbElement[5]->click(); // a disabled box cannot be ticked
        QCOMPARE(s.iSelected, 5);
        s.cbElement[2]->click();
        QCOMPARE(s.iSelected, 4);
        QVERIFY(s.cbElement[5]->isEnabled());
        s.show();
        Bewaar(s, "selelement");
    }

    // "&Grafiek": two elements give two active series; the graph table is converted, the register not.
    void grafiek() {
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QStringLiteral("G")));
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QStringLiteral("2,4")));
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1)));
        w.DateVanDatum->setDate(QDate(2025, 1, 1));
        RegistratieContext ctx = Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 1));
        TFSelElement s(ctx, LeesAnalyses(*db, w.model->filter()));
        s.cbElement[2]->click();  // NO3
        s.cbElement[12]->click(); // Mn
        // Fills tGrafiek with the converted rows and hands the graph to toonModaal, where Ctx
        // notes its elements.
        s.Selecteer();
        // There are five places however few boxes are ticked, the unused ones empty and at the
        // end.
        QCOMPARE(s.aElementen, (QStringList{"NO3_ANL", "MN_ANL", "", "", ""}));
        QCOMPARE(grafiekElementen, (QStringList{"NO3_ANL", "MN_ANL", "", "", ""}));
        QCOMPARE(s.tGrafiek.rijen(), size_t(2));
        QCOMPARE(s.tGrafiek.waarde(0, QStringLiteral("NO3_ANL")), 17.6); // 22 x 0,8, by date
        QCOMPARE(s.tGrafiek.waarde(1, QStringLiteral("MN_ANL")), 7.5);
        // The conversion must not reach the table, which still has to hold 22 and not 17.6.
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT NO3_ANL FROM Reg WHERE DATUM = '2025-12-30'"))
                     ->toDouble(),
                 22.0);

        TFGrfkAnalyse g(s.tGrafiek, s.aElementen);
        QCOMPARE(g.ChartLijn->title(), QStringLiteral("Grafiek analyse."));
        QVERIFY(g.Series[0]->isVisible() && g.Series[1]->isVisible());
        QVERIFY(!g.Series[2]->isVisible() && !g.Series[4]->isVisible());
        // The legend names the element as the element boxes do, with its unit.
        QCOMPARE(g.Series[0]->name(), QStringLiteral("NO3 (mmol/l)"));
        QCOMPARE(g.Series[1]->name(), QStringLiteral("Mn (µmol/l)"));
        QCOMPARE(g.Series[0]->count(), 2);
        QVERIFY(g.Series[0]->at(0).x() < g.Series[0]->at(1).x());
    }

    // The newest analysis without a measured EC: drawn as analysed, so the line and the axis run to
    // it, and named under the chart; the converted ones stay converted.
    void grafiekZonderEC() {
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECAnalyse"), QStringLiteral("G")));
        QVERIFY(SchrijfIniWaarde(map->pad(), QStringLiteral("ECWaarde"), QStringLiteral("2,4")));
        // An EC of 0 means not measured, and as the divisor in 2.4 / EC it would give no usable
        // factor.
        Voeg("2026-01-05", "TOMAAT", 0.0, 0.0, 30.0);
        TFAnalyseDrain w(Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 5)));
        w.DateVanDatum->setDate(QDate(2025, 1, 1));
        RegistratieContext ctx = Ctx(QStringLiteral("TOMAAT"), QDate(2026, 1, 5));
        TFSelElement s(ctx, LeesAnalyses(*db, w.model->filter()));
        s.cbElement[2]->click(); // NO3
        s.Selecteer();
        QCOMPARE(grafiekLijn.size(), 3);
        QCOMPARE(grafiekLijn[0].y(), 17.6); // 22 x 0,8
        QCOMPARE(grafiekLijn[1].y(), 16.0); // 20 x 0,8
        QCOMPARE(grafiekLijn[2].y(), 30.0); // as analysed
        // Points are placed at noon of their day, which the comparison in milliseconds has to
        // match.
        const QDateTime laatste(QDate(2026, 1, 5), QTime(12, 0));
        QCOMPARE(grafiekLijn[2].x(), double(laatste.toMSecsSinceEpoch()));
        QVERIFY(grafiekAsEinde >= laatste);
        QCOMPARE(grafiekNotitie, QStringLiteral("Niet omgerekend naar de referentie-EC (geen gemeten EC), "
                                                "getekend zoals geanalyseerd: 05-01-2026"));
    }

    void tweeDDrieD() {
        std::vector<AnalyseRij> rijen;
        for (int i = 0; i < 20; ++i) {
            AnalyseRij r;
            // Here DATUM is a Julian day number. Twenty weekly analyses run from 1 January to 14
            // May 2026 (19 x 7 = 133 days), and the remainders of i make the five lines go up and
            // down in small ranges, such as 10 to 14 for NO3.
            r[QStringLiteral("DATUM")] = double(QDate(2026, 1, 1).addDays(i * 7).toJulianDay());
            r[QStringLiteral("NO3_ANL")] = 10 + i % 5;
            r[QStringLiteral("K_ANL")] = 6 + i % 3;
            r[QStringLiteral("CA_ANL")] = 8 - i % 4;
            r[QStringLiteral("MG_ANL")] = 3 + i % 2;
            r[QStringLiteral("PH")] = 5.5 + (i % 3) * 0.2;
            rijen.push_back(r);
        }
        TFGrfkAnalyse g(rijen, {"NO3_ANL", "K_ANL", "CA_ANL", "MG_ANL", "PH"});
        g.show();
        const QImage plat = g.Afbeelding(QSize(1016, 527));
        // The test fixes 1 and 4 as flat and 30 as 3D; the switch lies somewhere between 4 and 30.
        g.scbDiepte->setValue(4);
        QVERIFY(!g.is3D());
        g.scbDiepte->setValue(30);
        QVERIFY(g.is3D());
        const QImage diep = g.Afbeelding(QSize(1016, 527));
        QVERIFY(plat != diep);
        plat.save(QDir::temp().filePath(QStringLiteral("h13_grafiek2d.png")));
        diep.save(QDir::temp().filePath(QStringLiteral("h13_grafiek3d.png")));
        // Yellow and white lines stand on a plot that is neither.
        const auto telt = [](const QImage& b, QColor c) {
            int n = 0;
            for (int y = 0; y < b.height(); y += 1)
                for (int x = 0; x < b.width(); x += 1)
                    n += b.pixelColor(x, y) == c;
            return n;
        };
        QVERIFY(telt(plat, Qt::yellow) > 50);
        const QColor achtergrond = g.ChartLijn->plotAreaBackgroundBrush().color();
        QVERIFY(achtergrond != QColor(Qt::white) && achtergrond != QColor(Qt::yellow));
        g.scbDiepte->setValue(1);
        QVERIFY(!g.is3D());
    }
};

// Widgets need a QApplication, which this macro sets up and QTEST_GUILESS_MAIN does not.
QTEST_MAIN(TstRegisterVensters)
#include "tst_registervensters.moc"
