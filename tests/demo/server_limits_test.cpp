// What one request or one connection may cost the demo server: page sizes, buffered bytes
// and idle time are bounded, whatever a peer sends.
#include "demo/server/db.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/listening_process.h"

#include "core/link/envelope.h"
#include "core/link/frame.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const QString kGoods = QStringLiteral("SP_CSC_0104_V_20140113");
const QString kCodeList = QStringLiteral("SP_SYS_0205_GET_CODE_LIST");

// The goods download as the client's start-up sends it.
QStringList goodsValues() {
    return {QStringLiteral("10001"), QString(), QString(), QString(), QStringLiteral("20"), QStringLiteral("store20")};
}

TEST(ServerLimits, PagingIsClampedWhateverTheEnvelopeSays) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("store20")).code, QStringLiteral("1"));
    link.write(procFrame(kGoods, goodsValues()));
    const QList<QStringList> goods = rowsOf(link.readReply(30000));
    ASSERT_FALSE(goods.isEmpty());
    const QStringList codeValues{QStringLiteral("BK"), QString(), QString(), QString()};
    link.write(procFrame(kCodeList, codeValues));
    const QList<QStringList> banks = rowsOf(link.readReply());
    ASSERT_FALSE(banks.isEmpty());

    const struct {
        const char* paging;
        int rowsPerPage;   // what the pages hold at most
    } cases[] = {
        {"2147483647", 5000}, {"99999999999", 5000}, {"5001", 5000}, {"0", 1}, {"-7", 1}, {"abc", 500}, {"", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paging);
        const QString paging = QString::fromLatin1(c.paging);
        link.write(procFrameWithPaging(kGoods, goodsValues(), paging));
        const QByteArrayList goodsPages = link.readReply(60000);
        ASSERT_FALSE(goodsPages.isEmpty());
        EXPECT_EQ(readPage(goodsPages.first()).paging, QString::number(c.rowsPerPage));
        const QList<QStringList> rows = rowsOf(goodsPages);
        EXPECT_EQ(rows.size(), goods.size());
        EXPECT_TRUE(rows == goods);

        link.write(procFrameWithPaging(kCodeList, codeValues, paging));
        const QByteArrayList codePages = link.readReply();
        EXPECT_TRUE(rowsOf(codePages) == banks);
        for (const QByteArray& page : codePages)
            EXPECT_LE(readPage(page).rows.size(), c.rowsPerPage);
    }
}

// A page of the largest size can outgrow the frame's six-digit length once goods carry long
// descriptions; each page must still reach the client whole.
TEST(ServerLimits, GoodsPagesAtTheLargestPagingEachFitAFrame) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    {
        Db db;
        db.open(server.dbPath());
        db.run(QStringLiteral("UPDATE goods SET description = ?"), {QString(300, QChar(0xC124))});
    }
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("sys70")).code, QStringLiteral("1"));
    link.write(procFrame(kGoods, goodsValues(), 500));
    const QList<QStringList> expected = rowsOf(link.readReply(60000));
    ASSERT_GT(expected.size(), 1000);

    link.write(procFrame(kGoods, goodsValues(), 5000));
    const QByteArrayList pages = link.readReply(20000);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(readPage(pages.at(i)).curPage, QString::number(i + 1));
    const QList<QStringList> rows = rowsOf(pages);
    EXPECT_EQ(rows.size(), expected.size());
    EXPECT_TRUE(rows == expected);
}

// The board's search of a day of some 3,700 orders at the largest Paging the client sends:
// rows of one page would pass the frame's six digits, so the server cuts its pages by bytes
// too, and every page reaches the client whole. So does the answer to an unknown procedure
// whose name alone would fill a frame: its message names only the name's start.
TEST(ServerLimits, ABigDaysBoardPagesAtTheLargestPagingEachFitAFrame) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    Db db;
    db.open(server.dbPath());
    const QString dayStart = QDateTime(businessDayOf(koreaNow(db)), QTime(9, 0)).toString(kServerStampFormat);
    db.run(QStringLiteral("CREATE TEMP TABLE day AS SELECT * FROM orders WHERE accept_at >= ?"), {dayStart});
    const int seeded = db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.day")).toInt();
    ASSERT_GT(seeded, 0);
    for (int copy = 1; seeded * copy < 3700; ++copy) {
        db.run(QStringLiteral("UPDATE temp.day SET order_no = printf('8%02d%07d', ?, rowid)"), {QString::number(copy)});
        db.exec(QStringLiteral("INSERT INTO orders SELECT * FROM temp.day"));
    }
    const QStringList values = daySearchValues(businessDayOf(koreaNow(db)));
    const QString search = QStringLiteral("SP_CSC_0201_V_20140124");
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("sys70")).code, QStringLiteral("1"));
    link.write(procFrame(search, values, 500));
    const QList<QStringList> expected = rowsOf(link.readReply(30000));
    ASSERT_GE(expected.size(), 3700);

    link.write(procFrame(search, values, 5000));
    const QByteArrayList pages = link.readReply(10000);
    ASSERT_FALSE(pages.isEmpty()) << "no page came";
    EXPECT_EQ(readPage(pages.last()).hasMore, QStringLiteral("N"));
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(readPage(pages.at(i)).curPage, QString::number(i + 1));
    const QList<QStringList> rows = rowsOf(pages);
    EXPECT_EQ(rows.size(), expected.size());
    EXPECT_TRUE(rows == expected);

    // Raw in the request, each ">" is written "&gt;" in the reply's message.
    const QByteArray service(300000, '>');
    link.write(BuildFrame(QByteArrayLiteral("0000"),
                          "<Mirelo><Service Name=\"Proc\" ID=\"" + service +
                              "\"><Data Value=\"\" Paging=\"5000\" /></Service></Mirelo>"));
    const QByteArrayList unknown = link.readReply(10000);
    ASSERT_FALSE(unknown.isEmpty()) << "no page came";
    EXPECT_EQ(readPage(unknown.first()).code, QStringLiteral("-1"));
    EXPECT_TRUE(readPage(unknown.first()).message.contains(QStringLiteral(">>>")));
}

// A frame header that declares a payload of the given length.
QByteArray headerDeclaring(int length) {
    return QByteArray("\x01" "0000" "\x00\x01", 7) + QByteArray::number(length).rightJustified(6, '0') + kSTX;
}

TEST(ServerLimits, AFrameThatDoesNotEndWhereItsHeaderSaysClosesTheConnection) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    const QByteArray request =
        BuildProcRequest(XmlEscape(QStringLiteral("BK") + kFieldSep), 500, kCodeList, 7).toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"ten bytes declared, a thousand sent", headerDeclaring(10) + QByteArray(1000, 'x')},
        {"the largest payload declared, more sent", headerDeclaring(kMaxFramePayload) + QByteArray(1000100, 'x')},
        {"the end mark before the declared end", headerDeclaring(int(request.size()) + 5) + request + kETX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainLink bad;
        ASSERT_TRUE(bad.connectTo(server.port()));
        bad.write(c.bytes);
        EXPECT_TRUE(bad.waitClosed());
    }
    PlainLink good;
    ASSERT_TRUE(good.connectTo(server.port()));
    ASSERT_EQ(logIn(good, QStringLiteral("counsel10")).code, QStringLiteral("1"));
    good.write(BuildFrame("0000", request));
    EXPECT_EQ(readPage(good.readReply().value(0)).code, QStringLiteral("1"));
}

// The client sends a keep-alive about every 91 seconds; the server's default idle limit is
// minutes, and a test sets it short.
TEST(ServerLimits, IdleConnectionsAreClosedWhileTalkingOnesStay) {
    DemoServerProcess server({QStringLiteral("--idle-ms=1500")});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    PlainLink silent;
    ASSERT_TRUE(silent.connectTo(server.port()));
    PlainLink talking;
    ASSERT_TRUE(talking.connectTo(server.port()));
    // The talking link pings until the server has closed the silent one, and is still served.
    int pings = 0;
    do {
        talking.write(BuildRequestFrame(kKeepAliveText, false));
        ASSERT_EQ(talking.readReply(), QByteArrayList{"9999"}) << pings;
    } while (++pings < 1000 && !silent.waitClosed(100));
    EXPECT_LT(pings, 1000) << "the silent link was closed";
    EXPECT_GT(pings, 1) << "the limit is longer than one ping's wait";
    talking.write(BuildRequestFrame(kKeepAliveText, false));
    EXPECT_EQ(talking.readReply(), QByteArrayList{"9999"});
    EXPECT_EQ(talking.socket().state(), QAbstractSocket::ConnectedState);
}

// The processor time a process has used so far, in clock ticks.
qint64 cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis: state is the first, utime the 12th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// The ticks the process uses over the next second, while nothing is sent to it.
qint64 idleTicks(qint64 pid) {
    const qint64 before = cpuTicks(pid);
    QThread::msleep(1000);
    return cpuTicks(pid) - before;
}

// The demo server on a free port, under an open-files limit of its own that it cannot raise.
struct LimitedServer {
    explicit LimitedServer(int openFiles, const QStringList& extra = {})
        : process(QStringLiteral("prlimit"), QStringList{QStringLiteral("--nofile=%1:%1").arg(openFiles),
                                                         demoServerPath(), QStringLiteral("--port"),
                                                         QStringLiteral("0"), QStringLiteral("--db"),
                                                         dir.filePath(QStringLiteral("demo.db"))} +
                                                 demoServerTestArgs() + extra) {}
    QTemporaryDir dir;
    ListeningProcess process;
};

std::vector<std::unique_ptr<PlainLink>> idleLinks(quint16 port, int count) {
    std::vector<std::unique_ptr<PlainLink>> links;
    for (int i = 0; i < count; ++i) {
        links.push_back(std::make_unique<PlainLink>());
        links.back()->connectTo(port);
    }
    return links;
}

// Idle connections that never log in cannot shut desks out: past the server's cap the oldest
// of them make room, and the server waits quietly meanwhile.
TEST(ServerLimits, TheOldestConnectionsThatNeverLoggedInMakeRoomForDesks) {
    LimitedServer server(256);
    ASSERT_TRUE(server.process.started()) << server.process.errors().toStdString();
    const quint16 port = server.process.port();
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(port));
    ASSERT_EQ(logIn(desk, QStringLiteral("branch30")).code, QStringLiteral("1"));
    auto idle = idleLinks(port, 400);
    PlainLink late;
    ASSERT_TRUE(late.connectTo(port));
    EXPECT_EQ(logIn(late, QStringLiteral("branch31")).code, QStringLiteral("1"));
    EXPECT_TRUE(idle.front()->waitClosed(5000)) << "the oldest idle connection made room";
    EXPECT_EQ(idle.back()->socket().state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(call(desk, kCodeList, {QStringLiteral("BK"), {}, {}, {}}).code, QStringLiteral("1"))
        << "a desk that logged in stays";
    EXPECT_LT(idleTicks(server.process.processId()), 30) << "no spinning";
}

// The database files the process holds, read from its descriptor table.
int openDatabaseFiles(qint64 pid) {
    int n = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        if (QFile::symLinkTarget(fds.filePath(fd)).contains(QLatin1String("demo.db")))
            ++n;
    return n;
}

// The readers' connections are open once the server listens: opened afterwards, they would find
// the descriptors the server keeps spare taken by the connections that came first.
TEST(ServerLimits, TheReadersHoldTheirDatabaseFilesBeforeTheServerListens) {
    LimitedServer server(256);
    ASSERT_TRUE(server.process.started()) << server.process.errors().toStdString();
    const qint64 pid = server.process.processId();
    const int atListen = openDatabaseFiles(pid);
    QThread::msleep(1500);
    EXPECT_EQ(atListen, openDatabaseFiles(pid));
}

// A cap set above the open-files limit: the connections never take the last descriptors (an
// accept that finds none fails over and over at once), and desks still get in.
TEST(ServerLimits, ConnectionsLeaveDescriptorsWhateverTheCap) {
    LimitedServer server(256, {QStringLiteral("--max-connections"), QStringLiteral("1000")});
    ASSERT_TRUE(server.process.started()) << server.process.errors().toStdString();
    const quint16 port = server.process.port();
    auto idle = idleLinks(port, 200);
    EXPECT_TRUE(idle.front()->waitClosed(30000)) << "the oldest idle connection made room";
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(port));
    EXPECT_EQ(logIn(desk, QStringLiteral("branch30")).code, QStringLiteral("1"));
    EXPECT_LT(idleTicks(server.process.processId()), 30) << "no spinning";
}

// A frame that comes a byte at a time costs the server for each byte only that byte.
TEST(ServerLimits, AFrameDrippedByteByByteIsNotReadAgainFromItsStart) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    const QByteArray frame = BuildFrame(QByteArrayLiteral("9999"), QByteArray(900000, 'a'));
    const qsizetype drips = 2000;
    const qsizetype firstPart = frame.size() - drips;
    link.write(frame.left(firstPart));
    const qint64 pid = server.processId();
    // The server settles first (its readers start their connections after it listens).
    for (qint64 last = -1, now = cpuTicks(pid); now != last; last = now, now = cpuTicks(pid))
        QThread::msleep(300);
    const qint64 before = cpuTicks(pid);
    for (qsizetype i = firstPart; i < frame.size() - 1; ++i) {
        link.write(frame.mid(i, 1));
        QThread::usleep(1000);
    }
    const qint64 spent = cpuTicks(pid) - before;
    link.write(frame.right(1));
    EXPECT_EQ(link.readReply(), QByteArrayList{QByteArray(900000, 'a')});
    EXPECT_LT(spent, 60) << "ticks while the frame dripped";
}

} // namespace
