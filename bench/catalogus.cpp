// The product catalogue: a calculation run of the demonstration crop with the catalogue of its
// set's date against the same run on a database without one (Sg alone, as before the catalogue;
// goal: at most 1,1 x), the same run when the catalogue is read afresh each time, and opening
// "Meststoffen en prijzen" on 500 products (goal: at most 50 ms).
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include "Catalogus.h"
#include "DemoWerkset.h"
#include "TfMeststoffen.h"
#include "VensterBench.h"

namespace {

void Run(benchmark::State& state, bool zonderCatalogus, bool telkensLezen) {
    DemoWerkset o(QStringLiteral("bench_catalogus_%1%2").arg(zonderCatalogus).arg(telkensLezen));
    if (!o.ok || (zonderCatalogus && !o.db.voerUit(QStringLiteral("DROP TABLE Producten")))) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    // A grade of the grower's own, so the run really lays a version over Sg.
    CatalogusProduct p;
    if (!zonderCatalogus) {
        for (const CatalogusVersie& v :
             LeesCatalogus(o.db, QDate::currentDate()).value_or(std::vector<CatalogusVersie>{}))
            if (v.product.nummer == 7)
                p = v.product;
        p.dichtheid = 1.47;
        QString fout;
        BewaarVersie(o.db, p, QDate(2026, 11, 1), std::nullopt, fout);
    }
    o.ws->Bereken();
    for (auto _ : state) {
        if (telkensLezen)
            o.ws->VergeetProducten();
        benchmark::DoNotOptimize(o.ws->Bereken());
    }
}
void BM_Berekening_zonder_catalogus(benchmark::State& s) {
    Run(s, true, false);
}
void BM_Berekening_met_catalogus_doel_1_1x(benchmark::State& s) {
    Run(s, false, false);
}
void BM_Berekening_catalogus_telkens_gelezen(benchmark::State& s) {
    Run(s, false, true);
}
BENCHMARK(BM_Berekening_zonder_catalogus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Berekening_met_catalogus_doel_1_1x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Berekening_catalogus_telkens_gelezen)->Unit(benchmark::kMicrosecond);

void BM_Venster_500_producten_doel_50ms(benchmark::State& state) {
    DemoWerkset o(QStringLiteral("bench_catalogus_venster"));
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    // 454 products of the grower's own beside the 46 of the installation.
    CatalogusProduct p;
    for (const CatalogusVersie& v :
         LeesCatalogus(o.db, QDate::currentDate()).value_or(std::vector<CatalogusVersie>{}))
        if (v.product.nummer == 38)
            p = v.product;
    p.verbinding = 38;
    {
        Transactie t(o.db);
        for (int i = 0; i < 454; ++i) {
            p.naam = "Salpeterzuur " + std::to_string(i);
            p.etiket.pct[std::size_t(EtiketVeld::N_NO3)] = 10 + i % 50 * 0.1;
            QString fout;
            if (!VoegProductToe(o.db, p, QDate(2026, 1, 1), fout)) {
                state.SkipWithError(qPrintable(fout));
                return;
            }
        }
        t.commit();
    }
    for (auto _ : state) {
        TfMeststoffen venster(*o.ws);
        venster.Laad();
        benchmark::DoNotOptimize(venster.model->rowCount());
    }
}
BENCHMARK(BM_Venster_500_producten_doel_50ms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DraaiVensterBenchmarks(argc, argv);
}
