// `meststof controleer` run as a process: reads the whole database on request and says whether it
// is sound; a damaged file is named with its newest backup and nothing in the folder changes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "GewasLock.h"
#include "Meldingen.h"
#include "helper_commando.h"
#include "helper_map.h"

class TstCommandoControleer : public QObject {
    Q_OBJECT

private slots:
    void controleer_data() {
        QTest::addColumn<bool>("bederf");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("in orde") << false << QStringList{} << 0 << "is gecontroleerd en in orde";
        QTest::newRow("pagina beschadigd") << true << QStringList{} << 2 << "is beschadigd en wordt niet gebruikt";
        QTest::newRow("onbekende optie")
            << false << QStringList{"--snel"} << 2 << "kent alleen de opties --herstel en --json";
    }
    void controleer() {
        QFETCH(bool, bederf);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(QString, tekst);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString db = DatabaseBestand(map);
        if (bederf) {
            // A page past the schema, as a disk fault would leave it: the root page of a legacy
            // table, which a start never reads.
            const int iWortel =
                EersteWaardeVan(map, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Dumgrafiek'"))
                    .toInt();
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray kop = f.read(100);
            const int iGrootte = (uchar(kop[16]) << 8) | uchar(kop[17]);
            const qint64 iPaginas = f.size() / iGrootte;
            QVERIFY(iPaginas > 4 && iWortel > 1 && iWortel <= iPaginas);
            QVERIFY(f.seek(qint64(iWortel - 1) * iGrootte));
            f.write(QByteArray(iGrootte, 'Z'));
        }
        const QByteArray voor = BestandHash(db);
        const Uitvoer u = DraaiProgramma(QStringList{"--map", map, "controleer"} + extra, true);
        QCOMPARE(u.status, status);
        QVERIFY2((status == 0 ? u.uit : u.fout).contains(tekst), qPrintable(u.uit + u.fout));
        if (status != 0)
            QVERIFY(u.uit.isEmpty());
        QCOMPARE(BestandHash(db), voor);
    }

    // --herstel: the command is the consent. A damaged file is rescued into its place and kept
    // under a dated name, what was recovered and lost is said; a sound one, or one a running copy
    // holds, is left as it is.
    void herstel_data() {
        QTest::addColumn<bool>("bederf");
        QTest::addColumn<bool>("inGebruik");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("beschadigd") << true << false << 0 << "History: 0 rijen hersteld, 12 rijen verloren";
        QTest::newRow("in orde") << false << false << 0 << "er is niets hersteld";
        QTest::newRow("in gebruik") << true << true << 2 << "Het programma is nog in gebruik";
    }
    void herstel() {
        QFETCH(bool, bederf);
        QFETCH(bool, inGebruik);
        QFETCH(int, status);
        QFETCH(QString, tekst);
        QTemporaryDir tmp;
        const QString map = MaakProgrammaMap(tmp);
        const QString db = DatabaseBestand(map);
        if (bederf)
            QVERIFY(BederfTabel(map, QStringLiteral("History")));
        GewasLock lock(map);
        StilleMeldingen stil;
        if (inGebruik)
            QVERIFY(!lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), stil));
        const QByteArray voor = BestandHash(db);
        const Uitvoer u = DraaiProgramma({"--map", map, "controleer", "--herstel"}, true);
        QCOMPARE(u.status, status);
        QVERIFY2((status == 0 ? u.uit : u.fout).contains(tekst), qPrintable(u.uit + u.fout));
        const QStringList bewaard =
            QDir(QFileInfo(db).absolutePath()).entryList({"Meststoffen-beschadigd-*.sqlite"});
        if (!bederf || inGebruik) {
            QCOMPARE(BestandHash(db), voor);
            QVERIFY(bewaard.isEmpty());
            return;
        }
        QCOMPARE(bewaard.size(), 1);
        QVERIFY(u.uit.contains(bewaard.first()));
        QCOMPARE(BestandHash(QFileInfo(db).absoluteDir().filePath(bewaard.first())), voor);
        QVERIFY2(u.uit.contains("Sg: 46 rijen hersteld, niets verloren"), qPrintable(u.uit));
        const Uitvoer na = DraaiProgramma({"--map", map, "controleer"}, true);
        QCOMPARE(na.status, 0);
    }
};

QTEST_GUILESS_MAIN(TstCommandoControleer)
#include "tst_commandocontroleer.moc"
