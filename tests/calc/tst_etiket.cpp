// Labels turned into the calculation's factors, the checks of a label, and the cost of a recipe.
#include <QtTest>
#include <cmath>

#include "Etiket.h"
#include "ReceptKosten.h"
#include "Tabellen.h"
#include "TfBereken.h"
#include "helper_fixture.h"

namespace {

CatalogusProduct Product(int nr, bool vloeibaar, double dichtheid,
                         std::initializer_list<std::pair<EtiketVeld, double>> etiket, double gehalte = 0) {
    CatalogusProduct p;
    p.nummer = nr;
    p.verbinding = nr;
    p.naam = "Product " + std::to_string(nr);
    p.vloeibaar = vloeibaar;
    p.dichtheid = dichtheid;
    for (const auto& [veld, pct] : etiket)
        p.etiket.pct[std::size_t(veld)] = pct;
    p.etiket.gehalte = gehalte;
    return p;
}

bool Bevat(const std::vector<std::string>& v, const char* wat) {
    for (const std::string& s : v)
        if (s.find(wat) != std::string::npos)
            return true;
    return false;
}

TMestStofRegel Lijn(const char* naam, int sg, int tag, TMengBak bak, TFase fase, TElementType type,
                    double waarde) {
    TMestStofRegel r;
    r.Naam = naam;
    r.SgRecNo = sg;
    r.Tag = tag;
    r.Bak = bak;
    r.Fase = fase;
    r.ElementType = type;
    r.Waarde = r.WaardeBerekend = waarde;
    r.Mol = r.MolBerekend = 1;
    r.Zichtbaar = true;
    return r;
}

} // namespace

class TstEtiket : public QObject {
    Q_OBJECT
private slots:
    // Labels as they are printed (rounded), and the grades of the installation rows they stand for.
    void etiketGeeftKG_data() {
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("vloeibaar");
        QTest::addColumn<double>("dichtheid");
        QTest::addColumn<int>("veld");
        QTest::addColumn<double>("pct");
        QTest::addColumn<double>("gehalte");
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("marge"); // relative
        using V = EtiketVeld;
        QTest::newRow("kalksalpeter vlb 17,1 % CaO")
            << 7 << true << 1.484 << int(V::CaO) << 17.1 << 0.0 << 32.817 << 0.005;
        QTest::newRow("kalisalpeter 46,5 % K2O")
            << 14 << false << 1.0 << int(V::K2O) << 46.5 << 0.0 << 10.11 << 0.005;
        QTest::newRow("MAP 61,7 % P2O5")
            << 21 << false << 1.0 << int(V::P2O5) << 61.7 << 0.0 << 11.503 << 0.005;
        QTest::newRow("bitterzout 16 % MgO")
            << 17 << false << 1.0 << int(V::MgO) << 16.0 << 0.0 << 25.19 << 0.002;
        QTest::newRow("IJzer-DTPA 6 %, kg-schaal")
            << 42 << true << 1.28 << int(V::Fe) << 6.0 << 0.0 << 0.093075 << 0.001;
        QTest::newRow("salpeterzuur 60 % als gehalte")
            << 1 << true << 1.367 << 0 << 0.0 << 60.0 << 10.502 << 0.001;
        QTest::newRow("salpeterzuur 13,34 % N")
            << 1 << true << 1.367 << int(V::N_NO3) << 13.34 << 0.0 << 10.502 << 0.001;
        QTest::newRow("fosforzuur 75 %") << 2 << true << 1.576 << 0 << 0.0 << 75.0 << 13.066 << 0.001;
    }
    void etiketGeeftKG() {
        QFETCH(int, nr);
        QFETCH(bool, vloeibaar);
        QFETCH(double, dichtheid);
        QFETCH(int, veld);
        QFETCH(double, pct);
        QFETCH(double, gehalte);
        QFETCH(double, kg);
        QFETCH(double, marge);
        const CatalogusProduct p = Product(nr, vloeibaar, dichtheid, {{EtiketVeld(veld), pct}}, gehalte);
        const Afleiding a = LeidAf(p);
        QVERIFY2(a.lGelukt, a.fouten.empty() ? "" : a.fouten.front().c_str());
        QVERIFY2(std::fabs(a.KG / kg - 1) <= marge, qPrintable(QString::number(a.KG, 'f', 5)));
        QCOMPARE(a.SG, vloeibaar ? dichtheid : 1.0);
    }

    // The installation label of every known row gives its KG back (within 0,1 %; the rows whose KG
    // was fixed elsewhere included), on both the kg-scaled and the gram rows.
    void installatieEtiketten() {
        const SgTabel sg = MaakSgFixture();
        for (int nr = 1; nr <= 46; ++nr) {
            const SgRij* r = sg.rij(nr);
            QVERIFY(r);
            const double kg = nr == 11   ? 0.18615
                              : nr == 42 ? 0.093075
                                         : r->KG; // the installation keeps these in kg
            CatalogusProduct p = Product(nr, r->VAST == 0, r->SG, {});
            p.etiket = InstallatieEtiket(nr, kg);
            const Afleiding a = LeidAf(p);
            QVERIFY2(a.lGelukt, qPrintable(QStringLiteral("rij %1: %2")
                                               .arg(nr)
                                               .arg(a.fouten.empty() ? "" : a.fouten.front().c_str())));
            QVERIFY2(std::fabs(a.KG / kg - 1) <= 0.001,
                     qPrintable(QStringLiteral("rij %1: %2 / %3").arg(nr).arg(a.KG).arg(kg)));
            QVERIFY2(a.waarschuwingen.empty(),
                     qPrintable(QStringLiteral("rij %1: %2")
                                    .arg(nr)
                                    .arg(a.waarschuwingen.empty() ? "" : a.waarschuwingen.front().c_str())));
        }
    }

    // A 60 % nitric acid entered for row 1 doses as row 38 does: the same litres for 6,1 mmol.
    void salpeterzuur60AlsRij38() {
        const SgTabel sg = MaakSgFixture();
        const Afleiding a = LeidAf(Product(1, true, 1.367, {}, 60));
        const SgRij* r38 = sg.rij(38);
        QVERIFY(a.lGelukt && r38);
        const double liters = a.KG * 6.1 / a.SG, liters38 = r38->KG * 6.1 / r38->SG;
        QCOMPARE(std::round(liters * 10), std::round(liters38 * 10));
        QVERIFY(std::fabs(liters / liters38 - 1) < 0.001);
    }

    void foutieveInvoer_data() {
        QTest::addColumn<int>("geval");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("percentage boven 100")
            << 0 << "N-NO3: het percentage moet tussen 0 en 100 liggen (nu 120,00)";
        QTest::newRow("negatief percentage") << 1 << "CaO: het percentage moet tussen 0 en 100 liggen";
        QTest::newRow("oxiden boven 100") << 2 << "de som van de oxiden is";
        QTest::newRow("dichtheid te hoog")
            << 3 << "Dichtheid: moet voor een vloeibaar product tussen 0,8 en 2,5 kg/l liggen (nu 3,000)";
        QTest::newRow("dichtheid te laag") << 4 << "tussen 0,8 en 2,5";
        QTest::newRow("negatieve prijs") << 5 << "Prijs: mag niet negatief zijn";
        QTest::newRow("massafractie boven 1") << 6 << "massafractie";
        QTest::newRow("vast voor een vloeibare rij") << 7 << "Vorm:";
        QTest::newRow("sleutelelement ontbreekt") << 8 << "noemt geen gehalte van calciumnitraat";
        QTest::newRow("verpakking zonder inhoud") << 9 << "Verpakking:";
        QTest::newRow("gehalte boven 100") << 10 << "Gehalte:";
    }
    void foutieveInvoer() {
        QFETCH(int, geval);
        QFETCH(QString, tekst);
        using V = EtiketVeld;
        CatalogusProduct p = Product(7, true, 1.484, {{V::CaO, 17.1}, {V::N_NO3, 8.5}});
        switch (geval) {
        case 0:
            p.etiket.pct[std::size_t(V::N_NO3)] = 120;
            break;
        case 1:
            p.etiket.pct[std::size_t(V::CaO)] = -1;
            break;
        case 2:
            p.etiket.pct[std::size_t(V::K2O)] = 60;
            p.etiket.pct[std::size_t(V::P2O5)] = 50;
            break;
        case 3:
            p.dichtheid = 3.0;
            break;
        case 4:
            p.dichtheid = 0.5;
            break;
        case 5:
            p.prijs = {PrijsEenheid::PerKg, -1, 0};
            break;
        case 6:
            p = Product(7, true, 1.484, {{V::CaO, 40}});
            break;
        case 7:
            p.vloeibaar = false;
            break;
        case 8:
            p = Product(7, true, 1.484, {{V::K2O, 10}});
            break;
        case 9:
            p.prijs = {PrijsEenheid::PerVerpakking, 50, 0};
            break;
        case 10:
            p.etiket.gehalte = 101;
            break;
        }
        const Afleiding a = LeidAf(p);
        QVERIFY(!a.lGelukt);
        QVERIFY2(Bevat(a.fouten, tekst.toUtf8().constData()),
                 a.fouten.empty() ? "(geen fout)" : a.fouten.front().c_str());
    }

    // A label that does not fit the compound is said; one that fits within its rounding is not.
    void pastNietBijVerbinding() {
        using V = EtiketVeld;
        const Afleiding past = LeidAf(Product(7, true, 1.47, {{V::N_NO3, 8.2}, {V::Ca, 11.7}}));
        QVERIFY(past.lGelukt);
        QVERIFY(past.waarschuwingen.empty());
        QVERIFY(std::fabs(past.KG - 40.078 / (10 * 0.117)) <
                0.01); // KG = M / (10 w), w = 11,7 % x M / 40,078
        const Afleiding niet = LeidAf(Product(7, true, 1.47, {{V::N_NO3, 8.2}, {V::Ca, 14.0}}));
        QVERIFY(niet.lGelukt); // a warning, the grade from Ca still stands
        QVERIFY(Bevat(niet.waarschuwingen, "past niet bij calciumnitraat"));
        const Afleiding vreemd = LeidAf(Product(7, true, 1.47, {{V::Ca, 11.7}, {V::K2O, 5}}));
        QVERIFY(Bevat(vreemd.waarschuwingen, "niet bevat"));
    }

    // w/v: grams per 100 ml; the same product as w/w at its density.
    void perVolume() {
        CatalogusProduct p = Product(11, true, 1.2, {{EtiketVeld::Fe, 3.6}});
        p.etiket.perVolume = true;
        const Afleiding a = LeidAf(p);
        QVERIFY(a.lGelukt);
        QVERIFY(std::fabs(a.KG - 0.18615) < 0.0002); // 3,6 g/100 ml at 1,2 kg/l is 3 % w/w
    }

    // Per kg, per litre and per pack come to one price per kg.
    void prijsPerKg() {
        CatalogusProduct p = Product(1, true, 1.25, {}, 38);
        p.prijs = {PrijsEenheid::PerLiter, 0.5, 0};
        QCOMPARE(*LeidAf(p).prijsPerKg, 0.4);
        p.prijs = {PrijsEenheid::PerVerpakking, 100, 40}; // 40 l = 50 kg
        QCOMPARE(*LeidAf(p).prijsPerKg, 2.0);
        p.prijs = {};
        QVERIFY(!LeidAf(p).prijsPerKg);
    }

    // The plain composition: mmol per kg from the compound at the label's grade.
    void gegevens() {
        const ProductGegevens g = Gegevens(Product(14, false, 1, {{EtiketVeld::K2O, 46.5}}));
        QVERIFY(std::fabs(g.perKg[Index(ControleElement::K)] - 9874) < 30); // 465 g K2O/kg = 9873 mmol K
        QCOMPARE(g.perKg[Index(ControleElement::K)], g.perKg[Index(ControleElement::NO3)]);
        const ProductGegevens fe = Gegevens(Product(42, true, 1.28, {{EtiketVeld::Fe, 6}}));
        QVERIFY(std::fabs(fe.perKg[Index(ControleElement::Fe)] - 60.0 / 55.845 * 1e6) < 1); // µmol per kg
        QVERIFY(std::fabs(fe.perLiter()[Index(ControleElement::Fe)] - 1.28 * 60.0 / 55.845 * 1e6) < 1);
    }

    // The cost of each line, the tanks, what is dosed apart, the injection unit, and per m3; a line
    // without a price makes its totals unknown and is named.
    void kosten() {
        SgTabel sg;
        sg.zet({1, "Zuur", 10, 1.25, 0, 0});
        sg.zet({14, "Kalisalpeter", 10, 1, 10, 1});
        sg.zet({22, "Mangaan", 17, 1, 17, 1});
        sg.zet({10, "Silicaat", 30, 1.5, 0, 0});
        sg.zetCatalogus(1, {0.4, 1});   // 0,50 per litre
        sg.zetCatalogus(14, {1.2, 14}); // per kg
        sg.zetCatalogus(22, {3.0, 22});
        TfBereken rec;
        rec.CorrBakgrt = 2; // 2000 litres
        rec.Conc_Fact = 50; // at half strength: 100 m3 of drip water per filling
        std::vector<TMestStofRegel> r{
            Lijn("Zuur", 1, 0, TMengBak::BakB, TFase::Vloeibaar, TElementType::HoofdElement,
                 80), // 80 l x 0,50 = 40
            Lijn("Kalisalpeter", 14, 0, TMengBak::BakA, TFase::Vast, TElementType::HoofdElement,
                 25), // 25 kg x 1,20 = 30
            Lijn("Mangaan", 22, 0, TMengBak::BakA, TFase::Vast, TElementType::SpoorElement,
                 200), // 200 g x 3 /kg = 0,60
            Lijn("Zuur", 1, 1, TMengBak::BakA, TFase::Vloeibaar, TElementType::HoofdElement, 20), // 20 l = 10
        };
        ReceptKosten k = BerekenKosten(r, rec, sg);
        QCOMPARE(k.regels.size(), std::size_t(4));
        QVERIFY(std::fabs(*k.bakA.waarde() - 30.6) < 1e-9);
        QVERIFY(std::fabs(*k.bakB.waarde() - 40) < 1e-9);
        QCOMPARE(k.druppelwaterBak, 100.0);
        QVERIFY(std::fabs(*k.perM3Bak - 0.706) < 1e-9);
        QVERIFY(std::fabs(*k.injectie.waarde() - 10) < 1e-9);
        QVERIFY(std::fabs(*k.perM3Injectie - 0.1) < 1e-9);
        QVERIFY(k.zonderPrijs.empty());

        r.push_back(Lijn("Silicaat", 10, 0, TMengBak::BakA, TFase::Vloeibaar, TElementType::ApartDoseren, 5));
        k = BerekenKosten(r, rec, sg);
        QVERIFY(!k.bakApart.waarde());
        QVERIFY(!k.perM3Bak);
        QVERIFY(k.bakB.waarde()); // another tank keeps its total
        QCOMPARE(k.zonderPrijs, std::vector<std::string>{"Silicaat"});
        const std::vector<std::string> tekst = KostenTekstRegels(k, true);
        QVERIFY(Bevat(tekst, "Geen prijs bekend (totaal onbekend): Silicaat"));
        QVERIFY(Bevat(tekst, "Per m3 druppelwater (100,0 m3 per bakvulling): EUR onbekend"));
        QVERIFY(Bevat(tekst, "Bak B: EUR 40,00"));

        // Hidden lines and lines without a quantity cost nothing and are not named.
        for (TMestStofRegel& x : r)
            x.Zichtbaar = false;
        k = BerekenKosten(r, rec, sg);
        QVERIFY(k.regels.empty() && !k.ietsBekend && KostenTekstRegels(k, true).empty());
    }
};

QTEST_APPLESS_MAIN(TstEtiket)
#include "tst_etiket.moc"
