// One calculation run followed by the result lines and recipe tables, as the overview does each
// time it becomes active, on the tomato crop with realistic in-memory Sg and Sporen tables.
#include <benchmark/benchmark.h>

#include "Instellingen.h"
#include "Meldingen.h"
#include "OverzichtRegels.h"
#include "Tabellen.h"
#include "TfBereken.h"

// The tables and the crop of the calculation tests, so the benchmark runs what is tested.
#include "../tests/calc/helper_fixture.cpp"

namespace {

// Both variants share the five choices at the top; vast switches on seven more.
// BepaalSoortProgramma is called once all choices are set, so add a new choice above it.
Instellingen TomaatInstellingen(bool vast) {
    Instellingen inst;
    inst.iKaliVerdeling = 1;
    inst.iGetFosforzuur = 1;
    inst.iGetMangaan_EDTA_Keuze = 1;
    inst.iGetIJzerchelaat_Keuze_VAST = 1;
    inst.iGetMultiSpor_Keuze = 1;
    if (vast) {
        inst.iGetKalksalpeter = inst.iGetKalisalpeter = inst.iGetKaliumsulfaat = 1;
        inst.iGetMonokalifosfaat = inst.iGetBitterzout = 1;
        inst.iGetMangaan_VLB = inst.iGetBorax_VLB = 1;
    }
    inst.BepaalSoortProgramma();
    return inst;
}

// Times Bereken and the building of the lines together. Fixtures and settings are made outside the
// loop and stay out of the figure. The record b and tabellen are reused, so from the second
// iteration on each pass starts with what the previous one left in them.
void BerekenEnRegels(benchmark::State& state, bool vast) {
    const SgTabel sg = MaakSgFixture();
    const SporenTabel sporen = MaakSporenFixture();
    const Instellingen inst = TomaatInstellingen(vast);
    StilleMeldingen meldingen;
    const HerleesWatermenging herlees = [](TfBereken& r) { ZetTomaatWatermenging(r); };
    TfBereken b;
    ZetTomaat(b);
    // Set after ZetTomaat, so the fixture cannot overwrite these two amounts.
    b.IJzerchelEDDHMA_S2 = 2;
    b.MultiSpor_S2 = 150;
    TReceptTabellen tabellen;
    std::size_t zichtbaar = 0;
    for (auto _ : state) {
        F6Weergave w = b.Bereken(inst, &sg, &sporen, herlees, meldingen);
        benchmark::DoNotOptimize(w);
        const auto regels =
            VulMemoryTableWaardenVoorOverzicht(b, inst, sg, sporen, TReceptFormulier::Overzicht, tabellen);
        benchmark::DoNotOptimize(regels.data());
        // Assigned, not added up: the counter shows the rows of the last pass, so tables of 6 and
        // 4 rows give 10 however many iterations ran.
        zichtbaar = tabellen.tBakvulling.size() + tabellen.tInjectieUnit.size();
    }
    state.counters["receptregels"] = static_cast<double>(zichtbaar);
}

// Times the building of the lines alone, for PrintInjectieUnit instead of Overzicht, so the
// difference with BerekenEnRegels is not purely the cost of Bereken.
void RegelsAlleen(benchmark::State& state, bool vast) {
    const SgTabel sg = MaakSgFixture();
    const SporenTabel sporen = MaakSporenFixture();
    const Instellingen inst = TomaatInstellingen(vast);
    StilleMeldingen meldingen;
    TfBereken b;
    ZetTomaat(b);
    // One untimed run fills the record that every pass of the loop then reads.
    b.Bereken(
        inst, &sg, &sporen, [](TfBereken& r) { ZetTomaatWatermenging(r); }, meldingen);
    TReceptTabellen tabellen;
    for (auto _ : state) {
        const auto regels = VulMemoryTableWaardenVoorOverzicht(b, inst, sg, sporen,
                                                               TReceptFormulier::PrintInjectieUnit, tabellen);
        benchmark::DoNotOptimize(regels.data());
    }
}

} // namespace

// The second argument becomes part of the reported name, here BerekenEnRegels/vloeibaar, and the
// third is passed as vast.
BENCHMARK_CAPTURE(BerekenEnRegels, vloeibaar, false)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BerekenEnRegels, vast, true)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(RegelsAlleen, vloeibaar, false)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(RegelsAlleen, vast, true)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
