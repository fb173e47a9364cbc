// The recipe self-check: the product compositions against the factors of table Sg, the demonstration
// crop closing in both programs, a seeded table of random schemes, the warnings for amounts a line
// rule set to 0, bad input, and the M.A.P. of the liquid tank at a concentration below 100 %.
#include <QtSql>
#include <QtTest>

#include <cmath>
#include <random>

#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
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

TMestStofRegel Lijn(int tag, int sgRecNo, double mol, const char* naam = "Product") {
    TMestStofRegel r;
    r.Naam = naam;
    r.Tag = tag;
    r.SgRecNo = sgRecNo;
    r.Mol = mol;
    r.MolBerekend = mol;
    r.Zichtbaar = true;
    return r;
}

} // namespace

class TstReceptControle : public QObject {
    Q_OBJECT
private slots:
    void kgKloptMetSamenstelling_data();
    void kgKloptMetSamenstelling();
    void demonstratieteeltSluit_data();
    void demonstratieteeltSluit();
    void willekeurigeSchemas();
    void opNulGezetGenoemd();
    void slechteInvoer();
    void mapVloeibareTankBijConcentratie85();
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

// The tomato crop: tap water with chloride, surface water, 20 % drain, Conc_Fact 84.3 %, no M.A.P.
// Hand computation of the allowances, per litre of drip water:
//  - chloride: wanted 0 (standard 0), water and drain bring 0.4 x 1.0 + 0.3 x 0.6 x 1.2 + 0.2 x 1.5 x
//    1.1 = 0.946 mmol/l, so the balance leaves 0.946 less nitrate: NO3 -0.946;
//  - M.A.P. 0 < 0.05: the injection unit doses the 0.001 placeholder, NH4 and H2PO4 +0.001; the solid
//    tank as well for NH4, and there the acid part of the phosphate misses the 0.001 again (made up
//    with nitric acid): H2PO4 0, NO3 +0.001;
//  - trace salts: sulphate from MnSO4, ZnSO4 and CuSO4 (8.9 + 3.68 + 0.53) umol = 0.01311 mmol/l;
//    sodium from borax 19.2 x 0.5 and molybdate 0.39 x 2 umol = 0.01038 mmol/l.
// Everything else equals the wanted solution to 1e-9.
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
        QVERIFY2(u.Klopt(), qPrintable(wat + QLatin1Char('\n') + Tekst(ControleMeldingen(u))));
        QCOMPARE(QString::fromStdString(ControleOordeel(u)),
                 QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing"));
        for (std::size_t e = 0; e < kAantalControleElementen; ++e)
            QVERIFY2(std::fabs(u.verschil[e] - u.toegestaan[e]) < 1e-9,
                     qPrintable(wat + QLatin1Char(' ') + ElementNaam(e)));
        QVERIFY(std::fabs(Toeslag(u, "chloride", NO3) + 0.946) < 1e-9);
        QVERIFY(std::fabs(Toeslag(u, "sporenzouten", SO4) - 0.01311) < 1e-9);
        QVERIFY(std::fabs(Toeslag(u, "sporenzouten", Na) - 0.01038) < 1e-9);
        const bool tank = u.recept == ControleRecept::Bak;
        QCOMPARE(Toeslag(u, "M.A.P.", NH4), tank && !vast ? 0.0 : 0.001);
        QCOMPARE(Toeslag(u, "M.A.P.", H2PO4), tank ? 0.0 : 0.001);
        QCOMPARE(Toeslag(u, "M.A.P.", NO3), vast ? 0.001 : 0.0);
        // The elements that matter are really delivered, not just zero on both sides.
        QVERIFY(u.geleverd[Index(K)] > 11 && u.geleverd[Index(Fe)] > 20);
    }
    const QString tekst = Tekst(ControleTekstRegels(uit));
    QVERIFY(tekst.startsWith(QStringLiteral("Controle recept\n")));
    QVERIFY(tekst.contains(QStringLiteral("Recept gecontroleerd: levert de gewenste oplossing")));
}

// Seeded random schemes over both programs and every product choice. A recipe closes unless a line
// rule set a calculated amount to 0, and then every element off is named with that line; the one
// other way not to close is the solid tank with a real M.A.P. amount, whose phosphoric acid and
// monopotassium phosphate leave out the M.A.P. a second time.
void TstReceptControle::willekeurigeSchemas() {
    std::mt19937 gen(16);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    auto k = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    int gesloten = 0, kaliloogNegatief = 0, ammoniumNegatief = 0, vasteMap = 0;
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
        const auto uit = Controleer(b, i, [bron](TfBereken& r) { r.BRONWATER = bron; });
        const double map = b.vMest_NH4 - b.IrAmmon;
        for (const ControleUitkomst& c : uit) {
            const QString wat =
                QStringLiteral("scheme %1, %2\n").arg(n).arg(QString::fromStdString(ControleTitel(c))) +
                Tekst(ControleMeldingen(c));
            for (std::size_t e = 0; e < kAantalControleElementen; ++e)
                QVERIFY2(std::isfinite(c.geleverd[e]) && std::isfinite(c.verschil[e]), qPrintable(wat));
            const bool vastMetMap = c.vast && map >= 0.05;
            if (c.opNul.empty() && !vastMetMap) {
                QVERIFY2(c.Klopt(), qPrintable(wat));
                ++gesloten;
                continue;
            }
            if (c.Klopt())
                continue;
            for (const std::string& m : ControleMeldingen(c)) {
                const QString melding = QString::fromStdString(m);
                const bool mapFosfaat = vastMetMap && (melding.contains(QStringLiteral(" H2PO4 minder")) ||
                                                       melding.contains(QStringLiteral(" NO3 meer")));
                QVERIFY2(melding.contains(QStringLiteral("op 0 gezet)")) || mapFosfaat, qPrintable(wat));
                kaliloogNegatief +=
                    melding.contains(QStringLiteral("K meer dan gewenst (Kaliloog vlb negatief"));
                ammoniumNegatief +=
                    melding.contains(QStringLiteral("NH4 meer dan gewenst (Ammoniumnitraat vlb negatief"));
                vasteMap += mapFosfaat;
            }
        }
    }
    // The table really holds every kind.
    QVERIFY(gesloten > 300);
    QVERIFY(kaliloogNegatief > 0);
    QVERIFY(ammoniumNegatief > 0);
    QVERIFY(vasteMap > 0);
}

// The texts of the warnings, on hand-made lines: a potash lye of -9.02 mmol/l set to 0 in a 1000
// litre tank at 100 %, where no potassium and no acid are wanted.
void TstReceptControle::opNulGezetGenoemd() {
    TfBereken rec;
    rec.CorrBakgrt = 1;
    rec.Conc_Fact = 100;
    TMestStofRegel loog = Lijn(0, 12, 0, "Kaliloog vlb");
    loog.MolBerekend = -9.02;
    // Want what the calculation asked of the lye: 9.02 mmol/l less K (the other products bring it)
    // and 9.02 mmol/l of acid neutralised. Set to 0, the lye delivers neither.
    rec.vMest_K = -9.02;
    rec.vMest_HCO3 = 9.02;
    const ControleUitkomst v = ControleerRecept({loog}, rec, Vast(), ControleRecept::Bak);
    QVERIFY(v.HeeftOordeel() && !v.Klopt());
    QCOMPARE(QString::fromStdString(ControleOordeel(v)),
             QStringLiteral("Recept gecontroleerd: levert niet de gewenste oplossing"));
    QCOMPARE(Tekst(ControleMeldingen(v)),
             QStringLiteral(
                 "Dit recept levert 9,02 mmol/l K meer dan gewenst (Kaliloog vlb negatief, op 0 gezet).\n"
                 "Dit recept levert 9,02 mmol/l H+ minder dan gewenst (Kaliloog vlb negatief, op 0 "
                 "gezet)."));
    // What the overview shows: the two elements that play a part, K marked, and the lines in red.
    const std::vector<ControleWeergave> w = ControleVoorOverzicht({v});
    QCOMPARE(w.size(), std::size_t(1));
    QCOMPARE(w[0].titel, std::string("Bakvulling vaste meststoffen"));
    QCOMPARE(w[0].rijen.size(), std::size_t(2));
    QCOMPARE(w[0].rijen[0].element, std::string("K"));
    QCOMPARE(w[0].rijen[0].verschil, std::string("+9,020"));
    QVERIFY(w[0].rijen[0].afwijkend && w[0].rijen[1].afwijkend);
    QCOMPARE(w[0].regels.size(), std::size_t(3));
    for (const ControleWeergaveRegel& r : w[0].regels)
        QVERIFY(r.waarschuwing);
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
    QVERIFY(!u.HeeftOordeel());
    QVERIFY(ControleOordeel(u).empty());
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
        QVERIFY(g.geenTank && !g.HeeftOordeel());
        QCOMPARE(Tekst(ControleMeldingen(g)), QStringLiteral("Geen tankrecept om te controleren."));
    }
    // A broken amount counts as 0, never as NaN.
    rec.CorrBakgrt = 1;
    const ControleUitkomst n =
        ControleerRecept({Lijn(0, 6, std::nan("")), Lijn(0, 6, INFINITY)}, rec, Vast(), ControleRecept::Bak);
    for (double x : n.geleverd)
        QCOMPARE(x, 0.0);
}

// The liquid tank's M.A.P. takes the concentration like every other tank amount.
// Balanced standard NH4 1, K 6, Ca 5, Mg 4, H2PO4 2, SO4 6.5 (NO3 10), EC_S1 2.5, wanted EC 2.5 / 0.85:
// every amount is 1 / 0.85 of the standard and Conc_Fact = 2.5 / (2.5 / 0.85) x 100 = 85.
// MapGift per litre = 2 Ca + NH4 - NO3 = (10 + 1 - 10) / 0.85 = 1.17647 mmol/l.
// Tank of 1000 litres: t = 1 x 0.85, so MapGift = 1.17647 x 0.85 = 1.0 mmol and LMapGift =
// 57.513 x 1.0 / 1.11 = 51.8135 litres (it used to be 1.17647 and 60.957 litres: 0.176 mmol/l NH4
// and H2PO4 too much in the drip water). The drip water then gets exactly the wanted NH4 and H2PO4.
void TstReceptControle::mapVloeibareTankBijConcentratie85() {
    TfBereken b;
    ZetGebalanceerd(b, 1, 6, 5, 4, 2, 6.5);
    b.EC_S2 = 2.5 / 0.85;
    const auto uit = Controleer(b, Vloeibaar(), {});
    QVERIFY(std::fabs(b.Conc_Fact - 85) < 1e-9);
    QVERIFY(std::fabs(b.MapGift - 1.0) < 1e-9);
    QVERIFY(std::fabs(b.LMapGift - 57.513 / 1.11) < 1e-9);
    QVERIFY(std::fabs(b.bBak_Mono - 1.0) < 1e-9); // the solid path's M.A.P. agreed all along
    const ControleUitkomst& tank = uit.back();
    QCOMPARE(tank.recept, ControleRecept::Bak);
    QVERIFY2(tank.Klopt(), qPrintable(Tekst(ControleMeldingen(tank))));
    QVERIFY(std::fabs(tank.geleverd[Index(NH4)] - 1 / 0.85) < 1e-9);
    QVERIFY(std::fabs(tank.geleverd[Index(H2PO4)] - 2 / 0.85) < 1e-9);
}

QTEST_APPLESS_MAIN(TstReceptControle)
#include "tst_receptcontrole.moc"
