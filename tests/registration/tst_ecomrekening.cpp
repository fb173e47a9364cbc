// Conversion of a drain analysis to a reference EC, and the reference EC itself.
#include <QtTest>

#include "Database.h"
#include "ECOmrekening.h"
#include "IniBestand.h"
#include "ReferentieEC.h"
#include "helper_registermap.h"

// Runs the EC conversion without windows or user input: a fixed analysis row goes through RekenOm,
// and the rules that come back are looked up by column and compared as two-decimal text. The chart
// variant converts a whole table in place with the same kind of factor, but rounds its values and
// leaves more elements alone. The last test works on a database and an ini value of its own,
// because the starting reference EC may be written back there.
class TstECOmrekening : public QObject {
    Q_OBJECT
private:
    // The figures are chosen so each correction gives another denominator: 3,0 without correction,
    // 3,0 - 0,1 x 6,0 = 2,4 with Na and 3,0 - 0,1 x 2,0 = 2,8 with Cl. Changing one of them shifts
    // the expected factors in omrekenen and the tests that start from this row.
    static AnalyseRij VoorbeeldRij() {
        AnalyseRij r;
        r[QStringLiteral("GEMETEN_EC")] = 3.0;
        r[QStringLiteral("NA_ANL")] = 6.0;
        r[QStringLiteral("NO3_ANL")] = 20.0;
        r[QStringLiteral("MN_ANL")] = 7.5;
        r[QStringLiteral("CL_ANL")] = 2.0;
        r[QStringLiteral("MO_ANL")] = 0.5;
        r[QStringLiteral("SI_ANL")] = 0.4;
        r[QStringLiteral("PH")] = 6.1;
        return r;
    }
    // Returns a reference into o.regels, so o has to outlive it. An unknown column yields one
    // shared empty rule instead of a failure.
    static const OmrekenRegel& Regel(const Omrekening& o, const char* k) {
        for (const OmrekenRegel& r : o.regels)
            if (r.sKolom == QLatin1String(k))
                return r;
        static OmrekenRegel leeg;
        return leeg;
    }

private slots:
    // One rounding for window, report and command line: exact halves go to the even neighbour.
    void tweeDecimalen_data() {
        QTest::addColumn<double>("waarde");
        QTest::addColumn<QString>("tekst");
        // 20,125 and 20,375 are exact in binary, so these are true ties: 20,12 and 20,38 both end
        // in an even digit. A value such as 20,115 would not test the tie rule.
        QTest::newRow("half naar even omlaag") << 20.125 << "20,12";
        QTest::newRow("half naar even omhoog") << 20.375 << "20,38";
        // Rounding gives minus zero here; the text must not show its sign.
        QTest::newRow("negatief nul") << -0.001 << "0,00";
        QTest::newRow("negatief") << -240.0 << "-240,00";
    }
    void tweeDecimalen() {
        QFETCH(double, waarde);
        QFETCH(QString, tekst);
        QCOMPARE(TweeDecimalen(waarde), tekst);
    }
    void correctieKeuze_data() {
        // The stored letter is text and the choice travels as int, so the enum needs no metatype
        // registration for the data table.
        QTest::addColumn<QString>("opgeslagen");
        QTest::addColumn<int>("keuze");
        QTest::newRow("G") << "G" << int(ECCorrectie::Geen);
        QTest::newRow("N") << "N" << int(ECCorrectie::Na);
        QTest::newRow("C") << "C" << int(ECCorrectie::Cl);
        QTest::newRow("anders telt als N") << "X" << int(ECCorrectie::Na);
        QTest::newRow("leeg telt als N") << "" << int(ECCorrectie::Na);
    }
    void correctieKeuze() {
        QFETCH(QString, opgeslagen);
        QFETCH(int, keuze);
        QCOMPARE(int(ECCorrectieVan(opgeslagen)), keuze);
    }

    // The worked row: EC 3,0, Na 6,0, NO3 20,0, reference 2,4.
    void omrekenen_data() {
        QTest::addColumn<int>("keuze");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("no3");
        // Reference 2,4 over the denominator: 2,4 / 2,4 = 1, 2,4 / 3,0 = 0,8 and 2,4 / 2,8 =
        // 0,857, which takes NO3 from 20,00 to 17,14.
        QTest::newRow("Na-correctie") << int(ECCorrectie::Na) << 1.0 << "20,00";
        QTest::newRow("geen correctie") << int(ECCorrectie::Geen) << 0.8 << "16,00";
        QTest::newRow("Cl-correctie") << int(ECCorrectie::Cl) << 2.4 / 2.8 << "17,14";
    }
    void omrekenen() {
        QFETCH(int, keuze);
        QFETCH(double, factor);
        QFETCH(QString, no3);
        const Omrekening o = RekenOm(VoorbeeldRij(), 2.4, ECCorrectie(keuze));
        QVERIFY(o.dFactor);
        QVERIFY(qFuzzyCompare(*o.dFactor, factor));
        // The row fills only eight columns, yet the result has its full set of rules; HCO3, for
        // instance, is absent from the row but is looked up below.
        QCOMPARE(o.regels.size(), size_t(19));
        QCOMPARE(TweeDecimalen(Regel(o, "NO3_ANL").dGeanalyseerd), QStringLiteral("20,00"));
        QCOMPARE(TweeDecimalen(*Regel(o, "NO3_ANL").dOmgerekend), no3);
        // Never scaled: Mn, Na, Cl, HCO3, pH and the measured EC.
        for (const char* k : {"MN_ANL", "NA_ANL", "CL_ANL", "HCO3_ANL", "PH", "GEMETEN_EC"})
            QCOMPARE(*Regel(o, k).dOmgerekend, Regel(o, k).dGeanalyseerd);
        // Mo and Si are scaled in the window.
        QVERIFY(qFuzzyCompare(*Regel(o, "MO_ANL").dOmgerekend, 0.5 * factor));
        QCOMPARE(o.regels.front().sTitel, QStringLiteral("NO3 -"));
        QCOMPARE(o.regels.back().sTitel, QStringLiteral("Gem EC"));
    }

    void noemerNulEnNegatief() {
        AnalyseRij r = VoorbeeldRij();
        r[QStringLiteral("GEMETEN_EC")] = 0.6; // 0,6 - 0,1 x 6 = 0
        Omrekening o = RekenOm(r, 2.4, ECCorrectie::Na);
        QVERIFY(!o.dFactor);
        QVERIFY(!Regel(o, "NO3_ANL").dOmgerekend);
        // The analysed value survives without a factor. This also proves that the rule was found,
        // since the empty one would not hold 20.
        QCOMPARE(Regel(o, "NO3_ANL").dGeanalyseerd, 20.0);
        r[QStringLiteral("GEMETEN_EC")] = 0; // no EC with choice G
        QVERIFY(!RekenOm(r, 2.4, ECCorrectie::Geen).dFactor);

        // 0,4 - 0,6 = -0,2, so the factor is 2,4 / -0,2 = -12 and NO3 becomes 20 x -12 = -240.
        r[QStringLiteral("GEMETEN_EC")] = 0.4; // Na above ten times the EC: negative factor, shown as is
        o = RekenOm(r, 2.4, ECCorrectie::Na);
        QVERIFY(o.dFactor && *o.dFactor < 0);
        QCOMPARE(TweeDecimalen(*Regel(o, "NO3_ANL").dOmgerekend), QStringLiteral("-240,00"));
    }

    // A row without EC among others stays as analysed and is named by its date; the others are
    // all converted; Mo/Si and Mn stay.
    void grafiekTabel() {
        AnalyseRij a = VoorbeeldRij();
        // DATUM holds the Julian day number as a double, like the other columns.
        a[QStringLiteral("DATUM")] = double(QDate(2026, 1, 1).toJulianDay());
        AnalyseRij zonderEC = VoorbeeldRij();
        zonderEC[QStringLiteral("GEMETEN_EC")] = 0;
        zonderEC[QStringLiteral("DATUM")] = double(QDate(2026, 1, 8).toJulianDay());
        AnalyseRij c = VoorbeeldRij();
        c[QStringLiteral("DATUM")] = double(QDate(2026, 1, 15).toJulianDay());
        c[QStringLiteral("NO3_ANL")] = 10.005; // 10,005 x 0,8 = 8,004
        c[QStringLiteral("K_ANL")] = 3.28125;  // x 0,8 = 2,625: halves to even -> 2,62
        AnalyseTabel rijen = AnalyseTabel::VanRijen({a, zonderEC, c});
        std::vector<QDate> niet;
        // The table is changed in place; the return value counts the rows left unconverted and
        // niet receives their dates.
        QCOMPARE(RekenGrafiekTabelOm(rijen, 2.4, ECCorrectie::Geen, &niet), 1);
        QCOMPARE(niet, std::vector<QDate>{QDate(2026, 1, 8)});
        QCOMPARE(rijen.rijen(), size_t(3));
        QCOMPARE(rijen.waarde(0, QStringLiteral("NO3_ANL")), 16.0);
        QCOMPARE(rijen.waarde(1, QStringLiteral("NO3_ANL")), 20.0); // as analysed
        QCOMPARE(rijen.waarde(2, QStringLiteral("NO3_ANL")), 8.0);
        QCOMPARE(rijen.waarde(2, QStringLiteral("K_ANL")), 2.62);
        // Scaled by 0,8 this would be 0,4, as RekenOm does for the window; the chart table keeps
        // 0,5.
        QCOMPARE(rijen.waarde(2, QStringLiteral("MO_ANL")), 0.5);
        QCOMPARE(rijen.waarde(2, QStringLiteral("SI_ANL")), 0.4);
        QCOMPARE(rijen.waarde(2, QStringLiteral("MN_ANL")), 7.5);
        QCOMPARE(NietOmgerekendTekst(niet),
                 QStringLiteral("Niet omgerekend naar de referentie-EC (geen gemeten EC), getekend zoals "
                                "geanalyseerd: 08-01-2026"));
        QCOMPARE(NietOmgerekendTekst({}), QString());
        // Twelve equal dates are not merged: ten are written out and the remaining two are only
        // counted.
        const std::vector<QDate> veel(12, QDate(2026, 1, 8));
        QVERIFY(NietOmgerekendTekst(veel).endsWith(QStringLiteral("08-01-2026 en 2 andere")));
    }

    void referentieEC_data() {
        QTest::addColumn<QString>("ini");    // "" = no ECWaarde
        QTest::addColumn<QString>("start");  // reference EC to start with
        QTest::addColumn<QString>("daarna"); // ECWaarde afterwards
        QTest::newRow("0: berekend en opgeslagen") << "0"
                                                   << "3,70"
                                                   << "3,70";
        QTest::newRow("ontbreekt") << ""
                                   << "3,70"
                                   << "3,70";
        QTest::newRow("komma") << "2,35"
                               << "2,35"
                               << "2,35";
        // A full stop is read as a decimal sign, but the stored text stays as typed: only a zero,
        // missing or unreadable value is replaced.
        QTest::newRow("punt") << "2.5"
                              << "2,50"
                              << "2.5";
        QTest::newRow("geen getal") << "abc"
                                    << "3,70"
                                    << "3,70";
    }
    void referentieEC() {
        QFETCH(QString, ini);
        QFETCH(QString, start);
        QFETCH(QString, daarna);
        // (2 x 10 + 8 + 2 x 4,5) / 10 = 3,7, the value expected wherever the ini gives no usable
        // EC.
        QCOMPARE(ECTekst(ReferentieEC(10, 8, 4.5)), QStringLiteral("3,70"));
        RegisterMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("tst_ecomrekening"));
        QVERIFY(db.open(map.pad()));
        QVERIFY(db.voerUit(QStringLiteral("UPDATE Streef SET CA = 10, K = 8, MG = 4.5")));
        if (!ini.isEmpty())
            QVERIFY(SchrijfIniWaarde(map.pad(), QStringLiteral("ECWaarde"), ini));
        // Has to run before the ini is read back, because this call stores the computed value.
        QCOMPARE(ECTekst(StartReferentieEC(db, map.pad())), start);
        QCOMPARE(LeesIniWaarde(map.pad(), QStringLiteral("ECWaarde"), QString()), daarna);
        db.sluit();
    }
};

// No GUI application is created, so tests in this class cannot use widgets.
QTEST_GUILESS_MAIN(TstECOmrekening)
#include "tst_ecomrekening.moc"
