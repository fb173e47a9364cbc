#pragma once
// The main of a benchmark program that needs widgets: offscreen unless a platform is set, one
// QApplication, then the registered benchmarks; opruimen runs before the application goes.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

inline int DraaiVensterBenchmarks(int argc, char** argv, const std::function<void()>& opruimen = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (opruimen)
        opruimen();
    benchmark::Shutdown();
    return 0;
}
