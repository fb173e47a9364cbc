// The overview on the demonstration crop, offscreen, on a copy of the installation database on
// disk: the overview path alone, the full opening of F6 (path plus rendering into the screen,
// without the event loop), and the reload of the working set LaadGewas(2) on its own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "VensterBench.h"
#include "DemoWerkset.h"
#include "Meldingen.h"
#include "Overzicht.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "TfF6.h"
#include "Werkset.h"

namespace {

struct Omgeving : DemoWerkset {
    Omgeving() : DemoWerkset(QStringLiteral("bench_overzicht")) {}
};

void BM_OverzichtPad(benchmark::State& state) {
    Omgeving o;
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BerekenOverzicht(*o.ws));
}
BENCHMARK(BM_OverzichtPad)->Unit(benchmark::kMillisecond);

void BM_F6Openen(benchmark::State& state) {
    Omgeving o;
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    TfF6 scherm(*o.ws, o.meldingen, o.map.path());
    for (auto _ : state)
        scherm.Voorbereiden();
}
BENCHMARK(BM_F6Openen)->Unit(benchmark::kMillisecond);

void BM_LaadGewas2(benchmark::State& state) {
    Omgeving o;
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    for (auto _ : state)
        o.ws->LaadGewas(2);
}
BENCHMARK(BM_LaadGewas2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DraaiVensterBenchmarks(argc, argv);
}
