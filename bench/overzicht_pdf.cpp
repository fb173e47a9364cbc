// The printed tank overview of the demonstration crop, offscreen, on a copy of the installation
// database on disk: the print steps from the working set (a calculation run, the drain analysis,
// the header data) through the layout to a PDF file, and the layout and PDF alone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "VensterBench.h"
#include "DemoWerkset.h"
#include "Meldingen.h"
#include "OverzichtRapport.h"
#include "Rapport.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

namespace {

struct Omgeving : DemoWerkset {
    Omgeving() : DemoWerkset(QStringLiteral("bench_overzicht_pdf")) {
        if (ok)
            BerekenOverzicht(*ws);
    }
};

// From the calculation record to the PDF file: what "Printen en mail" and `recept --pdf` do.
void BM_BakOverzichtNaarPdf(benchmark::State& state) {
    Omgeving o;
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    const QString uit = o.map.filePath(QStringLiteral("overzicht.pdf"));
    for (auto _ : state) {
        const OverzichtPrint p = OverzichtVoorPrint(*o.ws, QStringLiteral("4.20"));
        if (!SchrijfRapportPdf(TfPrintOverzichtAlgemeen(p), uit)) {
            state.SkipWithError("PDF niet geschreven");
            return;
        }
    }
}
BENCHMARK(BM_BakOverzichtNaarPdf)->Unit(benchmark::kMillisecond);

// The layout and the PDF alone, from gathered print data.
void BM_BakOverzichtOpmaakEnPdf(benchmark::State& state) {
    Omgeving o;
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet openen");
        return;
    }
    const OverzichtPrint p = OverzichtVoorPrint(*o.ws, QStringLiteral("4.20"));
    const QString uit = o.map.filePath(QStringLiteral("overzicht.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SchrijfRapportPdf(TfPrintOverzichtAlgemeen(p), uit));
}
BENCHMARK(BM_BakOverzichtOpmaakEnPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DraaiVensterBenchmarks(argc, argv);
}
