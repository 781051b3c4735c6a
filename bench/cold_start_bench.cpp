// Cold start: the program started afresh, one process a run, against a demo server with the
// default seed, in a program folder of a day's use (one start before it has left its settings
// file and the board's saved layout there), to the main window's first frame on screen
// (bench_cold_start_probe answers the login at once and cuts the start-up's fixed waits short),
// on the offscreen platform and on a real X display (an Xvfb of the bench's own unless DISPLAY
// names one); on X the frame is taken when X shows it drawn, offscreen at its first painting.
// Beside each run, in a fresh process of its own on the same platform, the yardstick: a bare Qt
// main window holding a table of 117 columns, to its first frame the same way. A counsellor
// starts offscreen and on X, a store user on X. Reported: the times to the login window's
// showing and to the main window's frame from the process's launch, the yardstick's time,
// their ratio and what the program costs beyond the yardstick (beyond_bare_ms), and the lines
// of the settings file the start found (ini_lines). The yardstick runs twice: in
// the probe, which links all the client links (bare_window_ms: the libraries' loading is paid
// by both; the browser engine is not among them, it comes with its module when a page opens),
// and in a program of Qt Widgets alone (qt_only_window_ms, beyond_qt_only_ms).
#include "bench_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

// The program folder of a run: a new one, holding only the utility library, as on a first start.
bool prepareHome(const QTemporaryDir& home) {
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    bool copied = false;
    for (const QString& lib : build.entryList({QStringLiteral("libutilbox.so*")}, QDir::Files))
        copied = QFile::copy(build.filePath(lib), QDir(home.path()).filePath(lib)) || copied;
    return copied;
}

// An X display for the xcb runs: DISPLAY when set, else an Xvfb started for the bench.
class XDisplay {
public:
    XDisplay() {
        name_ = qEnvironmentVariable("DISPLAY");
        if (!name_.isEmpty())
            return;
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // Xvfb picks a free display number and writes it on its standard output.
        xvfb_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted(10000) || !xvfb_.waitForReadyRead(20000))
            return;
        const QByteArray number = xvfb_.readLine().trimmed();
        if (!number.isEmpty())
            name_ = QLatin1Char(':') + QString::fromLatin1(number);
    }
    ~XDisplay() {
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.terminate();
            xvfb_.waitForFinished(5000);
        }
    }
    const QString& name() const { return name_; }

private:
    QProcess xvfb_;
    QString name_;
};

using Figures = std::map<QByteArray, double>;

// One fresh process of the probe; its printed figures, empty when it did not get there.
enum class Run { Program, Bare, QtOnly };

// The time of the main window's frame: on screen where X shows it, else its first painting.
double frameMs(Figures& f) { return f.count("main_on_screen_ms") ? f["main_on_screen_ms"] : f["main_painted_ms"]; }

Figures runProbe(const BenchServer& server, const QString& platform, const QString& display, Run run,
                 const QString& account, const QTemporaryDir& home, bool prime = false) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMOR_SERVER"), server.address());
    env.insert(QStringLiteral("VELMOR_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    const qint64 launch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    env.insert(QStringLiteral("VELMOR_BENCH_LAUNCH_NS"), QString::number(launch));
    probe.setProcessEnvironment(env);
    const QStringList args = run == Run::Bare      ? QStringList{QStringLiteral("--bare")}
                             : run == Run::QtOnly ? QStringList{}
                             : prime            ? QStringList{account, QStringLiteral("demo1234"), QStringLiteral("--prime")}
                                                  : QStringList{account, QStringLiteral("demo1234")};
    const QString program = run == Run::QtOnly ? QStringLiteral("/bench_bare_window")
                                               : QStringLiteral("/bench_cold_start_probe");
    probe.start(QCoreApplication::applicationDirPath() + program, args);
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        return {};
    }
    Figures figures;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures[parts.at(0)] = parts.at(1).toDouble();
    }
    return figures;
}

// First argument 0: the offscreen platform; 1: xcb on an X display. Second: 0 a counsellor
// (counsel10, whose start opens the notice page once the main window is drawn), 1 a store user
// (store20: the store's board layout, the web login once the main window is drawn).
void BM_ColdStartToMainWindow(benchmark::State& state) {
    static BenchServer server(1);
    if (!server.started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    const bool xcb = state.range(0) == 1;
    const bool store = state.range(1) == 1;
    const QString account = store ? QStringLiteral("store20") : QStringLiteral("counsel10");
    state.SetLabel(QByteArray(xcb ? "xcb " : "offscreen ") + account.toLatin1());
    QString display;
    if (xcb) {
        static XDisplay x;
        display = x.name();
        if (display.isEmpty()) {
            state.SkipWithError("no X display: set DISPLAY or install Xvfb");
            return;
        }
    }
    const QString platform = xcb ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    Figures program;
    Figures bare;
    Figures qtOnly;
    double iniLines = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        if (!prepareHome(home)) {
            state.SkipWithError("the program folder could not be made");
            return;
        }
        // The day's use before it: one start of the same account that leaves its settings.
        runProbe(server, platform, display, Run::Program, account, home, true);
        QFile ini(QDir(home.path()).filePath(QStringLiteral("Velmor_env_Store.ini")));
        iniLines = ini.open(QIODevice::ReadOnly) ? double(ini.readAll().count('\n')) : 0;
        qtOnly = runProbe(server, platform, display, Run::QtOnly, account, home);
        bare = runProbe(server, platform, display, Run::Bare, account, home);
        program = runProbe(server, platform, display, Run::Program, account, home);
        if (frameMs(program) <= 0 || frameMs(bare) <= 0 || frameMs(qtOnly) <= 0) {
            state.SkipWithError("the program or the yardstick printed no main-window time");
            return;
        }
    }
    state.counters["ini_lines"] = iniLines;
    state.counters["login_shown_ms"] = program["login_shown_ms"];
    state.counters["main_painted_ms"] = program["main_painted_ms"];
    state.counters["main_frame_ms"] = frameMs(program);
    state.counters["bare_window_ms"] = frameMs(bare);
    state.counters["main_over_bare"] = frameMs(program) / frameMs(bare);
    state.counters["beyond_bare_ms"] = frameMs(program) - frameMs(bare);
    state.counters["qt_only_window_ms"] = frameMs(qtOnly);
    state.counters["beyond_qt_only_ms"] = frameMs(program) - frameMs(qtOnly);
}
BENCHMARK(BM_ColdStartToMainWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
