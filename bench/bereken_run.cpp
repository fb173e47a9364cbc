// One calculation run on a realistic crop with in-memory Sg and Sporen tables.
#include <benchmark/benchmark.h>

#include "Instellingen.h"
#include "Meldingen.h"
#include "Tabellen.h"
#include "TfBereken.h"

// The tables and the tomato crop of the calculation tests, so the benchmark runs what is tested.
#include "../tests/calc/helper_fixture.cpp"

namespace {

void BerekenRun(benchmark::State& state, bool vast) {
    const SgTabel sg = MaakSgFixture();
    const SporenTabel sporen = MaakSporenFixture();
    Instellingen inst;
    inst.iKaliVerdeling = 1;
    inst.iGetFosforzuur = 1;
    if (vast) {
        inst.iGetKalksalpeter = inst.iGetKalisalpeter = inst.iGetKaliumsulfaat = 1;
        inst.iGetMonokalifosfaat = inst.iGetBitterzout = 1;
        inst.iGetMangaan_VLB = 1;
        inst.BepaalSoortProgramma();
    }
    StilleMeldingen meldingen;
    const HerleesWatermenging herlees = [](TfBereken& r) { ZetTomaatWatermenging(r); };
    TfBereken b;
    ZetTomaat(b);
    for (auto _ : state) {
        F6Weergave w = b.Bereken(inst, &sg, &sporen, herlees, meldingen);
        benchmark::DoNotOptimize(w);
        benchmark::DoNotOptimize(b.Lt_vB_Salp);
    }
}

} // namespace

BENCHMARK_CAPTURE(BerekenRun, vloeibaar, false);
BENCHMARK_CAPTURE(BerekenRun, vast, true);
BENCHMARK_MAIN();
