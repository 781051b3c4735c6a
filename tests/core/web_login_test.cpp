#include "core/files/web_login.h"
#include "core/settings/web_settings.h"
#include "tests/core/web_standin_process.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(WebLoginBody, ValuesArePercentEncoded) {
    // A blank goes out as %20 and a plus as %2B, so a server that reads + as a blank gets both
    // right.
    EXPECT_EQ(WebLoginBody(QStringLiteral("store01"), QStringLiteral("a&b%c=d+e f한")),
              QByteArray("sInID=store01&sInPW=a%26b%25c%3Dd%2Be%20f%ED%95%9C"));
    EXPECT_EQ(WebLoginBody(QString(), QString()), QByteArray("sInID=&sInPW="));
}

// The login as the web window posts it, sent with Qt Network to the web stand-in.
TEST(WebLogin, ThePostReachesTheWebServerIntact) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto server = startWebStandIn(dir, "store01:p&ss%41w=rd+ 한\nbranch01:branch\n");
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->started()) << server->errors().toStdString();
    const QString savedHost = g_WebHost;
    g_WebHost = QStringLiteral("127.0.0.1:%1").arg(server->port());

    // The second case is what a server would see if the percent sign went out unescaped: %41 would
    // decode to A.
    const struct {
        const char* name;
        QString id;
        QString password;
        bool admitted;
    } cases[] = {
        {"ampersand, percent, equals, plus, blank, Hangul", QStringLiteral("store01"),
         QStringLiteral("p&ss%41w=rd+ 한"), true},
        {"the password's %41 taken as A", QStringLiteral("store01"), QStringLiteral("p&ssAw=rd+ 한"), false},
        {"another account", QStringLiteral("branch01"), QStringLiteral("branch"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager has an empty cookie jar, so no case profits from the login before it.
        QNetworkAccessManager http;
        QNetworkRequest request(WebLoginUrl());
        request.setHeader(QNetworkRequest::ContentTypeHeader, kWebLoginContentType);
        QNetworkReply* reply = http.post(request, WebLoginBody(c.id, c.password));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QString page = QString::fromUtf8(reply->readAll());
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        EXPECT_EQ(page.contains(c.id + QStringLiteral(" 님, 환영합니다.")), c.admitted) << page.toStdString();
        EXPECT_EQ(page.contains(QStringLiteral("비밀번호가 일치하지 않습니다")), !c.admitted);
        delete reply;
    }
    g_WebHost = savedHost;
}

} // namespace
