// What a caller sends reaches the server's log only escaped and cut: no control character of
// it ends a line, forges another or drives the terminal, and no text of it fills the disk.
#include "core/link/envelope.h"
#include "core/link/frame.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/logged_server.h"

#include <gtest/gtest.h>

namespace {

// Sends three hostile requests over one connection, then reads the whole log once and checks every
// line of it, so the server's own lines must pass too.
TEST(ServerLog, CallersTextsAreEscapedAndCut) {
    LoggedServer server;
    ASSERT_TRUE(server.started());
    // Written as XML character references, so the request carries plain text and the line feed,
    // carriage return and escape appear only once the server decodes it.
    const QString forged = QStringLiteral("&#10;velmor-demo-server: forged line&#13;&#27;[2J");
    const QString longName = QString(5000, QLatin1Char('A'));
    const struct {
        const char* name;
        QString service, id, proc;
    } cases[] = {
        {"a call text with control characters", QStringLiteral("Proc"), QStringLiteral("CProc"),
         QStringLiteral("{call X") + forged + QStringLiteral("(?)}")},
        {"a service id with control characters", QStringLiteral("Svc"), QStringLiteral("S") + forged, QString()},
        {"a long procedure name", QStringLiteral("Proc"), QStringLiteral("CProc"),
         QStringLiteral("{call SP_") + longName + QStringLiteral("(?)}")},
    };
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString request = FillTemplate(BuildRequestEnvelope(), {c.service, c.id, QString(), QStringLiteral("500"),
                                                                c.proc});
        // The service id case has no call text: its empty attribute is taken out whole, so the
        // request names no procedure at all.
        if (c.proc.isEmpty())
            request.replace(QStringLiteral(" Proc=\"\""), QString());
        link.write(BuildRequestFrame(request, false));
        // With no reply, value(0) is an empty array, so silence fails here as a wrong code.
        EXPECT_EQ(readPage(link.readReply().value(0)).code, QStringLiteral("-1"));
    }
    const QList<QByteArray> log = server.log();
    // One line for each of the three cases.
    EXPECT_EQ(server.linesContaining("알 수 없는"), 3);
    for (const QByteArray& line : log) {
        SCOPED_TRACE(line.left(200).toStdString());
        EXPECT_TRUE(line.startsWith("velmor-demo-server: ")) << "no line forged";
        EXPECT_FALSE(line.contains("\x1b")) << "no terminal control";
        EXPECT_FALSE(line.contains('\r'));
        // Counted in bytes, against a name of 5000 letters.
        EXPECT_LT(line.size(), 400) << "cut";
    }
    // Two, as the long name holds no control characters; a raw line feed would split the text and
    // match nothing.
    EXPECT_EQ(server.linesContaining("\\x0avelmor-demo-server: forged line\\x0d\\x1b[2J"), 2);
}

} // namespace
