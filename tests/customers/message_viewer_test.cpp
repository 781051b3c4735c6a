#include "core/grid/grid_model.h"
#include "core/ui/notice_window_host.h"
#include "core/ui/tfrm_web.h"
#include "customers/tfrm_msg01.h"
#include "tests/core/web_standin_process.h"
#include "tests/support/box_responder.h"
#include "tests/support/web_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds one full row in the poll's column order: number, title, writer, date, body, reply
// address, detail address and kind. Both addresses end in the number, so a test can tell whose
// address a button carries, and the body holds a br tag to show that it is turned into a line
// break.
QStringList message(const char* no, const char* kind) {
    return {QString::fromLatin1(no),
            QStringLiteral("점검 안내"),
            QStringLiteral("본사"),
            QStringLiteral("2014-05-27"),
            QStringLiteral("내일<br>점검"),
            QStringLiteral("http://reply/") + no,
            QStringLiteral("http://detail/") + no,
            QString::fromLatin1(kind)};
}

// A poll reply row put on top of the viewer, read by the poll's columns.
void insertMessage(Tfrm_MSG01& viewer, const QStringList& row) {
    viewer.insertMessage(WireRow(procSchema(u"SP_SYS_0207_V_20131219"), row));
}

TEST(MessageViewer, NewMessagesGoOnTopAndTheShownOneFillsTheDetail) {
    Tfrm_MSG01 viewer;
    insertMessage(viewer, message("17", "1"));
    insertMessage(viewer, message("18", "1"));
    ASSERT_EQ(viewer.messageModel->recordCount(), 2);
    // 17 went in first and 18 second, so 18 is row 0.
    EXPECT_EQ(viewer.messageModel->value(0, Tfrm_MSG01::ArticleNo), QStringLiteral("18"));

    viewer.proc_MessageShow(0);
    EXPECT_EQ(viewer.lblArticleNo->text(), QStringLiteral("No. 18"));
    EXPECT_EQ(viewer.edtTitle->text(), QStringLiteral("점검 안내"));
    EXPECT_EQ(viewer.edtWriter->text(), QStringLiteral("본사"));
    EXPECT_EQ(viewer.edtDate->text(), QStringLiteral("2014-05-27"));
    EXPECT_EQ(viewer.memContent->toPlainText(), QStringLiteral("내일\n점검"));
    EXPECT_EQ(viewer.ShownArticleNo, QStringLiteral("18"));
    // The detail button stays disabled even though its tooltip carries the address.
    EXPECT_FALSE(viewer.btnDetail->isEnabled());
    EXPECT_EQ(viewer.btnDetail->toolTip(), QStringLiteral("http://detail/18"));
}

TEST(MessageViewer, OnlyAKindFiveMessageTakesAReplyAtItsReplyAddress) {
    Tfrm_MSG01 viewer;
    insertMessage(viewer, message("5", "5"));
    insertMessage(viewer, message("6", "2"));
    // Message 5 was inserted first and so sits at row 1, under message 6.
    viewer.proc_MessageShow(1);
    EXPECT_TRUE(viewer.btnReply->isEnabled());
    EXPECT_EQ(viewer.btnReply->toolTip(), QStringLiteral("http://reply/5"));
    // Showing a kind 2 message after a kind 5 one must take back both the enabled state and the
    // address, or the reply would go to the earlier message.
    viewer.proc_MessageShow(0);
    EXPECT_FALSE(viewer.btnReply->isEnabled());
    EXPECT_TRUE(viewer.btnReply->toolTip().isEmpty());
}

TEST(MessageViewer, ARecordOutsideTheListShowsNothing) {
    Tfrm_MSG01 viewer;
    insertMessage(viewer, message("7", "1"));
    viewer.proc_MessageShow(0);
    // Row 3 lies past the single record and -1 before it; both calls leave message 7 in the
    // detail.
    viewer.proc_MessageShow(3);
    viewer.proc_MessageShow(-1);
    EXPECT_EQ(viewer.lblArticleNo->text(), QStringLiteral("No. 7"));
}

TEST(MessageViewer, AShortReplyRowFillsTheMissingColumnsEmpty) {
    Tfrm_MSG01 viewer;
    // Only number and title are given. The kind is among the missing columns, and an empty kind
    // takes no reply.
    insertMessage(viewer, QStringList{QStringLiteral("9"), QStringLiteral("제목만")});
    viewer.proc_MessageShow(0);
    EXPECT_EQ(viewer.edtTitle->text(), QStringLiteral("제목만"));
    EXPECT_FALSE(viewer.btnReply->isEnabled());
    EXPECT_TRUE(viewer.memContent->toPlainText().isEmpty());
}

// A row is shown by a click of any button but the right one; removing and closing act on the
// list and the detail as the buttons say.
TEST(MessageViewer, ClicksShowRowsAndTheButtonsRemoveAndClose) {
    BoxResponder boxes;
    Tfrm_MSG01 viewer;
    insertMessage(viewer, message("1", "1"));
    insertMessage(viewer, message("2", "1"));
    insertMessage(viewer, message("3", "1"));
    // The window has to be shown so that the rows are laid out and can receive clicks.
    viewer.show();
    viewer.proc_MessageShow(0);
    const auto rowCentre = [&](int row) {
        // visualRect answers in viewport coordinates, which is why the clicks below go to the
        // viewport and not to the table itself.
        return viewer.cxGridMessage->visualRect(viewer.messageModel->index(row, 1)).center();
    };
    // From the top the rows are 3, 2, 1, so row 2 holds message 1. The right click leaves message
    // 3 shown.
    QTest::mouseClick(viewer.cxGridMessage->viewport(), Qt::RightButton, {}, rowCentre(2));
    EXPECT_EQ(viewer.ShownArticleNo, QStringLiteral("3"));
    QTest::mouseClick(viewer.cxGridMessage->viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(viewer.ShownArticleNo, QStringLiteral("1"));
    EXPECT_EQ(viewer.lblArticleNo->text(), QStringLiteral("No. 1"));

    // Without a focused row "목록삭제" does nothing.
    viewer.cxGridMessage->setCurrentIndex({});
    viewer.btnRemove->click();
    EXPECT_EQ(viewer.messageModel->recordCount(), 3);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Removal follows the focused row, not the shown message: row 1 is message 2, while message 1
    // is in the detail.
    viewer.cxGridMessage->setCurrentIndex(viewer.messageModel->index(1, 0));
    viewer.btnRemove->click();
    ASSERT_EQ(viewer.messageModel->recordCount(), 2);
    EXPECT_EQ(viewer.messageModel->value(0, Tfrm_MSG01::ArticleNo), QStringLiteral("3"));
    EXPECT_EQ(viewer.messageModel->value(1, Tfrm_MSG01::ArticleNo), QStringLiteral("1"));

    viewer.btnClose->click();
    EXPECT_FALSE(viewer.isVisible());
    // Closing empties the detail but keeps the list, so both remaining messages are still there.
    EXPECT_TRUE(viewer.lblArticleNo->text().isEmpty());
    EXPECT_TRUE(viewer.memContent->toPlainText().isEmpty());
    EXPECT_EQ(viewer.messageModel->recordCount(), 2);
    EXPECT_EQ(viewer.width(), 648);
}

// The main window's notice button as the viewer reaches it: it creates the web window.
class NoticeButtonStandIn : public NoticeWindowHost {
public:
    // Counts the calls and creates the web window only when there is none. The new object is not
    // kept here: the next line relies on frm_WEB pointing to it once it is constructed.
    void showNoticeWindow() override {
        ++presses;
        if (!frm_WEB)
            new Tfrm_WEB;
        frm_WEB->show();
    }
    int presses = 0;

private:
    HostRegistration<NoticeWindowHost> host_{this};
};

TEST(MessageViewer, DetailOpensTheWebWindowAtTheDetailAddress) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto server = startWebStandIn(dir, "store01:demo1234\n");
    ASSERT_TRUE(server && server->started());
    NoticeButtonStandIn notice;
    Tfrm_MSG01 viewer;
    QStringList row = message("18", "1");
    const QString detail = QStringLiteral("http://127.0.0.1:%1/notice.asp?no=18").arg(server->port());
    // The server's port is known only at run time, so the prepared address is replaced before the
    // row goes in.
    row[Tfrm_MSG01::DetailLink] = detail;
    insertMessage(viewer, row);
    viewer.proc_MessageShow(0);
    EXPECT_FALSE(viewer.btnDetail->isEnabled());

    // The disabled button can't be clicked, so the handler is called directly.
    viewer.btnDetailClick();
    ASSERT_TRUE(frm_WEB);
    ASSERT_TRUE(webViewOf(frm_WEB->WebBrowser1));
    EXPECT_EQ(notice.presses, 1);
    // The page answers later; what it answers outlives this test's frame.
    const auto text = std::make_shared<QString>();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // toPlainText answers through a callback, so each round asks again and then tests
            // whatever text has arrived so far.
            webViewOf(frm_WEB->WebBrowser1)->page()->toPlainText([text](const QString& t) { *text = t; });
            return text->contains(QStringLiteral("공지사항"));
        },
        60000))
        << text->toStdString();
    EXPECT_EQ(webViewOf(frm_WEB->WebBrowser1)->url().toString(), detail);

    // An open web window is brought forward, not opened again.
    viewer.btnReplyClick();
    // The count is still one, because the second handler found the web window already open.
    EXPECT_EQ(notice.presses, 1);
    // The web window is global and does not go away with the viewer, so it is deleted here.
    delete frm_WEB.data();
}

} // namespace
