// `meststof omrekenen` run as a process on a program folder with a copy of the installation database.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "helper_commando.h"

class TstCommandoOmrekenen : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QString database() const { return map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")); }
    QString ini() const { return map.filePath(QStringLiteral("MEST.INI")); }

    Uitvoer Draai(const QStringList& args) {
        return DraaiProgramma(QStringList{QStringLiteral("--map"), map.path(), QStringLiteral("omrekenen")} +
                              args);
    }

    // WriteOnly truncates, so no key of an earlier row remains. The file is closed on return,
    // which puts the content on disk before the program starts.
    void SchrijfIni(const QByteArray& inhoud) {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }

private slots:
    void initTestCase() {
        QVERIFY(map.isValid());
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("ADSData")));
        QVERIFY(QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), database()));
        // QFile::copy takes over the permissions of the source; a read-only installation file
        // would make the inserts below fail.
        QVERIFY(QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner));
        {
            // The inner block ends the life of q and db before removeDatabase, which requires that
            // nothing still uses the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("opzet"));
            db.setDatabaseName(database());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(
                QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, GEMETEN_EC, NA_ANL, NO3_ANL, MN_ANL) "
                               "VALUES ('2026-12-01', 'ROOS', 3.0, 6.0, 20.0, 7.5)")));
            // Leaves GEMETEN_EC out, for the test of a row without a measured EC.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL) "
                                          "VALUES ('2026-12-02', 'ROOS', 20.0)")));
            // Without a WHERE every target row gets the same figures, whichever one is read.
            // Counting Ca and Mg double gives 20 + 8 + 9 = 37, a tenth of which is the 3,70 of the
            // last omrekenen row.
            QVERIFY(q.exec(QStringLiteral("UPDATE Streef SET CA = 10, K = 8, MG = 4.5")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("opzet"));
    }

    // The worked row: EC 3,0, Na 6,0, NO3 20,0 at reference EC 2,4.
    void omrekenen_data() {
        QTest::addColumn<QByteArray>("iniInhoud");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("no3");
        QTest::addColumn<QString>("ec");
        // NO3 stays 20,00 here: taking a tenth of the Na figure off the measured EC gives 3,0 -
        // 0,6 = 2,4, equal to the reference, so the factor is 1.
        QTest::newRow("Na, --ec") << QByteArray("[REKENPROG]\nECAnalyse=N\n") << QStringList{"--ec", "2,4"}
                                  << "NO3_ANL\t20,00\t20,00"
                                  << "GEMETEN_EC\t3,00\t3,00";
        // Without the Na correction the factor is 2,4 / 3,0 = 0,8, and 20,0 becomes 16,00.
        QTest::newRow("geen correctie, ECWaarde") << QByteArray("[REKENPROG]\nECAnalyse=G\nECWaarde=2,4\n")
                                                  << QStringList{} << "NO3_ANL\t20,00\t16,00"
                                                  << "GEMETEN_EC\t3,00\t3,00";
        // The ini value 9 would give 20,0 x 9 / 3,0 = 60,00; the expected 16,00 shows that the
        // option goes first and that a decimal point is read like a comma.
        QTest::newRow("--ec met punt wint") << QByteArray("[REKENPROG]\nECAnalyse=G\nECWaarde=9\n")
                                            << QStringList{"--ec", "2.4"} << "NO3_ANL\t20,00\t16,00"
                                            << "GEMETEN_EC\t3,00\t3,00";
        // No stored reference EC: computed from the target figures (3,70), not written.
        QTest::newRow("berekende EC") << QByteArray("[REKENPROG]\nECAnalyse=G\nECWaarde=0\n") << QStringList{}
                                      << "NO3_ANL\t20,00\t24,67"
                                      << "GEMETEN_EC\t3,00\t3,00";
    }
    void omrekenen() {
        QFETCH(QByteArray, iniInhoud);
        QFETCH(QStringList, extra);
        QFETCH(QString, no3);
        QFETCH(QString, ec);
        SchrijfIni(iniInhoud);
        const QByteArray voor = BestandHash(database());
        const Uitvoer u = Draai(QStringList{"--gewas", "roos", "--datum", "2026-12-01"} + extra);
        QCOMPARE(u.status, 0);
        const QStringList regels = u.uit.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(regels.size(), 19);
        QCOMPARE(regels.first(), no3);
        QCOMPARE(regels.last(), ec);
        // Mn and Na are printed but not scaled; at a factor of 0,8 they would read 6,00 and 4,80.
        QVERIFY(regels.contains(QStringLiteral("MN_ANL\t7,50\t7,50")));
        QVERIFY(regels.contains(QStringLiteral("NA_ANL\t6,00\t6,00")));
        QCOMPARE(BestandHash(database()), voor);
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The settings must come back byte for byte, so a reference EC given by option or computed
        // may not end up in the ini.
        QCOMPARE(f.readAll(), iniInhoud);
    }

    // A row without a measured EC: third field empty.
    void zonderEC() {
        SchrijfIni("[REKENPROG]\nECAnalyse=G\nECWaarde=2,4\n");
        const Uitvoer u = Draai({"--gewas", "ROOS", "--datum", "2026-12-02"});
        QCOMPARE(u.status, 0);
        // Without a measured EC there is no ratio to scale by. The second tab stays, so the line
        // keeps three fields, and the run still counts as a success.
        QVERIFY(u.uit.startsWith(QStringLiteral("NO3_ANL\t20,00\t\n")));
    }

    void fouten_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen analyse")
            << QStringList{"--gewas", "ROOS", "--datum", "2026-12-03"} << "geen analyse";
        QTest::newRow("onbekend gewas")
            << QStringList{"--gewas", "PAPRIKA", "--datum", "2026-12-01"} << "geen analyse";
        // Pasted into the SQL text, this crop name would turn the condition into one that matches
        // other rows; "geen analyse" shows it was compared as plain text.
        QTest::newRow("quote letterlijk")
            << QStringList{"--gewas", "ROOS' OR '1'='1", "--datum", "2026-12-01"} << "geen analyse";
        QTest::newRow("slechte EC") << QStringList{"--gewas", "ROOS", "--datum", "2026-12-01", "--ec", "twee"}
                                    << "Ongeldige EC";
        QTest::newRow("slechte datum")
            << QStringList{"--gewas", "ROOS", "--datum", "31-02-2026"} << "Ongeldige datum";
        QTest::newRow("geen datum") << QStringList{"--gewas", "ROOS"} << "--datum";
    }
    // Writes no ini of its own: it runs with the one left by an earlier test, or with none when
    // run alone, so these errors may not depend on the settings.
    void fouten() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        const Uitvoer u = Draai(args);
        QCOMPARE(u.status, 2);
        // A refused command prints nothing on standard output, so a reader of the table never gets
        // a partial one.
        QVERIFY(u.uit.isEmpty());
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
    }
};

QTEST_GUILESS_MAIN(TstCommandoOmrekenen)
#include "tst_commandoomrekenen.moc"
