// The program-folder object: where each file lives, and one reading of the database choice that
// its copies share.
#include <QtTest>

#include "TProgrammaMap.h"
#include "helper_fixture.h"

class TstTProgrammaMap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qunsetenv("MESTSTOF_DATABASE"); }

    void paden() {
        const TProgrammaMap map(QStringLiteral("/srv/kas/../meststof"));
        QCOMPARE(map.pad(), QStringLiteral("/srv/meststof"));
        QCOMPARE(map.iniBestand(), QStringLiteral("/srv/meststof/MEST.INI"));
        QCOMPARE(map.databaseBestand(), QStringLiteral("/srv/meststof/ADSData/Meststoffen.sqlite"));
        QCOMPARE(map.lockBestand(QStringLiteral("TOMAAT")), QStringLiteral("/srv/meststof/locks/TOMAAT.$$$"));
        QVERIFY(TProgrammaMap().leeg());
    }

    void markering() {
        ProgrammaMap map;
        const TProgrammaMap m(map.pad());
        QVERIFY(!m.heeftMarkering(TProgrammaMap::Markering::Debug));
        QVERIFY(map.schrijfBestand(QStringLiteral("debug.$$$"), {}));
        QVERIFY(m.heeftMarkering(TProgrammaMap::Markering::Debug));
        QVERIFY(!m.heeftMarkering(TProgrammaMap::Markering::PrintRtf));
    }

    // A run reads its choice once: a MEST.INI changed while it runs cannot send the crop locks of
    // the same run to another database than its connection.
    void keuzeEenmaalGelezen() {
        ProgrammaMap map;
        const TProgrammaMap m(map.pad());
        QString fout;
        const auto eerst = m.databaseKeuze(fout);
        QVERIFY(eerst);
        QCOMPARE(eerst->motor, DatabaseMotor::SQLite);
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"),
                                   "[DATABASE]\r\nEngine=postgresql\r\nService=meststof\r\n"));
        const TProgrammaMap kopie = m;
        QCOMPARE(kopie.databaseKeuze(fout)->motor, DatabaseMotor::SQLite);
        // A new run (a new object) reads the file as it is now.
        const auto nieuw = TProgrammaMap(map.pad()).databaseKeuze(fout);
        QVERIFY(nieuw);
        QCOMPARE(nieuw->motor, DatabaseMotor::PostgreSQL);
    }

    void foutBlijftGemeld() {
        ProgrammaMap map;
        QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), "[DATABASE]\r\nEngine=oracle\r\n"));
        const TProgrammaMap m(map.pad());
        for (int i = 0; i < 2; ++i) {
            QString fout;
            QVERIFY(!m.databaseKeuze(fout));
            QVERIFY2(fout.contains(QStringLiteral("onbekende database")), qPrintable(fout));
        }
    }
};

QTEST_GUILESS_MAIN(TstTProgrammaMap)
#include "tst_tprogrammamap.moc"
