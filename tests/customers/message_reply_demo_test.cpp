// Messages posted with the demo server's own command, as docs/demo_server.md shows it, brought in by
// the main window's poll and shown in the message window.
#include "app/message_poll.h"
#include "app/tfrm_main.h"
#include "core/session/message_box.h"
#include "customers/tfrm_msg01.h"
#include "tests/support/demo_program_test.h"

#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace {

class MessageReplyDemo : public DemoProgramTest {
protected:
    void TearDown() override {
        delete frm_MSG01.data();
        DemoProgramTest::TearDown();
    }
    // The command a user types while the server runs.
    QString post(const QStringList& extra, const QString& text) {
        QProcess command;
        command.start(QStringLiteral(VELMOR_DEMO_SERVER_PATH),
                      QStringList{QStringLiteral("--db"), session->dbPath(), QStringLiteral("--post-message"),
                                  QStringLiteral("store20")} +
                          extra + QStringList{text});
        command.waitForFinished(30000);
        return QString::fromUtf8(command.readAllStandardOutput()).trimmed();
    }
};

TEST_F(MessageReplyDemo, APostedMessageTakesAReplyOnlyWhenPostedForOne) {
    ASSERT_TRUE(session->login(QStringLiteral("store20")));
    Tfrm_Main main;
    main.StartedOnce = true;
    g_MessageEnabled = true;
    const struct {
        QStringList extra;
        QString text;
        bool reply;
    } cases[] = {{{}, QStringLiteral("배차 지연 안내"), false},
                 {{QStringLiteral("--reply")}, QStringLiteral("내일 휴무 여부를 답해 주세요"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString posted = post(c.extra, c.text);
        ASSERT_TRUE(posted.startsWith(QLatin1String("POSTED "))) << posted.toStdString();
        tmrMsgTimer();
        ASSERT_TRUE(frm_MSG01);
        EXPECT_TRUE(frm_MSG01->isVisible());
        EXPECT_EQ(frm_MSG01->ShownArticleNo, posted.mid(7));
        EXPECT_EQ(frm_MSG01->edtTitle->text(), c.text);
        EXPECT_EQ(frm_MSG01->btnReply->isEnabled(), c.reply);
        EXPECT_EQ(frm_MSG01->btnReply->toolTip().isEmpty(), !c.reply);
        // The detail button keeps its address but stays disabled whatever the message.
        EXPECT_FALSE(frm_MSG01->btnDetail->isEnabled());
        EXPECT_EQ(frm_MSG01->btnDetail->toolTip().isEmpty(), !c.reply);
    }
    g_MessageEnabled = false;
}

} // namespace
