#include "core/files/jpeg_size.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/listening_process.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSize>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

namespace {

// What is left of a reply once it is gone. The status is 0 if no HTTP answer came, and finalUrl is
// the address after redirects, which tells where a login ended up.
struct Answer {
    int status = 0;
    QByteArray body;
    QUrl finalUrl;
};

class WebStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile accounts(dir.filePath(QStringLiteral("accounts.txt")));
        ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
        accounts.write("# demo notice accounts\nstore01:p&ss%41w=rd+한\nbranch01:branch\n");
        // Closing writes the buffered lines out before the server is started on the file.
        accounts.close();
        server = std::make_unique<ListeningProcess>(
            QStringLiteral(VELMOR_WEB_STANDIN_PATH),
            QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"),
                        dir.filePath(QStringLiteral("images")), QStringLiteral("--accounts"),
                        accounts.fileName()});
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server->port()); }

    Answer wait(QNetworkReply* reply) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished will not emit the signal again, and the loop would
        // then never quit.
        if (!reply->isFinished())
            loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                      reply->url()};
        // The answer holds its own copies by now, so the reply can go when control is back in an
        // event loop.
        reply->deleteLater();
        return answer;
    }
    // The notice login as the client posts it: each value UTF-8 and percent-encoded, and
    // the form text followed by a zero byte.
    Answer login(const QString& id, const QString& password) {
        QNetworkRequest request(QUrl(base() + QStringLiteral("programs/loginExec.asp")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        // The password is the last field, so the zero byte comes right after it. Each login that
        // succeeds also shows that the byte is not taken as part of the password.
        const QByteArray body = "sInID=" + QUrl::toPercentEncoding(id) +
                                "&sInPW=" + QUrl::toPercentEncoding(password) + QByteArray(1, '\0');
        return wait(http.post(request, body));
    }

    // Members are destroyed in reverse order, so the server object goes before the folder it works
    // in.
    QTemporaryDir dir;
    std::unique_ptr<ListeningProcess> server;
    QNetworkAccessManager http;
};

TEST_F(WebStandInTest, TheNoticeLoginChecksTheAccount) {
    // The password p is what remains of the first one if its ampersand is read as the start of a
    // new field.
    const struct {
        const char* name;
        QString id;
        QString password;
        bool admitted;
    } cases[] = {
        {"password with & % = + and Hangul", QStringLiteral("store01"), QStringLiteral("p&ss%41w=rd+한"),
         true},
        {"plain password", QStringLiteral("branch01"), QStringLiteral("branch"), true},
        {"password cut at the ampersand", QStringLiteral("store01"), QStringLiteral("p"), false},
        {"unknown id", QStringLiteral("nobody"), QStringLiteral("branch"), false},
        {"empty id", QString(), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh jar drops the cookies of the case before, so a refused login cannot pass on an
        // earlier session. The manager owns the jar it is given.
        http.setCookieJar(new QNetworkCookieJar);
        const Answer answer = login(c.id, c.password);
        // A refused login also answers 200, so only the page and the final address tell the cases
        // apart.
        EXPECT_EQ(answer.status, 200);
        const QString page = QString::fromUtf8(answer.body);
        if (c.admitted) {
            EXPECT_EQ(answer.finalUrl.path(), QStringLiteral("/notice.asp"));
            EXPECT_TRUE(page.contains(c.id + QStringLiteral(" 님"))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("공지사항")));
        } else {
            EXPECT_TRUE(page.contains(QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다.")));
        }
    }
}

// The demo's stand-in beside a demo server: its notice logins are the server's users as they
// are now.
class WebStandInOnDemoDatabase : public WebStandInTest {
protected:
    // Replaces the base set-up without calling it, so no accounts file is written. The demo server
    // must be up before its port and database path are used, and the master link must be logged in
    // before save can change users.
    void SetUp() override {
        ASSERT_TRUE(demo.started()) << demo.errors().toStdString();
        ASSERT_TRUE(master.connectTo(demo.port()));
        ASSERT_EQ(logIn(master, QStringLiteral("branch32")).code, QStringLiteral("1"));
        server = std::make_unique<ListeningProcess>(
            QStringLiteral(VELMOR_WEB_STANDIN_PATH),
            QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"),
                        dir.filePath(QStringLiteral("images")), QStringLiteral("--db"), demo.dbPath()});
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
    }
    // The user editor's values for a counsellor of 강남; a change carries the memo first.
    QString save(const QString& proc, const QString& password, const QString& status) {
        // Both procedures take the same list in the same order, so a test varies only the
        // procedure, the password and the status. Callers expect the code 1 for a change that went
        // through.
        return call(master, proc,
                    {QStringLiteral("notice77"), password, QStringLiteral("공지"), QStringLiteral("10001"),
                     QStringLiteral("20001"), QString(), QStringLiteral("10"), QString(), QString(),
                     QStringLiteral("branch32"), status, QStringLiteral("01012345678"), QString(), QString()})
            .code;
    }
    bool admitted(const QString& id, const QString& password) {
        // Without a new jar, the session of an earlier admitted call could make a refused login
        // look like a success.
        http.setCookieJar(new QNetworkCookieJar);
        const Answer answer = login(id, password);
        return answer.status == 200 && answer.finalUrl.path() == QLatin1String("/notice.asp") &&
               QString::fromUtf8(answer.body).contains(id + QStringLiteral(" 님"));
    }

    DemoServerProcess demo;
    // Declared after demo, so the link is destroyed before the server it leads to.
    PlainLink master;
};

// A user made in the program a moment ago gets in with its password, a changed password
// replaces the old one, and a user out of use gets in no longer.
TEST_F(WebStandInOnDemoDatabase, EveryActiveUserLogsInWithItsCurrentPassword) {
    const QString first = QStringLiteral("p&ss%41w=rd+한");
    const QString second = QStringLiteral("두번째 암호9");
    ASSERT_EQ(save(QStringLiteral("SP_CSC_0501_PUT_USR_INFO"), first, QStringLiteral("Y")), QStringLiteral("1"));
    EXPECT_TRUE(admitted(QStringLiteral("notice77"), first));
    // The new user must not get in with the password the seeded accounts share.
    EXPECT_FALSE(admitted(QStringLiteral("notice77"), kDemoPassword));
    EXPECT_TRUE(admitted(QStringLiteral("counsel10"), kDemoPassword)) << "a seeded account";
    EXPECT_FALSE(admitted(QStringLiteral("nobody"), kDemoPassword));
    EXPECT_FALSE(admitted(QString(), QString()));

    ASSERT_EQ(save(QStringLiteral("SP_CSC_0502_MOD_USR_INFO"), second, QStringLiteral("Y")), QStringLiteral("1"));
    EXPECT_TRUE(admitted(QStringLiteral("notice77"), second));
    EXPECT_FALSE(admitted(QStringLiteral("notice77"), first));

    // The second password was admitted just above, so its refusal below comes from this change
    // alone.
    ASSERT_EQ(save(QStringLiteral("SP_CSC_0502_MOD_USR_INFO"), QString(), QStringLiteral("S")), QStringLiteral("1"));
    EXPECT_FALSE(admitted(QStringLiteral("notice77"), second)) << "stopped";
}

TEST_F(WebStandInTest, NoticesNeedALogin) {
    // The fixture's manager is new and holds no cookies. The answer is then the login form with
    // status 200, not an error or a redirect that fails.
    const Answer answer = wait(http.get(QNetworkRequest(QUrl(base() + QStringLiteral("notice.asp")))));
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.contains("name=\"sInPW\""));
    EXPECT_FALSE(QString::fromUtf8(answer.body).contains(QStringLiteral("님, 환영합니다")));
}

TEST_F(WebStandInTest, TheCardSalesPortalsHaveADemoPageEach) {
    for (const char* name : {"card_sales", "koces", "ksnet"}) {
        const Answer answer =
            wait(http.get(QNetworkRequest(QUrl(base() + QStringLiteral("portal/%1.html").arg(QLatin1String(name))))));
        EXPECT_EQ(answer.status, 200) << name;
        EXPECT_TRUE(answer.body.contains("<h1>")) << name;
    }
    // An unlisted name must fail, or the loop above would also pass with one page served for every
    // name.
    EXPECT_EQ(wait(http.get(QNetworkRequest(QUrl(base() + QStringLiteral("portal/other.html"))))).status, 404);
}

TEST_F(WebStandInTest, DemoPicturesAreDrawnAtFirstStart) {
    // The folder is the tail of the file's code: 01 of W10001, 001 of S1001001 and 011 of
    // 8801000000011. The test itself puts no pictures there.
    const struct {
        const char* path;
        QSize size;
    } cases[] = {
        {"images/worker/01/W10001_S.JPG", {90, 120}},
        {"images/store/001/S1001001_A.JPG", {500, 394}},
        {"images/goods/011/8801000000011_A.JPG", {250, 197}},
        {"images/goods/011/8801000000011.JPG", {500, 394}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Answer answer = wait(http.get(QNetworkRequest(QUrl(base() + QString::fromLatin1(c.path)))));
        EXPECT_EQ(answer.status, 200);
        // The buffer reads from answer.body without copying it, so answer has to outlive it.
        QBuffer picture(&answer.body);
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        // Starting from 0, a size that is never filled in fails the comparison.
        int width = 0;
        int height = 0;
        JpegSizeOf(picture, width, height);
        EXPECT_EQ(QSize(width, height), c.size);
    }
}

// Raw requests, since a client library would tidy the dot segments away first.
TEST_F(WebStandInTest, NothingOutsideThePictureFolderIsServed) {
    // The accounts file lies beside the images folder, so one step up from images, or two from
    // images/goods, would reach it. %2e is an escaped dot and %2F an escaped slash. The last path
    // is a folder, which must not be listed.
    for (const QByteArray& path :
         {QByteArray("/images/../accounts.txt"), QByteArray("/images/%2e%2e/accounts.txt"),
          QByteArray("/images/goods/..%2F..%2Faccounts.txt"), QByteArray("/images/goods/011/")}) {
        SCOPED_TRACE(path.toStdString());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server->port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write("GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        // The request asks the server to close the connection, which ends this loop; otherwise it
        // ends after five seconds of silence.
        while (socket.waitForReadyRead(5000))
            answer += socket.readAll();
        answer += socket.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << answer.left(40).toStdString();
        // This id is in the accounts file, so finding it would mean that the file's content got
        // out.
        EXPECT_FALSE(answer.contains("store01"));
    }
}

// True once the process no longer runs (gone, or a zombie waiting for its new parent).
bool processEnded(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process exists. A zombie still does,
    // hence the look at its state below.
    if (::kill(pid, 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself hold blanks or a closing one, so the
    // last one counts. In "123 (a b) Z" it is at index 8 and the state letter at 10.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// A stand-in runs in a process group of its own and dies with a test that crashes, so it
// cannot hold ctest's output open; what it was given stays in the test's own folder.
TEST(StandInProcess, OwnGroupAndDiesWithACrashedTest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The crashing child re-runs this test from the start: it takes the parent's folder.
    const char* kFolder = "VELMOR_CRASH_TEST_FOLDER";
    // Set only by the parent, just before the death test, so it tells the two runs apart.
    const bool inChild = qEnvironmentVariableIsSet(kFolder);
    const QString folder = inChild ? qEnvironmentVariable(kFolder) : dir.path();
    const QString pidFile = folder + QStringLiteral("/standin.pid");
    const auto start = [&folder] {
        return std::make_unique<ListeningProcess>(
            QStringLiteral(VELMOR_WEB_STANDIN_PATH),
            QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"),
                        folder + QStringLiteral("/images")});
    };
    if (!inChild) {
        const auto server = start();
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
        const pid_t pid = pid_t(server->processId());
        // A process that leads its own group has its process id as the group id.
        EXPECT_EQ(::getpgid(pid), pid);
        EXPECT_NE(::getpgid(pid), ::getpgid(0));
    }

    qputenv(kFolder, folder.toLocal8Bit());
    // This style runs the test program anew for the child instead of going on in a fork, and the
    // child inherits the variable set above.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const auto server = start();
            QFile out(pidFile);
            if (server->started() && out.open(QIODevice::WriteOnly))
                out.write(QByteArray::number(server->processId()));
            out.close();
            std::abort();
        },
        "");
    // Left set, it would make a repeated run in this process take itself for the child.
    qunsetenv(kFolder);
    QFile in(pidFile);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const pid_t orphan = pid_t(in.readAll().toLongLong());
    // An empty file reads as 0, and kill with 0 would signal this test's own process group.
    ASSERT_GT(orphan, 0);
    const bool ended = QTest::qWaitFor([orphan] { return processEnded(orphan); }, 10000);
    // A survivor is killed so that a failing run leaves nothing behind. The verdict was taken
    // before, so this cannot turn it into a pass.
    if (!ended)
        ::kill(orphan, SIGKILL);
    EXPECT_TRUE(ended);
}

} // namespace
