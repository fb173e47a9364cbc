// The calculation run: two end-to-end scenarios computed by hand, the edge cases of the water and
// drain stage, the balance, the tank recipe and filling, the product quantities and the big bag,
// and a random sweep that no field ever becomes NaN or infinite.
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "F6Weergave.h"
#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtWaarschuwingen.h"
#include "Tabellen.h"
#include "TfBereken.h"
#include "TfBerekenVelden.h"
#include "helper_fixture.h"

namespace {

const SgTabel& Sg() {
    static const SgTabel t = MaakSgFixture();
    return t;
}
const SporenTabel& Sporen() {
    static const SporenTabel t = MaakSporenFixture();
    return t;
}

F6Weergave Reken(TfBereken& b, const Instellingen& inst, const HerleesWatermenging& herlees = {}) {
    StilleMeldingen m;
    return b.Bereken(inst, &Sg(), &Sporen(), herlees, m);
}

Instellingen Vloeibaar() {
    Instellingen i;
    i.iKaliVerdeling = 1;
    i.iGetFosforzuur = 1;
    return i;
}

Instellingen Vast() {
    Instellingen i = Vloeibaar();
    i.iGetKalksalpeter = 1;
    i.iGetKalisalpeter = 1;
    i.iGetKaliumsulfaat = 1;
    i.iGetMonokalifosfaat = 1;
    i.iGetBitterzout = 1;
    i.iGetMAP = 0;
    i.BepaalSoortProgramma();
    return i;
}

bool Dichtbij(double a, double b, double tol = 1e-9) {
    return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b));
}

} // namespace

#define DICHTBIJ(a, b)                                                                                       \
    QVERIFY2(Dichtbij((a), (b)), qPrintable(QStringLiteral("%1 = %2, expected %3")                           \
                                                .arg(QLatin1String(#a))                                      \
                                                .arg((a), 0, 'g', 15)                                        \
                                                .arg(double(b), 0, 'g', 15)))
#define DICHTBIJ_TOL(a, b, tol)                                                                              \
    QVERIFY2(Dichtbij((a), (b), (tol)), qPrintable(QStringLiteral("%1 = %2, expected %3")                    \
                                                       .arg(QLatin1String(#a))                               \
                                                       .arg((a), 0, 'g', 15)                                 \
                                                       .arg(double(b), 0, 'g', 15)))

class TstBereken : public QObject {
    Q_OBJECT

private slots:
    void nieuwRecordIsLeeg();
    void veldlijstDektHetHeleRecord();

    void scenarioVloeibaar();
    void scenarioVastMetBigBag();

    void waterEnDrain_data();
    void waterEnDrain();
    void herlezenWatermengingNaDrainMaximum();

    void balans_data();
    void balans();
    void vandrelBovenRestfosfor();
    void kaliVerdelingNul();
    void kalisalpeterInBakA_data();
    void kalisalpeterInBakA();
    void zonderFosforzuurAllesSalpeterzuur();
    void negatieveCheckAmmoBlijft();
    void halveBakHalveHoeveelheden();
    void chelaten_data();
    void chelaten();
    void chlorideproduct_data();
    void chlorideproduct();

    void vloeibaarProductGeenKilogrammen();
    void vastProductZonderSgLitersIsKilogrammen();
    void sporenVlb_data();
    void sporenVlb();
    void ongebruiktePadenHoudenHunWaarde();
    void rondAfVanaf100_data();
    void rondAfVanaf100();
    void bigBagBitterzout();
    void bigBagZonderBitterzoutGeeftBakNul();
    void zonderBigBagBlijftBakgrootte();
    void bigBagZonderVastBitterzout();
    void tabellenNietLeesbaar();

    void overzichtVloeibaarEnVast();
    void overzichtDrainNietInOrde();
    void overzichtNitraatTeLaag();
    void overzichtAmmoniumUitVasteKalksalpeter();

    void willekeurigeInvoerNooitNaN();
    void nietEindigWordtNul();
};

// ---------------------------------------------------------------------------------------------

void TstBereken::nieuwRecordIsLeeg() {
    TfBereken b;
    for (const GetalVeld& v : GetalVelden())
        QVERIFY2(b.*v.veld == 0, v.naam);
    for (const VlagVeld& v : VlagVelden())
        QVERIFY2(!(b.*v.veld), v.naam);
    for (const HeelVeld& v : HeelVelden())
        QVERIFY2(b.*v.veld == 0, v.naam);
    QCOMPARE(b.vKalkSalp, 0.0);
}

void TstBereken::veldlijstDektHetHeleRecord() {
    // The three lists together must account for every byte of the object (padding aside).
    const std::size_t bytes = GetalVelden().size() * sizeof(double) + VlagVelden().size() * sizeof(bool) +
                              HeelVelden().size() * sizeof(int);
    QVERIFY(bytes <= sizeof(TfBereken));
    QVERIFY2(sizeof(TfBereken) - bytes < alignof(double),
             "a field of TfBereken is missing from the field list");
    QSet<QString> namen;
    for (const GetalVeld& v : GetalVelden())
        namen.insert(QString::fromLatin1(v.naam));
    for (const VlagVeld& v : VlagVelden())
        namen.insert(QString::fromLatin1(v.naam));
    for (const HeelVeld& v : HeelVelden())
        namen.insert(QString::fromLatin1(v.naam));
    QCOMPARE(std::size_t(namen.size()), GetalVelden().size() + VlagVelden().size() + HeelVelden().size());
}

// ---------------------------------------------------------------------------------------------
// Scenario 1: tomato on liquid products, tank 1000 l, potash lye and nitric acid split (JA),
// phosphoric acid for the bicarbonate. Sg rows: 1 nitric acid 38 % (KG 16.582, SG 1.233),
// 2 phosphoric acid 59 % (16.609, 1.416), 3 sulphuric acid (25.808, 1.286), 7 calcium nitrate
// vlb (32.817, 1.484), 12 potash lye (11.221, 1.512), 27 magnesium sulphate 43 % (57.318, 1.231),
// 11 iron DTPA 3 % (0.18615 kg, 1.2), 22 manganese sulphate (16.901 g), 24 borax (9.534 g).
//
// Water and drain:
//   EC_S1 = (1.2 + 8 + 2x5 + 2x2.5)/10 = 2.42;  Factor_Ec = 3.63/2.42 = 1.5
//   CorrFactNo = (24.2 - 1.2 - 0)/(16 + 2x3.5) = 1;  CorrFactK = (24.2 - 1.2)/(9 + 2x4.5 + 2x2.5) = 1
//   EC_: NO3 16x1.5 = 24, H2PO4 1.8, SO4 5.25, NH4 1.8, K 9x1.5 = 13.5, CA 4.5x1.5 = 6.75, MG 3.75
//   Bron = 0.4 x tap: HCO3 1.2, SO4 0.2, CA 0.48, MG 0.12, Cl 0.4, Na 0.4, B 2
//   Oppvl_EC = 0.36/0.30 = 1.2; Oppvl = 0.3 x 1.2 x surface: HCO3 0.36, SO4 0.108, CA 0.288,
//     MG 0.072, Cl 0.216, Na 0.216
//   EC_Drain = 4.18/3.8 = 1.1; DrCor: NO3 27.5, H2PO4 1.1, SO4 6.6, NH4 0.11, K 7.7, CA 8.8, MG 4.4,
//     Cl 1.65, HCO3 0.55, Fe 22, Mn 5.5, Zn 6.6, B 44, Cu 1.1, Mo 0.55, Na 2.2
//   DrGft: NO3 24, H2PO4 1.8, SO4 5.25 - 0.2 - 0.108 = 4.942, NH4 1.8, K 13.5,
//     CA 6.75 - 0.48 - 0.288 = 5.982, MG 3.75 - 0.12 - 0.072 = 3.558
//   DrMax: NO3 24/27.5 = 0.8727, H2PO4 1.636, SO4 4.942/6.6 = 0.7488, NH4 16.36, K 1.753,
//     CA 5.982/8.8 = 0.679773, MG 3.558/4.4 = 0.8086  ->  MaxDrPerc = 67.977 %; 20 % stays
//   VDrn = 0.2 x DrCor; vMest:
//     HCO3 = 1.2 + 0.36 + 0.11 - 0.5 = 1.17
//     H2PO4 = 1.8 - 0.22 = 1.58;  SO4 = 4.942 - 1.32 = 3.622;  NH4 = 1.8 - 0.022 = 1.778
//     K = 13.5 - 1.54 = 11.96;  CA = 5.982 - 1.76 = 4.222;  MG = 3.558 - 0.88 = 2.678
//     Cl (before the limit) = -0.616 - 0.33 = -0.946, then 0
//     NO3 = 1.778 + 11.96 + 2x4.222 + 2x2.678 + 1.17 - 1.58 - 2x3.622 + 0.946 = 20.83
//     Fe 25 - 4.4 = 20.6, Mn 10 - 1.1 = 8.9, B 28 - 8.8 = 19.2
//   REGENWATER = 100 - 40 - 30 - 20 = 10
// Balance: no MAP (2x4.222 + 1.778 = 10.222 < 20.83); IrBitter = MG 2.678 (MG < SO4),
//   IrZwav = 3.622 - 2.678 = 0.944; IrSalpeter = 11.96 - 1.58 - 2x0.944 + 1.17 = 9.662
//   LtKalksalp = 32.817 x 4.222 / 1.484 = 93.3648;  LtSalpeter = 16.582 x 9.662 / 1.233 = 129.9394
// Tank: EC_Voeding = (1.778 + 11.96 + 8.444 + 5.356 + 1.17)/10 = 2.8708 > 2.42
//   Conc_Fact = 2.42/2.8708 x 100 = 84.29706 %; c = 0.8429706
//   KaliGift = c x 11.96 = 10.081928; aBak_Ca = c x 4.222 = 3.559022
//   RestCaKa = 6.522907; Kali_Abak = 0.5 x 6.522907 - 1 = 2.261453
//   MinKali = 2 x c x 0.944 + c x 1.58 - c x 1.17 = 1.937146; bBak_Kali = 10.081928 - 2.261453 = 7.820475
//   aBak_Kali = 2.261453; AB_Zuur = 1.17 = vB_Fosf (phosphoric acid 1.58 covers it); Fosf_zuur = 0
//   bBak_Salp_dummy = 0 (0.00001 > 0); aBak_Salp = 0 - 0 + 2.261453; bBak_Salp = c x 9.662 - 2.261453
//   = 5.883329 Litres (tank 1 m3): LaBak_Kalk = 32.817 x 3.559022/1.484 = 78.7038
//     LaBak_Salp = 16.582 x 2.261453/1.233 = 30.4132; LbBak_Salp = 16.582 x 5.883329/1.233 = 79.1219
//     LaBak_Kali = 11.221 x 2.261453/1.512 = 16.7829; LbBak_Kali = 11.221 x 7.820475/1.512 = 58.0381
//     LbBak_Fosf = 16.609 x c x 1.58/1.416 = 15.6225
// Tank filling: t = 1 x c; lSalpeterverdelen (Fosf_zuur 0): all nitric acid in B, vA_Kali 0
//   vB_Mono = 1.58 - 0.001 - 1.17 = 0.409; Delta_KaliGift = 11.96 - 2x0.944 - 0.409 = 9.663
//   without solid KNO3: vB_Salp = 0 + t x 9.663 = 8.145625; vB_Kaliloog = t x 9.663
//   without K2SO4: vB_Zwav = vB_Kali = t x 0.944 = 0.795764; vB_Kaliloog += 2 x 0.795764
//   without MKP: vB_Fosf = t x 1.17 + t x 0.409 = 1.331051; vB_Kaliloog += t x 0.409 -> 10.081928
//   Lt_vB_Salp = 16.582 x 8.145625/1.233 = 109.5464; Lt_vB_Kaliloog = 11.221 x 10.081928/1.512 = 74.8210
//   Lt_vB_Fosf = 16.609 x 1.331051/1.416 = 15.6126; Lt_vB_Kali = 25.808 x 0.795764/1.286 = 15.9697
//   vB_Bitt = t x 2.678 = 2.257475: Kg_vB_Bitt 0 (liquid), Lt_vB_Bitt = 57.318 x 2.257475/1.231 = 105.1129
//   vB_Mn = t x 8.9 = 7.502438 -> Kg_vB_Mn = 16.901 x 7.502438 = 126.7987 g
void TstBereken::scenarioVloeibaar() {
    TfBereken b;
    ZetTomaat(b);
    int herlezen = 0;
    Reken(b, Vloeibaar(), [&](TfBereken& r) {
        ++herlezen;
        ZetTomaatWatermenging(r);
    });
    QCOMPARE(herlezen, 1);

    DICHTBIJ(b.EC_S1, 2.42);
    DICHTBIJ(b.Factor_Ec, 1.5);
    DICHTBIJ(b.MaxDrPerc, 67.97727272727273);
    QVERIFY(!b.DrRek);
    QVERIFY(!b.lMelding);
    DICHTBIJ(b.MAXDRAIN, 20);
    DICHTBIJ(b.REGENWATER, 10);

    DICHTBIJ(b.vMest_HCO3, 1.17);
    DICHTBIJ(b.vMest_NO3, 20.83);
    DICHTBIJ(b.vMest_H2PO4, 1.58);
    DICHTBIJ(b.vMest_SO4, 3.622);
    DICHTBIJ(b.vMest_NH4, 1.778);
    DICHTBIJ(b.vMest_K, 11.96);
    DICHTBIJ(b.vMest_CA, 4.222);
    DICHTBIJ(b.vMest_MG, 2.678);
    DICHTBIJ(b.vMest_Cl, 0);
    DICHTBIJ(b.vMest_Na, 0);
    DICHTBIJ(b.vMest_Fe, 20.6);
    DICHTBIJ(b.vMest_Mn, 8.9);
    DICHTBIJ(b.vMest_B, 19.2);

    QVERIFY(!b.Map);
    DICHTBIJ(b.IrSalpeter, 9.662);
    DICHTBIJ(b.IrZwav, 0.944);
    DICHTBIJ(b.LtKalksalp, 93.36480727762803);
    DICHTBIJ(b.LtSalpeter, 129.93940308191404);

    DICHTBIJ(b.Conc_Fact, 84.29706005294689);
    DICHTBIJ(b.Kali_Abak, 2.261453253448516);
    DICHTBIJ(b.MinKali, 1.9371464400167195);
    DICHTBIJ(b.aBak_Kali, 2.261453253448516);
    DICHTBIJ(b.bBak_Kali, 7.820475128883934);
    DICHTBIJ(b.aBak_Salp, 2.261453253448516);
    DICHTBIJ(b.bBak_Salp, 5.883328688867214);
    DICHTBIJ(b.aBak_Kalk, 3.5590218754354175);
    DICHTBIJ(b.LaBak_Kalk, 78.70378765914023);
    DICHTBIJ(b.LaBak_Salp, 30.41315316194914);
    DICHTBIJ(b.LbBak_Salp, 79.12194348645266);
    DICHTBIJ(b.LaBak_Kali, 16.78291465406468);
    DICHTBIJ(b.LbBak_Kali, 58.03806310926364);
    DICHTBIJ(b.LbBak_Fosf, 15.622471717956529);

    QVERIFY(b.lSalpeterverdelen);
    DICHTBIJ(b.vA_Salp, 0);
    DICHTBIJ(b.vB_Salp, 8.145624912916258);
    DICHTBIJ(b.vB_Kaliloog, 10.081928382332448);
    DICHTBIJ(b.vB_Kali, 0.7957642468998186);
    DICHTBIJ(b.vB_Fosf, 1.3310505782360313);
    DICHTBIJ(b.Lt_vB_Salp, 109.54643333818119);
    DICHTBIJ(b.Lt_vB_Kaliloog, 74.82097776332832);
    DICHTBIJ(b.Lt_vB_Fosf, 15.612584077628705);
    DICHTBIJ(b.Lt_vB_Kali, 15.969738478997293);
    DICHTBIJ(b.Kg_vB_Bitt, 0);
    DICHTBIJ(b.Lt_vB_Bitt, 105.11288986491843);
    DICHTBIJ(b.Kg_vB_Mn, 126.79871046398213);
    QCOMPARE(b.iRecNoBitter, 27);
    QCOMPARE(b.iRecNoKaliloog, 12);
    QVERIFY(!b.Neg_inj());
}

// Scenario 2: the same crop on solid products (calcium nitrate, potassium nitrate, potassium
// sulphate, MKP and magnesium sulphate solid; MAP liquid) with a 1000 kg big bag of potassium
// nitrate and the automatic tank size. The amounts per litre are those of scenario 1.
//   First run, tank 1000 l: vA_KaliBB = 0 (all in B), vB_KSalBB = Delta_KaliGift = 9.663
//   BigBagBakGrt = 1000 / (KG(14) x 9.663 x 84.29706 x 0.01) x 1000
//                = 1000 / 82.35165 x 1000 = 12142.9564 l; the run repeats with that tank.
//   Second run: t = 12.1429564 x 0.8429706 = 10.2361544
//     vB_KSal = t x 9.663 = 98.9120 -> Kg_vB_KSal = 10.11 x 98.9120 = 1000 kg: one bag, one filling
//     (the figures below are worked out for the former size 12411.5708 l, at which the bag did not
//     fit; the test scales them by 12142.9564 / 12411.5708)
//     vA_Kalk = t x 4.222 = 44.173052 -> Kg_vA_Kalk = 21.612 x 44.173052 = 954.6680 kg (row 18)
//     FAmmoniumgiftuitKalkSalpeter = 44.173052 / 5 = 8.834610
//     vB_Mono = t x 0.409 = 4.279199 -> Kg_vB_Mono = 13.608 x 4.279199 = 58.2313 kg
//     vB_Bitt = t x 2.678 = 28.018814 -> Kg_vB_Bitt = 24.6 x 28.018814 = 689.2628 kg (row 17)
//     vB_Kali (sulphate) = t x 0.944 = 9.876684 -> Lt_vB_Kali = 17.425 x 9.876684 = 172.1012 (row 16, SG 1)
//     vB_Fosf = t x 1.17 = 12.241229 -> Lt_vB_Fosf = 16.609 x 12.241229/1.416 = 143.5837 l
//     vA_Ammo = t x 1.778 - 0.2 x t x 4.222 = 9.767873 -> Lt_vA_ammo = 15.563 x 9.767873/1.233 = 123.2907 l
//     vB_MAP = t x 0.001 -> Kg_vB_Map 0 (liquid row 13), Lt_vB_Map = 57.513 x 0.0104626/1.11 = 0.5421 l
void TstBereken::scenarioVastMetBigBag() {
    TfBereken b;
    ZetTomaat(b);
    b.lBigBagK = true;
    b.BigBag_Kali = 1000;
    b.lBereken = true;
    int herlezen = 0;
    const F6Weergave w = Reken(b, Vast(), [&](TfBereken& r) {
        ++herlezen;
        ZetTomaatWatermenging(r);
    });
    QCOMPARE(herlezen, 2); // the fitted tank size is computed with once more
    QVERIFY(!b.lBereken);
    // One bag is one filling: the tank's potassium nitrate is the bag. The tank figures worked out
    // above for the former size scale with the tank.
    const double k = 12142.956422082 / 12411.570761095192;
    DICHTBIJ(b.Kg_vA_Kali + b.Kg_vB_KSal, 1000);
    DICHTBIJ(b.BAKGRT_S1, 12142.956422082);
    DICHTBIJ(b.CorrBakgrt, 12.142956422082);
    DICHTBIJ(b.Conc_Fact, 84.29706005294689);
    DICHTBIJ(b.vB_KSalBB, 9.663);
    DICHTBIJ(b.vA_Kali, 0);
    DICHTBIJ(b.vB_KSal, 101.1 * k);
    DICHTBIJ(b.Kg_vB_KSal, 1000);
    DICHTBIJ(b.vA_Kalk, 44.173051847252395 * k);
    DICHTBIJ(b.Kg_vA_Kalk, 954.6679965228188 * k);
    DICHTBIJ(b.Lt_vA_Kalk, 954.6679965228188 * k);
    DICHTBIJ(b.FAmmoniumgiftuitKalkSalpeter, 8.834610369450479 * k);
    DICHTBIJ(b.Kg_vB_Mono, 58.231340080720265 * k);
    DICHTBIJ(b.Kg_vB_Bitt, 689.2628252095623 * k);
    DICHTBIJ(b.Lt_vB_Kali, 172.10122322260165 * k);
    DICHTBIJ(b.Lt_vB_Fosf, 143.5837426791343 * k);
    DICHTBIJ(b.vA_Ammo, 9.76787333126358 * k);
    DICHTBIJ(b.Lt_vA_ammo, 123.29068341804955 * k);
    DICHTBIJ(b.Kg_vB_Map, 0);
    DICHTBIJ(b.Lt_vB_Map, 0.5421035099054347 * k);
    DICHTBIJ(b.vA_Salp, 0);
    DICHTBIJ(b.vB_Salp, 0);
    QCOMPARE(b.iRecNoBitter, 17);
    QVERIFY(b.lBigBagK);
    // The overview shows the tank size of the repeated run.
    QCOMPARE(w.Bakgrootte, std::string("12143"));
    QCOMPARE(w.ConcentratieBakvulling, std::string("84"));
    QVERIFY(!w.tbshtScherm62Zichtbaar);
    QCOMPARE(w.tbshtScherm63VastTitel, std::string("Bakvulling vaste meststoffen"));
}

// ---------------------------------------------------------------------------------------------

void TstBereken::waterEnDrain_data() {
    QTest::addColumn<QString>("geval");
    QTest::newRow("geen ammonium in de standaard") << "nh4";
    QTest::newRow("geen drainanalyse") << "geenDrain";
    QTest::newRow("drain-EC zonder gemeten EC") << "ecS4Nul";
    QTest::newRow("drain zonder sulfaat") << "so4Nul";
    QTest::newRow("water brengt meer dan gewenst") << "negatief";
    QTest::newRow("water brengt meer, drain ingevoerd") << "negatiefMetDrain";
    QTest::newRow("drain gelijk aan het maximum") << "gelijk";
    QTest::newRow("weinig bicarbonaat") << "hco3";
    QTest::newRow("te veel chloride") << "chloride";
}

void TstBereken::waterEnDrain() {
    QFETCH(QString, geval);
    TfBereken b;
    ZetTomaat(b);
    const Instellingen inst = Vloeibaar();

    if (geval == "nh4") {
        b.NH4_S1 = 0;
        b.NH4_S4 = 0;
        b.H2PO4_S4 = 0;
        Reken(b, inst);
        QCOMPARE(b.NH4_S1, 0.001);
        QCOMPARE(b.NH4_S4, 0.00001);
        QCOMPARE(b.H2PO4_S4, 0.00001);
        DICHTBIJ(b.EC_S1, (0.001 + 8 + 10 + 5) / 10);
    } else if (geval == "geenDrain" || geval == "ecS4Nul") {
        for (double TfBereken::*v : {&TfBereken::NO3_S4, &TfBereken::H2PO4_S4, &TfBereken::SO4_S4,
                                     &TfBereken::NH4_S4, &TfBereken::K_S4, &TfBereken::CA_S4,
                                     &TfBereken::MG_S4, &TfBereken::EC_S4, &TfBereken::DRAIN_S4})
            b.*v = 0;
        if (geval == "ecS4Nul") {
            ZetTomaat(b);
            b.EC_S4 = 0; // a drain EC now, but no analysed EC
        }
        b.MAXDRAIN = 5;
        Reken(b, inst);
        QCOMPARE(b.EC_Drain, 0.0);
        QCOMPARE(b.DrCor_NO3, 0.0);
        QCOMPARE(b.DrCor_CA, 0.0);
        QCOMPARE(b.MaxDrPerc, 0.0);
        QCOMPARE(b.MAXDRAIN, 0.0);
        QVERIFY(b.DrRek);
        QVERIFY(!b.lMelding);
        DICHTBIJ(b.REGENWATER, 30); // 100 - 40 - 30 - 0: the rain share grows by the 5 % taken off
        QCOMPARE(b.VDrn_K, 0.0);
    } else if (geval == "so4Nul") {
        b.SO4_S4 = 0;
        Reken(b, inst);
        QCOMPARE(b.DrMax_SO4, 0.0);
        QVERIFY(b.MaxDrPerc <= 0);
        QVERIFY(b.DrRek);
    } else if (geval == "negatief" || geval == "negatiefMetDrain") {
        // The tap water alone brings more calcium than wanted: no drain water can be used, and a
        // share below 0 does not exist. Entered 0 % stays 0 without a disagreement; an entered
        // share is lowered to 0, never below.
        b.CA_S3A = 20;
        const double ingevoerd = geval == "negatief" ? 0 : 20;
        b.MAXDRAIN = ingevoerd;
        Reken(b, inst);
        QVERIFY(b.DrMax_CA < 0);
        QVERIFY(b.MaxDrPerc < 0);
        QCOMPARE(b.MAXDRAIN, 0.0);
        QCOMPARE(b.DrRek, ingevoerd > 0);
        QVERIFY(!b.lMelding);
        DICHTBIJ(b.REGENWATER, 100 - b.BRONWATER - b.OPPVLWATER);
        QCOMPARE(b.VDrn_CA, 0.0);
        // The fertilisers are asked nothing for drain water that is not there: only what the
        // waters bring beyond the target, 8 mmol/l at 40 % minus what is wanted.
        DICHTBIJ(b.vMest_CA, b.EC_CA - b.Bron_CA - b.Oppvl_CA);
        const std::vector<std::string> m = WaterOvermaatMeldingen(b);
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(m.front()),
                 QStringLiteral(
                     "Het bron- en oppervlaktewater brengen al meer Ca dan gewenst: %1 mmol/l, gewenst "
                     "is %2 mmol/l. Daarvoor kan geen drainwater worden gebruikt; er is gerekend met 0 % "
                     "drain.")
                     .arg(QString::number(b.Bron_CA + b.Oppvl_CA, 'f', 2).replace(u'.', u','),
                          QString::number(b.EC_CA, 'f', 2).replace(u'.', u',')));
        QCOMPARE(Reken(b, inst).waterOvermaat, m);
    } else if (geval == "gelijk") {
        Reken(b, inst); // learn the maximum, then ask exactly that
        const double max = b.MaxDrPerc;
        TfBereken b2;
        ZetTomaat(b2);
        b2.MAXDRAIN = max;
        Reken(b2, inst);
        QCOMPARE(b2.MaxDrPerc, max);
        QVERIFY(!b2.DrRek);
        QCOMPARE(b2.MAXDRAIN, max);
    } else if (geval == "hco3") {
        // 0.3 + 0.09 from the waters, 0.11 from the drain: 0.5 in all, no acid needed.
        b.HCO3_S3A = 0.75;
        b.HCO3_S3O = 0.25;
        Reken(b, inst);
        DICHTBIJ(b.VGft_HCO3 + b.VDrn_HCO3, 0.5);
        QCOMPARE(b.vMest_HCO3, 0.0);
    } else if (geval == "chloride") {
        // Water and drain bring 0.946 mmol/l chloride nobody asked for: nitrate rises by that.
        Reken(b, inst);
        QCOMPARE(b.vMest_Cl, 0.0);
        const double zonderChloride = b.vMest_NH4 + b.vMest_K + 2 * b.vMest_CA + 2 * b.vMest_MG +
                                      b.vMest_HCO3 - b.vMest_H2PO4 - 2 * b.vMest_SO4;
        DICHTBIJ(b.vMest_NO3 - zonderChloride, 0.946);
    }
}

void TstBereken::herlezenWatermengingNaDrainMaximum() {
    // The shares of screen F5 are read in the middle of the run: the source and surface water of
    // this run still use the record's old shares, the drain and rain shares the new ones.
    TfBereken b;
    ZetTomaat(b);
    Reken(b, Vloeibaar(), [](TfBereken& r) {
        r.BRONWATER = 50;
        r.OPPVLWATER = 10;
        r.MAXDRAIN = 80; // above the 67.98 % the analysis allows
    });
    DICHTBIJ(b.Bron_HCO3, 1.2);   // 0.4 x 3.0, the old 40 %
    DICHTBIJ(b.Oppvl_HCO3, 0.36); // the old 30 %
    QVERIFY(b.DrRek);
    QVERIFY(b.lMelding);
    DICHTBIJ(b.MAXDRAIN, 67.97727272727273);
    DICHTBIJ(b.REGENWATER, 100 - 50 - 10 - 67.97727272727273);
    DICHTBIJ(b.VDrn_CA, 0.6797727272727273 * 8.8);
}

// ---------------------------------------------------------------------------------------------

void TstBereken::balans_data() {
    QTest::addColumn<QString>("geval");
    QTest::newRow("kalk en ammonium precies genoeg nitraat") << "mapExact";
    QTest::newRow("MAP 0.04") << "map004";
    QTest::newRow("EC voeding gelijk aan standaard") << "conc100";
    QTest::newRow("EC voeding 2.5 tegen 2.0") << "conc80";
    QTest::newRow("magnesium gelijk aan sulfaat") << "mgSo4";
}

void TstBereken::balans() {
    QFETCH(QString, geval);
    TfBereken b;
    if (geval == "mapExact") {
        // 2 x 5 + 1 = 11 = nitrate 1 + 6 + 10 + 8 - 2 - 12.
        ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
        Reken(b, Vloeibaar());
        QCOMPARE(b.vMest_NO3, 11.0);
        QVERIFY(!b.Map);
        QCOMPARE(b.MapGift, 0.0);
        QCOMPARE(b.IrMonoAmm, 0.001);
    } else if (geval == "map004") {
        // Tap water with 0.04 potassium lowers the nitrate need to 10.96: MAP 0.04.
        ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
        b.BRONWATER = 100;
        b.K_S3A = 0.04;
        Reken(b, Vloeibaar(), [](TfBereken& r) { r.BRONWATER = 100; });
        QVERIFY(b.Map);
        DICHTBIJ(b.MapGift * 1000 / b.BAKGRT_S1, 0.04); // the field holds the tank amount now
        QCOMPARE(b.IrMonoAmm, 0.001);
        DICHTBIJ(b.IrAmmon, 0.96);
        DICHTBIJ(b.RestFosfor, 1.96);
    } else if (geval == "conc100") {
        ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
        Reken(b, Vloeibaar());
        QCOMPARE(b.EC_Voeding, b.EC_S1);
        QCOMPARE(b.Conc_Fact, 100.0);
    } else if (geval == "conc80") {
        ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
        b.EC_S2 = 3.125; // everything x 1.25: EC_Voeding 3.125 against 2.5
        Reken(b, Vloeibaar());
        DICHTBIJ(b.EC_Voeding, 3.125);
        DICHTBIJ(b.Conc_Fact, 80);
        DICHTBIJ(b.cIrKalks, 0.8 * b.IrKalksalp);
    } else if (geval == "mgSo4") {
        ZetGebalanceerd(b, 1, 6, 5, 4, 2, 4);
        Reken(b, Vloeibaar());
        QCOMPARE(b.IrBitter, 4.0);
        QCOMPARE(b.IrMagn, 0.0);
        QCOMPARE(b.IrZwav, 0.0);
    }
}

void TstBereken::vandrelBovenRestfosfor() {
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
    b.OP_S1 = 3; // more Vandrel than the 2 mmol phosphate wanted
    Reken(b, Vloeibaar());
    QCOMPARE(b.IrVandrel, 2.0);
    QCOMPARE(b.IrFosfor, 0.0);
    DICHTBIJ(b.IrKali, 6 - 2.3 * 2);
    DICHTBIJ(b.bBakV_Vandrel, 2);
    DICHTBIJ(b.bBak_Vandrel, 2); // 1 m3 tank at 100 %
    DICHTBIJ(b.LbBak_Vandrel, 47.314 * 2 / 1.42);
    DICHTBIJ(b.LtKali, 11.221 * 1.4 / 1.512); // computed again after the Vandrel correction
}

void TstBereken::kaliVerdelingNul() {
    TfBereken b;
    ZetTomaat(b);
    Instellingen inst = Vloeibaar();
    inst.iKaliVerdeling = 0;
    inst.iGetFosforzuur = 0; // nitric acid for the bicarbonate, so that there is some to split
    Reken(b, inst);
    QCOMPARE(b.aBak_Kali, 0.0);
    QCOMPARE(b.aBak_Salp, 0.0);
    DICHTBIJ(b.bBak_Kali, b.KaliGift - 2.3 * b.bBak_Vandrel);
    DICHTBIJ(b.bBak_Salp, b.cIrSalp);
    QCOMPARE(b.vA_Kali, 0.0);
    QCOMPARE(b.vA_Salp, 0.0);
    QCOMPARE(b.vA_Kaliloog, 0.0);
}

void TstBereken::kalisalpeterInBakA_data() {
    // Potassium 5.109 gives an A share of about 0.6 before the 0.75 limit; potassium 7 about 1.5.
    QTest::addColumn<double>("kalium");
    QTest::addColumn<bool>("inBakA");
    QTest::newRow("A-deel 0.6 vervalt") << 5.109 << false;
    QTest::newRow("A-deel 1.5 blijft") << 7.0 << true;
}

void TstBereken::kalisalpeterInBakA() {
    QFETCH(double, kalium);
    QFETCH(bool, inBakA);
    TfBereken b;
    ZetGebalanceerd(b, 1, kalium, 1, 1, 1, 1);
    b.HCO3_S3A = 1.5; // 1 mmol/l bicarbonate to neutralise with nitric acid
    b.BRONWATER = 100;
    Instellingen inst = Vloeibaar();
    inst.iGetFosforzuur = 0;
    inst.iGetKalisalpeter = 1;
    Reken(b, inst);
    QVERIFY(!b.lSalpeterverdelen);
    const double aDeel = 0.5 * b.Delta_KaliSalpeter - 1;
    const double t = b.CorrBakgrt * b.Conc_Fact / 100;
    if (inBakA) {
        QVERIFY(aDeel >= 0.75);
        DICHTBIJ(b.vA_KaliBB, aDeel);
    } else {
        QVERIFY(aDeel > 0.5 && aDeel < 0.75);
        QCOMPARE(b.vA_KaliBB, 0.0);
    }
    DICHTBIJ(b.vA_Kali, t * b.vA_KaliBB);
    DICHTBIJ(b.vB_KSal, t * (b.Delta_KaliGift - b.vA_KaliBB));
}

void TstBereken::zonderFosforzuurAllesSalpeterzuur() {
    TfBereken b;
    ZetTomaat(b);
    Instellingen inst = Vloeibaar();
    inst.iGetFosforzuur = 0;
    Reken(b, inst);
    DICHTBIJ(b.AB_Zuur, 1.17);
    DICHTBIJ(b.Fosf_zuur, b.AB_Zuur); // the whole acid demand goes to nitric acid
    QVERIFY(!b.lSalpeterverdelen);
    // Split 75 % to B: B gets t x 0.8775, A t x 0.2925, plus the potash-lye nitric acid.
    const double t = b.CorrBakgrt * b.Conc_Fact / 100;
    DICHTBIJ(b.vA_Salp, t * (1.17 - 0.75 * 1.17) + b.vA_Kaliloog);
    // No phosphoric acid for the bicarbonate: only the MKP replacement is phosphoric acid.
    DICHTBIJ(b.vB_Fosf, t * b.vB_Mono);
}

void TstBereken::negatieveCheckAmmoBlijft() {
    TfBereken b;
    ZetGebalanceerd(b, 0.5, 6, 5, 4, 2, 6); // 0.5 ammonium against 0.2 x 5 from solid calcium nitrate
    Instellingen inst = Vloeibaar();
    inst.iGetKalksalpeter = 1;
    inst.BepaalSoortProgramma();
    Reken(b, inst);
    QCOMPARE(b.vKalkSalp, 0.0);
    DICHTBIJ(b.CheckAmmo, 0.5 - 1.0);
    QCOMPARE(b.vA_Ammo, b.CheckAmmo);
}

void TstBereken::halveBakHalveHoeveelheden() {
    auto maak = [](double bak) {
        TfBereken b;
        ZetGebalanceerd(b, 1, 6, 5, 2, 2, 3);
        b.SI_S1 = 0.5;
        b.FE_S1 = 20;
        b.MN_S1 = 8;
        b.ZN_S1 = 4;
        b.B_S1 = 25;
        b.CU_S1 = 1;
        b.MO_S1 = 0.5;
        b.MN_EDTA_S1 = 2;
        b.ZN_EDTA_S1 = 1;
        b.CLSOORT = 0;
        b.CL_S1 = 1;
        b.NO3_S1 -= 1; // keep the balance with the chloride
        b.HCO3_S3A = 2;
        b.BRONWATER = 100;
        b.BAKGRT_S1 = bak;
        Instellingen inst = Vloeibaar();
        inst.iGetMangaan_EDTA_Keuze = 1;
        inst.iGetZink_EDTA_Keuze = 1;
        inst.iGetFosforzuur = 0;
        Reken(b, inst, [](TfBereken& r) { r.BRONWATER = 100; });
        return b;
    };
    const TfBereken heel = maak(1000);
    const TfBereken half = maak(500);
    QCOMPARE(heel.Conc_Fact, half.Conc_Fact);
    for (double TfBereken::*v :
         {&TfBereken::vA_Salp,     &TfBereken::vB_Salp,     &TfBereken::vA_Kalk,    &TfBereken::vA_Ammo,
          &TfBereken::vA_Fe,       &TfBereken::vA_Cl,       &TfBereken::vB_Fosf,    &TfBereken::vB_Bitt,
          &TfBereken::vB_Magn,     &TfBereken::vB_MAP,      &TfBereken::vB_Kali,    &TfBereken::vA_Kaliloog,
          &TfBereken::vB_Kaliloog, &TfBereken::vB_Mn,       &TfBereken::vB_Zn,      &TfBereken::vB_B,
          &TfBereken::vB_Cu,       &TfBereken::vB_Mo,       &TfBereken::vA_Mn_EDTA, &TfBereken::vA_Zn_EDTA,
          &TfBereken::MapGift,     &TfBereken::bBak_Vandrel})
        DICHTBIJ(half.*v, heel.*v / 2);
    QVERIFY(heel.vB_Salp != 0 && heel.vB_Kaliloog != 0 && heel.vA_Cl != 0 && heel.vA_Mn_EDTA != 0);
    // Metasilicate is dosed separately per litre; MKP without its solid form stays per litre.
    QCOMPARE(half.vA_Meta, 0.5);
    QCOMPARE(heel.vA_Meta, 0.5);
    QCOMPARE(half.vB_Mono, heel.vB_Mono);
    QVERIFY(heel.vB_Mono > 0);
}

void TstBereken::chelaten_data() {
    QTest::addColumn<int>("keuze");
    QTest::addColumn<double>("mn");
    QTest::addColumn<double>("edta");
    QTest::addColumn<double>("verwachtMn");
    QTest::addColumn<double>("verwachtEdta");
    QTest::newRow("deel als chelaat") << 1 << 10.0 << 3.0 << 7.0 << 3.0;
    QTest::newRow("chelaat groter dan het element") << 1 << 2.0 << 3.0 << 0.0 << 2.0;
    QTest::newRow("geen mangaan") << 1 << 0.0 << 3.0 << 0.0 << 0.0;
    QTest::newRow("keuze uit") << 0 << 10.0 << 3.0 << 10.0 << 3.0;
}

void TstBereken::chelaten() {
    QFETCH(int, keuze);
    QFETCH(double, mn);
    QFETCH(double, edta);
    QFETCH(double, verwachtMn);
    QFETCH(double, verwachtEdta);
    for (bool zink : {false, true}) {
        TfBereken b;
        ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
        Instellingen inst = Vloeibaar();
        if (zink) {
            b.ZN_S1 = mn;
            b.ZN_EDTA_S1 = edta;
            inst.iGetZink_EDTA_Keuze = keuze;
        } else {
            b.MN_S1 = mn;
            b.MN_EDTA_S1 = edta;
            inst.iGetMangaan_EDTA_Keuze = keuze;
        }
        Reken(b, inst);
        QCOMPARE(zink ? b.IrZn : b.IrMn, verwachtMn);
        QCOMPARE(zink ? b.IrZn_EDTA : b.IrMn_EDTA, verwachtEdta);
        // Chelates go to tank A at the tank volume.
        QCOMPARE(zink ? b.vA_Zn_EDTA : b.vA_Mn_EDTA, verwachtEdta);
        DICHTBIJ(zink ? b.Kg_vA_Zn_EDTA : b.Kg_vA_Mn_EDTA, (zink ? 72.46 : 42.37) * verwachtEdta);
    }
}

void TstBereken::chlorideproduct_data() {
    // 1 mmol/l chloride wanted. Calcium chloride gives 0.5 mmol CaCl2 and takes 0.5 calcium off;
    // potassium chloride gives 1 mmol KCl and takes 1 potassium off.
    QTest::addColumn<int>("soort");
    QTest::addColumn<double>("cloride");
    QTest::addColumn<double>("calcium");
    QTest::addColumn<double>("kalium");
    QTest::addColumn<double>("ltCloride"); // injection quantity for 0.5 resp. 1 mmol/l
    QTest::addColumn<double>("kgCl");      // tank quantity, 1 m3 at 100 %
    QTest::newRow("calciumchloride vlb")
        << 0 << 0.5 << 4.5 << 6.0 << 31.708 * 0.5 / 1.337 << 31.708 * 0.5 / 1.337;
    QTest::newRow("kaliumchloride vlb")
        << 1 << 1.0 << 5.0 << 5.0 << 37.274 * 1.0 / 1.133 << 37.274 * 1.0 / 1.133;
    QTest::newRow("calciumchloride vast") << 2 << 0.5 << 4.5 << 6.0 << 14.701 * 0.5 << 14.701 * 0.5;
    QTest::newRow("kaliumchloride vast") << 3 << 1.0 << 5.0 << 5.0 << 7.455 * 1.0 << 7.455 * 1.0;
}

void TstBereken::chlorideproduct() {
    QFETCH(int, soort);
    QFETCH(double, cloride);
    QFETCH(double, calcium);
    QFETCH(double, kalium);
    QFETCH(double, ltCloride);
    QFETCH(double, kgCl);
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
    b.CL_S1 = 1;
    b.NO3_S1 -= 1; // the chloride takes the place of one nitrate
    b.CLSOORT = soort;
    Reken(b, Vloeibaar());
    DICHTBIJ(b.vMest_Cl, 1);
    DICHTBIJ(b.IrCloride, cloride);
    DICHTBIJ(b.IrKalksalp, calcium);
    DICHTBIJ(b.gKaCl, kalium);
    DICHTBIJ(b.LtCloride, ltCloride);
    DICHTBIJ(b.LaBak_Chlo, ltCloride);
    DICHTBIJ(b.vA_Cl, cloride);
    DICHTBIJ(b.Kg_vA_Cl, kgCl);
}

// ---------------------------------------------------------------------------------------------

void TstBereken::vloeibaarProductGeenKilogrammen() {
    TfBereken b;
    ZetTomaat(b);
    Reken(b, Vloeibaar()); // magnesium sulphate 43 % (row 27) is liquid
    QCOMPARE(b.Kg_vB_Bitt, 0.0);
    DICHTBIJ(b.Lt_vB_Bitt, 57.318 * b.vB_Bitt / 1.231);
    QCOMPARE(b.Kg_vA_Kalk, 0.0); // calcium nitrate kilograms only for solid-product crops
}

void TstBereken::vastProductZonderSgLitersIsKilogrammen() {
    SgTabel sg = MaakSgFixture();
    SgRij bitter = *sg.rij(17);
    bitter.SG = 0;
    sg.zet(bitter);
    TfBereken b;
    ZetTomaat(b);
    StilleMeldingen m;
    const SporenTabel sporen = MaakSporenFixture();
    b.Bereken(Vast(), &sg, &sporen, {}, m);
    QVERIFY(b.Kg_vB_Bitt > 0);
    QCOMPARE(b.Lt_vB_Bitt, b.Kg_vB_Bitt);
}

void TstBereken::sporenVlb_data() {
    QTest::addColumn<int>("vlb");
    QTest::addColumn<int>("groep");
    QTest::addColumn<double>("factor"); // litres field / kilograms field
    QTest::newRow("mangaan vlb groep 2 (factor 300)") << 1 << 2 << 3.0;
    QTest::newRow("zonder vlb") << 0 << 2 << 1.0;
    QTest::newRow("groep zonder rij") << 1 << 99 << 1.0;
}

void TstBereken::sporenVlb() {
    QFETCH(int, vlb);
    QFETCH(int, groep);
    QFETCH(double, factor);
    TfBereken b;
    ZetTomaat(b);
    Instellingen inst = Vast();
    inst.iGetMangaan_VLB = vlb;
    inst.iGetNatrium_VLB = vlb;
    inst.iGetSporen_VLB_groep = groep;
    Reken(b, inst);
    QVERIFY(b.Kg_vB_Mn > 0);
    DICHTBIJ(b.Lt_vB_Mn, factor * b.Kg_vB_Mn);
    if (groep == 2 && vlb == 1)
        DICHTBIJ(b.Lt_vB_Mo, 26.5 * b.Kg_vB_Mo);
    // Group 4 has no molybdenum product: the litres field keeps the salt quantity.
    TfBereken b4;
    ZetTomaat(b4);
    inst.iGetSporen_VLB_groep = 4;
    Reken(b4, inst);
    QCOMPARE(b4.Lt_vB_Mo, b4.Kg_vB_Mo);
}

void TstBereken::ongebruiktePadenHoudenHunWaarde() {
    TfBereken b;
    ZetTomaat(b);
    Instellingen inst = Vloeibaar();
    inst.iGetFosforzuur = 0; // nitric acid split, so potash lye in tank A
    Reken(b, inst);
    const double kaliloogA = b.vA_Kaliloog;
    const double ltBitter = b.LtBitter;
    QVERIFY(kaliloogA > 0);
    QVERIFY(ltBitter > 0);
    // With solid potassium nitrate vA_Kaliloog is not reached; solid crops do not touch LtBitter.
    inst.iGetKalisalpeter = 1;
    inst.iGetBitterzout = 1;
    inst.BepaalSoortProgramma();
    ZetTomaat(b);
    Reken(b, inst);
    QCOMPARE(b.vA_Kaliloog, kaliloogA);
    QCOMPARE(b.LtBitter, ltBitter);
    // FAmmoniumgiftuitKalkSalpeter is reset by every run.
    inst.iGetKalksalpeter = 1;
    Reken(b, inst);
    QVERIFY(b.FAmmoniumgiftuitKalkSalpeter > 0);
    inst.iGetKalksalpeter = 0;
    Reken(b, inst);
    QCOMPARE(b.FAmmoniumgiftuitKalkSalpeter, 0.0);
}

void TstBereken::rondAfVanaf100_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("verwacht");
    QTest::newRow("99.6") << 99.6 << 99.6;
    QTest::newRow("100.5") << 100.5 << 100.0;
    QTest::newRow("101.5") << 101.5 << 102.0;
    QTest::newRow("100") << 100.0 << 100.0;
    QTest::newRow("-250.5") << -250.5 << -250.5;
    QTest::newRow("1234.49") << 1234.49 << 1234.0;
}

void TstBereken::rondAfVanaf100() {
    QFETCH(double, x);
    QFETCH(double, verwacht);
    QCOMPARE(TfBereken::RondAfVanaf100(x), verwacht);
}

void TstBereken::bigBagBitterzout() {
    // A 1000 kg bag, KG 24.6, magnesium sulphate 2.0 per litre: 1000 / 49.2 x 1000 = 20325.2 l.
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 2, 2, 3);
    b.lBigBagB = true;
    b.BigBag_Bitter = 1000;
    b.lBereken = true;
    int runs = 0;
    Reken(b, Vast(), [&](TfBereken&) { ++runs; });
    QCOMPARE(runs, 2);
    DICHTBIJ(b.vB_BittBB, 2.0);
    DICHTBIJ(b.BAKGRT_S1, 1000.0 / 49.2 * 1000);
    DICHTBIJ(b.CorrBakgrt, 20.32520325203252); // the repeated run used the new size
    QVERIFY(!b.lBereken);
    DICHTBIJ(b.Kg_vB_Bitt, 1000.0); // exactly the bag
}

void TstBereken::bigBagZonderBitterzoutGeeftBakNul() {
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 0, 2, 3); // no magnesium, so no magnesium sulphate
    b.lBigBagB = true;
    b.BigBag_Bitter = 1000;
    b.lBereken = true;
    Reken(b, Vast());
    QCOMPARE(b.BAKGRT_S1, 0.0);
    QCOMPARE(b.CorrBakgrt, 0.0);
    QCOMPARE(b.vB_Bitt, 0.0);
}

void TstBereken::zonderBigBagBlijftBakgrootte() {
    TfBereken b;
    ZetTomaat(b);
    b.BAKGRT_S1 = 750;
    b.lBigBagK = true; // but no automatic tank size
    b.BigBag_Kali = 1000;
    int runs = 0;
    Reken(b, Vast(), [&](TfBereken& r) {
        ++runs;
        ZetTomaatWatermenging(r);
    });
    QCOMPARE(runs, 1);
    QCOMPARE(b.BAKGRT_S1, 750.0);
    QCOMPARE(b.BigBagBakGrt, 750.0);
}

void TstBereken::bigBagZonderVastBitterzout() {
    // Liquid magnesium sulphate on a solid-product crop: its row is the liquid choice and the
    // magnesium-sulphate big bag no longer applies.
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 2, 2, 3);
    b.lBigBagB = true;
    b.BigBag_Bitter = 1000;
    b.lBereken = true;
    Instellingen inst = Vast();
    inst.iGetBitterzout = 0;
    int runs = 0;
    Reken(b, inst, [&](TfBereken&) { ++runs; });
    QCOMPARE(b.iRecNoBitter, 27);
    QVERIFY(!b.lBigBagB);
    QCOMPARE(runs, 1);
    QCOMPARE(b.BAKGRT_S1, 1000.0);
    QCOMPARE(b.Kg_vB_Bitt, 0.0);
    DICHTBIJ(b.Lt_vB_Bitt, 57.318 * 2 / 1.231);
}

void TstBereken::tabellenNietLeesbaar() {
    TfBereken b;
    ZetTomaat(b);
    b.lBigBagK = true;
    b.BigBag_Kali = 1000;
    b.lBereken = true;
    GescripteMeldingen m;
    const SporenTabel sporen = MaakSporenFixture();
    Instellingen inst = Vast();
    inst.iGetMangaan_VLB = 1;
    b.Bereken(inst, nullptr, nullptr, {}, m);
    QCOMPARE(int(m.gezien.size()), 2);
    QCOMPARE(m.gezien[0].tekst, std::string("Kan de soortelijke gewicht-database niet openen!"));
    QCOMPARE(m.gezien[1].tekst, std::string("Kan de sporen-tabel niet openen!"));
    QCOMPARE(m.gezien[0].icoon, MeldIcoon::Fout);
    // The amounts are there, every product quantity is 0 and the tank keeps its size.
    QVERIFY(b.vB_KSal > 0);
    QCOMPARE(b.LtKalksalp, 0.0);
    QCOMPARE(b.Kg_vB_KSal, 0.0);
    QCOMPARE(b.Lt_vB_Mn, 0.0);
    QCOMPARE(b.BAKGRT_S1, 1000.0);
    QVERIFY(b.lBereken);
}

// ---------------------------------------------------------------------------------------------

void TstBereken::overzichtVloeibaarEnVast() {
    TfBereken b;
    ZetTomaat(b);
    F6Weergave w = Reken(b, Vloeibaar(), [](TfBereken& r) { ZetTomaatWatermenging(r); });
    QVERIFY(w.tbshtScherm62Zichtbaar);
    QCOMPARE(w.tbshtScherm63VastTitel, std::string("Recept A/B bak"));
    QCOMPARE(w.Bakgrootte, std::string("1000"));
    QCOMPARE(w.ConcentratieBakvulling, std::string("84"));
    QVERIFY(!w.knipperTimerAan);
    QCOMPARE(*w.drainCel.tekst, std::string("20"));
    QCOMPARE(*w.drainCel.links, 568);
    QCOMPARE(*w.drainCel.tekstkleur, F6Kleur::Blauw);
    QCOMPARE(*w.lblDrainProcMelding.zichtbaar, false);
    QCOMPARE(*w.lblSchema.zichtbaar, false);
    QCOMPARE(*w.lblSchema631vast.tekst, std::string());
    const F6Balans g = b.BalansVoorOverzicht(Vloeibaar());
    // Balance grid: the standard row starts with "0", the wanted nitrate 24,00, fertiliser K 11,96.
    QCOMPARE(g.hoofdelementen[0].cellen[0], std::string("0"));
    QCOMPARE(g.hoofdelementen[0].cellen[8], std::string("2,42"));
    QCOMPARE(g.hoofdelementen[1].cellen[5], std::string("1,00"));
    QCOMPARE(g.hoofdelementen[1].cellen[6], std::string("-0,50"));
    QCOMPARE(g.hoofdelementen[2].cellen[1], std::string("24,00"));
    QCOMPARE(g.hoofdelementen[4].cellen[8], std::string("20"));
    QCOMPARE(g.hoofdelementen[7].cellen[0], std::string("10"));
    QCOMPARE(g.hoofdelementen[8].cellen[5], std::string("11,96"));
    QCOMPARE(g.uitMeststoffenKleur[5], F6Kleur::Blauw);
    QCOMPARE(g.spoorelementen[6].cellen[0], std::string("20,6"));
    QCOMPARE(g.spoorelementen[6].cellen[6], std::string("0,0")); // sodium: limited to 0, plain mask
}

void TstBereken::overzichtDrainNietInOrde() {
    TfBereken b;
    ZetTomaat(b);
    const F6Weergave w = Reken(b, Vloeibaar(), [](TfBereken& r) { r.MAXDRAIN = 70.5; });
    QVERIFY(b.DrRek);
    QVERIFY(w.knipperTimerAan);
    QCOMPARE(*w.drainCel.tekst, std::string("68"));
    QCOMPARE(*w.drainCel.tekstkleur, F6Kleur::Rood);
    QCOMPARE(*w.drainCel.achtergrond, F6Kleur::Wit);
    QCOMPARE(*w.lblDrainProcMelding.tekst, std::string("Drain-percentages komen niet overeen."));
    QVERIFY(!w.lblDrainProcMelding.zichtbaar); // the blinking brings it into view

    // No drain analysis: the share is lowered to 0, the cell sits further right, no message text.
    TfBereken z;
    ZetTomaat(z);
    z.EC_S4 = z.DRAIN_S4 = 0;
    const F6Weergave w0 = Reken(z, Vloeibaar());
    QVERIFY(z.DrRek);
    QCOMPARE(*w0.drainCel.links, 650);
    QCOMPARE(*w0.drainCel.tekst, std::string());
    QVERIFY(!w0.lblDrainProcMelding.tekst);
}

void TstBereken::overzichtNitraatTeLaag() {
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6);
    b.NH4_S2 = 3; // far more ammonium than calcium and nitrate can carry
    b.NO3_S2 = -8;
    const F6Weergave w = Reken(b, Vloeibaar());
    QVERIFY(b.IrAmmon < -0.1 || b.aBak_Ammo < -0.1);
    QCOMPARE(*w.lblSchema.zichtbaar, true);
    QVERIFY(w.lblSchema631vast.tekst->size() > 0);
    // aBak_Salp or bBak_Fosf negative overwrites the first text; otherwise the NO3 text stands.
    if (b.bBak_Fosf < -0.1)
        QCOMPARE(*w.lblSchema631vast.tekst, std::string("Fosforgift is te hoog. Pas de vandrelgift aan"));
    else if (b.aBak_Salp < -0.1)
        QCOMPARE(*w.lblSchema631vast.tekst,
                 std::string("Nitraat gift is negatief: -kies een andere chloormeststof."));
    else
        QCOMPARE(*w.lblSchema631vast.tekst, std::string("Schema kan niet omdat NO3 te laag is"));
    QCOMPARE(*w.lblSchema631vast.achtergrond, F6Kleur::Geel);
}

void TstBereken::overzichtAmmoniumUitVasteKalksalpeter() {
    TfBereken b;
    ZetTomaat(b);
    Instellingen inst = Vast();
    Reken(b, inst, [](TfBereken& r) { ZetTomaatWatermenging(r); });
    const F6Balans w = b.BalansVoorOverzicht(inst);
    // Solid calcium nitrate brings 0.2 x 4.222 x c per litre, tank 1 m3: 0.7118 < EC_NH4 1.8.
    DICHTBIJ(b.FAmmoniumgiftuitKalkSalpeter, 0.2 * b.vA_Kalk);
    QCOMPARE(w.hoofdelementen[2].cellen[4], std::string("1,80"));
    // In the "Uit meststoffen" row the ammonium of calcium nitrate shows when EC_NH4 is smaller:
    // here it is not, so the row keeps vMest_NH4.
    QCOMPARE(w.hoofdelementen[8].cellen[4], std::string("1,78"));
    // A big tank makes the tank amount larger than EC_NH4: that amount is shown instead.
    TfBereken g;
    ZetTomaat(g);
    g.BAKGRT_S1 = 5000;
    Reken(g, inst, [](TfBereken& r) { ZetTomaatWatermenging(r); });
    const F6Balans wg = g.BalansVoorOverzicht(inst);
    QVERIFY(g.FAmmoniumgiftuitKalkSalpeter > g.EC_NH4);
    QCOMPARE(wg.hoofdelementen[8].cellen[4], TfBereken::StripNul(g.FAmmoniumgiftuitKalkSalpeter));
    // Per litre of irrigation water it stays below EC_NH4 in the wanted row.
    QCOMPARE(wg.hoofdelementen[2].cellen[4], std::string("1,80"));
}

// ---------------------------------------------------------------------------------------------

void TstBereken::willekeurigeInvoerNooitNaN() {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> breed(-1e3, 1e3);
    std::uniform_real_distribution<double> kans(0, 1);
    std::uniform_int_distribution<int> keuze(-1, 50);
    const SgTabel sg = MaakSgFixture();
    const SporenTabel sporen = MaakSporenFixture();
    auto waarde = [&]() -> double {
        const double k = kans(rng);
        if (k < 0.2)
            return 0; // exact zeros reach every guarded division
        if (k < 0.22)
            return breed(rng) * 1e150; // overflow territory
        if (k < 0.25)
            return breed(rng) * 1e-9;
        return breed(rng);
    };
    TfBereken b; // one record for all runs: values carried between runs must stay finite too
    for (int run = 0; run < 4000; ++run) {
        for (const GetalVeld& v : GetalVelden()) {
            if (kans(rng) < 0.5)
                b.*v.veld = waarde();
        }
        b.CLSOORT = keuze(rng) % 5;
        b.lBigBagK = kans(rng) < 0.3;
        b.lBigBagB = kans(rng) < 0.3;
        b.lBereken = kans(rng) < 0.5;
        Instellingen inst;
        for (int* v :
             {&inst.iGetFosforzuur, &inst.iGetKalksalpeter, &inst.iGetKalisalpeter, &inst.iGetKaliumsulfaat,
              &inst.iGetMonokalifosfaat, &inst.iGetBitterzout, &inst.iGetMAP, &inst.iGetMangaan_EDTA_Keuze,
              &inst.iGetZink_EDTA_Keuze, &inst.iGetMangaan_VLB, &inst.iGetZink_VLB, &inst.iGetBorax_VLB,
              &inst.iGetKoper_VLB, &inst.iGetNatrium_VLB, &inst.iKaliVerdeling})
            *v = kans(rng) < 0.5 ? 1 : 0;
        for (int* v :
             {&inst.iGetSalpeter_Keuze, &inst.iGetFosforzuur_Keuze, &inst.iGetKaliMeststoffen_Keuze,
              &inst.iGetBitterzout_Keuze_VLB, &inst.iGetKalimetasilicaat_Keuze,
              &inst.iGetIJzerchelaat_Keuze_VLB, &inst.iGetZinkSporen_Keuze, &inst.iGetSporen_VLB_groep})
            *v = keuze(rng);
        inst.iSalpeterMultiplier = keuze(rng) * 3;
        inst.dSalpeterFactor = waarde();
        inst.iSoortProgramma = kans(rng) < 0.5 ? 1 : 2;
        StilleMeldingen m;
        const bool zonderTabellen = kans(rng) < 0.05;
        const F6Weergave w = b.Bereken(
            inst, zonderTabellen ? nullptr : &sg, zonderTabellen ? nullptr : &sporen,
            [&](TfBereken& r) {
                if (kans(rng) < 0.5)
                    r.MAXDRAIN = waarde();
            },
            m);
        for (const GetalVeld& v : GetalVelden()) {
            if (!std::isfinite(b.*v.veld))
                QFAIL(qPrintable(
                    QStringLiteral("run %1: %2 = %3").arg(run).arg(QLatin1String(v.naam)).arg(b.*v.veld)));
        }
        QVERIFY(w.drainCel.tekst->find_first_of("ni") == std::string::npos); // no "nan" or "inf"
        if (run % 10 == 0) {
            const F6Balans g = b.BalansVoorOverzicht(inst);
            for (const auto& rij : g.hoofdelementen)
                for (const auto& cel : rij.cellen)
                    QVERIFY2(cel.find_first_of("ni") == std::string::npos, cel.c_str());
        }
        b.CtrlS4();
        (void)b.Neg_inj();
    }
}

// The run's guard: each field in turn infinite or NaN becomes 0 and no other field changes, not
// even in its bits (-0, the smallest and the largest doubles stay as they are).
void TstBereken::nietEindigWordtNul() {
    const auto velden = GetalVelden();
    TfBereken voorbeeld;
    const double bijzonder[] = {-0.0, std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1.5};
    for (std::size_t i = 0; i < velden.size(); ++i)
        voorbeeld.*velden[i].veld = bijzonder[i % std::size(bijzonder)];
    const auto zelfde = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };

    TfBereken b = voorbeeld;
    ZetNietEindigOpNul(b);
    for (const GetalVeld& v : velden)
        QVERIFY2(zelfde(b.*v.veld, voorbeeld.*v.veld), v.naam);

    const double fout[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (std::size_t i = 0; i < velden.size(); ++i) {
        b = voorbeeld;
        b.*velden[i].veld = fout[i % std::size(fout)];
        ZetNietEindigOpNul(b);
        for (std::size_t j = 0; j < velden.size(); ++j)
            if (!zelfde(b.*velden[j].veld, j == i ? 0.0 : voorbeeld.*velden[j].veld))
                QFAIL(qPrintable(QStringLiteral("%1 ongeldig, %2 veranderd")
                                     .arg(QLatin1String(velden[i].naam), QLatin1String(velden[j].naam))));
    }
}

QTEST_GUILESS_MAIN(TstBereken)
#include "tst_bereken.moc"
