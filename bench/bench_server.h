#pragma once
// The demo server the benchmarks talk to, and the process figures they report.
//
// With VELMOR_SERVER set (host:port), the server already listening there is used: scripts/bench
// starts one, seeded once at the largest scale, so that each benchmark process pays only for
// its own work; VELMOR_BENCH_DB names its database. A server of another scale N is taken the
// same way from VELMOR_SERVER_SCALE<N> and VELMOR_BENCH_DB_SCALE<N>. Otherwise a server is
// started here (VELMOR_DEMO_SERVER, else the one in the build tree) and seeded in a temporary
// folder, which takes a while before the first figure.
#include <QProcess>
#include <QTemporaryDir>

// The seed scale at which the goods reply holds 200,000 rows.
constexpr int kBenchScale = 50;
constexpr double kBenchGoodsRows = 200000.0;

class BenchServer {
public:
    explicit BenchServer(int scale = kBenchScale);
    // A server started here on the database dbFile (seeded at `scale` when it holds none), so
    // that nobody has called it since its start.
    BenchServer(int scale, const QString& dbFile);
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    bool started() const { return !address_.isEmpty(); }
    // Whether the server was started here (and its database is this process's alone).
    bool ownServer() const { return server_.state() != QProcess::NotRunning; }
    QString address() const { return address_; }   // host:port
    QString host() const;
    quint16 port() const;
    const QTemporaryDir& dir() const { return dir_; }
    // The server's database, for a benchmark that reads what it holds.
    QString dbPath() const { return dbPath_; }
    // The processor time the server started here has taken so far, user and system, in seconds;
    // 0 for a server started elsewhere.
    double cpuSeconds() const;

private:
    void startOwn(int scale);
    QTemporaryDir dir_;
    QString dbPath_;
    QProcess server_;
    QString address_;
};

// A counsellor (counsel10) logged in to a bench server over the client's own link (dm).
struct BenchCounsellor {
    BenchServer server;
    bool loggedIn = false;

    BenchCounsellor();
    ~BenchCounsellor();
    BenchCounsellor(const BenchCounsellor&) = delete;
    BenchCounsellor& operator=(const BenchCounsellor&) = delete;
};

// Resident bytes now, and the peak the process has reached so far (as the kernel counts them).
double residentBytes();
double peakResidentBytes();
// CPU time of the calling thread, in seconds.
double threadCpuSeconds();
// CPU time of every thread of the process together, in seconds.
double processCpuSeconds();
