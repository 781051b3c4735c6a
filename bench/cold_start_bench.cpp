// The start as a user meets it: the program started afresh, one process a run, against a demo
// server with the default seed, in a program folder of a day's use (one start before it has
// left its settings file and the board's saved layout there) that holds the map updater, with
// every wait of the start-up in (bench_cold_start_probe answers the login at once), on the
// offscreen platform and on a real X display (an Xvfb of the bench's own unless DISPLAY names
// one), with openbox managing it and without a window manager; on X the frame is taken when X
// shows it drawn, offscreen at its first painting. Beside each run, in a fresh process of its
// own on the same platform, the yardstick: a bare Qt main window holding a table of 117
// columns, to its first frame the same way. A counsellor starts offscreen, on X and under
// openbox, a store user on X and under openbox. Reported: the times from the process's launch
// to the login window's showing, to its Enter and to the main window's frame with the board;
// from the Enter to that frame (enter_to_board_ms), the yardstick's time from its launch to its
// frame, their ratio and what the start costs beyond the yardstick (beyond_bare_ms); on X, the
// first click's answer after the frame (first_click_ms: 주문 on the toolbar, clicked through X at
// the frame, to the program's having it) beside the yardstick's (a click on its table); and
// the lines of the settings file the start found (ini_lines). The yardstick runs twice: in the
// probe, which links all the client links (bare_window_ms: the libraries' loading is paid by
// both; the browser engine is not among them, it comes with its module when a page opens),
// and in a program of Qt Widgets alone (qt_only_window_ms, beyond_qt_only_ms).
#include "bench_server.h"
#include "tests/support/x_display.h"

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

// The program folder of a run: a new one, holding the utility library and the map updater, as
// on a first start.
bool prepareHome(const QTemporaryDir& home) {
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    bool copied = false;
    for (const QString& lib : build.entryList({QStringLiteral("libutilbox.so*")}, QDir::Files))
        copied = QFile::copy(build.filePath(lib), QDir(home.path()).filePath(lib)) || copied;
    const QString updater = QDir(home.path()).filePath(QStringLiteral("Updater_map"));
    return copied && QFile::copy(QStringLiteral(VELMOR_MAP_UPDATER_PATH), updater) &&
           QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
}

using Figures = std::map<QByteArray, double>;

// One fresh process of the probe; its printed figures, empty when it did not get there.
enum class Run { Program, Bare, QtOnly, CpuYardstick };

// The time of the main window's frame: on screen where X shows it, else its first painting.
double frameMs(Figures& f) { return f.count("main_on_screen_ms") ? f["main_on_screen_ms"] : f["main_painted_ms"]; }

Figures runProbe(const BenchServer& server, const QString& platform, const QString& display, Run run,
                 const QString& account, const QTemporaryDir& home, bool prime = false, bool untilRows = false) {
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
                             : run == Run::CpuYardstick ? QStringList{QStringLiteral("--cpu-yardstick")}
                             : run == Run::QtOnly ? QStringList{}
                             : prime            ? QStringList{account, QStringLiteral("demo1234"), QStringLiteral("--prime")}
                             : untilRows        ? QStringList{account, QStringLiteral("demo1234"), QStringLiteral("--rows")}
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

// A program folder of a day's use: made afresh, then one start of the same account in it that
// leaves its settings there. False, the run skipped, when it could not be made.
bool dayUsedHome(const QTemporaryDir& home, const BenchServer& server, const QString& platform,
                 const QString& display, const QString& account, benchmark::State& state) {
    if (!prepareHome(home)) {
        state.SkipWithError("the program folder could not be made");
        return false;
    }
    runProbe(server, platform, display, Run::Program, account, home, true);
    return true;
}

// The X display of a kind of run: DISPLAY when set (without a manager of the bench's own),
// else an Xvfb started for the bench, with openbox on it when asked.
QString displayFor(bool managed) {
    if (!managed && !qEnvironmentVariable("DISPLAY").isEmpty())
        return qEnvironmentVariable("DISPLAY");
    // Each started only when a run needs it.
    if (managed) {
        static XDisplay openbox(XDisplay::Manager::Openbox, QSize(1366, 768));
        return openbox.name();
    }
    static XDisplay bare(XDisplay::Manager::None, QSize(1600, 1000));
    return bare.name();
}

// First argument 0: the offscreen platform; 1: xcb on an X display without a window manager;
// 2: xcb on an X display managed by openbox, at a desk's 1366x768. Second: 0 a counsellor
// (counsel10, whose start opens the notice page once the main window is drawn and left alone),
// 1 a store user (store20: the store's board layout, the web login the same way).
void BM_ColdStartToMainWindow(benchmark::State& state) {
    static BenchServer server(1);
    if (!server.started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    const bool xcb = state.range(0) >= 1;
    const bool managed = state.range(0) == 2;
    const bool store = state.range(1) == 1;
    const QString account = store ? QStringLiteral("store20") : QStringLiteral("counsel10");
    state.SetLabel(QByteArray(managed ? "xcb openbox " : xcb ? "xcb " : "offscreen ") + account.toLatin1());
    QString display;
    if (xcb) {
        display = displayFor(managed);
        if (display.isEmpty()) {
            state.SkipWithError("no X display: set DISPLAY or install Xvfb (and openbox)");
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
        if (!dayUsedHome(home, server, platform, display, account, state))
            return;
        QFile ini(QDir(home.path()).filePath(QStringLiteral("Velmor_env_Store.ini")));
        iniLines = ini.open(QIODevice::ReadOnly) ? double(ini.readAll().count('\n')) : 0;
        qtOnly = runProbe(server, platform, display, Run::QtOnly, account, home);
        bare = runProbe(server, platform, display, Run::Bare, account, home);
        program = runProbe(server, platform, display, Run::Program, account, home);
        if (frameMs(program) <= 0 || frameMs(bare) <= 0 || frameMs(qtOnly) <= 0 || program["login_enter_ms"] <= 0) {
            state.SkipWithError("the program or the yardstick printed no main-window time");
            return;
        }
        if (xcb && (!program.count("first_click_answered_ms") || !bare.count("first_click_answered_ms"))) {
            state.SkipWithError("the first click was not answered");
            return;
        }
    }
    const double enterToBoard = frameMs(program) - program["login_enter_ms"];
    state.counters["ini_lines"] = iniLines;
    state.counters["login_shown_ms"] = program["login_shown_ms"];
    state.counters["login_enter_ms"] = program["login_enter_ms"];
    state.counters["main_painted_ms"] = program["main_painted_ms"];
    state.counters["main_frame_ms"] = frameMs(program);
    state.counters["enter_to_board_ms"] = enterToBoard;
    state.counters["bare_window_ms"] = frameMs(bare);
    state.counters["main_over_bare"] = enterToBoard / frameMs(bare);
    state.counters["beyond_bare_ms"] = enterToBoard - frameMs(bare);
    state.counters["qt_only_window_ms"] = frameMs(qtOnly);
    state.counters["beyond_qt_only_ms"] = enterToBoard - frameMs(qtOnly);
    if (xcb) {
        state.counters["first_click_ms"] = program["first_click_answered_ms"] - frameMs(program);
        state.counters["bare_first_click_ms"] = bare["first_click_answered_ms"] - frameMs(bare);
    }
}
BENCHMARK(BM_ColdStartToMainWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A counsellor's first board of a big day, the whole program as a desk starts it: from the
// login's Enter to the board's rows on screen (offscreen: their first painting; on X: when X
// shows them drawn), against scripts/bench's kept servers of the scales given (about 5k, 20k,
// 50k and 100k orders a day; a server of that size is not seeded here, the run is skipped
// without one). First argument 0 offscreen, 1 xcb on an X display without a window manager;
// second the seed scale. Beside it, in a fresh process on the same platform, the bare window
// to its first frame (the yardstick), and what the rows cost beyond it (beyond_bare_ms).
// Also reported: the rows the grid holds then, the Enter to the main window's first painting,
// the process's resident memory when the rows are painted (rss_mb) and the CPU it spent, every
// thread counted, from the Enter to their painting (enter_to_rows_cpu_ms: on a machine shared
// with builds the wall time waits for a core, the CPU does not), split into the main thread's
// (enter_to_rows_main_cpu_ms) and the other threads' (enter_to_rows_threads_cpu_ms: the goods
// download's packer and the board's merge worker, which run beside it). Right after the program,
// in a fresh process, a fixed piece of work of the same kind (cpu_yardstick.h) is timed in CPU
// too (yardstick_cpu_ms), with the figure's ratio to it (cpu_over_yardstick): the same work
// costs half again as much CPU in some minutes of a shared machine as in others, whatever the
// load average says.
void BM_EnterToRowsAtScale(benchmark::State& state) {
    const bool xcb = state.range(0) == 1;
    const int scale = int(state.range(1));
    if (qEnvironmentVariable(QByteArray("VELMOR_SERVER_SCALE") + QByteArray::number(scale)).isEmpty()) {
        state.SkipWithError("no kept server of that scale (scripts/bench starts them: VELMOR_SERVER_SCALE<N>)");
        return;
    }
    const BenchServer server(scale);
    if (!server.started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    const QString account = QStringLiteral("counsel10");
    state.SetLabel(QByteArray(xcb ? "xcb " : "offscreen ") + account.toLatin1());
    const QString display = xcb ? displayFor(false) : QString();
    if (xcb && display.isEmpty()) {
        state.SkipWithError("no X display: set DISPLAY or install Xvfb");
        return;
    }
    const QString platform = xcb ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    Figures program;
    Figures bare;
    double yardstick = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        if (!dayUsedHome(home, server, platform, display, account, state))
            return;
        bare = runProbe(server, platform, display, Run::Bare, account, home);
        program = runProbe(server, platform, display, Run::Program, account, home, false, true);
        // After the program, which follows the bare window as ever.
        yardstick = runProbe(server, platform, display, Run::CpuYardstick, account, home)["yardstick_cpu_ms"];
        if (frameMs(bare) <= 0 || program["login_enter_ms"] <= 0 || program["rows_painted_ms"] <= 0 ||
            (xcb && program["rows_on_screen_ms"] <= 0)) {
            state.SkipWithError("the program or the yardstick printed no time of its rows or frame");
            return;
        }
    }
    const double rows = xcb ? program["rows_on_screen_ms"] : program["rows_painted_ms"];
    const double enterToRows = rows - program["login_enter_ms"];
    state.counters["enter_to_rows_ms"] = enterToRows;
    state.counters["enter_to_main_ms"] = program["main_painted_ms"] - program["login_enter_ms"];
    state.counters["bare_window_ms"] = frameMs(bare);
    state.counters["beyond_bare_ms"] = enterToRows - frameMs(bare);
    state.counters["rows_shown"] = program["rows_shown"];
    state.counters["rss_mb"] = program["rows_rss_kb"] / 1024.0;
    state.counters["enter_to_rows_cpu_ms"] = program["rows_cpu_ms"] - program["login_enter_cpu_ms"];
    state.counters["enter_to_rows_main_cpu_ms"] = program["rows_main_cpu_ms"] - program["login_enter_main_cpu_ms"];
    state.counters["enter_to_rows_threads_cpu_ms"] =
        state.counters["enter_to_rows_cpu_ms"] - state.counters["enter_to_rows_main_cpu_ms"];
    state.counters["yardstick_cpu_ms"] = yardstick;
    state.counters["cpu_over_yardstick"] = yardstick > 0 ? state.counters["enter_to_rows_cpu_ms"] / yardstick : 0;
}
BENCHMARK(BM_EnterToRowsAtScale)
    ->ArgsProduct({{0, 1}, {20, 80, 200, 400}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
