// Two recipes line by line in print steps: what the recipe prints is what is compared, a line is
// known by product, tank and occurrence, and the group parts with the interaction always make up
// the change.
#include <QtTest>

#include "ReceptVergelijking.h"

namespace {

ReceptPost Post(const char* product, VergelijkBak bak, long long stappen, int decimalen = 1) {
    ReceptPost p;
    p.product = product;
    p.bak = bak;
    p.stappen = stappen;
    p.decimalen = decimalen;
    return p;
}

const ReceptVerschil* Zoek(const std::vector<ReceptVerschil>& v, const char* product, VergelijkBak bak, int n = 0) {
    for (const ReceptVerschil& r : v)
        if (r.product == product && r.bak == bak && n-- == 0)
            return &r;
    return nullptr;
}

} // namespace

class TstReceptVergelijking : public QObject {
    Q_OBJECT
private slots:
    // The printed quantity: one decimal (halves to the even neighbour), whole grams for trace
    // products, nothing printed (0) for a quantity not above 0 or not a number.
    void printStappen_data() {
        QTest::addColumn<double>("waarde");
        QTest::addColumn<int>("decimalen");
        QTest::addColumn<qlonglong>("stappen");
        QTest::newRow("31,24") << 31.24 << 1 << 312LL;
        QTest::newRow("0,25 to even") << 0.25 << 1 << 2LL;
        QTest::newRow("grams") << 139.6 << 0 << 140LL;
        QTest::newRow("negative") << -4.0 << 1 << 0LL;
        QTest::newRow("nan") << std::nan("") << 1 << 0LL;
    }
    void printStappen() {
        QFETCH(double, waarde);
        QFETCH(int, decimalen);
        QFETCH(qlonglong, stappen);
        QCOMPARE(PrintStappen(waarde, decimalen), stappen);
    }

    // Lines in both, only in A, only in B, only in a group's run, and the same name twice in one
    // tank; each line's parts add up to its change.
    void regels() {
        const std::vector<ReceptPost> a{Post("Kalksalpeter", VergelijkBak::A, 312),
                                        Post("Salpeterzuur", VergelijkBak::B, 820),
                                        Post("Salpeterzuur", VergelijkBak::InjectieUnit, 820),
                                        Post("Borax", VergelijkBak::B, 113, 0), Post("Borax", VergelijkBak::B, 5, 0),
                                        Post("Kaliloog", VergelijkBak::B, 698)};
        const std::vector<ReceptPost> b{Post("Kalksalpeter", VergelijkBak::A, 432),
                                        Post("Salpeterzuur", VergelijkBak::B, 824),
                                        Post("Salpeterzuur", VergelijkBak::InjectieUnit, 824),
                                        Post("Borax", VergelijkBak::B, 106, 0), Post("Borax", VergelijkBak::B, 5, 0),
                                        Post("Kaliumsulfaat", VergelijkBak::B, 150)};
        const std::vector<std::vector<ReceptPost>> runs{
            {Post("Kalksalpeter", VergelijkBak::A, 413), Post("Salpeterzuur", VergelijkBak::B, 872),
             Post("Borax", VergelijkBak::B, 113, 0), Post("Borax", VergelijkBak::B, 5, 0),
             Post("Kaliloog", VergelijkBak::B, 698), Post("Ureum", VergelijkBak::A, 20)},
            {Post("Kalksalpeter", VergelijkBak::A, 335), Post("Salpeterzuur", VergelijkBak::B, 773),
             Post("Borax", VergelijkBak::B, 106, 0), Post("Borax", VergelijkBak::B, 5, 0),
             Post("Kaliumsulfaat", VergelijkBak::B, 150)}};
        const std::vector<ReceptVerschil> v = VergelijkRecepten(a, b, runs);

        const ReceptVerschil* k = Zoek(v, "Kalksalpeter", VergelijkBak::A);
        QVERIFY(k);
        QCOMPARE(k->verschil(), 120LL);
        QCOMPARE(k->perGroep, (std::vector<long long>{101, 23}));
        QCOMPARE(k->samenspel, -4LL);
        QCOMPARE(k->Waarde(k->samenspel), -0.4);

        QCOMPARE(Zoek(v, "Borax", VergelijkBak::B, 0)->verschil(), -7LL);
        QCOMPARE(Zoek(v, "Borax", VergelijkBak::B, 1)->verschil(), 0LL);
        QVERIFY(!Zoek(v, "Borax", VergelijkBak::B, 1)->HeeftOorzaak());

        const ReceptVerschil* weg = Zoek(v, "Kaliloog", VergelijkBak::B);
        QVERIFY(weg->inA && !weg->inB);
        QCOMPARE(weg->perGroep, (std::vector<long long>{0, -698}));
        const ReceptVerschil* nieuw = Zoek(v, "Kaliumsulfaat", VergelijkBak::B);
        QVERIFY(!nieuw->inA && nieuw->inB);
        double p = 0;
        QVERIFY(!nieuw->Procent(p));
        // Only the first group's run had urea: its part and the interaction cancel.
        const ReceptVerschil* ureum = Zoek(v, "Ureum", VergelijkBak::A);
        QVERIFY(ureum && !ureum->inA && !ureum->inB);
        QCOMPARE(ureum->perGroep[0], 20LL);
        QCOMPARE(ureum->samenspel, -20LL);
        // The injection unit's line is its own, and a run without it counts 0 there.
        const ReceptVerschil* inj = Zoek(v, "Salpeterzuur", VergelijkBak::InjectieUnit);
        QCOMPARE(inj->perGroep, (std::vector<long long>{-820, -820}));

        for (const ReceptVerschil& r : v) {
            long long som = r.samenspel;
            for (long long g : r.perGroep)
                som += g;
            QCOMPARE(som, r.verschil());
        }
        QVERIFY(Zoek(v, "Salpeterzuur", VergelijkBak::B)->Procent(p));
        QCOMPARE(p, 100.0 * 4 / 820);
    }
};

QTEST_APPLESS_MAIN(TstReceptVergelijking)
#include "tst_receptvergelijking.moc"
