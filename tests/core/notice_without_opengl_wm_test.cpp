// A desk whose X server offers no OpenGL at all (a remote desktop, an X server without GLX):
// the program itself, in a process of its own on the test's display, started as a counsellor,
// whose start opens the notice page inside the main window. The page must come and the program
// must run on; a crash ends the process, which the test sees from outside.
#include "demo/server/demo_org.h"
#include "tests/core/web_standin_process.h"
#include "tests/support/demo_server_process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kDeskAccount = QStringLiteral("counsel10");

// The client's report lines (see tests/support/logged_in_client.cpp), read as they come.
class ClientLines {
public:
    explicit ClientLines(QProcess& client) : client_(client) {}

    // The value of the line that starts with key, once it has come; none when the process ended
    // or the time ran out first.
    std::optional<QByteArray> waitFor(const QByteArray& key, int ms) {
        QDeadlineTimer until(ms);
        for (;;) {
            while (client_.canReadLine()) {
                const QByteArray line = client_.readLine().trimmed();
                if (line == key || line.startsWith(key + ' '))
                    return line.mid(key.size()).trimmed();
            }
            if (until.hasExpired() || client_.state() == QProcess::NotRunning)
                return std::nullopt;
            client_.waitForReadyRead(200);
        }
    }

private:
    QProcess& client_;
};

std::string howItEnded(QProcess& client) {
    if (client.state() != QProcess::NotRunning)
        return "still running, but silent";
    const std::string how = client.exitStatus() == QProcess::CrashExit
                                ? std::string("crashed")
                                : "ended with code " + std::to_string(client.exitCode());
    return how + "; its last words: " + client.readAllStandardError().right(600).toStdString();
}

TEST(DeskWithoutOpenGL, TheNoticePageComesAndTheProgramRunsOn) {
    ASSERT_FALSE(qEnvironmentVariable("DISPLAY").isEmpty());
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    QTemporaryDir webFolder;
    const auto web = startWebStandIn(webFolder, kDeskAccount.toUtf8() + ":" + demo_org::kDemoPassword.toUtf8() + "\n");
    ASSERT_TRUE(web && web->started());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    env.insert(QStringLiteral("VELMOR_SERVER"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
    env.insert(QStringLiteral("VELMOR_WEB"), QStringLiteral("127.0.0.1:%1").arg(web->port()));
    env.insert(QStringLiteral("VELMOR_HOME"), home.path());
    client.setProcessEnvironment(env);
    client.start(QStringLiteral(VELMOR_LOGGED_IN_CLIENT_PATH), {kDeskAccount, demo_org::kDemoPassword});
    ASSERT_TRUE(client.waitForStarted());
    ClientLines lines(client);

    ASSERT_TRUE(lines.waitFor("board_orders", 90000)) << "no board: " << howItEnded(client);
    ASSERT_TRUE(lines.waitFor("notice_shown", 60000)) << "no notice window: " << howItEnded(client);
    const std::optional<QByteArray> loaded = lines.waitFor("notice_loaded", 60000);
    ASSERT_TRUE(loaded) << "the notice page did not come: " << howItEnded(client);
    EXPECT_EQ(*loaded, "1") << "the notice page failed to load";

    // The program answers after the page came and was drawn, and closes the notice as a user does.
    client.write("ping\n");
    EXPECT_TRUE(lines.waitFor("pong", 10000)) << howItEnded(client);
    client.write("close_notice\n");
    EXPECT_TRUE(lines.waitFor("notice_closed", 10000)) << howItEnded(client);
    client.write("ping\n");
    EXPECT_TRUE(lines.waitFor("pong", 10000)) << howItEnded(client);
    client.kill();
    client.waitForFinished();
}

} // namespace
