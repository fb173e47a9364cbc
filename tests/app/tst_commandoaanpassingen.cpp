// `meststof aanpassingen` run as a process on a program folder with a copy of the installation
// database, a register of known analyses and known target figures.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "helper_commando.h"

// The tests share one program folder, filled once by initTestCase. They only read from it, so
// their order does not matter, and perAnalyse checks by hash that the command leaves the file as
// it was.
class TstCommandoAanpassingen : public QObject {
    Q_OBJECT

    QTemporaryDir map;
    QString database() const { return map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")); }

    // --map stands before the name of the command; args holds what follows that name.
    Uitvoer Draai(const QStringList& args) {
        return DraaiProgramma(
            QStringList{QStringLiteral("--map"), map.path(), QStringLiteral("aanpassingen")} + args);
    }

    QByteArray Hash() { return BestandHash(database()); }

private slots:
    void initTestCase() {
        QVERIFY(map.isValid());
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("ADSData")));
        QVERIFY(QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), database()));
        // QFile::copy takes over the permissions of the source, which may be read-only, and the
        // statements below have to write.
        QVERIFY(QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner));
        {
            // The connection and the query live in a block of their own, because removeDatabase
            // expects that no object uses the connection any more.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("opzet"));
            c.setDatabaseName(database());
            QVERIFY(c.open());
            QSqlQuery q(c);
            // Clears the installed rows, so that the register and the target figures hold just
            // what is inserted here.
            QVERIFY(q.exec(QStringLiteral("DELETE FROM Reg")));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM Streef")));
            // Target EC (2·4 + 6 + 2·1,5) / 10 = 1,7.
            QVERIFY(q.exec(
                QStringLiteral("INSERT INTO Streef (NO3, H2PO4, SO4, NH4, K, CA, MG, CL, SI, FE, MN, ZN, "
                               "B, CU, MO) VALUES (12.5, 1, 1.5, 0.2, 6, 4, 1.5, 0.5, 0.4, 25, 7, 6, "
                               "40, 0.7, 0.5)")));
            // The registrations share these ion figures and differ in date, crop and measured EC.
            // That EC sets the factor: 3.4 against the target 1.7 halves the figures, while 1.7
            // leaves them as they are.
            const QString ins = QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, H2PO4_ANL, "
                                               "SO4_ANL, NH4_ANL, K_ANL, CA_ANL, MG_ANL, "
                                               "CL_ANL, HCO3_ANL, NA_ANL, FE_ANL, MN_ANL, ZN_ANL, B_ANL, "
                                               "CU_ANL, MO_ANL, SI_ANL, PH, GEMETEN_EC) "
                                               "VALUES ('%1', '%2', 22.5, 0.9, 7, 0.1, 6.5, 10.5, 4.8, 1.1, "
                                               "0.5, 2, 20, 4, 6, 50, 0.9, 0.6, 0.4, "
                                               "6.2, %3)");
            QVERIFY(q.exec(ins.arg("2026-11-10", "TOMAAT", "3.4")));
            // A second crop on the same date, which must not turn up in the output for TOMAAT.
            QVERIFY(q.exec(ins.arg("2026-11-10", "PAPRIKA", "3.4")));
            QVERIFY(q.exec(ins.arg("2026-11-12", "tomaat", "1.7")));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("opzet"));
    }

    void perAnalyse() {
        const QByteArray voor = Hash();
        // Written in mixed case on purpose: the crop is found whatever the case, and the output
        // shows it in capitals.
        const Uitvoer u = Draai({QStringLiteral("--gewas"), QStringLiteral("Tomaat")});
        QCOMPARE(u.status, 0);
        QVERIFY2(u.fout.isEmpty(), qPrintable(u.fout));
        // An empty line separates the analyses, and the older one comes first. Two blocks also
        // prove that PAPRIKA was left out.
        const QStringList blokken = u.uit.split(QStringLiteral("\n\n"));
        QCOMPARE(blokken.size(), 2);
        const QStringList r = blokken[0].split(u'\n');
        QCOMPARE(r[0], QStringLiteral("Gewas: TOMAAT"));
        QCOMPARE(r[1], QStringLiteral("Datum: 10-11-2026"));
        // Two heading lines and 19 figures: NO3 is r[2], the last one, EC, is r[20].
        QCOMPARE(r.size(), 2 + 19);
        // f = 1,7 / 3,4 = 0,5: NO3 11,25 in range 1 (0–14) of the installed table: 3,00.
        QCOMPARE(r[2], QStringLiteral("NO3\t11,25\t3,00\t12,50"));
        // Mg 2,40 in range 1 (0–2,5) of the table's "Mg": 0,75.
        QCOMPARE(r[8], QStringLiteral("MG\t2,40\t0,75\t1,50"));
        // HCO3 stays at the measured 0,50, not halved, and has neither an adjustment nor a target.
        QCOMPARE(r[10], QStringLiteral("HCO3\t0,50\t _ \t _ "));
        // The last cell of this line is " _" without the closing space that the HCO3 line has; the
        // comparison is exact.
        QCOMPARE(r[19], QStringLiteral("PH\t6,20\t _ \t _"));
        // The measured EC is printed unscaled; 1,70 is the target worked out in initTestCase.
        QCOMPARE(r[20], QStringLiteral("EC\t3,40\t _ \t1,70"));
        // The lower-case registration belongs to the same crop; f = 1: NO3 22,50 in range 4 (20,01–26),
        // adjustment 0: " _ "; K 6,50 in range 3 (5,51–7): 0,75.
        QVERIFY(blokken[1].startsWith(QStringLiteral("Gewas: TOMAAT\nDatum: 12-11-2026\nNO3\t22,50\t _ \t")));
        QVERIFY(blokken[1].contains(QStringLiteral("\nK\t6,50\t0,75\t6,00\n")));
        QCOMPARE(Hash(), voor);
    }

    // Passes the option in its --datum=value form, where the rows of fouten_data give the value as
    // a separate argument.
    void eenDatum() {
        const Uitvoer u = Draai(
            {QStringLiteral("--gewas"), QStringLiteral("TOMAAT"), QStringLiteral("--datum=2026-11-12")});
        QCOMPARE(u.status, 0);
        QVERIFY(u.uit.startsWith(QStringLiteral("Gewas: TOMAAT\nDatum: 12-11-2026\n")));
        QVERIFY(!u.uit.contains(QStringLiteral("10-11-2026")));
    }

    void fouten_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen analyses")
            << QStringList{"--gewas", "KOMKOMMER"} << "Gewas KOMKOMMER heeft geen analyses in het register.";
        // This date is written year first and the "dd-mm-jjjj" row writes the same day the other
        // way round. The same message for both shows that both notations are understood.
        QTest::newRow("geen analyses op datum")
            << QStringList{"--gewas", "TOMAAT", "--datum", "2026-11-11"}
            << "Gewas TOMAAT heeft geen analyses in het register op 11-11-2026.";
        QTest::newRow("zonder gewas") << QStringList{} << "Geef het gewas op met --gewas NAAM.";
        QTest::newRow("dd-mm-jjjj") << QStringList{"--gewas", "TOMAAT", "--datum", "11-11-2026"}
                                    << "Gewas TOMAAT heeft geen analyses in het register op 11-11-2026.";
        // Has the right form but is no day of the calendar, so it is refused as a date and not
        // reported as a day without analyses.
        QTest::newRow("ongeldige datum") << QStringList{"--gewas", "TOMAAT", "--datum", "31-02-2026"}
                                         << "Ongeldige datum \"31-02-2026\": geef de datum als dd-mm-jjjj, "
                                            "bijvoorbeeld 15-12-2026.";
        QTest::newRow("onbekende optie")
            << QStringList{"--gewas", "TOMAAT", "--pdf", "x.pdf"} << "Onbekende optie: --pdf";
    }
    // A refused command exits with 2, leaves standard output empty and writes just the message to
    // standard error.
    void fouten() {
        QFETCH(QStringList, args);
        QFETCH(QString, melding);
        const Uitvoer u = Draai(args);
        QCOMPARE(u.status, 2);
        QVERIFY(u.uit.isEmpty());
        QCOMPARE(u.fout.trimmed(), melding);
    }
};

// No window is made here, so the test runs without a display.
QTEST_GUILESS_MAIN(TstCommandoAanpassingen)
#include "tst_commandoaanpassingen.moc"
