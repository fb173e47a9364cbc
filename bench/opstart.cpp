// Start-up time of the windowed program: from starting the process until the main window is
// shown, loaded and its status bar filled (offscreen). Each run starts on a fresh program folder
// whose disclaimer is already accepted, so nothing waits for a user.
#include "Database.h"
#include "KernBench.h"
#include "ProgrammaMap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Launches the real program as a child process for each iteration and watches its output for the
// text that announces the main window. VerseMap prepares a temporary folder from the install data,
// marks the disclaimer as accepted and returns null when a step fails. The benchmark then times
// the launch with its own clock; making the folder and waiting for the child to exit fall outside
// it. The folder has to outlive the child that works on it.
std::unique_ptr<QTemporaryDir> VerseMap() {
    auto tmp = std::make_unique<QTemporaryDir>();
    if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), tmp->filePath(QStringLiteral("ADSDataInstall"))))
        return nullptr;
    Database db(QStringLiteral("bench"));
    if (!db.openBestand(tmp->filePath(QStringLiteral("ADSDataInstall/Meststoffen.sqlite"))) ||
        !db.voerUit(QStringLiteral("UPDATE Adres SET IsAccoord = 1, RegistratieDatum = '2026-01-01'")))
        return nullptr;
    return tmp;
}

void BM_StartTotHoofdvenster(benchmark::State& state) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MESTSTOF_METEN"), QStringLiteral("1"));
    double totaalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = VerseMap();
        if (!map) {
            state.SkipWithError("kan geen programmamap maken uit de installatiedata");
            return;
        }
        QProcess p;
        p.setProcessEnvironment(env);
        state.ResumeTiming();

        QElapsedTimer klok;
        klok.start();
        p.start(QStringLiteral(MESTSTOF_BIN), {QStringLiteral("--map"), map->path()});
        QByteArray uit;
        // The whole buffer is searched, so a marker split over two reads is still found. The loop
        // also ends when the child exits or is silent for 30 s, a limit per wait and not for the
        // whole start.
        while (!uit.contains("hoofdvenster getoond") && p.waitForReadyRead(30000))
            uit += p.readAllStandardOutput();
        const double ms = klok.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000.0);
        totaalMs += ms;

        state.PauseTiming();
        if (!uit.contains("hoofdvenster getoond")) {
            p.kill();
            p.waitForFinished();
            state.SkipWithError("het hoofdvenster verscheen niet");
            return;
        }
        p.waitForFinished(30000);
        state.ResumeTiming();
    }
    // Mean per start: ten starts totalling 1500 ms give 150.
    state.counters["ms"] = benchmark::Counter(totaalMs / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_StartTotHoofdvenster)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return DraaiKernBenchmarks(argc, argv);
}
