#include "core/grid/grid_model.h"
#include "customers/tfrm_msg01.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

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

TEST(MessageViewer, NewMessagesGoOnTopAndTheShownOneFillsTheDetail) {
    Tfrm_MSG01 viewer;
    viewer.insertMessage(message("17", "1"));
    viewer.insertMessage(message("18", "1"));
    ASSERT_EQ(viewer.messageModel->recordCount(), 2);
    EXPECT_EQ(viewer.messageModel->value(0, Tfrm_MSG01::ArticleNo), QStringLiteral("18"));

    viewer.proc_MessageShow(0);
    EXPECT_EQ(viewer.lblArticleNo->text(), QStringLiteral("No. 18"));
    EXPECT_EQ(viewer.edtTitle->text(), QStringLiteral("점검 안내"));
    EXPECT_EQ(viewer.edtWriter->text(), QStringLiteral("본사"));
    EXPECT_EQ(viewer.edtDate->text(), QStringLiteral("2014-05-27"));
    EXPECT_EQ(viewer.memContent->toPlainText(), QStringLiteral("내일\n점검"));
    EXPECT_EQ(viewer.ShownArticleNo, QStringLiteral("18"));
    EXPECT_FALSE(viewer.btnDetail->isEnabled());
    EXPECT_EQ(viewer.btnDetail->toolTip(), QStringLiteral("http://detail/18"));
}

TEST(MessageViewer, AKindFiveMessageTakesNoReply) {
    Tfrm_MSG01 viewer;
    viewer.insertMessage(message("5", "5"));
    viewer.insertMessage(message("6", "2"));
    viewer.proc_MessageShow(0);
    EXPECT_TRUE(viewer.btnReply->isEnabled());
    EXPECT_EQ(viewer.btnReply->toolTip(), QStringLiteral("http://reply/6"));
    viewer.proc_MessageShow(1);
    EXPECT_FALSE(viewer.btnReply->isEnabled());
    EXPECT_TRUE(viewer.btnReply->toolTip().isEmpty());
}

TEST(MessageViewer, ARecordOutsideTheListShowsNothing) {
    Tfrm_MSG01 viewer;
    viewer.insertMessage(message("7", "1"));
    viewer.proc_MessageShow(0);
    viewer.proc_MessageShow(3);
    viewer.proc_MessageShow(-1);
    EXPECT_EQ(viewer.lblArticleNo->text(), QStringLiteral("No. 7"));
}

TEST(MessageViewer, AShortReplyRowFillsTheMissingColumnsEmpty) {
    Tfrm_MSG01 viewer;
    viewer.insertMessage({QStringLiteral("9"), QStringLiteral("제목만")});
    viewer.proc_MessageShow(0);
    EXPECT_EQ(viewer.edtTitle->text(), QStringLiteral("제목만"));
    EXPECT_TRUE(viewer.btnReply->isEnabled());
    EXPECT_TRUE(viewer.memContent->toPlainText().isEmpty());
}

} // namespace
