/*
 * Exercises the start of the program: putting the data folder in place, upgrading an old database,
 * choosing the active crop and loading the two reference tables. Each case builds a program folder
 * of its own and in most cases opens the database copied into it, changes rows by SQL to create
 * the starting situation, and only then calls the startup function. The checks look at the return
 * value and also at what is left on disk or in the tables, so a function that reports success
 * without doing the work still fails.
 */
#include <QtTest>

#include <QSqlQuery>

#include "Database.h"
#include "IniBestand.h"
#include "Opstarten.h"
#include "Tabellen.h"
#include "helper_fixture.h"

class TstOpstarten : public QObject {
    Q_OBJECT

    struct Adres {
        // Stays -1 when the query fails or the table has no row. No expected version is -1, so a
        // failed read shows up as a failed comparison.
        int iVersie = -1;
        QString sVersie;
    };
    // Reads the first stored row straight from the table, so the version test compares what was
    // really written and not what ControleerVersie reports.
    static Adres leesAdres(Database& db) {
        QSqlQuery q = db.createQuery();
        Adres a;
        if (q.exec(QStringLiteral("SELECT VersieInteger, VersieString FROM Adres ORDER BY rowid")) && q.next())
            a = {q.value(0).toInt(), q.value(1).toString()};
        return a;
    }

private slots:
    // Only the install folder exists here. It must be gone afterwards, so a copy that leaves the
    // source behind fails, and opening the database shows that the moved file is usable.
    void eersteStartVerplaatstInstallatiemap() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase(QStringLiteral("ADSDataInstall")));
        QVERIFY(InitialiseerDatamap(map.pad()));
        QVERIFY(QFileInfo::exists(map.databasePad()));
        QVERIFY(!QFileInfo::exists(map.pad() + QStringLiteral("/ADSDataInstall")));
        Database db(QStringLiteral("t_eerste"));
        QVERIFY2(db.open(map.pad()), qPrintable(db.foutmelding()));
    }

    // With both folders present the existing data wins. The file eigen.txt is written to ADSData
    // only, so replacing that folder by the install folder would lose it.
    void bestaandeDatamapBlijft() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase(QStringLiteral("ADSData")));
        QVERIFY(map.metDatabase(QStringLiteral("ADSDataInstall")));
        QVERIFY(map.schrijfBestand(QStringLiteral("ADSData/eigen.txt"), "blijft"));
        QVERIFY(InitialiseerDatamap(map.pad()));
        QCOMPARE(map.leesBestand(QStringLiteral("ADSData/eigen.txt")), QByteArray("blijft"));
        QVERIFY(QFileInfo::exists(map.pad() + QStringLiteral("/ADSDataInstall")));
    }

    void zonderDatamappenMislukt() {
        ProgrammaMap map;
        QVERIFY(!InitialiseerDatamap(map.pad()));
        QVERIFY(!QFileInfo::exists(map.pad() + QStringLiteral("/ADSData")));
        // A missing database is reported, not created empty.
        Database db(QStringLiteral("t_geen"));
        // SQLite by default creates a missing file when it is opened, which would hide a lost
        // database behind an empty one. Hence the check below that no file has appeared.
        QVERIFY(!db.open(map.pad()));
        QVERIFY(!db.foutmelding().isEmpty());
        QVERIFY(!QFileInfo::exists(map.databasePad()));
    }

    void versiecontrole_data() {
        QTest::addColumn<int>("iVersie");
        QTest::addColumn<bool>("lWerkbijMarker");
        QTest::addColumn<bool>("lHookGelukt");
        QTest::addColumn<int>("iVerwachtHook"); // -1: the hook must not run
        QTest::addColumn<int>("iVerwachtVersie");
        QTest::addColumn<QString>("sVerwachtVersie");
        QTest::addColumn<bool>("lVerwachtGelukt");
        QTest::newRow("410 wordt bijgewerkt") << 410 << false << true << 410 << 420 << "4.20" << true;
        QTest::newRow("400 wordt bijgewerkt") << 400 << false << true << 400 << 420 << "4.20" << true;
        // At 420 the marker file alone triggers the hook, which then receives 0 instead of the
        // found version. The version row keeps "oud", so this run does not rewrite it.
        QTest::newRow("420 met WERKBIJ") << 420 << true << true << 0 << 420 << "oud" << true;
        QTest::newRow("420 zonder marker") << 420 << false << true << -1 << 420 << "oud" << true;
        // A version above 420 is left alone even when the marker file is present.
        QTest::newRow("430 ongemoeid") << 430 << true << true << -1 << 430 << "oud" << true;
        // A failed upgrade keeps the old version, so the next start tries again.
        QTest::newRow("410 upgrade mislukt") << 410 << false << false << 410 << 410 << "oud" << false;
    }
    void versiecontrole() {
        QFETCH(int, iVersie);
        QFETCH(bool, lWerkbijMarker);
        QFETCH(bool, lHookGelukt);
        QFETCH(int, iVerwachtHook);
        QFETCH(int, iVerwachtVersie);
        QFETCH(QString, sVerwachtVersie);
        QFETCH(bool, lVerwachtGelukt);

        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        if (lWerkbijMarker)
            QVERIFY(map.schrijfBestand(QStringLiteral("WERKBIJ.$$$"), ""));
        Database db(QStringLiteral("t_versie"));
        QVERIFY(db.open(map.pad()));
        // The text "oud" is a known start value: afterwards "4.20" proves that the version row was
        // rewritten and "oud" that it was not.
        QVERIFY(db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = ?, VersieString = 'oud'"),
                           QVariantList{iVersie}));

        QList<int> aanroepen;
        // The hook stands in for the real upgrade: it records the version it is given and returns
        // the result the data row prescribes.
        const VersieControle res = ControleerVersie(db, map.pad(), [&](int iCheck) {
            aanroepen << iCheck;
            return lHookGelukt;
        });
        QCOMPARE(res.lGelukt, lVerwachtGelukt);
        // The result reports the version found before the upgrade: for the first row 410, although
        // the table then holds 420.
        QCOMPARE(res.iGevondenVersie, iVersie);
        // Comparing the whole list also checks the number of calls: a hook that ran twice would
        // give two entries and fail.
        if (iVerwachtHook < 0)
            QVERIFY(aanroepen.isEmpty());
        else
            QCOMPARE(aanroepen, QList<int>{iVerwachtHook});
        const Adres a = leesAdres(db);
        QCOMPARE(a.iVersie, iVerwachtVersie);
        QCOMPARE(a.sVersie, sVerwachtVersie);
        if (!lVerwachtGelukt)
            QVERIFY(!res.sFout.isEmpty());
    }

    void versiecontroleZonderAdresTabel() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_geenadres"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(db.voerUit(QStringLiteral("DROP TABLE Adres")));
        bool lGedraaid = false;
        // The assignment returns true, so a hook that ran by mistake would both report success and
        // leave its trace in lGedraaid.
        const VersieControle res = ControleerVersie(db, map.pad(), [&](int) { return lGedraaid = true; });
        QVERIFY(!res.lGelukt);
        QVERIFY(!lGedraaid);
        QVERIFY(res.sFout.contains(QStringLiteral("Adres")));
    }

    void actiefGewas_data() {
        QTest::addColumn<QByteArray>("ini"); // empty: no MEST.INI at all
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("geen ini") << QByteArray() << "NIEUW";
        QTest::newRow("leeg") << QByteArray("[REKENPROG]\r\nAktiefGewas=\r\n") << "NIEUW";
        QTest::newRow("spaties") << QByteArray("[REKENPROG]\r\nAktiefGewas=   \r\n") << "NIEUW";
        // The name from the ini file is trimmed and put in capitals: "  tomaat " becomes "TOMAAT".
        // A blank value counts as no value and falls back to the first crop.
        QTest::newRow("getrimd") << QByteArray("[REKENPROG]\r\nAktiefGewas=  tomaat \r\n") << "TOMAAT";
        QTest::newRow("andere sectie") << QByteArray("[ANDERS]\r\nAktiefGewas=TOMAAT\r\n") << "NIEUW";
    }
    void actiefGewas() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, verwacht);
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        if (!ini.isEmpty())
            QVERIFY(map.schrijfBestand(QStringLiteral("MEST.INI"), ini));
        Database db(QStringLiteral("t_actief"));
        QVERIFY(db.open(map.pad()));
        // Stored order counts, not the alphabet: a later "AARDBEI" does not come first.
        QVERIFY(db.voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (' aardbei ')")));
        QCOMPARE(BepaalActiefGewas(db, map.pad()), verwacht);
    }

    // Without MEST.INI the first stored crop is used, here "  komkommer " as "KOMKOMMER", although
    // AARDBEI comes first in the alphabet. An empty table gives an empty name.
    void eersteGewasGetrimdInHoofdletters() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_eerstegewas"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(db.voerUit(QStringLiteral("DELETE FROM Gewas")));
        QVERIFY(db.voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ('  komkommer ')")));
        QVERIFY(db.voerUit(QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES ('AARDBEI')")));
        QCOMPARE(BepaalActiefGewas(db, map.pad()), QStringLiteral("KOMKOMMER"));
        QVERIFY(db.voerUit(QStringLiteral("DELETE FROM Gewas")));
        QCOMPARE(BepaalActiefGewas(db, map.pad()), QString());
    }

    void snapshotsVanSgEnSporen() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("t_snapshot"));
        QVERIFY(db.open(map.pad()));
        SgTabel sg;
        SporenTabel sporen;
        QVERIFY(LaadSgTabel(db, sg));
        QVERIFY(LaadSporenTabel(db, sporen));
        QCOMPARE(sg.aantal(), 46);
        const SgRij* r17 = sg.rij(17);
        QVERIFY(r17);
        QCOMPARE(r17->KG, 24.6);
        QCOMPARE(r17->VAST, 1);
        const SgRij* r44 = sg.rij(44);
        QVERIFY(r44);
        QCOMPARE(r44->NAAM, std::string("Bitterzout 37%"));
        QCOMPARE(r44->SG, 1.19);
        const SporenRij* tarvoMo = sporen.zoek(6, 5);
        QVERIFY(tarvoMo);
        QCOMPARE(tarvoMo->Factor, 4312);
        QCOMPARE(tarvoMo->Naam, std::string("Tarvo Molybdeen"));

        // The table object still holds the rows loaded above. A failed load must empty it, or the
        // caller would go on with old values.
        QVERIFY(db.voerUit(QStringLiteral("DROP TABLE Sporen")));
        QVERIFY(!LaadSporenTabel(db, sporen));
        QVERIFY(sporen.leeg());
    }
};

QTEST_GUILESS_MAIN(TstOpstarten)
#include "tst_opstarten.moc"
