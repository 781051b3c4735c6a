// The main of every benchmark program that brings none of its own: a Qt core application (the
// link, its timers and the processes a benchmark starts want one), then Google Benchmark reads
// its own arguments and runs what they select.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
