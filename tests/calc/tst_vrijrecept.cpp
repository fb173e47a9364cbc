// The free recipe: the demonstration crop with its own standard products (same drip water, no
// dearer), hard water where the standard goes negative, the tank rules, a solubility limit, the
// cheapest of two products, bad input, and a comparison with a non-negative least-squares
// solution worked out here.
#include <QtTest>

#include <cmath>

#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "ReceptControle.h"
#include "TfBereken.h"
#include "VrijProduct.h"
#include "VrijRecept.h"
#include "helper_fixture.h"

namespace {

using enum ControleElement;
constexpr std::size_t N = kAantalControleElementen;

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

struct Run {
    TfBereken rec;
    Instellingen inst = Vloeibaar();
    std::vector<TMestStofRegel> regels;
};

Run Tomaat(void (*aanpassing)(TfBereken&) = nullptr) {
    Run r;
    ZetTomaat(r.rec);
    if (aanpassing != nullptr)
        aanpassing(r.rec);
    TfBereken water = r.rec;
    StilleMeldingen m;
    r.rec.Bereken(
        r.inst, &Sg(), &Sporen(), [&water](TfBereken& b) { ZetTomaatWatermenging(b); }, m);
    r.regels = BouwMestStofRegels(r.rec, r.inst, Sg(), Sporen());
    return r;
}

// A question without a run: wanted amounts, a 1000-litre tank at 100 %.
VrijeVraag Vraag(std::vector<int> producten, ElementVector gewenst, double concentratie = 100) {
    VrijeVraag v;
    v.gewenst = gewenst;
    v.beschikbaar = BeschikbareProducten(Sg());
    v.keuze.producten = std::move(producten);
    v.bakLiter = 1000;
    v.concentratie = concentratie;
    return v;
}

double PerLiter(const VrijeVraag& v, const VrijeRegel& r, std::size_t e) {
    return r.per100m3 * ZoekProduct(v.beschikbaar, r.nummer)->perEenheid[e] / 1e5;
}

double Totaal(const VrijAntwoord& a, int nummer) {
    double som = 0;
    for (const VrijeRegel& r : a.regels)
        if (r.nummer == nummer)
            som += r.per100m3;
    return som;
}

const VrijeAfwijking* Buiten(const VrijAntwoord& a, ControleElement e) {
    for (const VrijeAfwijking& b : a.buiten)
        if (b.element == Index(e))
            return &b;
    return nullptr;
}

// Lawson and Hanson's active-set method for min |Ax - b| with x >= 0, on a small dense matrix.
std::vector<double> Nnls(const std::vector<std::vector<double>>& A, const std::vector<double>& b) {
    const std::size_t m = A.size(), n = A[0].size();
    std::vector<double> x(n, 0.0);
    std::vector<bool> actief(n, false); // in the passive (free) set
    const auto residu = [&](const std::vector<double>& y) {
        std::vector<double> r(b);
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = 0; j < n; ++j)
                r[i] -= A[i][j] * y[j];
        return r;
    };
    // Least squares on the free columns by the normal equations (Gauss with pivoting).
    const auto kleinsteKwadraten = [&]() {
        std::vector<std::size_t> vrij;
        for (std::size_t j = 0; j < n; ++j)
            if (actief[j])
                vrij.push_back(j);
        const std::size_t k = vrij.size();
        std::vector<std::vector<double>> M(k, std::vector<double>(k + 1, 0.0));
        for (std::size_t p = 0; p < k; ++p) {
            for (std::size_t q = 0; q < k; ++q)
                for (std::size_t i = 0; i < m; ++i)
                    M[p][q] += A[i][vrij[p]] * A[i][vrij[q]];
            for (std::size_t i = 0; i < m; ++i)
                M[p][k] += A[i][vrij[p]] * b[i];
        }
        for (std::size_t c = 0; c < k; ++c) {
            std::size_t piv = c;
            for (std::size_t r = c + 1; r < k; ++r)
                if (std::fabs(M[r][c]) > std::fabs(M[piv][c]))
                    piv = r;
            std::swap(M[c], M[piv]);
            for (std::size_t r = 0; r < k; ++r)
                if (r != c) {
                    const double f = M[r][c] / M[c][c];
                    for (std::size_t q = c; q <= k; ++q)
                        M[r][q] -= f * M[c][q];
                }
        }
        std::vector<double> z(n, 0.0);
        for (std::size_t p = 0; p < k; ++p)
            z[vrij[p]] = M[p][k] / M[p][p];
        return z;
    };
    for (int ronde = 0; ronde < 100; ++ronde) {
        const std::vector<double> r = residu(x);
        std::size_t beste = n;
        double w = 1e-10;
        for (std::size_t j = 0; j < n; ++j) {
            double g = 0;
            for (std::size_t i = 0; i < m; ++i)
                g += A[i][j] * r[i];
            if (!actief[j] && g > w) {
                w = g;
                beste = j;
            }
        }
        if (beste == n)
            break;
        actief[beste] = true;
        for (;;) {
            std::vector<double> z = kleinsteKwadraten();
            bool positief = true;
            for (std::size_t j = 0; j < n; ++j)
                positief = positief && (!actief[j] || z[j] > 0);
            if (positief) {
                x = z;
                break;
            }
            double alfa = 1;
            for (std::size_t j = 0; j < n; ++j)
                if (actief[j] && z[j] <= 0)
                    alfa = std::min(alfa, x[j] / (x[j] - z[j]));
            for (std::size_t j = 0; j < n; ++j) {
                x[j] += alfa * (z[j] - x[j]);
                if (actief[j] && x[j] < 1e-12)
                    actief[j] = false;
            }
        }
    }
    return x;
}

} // namespace

class TstVrijRecept : public QObject {
    Q_OBJECT

private slots:
    // The products of the standard recipe, each with a price: the free recipe keeps every element
    // within its tolerance, the recipe check finds the same drip water, and it costs no more.
    void standaardProducten() {
        const Run r = Tomaat();
        VrijeKeuze keuze;
        keuze.producten = StandaardReceptProducten(r.regels);
        QVERIFY(keuze.producten.size() >= 8);
        std::vector<VrijProduct> beschikbaar = BeschikbareProducten(Sg());
        for (VrijProduct& p : beschikbaar)
            p.prijs = 0.4 + 0.01 * p.nummer;
        const VrijeVraag v = MaakVrijeVraag(r.rec, beschikbaar, keuze);
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        QVERIFY(a.moetGehaald);
        for (std::size_t e = 0; e < N; ++e)
            if (keuze.prioriteit[e] != Prioriteit::Mag)
                QVERIFY2(std::fabs(a.geleverd[e] - v.gewenst[e]) <= a.tolerantie[e] * (1 + 1e-6) + 1e-9,
                         ElementNaam(e));
        for (const VrijeRegel& g : a.regels)
            QVERIFY(g.per100m3 >= 0);

        // The check dissolves both recipes back: the same drip water within its tolerances.
        const ControleUitkomst standaard = ControleerRecept(r.regels, r.rec, r.inst, ControleRecept::Bak);
        const ControleUitkomst vrij =
            ControleerRecept(VrijeReceptRegels(a, v), r.rec, r.inst, ControleRecept::Bak);
        QVERIFY(vrij.HeeftOordeel());
        for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
            QVERIFY2(std::fabs(vrij.druppelwater.voorspeld[e] - standaard.druppelwater.voorspeld[e]) <=
                         vrij.tolerantie[e],
                     ElementNaam(e));
        QCOMPARE_LE(std::fabs(vrij.druppelwater.ec.EC - standaard.druppelwater.ec.EC), 0.05);

        // The standard recipe's own amounts per 100 m3, at the same prices.
        const double t = r.rec.CorrBakgrt * r.rec.Conc_Fact / 100;
        double standaardKosten = 0;
        for (const TMestStofRegel& g : r.regels) {
            if (g.Tag != 0 || !g.Zichtbaar || g.SgRecNo <= 0 || g.Mol <= 0)
                continue;
            const VrijProduct* p = ZoekProduct(beschikbaar, g.SgRecNo);
            const double perLiter = g.ElementType == TElementType::ApartDoseren ? g.Mol : g.Mol / t;
            standaardKosten += perLiter * 1e5 / p->perEenheid[DoseerElement(*p)] * *p->prijs;
        }
        QVERIFY(a.kostenPer100m3.has_value());
        QCOMPARE_LE(*a.kostenPer100m3, standaardKosten * (1 + 1e-6));
    }

    // Hard water: more calcium in the tap water than the crop wants. The standard calculation
    // gives a negative calcium nitrate; the free recipe stays >= 0 and names the miss.
    void hardWater() {
        Run r;
        ZetGebalanceerd(r.rec, 1, 7, 4, 2, 1.2, 2.5);
        r.rec.FE_S1 = 20;
        // Only tap water, no drain: 7 mmol/l bicarbonate and more calcium than the crop wants.
        r.rec.HCO3_S3A = 7;
        r.rec.CA_S3A = 5;
        r.rec.MG_S3A = 1;
        r.rec.EC_S3A = 1.2;
        r.rec.BRONWATER = 100;
        StilleMeldingen m;
        r.rec.Bereken(
            r.inst, &Sg(), &Sporen(),
            [](TfBereken& b) {
                b.BRONWATER = 100;
                b.REGENWATER = 0;
            },
            m);
        r.regels = BouwMestStofRegels(r.rec, r.inst, Sg(), Sporen());
        bool negatief = false;
        for (const TMestStofRegel& g : r.regels)
            negatief = negatief || g.MolBerekend < -0.05;
        QVERIFY2(negatief, qPrintable(QString::number(r.rec.vMest_CA)));
        VrijeKeuze keuze;
        keuze.producten = {7, 6, 11, 1, 2, 3, 12, 27, 22, 23, 24, 25, 26};
        const VrijeVraag v = MaakVrijeVraag(r.rec, BeschikbareProducten(Sg()), keuze);
        QVERIFY(v.gewenst[Index(Ca)] < 0);
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        for (const VrijeRegel& g : a.regels)
            QVERIFY(g.per100m3 >= 0 && g.inBak >= 0);
        QCOMPARE(Totaal(a, 7), 0.0);
        const VrijeAfwijking* ca = Buiten(a, Ca);
        QVERIFY(ca != nullptr);
        QVERIFY2(ca->reden.find("gietwater") != std::string::npos, ca->reden.c_str());
        QVERIFY(!a.moetGehaald);
        QVERIFY(VrijOordeel(a).find("Ca") != std::string::npos);
        // The acid for the bicarbonate is met all the same.
        QVERIFY(Buiten(a, H) == nullptr);
    }

    // Potassium sulphate in place of potash lye: without a base the phosphoric acid brings more
    // acid than the bicarbonate takes, so the phosphate stays short; the reason names the acid.
    void wisselKaliloog() {
        const Run r = Tomaat();
        VrijeKeuze keuze;
        keuze.producten = {7, 6, 11, 1, 2, 3, 16, 27, 22, 23, 24, 25, 26};
        const VrijeVraag v = MaakVrijeVraag(r.rec, BeschikbareProducten(Sg()), keuze);
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        QVERIFY(!a.moetGehaald);
        QVERIFY(Buiten(a, H) == nullptr && Buiten(a, K) == nullptr);
        const VrijeAfwijking* p = Buiten(a, H2PO4);
        QVERIFY(p != nullptr);
        QVERIFY2(p->reden.find("te veel zuur (H+)") != std::string::npos, p->reden.c_str());
        for (const VrijeRegel& g : a.regels)
            if (g.nummer == 16)
                QCOMPARE(g.bak, VrijeBak::B);
    }

    // Calcium nitrate only in A, potassium sulphate and the sulphates and phosphates only in B,
    // the iron chelate in A, an acid whose label forbids the chelates in B.
    void tankregels() {
        ElementVector w{};
        w[Index(NO3)] = 10;
        w[Index(Ca)] = 3;
        w[Index(K)] = 6;
        w[Index(SO4)] = 2;
        w[Index(Mg)] = 1;
        w[Index(H2PO4)] = 1;
        w[Index(NH4)] = 0.5;
        w[Index(Fe)] = 15;
        w[Index(H)] = 0.5;
        VrijeVraag v = Vraag({18, 16, 14, 17, 15, 1, 30}, w);
        for (VrijProduct& p : v.beschikbaar)
            if (p.nummer == 1)
                p.nietBijChelaat = true;
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        QVERIFY(Totaal(a, 18) > 0 && Totaal(a, 16) > 0 && Totaal(a, 1) > 0);
        for (const VrijeRegel& g : a.regels) {
            if (g.nummer == 18 || g.nummer == 30)
                QCOMPARE(g.bak, VrijeBak::A);
            if (g.nummer == 16 || g.nummer == 17 || g.nummer == 15 || g.nummer == 1)
                QCOMPARE(g.bak, VrijeBak::B);
        }
        // Nothing with sulphate or phosphate shares tank A with the calcium.
        double sulfaatA = 0;
        for (const VrijeRegel& g : a.regels)
            if (g.bak == VrijeBak::A)
                sulfaatA += PerLiter(v, g, Index(SO4)) + PerLiter(v, g, Index(H2PO4));
        QCOMPARE(sulfaatA, 0.0);

        // A product that holds calcium and sulphate fits no tank: named, never dosed.
        VrijProduct gips;
        gips.nummer = 2001;
        gips.naam = "Gips";
        gips.heeftSamenstelling = true;
        gips.perEenheid[Index(Ca)] = 5800;
        gips.perEenheid[Index(SO4)] = 5800;
        VrijeVraag g = Vraag({2001, 14}, w);
        g.beschikbaar.push_back(gips);
        g.keuze.prioriteit[Index(H2PO4)] = Prioriteit::Mag;
        g.keuze.prioriteit[Index(Mg)] = Prioriteit::Mag;
        g.keuze.prioriteit[Index(H)] = Prioriteit::Mag;
        const VrijAntwoord b = LosVrijReceptOp(g);
        QVERIFY2(b.Geldig(), b.fout.c_str());
        QCOMPARE(Totaal(b, 2001), 0.0);
        const VrijeAfwijking* ca = Buiten(b, Ca);
        QVERIFY(ca != nullptr);
        QVERIFY2(ca->reden.find("tankregel") != std::string::npos, ca->reden.c_str());
        QVERIFY(!b.opmerkingen.empty() && b.opmerkingen.front().find("Gips") != std::string::npos);
    }

    // Potassium sulphate dissolves about 93 g per litre at 10 °C: at three times the usual
    // concentration the tank holds less than the potassium asks, and the miss says so.
    void oplosbaarheid_data() {
        QTest::addColumn<double>("concentratie");
        QTest::addColumn<bool>("bindt");
        QTest::newRow("100 %") << 100.0 << false;
        QTest::newRow("300 %") << 300.0 << true;
    }
    void oplosbaarheid() {
        QFETCH(double, concentratie);
        QFETCH(bool, bindt);
        ElementVector w{};
        w[Index(K)] = 8;
        w[Index(SO4)] = 4;
        const VrijAntwoord a = LosVrijReceptOp(Vraag({16}, w, concentratie));
        QVERIFY2(a.Geldig(), a.fout.c_str());
        const VrijProduct* k2so4 = ZoekProduct(BeschikbareProducten(Sg()), 16);
        QVERIFY(k2so4->oplosbaarheid > 0.05 && k2so4->oplosbaarheid < 0.15);
        // Per litre of tank: never more than dissolves.
        for (const VrijeRegel& g : a.regels)
            QCOMPARE_LE(g.inBak / 1000, k2so4->oplosbaarheid * (1 + 1e-9));
        const VrijeAfwijking* k = Buiten(a, K);
        QCOMPARE(k != nullptr, bindt);
        if (bindt) {
            QVERIFY2(k->reden.find("oplosbaarheid") != std::string::npos, k->reden.c_str());
            QVERIFY(a.regels.front().opOplosgrens);
        }
    }

    // Two nitric acids at different prices: within the tolerances the cheaper per mmol is used;
    // without a price for one of them nothing is weighed or shown as cost.
    void kosten() {
        ElementVector w{};
        w[Index(NO3)] = 2;
        w[Index(H)] = 2;
        VrijeVraag v = Vraag({1, 39}, w);
        for (VrijProduct& p : v.beschikbaar)
            if (p.nummer == 1)
                p.prijs = 0.30; // 38 %: 6.0 mol per litre
            else if (p.nummer == 39)
                p.prijs = 0.50; // 69 %: 15.4 mol per litre, cheaper per mol
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        QCOMPARE(Totaal(a, 1), 0.0);
        QVERIFY(Totaal(a, 39) > 0);
        QVERIFY(a.kostenPer100m3.has_value() && *a.kostenPer100m3 > 0);
        // The cheapest within the tolerance: at its lower edge.
        QVERIFY(std::fabs(a.geleverd[Index(NO3)] - (2 - a.tolerantie[Index(NO3)])) < 1e-6);

        for (VrijProduct& p : v.beschikbaar)
            if (p.nummer == 1)
                p.prijs.reset();
        const VrijAntwoord b = LosVrijReceptOp(v);
        QVERIFY(!b.kostenPer100m3.has_value());
        QVERIFY(std::fabs(b.geleverd[Index(NO3)] - 2) < 1e-6);
        QVERIFY(!b.opmerkingen.empty() && b.opmerkingen.back().find("geen prijs") != std::string::npos);
    }

    // Input that gives no recipe: a Dutch message that names the cause.
    void slechteInvoer_data() {
        QTest::addColumn<int>("geval");
        QTest::addColumn<QString>("deel");
        QTest::newRow("geen producten") << 0 << "ten minste één product";
        QTest::newRow("zonder samenstelling") << 1 << "samenstelling van \"Eigen mengsel\"";
        QTest::newRow("moet-element zonder product") << 2 << "Geen van de gekozen producten levert Ca";
        QTest::newRow("vast boven maximum") << 3 << "groter dan het maximum";
        QTest::newRow("bak van 0 liter") << 4 << "bakgrootte is 0 liter";
        QTest::newRow("onbekend product") << 5 << "Product 999 bestaat niet";
        QTest::newRow("twee keer gekozen") << 6 << "twee keer gekozen";
        QTest::newRow("negatief maximum") << 7 << "negatief";
    }
    void slechteInvoer() {
        QFETCH(int, geval);
        QFETCH(QString, deel);
        ElementVector w{};
        w[Index(NO3)] = 8;
        w[Index(K)] = 5;
        w[Index(Ca)] = 1.5;
        VrijeVraag v = Vraag({14, 7}, w);
        VrijProduct eigen;
        eigen.nummer = 2002;
        eigen.naam = "Eigen mengsel";
        v.beschikbaar.push_back(eigen);
        switch (geval) {
        case 0:
            v.keuze.producten.clear();
            break;
        case 1:
            v.keuze.producten.push_back(2002);
            break;
        case 2:
            v.keuze.producten = {14};
            break;
        case 3:
            v.keuze.grenzen.push_back({14, 50.0, 40.0, {}});
            break;
        case 4:
            v.bakLiter = 0;
            break;
        case 5:
            v.keuze.producten.push_back(999);
            break;
        case 6:
            v.keuze.producten.push_back(14);
            break;
        case 7:
            v.keuze.grenzen.push_back({7, {}, -1.0, {}});
            break;
        }
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY(!a.Geldig());
        QVERIFY2(QString::fromStdString(a.fout).contains(deel), a.fout.c_str());
        QVERIFY(a.regels.empty());
        QVERIFY(VrijOordeel(a).starts_with("Geen vrij recept"));
    }

    // A fixed amount and a maximum hold, and a maximum that binds names itself as the reason.
    void grenzen() {
        ElementVector w{};
        w[Index(NO3)] = 8;
        w[Index(K)] = 8;
        VrijeVraag v = Vraag({14}, w);
        v.keuze.grenzen.push_back({14, {}, 40.0, {}});
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        QVERIFY(std::fabs(Totaal(a, 14) - 40) < 1e-6);
        const VrijeAfwijking* k = Buiten(a, K);
        QVERIFY(k != nullptr);
        QVERIFY2(k->reden.find("maximale dosis") != std::string::npos, k->reden.c_str());
        v.keuze.grenzen.front() = {14, 30.0, {}, {}};
        QVERIFY(std::fabs(Totaal(LosVrijReceptOp(v), 14) - 30) < 1e-6);
    }

    // Against a non-negative least-squares solution of the same matrix without tank rules: a
    // reachable target with one product not needed gives the same amounts.
    void kleinsteKwadraten() {
        const std::vector<int> producten = {14, 18, 17, 15, 16, 20};
        const std::vector<VrijProduct> alle = BeschikbareProducten(Sg());
        const std::vector<double> waar = {40, 60, 25, 12, 0, 8}; // kg per 100 m3; no potassium sulphate
        const std::vector<std::size_t> elementen = {Index(NO3), Index(NH4), Index(K),     Index(Ca),
                                                    Index(Mg),  Index(SO4), Index(H2PO4), Index(Cl)};
        std::vector<std::vector<double>> A;
        std::vector<double> b;
        ElementVector w{};
        for (std::size_t e : elementen) {
            std::vector<double> rij;
            double som = 0;
            for (std::size_t j = 0; j < producten.size(); ++j) {
                rij.push_back(ZoekProduct(alle, producten[j])->perEenheid[e] / 1e5);
                som += rij.back() * waar[j];
            }
            A.push_back(rij);
            b.push_back(som);
            w[e] = som;
        }
        const std::vector<double> nnls = Nnls(A, b);
        VrijeVraag v = Vraag(producten, w);
        v.keuze.tolerantie.fill(0);
        for (std::size_t e = 0; e < N; ++e)
            v.keuze.prioriteit[e] = Prioriteit::Zou;
        const VrijAntwoord a = LosVrijReceptOp(v);
        QVERIFY2(a.Geldig(), a.fout.c_str());
        for (std::size_t j = 0; j < producten.size(); ++j) {
            QVERIFY2(std::fabs(nnls[j] - waar[j]) < 1e-6 * (1 + waar[j]), qPrintable(QString::number(j)));
            QVERIFY2(std::fabs(Totaal(a, producten[j]) - nnls[j]) < 1e-4 * (1 + nnls[j]),
                     qPrintable(QString::number(producten[j])));
        }
    }
};

QTEST_APPLESS_MAIN(TstVrijRecept)
#include "tst_vrijrecept.moc"
