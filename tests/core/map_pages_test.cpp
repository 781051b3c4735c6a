// The map's control pages: their form bodies with the window sizes of the settings, and each
// body posted to the web stand-in and read back from its echo page.
#include "core/files/map_pages.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/settings/web_settings.h"
#include "tests/core/web_standin_process.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const MapPageUser kPlainUser{QStringLiteral("10001"), QStringLiteral("20001"), QStringLiteral("40001"),
                             QStringLiteral("30")};
// Unencoded, & and = would split a field and + would be read as a space. The Korean text has to
// travel as UTF-8 bytes, and the blank as %20.
const MapPageUser kAwkwardUser{QStringLiteral("a&b=c"), QStringLiteral("1+2"), QStringLiteral("콜센터"),
                               QStringLiteral("3 0")};

TEST(MapPageBodies, FieldsInOrderWithEveryValuePercentEncoded) {
    // The order number A&iHeight=1 would add a second iHeight field if it went out raw. Encoded as
    // A%26iHeight%3D1, it stays a single value.
    const struct {
        const char* name;
        QByteArray body;
        QByteArray expected;
    } cases[] = {
        {"order view", OrderViewBody(kPlainUser, QStringLiteral("2024031000012"), QSize(1000, 750)),
         "sHdCode=10001&sBrCode=20001&sCallBrCode=40001&sUsrLevelCd=30&iOrdNo=2024031000012&iWidth=1000&iHeight=750"},
        {"order view, awkward values", OrderViewBody(kAwkwardUser, QStringLiteral("A&iHeight=1"), QSize(640, 480)),
         "sHdCode=a%26b%3Dc&sBrCode=1%2B2&sCallBrCode=%EC%BD%9C%EC%84%BC%ED%84%B0&sUsrLevelCd=3%200"
         "&iOrdNo=A%26iHeight%3D1&iWidth=640&iHeight=480"},
        {"driver view", DriverViewBody(kPlainUser, QSize(1000, 750)),
         "sHdCode=10001&sBrCode=20001&sCallBrCode=40001&sUsrLevelCd=30&iWidth=1000&iHeight=750"},
        {"driver view, empty codes", DriverViewBody(MapPageUser{}, QSize(1, 2)),
         "sHdCode=&sBrCode=&sCallBrCode=&sUsrLevelCd=&iWidth=1&iHeight=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.body, c.expected);
        // No zero byte or line break trails the last value.
        EXPECT_FALSE(c.body.contains('\0'));
    }
}

TEST(MapPageBodies, WindowSizesComeFromTheSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini(dir.filePath(QStringLiteral("velmor.ini")));
    ini.WriteString(QStringLiteral("FRMJON31"), QStringLiteral("WIDTH"), QStringLiteral("820"));
    // Text that is no number leaves the height at 750. FRMWOR16 gets no WIDTH at all, and its
    // width stays 1000.
    ini.WriteString(QStringLiteral("FRMJON31"), QStringLiteral("HEIGHT"), QStringLiteral("넓게"));
    ini.WriteString(QStringLiteral("FRMWOR16"), QStringLiteral("HEIGHT"), QStringLiteral("610"));
    StartupSettings s;
    readStartupSettings(ini, s);
    EXPECT_TRUE(OrderViewBody(kPlainUser, QStringLiteral("1"), QSize(s.jon31Width, s.jon31Height))
                    .endsWith("&iWidth=820&iHeight=750"));
    EXPECT_TRUE(DriverViewBody(kPlainUser, QSize(s.wor16Width, s.wor16Height)).endsWith("&iWidth=1000&iHeight=610"));
}

// The stand-in's echo page: the value shown beside each field name.
QString echoedValue(const QString& page, const QString& field) {
    // The field name enters the pattern unescaped, so it must hold no regex characters. The
    // capture is raw HTML text: an ampersand comes back as &amp;, as the expected values below
    // spell it.
    const QRegularExpression cell(QStringLiteral("<td class=\"%1\">([^<]*)</td>").arg(field));
    const QRegularExpressionMatch m = cell.match(page);
    // An empty cell still matches and gives an empty string, which keeps it apart from a field the
    // page lacks.
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(missing)");
}

TEST(MapPageBodies, TheWebServerReadsEveryValueBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto server = startWebStandIn(dir, "store01:store\n");
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->started()) << server->errors().toStdString();
    // The ASSERTs that can leave the test early stand before this point, while the global is still
    // unchanged.
    const QString savedHost = g_WebHost;
    g_WebHost = QStringLiteral("127.0.0.1:%1").arg(server->port());

    // The URLs are made while this table is built, so the host must already be set. Each name is
    // also the heading expected on the returned page.
    const struct {
        const char* name;
        QUrl url;
        QByteArray body;
        QList<std::pair<const char*, QString>> values;
    } cases[] = {
        {"출발도착관제", OrderViewUrl(), OrderViewBody(kAwkwardUser, QStringLiteral("A&iHeight=1"), QSize(640, 480)),
         {{"sHdCode", QStringLiteral("a&amp;b=c")},
          {"sBrCode", QStringLiteral("1+2")},
          {"sCallBrCode", QStringLiteral("콜센터")},
          {"sUsrLevelCd", QStringLiteral("3 0")},
          {"iOrdNo", QStringLiteral("A&amp;iHeight=1")},
          {"iWidth", QStringLiteral("640")},
          {"iHeight", QStringLiteral("480")}}},
        {"기사관제", DriverViewUrl(), DriverViewBody(kPlainUser, QSize(1000, 750)),
         {{"sHdCode", QStringLiteral("10001")},
          {"sCallBrCode", QStringLiteral("40001")},
          {"iWidth", QStringLiteral("1000")},
          {"iHeight", QStringLiteral("750")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager http;
        QNetworkRequest request(c.url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = http.post(request, c.body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished will not emit the signal again, and the loop would
        // never quit.
        if (!reply->isFinished())
            loop.exec();
        // A failed EXPECT lets the test run on to the delete and the restoring of g_WebHost; an
        // ASSERT would return before both.
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        const QString page = QString::fromUtf8(reply->readAll());
        EXPECT_TRUE(page.contains(QStringLiteral("<h1>") + QString::fromUtf8(c.name) + QStringLiteral("</h1>")));
        for (const auto& [field, value] : c.values)
            EXPECT_EQ(echoedValue(page, QString::fromLatin1(field)), value) << field;
        // The caller has to delete the reply, and here it goes before its manager does.
        delete reply;
    }
    g_WebHost = savedHost;
}

} // namespace
