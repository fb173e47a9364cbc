// The recipe self-check: the product compositions against the factors of table Sg, the demonstration
// crop closing in both programs with its drip water worked out by hand, a hidden negative line that
// must fail the verdict, printed rounding beyond the tolerance, a seeded table of random schemes,
// bad input, the M.A.P. of the liquid tank at a concentration below 100 %, the EC model against
// reference conductivities, and the table of implausible input.
#include <QtSql>
#include <QtTest>

#include <cmath>
#include <random>

#include "Druppelwater.h"
#include "Instellingen.h"
#include "InvoerBereiken.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "RecordVelden.h"
#include "ReceptControle.h"
#include "Tabellen.h"
#include "TfBereken.h"
#include "helper_fixture.h"

namespace {

using enum ControleElement;

const SgTabel& Sg() {
    static const SgTabel t = MaakSgFixture();
    return t;
}
const SporenTabel& Sporen() {
    static const SporenTabel t = MaakSporenFixture();
    return t;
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
    i.BepaalSoortProgramma();
    return i;
}

std::vector<ControleUitkomst> Controleer(TfBereken& b, const Instellingen& inst,
                                         const HerleesWatermenging& h) {
    StilleMeldingen m;
    b.Bereken(inst, &Sg(), &Sporen(), h, m);
    return ControleerRecepten(BouwMestStofRegels(b, inst, Sg(), Sporen()), b, inst);
}

QString Tekst(const std::vector<std::string>& regels) {
    QStringList l;
    for (const std::string& s : regels)
        l << QString::fromStdString(s);
    return l.join(QLatin1Char('\n'));
}

// The allowance of one element under one name; 0 when not named.
double Toeslag(const ControleUitkomst& u, const char* naamDeel, ControleElement e) {
    double som = 0;
    for (const ControleToeslag& t : u.toeslagen)
        if (t.element == Index(e) && std::string(t.naam).find(naamDeel) != std::string::npos)
            som += t.bedrag;
    return som;
}

// A printed line: the quantity is ten times the amount (any fixed ratio does).
TMestStofRegel Lijn(int tag, int sgRecNo, double mol, const char* naam = "Product") {
    TMestStofRegel r;
    r.Naam = naam;
    r.Tag = tag;
    r.SgRecNo = sgRecNo;
    r.Mol = mol;
    r.MolBerekend = mol;
    r.Waarde = r.WaardeBerekend = 10 * mol;
    r.Zichtbaar = true;
    return r;
}

const ControleUitkomst& Tank(const std::vector<ControleUitkomst>& uit) {
    return uit.back();
}

} // namespace

class TstReceptControle : public QObject {
    Q_OBJECT
private slots:
    void kgKloptMetSamenstelling_data();
    void kgKloptMetSamenstelling();
    void demonstratieteeltSluit_data();
    void demonstratieteeltSluit();
    void verborgenNegatieveKalisalpeter();
    void afrondingVolgtDrukstap_data();
    void afrondingVolgtDrukstap();
    void bigBagVultEenBak_data();
    void bigBagVultEenBak();
    void willekeurigeSchemas();
    void waterMaaktSchemaOnmogelijk_data();
    void waterMaaktSchemaOnmogelijk();
    void geenDoelGeenOordeel();
    void negatiefGenoemd();
    void slechteInvoer();
    void mapVloeibareTankBijConcentratie85();
    void ecReferentieOplossingen_data();
    void ecReferentieOplossingen();
    void onwaarschijnlijkeInvoer_data();
    void onwaarschijnlijkeInvoer();
};

// KG = M / (10 x w): a wrong factor in the installation is caught here. The back-calculation
// cannot see one, because KG is used both ways and cancels.
void TstReceptControle::kgKloptMetSamenstelling_data() {
    QTest::addColumn<QString>("bron");
    QTest::newRow("installatie") << QStringLiteral("installatie");
    QTest::newRow("rekenfixture") << QStringLiteral("fixture");
}

void TstReceptControle::kgKloptMetSamenstelling() {
    QFETCH(QString, bron);
    std::vector<std::pair<int, double>> kg;
    if (bron == QLatin1String("fixture")) {
        for (int n = 1; n <= Sg().aantal(); ++n)
            if (const SgRij* r = Sg().rij(n))
                kg.emplace_back(n, r->KG);
    } else {
        const QString pad = QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite");
        QVERIFY2(QFile::exists(pad), qPrintable(pad));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kg"));
            db.setDatabaseName(pad);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT RECNO, KG FROM Sg ORDER BY RECNO")));
            while (q.next())
                kg.emplace_back(q.value(0).toInt(), q.value(1).toDouble());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kg"));
    }
    QCOMPARE(kg.size(), std::size_t(46));
    for (const auto& [n, factor] : kg) {
        const ProductSamenstelling* s = SgSamenstelling(n);
        QVERIFY2(s != nullptr, qPrintable(QString::number(n)));
        const double verwacht = s->M / (10 * s->w) * s->kgSchaal;
        QVERIFY2(std::fabs(factor - verwacht) <= 0.005 * verwacht,
                 qPrintable(QStringLiteral("row %1: KG %2, M/(10 w) %3").arg(n).arg(factor).arg(verwacht)));
    }
    // A composition must bring something, and the acids and bases carry their H+.
    QCOMPARE(SgSamenstelling(12)->per[Index(H)], -1.0);
    QCOMPARE(SgSamenstelling(31)->per[Index(K)], 2.3);
    QCOMPARE(SgSamenstelling(18)->per[Index(NO3)], 2.2);
    QVERIFY(SgSamenstelling(47) == nullptr && SgSamenstelling(0) == nullptr);
}

void TstReceptControle::demonstratieteeltSluit_data() {
    QTest::addColumn<bool>("vast");
    QTest::newRow("vloeibare meststoffen") << false;
    QTest::newRow("vaste meststoffen") << true;
}

// The tomato crop: tap water 40 %, surface water 30 % (analysed at EC 0.30, now 0.36: factor 1.2),
// drain 20 % (analysed at EC 3.8, now 4.18: factor 1.1), Conc_Fact 84.3 %, no M.A.P.
// Hand computation of the drip water, per litre:
//  - Na: 0.4 x 1.0 + 0.3 x 0.6 x 1.2 + 0.2 x 2 x 1.1 = 0.400 + 0.216 + 0.440 = 1.056 mmol/l from the
//    waters, plus the sodium of borax (19.2 umol/l B x 0.5) and molybdate (0.39 x 2): 0.01038; target 0;
//  - Cl: 0.4 x 1.0 + 0.3 x 0.6 x 1.2 + 0.2 x 1.5 x 1.1 = 0.946 mmol/l, target 0 (the balance takes it
//    off the nitrate: allowance NO3 -0.946);
//  - HCO3: 0.4 x 3.0 + 0.3 x 1.0 x 1.2 + 0.2 x 0.5 x 1.1 = 1.670 mmol/l; the acid leaves 0.5;
//  - B: water 0.4 x 5 + 0.2 x 40 x 1.1 = 10.8 umol/l, the fertilisers bring the rest of 30;
//  - every other element as wanted, within the printed rounding.
void TstReceptControle::demonstratieteeltSluit() {
    QFETCH(bool, vast);
    TfBereken b;
    ZetTomaat(b);
    const auto uit =
        Controleer(b, vast ? Vast() : Vloeibaar(), [](TfBereken& r) { ZetTomaatWatermenging(r); });
    QCOMPARE(uit.size(), vast ? std::size_t(1) : std::size_t(2));
    QVERIFY(b.Conc_Fact < 85 && b.Conc_Fact > 84);
    for (const ControleUitkomst& u : uit) {
        const QString wat = QString::fromStdString(ControleTitel(u));
        QVERIFY2(u.ReceptKlopt(), qPrintable(wat + QLatin1Char('\n') + Tekst(ControleMeldingen(u)) +
                                             Tekst(BevindingTeksten(u))));
        QCOMPARE(ReceptOordeel(u),
                 std::string("Het gedrukte recept levert wat de berekening van de meststoffen vraagt."));
        QVERIFY(u.bevindingen.empty());
        QVERIFY(std::fabs(Toeslag(u, "chloride", NO3) + 0.946) < 1e-9);
        QVERIFY(std::fabs(Toeslag(u, "sporenzouten", SO4) - 0.01311) < 5e-4);
        // The elements that matter are really delivered, not just zero on both sides.
        QVERIFY(u.geleverd[Index(K)] > 11 && u.geleverd[Index(Fe)] > 20);

        const DruppelwaterVoorspelling& d = u.druppelwater;
        QVERIFY2(std::fabs(d.water[Index(Na)] - 1.056) < 1e-9, qPrintable(QString::number(d.water[Index(Na)])));
        QVERIFY(std::fabs(d.voorspeld[Index(Na)] - 1.056 - 0.01038) < 5e-4);
        QCOMPARE(d.doel[Index(Na)], 0.0);
        QVERIFY(std::fabs(d.voorspeld[Index(Cl)] - 0.946) < 1e-9 && d.doel[Index(Cl)] == 0);
        QVERIFY2(std::fabs(d.HCO3 - 0.5) <= u.tolerantie[Index(H)], qPrintable(QString::number(d.HCO3)));
        QCOMPARE(d.vrijZuur, 0.0);
        QVERIFY(std::fabs(d.water[Index(B)] - 10.8) < 1e-9);
        // Nitrate: the drain brings 0.2 x 25 x 1.1 = 5.5; the fertilisers what the balance asks less
        // the chloride surplus.
        QVERIFY(std::fabs(d.water[Index(NO3)] - 5.5) < 1e-9);
        QVERIFY(std::fabs(d.voorspeld[Index(NO3)] - (5.5 + u.gewenst[Index(NO3)] - 0.946)) <=
                u.tolerantie[Index(NO3)]);
        for (ControleElement e : {H2PO4, SO4, NH4, K, Ca, Mg, Fe, Mn, Zn, B, Cu, Mo})
            QVERIFY2(std::fabs(d.voorspeld[Index(e)] - d.doel[Index(e)]) <= u.tolerantie[Index(e)],
                     qPrintable(wat + QLatin1Char(' ') + ElementNaam(Index(e))));
        // Balance: the recipe is balanced, the analyses are not. Cations minus anions, meq/l: tap
        // water 4.0 - 5.0 = -1.0 at 40 %, surface water 2.6 - 2.2 = +0.4 at 30 % x 1.2, drain 33.1 -
        // 40.0 = -6.9 at 20 % x 1.1: -0.4 + 0.144 - 1.518 = -1.774.
        QVERIFY2(std::fabs(d.ec.kationen - d.ec.anionen + 1.774) < 0.05,
                 qPrintable(QStringLiteral("%1 %2").arg(d.ec.kationen).arg(d.ec.anionen)));
        QVERIFY(std::fabs(d.waterLading + 1.774) < 1e-9);
        // Nitrate closes that balance: it ends 1.4 mmol/l above its target of 24. The recipe does
        // what the calculation asks, the drip water misses the target, so no approval, and the
        // finding names the cause.
        QCOMPARE(u.doelBevindingen.size(), std::size_t(1));
        const DoelBevinding& f = u.doelBevindingen.front();
        QCOMPARE(f.element, Index(NO3));
        QVERIFY(f.voorspeld - f.doel > 1.3 && f.voorspeld - f.doel < 1.45);
        QVERIFY2(Tekst(f.oorzaken)
                     .contains(QStringLiteral(
                         "de wateranalyses zijn niet in balans (kationen min anionen -1,77 meq/l)")),
                 qPrintable(Tekst(f.oorzaken)));
        QVERIFY(!u.Klopt());
        QVERIFY(QString::fromStdString(ControleOordeel(u))
                    .startsWith(QStringLiteral("Recept gecontroleerd: levert niet de gewenste oplossing (het "
                                               "druppelwater haalt het doel niet: NO3 25,")));
        QVERIFY(
            QString::fromStdString(DruppelwaterOordeel(u))
                .startsWith(QStringLiteral("Het druppelwater haalt het doel van het gewas niet: NO3 25,")));
        // The EC: the meter reading against the target composition under the same model, in
        // three parts that add up; a warning only beyond 5 %.
        QCOMPARE(d.ECDoel, 3.63);
        QVERIFY2(d.ec.EC > 1.1 * 3.63 && d.ec.EC < 1.12 * 3.63, qPrintable(QString::number(d.ec.EC)));
        QVERIFY(d.ECDoelModel > 3.63 && d.ECDoelModel < 1.06 * 3.63);
        QVERIFY(std::fabs(d.ECZout + d.ECBicarbonaat + d.ECOverig - (d.ec.EC - d.ECDoelModel)) < 1e-12);
        QVERIFY(d.ECZout > 0.08 && d.ECZout < 0.12); // Na 1.07 and Cl 0.95 mmol/l
        const bool teVer = std::fabs(d.ec.EC - d.ECDoelModel) > 0.05 * d.ECDoelModel;
        QCOMPARE(DruppelwaterMeldingen(u).size(), std::size_t(teVer ? 1 : 0));
    }
    const QString tekst = Tekst(ControleTekstRegels(uit));
    QVERIFY(tekst.startsWith(QStringLiteral("Controle recept\n")));
    QVERIFY(tekst.contains(
        QStringLiteral("  Het gedrukte recept levert wat de berekening van de meststoffen vraagt.")));
    QVERIFY(tekst.contains(QStringLiteral("EC-meter druppelwater: ")));
    QVERIFY(tekst.contains(QStringLiteral("stel deze waarde in op de bemestingscomputer")));
    QVERIFY(tekst.contains(QStringLiteral("volgt de rekenregel kationen / 10")));
    QVERIFY(tekst.contains(QStringLiteral("Ionenbalans druppelwater: kationen ")));
    QVERIFY(tekst.contains(QStringLiteral("Zonder doel, wat het water meebrengt: Cl 0,95 mmol/l")));
}

// A solid-product scheme on chloride-rich water: the chloride surplus raises the wanted nitrate,
// potassium sulphate and monopotassium phosphate bring more potassium than wanted and potassium
// nitrate comes out negative. Its line is hidden; the tank as printed delivers far more
// potassium than wanted, and the verdict must say so and name the product.
void TstReceptControle::verborgenNegatieveKalisalpeter() {
    TfBereken b;
    ZetGebalanceerd(b, 1, 5, 4, 2, 1.5, 4.5);
    b.CL_S3A = 6;
    b.NA_S3A = 6;
    b.EC_S3A = 0.7;
    b.BRONWATER = 100;
    Instellingen i = Vast();
    const auto uit = Controleer(b, i, [](TfBereken& r) { r.BRONWATER = 100; });
    const ControleUitkomst& u = Tank(uit);
    QVERIFY2(b.vB_KSal < -0.5, qPrintable(QString::number(b.vB_KSal)));
    QVERIFY(u.HeeftOordeel());
    QVERIFY(!u.Klopt());
    const QString oordeel = QString::fromStdString(ControleOordeel(u));
    QVERIFY2(oordeel.startsWith(QStringLiteral("Recept gecontroleerd: levert niet de gewenste oplossing (Kalisalpeter vast")),
             qPrintable(oordeel));
    bool genoemd = false;
    for (const ControleBevinding& f : u.bevindingen)
        if (f.product == "Kalisalpeter vast") {
            genoemd = true;
            QVERIFY(f.negatief && f.verborgen);
            QCOMPARE(f.berekend, b.vB_KSal);
            QVERIFY2(QString::fromStdString(f.reden).contains(QStringLiteral(
                         "het druppelwater krijgt daardoor NO3 8,99 in plaats van 7,50 mmol/l, K 6,50 in plaats "
                         "van 5,00 mmol/l")),
                     f.reden.c_str());
        }
    QVERIFY(genoemd);
    // What the printed tank delivers: more potassium than wanted, by the missing amount.
    QVERIFY(u.afwijkend[Index(K)]);
    QVERIFY(u.verschil[Index(K)] > 0.4);
    QVERIFY(Tekst(ControleMeldingen(u)).contains(QStringLiteral("K meer dan gewenst (Kalisalpeter vast negatief")));
    const QString tekst = Tekst(ControleTekstRegels(uit));
    QVERIFY(tekst.contains(QStringLiteral("Bevindingen:\n  - Kalisalpeter vast: berekend -")));
}

// Where a line's print step alone would move an element beyond its tolerance, the line is printed
// one decimal finer and the check counts that quantity. A tank of 200 litres: copper 0.53 umol/l x
// 24.968 g x 0.2 x 0.843 = 2.23 g and molybdate 0.39 x 24.196 x 0.2 x 0.843 = 1.59 g would print as
// 2 and 2 grams (10 % short, 26 % over); now 2,2 and 1,6. A tank of 1500 litres of potassium
// carbonate: more than 100 litres, printed in whole litres, half a litre of it moves the acid by
// more than 2 %; now with one decimal. With the usual steps the same recipe fails, so the finer
// print is what makes it right.
void TstReceptControle::afrondingVolgtDrukstap_data() {
    QTest::addColumn<bool>("vast");
    QTest::addColumn<double>("bak");
    QTest::addColumn<int>("kali");
    QTest::addColumn<QString>("product");
    QTest::addColumn<double>("gedrukt");
    QTest::addColumn<int>("element");
    QTest::addColumn<bool>("grofFaalt"); // this recipe's usual rounding really misses
    QTest::newRow("koper, 200 liter")
        << true << 200.0 << 12 << "Kopersulfaat" << 2.2 << int(Index(Cu)) << true;
    QTest::newRow("molybdaat, 200 liter")
        << true << 200.0 << 12 << "Natriummolybdaat" << 1.6 << int(Index(Mo)) << true;
    QTest::newRow("hele liters kalicarbonaat")
        << false << 1500.0 << 41 << "Kalicarbonaat vlb" << -1.0 << int(Index(H)) << false;
}

void TstReceptControle::afrondingVolgtDrukstap() {
    QFETCH(bool, vast);
    QFETCH(double, bak);
    QFETCH(int, kali);
    QFETCH(QString, product);
    QFETCH(double, gedrukt);
    QFETCH(int, element);
    QFETCH(bool, grofFaalt);
    TfBereken b;
    ZetTomaat(b);
    b.BAKGRT_S1 = bak;
    Instellingen i = vast ? Vast() : Vloeibaar();
    i.iGetKaliMeststoffen_Keuze = kali;
    StilleMeldingen m;
    b.Bereken(
        i, &Sg(), &Sporen(), [](TfBereken& r) { ZetTomaatWatermenging(r); }, m);
    std::vector<TMestStofRegel> regels = BouwMestStofRegels(b, i, Sg(), Sporen());
    const TMestStofRegel* lijn = nullptr;
    for (const TMestStofRegel& r : regels)
        if (r.Tag == 0 && r.Zichtbaar && QString::fromStdString(r.Naam) == product)
            lijn = &r;
    QVERIFY(lijn);
    QVERIFY(lijn->ExtraDecimaal);
    if (gedrukt > 0)
        QCOMPARE(GedrukteHoeveelheid(*lijn), gedrukt);
    else // from 100 litres on: a tenth of a litre instead of whole litres
        QVERIFY(lijn->Waarde >= 100 && std::fabs(GedrukteHoeveelheid(*lijn) - lijn->WaardeBerekend) <= 0.05 &&
                GedrukteHoeveelheid(*lijn) != lijn->Waarde);
    const ControleUitkomst u = ControleerRecept(regels, b, i, ControleRecept::Bak);
    QVERIFY2(u.ReceptKlopt(), qPrintable(Tekst(ControleMeldingen(u))));
    QVERIFY(!u.afwijkend[std::size_t(element)]);
    // The recipe tables carry it, so every print of the recipe shows the finer figure.
    TReceptTabellen tabellen;
    VulMemoryTableWaardenVoorOverzicht(b, i, Sg(), Sporen(), TReceptFormulier::Overzicht, tabellen);
    QVERIFY(HeeftExtraDecimaal(tabellen.tBakvulling));
    if (!grofFaalt)
        return;
    // The usual steps: the same recipe misses the element, and says the rounding did it.
    for (TMestStofRegel& r : regels)
        r.ExtraDecimaal = false;
    const ControleUitkomst grof = ControleerRecept(regels, b, i, ControleRecept::Bak);
    QVERIFY(grof.afwijkend[std::size_t(element)]);
    QVERIFY2(Tekst(ControleMeldingen(grof))
                 .contains(QStringLiteral("door de afronding van de gedrukte hoeveelheden")),
             qPrintable(Tekst(ControleMeldingen(grof))));
}

// A big bag of potassium nitrate sizes the tank so that one bag is one filling: the printed
// potassium nitrate of the tank is the bag, 500,0 kg for a bag of 500 kg (it used to be 511,0).
void TstReceptControle::bigBagVultEenBak_data() {
    QTest::addColumn<double>("zak");
    QTest::newRow("500 kg") << 500.0;
    QTest::newRow("1000 kg") << 1000.0;
}

void TstReceptControle::bigBagVultEenBak() {
    QFETCH(double, zak);
    TfBereken b;
    ZetTomaat(b);
    b.lBigBagK = true;
    b.BigBag_Kali = zak;
    b.lBereken = true;
    const Instellingen i = Vast();
    StilleMeldingen m;
    b.Bereken(
        i, &Sg(), &Sporen(), [](TfBereken& r) { ZetTomaatWatermenging(r); }, m);
    double kg = 0;
    for (const TMestStofRegel& r : BouwMestStofRegels(b, i, Sg(), Sporen()))
        if (r.Tag == 0 && r.Zichtbaar && r.SgRecNo == 14) {
            kg += GedrukteHoeveelheid(r);
            QCOMPARE(DrukToonDecimalen(r.ElementType, r.Waarde, r.ExtraDecimaal), 1);
        }
    QCOMPARE(kg, zak);
}

// Seeded random schemes over both programs and every product choice. An approving verdict never
// stands beside a hidden line with a printable amount or a negative amount, and every element of
// an approved recipe lies within its tolerance; a failing verdict always gives a reason.
void TstReceptControle::willekeurigeSchemas() {
    std::mt19937 gen(16);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    auto k = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    int goed = 0, bevindingen = 0, beide = 0;
    for (int n = 0; n < 400; ++n) {
        TfBereken b;
        ZetGebalanceerd(b, u(0, 2), u(4, 11), u(2, 6), u(1, 4), u(0.5, 2), u(1, 5));
        b.EC_S2 *= u(0.9, 1.3);
        b.CL_S1 = u(0, 1.5);
        b.NO3_S1 -= b.CL_S1;
        b.SI_S1 = k(0, 1) ? u(0, 0.8) : 0;
        b.OP_S1 = k(0, 1) ? u(0, 0.6) : 0;
        b.FE_S1 = u(10, 30);
        b.MN_S1 = u(0, 10);
        b.ZN_S1 = u(0, 6);
        b.B_S1 = u(0, 40);
        b.CU_S1 = u(0, 1);
        b.MO_S1 = u(0, 0.6);
        b.MN_EDTA_S1 = k(0, 1) ? u(0, 5) : 0;
        b.ZN_EDTA_S1 = k(0, 1) ? u(0, 3) : 0;
        b.HCO3_S3A = u(0, 5);
        b.CA_S3A = u(0, 2);
        b.MG_S3A = u(0, 1);
        b.CL_S3A = u(0, 2);
        b.NA_S3A = u(0, 2);
        b.SO4_S3A = u(0, 1);
        if (k(0, 3) == 0)
            b.NH4_S1 = u(0, 0.1);
        b.BAKGRT_S1 = k(0, 1) ? 1000 : u(200, 3000);
        const double bron = u(0, 100);
        b.BRONWATER = bron;
        Instellingen i;
        i.iKaliVerdeling = k(0, 1);
        i.iGetFosforzuur = k(0, 1);
        i.iGetVandrel = b.OP_S1 > 0;
        i.iGetMangaan_EDTA_Keuze = k(0, 1);
        i.iGetZink_EDTA_Keuze = k(0, 1);
        i.dSalpeterFactor = u(0, 2);
        i.iGetMangaan_VLB = k(0, 1);
        i.iGetBorax_VLB = k(0, 1);
        b.CLSOORT = k(0, 3);
        if (k(0, 1)) {
            i.iGetKalksalpeter = k(0, 1);
            i.iGetKalisalpeter = k(0, 1);
            i.iGetKaliumsulfaat = k(0, 1);
            i.iGetMonokalifosfaat = k(0, 1);
            i.iGetBitterzout = k(0, 1);
            i.iGetMAP = k(0, 1);
        }
        i.BepaalSoortProgramma();
        StilleMeldingen m;
        b.Bereken(i, &Sg(), &Sporen(), [bron](TfBereken& r) { r.BRONWATER = bron; }, m);
        const std::vector<TMestStofRegel> regels = BouwMestStofRegels(b, i, Sg(), Sporen());
        for (const ControleUitkomst& c : ControleerRecepten(regels, b, i)) {
            const QString wat =
                QStringLiteral("scheme %1, %2\n").arg(n).arg(QString::fromStdString(ControleTitel(c))) +
                Tekst(ControleMeldingen(c)) + Tekst(BevindingTeksten(c));
            for (std::size_t e = 0; e < kAantalControleElementen; ++e)
                QVERIFY2(std::isfinite(c.geleverd[e]) && std::isfinite(c.verschil[e]), qPrintable(wat));
            QVERIFY2(std::isfinite(c.druppelwater.ec.EC) && c.druppelwater.ec.EC >= 0, qPrintable(wat));
            bevindingen += !c.bevindingen.empty();
            // The approving sentence only when both statements hold; every miss of the target
            // has a cause.
            QCOMPARE(ControleOordeel(c) == "Recept gecontroleerd: levert de gewenste oplossing", c.Klopt());
            QCOMPARE(c.Klopt(), c.ReceptKlopt() && c.DruppelwaterKlopt());
            beide += c.Klopt();
            for (const DoelBevinding& f : c.doelBevindingen)
                QVERIFY2(!f.oorzaken.empty() && std::fabs(f.voorspeld - f.doel) > 0.02 * f.doel,
                         qPrintable(wat));
            if (!c.ReceptKlopt()) {
                QVERIFY2(ControleOordeel(c).find(" (") != std::string::npos, qPrintable(wat));
                continue;
            }
            ++goed;
            const int tag = c.recept == ControleRecept::Bak ? 0 : 1;
            for (const TMestStofRegel& r : regels) {
                if (r.Tag != tag || r.BuitenDoel)
                    continue;
                QVERIFY2(r.MolBerekend >= -0.0005, qPrintable(wat + QString::fromStdString(r.Naam)));
                QVERIFY2(r.Zichtbaar || std::fabs(r.MolBerekend) < 0.05, qPrintable(wat + QString::fromStdString(r.Naam)));
            }
            for (std::size_t e = 0; e < kAantalControleElementen; ++e)
                QVERIFY2(std::fabs(c.verschil[e] - c.toegestaan[e]) <= c.tolerantie[e], qPrintable(wat));
        }
    }
    // The table really holds both kinds.
    QVERIFY2(goed > 300, qPrintable(QString::number(goed)));
    QVERIFY2(beide > 50 && beide < goed, qPrintable(QString::number(beide)));
    QVERIFY(bevindingen > 0);
}

// Schemes the waters make impossible, on a balanced standard (NH4 1, K 5, Ca 4, Mg 2, H2PO4 1.5,
// SO4 4.5; drip EC 2.3) with 100 % source water:
//  - hard water: Mg 3 (with HCO3 6) against 2 wanted, a drain analysis and 0 % drain entered. The
//    usable drain share is negative; the run keeps 0 %, the rain share 0, asks the fertilisers no
//    drain make-up, names Mg with both figures, and does not approve (the drip water has 3 Mg);
//  - sodium chloride: a balanced standard (NH4 1, K 8, Ca 4, Mg 2, H2PO4 1.5, SO4 3) on source
//    water with Ca(HCO3)2 1.5 and 3.5 chloride against 3 sodium. The recipe does what the
//    calculation asks, but the chloride beyond the sodium and the bicarbonate that stays take the
//    place of nitrate: two statements, the nitrate finding with its causes, and no approval;
//    sodium, which has no target, shows as what the water brings.
void TstReceptControle::waterMaaktSchemaOnmogelijk_data() {
    QTest::addColumn<QString>("geval");
    QTest::newRow("hard water, 0 % drain") << QStringLiteral("hard");
    QTest::newRow("hard water, 15 % drain") << QStringLiteral("hardDrain");
    QTest::newRow("natriumchloride") << QStringLiteral("zout");
}

void TstReceptControle::waterMaaktSchemaOnmogelijk() {
    QFETCH(QString, geval);
    TfBereken b;
    ZetGebalanceerd(b, 1, 5, 4, 2, 1.5, 4.5);
    b.BRONWATER = 100;
    const double drain = geval == QLatin1String("hardDrain") ? 15 : 0;
    if (geval.startsWith(QLatin1String("hard"))) {
        b.MG_S3A = 3;
        b.HCO3_S3A = 6;
        b.EC_S3A = 0.6;
        b.NO3_S4 = 20, b.H2PO4_S4 = 1, b.SO4_S4 = 6, b.NH4_S4 = 0.5, b.K_S4 = 7, b.CA_S4 = 8, b.MG_S4 = 4;
        b.EC_S4 = b.DRAIN_S4 = 3;
        b.BRONWATER = 100 - drain;
    } else {
        // A balanced standard on balanced source water (bicarbonate with calcium) that also
        // brings 3 mmol/l of sodium chloride.
        b = TfBereken();
        ZetGebalanceerd(b, 1, 8, 4, 2, 1.5, 3);
        b.BRONWATER = 100;
        b.HCO3_S3A = 3;
        b.CA_S3A = 1.5;
        b.NA_S3A = 3;
        b.CL_S3A = 3.5;
        b.EC_S3A = 0.7;
    }
    const double bron = b.BRONWATER;
    const auto uit = Controleer(b, Vloeibaar(), [bron, drain](TfBereken& r) {
        r.BRONWATER = bron;
        r.MAXDRAIN = drain;
    });
    for (const ControleUitkomst& u : uit) {
        QVERIFY(u.HeeftOordeel());
        QVERIFY(!u.Klopt());
        QVERIFY(ControleOordeel(u).rfind("Recept gecontroleerd: levert niet de gewenste oplossing (", 0) ==
                0);
        const std::vector<ControleWeergave> w = ControleVoorOverzicht({u});
        QCOMPARE(w.front().uitspraken.size(), std::size_t(2));
        QVERIFY(w.front().uitspraken[1].waarschuwing);
        const QString bevindingen = Tekst(DoelBevindingTeksten(u));
        if (geval.startsWith(QLatin1String("hard"))) {
            QVERIFY(b.MaxDrPerc < 0);
            QCOMPARE(b.MAXDRAIN, 0.0);
            QCOMPARE(b.REGENWATER, drain); // what the grower's shares leave, never more
            QCOMPARE(b.DrRek, drain > 0);
            QCOMPARE(b.VDrn_MG, 0.0);
            QVERIFY(std::fabs(b.vMest_MG - (2 - 0.01 * b.BRONWATER * 3)) < 1e-9); // no drain make-up
            QCOMPARE(u.waterOvermaat.size(), std::size_t(1));
            QCOMPARE(
                QString::fromStdString(u.waterOvermaat.front()),
                QStringLiteral("Het bron- en oppervlaktewater brengen al meer Mg dan gewenst: %1 mmol/l, "
                               "gewenst is 2,00 mmol/l. Daarvoor kan geen drainwater worden gebruikt; er is "
                               "gerekend met 0 % drain.")
                    .arg(drain > 0 ? QStringLiteral("2,55") : QStringLiteral("3,00")));
            QVERIFY2(
                bevindingen.contains(QStringLiteral("Druppelwater Mg %1 in plaats van 2,00 mmol/l: het water "
                                                    "brengt al meer dan gewenst")
                                         .arg(drain > 0 ? QStringLiteral("2,55") : QStringLiteral("3,00"))),
                qPrintable(bevindingen));
        } else {
            QVERIFY2(u.ReceptKlopt(), qPrintable(Tekst(ControleMeldingen(u)) + Tekst(BevindingTeksten(u))));
            QCOMPARE(ReceptOordeel(u),
                     std::string("Het gedrukte recept levert wat de berekening van de meststoffen vraagt."));
            QCOMPARE(u.doelBevindingen.size(), std::size_t(1));
            QCOMPARE(u.doelBevindingen.front().element, Index(NO3));
            QVERIFY2(u.doelBevindingen.front().voorspeld < 0.98 * u.doelBevindingen.front().doel,
                     qPrintable(bevindingen));
            QVERIFY2(bevindingen.contains(
                         QStringLiteral("chloride uit het water neemt de plaats van nitraat in (3,50 "
                                        "mmol/l chloride tegen 3,00 natrium)")),
                     qPrintable(bevindingen));
            QVERIFY2(ZonderDoelTekst(u).rfind("Zonder doel, wat het water meebrengt: Cl 3,50 mmol/l, Na 3,00",
                                              0) == 0,
                     ZonderDoelTekst(u).c_str());
            // Salt raises the meter reading without feeding the crop: the warning names it with
            // its share.
            const QString ec = Tekst(DruppelwaterMeldingen(u));
            QVERIFY2(ec.contains(QStringLiteral("Oorzaken: natriumchloride uit het water +")),
                     qPrintable(ec));
        }
    }
}

// A scheme with no target at all (every input 0): no verdict, never the approving sentence.
void TstReceptControle::geenDoelGeenOordeel() {
    TfBereken b;
    b.BAKGRT_S1 = 1000;
    for (const Instellingen& i : {Vloeibaar(), Vast()})
        for (const ControleUitkomst& u : Controleer(b, i, {})) {
            QVERIFY(!u.HeeftOordeel() && !u.Klopt());
            QCOMPARE(ControleKopregel(u),
                     std::string("Geen oordeel: het schema heeft geen doel (alle gewenste "
                                 "waarden zijn 0)."));
            QVERIFY(ControleOordeel(u).empty() && ReceptOordeel(u).empty());
            QVERIFY(!Tekst(ControleTekstRegels({u})).contains(QStringLiteral("levert de gewenste")));
        }
}

// The texts, on hand-made lines: a potash lye of -9.02 mmol/l shown negative in a 1000 litre tank
// at 100 %, where no potassium and no acid are wanted.
void TstReceptControle::negatiefGenoemd() {
    TfBereken rec;
    rec.CorrBakgrt = 1;
    rec.Conc_Fact = 100;
    TMestStofRegel loog = Lijn(0, 12, -9.02, "Kaliloog vlb");
    rec.vMest_K = -9.02;
    rec.vMest_HCO3 = 9.02;
    // The water brings the potassium the crop wants.
    rec.BRONWATER = 100;
    rec.K_S3A = 1;
    rec.EC_K = 1;
    const ControleUitkomst v = ControleerRecept({loog}, rec, Vast(), ControleRecept::Bak);
    QVERIFY(v.HeeftOordeel() && !v.Klopt());
    QCOMPARE(QString::fromStdString(ControleOordeel(v)),
             QStringLiteral("Recept gecontroleerd: levert niet de gewenste oplossing (Kaliloog vlb is negatief "
                            "berekend en kan zo niet worden gedoseerd; zie hieronder)"));
    QCOMPARE(
        Tekst(BevindingTeksten(v)),
        QStringLiteral("Kaliloog vlb: berekend -9,02 mmol; negatief berekend; een negatieve hoeveelheid kan "
                       "niet worden gedoseerd; het druppelwater krijgt daardoor K 1,00 in plaats van "
                       "1,00 mmol/l."));
    QCOMPARE(Tekst(ControleMeldingen(v)),
             QStringLiteral("Dit recept levert 9,02 mmol/l K meer dan gewenst (Kaliloog vlb negatief).\n"
                            "Dit recept levert 9,02 mmol/l H+ minder dan gewenst (Kaliloog vlb negatief)."));
    // What the overview shows: the verdict first and red, the finding, K and H+ marked.
    const std::vector<ControleWeergave> w = ControleVoorOverzicht({v});
    QCOMPARE(w.size(), std::size_t(1));
    QCOMPARE(w[0].titel, std::string("Bakvulling vaste meststoffen"));
    QVERIFY(w[0].oordeel.waarschuwing && !w[0].klopt);
    QCOMPARE(w[0].bevindingen.size(), std::size_t(1));
    QCOMPARE(w[0].rijen.size(), std::size_t(2));
    QCOMPARE(w[0].rijen[0].element, std::string("K"));
    QCOMPARE(w[0].rijen[0].verschil, std::string("+9,020"));
    QVERIFY(w[0].rijen[0].afwijkend && w[0].rijen[1].afwijkend);
    // The printed report carries the verdict and the finding.
    const std::vector<ControleWeergaveRegel> print = ControlePrintRegels(v);
    // The verdict, its two statements, the meter reading and the finding.
    QCOMPARE(print.size(), std::size_t(5));
    QCOMPARE(print[0].tekst, ControleOordeel(v));
    QCOMPARE(print[1].tekst, ReceptOordeel(v));
    QCOMPARE(print[2].tekst, std::string("Het druppelwater haalt het doel van het gewas."));
    QVERIFY(!print[2].waarschuwing && print[1].waarschuwing);
}

void TstReceptControle::slechteInvoer() {
    TfBereken rec;
    rec.CorrBakgrt = 1;
    rec.Conc_Fact = 100;
    rec.vMest_NH4 = 1;
    rec.IrAmmon = 1;
    // A product the user added: named, not counted, no verdict; a line outside the targets is listed.
    TMestStofRegel ureum = Lijn(0, 0, 2, "Ureum vast");
    ureum.BuitenDoel = true;
    const ControleUitkomst u = ControleerRecept(
        {Lijn(0, 6, 1), Lijn(0, 47, 0.5, "Eigen ammonium"), ureum, Lijn(0, 0, 0, "  --> DTPA")}, rec, Vast(),
        ControleRecept::Bak);
    QVERIFY(!u.HeeftOordeel() && !u.Klopt());
    QVERIFY(ControleOordeel(u).empty());
    QCOMPARE(ControleKopregel(u), std::string("Geen oordeel: de samenstelling van \"Eigen ammonium\" is niet bekend."));
    QCOMPARE(u.geleverd[Index(NH4)], 1.0);
    QCOMPARE(Tekst(ControleMeldingen(u)),
             QStringLiteral(
                 "De samenstelling van \"Eigen ammonium\" is niet bekend; dit product is niet meegeteld "
                 "en het recept krijgt geen oordeel."));
    QCOMPARE(u.nietGecontroleerd, std::vector<std::string>{"Ureum vast"});
    QVERIFY(Tekst(ControleTekstRegels({u})).contains(QStringLiteral("Niet gecontroleerd: Ureum vast")));
    // No tank.
    for (double bak : {0.0, std::nan("")}) {
        rec.CorrBakgrt = bak;
        const ControleUitkomst g = ControleerRecept({Lijn(0, 6, 1)}, rec, Vast(), ControleRecept::Bak);
        QVERIFY(g.geenTank && !g.HeeftOordeel() && !g.Klopt());
        QCOMPARE(Tekst(ControleMeldingen(g)), QStringLiteral("Geen tankrecept om te controleren."));
        QCOMPARE(ControleKopregel(g), std::string("Geen oordeel: er is geen tankrecept om te controleren."));
    }
    // A non-finite amount: no verdict, never NaN in what is delivered.
    rec.CorrBakgrt = 1;
    TMestStofRegel nan = Lijn(0, 6, 0, "Ammoniumnitraat vlb");
    nan.MolBerekend = std::nan("");
    TMestStofRegel oneindig = Lijn(0, 6, 1);
    oneindig.WaardeBerekend = INFINITY;
    const ControleUitkomst n = ControleerRecept({nan, oneindig}, rec, Vast(), ControleRecept::Bak);
    QVERIFY(!n.HeeftOordeel() && !n.Klopt());
    QCOMPARE(n.nietEindig.size(), std::size_t(2));
    QCOMPARE(ControleKopregel(n),
             std::string("Geen oordeel: de hoeveelheid van \"Ammoniumnitraat vlb\" is geen getal."));
    for (double x : n.geleverd)
        QCOMPARE(x, 0.0);
    QVERIFY(std::isfinite(n.druppelwater.ec.EC));
}

// The liquid tank's M.A.P. takes the concentration like every other tank amount.
// Balanced standard NH4 1, K 6, Ca 5, Mg 4, H2PO4 2, SO4 6.5 (NO3 10), EC_S1 2.5, wanted EC 2.5 / 0.85:
// every amount is 1 / 0.85 of the standard and Conc_Fact = 2.5 / (2.5 / 0.85) x 100 = 85.
// MapGift per litre = 2 Ca + NH4 - NO3 = (10 + 1 - 10) / 0.85 = 1.17647 mmol/l.
// Tank of 1000 litres: t = 1 x 0.85, so MapGift = 1.17647 x 0.85 = 1.0 mmol and LMapGift =
// 57.513 x 1.0 / 1.11 = 51.8135 litres (it used to be 1.17647 and 60.957 litres: 0.176 mmol/l NH4
// and H2PO4 too much in the drip water). The drip water then gets the wanted NH4 and H2PO4; as
// printed (51.8 litres) within 0.03 %.
void TstReceptControle::mapVloeibareTankBijConcentratie85() {
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6.5);
    b.EC_S2 = 2.5 / 0.85;
    const auto uit = Controleer(b, Vloeibaar(), {});
    QVERIFY(std::fabs(b.Conc_Fact - 85) < 1e-9);
    QVERIFY(std::fabs(b.MapGift - 1.0) < 1e-9);
    QVERIFY(std::fabs(b.LMapGift - 57.513 / 1.11) < 1e-9);
    QVERIFY(std::fabs(b.bBak_Mono - 1.0) < 1e-9); // the solid path's M.A.P. agreed all along
    const ControleUitkomst& tank = Tank(uit);
    QCOMPARE(tank.recept, ControleRecept::Bak);
    QVERIFY2(tank.Klopt(), qPrintable(Tekst(ControleMeldingen(tank))));
    QVERIFY(std::fabs(tank.geleverdBerekend[Index(NH4)] - 1 / 0.85) < 1e-9);
    QVERIFY(std::fabs(tank.geleverdBerekend[Index(H2PO4)] - 2 / 0.85) < 1e-6);
    QVERIFY(std::fabs(tank.geleverd[Index(NH4)] - 1 / 0.85) < 0.0003 * 1 / 0.85 + 1e-9);
}

// The EC model against reference conductivities at 25 °C: KCl from the standard solutions of
// conductometry (0.001/0.01/0.1 mol/kg: 0.1469, 1.413, 12.85 mS/cm; Pratt et al. 2001, IUPAC),
// NaCl from the handbook molar conductivities (0.001 and 0.01 mol/l: 123.7 and 118.5 S cm2/mol).
// Within 1 % at 0.01 and below, 2 % at 0.1.
void TstReceptControle::ecReferentieOplossingen_data() {
    QTest::addColumn<QString>("zout");
    QTest::addColumn<double>("mmol");
    QTest::addColumn<double>("ec");
    QTest::addColumn<double>("marge");
    QTest::newRow("KCl 0,001") << QStringLiteral("KCl") << 1.0 << 0.1469 << 0.01;
    QTest::newRow("KCl 0,01") << QStringLiteral("KCl") << 10.0 << 1.413 << 0.01;
    QTest::newRow("KCl 0,1") << QStringLiteral("KCl") << 100.0 << 12.85 << 0.02;
    QTest::newRow("NaCl 0,001") << QStringLiteral("NaCl") << 1.0 << 0.1237 << 0.01;
    QTest::newRow("NaCl 0,01") << QStringLiteral("NaCl") << 10.0 << 1.185 << 0.01;
}

void TstReceptControle::ecReferentieOplossingen() {
    QFETCH(QString, zout);
    QFETCH(double, mmol);
    QFETCH(double, ec);
    QFETCH(double, marge);
    IonenSamenstelling i;
    (zout == QLatin1String("KCl") ? i.K : i.Na) = mmol;
    i.Cl = mmol;
    const ECVoorspelling v = VoorspelEC(i);
    QVERIFY2(std::fabs(v.EC - ec) <= marge * ec, qPrintable(QStringLiteral("%1 mS/cm").arg(v.EC, 0, 'f', 4)));
    QCOMPARE(v.kationen, mmol);
    QCOMPARE(v.anionen, mmol);
    // Nonsense in, nothing out: negative and non-finite concentrations count as 0.
    IonenSamenstelling slecht;
    slecht.K = -5;
    slecht.Cl = std::nan("");
    QCOMPARE(VoorspelEC(slecht).EC, 0.0);
}

void TstReceptControle::onwaarschijnlijkeInvoer_data() {
    QTest::addColumn<QString>("veld");
    QTest::addColumn<double>("waarde");
    QTest::addColumn<QString>("melding"); // empty: plausible
    QTest::newRow("nitraat in mg/l") << QStringLiteral("NO3_S3A") << 62.0
                                     << QStringLiteral("De waarde 62,00 mmol/l bij NO3- (bron-/leidingwater) ligt "
                                                       "buiten wat een voedingsoplossing of wateranalyse kan "
                                                       "bevatten: 0 tot 40 mmol/l. Dit is vrijwel zeker een "
                                                       "typefout; controleer de invoer (bijvoorbeeld mg/l in "
                                                       "plaats van mmol/l). De waarde blijft staan.");
    QTest::newRow("kalium 40 is de grens") << QStringLiteral("K_S1") << 40.0 << QString();
    QTest::newRow("negatief in een analyse")
        << QStringLiteral("CA_S4") << -1.0
        << QStringLiteral("De waarde -1,00 mmol/l bij Ca++ (drainwater) ligt buiten wat een voedingsoplossing of "
                          "wateranalyse kan bevatten: 0 tot 40 mmol/l. Een negatieve concentratie bestaat niet; "
                          "controleer de invoer. De waarde blijft staan.");
    QTest::newRow("negatieve aanpassing mag") << QStringLiteral("Cl_S2") << -3.0 << QString();
    QTest::newRow("spoorelement") << QStringLiteral("Fe_S3O") << 600.0
                                  << QStringLiteral("600,00 µmol/l bij Fe (oppervlaktewater) ligt buiten wat een "
                                                    "voedingsoplossing of wateranalyse kan bevatten: 0 tot 500 "
                                                    "µmol/l. Dit is vrijwel zeker een typefout; controleer de invoer "
                                                    "(bijvoorbeeld µg/l in plaats van µmol/l).");
    QTest::newRow("spoor op F1") << QStringLiteral("MN_EDTA_S1") << 501.0 << QStringLiteral("0 tot 500 µmol/l");
    QTest::newRow("gewenste EC") << QStringLiteral("GewensteEC") << 25.0
                                 << QStringLiteral("De waarde 25,00 mS/cm bij Gewenste EC (teeltaanpassing) ligt buiten "
                                                   "wat een voedingsoplossing of wateranalyse kan bevatten: 0 tot 15 "
                                                   "mS/cm. Dit is vrijwel zeker een typefout; controleer de invoer. "
                                                   "De waarde blijft staan.");
    QTest::newRow("Vandrel op F1") << QStringLiteral("cdtVandrel_S1") << 45.0 << QStringLiteral("Vandrel");
    QTest::newRow("pH") << QStringLiteral("pH_S3A") << 58.0 << QStringLiteral("58,00 bij pH (bron-/leidingwater)");
    QTest::newRow("pH gewoon") << QStringLiteral("PH_S4") << 5.8 << QString();
    QTest::newRow("geen getal") << QStringLiteral("EC_S4") << std::nan("") << QStringLiteral("Gemeten EC");
    QTest::newRow("F5 heeft geen bereik") << QStringLiteral("BRONWATER") << 250.0 << QString();
}

void TstReceptControle::onwaarschijnlijkeInvoer() {
    QFETCH(QString, veld);
    QFETCH(double, waarde);
    QFETCH(QString, melding);
    const std::optional<std::string> m = OnwaarschijnlijkeWaarde(veld.toStdString(), waarde);
    if (melding.isEmpty()) {
        QVERIFY2(!m, m ? m->c_str() : "");
        return;
    }
    QVERIFY(m.has_value());
    QVERIFY2(QString::fromStdString(*m).contains(melding), m->c_str());
    // The record check gives the same sentence for the field behind the control.
    if (const InvoerBereik* b = ZoekInvoerBereik(veld.toStdString()); b && ZoekRecordVeld(b->veld) &&
                                                                        std::isfinite(waarde)) {
        TfBereken rec;
        rec.CorrBakgrt = 1;
        const auto* lid = std::get_if<double TfBereken::*>(&ZoekRecordVeld(b->veld)->lid);
        QVERIFY(lid);
        rec.*(*lid) = waarde;
        const std::vector<std::string> alle = OnwaarschijnlijkeInvoer(rec);
        QCOMPARE(alle.size(), std::size_t(1));
        QCOMPARE(alle.front(), *m);
    }
}

QTEST_APPLESS_MAIN(TstReceptControle)
#include "tst_receptcontrole.moc"
