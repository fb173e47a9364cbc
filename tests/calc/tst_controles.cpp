// The plausibility checks of the calculation object and the two-water blend.
#include <QtTest>

#include "Instellingen.h"
#include "Meldingen.h"
#include "TWater.h"
#include "TfBereken.h"

// Each slot builds its own TfBereken, TWater or Instellingen, so no result depends on the order of
// the slots. The slots ending in _data only fill the rows that the slot of the same name fetches
// and runs once per row.
class TstControles : public QObject {
    Q_OBJECT

private slots:
    void ctrlWater_data();
    void ctrlWater();
    void ctrlpC_data();
    void ctrlpC();
    void ctrlpCOnbekendeCode();
    void ctrlS4();
    void ctrlS4ZonderGemetenEC();
    void negInj_data();
    void negInj();
    void berekenWater_data();
    void berekenWater();
    void opgeslagenNullen();
};

void TstControles::ctrlWater_data() {
    QTest::addColumn<double>("drain");
    QTest::addColumn<bool>("goed");
    // The sum is 60 + 30 + 10.0000005 = 100.0000005 and must pass, while 100.01 in the last row
    // must fail. The allowance above 100 therefore lies between those two.
    QTest::newRow("net boven 100 binnen de marge") << 10.0000005 << true;
    QTest::newRow("precies 100") << 10.0 << true;
    QTest::newRow("boven 100") << 10.01 << false;
}

void TstControles::ctrlWater() {
    QFETCH(double, drain);
    QFETCH(bool, goed);
    TfBereken b;
    b.BRONWATER = 60;
    b.OPPVLWATER = 30;
    b.MAXDRAIN = drain;
    b.REGENWATER = 50; // plays no part
    GescripteMeldingen m;
    QCOMPARE(b.CtrlWater(m), goed);
    QCOMPARE(m.gezien.empty(), goed);
    // A failed QCOMPARE leaves the function, so once the check on gezien has passed a rejected row
    // has at least one message to index.
    if (!goed) {
        QCOMPARE(m.gezien[0].tekst, std::string("Fout, watersoorten samen nooit boven de 100 %"));
        QCOMPARE(m.gezien[0].icoon, MeldIcoon::Waarschuwing);
        QCOMPARE(m.gezien[0].knoppen, MeldKnoppen::Ok);
    }
}

// In these rows kol 1 goes with the 30 % limit and kol 2 with the 50 % limit. The limit is taken
// from the standard value that ctrlpC sets, not from getal itself.
void TstControles::ctrlpC_data() {
    QTest::addColumn<QString>("wat");
    QTest::addColumn<double>("getal");
    QTest::addColumn<double>("reg");
    QTest::addColumn<int>("kol");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tekst"); // empty: hidden
    // 30 % of NO3_S1 15 is 4.5. The value has to exceed the limit, so exactly 4.5 stays hidden and
    // 4.6 warns.
    QTest::newRow("NO3 precies 30%") << "NO3" << 4.5 << 10.0 << 1 << "NO3_ERR"
                                     << "";
    QTest::newRow("NO3 4.6") << "NO3" << 4.6 << 10.0 << 1 << "NO3_ERR"
                             << "> 30%";
    // The size counts and not the sign: -4.6 warns just as 4.6 does.
    QTest::newRow("NO3 -4.6") << "NO3" << -4.6 << 10.0 << 1 << "NO3_ERR"
                              << "> 30%";
    QTest::newRow("NO3 -4.5") << "NO3" << -4.5 << 10.0 << 1 << "NO3_ERR"
                              << "";
    // ctrlpC sets no FE_S1. The two FE rows put the limit at 0.00005 or just above it, which is
    // what 50 % of 0.0001 would give, so a missing standard still yields a usable limit.
    QTest::newRow("FE zonder standaard") << "FE" << 0.00006 << 10.0 << 2 << "FE_ERR"
                                         << "> 50%";
    QTest::newRow("FE zonder standaard, klein") << "FE" << 0.00005 << 10.0 << 2 << "FE_ERR"
                                                << "";
    // 0.4 is above 30 % of OP_S1 1. The label for this code does not follow the pattern of code
    // plus _ERR.
    QTest::newRow("Vandrel") << "OP" << 0.4 << 17.0 << 1 << "lblVandrelWarning"
                             << "> 30%";
    QTest::newRow("MN_EDTA tegen 4") << "MN_EDTA" << 2.1 << 21.0 << 2 << "MN_EDTA_ERR"
                                     << "> 50%";
    QTest::newRow("ZN_EDTA tegen 2") << "ZN_EDTA" << 1.0 << 22.0 << 2 << "ZN_EDTA_ERR"
                                     << "";
    QTest::newRow("CL tegen 1") << "CL" << 0.6 << 19.0 << 2 << "CL_ERR"
                                << "> 50%";
    QTest::newRow("SI tegen 0") << "SI" << 0.001 << 20.0 << 2 << "SI_ERR"
                                << "> 50%";
    // 30 % of 2.5 is 0.75, so 0.7 stays hidden.
    QTest::newRow("MG tegen 2.5") << "MG" << 0.7 << 16.0 << 1 << "MG_ERR"
                                  << "";
    // Against CVar 10 the limit is 3 and 3.5 warns. Against K_S1 100 it would be 30 and nothing
    // would show, so this row fails if the wrong base is used.
    QTest::newRow("code 99 gebruikt CVar") << "K" << 3.5 << 99.0 << 1 << "K_ERR"
                                           << "> 30%";
}

void TstControles::ctrlpC() {
    QFETCH(QString, wat);
    QFETCH(double, getal);
    QFETCH(double, reg);
    QFETCH(int, kol);
    QFETCH(QString, label);
    QFETCH(QString, tekst);
    TfBereken b;
    b.NO3_S1 = 15;
    b.MG_S1 = 2.5;
    b.OP_S1 = 1;
    b.K_S1 = 100; // not used with code 99: CVar 10 is
    b.MN_EDTA_S1 = 4;
    b.ZN_EDTA_S1 = 2;
    b.CL_S1 = 1;
    // CVar is filled for code 99 only; the other rows pass 0, so they cannot succeed by way of
    // CVar.
    const CtrlpCUitkomst u = b.CtrlpC(wat.toStdString(), getal, reg, kol, reg == 99.0 ? 10.0 : 0.0);
    QCOMPARE(QString::fromStdString(u.label), label);
    QCOMPARE(u.zichtbaar, !tekst.isEmpty());
    QCOMPARE(QString::fromStdString(u.tekst), tekst);
}

void TstControles::ctrlpCOnbekendeCode() {
    TfBereken b;
    const CtrlpCUitkomst u = b.CtrlpC("no3", 100, 10, 1, 0); // the comparison is case-sensitive
    // An unknown code gives an empty label and nothing visible, even for a value as large as 100.
    QVERIFY(u.label.empty());
    QVERIFY(!u.zichtbaar);
}

void TstControles::ctrlS4() {
    TfBereken b;
    b.DRAIN_S4 = 3.0;
    b.EC_S4 = 2.0;
    b.NO3_S4 = 20;
    b.B_S4 = 1000;
    b.SI_S4 = -0.5;
    const auto labels = b.CtrlS4();
    QCOMPARE(b.EC_Drain, 1.5);
    // The size is checked before the indexing below. The indexes also fix the order of the labels,
    // so inserting or moving one breaks this test.
    QCOMPARE(int(labels.size()), 17);
    QCOMPARE(labels[0].label, std::string("NO3_ERR"));
    QCOMPARE(labels[0].tekst, std::string("30,00"));
    QCOMPARE(labels[1].label, std::string("H2PO4_ERR"));
    QCOMPARE(labels[1].tekst, std::string("0,00"));
    QCOMPARE(labels[8].label, std::string("HCO3_ERR"));
    QCOMPARE(labels[13].label, std::string("B_ERR"));
    QCOMPARE(labels[13].tekst, std::string("1.500,00"));
    QCOMPARE(labels[16].label, std::string("SI_ERR"));
    QCOMPARE(labels[16].tekst, std::string("-0,75"));
}

void TstControles::ctrlS4ZonderGemetenEC() {
    TfBereken b;
    b.EC_Drain = 1.25; // from an earlier run
    b.DRAIN_S4 = 3.0;
    b.NO3_S4 = 20;
    // With a wanted drain EC but no measured one there is nothing to divide by. The call returns
    // no labels and must leave EC_Drain alone.
    QVERIFY(b.CtrlS4().empty()); // the labels stay as they were
    QCOMPARE(b.EC_Drain, 1.25);
    // Neither EC: the factor is 0 and every label reads 0,00.
    b.DRAIN_S4 = 0;
    // The same object is used again with NO3_S4 still 20, so 0,00 can only come from the factor,
    // and EC_Drain must now drop from 1.25 to 0.
    const auto labels = b.CtrlS4();
    QCOMPARE(b.EC_Drain, 0.0);
    QCOMPARE(int(labels.size()), 17);
    QCOMPARE(labels[0].tekst, std::string("0,00"));
}

void TstControles::negInj_data() {
    QTest::addColumn<QString>("veld");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<bool>("negatief");
    // The limit is inclusive: -0.1 counts as negative and -0.09 does not.
    QTest::newRow("salpeter -0.1") << "IrSalpeter" << -0.1 << true;
    QTest::newRow("salpeter -0.09") << "IrSalpeter" << -0.09 << false;
    QTest::newRow("Zn EDTA -0.2") << "IrZn_EDTA" << -0.2 << true;
    // Even -5.0 in this field must not make Neg_inj report a negative amount.
    QTest::newRow("kalimeta telt niet") << "IrKaMeta" << -5.0 << false;
}

void TstControles::negInj() {
    QFETCH(QString, veld);
    QFETCH(double, waarde);
    QFETCH(bool, negatief);
    TfBereken b;
    // A name without its own branch ends up in IrKaMeta, so a row for another field needs a branch
    // here as well.
    if (veld == "IrSalpeter")
        b.IrSalpeter = waarde;
    else if (veld == "IrZn_EDTA")
        b.IrZn_EDTA = waarde;
    else
        b.IrKaMeta = waarde;
    QCOMPARE(b.Neg_inj(), negatief);
}

void TstControles::berekenWater_data() {
    QTest::addColumn<double>("ec1");
    QTest::addColumn<double>("ec2");
    QTest::addColumn<double>("doel");
    QTest::addColumn<double>("perc1");
    QTest::addColumn<double>("perc2");
    QTest::addColumn<bool>("goed");
    // The share of water 1 is (doel - ec2) / (ec1 - ec2) x 100, here 0.4 / 1.0 = 40 %, and water 2
    // gets the rest.
    QTest::newRow("40/60") << 1.0 << 0.0 << 0.4 << 40.0 << 60.0 << true;
    QTest::newRow("boven het bereik") << 1.0 << 0.0 << 1.2 << 120.0 << -20.0 << false;
    // Equal ECs would divide by zero. The expected 30 equals (1.1 - 0.8) x 100, as if the divisor
    // were 1, and the result is accepted although 1.1 lies outside both waters.
    QTest::newRow("gelijke EC's") << 0.8 << 0.8 << 1.1 << 30.0 << 70.0 << true;
    // 0.3 / 0.7 is 42.857142... %. QCOMPARE on doubles is far stricter than three decimals, so the
    // row passes only if the shares are really rounded.
    QTest::newRow("drie decimalen") << 0.9 << 0.2 << 0.5 << 42.857 << 57.143 << true;
}

void TstControles::berekenWater() {
    QFETCH(double, ec1);
    QFETCH(double, ec2);
    QFETCH(double, doel);
    QFETCH(double, perc1);
    QFETCH(double, perc2);
    QFETCH(bool, goed);
    TWater w;
    w.setECWater1(ec1);
    w.setECWater2(ec2);
    w.setECVoorregeling(doel);
    GescripteMeldingen m;
    QCOMPARE(w.BerekenWater(m), goed);
    // The shares are compared for the rejected row too: 120 and -20 stay readable after
    // BerekenWater returns false.
    QCOMPARE(w.PercWater1(), perc1);
    QCOMPARE(w.PercWater2(), perc2);
    QCOMPARE(m.gezien.empty(), goed);
    if (!goed) {
        // The bounds 0,0 and 1,0 in this literal match the two ECs of the only rejected row; a
        // further rejected row would have to produce the same text.
        QCOMPARE(
            m.gezien[0].tekst,
            std::string("ECvoorregeling levert negatieve waarden op. Dit kan niet. Pas de waarden aan.\r\n"
                        "De waarden moeten tussen de 0,0 en de 1,0 liggen."));
        QCOMPARE(m.gezien[0].icoon, MeldIcoon::Fout);
    }
}

void TstControles::opgeslagenNullen() {
    Instellingen i;
    i.iGetSporen_VLB_groep = 0;
    i.iSalpeterMultiplier = 0;
    i.iGetBitterzout_Keuze_VLB = 0;
    i.iGetKalimetasilicaat_Keuze = 0;
    i.iGetKaliMeststoffen_Keuze = 0;
    i.iGetSalpeter_Keuze = 0;
    i.iGetFosforzuur_Keuze = 0;
    i.iGetIJzerchelaat_Keuze_VLB = 0;
    i.iGetZinkSporen_Keuze = 0;
    i.iGetMAP = 1;
    // The argument is the value that a stored 0 in iGetSporen_VLB_groep is replaced with; the
    // other fields get the fixed values compared below.
    i.VervangOpgeslagenNullen(5);
    QCOMPARE(i.iGetSporen_VLB_groep, 5);
    QCOMPARE(i.iSalpeterMultiplier, 75);
    QCOMPARE(i.iGetBitterzout_Keuze_VLB, 27);
    QCOMPARE(i.iGetKalimetasilicaat_Keuze, 10);
    QCOMPARE(i.iGetKaliMeststoffen_Keuze, 12);
    QCOMPARE(i.iGetSalpeter_Keuze, 1);
    QCOMPARE(i.iGetFosforzuur_Keuze, 2);
    QCOMPARE(i.iGetIJzerchelaat_Keuze_VLB, 11);
    QCOMPARE(i.iGetZinkSporen_Keuze, 23);
    QCOMPARE(i.iSoortProgramma, 2); // solid MAP makes a solid-product crop
    // The second pass runs on the same object. With iGetMAP back at 0, iSoortProgramma must return
    // from 2 to 1, so it is worked out anew and not kept.
    i.iGetMAP = 0;
    i.iGetSalpeter_Keuze = 38; // a stored choice stays
    i.VervangOpgeslagenNullen();
    QCOMPARE(i.iGetSalpeter_Keuze, 38);
    QCOMPARE(i.iSoortProgramma, 1);
}

// Starts the tests without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstControles)
#include "tst_controles.moc"
