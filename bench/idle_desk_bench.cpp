// The idle desk as a counsellor's desk meets it: the program itself (velmor_logged_in_client,
// the program with its login answered) logged in as a counsellor against a demo server of its
// own whose business day holds 20,056 orders, left alone with its board refreshing itself,
// first with the notice page shown inside the main window (as the start leaves it), then with
// the notice window closed. On an X display of the bench's own with no GPU (OpenGL, where the
// program asks for it, is drawn in software there): first argument 0 without a window manager
// at 1600x1000, 1 managed by openbox at a desk's 1366x768; second argument 1 with the X
// server's OpenGL offered to the program, 0 without (as a remote desktop has it). Beside it on
// the same display, over the same seconds, the yardstick: a bare Qt window holding a table
// (bench_bare_window --idle), left alone.
// Reported, over VELMOR_BENCH_DESK_SECONDS (60 by default) each, as CPU milliseconds per 3 s
// (one tick of the board's countdown and the drawing that follows, of every kind the desk does):
//   shown_cpu_ms_per_3s     the program's process, every thread counted, the notice shown
//   closed_cpu_ms_per_3s    the same after the notice window closed
//   shown_tree_cpu_ms_per_3s, closed_tree_cpu_ms_per_3s   the whole process tree: the program
//                           and the browser engine's processes below it (the page's renderer
//                           and helpers), which a desk pays too
//   shown_page_processes_cpu_ms_per_3s   those processes alone, the notice shown
//   bare_shown_cpu_ms_per_3s, bare_closed_cpu_ms_per_3s   the bare window over the same seconds
//   closed_wakes_per_s      how often the program's main thread was woken, the notice closed
//   page_processes          how many of the engine's processes there were
//   orders_on_board         the orders the counsellor's board holds
//   main_window_opengl      1 when the main window draws through OpenGL, 0 when it is raster
#include "bench_server.h"
#include "demo/server/db.h"
#include "demo/server/order_store.h"
#include "tests/support/x_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kScale = 20;
constexpr int kDayOrders = 20056;

int measuredSeconds() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("VELMOR_BENCH_DESK_SECONDS", &ok);
    return ok && s > 0 ? s : 60;
}

// Seconds of CPU (user and system, all threads) a process has spent, from /proc.
double cpuSeconds(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // The fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

qint64 parentOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The processes below pid (the browser engine's), however deep.
QList<qint64> descendantsOf(qint64 pid) {
    QList<qint64> found;
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool grew = true;
    while (grew) {
        grew = false;
        for (const QString& name : all) {
            bool isPid = false;
            const qint64 p = name.toLongLong(&isPid);
            if (!isPid || found.contains(p))
                continue;
            const qint64 parent = parentOf(p);
            if (parent == pid || found.contains(parent)) {
                found.append(p);
                grew = true;
            }
        }
    }
    return found;
}

double cpuOfAll(const QList<qint64>& pids) {
    double sum = 0;
    for (qint64 p : pids)
        sum += cpuSeconds(p);
    return sum;
}

// The notice pages' web server (the demo's stand-in), logging the counsellor in.
class WebStandIn {
public:
    WebStandIn() {
        QFile accounts(folder_.filePath(QStringLiteral("accounts.txt")));
        if (!accounts.open(QIODevice::WriteOnly) || accounts.write("counsel10:demo1234\n") <= 0)
            return;
        accounts.close();
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/web_server/velmor-demo-web-server"),
                       {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"),
                        folder_.filePath(QStringLiteral("images")), QStringLiteral("--accounts"), accounts.fileName()});
        QByteArray out;
        while (process_.waitForReadyRead(30000)) {
            out += process_.readAllStandardOutput();
            const qsizetype at = out.indexOf("LISTENING ");
            if (at >= 0 && out.indexOf('\n', at) > at) {
                address_ = QStringLiteral("127.0.0.1:") + QString::fromLatin1(out.mid(at + 10, out.indexOf('\n', at) - at - 10).trimmed());
                break;
            }
        }
    }
    ~WebStandIn() {
        process_.kill();
        process_.waitForFinished();
    }
    const QString& address() const { return address_; }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString address_;
};

// The program's lines on its standard output, read as they come.
class Desk {
public:
    Desk(const QString& server, const QString& web, const QString& display, const QString& home, bool opengl) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!opengl)
            env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        env.insert(QStringLiteral("VELMOR_SERVER"), server);
        env.insert(QStringLiteral("VELMOR_WEB"), web);
        env.insert(QStringLiteral("VELMOR_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/velmor_logged_in_client"),
                       {QStringLiteral("counsel10"), QStringLiteral("demo1234")});
    }
    ~Desk() {
        process_.kill();
        process_.waitForFinished();
    }

    // The value of the first line that starts with key, waiting for it; none when it never came.
    std::optional<QByteArray> waitFor(const QByteArray& key, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            for (const QByteArray& line : lines_)
                if (line == key || line.startsWith(key + ' '))
                    return line.mid(key.size()).trimmed();
            if (std::chrono::steady_clock::now() > until || process_.state() == QProcess::NotRunning)
                return std::nullopt;
            if (process_.waitForReadyRead(200))
                while (process_.canReadLine())
                    lines_.append(process_.readLine().trimmed());
        }
    }
    void send(const QByteArray& command) {
        process_.write(command + '\n');
        process_.waitForBytesWritten();
    }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    QList<QByteArray> lines_;
};

// The times a process's main thread was switched out, by its own wait or by the scheduler:
// as often as it woke.
double switchesOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    double switches = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    return switches;
}

struct Spent {
    double program = 0;
    double pages = 0;
    double bare = 0;
    double wakesPerSecond = 0;
    int pageProcesses = 0;
};

// CPU milliseconds per 3 s of the program, of its engine's processes and of the bare window
// over the same seconds; the desk is left alone meanwhile (only this thread's sleep between
// the two readings).
Spent cpuPer3s(qint64 pid, qint64 barePid, int seconds) {
    const QList<qint64> pages = descendantsOf(pid);
    const double program = cpuSeconds(pid), engine = cpuOfAll(pages), bare = cpuSeconds(barePid);
    const double switches = switchesOf(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double perTick = 1e3 * 3.0 / seconds;
    return {(cpuSeconds(pid) - program) * perTick, (cpuOfAll(pages) - engine) * perTick,
            (cpuSeconds(barePid) - bare) * perTick, (switchesOf(pid) - switches) / seconds, int(pages.size())};
}

// A server of the bench's own, seeded at scale 20, whose business day is filled to 20,056
// orders with copies of its seeds.
BenchServer* dayServer(QString& failure) {
    static QTemporaryDir folder;
    static BenchServer server(kScale, folder.filePath(QStringLiteral("desk.db")));
    static bool filled = false;
    if (!server.started()) {
        failure = QStringLiteral("the demo server did not start");
        return nullptr;
    }
    if (filled)
        return &server;
    try {
        Db db;
        db.open(server.dbPath());
        const int day = db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE (seeded = 1 AND order_no LIKE '90%') "
                                                 "OR (order_no LIKE '7%' AND length(order_no) = 8)"))
                            .toInt();
        const int copied = db.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(substr(order_no, 2) AS INTEGER)), 0) "
                                                    "FROM orders WHERE order_no LIKE '7%' AND length(order_no) = 8"))
                               .toInt();
        if (day < kDayOrders)
            seedBulkOrders(db, kDayOrders - day, copied + 1);
        filled = true;
    } catch (const DbError& e) {
        failure = QStringLiteral("the day's orders could not be copied: ") + e.what;
        return nullptr;
    }
    return &server;
}

// The yardstick beside the desk: a bare window on the same display, left alone.
class BareWindow {
public:
    BareWindow(const QString& display, bool opengl) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        if (!opengl)
            env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window"),
                       {QStringLiteral("--idle")});
        process_.waitForStarted();
    }
    ~BareWindow() {
        process_.kill();
        process_.waitForFinished();
    }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
};

void BM_IdleDesk(benchmark::State& state) {
    const bool managed = state.range(0) == 1;
    const bool opengl = state.range(1) == 1;
    state.SetLabel(QByteArray(managed ? "xcb openbox 1366x768, " : "xcb 1600x1000, ") +
                   (opengl ? "OpenGL offered, " : "no OpenGL, ") + "counsel10");
    QString failure;
    BenchServer* server = dayServer(failure);
    if (!server) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    XDisplay display(managed ? XDisplay::Manager::Openbox : XDisplay::Manager::None,
                     managed ? QSize(1366, 768) : QSize(1600, 1000));
    if (display.name().isEmpty()) {
        state.SkipWithError(("no X display: " + display.errors()).toStdString().c_str());
        return;
    }
    static WebStandIn web;
    if (web.address().isEmpty()) {
        state.SkipWithError("the web stand-in did not start");
        return;
    }
    const int seconds = measuredSeconds();
    Spent shown, closed;
    double orders = 0, drawsOpenGL = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        // A desk's program folder holds the utility library beside the program.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../libutilbox.so"),
                    QDir(home.path()).filePath(QStringLiteral("libutilbox.so")));
        Desk desk(server->address(), web.address(), display.name(), home.path(), opengl);
        BareWindow bare(display.name(), opengl);
        orders = desk.waitFor("board_orders", 120000).value_or("0").toDouble();
        const std::optional<QByteArray> loaded = desk.waitFor("notice_loaded", 120000);
        if (!loaded || *loaded != "1" || orders <= 0) {
            state.SkipWithError("the desk did not come up with its board and notice page");
            return;
        }
        drawsOpenGL = desk.waitFor("main_surface", 5000).value_or("") == "opengl" ? 1 : 0;
        // The start's last steps settle (the board's layout saved, the poll's first round).
        std::this_thread::sleep_for(std::chrono::seconds(5));
        shown = cpuPer3s(desk.pid(), bare.pid(), seconds);
        desk.send("close_notice");
        if (!desk.waitFor("notice_closed", 10000)) {
            state.SkipWithError("the notice window did not close");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        closed = cpuPer3s(desk.pid(), bare.pid(), seconds);
    }
    state.counters["shown_cpu_ms_per_3s"] = shown.program;
    state.counters["closed_cpu_ms_per_3s"] = closed.program;
    state.counters["shown_tree_cpu_ms_per_3s"] = shown.program + shown.pages;
    state.counters["closed_tree_cpu_ms_per_3s"] = closed.program + closed.pages;
    state.counters["bare_shown_cpu_ms_per_3s"] = shown.bare;
    state.counters["bare_closed_cpu_ms_per_3s"] = closed.bare;
    state.counters["closed_wakes_per_s"] = closed.wakesPerSecond;
    state.counters["shown_wakes_per_s"] = shown.wakesPerSecond;
    state.counters["shown_page_processes_cpu_ms_per_3s"] = shown.pages;
    state.counters["closed_page_processes_cpu_ms_per_3s"] = closed.pages;
    state.counters["page_processes"] = shown.pageProcesses;
    state.counters["orders_on_board"] = orders;
    state.counters["main_window_opengl"] = drawsOpenGL;
    state.counters["seconds_measured"] = seconds;
}
BENCHMARK(BM_IdleDesk)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
