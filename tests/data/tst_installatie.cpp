/*
 * Opens the database of a fresh program folder once and checks what it contains: the version row,
 * the fertilisers, the trace element groups, the control ranges and the screens of two crops. The
 * tests only read, so they can share the one connection and do not depend on each other's order.
 * Some go through the table loaders and others query directly, so both the stored rows and their
 * loaded form are covered.
 */
#include <QtTest>

#include <QSqlQuery>

#include "Database.h"
#include "Opstarten.h"
#include "Tabellen.h"
#include "helper_fixture.h"

// What a fresh installation brings must be whole: the calculation and the settings address Sg
// by fixed record numbers, and the registration relies on adjoining control ranges.
class TstInstallatie : public QObject {
    Q_OBJECT

    ProgrammaMap map;
    // Declared after map, so it is destroyed first and the connection object does not outlive the
    // folder object it was opened on.
    Database db{QStringLiteral("t_installatie")};

private slots:
    // Runs before the other tests; when it fails, QtTest runs none of them, so they can rely on an
    // open database.
    void initTestCase() {
        QVERIFY(map.metDatabase());
        QVERIFY2(db.open(map.pad()), qPrintable(db.foutmelding()));
    }

    void adres() {
        QSqlQuery q = db.createQuery();
        // Without GROUP BY the count yields one row even for an empty table, so q.next() alone
        // proves little. The count of 1 shows that the other columns come from the only row.
        QVERIFY(q.exec(QStringLiteral("SELECT VersieInteger, VersieString, IsAccoord, count(*) FROM Adres")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 420);
        QCOMPARE(q.value(1).toString(), QStringLiteral("4.20"));
        QCOMPARE(q.value(2).toInt(), 0);
        QCOMPARE(q.value(3).toInt(), 1);
    }

    // Number, name and kind are checked together: a table with the right products under shifted
    // numbers would make stored choices point to another fertiliser. In the last column 1 is a
    // solid and 0 a liquid.
    void sgVasteNummers_data() {
        QTest::addColumn<int>("recno");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<int>("vast");
        // The choices the settings offer and the rows the calculation names.
        QTest::newRow("1") << 1 << "Salpeterzuur 38%" << 0;
        QTest::newRow("2") << 2 << "Fosforzuur 59%" << 0;
        QTest::newRow("3") << 3 << "Zwavelzuur 38%" << 0;
        QTest::newRow("5") << 5 << "Magnesiumnitraat vlb" << 0;
        QTest::newRow("6") << 6 << "Ammoniumnitraat vlb" << 0;
        QTest::newRow("7") << 7 << "Kalksalpeter vlb" << 0;
        QTest::newRow("10") << 10 << "Kalimetasilicaat 50%" << 0;
        QTest::newRow("11") << 11 << "IJzerchelaat DTPA 3% Corvane" << 0;
        QTest::newRow("12") << 12 << "Kaliloog vlb" << 0;
        QTest::newRow("13") << 13 << "M.A.P. vlb" << 0;
        QTest::newRow("14") << 14 << "Kalisalpeter vast" << 1;
        QTest::newRow("17") << 17 << "Bitterzout vast" << 1;
        QTest::newRow("21") << 21 << "M.A.P. vast" << 1;
        QTest::newRow("23") << 23 << "Zinksulfaat 24%" << 1;
        QTest::newRow("27") << 27 << "Bitterzout 43%" << 0;
        QTest::newRow("28") << 28 << "Kalimetasilicaat 35%" << 0;
        QTest::newRow("31") << 31 << "Vandrel vlb" << 0;
        QTest::newRow("37") << 37 << "Salpeterzuur 53%" << 0;
        QTest::newRow("38") << 38 << "Salpeterzuur 60%" << 0;
        QTest::newRow("39") << 39 << "Salpeterzuur 69%" << 0;
        QTest::newRow("40") << 40 << "Fosforzuur 75%" << 0;
        QTest::newRow("41") << 41 << "Kalicarbonaat vlb" << 0;
        QTest::newRow("42") << 42 << "IJzerchelaat DTPA 6% Corvane" << 0;
        QTest::newRow("43") << 43 << "Zinksulfaat 35%" << 1;
        QTest::newRow("44") << 44 << "Bitterzout 37%" << 0;
        QTest::newRow("45") << 45 << "Mangaan EDTA 13%" << 1;
        QTest::newRow("46") << 46 << "Zink EDTA 9%" << 1;
    }
    void sgVasteNummers() {
        QFETCH(int, recno);
        QFETCH(QString, naam);
        QFETCH(int, vast);
        SgTabel sg;
        QVERIFY(LaadSgTabel(db, sg));
        const SgRij* r = sg.rij(recno);
        QVERIFY(r);
        QCOMPARE(QString::fromStdString(r->NAAM), naam);
        QCOMPARE(r->VAST, vast);
    }

    // 46 rows in total, with each number from 1 to 46 found under its own RecNo, leaves no room
    // for gaps, duplicates or extra rows.
    void sgGeheel() {
        QCOMPARE(db.SgRecordNummers().size(), size_t(46));
        SgTabel sg;
        QVERIFY(LaadSgTabel(db, sg));
        QCOMPARE(sg.aantal(), 46);
        for (int n = 1; n <= 46; ++n) {
            const SgRij* r = sg.rij(n);
            // The null test comes first in the condition, and a failure leaves the function, so
            // the checks below can use r freely. The message carries the record number, which the
            // loop would otherwise hide.
            QVERIFY2(r && r->RecNo == n, qPrintable(QString::number(n)));
            QVERIFY2(r->KG > 0, qPrintable(QString::number(n)));
            // Liquids are used in litres, so they need a specific gravity; solids carry 1.0.
            QVERIFY2(r->VAST == 1 ? r->SG == 1.0 : r->SG > 1.0, qPrintable(QString::number(n)));
        }
        // Values that the upgrade writes must already be there.
        QCOMPARE(sg.rij(41)->KG, 13.706);
        QCOMPARE(sg.rij(44)->KG, 66.3);
        QCOMPARE(sg.rij(45)->IKG, 42.37);
        QCOMPARE(sg.rij(46)->IKG, 72.46);
    }

    void sporenGroepen() {
        SporenTabel sporen;
        QVERIFY(LaadSporenTabel(db, sporen));
        for (int g = 1; g <= 6; ++g)
            for (int n = 1; n <= 5; ++n) {
                const SporenRij* r = sporen.zoek(g, n);
                QVERIFY2(r && r->Factor > 0, qPrintable(QStringLiteral("%1/%2").arg(g).arg(n)));
            }
        // The loop above has already shown that each of these group and number pairs exists, so
        // the results are used without another null check.
        QCOMPARE(QString::fromStdString(sporen.zoek(5, 1)->Groepomschrijving), QStringLiteral("Brisell"));
        QCOMPARE(QString::fromStdString(sporen.zoek(6, 1)->Groepomschrijving), QStringLiteral("Tarvo"));
        QCOMPARE(sporen.zoek(6, 5)->Factor, 4312);
        QCOMPARE(sporen.zoek(2, 1)->Factor, 300);
        QCOMPARE(sporen.zoek(2, 3)->Factor, 305);
        QCOMPARE(sporen.zoek(4, 3)->Factor, 220);
        // 6 groups of 5 make 30; together with the loop this rules out surplus rows.
        QCOMPARE(int(sporen.alle().size()), 30);
    }

    // For each element the seven ranges must follow each other in steps of 0.01, so that a value
    // in two decimals falls in exactly one of them. If a range ends at 1.50, the next has to start
    // at 1.51: a start at 1.50 would overlap and one at 1.52 would leave 1.51 without a range. The
    // tolerance of 1e-9 absorbs binary rounding of the sum.
    void controletabelSluitAan() {
        const QStringList elementen{"NO3", "H2PO4", "SO4", "NH4", "K",  "Ca", "Mg", "Cl", "HCO3",
                                    "Na",  "Fe",    "Mn",  "Zn",  "B",  "Cu", "Mo", "Si"};
        for (const QString& e : elementen) {
            QSqlQuery q = db.createQuery();
            q.prepare(QStringLiteral("SELECT TABEL, MIN, MAX FROM Ctrltab WHERE PRODUKT = ? ORDER BY TABEL"));
            q.addBindValue(e);
            QVERIFY(q.exec());
            int iTabel = 0;
            double dVorigeMax = 0;
            while (q.next()) {
                ++iTabel;
                // Sorted by TABEL, the numbers must run 1, 2, 3 and so on; a missing or double
                // number shows up here at once.
                QCOMPARE(q.value(0).toInt(), iTabel);
                const double dMin = q.value(1).toDouble();
                if (iTabel == 1)
                    QCOMPARE(dMin, 0.0);
                else
                    QVERIFY2(qAbs(dMin - (dVorigeMax + 0.01)) < 1e-9, qPrintable(e));
                QVERIFY2(q.value(2).toDouble() > dMin, qPrintable(e));
                dVorigeMax = q.value(2).toDouble();
            }
            // Also catches an element without any rows, for which the loop body never runs.
            QVERIFY2(iTabel == 7, qPrintable(e));
        }
        // 7 ranges for 17 elements is 119 rows, so products outside the list above are excluded
        // too.
        QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Ctrltab"))->toInt(), 7 * 17);
        QVERIFY(db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Ctrltab WHERE AANPASSING <> 0"))->toInt() > 17 * 3);
    }

    void standaardGewasEnVoorbeeld_data() {
        QTest::addColumn<QString>("gewas");
        QTest::newRow("NIEUW") << "NIEUW";
        QTest::newRow("TOMAAT") << "TOMAAT";
    }
    void standaardGewasEnVoorbeeld() {
        QFETCH(QString, gewas);
        QSqlQuery q = db.createQuery();
        // The checks below address the columns by position, so a change in this order must be
        // carried through to the index ranges 2 to 10 and 11 to 15.
        q.prepare(QStringLiteral("SELECT SchermNummer, BAKGROOTTE, Salpeter_Keuze, Fosforzuur_Keuze, "
                                 "Bitterzout_Keuze_VLB, Kalimeststoffen_Keuze, KalimetaSilicaat_Keuze, "
                                 "IJzermeststof_Keuze_VLB, ZinkSporen_Keuze, SalpeterMultiplier, Sporengroep, "
                                 "Mn_EDTA, Multispoor, VOORREGELING, VOORREGELING_KEUZE, Multispoor_Keuze "
                                 "FROM History WHERE Gewas = ? ORDER BY SchermNummer"));
        q.addBindValue(gewas);
        QVERIFY(q.exec());
        int iRij = 0;
        while (q.next()) {
            // The screens must be numbered 0 to 5 without gaps, as iRij counts along with the
            // sorted rows.
            QCOMPARE(q.value(0).toInt(), iRij);
            for (int k = 11; k <= 15; ++k)
                QVERIFY2(!q.value(k).isNull(), qPrintable(QString::number(k))); // columns of the upgrade
            if (iRij == 0) {
                QCOMPARE(q.value(1).toInt(), 1000);
                // Expected values for columns 2 to 10, hence k + 2 below. The first seven are
                // record numbers that sgVasteNummers ties to a product, such as 27 for Bitterzout
                // 43%; 75 is the multiplier and 1 the trace element group.
                const QList<int> keuzes{1, 2, 27, 12, 10, 11, 23, 75, 1};
                for (int k = 0; k < keuzes.size(); ++k)
                    QCOMPARE(q.value(k + 2).toInt(), keuzes[k]);
            }
            ++iRij;
        }
        // Needed besides the loop, which would pass without a single check for a crop that has no
        // rows.
        QCOMPARE(iRij, 6);
        // The six screens form one set and share one date. DISTINCT skips nulls, so rows without a
        // date would give 0 and fail as well.
        QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT count(DISTINCT Datum) FROM History WHERE Gewas = ?"), {gewas})
                     ->toInt(),
                 1);
    }

    void voorbeeldGewasIsRealistisch() {
        // Tap water with bicarbonate, a drain richer than the drip, water shares adding to 100.
        auto waarde = [&](const char* kolom, int scherm) {
            // A column name cannot be bound as a parameter, so it is put into the text; the screen
            // number is bound.
            return db.eersteWaarde(QStringLiteral("SELECT %1 FROM History WHERE Gewas = 'TOMAAT' AND SchermNummer = ?")
                                       .arg(QLatin1String(kolom)),
                                   {scherm})
                ->toDouble();
        };
        QVERIFY(waarde("HCO3", 2) > 1.0);
        QVERIFY(waarde("EC", 4) > waarde("EC", 0));
        QCOMPARE(waarde("BRONWATER", 5) + waarde("OPPVLWATER", 5) + waarde("MAXDRAIN", 5) + waarde("REGENWATER", 5),
                 100.0);
        // Any row will do without ORDER BY, since standaardGewasEnVoorbeeld checks that the
        // screens of a crop share one date.
        const QDate datum =
            db.eersteWaarde(QStringLiteral("SELECT Datum FROM History WHERE Gewas = 'TOMAAT'"))->toDate();
        QVERIFY(datum.isValid() && datum < QDate(2026, 12, 15) && datum > QDate(2026, 10, 15));
    }

    void vloeibaarIJzerchelaatInLiters_data() {
        QTest::addColumn<int>("recno");
        QTest::newRow("DTPA 3%") << 11;
        QTest::newRow("DTPA 6%") << 42;
    }
    void vloeibaarIJzerchelaatInLiters() {
        // The iron line shows litres for a 1000-litre tank of 100-fold concentrate, while iron is
        // dosed in µmol/l: 15 µmol/l must come to a few litres of chelate, not a few thousand.
        QFETCH(int, recno);
        QSqlQuery q = db.createQuery();
        q.prepare(QStringLiteral("SELECT KG, SG FROM Sg WHERE RECNO = ?"));
        q.addBindValue(recno);
        QVERIFY(q.exec() && q.next());
        // KG times 15 gives the weight and dividing by SG turns it into litres. With a KG of 0.5
        // and an SG of 1.25 that is 7.5 / 1.25 = 6 litres; a KG a thousand times too large would
        // give 6000 and fail the upper bound.
        const double liter = q.value(0).toDouble() * 15 / q.value(1).toDouble();
        QVERIFY2(liter > 0.5 && liter < 10, qPrintable(QString::number(liter)));
    }
};

QTEST_GUILESS_MAIN(TstInstallatie)
#include "tst_installatie.moc"
