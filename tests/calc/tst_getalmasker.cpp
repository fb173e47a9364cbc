// Number masks and the formatting and lookup helpers of the calculation object.
#include <QtTest>

#include <cfenv>
#include <cmath>
#include <limits>

#include "GetalMasker.h"
#include "Tabellen.h"
#include "TfBereken.h"

// Checks number masks, the cell-text helpers of TfBereken, its lookups of additive rows, and the
// numbered table SgTabel. A slot whose name ends in _data fills a table of rows, and Qt Test runs
// the slot of the same name once per row; the other slots carry their values inline. Expected
// texts use a decimal comma and a point between thousands. The rounding mode of the FPU is the one
// piece of state that outlives a row, so masker sets it back before it compares.
class TstGetalMasker : public QObject {
    Q_OBJECT

private slots:
    void masker_data();
    void masker();
    void maskerOpDezelfdePlek();
    void celformaten_data();
    void celformaten();
    void stripVlbVast();
    void sporenEnVast();
    void sgTabel_data();
    void sgTabel();
};

// Column names and types must match the QFETCH calls in masker, and the values of a row follow the
// order of the columns. A mask may hold up to three sections split by semicolons: positive,
// negative and zero.
void TstGetalMasker::masker_data() {
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("masker");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("duizendtallen") << 1234.5 << "#,##0.00"
                                   << "1.234,50";
    QTest::newRow("miljoen") << -1234567.891 << "#,##0.0"
                             << "-1.234.567,9";
    // A comma before the first digit position only switches grouping on and prints nothing itself:
    // 1234567.891 becomes 1.234.567,89.
    QTest::newRow("komma voorop groepeert") << 1234567.891 << ",0.00;-,0.00"
                                            << "1.234.567,89";
    QTest::newRow("komma voorop negatief") << -100.04 << ",0.0;-,0.0"
                                           << "-100,0";
    QTest::newRow("klein met duizendtallen") << 30.0 << "#,##0.00"
                                             << "30,00";
    // A # position prints no digit of its own accord, so nought gives an empty text here, where a
    // 0 position would give "0".
    QTest::newRow("### van 0") << 0.0 << "###"
                               << "";
    QTest::newRow("### van 84.297") << 84.297 << "###"
                                    << "84";
    QTest::newRow("### van 100") << 100.0 << "###"
                                 << "100";
    // 2.5 and 3.5 are exact in binary, so they are true ties and go to the even neighbour: 2 and
    // 4.
    QTest::newRow("half naar even 2.5") << 2.5 << "###0"
                                        << "2";
    QTest::newRow("half naar even 3.5") << 3.5 << "###0"
                                        << "4";
    // 0.125 is 1/8 and exact, so 12.5 hundredths is a tie and goes to 12; 0.375 below gives 37.5
    // and goes to 38.
    QTest::newRow("half naar even 0.125") << 0.125 << "0.00"
                                          << "0,12";
    QTest::newRow("half naar even 0.375") << 0.375 << "0.00"
                                          << "0,38";
    QTest::newRow("binair net boven de helft") << 0.135 << "0.00"
                                               << "0,14";
    QTest::newRow("optionele decimalen") << 1.5 << "0.###"
                                         << "1,5";
    // With no decimals left to print the decimal comma goes as well: "2", not "2,".
    QTest::newRow("optionele decimalen geheel") << 2.0 << "0.###"
                                                << "2";
    QTest::newRow("geen voorloopnul") << 0.5 << "#.##"
                                      << ",5";
    QTest::newRow("#0.0") << 1.0 << "#0.0"
                          << "1,0";
    // The sign is settled after rounding: -0.03 becomes 0,0 in one decimal, and a nought carries
    // no minus.
    QTest::newRow("negatief naar nul zonder min") << -0.03 << "###0.0"
                                                  << "0,0";
    // The negative section supplies its own sign, so the digits come from 12 and the brackets take
    // the place of the minus.
    QTest::newRow("negatieve sectie") << -12.0 << "0.00;(0.00)"
                                      << "(12,00)";
    QTest::newRow("nulsectie") << 0.0 << "0.00;-0.00;'nul'"
                               << "nul";
    QTest::newRow("letterlijk, 7.25 exact half naar even") << 7.25 << "0.0 'kg'"
                                                           << "7,2 kg";
    QTest::newRow("niet eindig") << std::numeric_limits<double>::infinity() << "0.00"
                                 << "";
    // Decided on the exact binary value: just under and over a half, the largest values rounded
    // here, and what goes to the general formatting (more decimals, tiny values).
    QTest::newRow("net onder de helft") << std::nextafter(0.125, 0.0) << "0.00"
                                        << "0,12";
    // One representable step above 0.125 there is no tie any more, so the result is 0,13 where
    // 0.125 itself gives 0,12.
    QTest::newRow("net boven de helft") << std::nextafter(0.125, 1.0) << "0.00"
                                        << "0,13";
    QTest::newRow("1.005 ligt onder de helft") << 1.005 << "0.00"
                                               << "1,00";
    // Just below 2^52 = 4503599627370496 doubles lie 0.5 apart, so this is the last one with a
    // fraction. It is a tie between ...495 and ...496, and the even one wins.
    QTest::newRow("helft net onder 2^52") << 4503599627370495.5 << "0"
                                          << "4503599627370496";
    // From 2^52 up a double is always a whole number, so the decimal asked for can only be 0.
    QTest::newRow("2^52 en meer") << 4503599627370497.0 << "0.0"
                                  << "4503599627370497,0";
    // So many decimals show the binary value stored for 0.1, which lies slightly above it: sixteen
    // zeros follow the 1 before 555112.
    QTest::newRow("23 decimalen") << 0.1 << "0.00000000000000000000000"
                                  << "0,10000000000000000555112";
    QTest::newRow("heel klein") << 1e-300 << "0.00"
                                << "0,00";
}

void TstGetalMasker::masker() {
    QFETCH(double, waarde);
    QFETCH(QString, masker);
    QFETCH(QString, tekst);
    QCOMPARE(QString::fromStdString(FormatMasker(waarde, masker.toStdString())), tekst);
    // The same in every rounding mode of the FPU.
    for (const int modus : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(modus);
        const std::string uit = FormatMasker(waarde, masker.toStdString());
        // The mode goes back before QCOMPARE, because a failing QCOMPARE returns from the slot at
        // once and would leave the changed mode to the rows after it.
        std::fesetround(FE_TONEAREST);
        QCOMPARE(QString::fromStdString(uit), tekst);
    }
}

// A mask is known by its text: another mask later written in the same buffer, and more masks than
// are kept, still give their own form.
void TstGetalMasker::maskerOpDezelfdePlek() {
    std::string masker = "0.00";
    QCOMPARE(FormatMasker(1.5, masker), std::string("1,50"));
    // "0.0;" is as long as "0.00", so address and length cannot tell the two masks apart; only the
    // text does. Its negative section is empty, so -1.5 falls back on the first section with a
    // minus: -1,5.
    masker.replace(0, masker.size(), "0.0;");
    QCOMPARE(FormatMasker(-1.5, masker), std::string("-1,5"));
    masker.replace(0, masker.size(), "0.0;(0.0)");
    QCOMPARE(FormatMasker(-1.5, masker), std::string("(1,5)"));
    for (int i = 0; i < 200; ++i) {
        // The quoted number makes all 200 masks different, and the quotes keep its digits from
        // being read as digit positions. For i = 9 the mask is 0.00 '9' and 2 becomes "2,00 9".
        const std::string veel =
            "0." + std::string(static_cast<std::size_t>(i % 7), '0') + " '" + std::to_string(i) + "'";
        // When i is a multiple of 7 the mask ends in a bare point, as in 0. '7', and no comma is
        // expected: "2 7".
        const std::string decimalen = i % 7 ? "," + std::string(static_cast<std::size_t>(i % 7), '0') : "";
        QCOMPARE(FormatMasker(2, veel), "2" + decimalen + " " + std::to_string(i));
    }
    // The very first mask returns after 200 others and must still give two decimals.
    QCOMPARE(FormatMasker(1.5, "0.00"), std::string("1,50"));
}

// The column functie names the helper that celformaten calls. The rows sit close around the limit
// below which a cell stays blank.
void TstGetalMasker::celformaten_data() {
    QTest::addColumn<QString>("functie");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("StripNul 0.01") << "StripNul" << 0.01 << "";
    // The limit is tested on the unrounded value: 0.01 and 0.011 would both print as 0,01, yet
    // only the second is shown.
    QTest::newRow("StripNul 0.011") << "StripNul" << 0.011 << "0,01";
    QTest::newRow("StripNul negatief") << "StripNul" << -5.0 << "";
    QTest::newRow("StripNul 12.345") << "StripNul" << 12.345 << "12,35"; // 12.345 lies just above the half
    QTest::newRow("StripNul1 0.04") << "StripNul1" << 0.04 << "";
    QTest::newRow("StripNul1 0.05") << "StripNul1" << 0.05 << "0,1"; // 0.05 lies just above the half
    QTest::newRow("StripNul1 20.6") << "StripNul1" << 20.6 << "20,6";
    QTest::newRow("StripNul0 0.4") << "StripNul0" << 0.4 << "";
    // A half is a tie and rounds to the even 0, which leaves the cell blank; 1.5 in the next row
    // goes to 2.
    QTest::newRow("StripNul0 0.5") << "StripNul0" << 0.5 << "";
    QTest::newRow("StripNul0 1.5") << "StripNul0" << 1.5 << "2";
    QTest::newRow("StripNul0 1234") << "StripNul0" << 1234.0 << "1234";
    QTest::newRow("AlleenNul -0.01") << "AlleenNul" << -0.01 << "";
    // Unlike StripNul, which blanks -5, AlleenNul keeps negative values and blanks just those
    // close to nought.
    QTest::newRow("AlleenNul -0.5") << "AlleenNul" << -0.5 << "-0,50";
    QTest::newRow("AlleenNul 0.02") << "AlleenNul" << 0.02 << "0,02";
    QTest::newRow("AlleenNul1 -0.03") << "AlleenNul1" << -0.03 << "";
    QTest::newRow("AlleenNul1 -0.3") << "AlleenNul1" << -0.3 << "-0,3";
    QTest::newRow("StripDrain 0") << "StripDrain" << 0.0 << "";
    QTest::newRow("StripDrain 0.4") << "StripDrain" << 0.4 << "";
    QTest::newRow("StripDrain -3.6") << "StripDrain" << -3.6 << "-4";
    QTest::newRow("StripDrain 67.98") << "StripDrain" << 67.98 << "68";
    QTest::newRow("StripDrain NaN") << "StripDrain" << std::nan("") << "";
}

void TstGetalMasker::celformaten() {
    QFETCH(QString, functie);
    QFETCH(double, waarde);
    QFETCH(QString, tekst);
    std::string s;
    // The last else takes StripDrain for any name not listed above it, so a row for a new helper
    // needs a branch of its own here.
    if (functie == "StripNul")
        s = TfBereken::StripNul(waarde);
    else if (functie == "StripNul1")
        s = TfBereken::StripNul1(waarde);
    else if (functie == "StripNul0")
        s = TfBereken::StripNul0(waarde);
    else if (functie == "AlleenNul")
        s = TfBereken::AlleenNul(waarde);
    else if (functie == "AlleenNul1")
        s = TfBereken::AlleenNul1(waarde);
    else
        s = TfBereken::StripDrain(waarde);
    QCOMPARE(QString::fromStdString(s), tekst);
}

void TstGetalMasker::stripVlbVast() {
    // Spaces, tabs and line ends go at both ends; the space inside and the word vlb stay.
    QCOMPARE(TfBereken::StripVlbVast("  \tKalksalpeter vlb \r\n"), std::string("Kalksalpeter vlb"));
    QCOMPARE(TfBereken::StripVlbVast("   "), std::string());
    QCOMPARE(TfBereken::StripVlbVast("Zink EDTA 9%"), std::string("Zink EDTA 9%"));
}

void TstGetalMasker::sporenEnVast() {
    SporenTabel sporen;
    sporen.voegToe({2, "Groep 2", 2, 300, "Mangaan vlb"});
    sporen.voegToe({2, "Groep 2", 2, 999, "dubbel"}); // the first row of a key counts
    // The stored 300 works as a percentage: 10 * 300 / 100 = 30. Had the second row with the same
    // key replaced the first, 999 would give 99.9.
    QCOMPARE(TfBereken::GetSporenVLB(&sporen, 10, 1, 2, 2), 30.0);
    // The amount comes back unchanged when the third argument is 0 or 2, and also when the key is
    // not in the table, as with 2, 5 below.
    QCOMPARE(TfBereken::GetSporenVLB(&sporen, 10, 0, 2, 2), 10.0);
    QCOMPARE(TfBereken::GetSporenVLB(&sporen, 10, 2, 2, 2), 10.0);
    QCOMPARE(TfBereken::GetSporenVLB(&sporen, 10, 1, 2, 5), 10.0);
    QCOMPARE(TfBereken::GetSporenVLBNaam(&sporen, 2, 2), std::string("Mangaan vlb"));
    QCOMPARE(TfBereken::GetSporenVLBNaam(&sporen, 2, 5), std::string());
    QCOMPARE(TfBereken::GetSporenVLBNaam(nullptr, 2, 2), std::string());
    SgRij vast{17, "Bitterzout vast", 24.6, 1.0, 24.6, 1};
    SgRij vlb{27, "Bitterzout 43%", 57.318, 1.231, 57.318, 0};
    // The last field of the row decides: 1 lets the amount through, 0 turns it into nought.
    QCOMPARE(TfBereken::IsVAST(vast, 2.5), 2.5);
    QCOMPARE(TfBereken::IsVAST(vlb, 2.5), 0.0);
    SgTabel sg;
    sg.zet(vlb);
    QVERIFY(sg.rij(27));
    QVERIFY(!sg.rij(26)); // a gap in the numbering is no row
    QVERIFY(!sg.rij(0));
    QVERIFY(!sg.rij(28));
    // aantal gives the highest record number, not the number of rows: one row at 27 makes 27.
    QCOMPARE(sg.aantal(), 27);
}

// Rows put in any order, with gaps, a replaced row, a stray huge number and numbers that are no
// record number: each is found at its own number, nothing else is.
void TstGetalMasker::sgTabel_data() {
    QTest::addColumn<QList<int>>("gezet");
    QTest::addColumn<QList<int>>("gevonden");
    QTest::newRow("oplopend") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
    QTest::newRow("aflopend") << QList<int>{3, 2, 1} << QList<int>{1, 2, 3};
    QTest::newRow("gaten") << QList<int>{2, 5, 9} << QList<int>{2, 5, 9};
    QTest::newRow("door elkaar met gat") << QList<int>{4, 1, 3, 7} << QList<int>{1, 3, 4, 7};
    QTest::newRow("nogmaals gezet") << QList<int>{1, 2, 2, 1} << QList<int>{1, 2};
    // The stray number must not make the table reserve room for all the numbers below it.
    QTest::newRow("groot nummer") << QList<int>{1, 2, 2000000000} << QList<int>{1, 2, 2000000000};
    // zet passes over 0 and -3 without a row, so 1 is the sole number found and also the aantal.
    QTest::newRow("geen recordnummer") << QList<int>{0, -3, 1} << QList<int>{1};
}

void TstGetalMasker::sgTabel() {
    QFETCH(QList<int>, gezet);
    QFETCH(QList<int>, gevonden);
    SgTabel sg;
    // The name holds both the record number and the turn of the zet, so a row found later shows
    // which call it came from.
    for (int i = 0; i < gezet.size(); ++i)
        sg.zet({gezet[i], "rij " + std::to_string(gezet[i]) + " zet " + std::to_string(i), 1, 1, 1, 0});
    // The copy has to find its rows by itself, so it goes through the same checks as the table it
    // was made from.
    const SgTabel kopie = sg;
    for (const SgTabel* t : std::initializer_list<const SgTabel*>{&sg, &kopie}) {
        for (int nr : {-3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2000000000}) {
            const SgRij* r = t->rij(nr);
            // Compared both ways: a number that was put must be found, and a gap, nought or
            // negative number must give a null pointer.
            QCOMPARE(r != nullptr, gevonden.contains(nr));
            if (!r)
                continue;
            QCOMPARE(r->RecNo, nr);
            // the last zet of a number counts
            const int laatste = int(gezet.lastIndexOf(nr));
            // For 1, 2, 2, 1 the last turn of number 1 is 3, so the name expected is "rij 1 zet
            // 3".
            QCOMPARE(r->NAAM, "rij " + std::to_string(nr) + " zet " + std::to_string(laatste));
        }
        QCOMPARE(t->aantal(), *std::max_element(gevonden.begin(), gevonden.end()));
    }
    sg.wis();
    QVERIFY(sg.leeg());
    QVERIFY(!sg.rij(1));
    QCOMPARE(sg.aantal(), 0);
}

// Creates a QCoreApplication without a GUI. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstGetalMasker)
#include "tst_getalmasker.moc"
