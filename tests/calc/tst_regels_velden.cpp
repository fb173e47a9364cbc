// The name tables that the command-line mode reads and writes JSON through.
#include <QtTest>

#include <algorithm>
#include <utility>

#include "Instellingen.h"
#include "RecordVelden.h"
#include "TfBereken.h"

namespace {

// Number of fields of an aggregate: the largest N for which T{x1, ..., xN} compiles.
struct Elk {
    template <class T> operator T() const;
};
template <class T, std::size_t... I> constexpr bool Maakbaar(std::index_sequence<I...>) {
    return requires {
        T{(void(I), Elk{})...};
    };
}
template <class T, std::size_t N = 0> constexpr std::size_t AantalVelden() {
    if constexpr (!Maakbaar<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return AantalVelden<T, N + 1>();
}

} // namespace

class TstRegelsVelden : public QObject {
    Q_OBJECT
private slots:
    void instellingenVolledig() {
        QCOMPARE(InstellingVelden().size(), AantalVelden<Instellingen>());
        // Each entry names its own member: write through the table, read back by name.
        Instellingen inst;
        int n = 1;
        for (const auto& v : InstellingVelden())
            std::visit(
                [&](auto lid) { inst.*lid = static_cast<std::remove_reference_t<decltype(inst.*lid)>>(n++); },
                v.lid);
        QCOMPARE(inst.iGetVandrel, 1);
        QCOMPARE(inst.iSoortProgramma, int(InstellingVelden().size()));
        QVERIFY(ZoekInstellingVeld("dSalpeterFactor"));
        QVERIFY(!ZoekInstellingVeld("dsalpeterfactor"));
    }

    // The inputs are exactly the fields the transfer writes: the screen fields and the water,
    // chloride and big-bag fields; nothing a run computes.
    void invoervelden() {
        QStringList invoer;
        for (const auto& v : RecordVelden())
            if (v.invoer)
                invoer << v.naam;
        QCOMPARE(invoer.size(), 20 + 22 + 18 + 18 + 20 + 5 + 6); // S1, S2, S3A, S3O, S4, water, rest
        for (const char* naam :
             {"NO3_S1", "BAKGRT_S1", "EC_S1", "EC_S2", "IJzerchelEDDHMA_S2", "MultiSpor_S2", "EC_S3A",
              "EC_S3O", "PH_S4", "DRAIN_S4", "MAXDRAIN", "REGENWATER", "ECWATER", "CLSOORT", "lBigBagK",
              "lBigBagB", "BigBag_Kali", "BigBag_Bitter", "lBereken"})
            QVERIFY2(invoer.contains(naam), naam);
        for (const char* naam : {"IrSalpeter", "Lt_vA_Kaliloog", "iRecNoKaliloog", "BigBagBakGrt", "DrRek"}) {
            const TRecordVeld* v = ZoekRecordVeld(naam);
            QVERIFY2(v && !v->invoer, naam);
        }
        QVERIFY(std::holds_alternative<bool TfBereken::*>(ZoekRecordVeld("lBereken")->lid));
        QVERIFY(std::holds_alternative<int TfBereken::*>(ZoekRecordVeld("CLSOORT")->lid));
    }
};

QTEST_GUILESS_MAIN(TstRegelsVelden)
#include "tst_regels_velden.moc"
