// The free recipe: one answer for 25 products and the 17 elements (the tomato crop of the tests,
// every product with a price, so all five stages run). Goal: at most 2 ms CPU time per answer
// (the counter doel_ms prints the goal beside the figure). A second set of 25 products with
// chloride as a "moet" element, where elements stay outside and the reasons are sought.
#include <benchmark/benchmark.h>

#include "Instellingen.h"
#include "Meldingen.h"
#include "TfBereken.h"
#include "VrijRecept.h"

#include "../tests/calc/helper_fixture.cpp"

namespace {

VrijeVraag Vraag(bool haalbaar) {
    const SgTabel sg = MaakSgFixture();
    const SporenTabel sporen = MaakSporenFixture();
    Instellingen inst;
    inst.iKaliVerdeling = 1;
    inst.iGetFosforzuur = 1;
    TfBereken b;
    ZetTomaat(b);
    StilleMeldingen m;
    b.Bereken(
        inst, &sg, &sporen, [](TfBereken& r) { ZetTomaatWatermenging(r); }, m);
    std::vector<VrijProduct> producten = BeschikbareProducten(sg);
    for (VrijProduct& p : producten)
        p.prijs = 0.3 + 0.02 * (p.nummer % 17);
    VrijeKeuze keuze;
    keuze.producten = {1,  2,  3,  6,  7,  11, 12, 14, 15, 16, 17,   18,  20,
                       21, 22, 23, 24, 25, 26, 27, 30, 32, 33, 1001, 1003};
    if (!haalbaar)
        keuze.producten = {7,  6,  11, 1,  2,  3,  16, 27, 22, 23, 24, 25,  26,
                           33, 17, 20, 21, 32, 14, 18, 15, 30, 36, 37, 1001};
    VrijeVraag v = MaakVrijeVraag(b, producten, keuze);
    if (!haalbaar)
        v.keuze.prioriteit[Index(ControleElement::Cl)] = Prioriteit::Moet; // KCl brings Cl with K
    return v;
}

void Antwoord(benchmark::State& state, bool haalbaar) {
    const VrijeVraag v = Vraag(haalbaar);
    for (auto _ : state) {
        VrijAntwoord a = LosVrijReceptOp(v);
        benchmark::DoNotOptimize(a);
    }
    state.counters["doel_ms"] = 2;
}

void BM_VrijRecept25Producten(benchmark::State& state) {
    Antwoord(state, true);
}
void BM_VrijRecept25ProductenMetReden(benchmark::State& state) {
    Antwoord(state, false);
}

} // namespace

BENCHMARK(BM_VrijRecept25Producten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VrijRecept25ProductenMetReden)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
