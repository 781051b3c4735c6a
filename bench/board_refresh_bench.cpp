// A refresh of the order board against the demo server seeded at --scale 20, over loopback:
// 5,000 orders changed since the last search come back in ten pages of 500, are merged,
// carried into the visible view with the whole fill (events, print list, recount, counts line,
// elapsed times) and the board's grid paints once. Between refreshes, with the clock stopped,
// the benchmark changes the same 5,000 orders in the server's database (their goods text and
// 수정횟수), each time in a second of its own so that no earlier change comes again.
// Reported per refresh (medians of the iterations):
//   request_ms            the search, from sending it to the last page received
//   merge_fill_paint_ms   everything after the reply: merge, fill and the paint
//   merge_ms, fill_ms, paint_ms   its parts (the fill with its events, recount, counts line
//                         and elapsed times)
//   refresh_ms            both
//   rows                  the orders the refresh brought
// BM_BoardFirstLoad: a day of 20,056 orders (a server of its own seeded at --scale 20, whose
// day's orders are copied until there are that many) into an empty board with its grid shown, after the reply arrived: merge, fill, recount,
// counts line, elapsed times and one paint (load_ms), beside bare pugixml parsing the same
// page bytes and reading every row's text (pugixml_ms, the yardstick) and their ratio; the
// heap the board holds per order afterwards (bytes_per_order, the grid's view included) and
// the wire bytes per order.
// BM_BoardUnchangedRefresh: a refresh of that full board when nothing changed, the client's
// part after the reply, merge to paint (client_ms; merge_ms, fill_ms with the counts and
// elapsed times, paint_ms), and the request (request_ms).
// BM_IdleDeskTick: an idle desk's refresh tick of that full board (nothing changed) in a window
// of the main window's size on the platform the bench runs on (scripts/bench runs it on an X
// display with no GPU, where OpenGL is drawn in software), with what the main window holds:
// arg 0 the notice page inside the board's window, whose screen window was made as the
// program's main window is (for the browser's drawing through OpenGL from its first showing,
// where a graphics card draws it; a plain window elsewhere); arg 1 the page in
// a window of its own beside a plain board window, as the program had it before. Reported: the
// process's CPU per tick, every thread counted, from the request until its drawing is done
// (tick_cpu_ms), and the same tick of the same window before any page opened
// (plain_tick_cpu_ms), its yardstick, and their ratio.
#include "bench_server.h"

#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/session/clock.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "demo/server/db.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "orders/board/board_fill_events.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"
#include "orders/board/paged_merge.h"

#include "core/ui/tfrm_web.h"
#include "core/ui/web_browser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <pugixml.hpp>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBoardScale = 20;
constexpr int kChangedOrders = 5000;
const QString kAllStatuses = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The system user's board on the bench server, with the grid as the board shows it.
struct Board {
    // dayOrders: on a server of its own, the day's orders are copied until there are that many.
    // scale: the server of that seed scale (scripts/bench's kept one, or one started here).
    explicit Board(int dayOrders = 0, int scale = kBoardScale) : server(scale) {
        start();
        if (failure.isEmpty() && dayOrders > 0 && server.ownServer())
            fillDay(dayOrders);
    }
    BenchServer server;
    Db db;
    BoardModel model;
    BoardState state;
    QTableView view;
    OrderSearchValues values;
    StartupSettings settings;
    QString failure;

    void start() {
        setBoxPresenter([](const QString&, const QString&) { return 0; });
        if (!server.started()) {
            failure = QStringLiteral("the demo server did not start");
            return;
        }
        qputenv("VELMOR_SERVER", server.address().toLatin1());
        setPathGlobals(server.dir().path());
        g_MessageEnabled = true;
        g_ServerHost = serverHostSetting();
        dm = new Tdm();
        setRequestSender(dm);
        installSocketLogin();
        g_UserInfo.UserId = QStringLiteral("sys70");
        g_UserInfo.Password = QStringLiteral("demo1234");
        g_UserInfo.LoginState = QStringLiteral("0");
        if (!dm->ConnectServer(0, 60000) || g_UserInfo.LoginState != QLatin1String("1")) {
            failure = QStringLiteral("the login failed (state %1, %2)").arg(g_UserInfo.LoginState, server.address());
            return;
        }
        db.open(server.dbPath());
        // The business day of the server's clock, and the next day, hold every seeded order.
        QDateTime day = koreaNow(db);
        if (day.time().hour() < 9)
            day = day.addDays(-1);
        values.level = g_UserInfo.UserType;
        values.hdCode = g_UserInfo.HdCode;
        values.brCode = g_UserInfo.BrCode;
        values.column10Code = g_UserInfo.CallCenterCode;
        values.stCode = g_UserInfo.StCode;
        values.userId = g_UserInfo.UserId;
        values.kindList = QStringLiteral("1,2,3,4,");
        values.statusSet = kAllStatuses;
        values.startDate = day.toString(QStringLiteral("yyyyMMdd"));
        values.endDate = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
        values.cardFlag = values.creditFlag = QStringLiteral("N");
        settings.printAuto.fill(QStringLiteral("Y"));
        settings.alarmUse.fill(QStringLiteral("Y"));
        settings.alarmPopup.fill(QStringLiteral("Y"));
        settings.alarmUseOrder.fill(QStringLiteral("YYYY"));
        settings.alarmPopupOrder.fill(QStringLiteral("YYYY"));
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(22);
        view.resize(1600, 900);
        view.show();
        QApplication::processEvents();
    }
    void fillDay(int dayOrders) {
        int shown = 0;
        for (const QByteArray& page : search().pageBytes)
            shown += int(page.count("<List "));
        try {
            const int copied = db.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(substr(order_no, 2) AS INTEGER)), 0) "
                                                        "FROM orders WHERE order_no LIKE '7%' AND length(order_no) = 8"))
                                   .toInt();
            if (shown < dayOrders)
                seedBulkOrders(db, dayOrders - shown, copied + 1);
        } catch (const DbError& e) {
            failure = QStringLiteral("the day's orders could not be copied: ") + e.what;
        }
    }

    ~Board() {
        delete dm;
        dm = nullptr;
    }

    ProcResult search() {
        values.changeStamp = state.changeStamp;
        return RunProc(orderSearchCall(kSearchProc, values).rawBytes());
    }

    std::vector<double> mergeMs, fillMs, paintMs;

    void carry(const ProcResult& reply) { carryInto(model, reply); }

    // The day into an emptied board, whose later searches are refreshes.
    void loadDayAfresh() {
        state = BoardState();
        model.clearRaw();
        model.clearVisible();
        carry(search());
        state.incremental = true;
    }

    int lastPages = 0;
    // One search and its carry into the board: the request's and the carry's milliseconds.
    std::pair<double, double> refresh() {
        QElapsedTimer clock;
        clock.start();
        const ProcResult reply = search();
        const qint64 replied = clock.nsecsElapsed();
        carry(reply);
        lastPages = int(reply.pageBytes.size());
        return {double(replied) / 1e6, double(clock.nsecsElapsed() - replied) / 1e6};
    }

    // Merge, fill with its events, recount, counts line, elapsed times, one paint. With `paged`
    // the pages are parsed one by one and merged as the board's search merges them as the link
    // hands them over (each page's rows read on the merge's worker while the next is parsed).
    void carryInto(BoardModel& model, const ProcResult& reply, bool paged = false) {
        QElapsedTimer clock;
        clock.start();
        OrderMerge merge(model, state, g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode);
        merge.expectPages(int(reply.pageBytes.size()));
        if (paged) {
            PagedMerge pages(merge, QLatin1Char(',') + values.statusSet);
            for (int i = 0; i < reply.pageBytes.size(); ++i) {
                auto doc = std::make_shared<pugi::xml_document>();
                const QByteArray& bytes = reply.pageBytes.at(i);
                const bool parsed = doc->load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default,
                                                     pugi::encoding_utf8);
                pages.take(ParsedPage{parsed ? doc.get() : nullptr, bytes, parsed ? doc : nullptr}, i + 1);
            }
            pages.settle();
        } else {
            for (int i = 0; i < reply.pageBytes.size(); ++i)
                merge.func_AcceptInsert(reply.pageBytes.at(i), QLatin1Char(',') + values.statusSet, i + 1);
        }
        merge.commit();
        const qint64 merged = clock.nsecsElapsed();
        GridFillContext ctx;
        ctx.statusSet = QLatin1Char(',') + values.statusSet;
        ctx.kindList = values.kindList;
        ctx.userId = g_UserInfo.UserId;
        ctx.todayRight = ctx.earlierRight = true;
        BoardFillEvents events(settings, g_UserInfo.UserId, state.incremental, state.soundFlags);
        proc_OrderGridFill(model, state, ctx, &events);
        state.counters = recountBoard(model);
        benchmark::DoNotOptimize(countsLineText(state.counters, false));
        proc_lap_time(model, state.previousStamp, Clock::now());
        const qint64 filled = clock.nsecsElapsed();
        // What the fill told the view changed is drawn, as a desk's event loop draws it at its
        // next turn (not the whole view: a tick that moves nothing draws nothing).
        QApplication::processEvents();
        benchmark::DoNotOptimize(events.alerts().size());
        mergeMs.push_back(double(merged) / 1e6);
        fillMs.push_back(double(filled - merged) / 1e6);
        paintMs.push_back(double(clock.nsecsElapsed() - filled) / 1e6);
    }

    // Waits into the server's next second, so that a change and a search never share one.
    void nextSecond() {
        const QString now = koreaNow(db).toString(kServerStampFormat);
        while (koreaNow(db).toString(kServerStampFormat) == now)
            QThread::msleep(20);
    }

    void changeOrders(int round) {
        const QStringList& columns = orderFieldColumns();
        nextSecond();
        db.run(QStringLiteral("UPDATE orders SET %1 = ?, %2 = CAST(CAST(%2 AS INTEGER) + 1 AS TEXT), changed_at = ? "
                              "WHERE order_no IN (SELECT order_no FROM orders WHERE accept_at >= ? "
                              "ORDER BY order_no LIMIT ?)")
                   .arg(columns.at(77), columns.at(92)),
               {QStringLiteral("바뀐상품 %1").arg(round), koreaNow(db).toString(kServerStampFormat),
                QDate::fromString(values.startDate, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd")),
                QString::number(kChangedOrders)});
        nextSecond();
    }
};

bool skippedFor(const Board& board, benchmark::State& s) {
    if (board.failure.isEmpty())
        return false;
    static std::string text;
    text = board.failure.toStdString();
    s.SkipWithError(text.c_str());
    return true;
}

// The heap in use, the blocks the allocator maps apart (a day's reserved tables, a page's
// texts) included.
double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}


// Bare pugixml over the pages, every row's text read: the floor for the board's own work.
double pugixmlMs(const QList<QByteArray>& pages) {
    QElapsedTimer clock;
    clock.start();
    size_t bytes = 0;
    for (const QByteArray& p : pages) {
        pugi::xml_document doc;
        doc.load_buffer(p.constData(), size_t(p.size()), pugi::parse_default, pugi::encoding_utf8);
        for (pugi::xml_node list = doc.child("Mirelo").child("Service").child("Data").child("List"); list;
             list = list.next_sibling("List"))
            bytes += std::strlen(list.attribute("Value").value());
    }
    benchmark::DoNotOptimize(bytes);
    return double(clock.nsecsElapsed()) / 1e6;
}

constexpr int kDayOrders = 20056;

// The day of 20,056 orders both benchmarks below load.
// The day's board once made; empty until a benchmark asks for it.
std::unique_ptr<Board>& madeDayBoard() {
    static std::unique_ptr<Board> board;
    return board;
}

std::unique_ptr<Board>& dayBoard() {
    std::unique_ptr<Board>& board = madeDayBoard();
    if (!board)
        board = std::make_unique<Board>(kDayOrders);
    return board;
}

void BM_BoardFirstLoad(benchmark::State& s) {
    Board& board = *dayBoard();
    if (skippedFor(board, s))
        return;
    const ProcResult reply = board.search();
    qsizetype wire = 0;
    for (const QByteArray& p : reply.pageBytes)
        wire += p.size();
    std::vector<double> load, bare, perOrder;
    int orders = 0;
    for (auto _ : s) {
        s.PauseTiming();
        board.view.setModel(nullptr);
        board.state = BoardState();
        auto model = std::make_unique<BoardModel>();
        board.view.setModel(model.get());
        QApplication::processEvents();
        const double heapBefore = heapInUse();
        s.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        board.carryInto(*model, reply);
        load.push_back(double(clock.nsecsElapsed()) / 1e6);
        s.PauseTiming();
        orders = model->recordCount();
        perOrder.push_back((heapInUse() - heapBefore) / std::max(orders, 1));
        bare.push_back(pugixmlMs(reply.pageBytes));
        board.view.setModel(&board.model);
        s.ResumeTiming();
    }
    s.counters["load_ms"] = median(load);
    s.counters["pugixml_ms"] = median(bare);
    s.counters["load_over_pugixml"] = median(load) / std::max(median(bare), 1e-6);
    s.counters["bytes_per_order"] = median(perOrder);
    s.counters["wire_bytes_per_order"] = double(wire) / std::max(orders, 1);
    s.counters["orders"] = orders;
}
BENCHMARK(BM_BoardFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BoardUnchangedRefresh(benchmark::State& s) {
    Board& board = *dayBoard();
    if (skippedFor(board, s))
        return;
    board.loadDayAfresh();
    board.mergeMs.clear();
    board.fillMs.clear();
    board.paintMs.clear();
    std::vector<double> request, client;
    for (auto _ : s) {
        s.PauseTiming();
        board.nextSecond();
        s.ResumeTiming();
        const auto [asked, carried] = board.refresh();
        request.push_back(asked);
        client.push_back(carried);
    }
    s.counters["request_ms"] = median(request);
    s.counters["client_ms"] = median(client);
    s.counters["merge_ms"] = median(board.mergeMs);
    s.counters["fill_ms"] = median(board.fillMs);
    s.counters["paint_ms"] = median(board.paintMs);
    s.counters["orders_on_board"] = board.model.recordCount();
}
BENCHMARK(BM_BoardUnchangedRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The event loop's work for a while: what follows a tick (its drawing reaching the screen).
// The loop waits for events as a desk's does; a loop of processEvents calls would spin the
// whole while and count that as the tick's CPU.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU milliseconds of the process per unchanged refresh tick, the drawing after it included.
std::vector<double> tickCpuMs(Board& board, int ticks) {
    std::vector<double> cpu;
    for (int i = 0; i < ticks; ++i) {
        board.nextSecond();
        runEventsFor(200);
        const double before = processCpuSeconds();
        board.refresh();
        runEventsFor(30);
        cpu.push_back((processCpuSeconds() - before) * 1e3);
    }
    return cpu;
}

void BM_IdleDeskTick(benchmark::State& s) {
    Board& board = *dayBoard();
    if (skippedFor(board, s))
        return;
    const bool inside = s.range(0) == 0;
    // scripts/bench names the window manager of the display it runs this on.
    const QByteArray manager = qgetenv("VELMOR_BENCH_WM");
    s.SetLabel(QByteArray(inside ? "page inside the board's window" : "page in a window of its own") +
               (manager.isEmpty() ? QByteArray() : ", " + manager));
    board.loadDayAfresh();
    // The main window's size, the board filling it.
    QWidget desk;
    if (inside)
        prepareWebSurface(&desk);
    auto* layout = new QHBoxLayout(&desk);
    layout->setContentsMargins(0, 0, 0, 0);
    board.view.setParent(&desk);
    layout->addWidget(&board.view, 3);
    desk.resize(1600, 1000);
    desk.show();
    runEventsFor(300);
    const std::vector<double> plain = tickCpuMs(board, 5);
    std::unique_ptr<QWidget> ownWindow;
    QWidget* page = nullptr;
    if (inside) {
        page = NewWebBrowser(&desk);
        layout->addWidget(page, 1);
    } else {
        ownWindow = std::make_unique<QWidget>(&desk, Qt::Window);
        page = NewWebBrowser(ownWindow.get());
        (new QHBoxLayout(ownWindow.get()))->addWidget(page);
        ownWindow->setGeometry(1000, 100, 600, 800);
        ownWindow->show();
    }
    LoadWebPage(page, QUrl(QStringLiteral("data:text/html;charset=utf-8,<h1>%EA%B3%B5%EC%A7%80</h1><p>notice</p>")));
    page->show();
    runEventsFor(3000);
    std::vector<double> ticks;
    for (auto _ : s)
        ticks = tickCpuMs(board, 5);
    delete page;
    ownWindow.reset();
    layout->removeWidget(&board.view);
    board.view.setParent(nullptr);
    board.view.resize(1600, 900);
    board.view.show();
    s.counters["tick_cpu_ms"] = median(ticks);
    s.counters["plain_tick_cpu_ms"] = median(plain);
    s.counters["tick_over_plain"] = median(ticks) / std::max(median(plain), 1e-6);
}
// Registered by main on a platform with a display only: offscreen the web page cannot show,
// and a run of the other benchmarks there must not end in an error.
void registerIdleDeskTick() {
    benchmark::RegisterBenchmark("BM_IdleDeskTick", BM_IdleDeskTick)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

void BM_BoardRefreshOverTheWire(benchmark::State& s) {
    Board board;
    if (skippedFor(board, s))
        return;
    board.carry(board.search());   // the first load of the day
    board.state.incremental = true;
    board.mergeMs.clear();
    board.fillMs.clear();
    board.paintMs.clear();
    const int loaded = board.model.recordCount();
    if (loaded < kChangedOrders) {
        s.SkipWithError("fewer orders of the day than a refresh should change");
        return;
    }
    std::vector<double> request, carried, whole;
    int rows = 0;
    int round = 0;
    for (auto _ : s) {
        s.PauseTiming();
        board.changeOrders(++round);
        s.ResumeTiming();
        const auto [asked, done] = board.refresh();
        request.push_back(asked);
        carried.push_back(done);
        whole.push_back(asked + done);
        rows = board.lastPages > 0 ? board.model.recordCount() : 0;
        if (board.lastPages != kChangedOrders / 500)
            s.SkipWithError("the refresh did not bring ten pages");
    }
    s.counters["request_ms"] = median(request);
    s.counters["merge_fill_paint_ms"] = median(carried);
    s.counters["refresh_ms"] = median(whole);
    s.counters["merge_ms"] = median(board.mergeMs);
    s.counters["fill_ms"] = median(board.fillMs);
    s.counters["paint_ms"] = median(board.paintMs);
    s.counters["orders_on_board"] = rows;
}
BENCHMARK(BM_BoardRefreshOverTheWire)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

// Last of all: it lets the day's board go, which the benchmarks above share.
// CPU seconds a process has spent (user and system, every thread), from /proc; 0 when unknown.
double processCpuOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() < 13 ? 0 : (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The first board of a big day, at each day size the benches seed (--scale 20, 80, 200, 400:
// about 5k, 20k, 50k and 100k orders; scripts/bench's kept servers, VELMOR_SERVER_PID_SCALE<N>
// naming each one's process; none is seeded here): the system user's whole day asked once, in
// scripts/bench's first run from a server nobody has searched since its start (request_ms, and
// the server's CPU
// for that reply, server_cpu_ms, when its process is named), then carried into an empty board
// with its grid shown as BM_BoardFirstLoad does, but page by page through the board's paged
// merge with its worker, as the program's search carries a reply (load_ms, and the CPU it took,
// every thread counted, load_cpu_ms: on a machine shared with builds the wall time waits for a
// core), the heap the board holds per order (bytes_per_order) and the wire bytes per order,
// beside bare pugixml on the same pages.
void BM_BoardFirstLoadAtScale(benchmark::State& s) {
    const int scale = int(s.range(0));
    // Seeding a day of that size here would take most of an hour: only a kept server is used.
    if (qEnvironmentVariable(QByteArray("VELMOR_SERVER_SCALE") + QByteArray::number(scale)).isEmpty()) {
        s.SkipWithError("no kept server of that scale (scripts/bench starts them: VELMOR_SERVER_SCALE<N>)");
        return;
    }
    // One board at a time: the client's link and user are the program's globals.
    madeDayBoard().reset();
    Board board(0, scale);
    if (skippedFor(board, s))
        return;
    const qint64 pid = qEnvironmentVariableIntValue(QByteArray("VELMOR_SERVER_PID_SCALE") + QByteArray::number(scale));
    const double cpuBefore = processCpuOf(pid);
    QElapsedTimer asked;
    asked.start();
    const ProcResult reply = board.search();
    const double requestMs = double(asked.nsecsElapsed()) / 1e6;
    const double serverCpuMs = (processCpuOf(pid) - cpuBefore) * 1000.0;
    qsizetype wire = 0;
    for (const QByteArray& p : reply.pageBytes)
        wire += p.size();
    double loadMs = 0, loadCpuMs = 0, perOrder = 0;
    int orders = 0;
    for (auto _ : s) {
        board.view.setModel(nullptr);
        board.state = BoardState();
        auto model = std::make_unique<BoardModel>();
        board.view.setModel(model.get());
        QApplication::processEvents();
        const double heapBefore = heapInUse();
        const double cpuStart = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        board.carryInto(*model, reply, true);
        loadMs = double(clock.nsecsElapsed()) / 1e6;
        loadCpuMs = (processCpuSeconds() - cpuStart) * 1000.0;
        orders = model->recordCount();
        perOrder = (heapInUse() - heapBefore) / std::max(orders, 1);
        board.view.setModel(&board.model);
    }
    s.counters["request_ms"] = requestMs;
    s.counters["server_cpu_ms"] = pid > 0 ? serverCpuMs : -1;
    s.counters["load_ms"] = loadMs;
    s.counters["load_cpu_ms"] = loadCpuMs;
    s.counters["pugixml_ms"] = pugixmlMs(reply.pageBytes);
    s.counters["bytes_per_order"] = perOrder;
    s.counters["wire_bytes_per_order"] = double(wire) / std::max(orders, 1);
    s.counters["orders"] = orders;
}
BENCHMARK(BM_BoardFirstLoadAtScale)->Arg(20)->Arg(80)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The platform of the idle desk's ticks: VELMOR_BENCH_PLATFORM (xcb on an X display), else
    // offscreen, where the other benchmarks run.
    const QByteArray platform = qgetenv("VELMOR_BENCH_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    prepareWebEngine();
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        registerIdleDeskTick();
    else
        std::fprintf(stderr, "BM_IdleDeskTick runs on a display only (VELMOR_BENCH_PLATFORM=xcb)\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The day's board, its grid and server go before the application; a run that never used it
    // does not make one now.
    madeDayBoard().reset();
    return 0;
}
