// The analysis graph: 1,000 points of one element, and of five, drawn to a 1016x527 image in 2D
// and in 3D (depth 30 %). Figures are printed; nothing asserts a time.
#include "VensterBench.h"
#include "TFGrfkAnalyse.h"

#include <QApplication>
#include <QDate>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

// One row every three days: the last lies 2997 days after the first, on 2028-03-16. The values are
// computed from i, so every run draws the same lines.
std::vector<AnalyseRij> Rijen() {
    std::vector<AnalyseRij> rijen;
    const QDate begin(2020, 1, 1);
    for (int i = 0; i < 1000; ++i) {
        AnalyseRij r;
        r[QStringLiteral("DATUM")] = double(begin.addDays(i * 3).toJulianDay());
        // 37 shares no factor with 100, so NO3 jumps through all steps from 15.0 to 24.9 before
        // repeating: 15.0, 18.7, 22.4, 16.1. K, Ca and Mg work likewise with shorter cycles; pH
        // climbs from 5.5 to 6.4 and drops back.
        r[QStringLiteral("NO3_ANL")] = 15 + (i * 37 % 100) / 10.0;
        r[QStringLiteral("K_ANL")] = 6 + (i * 13 % 40) / 10.0;
        r[QStringLiteral("CA_ANL")] = 8 + (i * 7 % 30) / 10.0;
        r[QStringLiteral("MG_ANL")] = 3 + (i * 11 % 20) / 10.0;
        r[QStringLiteral("PH")] = 5.5 + (i % 10) / 10.0;
        rijen.push_back(r);
    }
    return rijen;
}

void Teken(benchmark::State& state, const QStringList& elementen, int iDiepte) {
    TFGrfkAnalyse g(Rijen(), elementen);
    // The graph is built and its depth set once, outside the loop, so only the drawing is timed.
    // The 2D and 3D cases differ in this value alone.
    g.scbDiepte->setValue(iDiepte);
    for (auto _ : state) {
        const QImage beeld = g.Afbeelding(QSize(1016, 527));
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

// Both lists have five entries; the places without an element hold an empty name.
const QStringList een{"NO3_ANL", "", "", "", ""};
const QStringList vijf{"NO3_ANL", "K_ANL", "CA_ANL", "MG_ANL", "PH"};

void BM_Een2D(benchmark::State& s) {
    Teken(s, een, 1);
}
void BM_Een3D(benchmark::State& s) {
    Teken(s, een, 30);
}
void BM_Vijf2D(benchmark::State& s) {
    Teken(s, vijf, 1);
}
void BM_Vijf3D(benchmark::State& s) {
    Teken(s, vijf, 30);
}

} // namespace

BENCHMARK(BM_Een2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Een3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vijf2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vijf3D)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return DraaiVensterBenchmarks(argc, argv);
}
