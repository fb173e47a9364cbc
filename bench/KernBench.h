#pragma once
// The main of a benchmark program without widgets: one QCoreApplication, then the registered
// benchmarks.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

inline int DraaiKernBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
