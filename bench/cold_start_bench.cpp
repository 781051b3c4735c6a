// Cold start: the program started afresh, one process a run, against a demo server with the
// default seed, to the painted main window (bench_cold_start_probe answers the login at once
// and cuts the start-up's fixed waits short). Reported: the time to the login window's showing
// and to the painted main window, from the moment the process was launched.
#include "bench_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// The program folder of a run: a new one, holding only the utility library, as on a first start.
bool prepareHome(const QTemporaryDir& home) {
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    bool copied = false;
    for (const QString& lib : build.entryList({QStringLiteral("libutilbox.so*")}, QDir::Files))
        copied = QFile::copy(build.filePath(lib), QDir(home.path()).filePath(lib)) || copied;
    return copied;
}

void BM_ColdStartToMainWindow(benchmark::State& state) {
    static BenchServer server(1);
    if (!server.started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    double loginMs = 0;
    double mainMs = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        if (!prepareHome(home)) {
            state.SkipWithError("the utility library was not found next to the benchmarks");
            return;
        }
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMOR_SERVER"), server.address());
        env.insert(QStringLiteral("VELMOR_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const qint64 launch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        env.insert(QStringLiteral("VELMOR_BENCH_LAUNCH_NS"), QString::number(launch));
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_cold_start_probe"),
                    {QStringLiteral("counsel10"), QStringLiteral("demo1234")});
        if (!probe.waitForFinished(120000)) {
            probe.kill();
            state.SkipWithError("the program did not reach its main window");
            return;
        }
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "login_shown_ms")
                loginMs = parts.value(1).toDouble();
            if (parts.value(0) == "main_painted_ms")
                mainMs = parts.value(1).toDouble();
        }
        if (mainMs <= 0) {
            state.SkipWithError("the program printed no main-window time");
            return;
        }
    }
    state.counters["login_shown_ms"] = loginMs;
    state.counters["main_painted_ms"] = mainMs;
}
BENCHMARK(BM_ColdStartToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
