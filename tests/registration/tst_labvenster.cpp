// The window for laboratory analyses offscreen, with scripted messages: a file read and its
// preview, a column corrected by hand, the profile kept and chosen again, the import asked and
// stored, the undo, the take-over handed to the main window, and the register's export.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "Database.h"
#include "LabSchema.h"
#include "Meldingen.h"
#include "TFAnalyseDrain.h"
#include "TfLabImport.h"
#include "helper_registermap.h"

namespace {
// MESTSTOF_TESTDATA has to be defined by the build as a string literal, since it is joined to "/"
// at compile time.
QString Fixture(const char* naam) {
    return QStringLiteral(MESTSTOF_TESTDATA "/") + QLatin1String(naam);
}
// Gathers the text of each message seen so far, in order. Nothing empties the list during a test,
// so a later check still finds earlier messages in it.
QStringList Teksten(const GescripteMeldingen& m) {
    QStringList l;
    for (const Melding& x : m.gezien)
        l << QString::fromStdString(x.tekst);
    return l;
}
} // namespace

class TstLabVenster : public QObject {
    Q_OBJECT
    RegisterMap* map = nullptr;
    // These pointers are filled by init and freed by cleanup, which Qt Test runs around each test
    // function, so no test sees rows or messages left by another.
    Database* db = nullptr;
    GescripteMeldingen* m = nullptr;
    bool lControle = true;

    // Works only after init, as it dereferences db, m and map. Today is pinned to 20 January 2027,
    // so samples dated 07-01-2027 are 13 days old whatever the clock says.
    RegistratieContext Ctx() {
        RegistratieContext c(*db, *m, map->pad(), QStringLiteral("TOMAAT"), lControle);
        c.vandaag = [] { return QDate(2027, 1, 20); };
        return c;
    }
    // A count query gives a row even for an empty table, so the result is dereferenced without a
    // check.
    int Aantal() { return db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg"))->toInt(); }

private slots:
    void init() {
        map = new RegisterMap;
        QVERIFY(map->metDatabase());
        db = new Database(QStringLiteral("tst_labvenster"));
        QVERIFY(db->open(map->pad()));
        m = new GescripteMeldingen;
    }
    void cleanup() {
        // The connection is closed before its object goes, and the map is deleted only after the
        // database that was opened on its path.
        db->sluit();
        delete db;
        delete map;
        delete m;
    }

    // One long scenario in which each step builds on the state left by the one before: the profile
    // needs the corrected mapping, the undo needs the import, and the second window needs the kept
    // profile.
    void lezenKoppelenOpslaanOngedaan() {
        // The callback plays the main window's part: it records which sample was sent to which
        // target and reports it as saved.
        std::vector<std::pair<QString, LabDoel>> overgenomen;
        TfLabImport w(Ctx(), [&](const LabMonster& s, LabDoel doel, QStringList*) {
            overgenomen.push_back({s.sMonster, doel});
            return Bewaard::Ja;
        });
        // Replaces the file choice, so the click below gets its path without a dialog waiting for
        // a user.
        w.kiesBestand = [] { return Fixture("lab_uscm.txt"); };
        QVERIFY(!w.btnImporteren->isEnabled());
        QTest::mouseClick(w.btnBestand, Qt::LeftButton);
        QCOMPARE(w.tblVoorbeeld->rowCount(), 1);
        QCOMPARE(w.cmbGewas->currentText(), QStringLiteral("TOMAAT"));
        // The preview shows the file's value beside the converted one, and the balance warning.
        const int ec = [&] {
            for (int k = 0; k < w.tblVoorbeeld->columnCount(); ++k)
                if (w.tblVoorbeeld->horizontalHeaderItem(k)->text().startsWith(QLatin1String("EC")))
                    return k;
            return -1;
        }();
        // Refuses -1, meaning no header starts with EC, and column 0 as well.
        QVERIFY(ec > 0);
        // 2150 divided by 1000 gives 2.15, shown with a decimal comma.
        QCOMPARE(w.tblVoorbeeld->item(0, ec)->text(), QStringLiteral("2150 µS/cm → 2,15"));
        QVERIFY(w.memMeldingen->toPlainText().contains(QStringLiteral("ionenbalans")));
        // A picture for a look when MESTSTOF_SCHERMAFDRUK names a folder.
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            w.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + QStringLiteral("/labimport.png"));
        // Another unit chosen for K: the preview follows at once.
        auto* eenheid = qobject_cast<QComboBox*>(w.tblKoppeling->cellWidget(3, 3));
        QVERIFY(eenheid);
        eenheid->setCurrentIndex(eenheid->findData(QStringLiteral("µmol/l")));
        // Setting the index from code doesn't emit activated, which Qt keeps for a choice by the
        // user, so the test emits it itself.
        emit eenheid->activated(eenheid->currentIndex());
        // The file's 6.2 is now read as µmol/l, and 6.2 / 1000 = 0.0062 mmol/l. The fallback -1
        // makes a missing value fail the comparison.
        QCOMPARE(w.voorbeeld().monsters[0].waarde(QStringLiteral("K")).value_or(-1), 0.0062);
        // A column mapped twice refuses the file and says which.
        auto* doel = qobject_cast<QComboBox*>(w.tblKoppeling->cellWidget(4, 1));
        // Row 3 already maps to K; pointing row 4 there too creates the clash.
        doel->setCurrentIndex(doel->findData(QStringLiteral("K")));
        emit doel->activated(doel->currentIndex());
        QVERIFY(!w.btnImporteren->isEnabled());
        QVERIFY(w.memMeldingen->toPlainText().contains(QStringLiteral("allebei gekoppeld aan K")));
        // Both choices are put back before the profile is kept, because the import and the second
        // window rely on this mapping.
        doel->setCurrentIndex(doel->findData(QStringLiteral("CA")));
        emit doel->activated(doel->currentIndex());
        eenheid->setCurrentIndex(eenheid->findData(QStringLiteral("mmol/l")));
        emit eenheid->activated(eenheid->currentIndex());
        QVERIFY(w.btnImporteren->isEnabled());

        // Kept as a profile; the next time it is offered.
        w.edtProfielNaam->setText(QStringLiteral("Groeilab"));
        w.edtLaboratorium->setText(QStringLiteral("Groeilab BV"));
        QTest::mouseClick(w.btnProfielBewaren, Qt::LeftButton);
        // Entry 0 stands for no profile, and findData gives -1 when nothing matches, so a kept
        // profile must lie above 0.
        QVERIFY(w.cmbProfiel->findData(QStringLiteral("Groeilab")) > 0);

        // Stored after the question; No first stores nothing.
        const int voor = Aantal();
        // The answer is scripted before the click, because the click handles the question before
        // it returns.
        m->antwoord(MeldAntwoord::No);
        QTest::mouseClick(w.btnImporteren, Qt::LeftButton);
        QCOMPARE(Aantal(), voor);
        m->antwoord(MeldAntwoord::Yes);
        QTest::mouseClick(w.btnImporteren, Qt::LeftButton);
        QCOMPARE(Aantal(), voor + 1);
        QVERIFY2(Teksten(*m).join(u'\n').contains(
                     QStringLiteral("1 monsters opgeslagen, 0 overgeslagen, 0 geweigerd.")),
                 qPrintable(Teksten(*m).join(u'\n')));
        QCOMPARE(db->eersteWaarde(QStringLiteral("SELECT LABORATORIUM FROM Reg WHERE MONSTERNUMMER = 'D7'"))
                     ->toString(),
                 QStringLiteral("Groeilab BV"));
        // The preview is judged again after storing: the same sample now counts as present in the
        // register.
        QCOMPARE(w.tblVoorbeeld->item(0, 4)->text(), QStringLiteral("al in register"));

        // Into F4: the chosen sample goes to the main window's save path.
        w.tblVoorbeeld->selectRow(0);
        // The take-over works on the selected row, hence the selection first.
        QTest::mouseClick(w.btnF4, Qt::LeftButton);
        QCOMPARE(overgenomen.size(), size_t(1));
        QCOMPARE(overgenomen[0].first, QStringLiteral("D7"));
        QCOMPARE(overgenomen[0].second, LabDoel::F4);

        // Undone after the question.
        m->antwoord(MeldAntwoord::Yes);
        QTest::mouseClick(w.btnOngedaan, Qt::LeftButton);
        QCOMPARE(Aantal(), voor);
        QCOMPARE(w.tblVoorbeeld->item(0, 4)->text(), QStringLiteral("let op"));

        // A new window: the profile that knows every column of the file is chosen and maps it as
        // corrected; a file with another column gets the proposal.
        TfLabImport w2(Ctx());
        // Without a take-over callback there is no button for it. The window is never shown, so
        // isVisible would be false in any case; isVisibleTo tells whether the button itself was
        // hidden.
        QVERIFY(!w2.btnF4->isVisibleTo(&w2));
        w2.klembord = [] {
            return QStringLiteral("Monster\tDatum\tNO3 mmol/l\tOpmerking\nK1\t07-01-2027\t11,5\tx\n");
        };
        QTest::mouseClick(w2.btnPlakken, Qt::LeftButton);
        // Opmerking is a column the kept profile doesn't know, so the choice stays at entry 0.
        QCOMPARE(w2.cmbProfiel->currentIndex(), 0);
        w2.kiesBestand = [] { return Fixture("lab_uscm.txt"); };
        QTest::mouseClick(w2.btnBestand, Qt::LeftButton);
        QCOMPARE(w2.cmbProfiel->currentData().toString(), QStringLiteral("Groeilab"));
        QCOMPARE(w2.edtLaboratorium->text(), QStringLiteral("Groeilab BV"));
        // Row 4 comes back as CA, not as the K it was briefly set to.
        QCOMPARE(w2.voorbeeld().monsters[0].waarde(QStringLiteral("CA")).value_or(-1), 4.1);
    }

    void slechtBestandEnKlembord() {
        TfLabImport w(Ctx());
        QTemporaryDir d;
        const QString leeg = d.filePath(QStringLiteral("leeg.csv"));
        // Opening for writing and closing at once leaves a file of zero bytes.
        QFile f(leeg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w.kiesBestand = [&] { return leeg; };
        QTest::mouseClick(w.btnBestand, Qt::LeftButton);
        // Compares the whole list, so a second message would fail too.
        QCOMPARE(Teksten(*m), QStringList{QStringLiteral("Het bestand leeg.csv is leeg.")});
        QVERIFY(!w.btnImporteren->isEnabled());
        w.klembord = [] {
            return QStringLiteral("Monster\tDatum\tNO3 mmol/l\tK mmol/l\nK1\t07-01-2027\t11,5\t6,5\n");
        };
        QTest::mouseClick(w.btnPlakken, Qt::LeftButton);
        QCOMPARE(w.tblVoorbeeld->rowCount(), 1);
        // The failed read before it doesn't block the window for the pasted table.
        QVERIFY(w.btnImporteren->isEnabled());
    }

    // A large table: the first rows shown, every sample counted and stored.
    void grootVoorbeeld() {
        TfLabImport w(Ctx());
        QString tekst = QStringLiteral("Monster\tDatum\tNO3 mmol/l\tK mmol/l\n");
        for (int i = 0; i < 3000; ++i)
            tekst += QStringLiteral("G%1\t07-01-2027\t11,5\t6,5\n").arg(i);
        // Captures the text by reference, so it has to be complete before the click and outlive
        // it.
        w.klembord = [&] { return tekst; };
        QTest::mouseClick(w.btnPlakken, Qt::LeftButton);
        QCOMPARE(int(w.voorbeeld().monsters.size()), 3000);
        // The cap holds for the table only; the preview data keeps all 3000, and the import below
        // stores from those.
        QCOMPARE(w.tblVoorbeeld->rowCount(), 1000);
        QVERIFY(w.memMeldingen->toPlainText().contains(QStringLiteral("de eerste 1000 van 3000 monsters")));
        const int voor = Aantal();
        m->antwoord(MeldAntwoord::Yes);
        QTest::mouseClick(w.btnImporteren, Qt::LeftButton);
        QCOMPARE(Aantal(), voor + 3000);
    }

    // A round trip: the exported workbook is read back with the reader for laboratory files and
    // its rows are counted against the register.
    void registerExporteren() {
        TFAnalyseDrain w(Ctx());
        w.cmbGewas->setCurrentIndex(w.cmbGewas->findText(QStringLiteral("TOMAAT")));
        // The count below has no date limit, so the start date is set early enough to leave no
        // sample out of the export.
        w.DateVanDatum->setDate(QDate(2000, 1, 1));
        QTemporaryDir d;
        const QString pad = d.filePath(QStringLiteral("register.xlsx"));
        w.kiesExportBestand = [&] { return pad; };
        QTest::mouseClick(w.btnExporteren, Qt::LeftButton);
        LabTabel t;
        QString fout;
        QVERIFY2(LeesLabBestand(pad, {}, t, fout), qPrintable(fout));
        const int n =
            db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE SOORTGEWAS = 'TOMAAT'"))->toInt();
        // Keeps an empty export from passing as 0 equal to 0.
        QVERIFY(n > 0);
        QCOMPARE(int(t.rijen.size()), n);
        QVERIFY(t.koppen.contains(QStringLiteral("NO3 (mmol/l)")));
    }
};

QTEST_MAIN(TstLabVenster)
#include "tst_labvenster.moc"
