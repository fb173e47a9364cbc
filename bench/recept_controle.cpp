// The recipe check inside the overview path and `recept`: the printed lines of one run dissolved
// back into a litre of drip water and compared with the wanted solution, the drip water predicted
// with its EC (ion pairs settled) and ion balance. Goal: at most 5 µs CPU time per recipe (one
// iteration checks one recipe; the counter doel_ns prints the goal beside the figure). The text
// formatting is measured apart: only the screen and the command line pay for it.
#include <benchmark/benchmark.h>

#include "Druppelwater.h"
#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "ReceptControle.h"
#include "Tabellen.h"
#include "TfBereken.h"

// The tables and the crop of the calculation tests, so the benchmark runs what is tested.
#include "../tests/calc/helper_fixture.cpp"

namespace {

struct Run {
    TfBereken b;
    Instellingen inst;
    std::vector<TMestStofRegel> regels;

    explicit Run(bool vast) {
        const SgTabel sg = MaakSgFixture();
        const SporenTabel sporen = MaakSporenFixture();
        inst.iKaliVerdeling = 1;
        inst.iGetFosforzuur = 1;
        inst.iGetMangaan_EDTA_Keuze = 1;
        inst.iGetMultiSpor_Keuze = 1;
        if (vast) {
            inst.iGetKalksalpeter = inst.iGetKalisalpeter = inst.iGetKaliumsulfaat = 1;
            inst.iGetMonokalifosfaat = inst.iGetBitterzout = 1;
            inst.iGetMangaan_VLB = inst.iGetBorax_VLB = 1;
        }
        inst.BepaalSoortProgramma();
        ZetTomaat(b);
        b.MultiSpor_S2 = 150;
        StilleMeldingen meldingen;
        b.Bereken(
            inst, &sg, &sporen, [](TfBereken& r) { ZetTomaatWatermenging(r); }, meldingen);
        regels = BouwMestStofRegels(b, inst, sg, sporen);
    }
};

void EenRecept(benchmark::State& state, bool vast, ControleRecept recept) {
    const Run run(vast);
    bool klopt = false;
    for (auto _ : state) {
        const ControleUitkomst u = ControleerRecept(run.regels, run.b, run.inst, recept);
        klopt = u.Klopt();
        benchmark::DoNotOptimize(klopt);
    }
    state.counters["regels"] = static_cast<double>(run.regels.size());
    state.counters["sluit"] = klopt ? 1 : 0;
    state.counters["doel_ns"] = 5000;
}

void MetTekst(benchmark::State& state, bool vast) {
    const Run run(vast);
    for (auto _ : state) {
        const auto tekst = ReceptControleTekst(run.regels, run.b, run.inst);
        benchmark::DoNotOptimize(tekst.data());
    }
}

} // namespace

// The EC model alone, on the drip water of the liquid tank.
void AlleenEC(benchmark::State& state) {
    const Run run(false);
    const ControleUitkomst u = ControleerRecept(run.regels, run.b, run.inst, ControleRecept::Bak);
    double ec = 0;
    for (auto _ : state) {
        ec = VoorspelDruppelwater(run.b, u.geleverd).ec.EC;
        benchmark::DoNotOptimize(ec);
    }
    state.counters["doel_ns"] = 5000;
}

BENCHMARK(AlleenEC)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(EenRecept, vloeibaar_tank, false, ControleRecept::Bak)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(EenRecept, vloeibaar_injectieunit, false, ControleRecept::InjectieUnit)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(EenRecept, vast_tank, true, ControleRecept::Bak)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(MetTekst, vloeibaar_beide_recepten, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MetTekst, vast, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
