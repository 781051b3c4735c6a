// The message dialog against the demo server: a rider's message for a dispatched order, one
// branch or store of an order, and the checked branches or stores of a list entered under
// the modes "5" and "6", with the store user's message poll receiving what a branch sent.
#include "app/message_poll.h"
#include "core/grid/grid_model.h"
#include "core/grid/list_grid_model.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/ui/checked_rows_source.h"
#include "core/ui/list_grid.h"
#include "customers/tfrm_msg01.h"
#include "customers/tfrm_msg02.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/customers/org_list_stand_in.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("정산 안내");
const QString kContent = QStringLiteral("이번 주 정산은 금요일입니다.");

// Fixture for the send dialog, logged in as a branch user on a demo session of its own. Each test
// fills the dialog through prepare, presses its buttons, then checks three traces: the boxes that
// boxes recorded, the rows the session's database holds, and the text dumps read by dumpText.
class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, so it
        // has to cope with a dialog that was never created.
        ASSERT_TRUE(home.isValid() && dumps.isValid());
        savedDebugDir = qgetenv("VELMOR_DEBUG_DIR");
        // Set before the session starts and the dialog exists, so that debug dumps land in this
        // test's own directory, where dumpText looks for them.
        qputenv("VELMOR_DEBUG_DIR", dumps.path().toUtf8());
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(session.login(QStringLiteral("branch30")));
        dialog = new Tfrm_MSG02;
    }
    void TearDown() override {
        // Both pointers are guarded: data() gives null once the window is gone, and deleting null
        // does nothing. That lets a test that never polls share this TearDown with the one that
        // does.
        delete dialog.data();
        delete frm_MSG01.data();
        qputenv("VELMOR_DEBUG_DIR", savedDebugDir);
    }
    // Resets the dialog first and only then writes mode, title and content, so the reset can't
    // undo them. For the same reason the tests set the order, rider and target fields after
    // calling this, not before.
    void prepare(const QString& mode, const QString& title = kTitle, const QString& content = kContent) {
        dialog->proc_MessageReset();
        dialog->MsgMode = mode;
        dialog->ed_title->setText(title);
        dialog->mm_content->setPlainText(content);
        dialog->show();
    }
    // Picks a distributor's store by its place in code order: skip 0 is the lowest code, skip 1
    // the next. With no such row the value(0) calls give an empty string, so callers should check
    // before relying on the code.
    QString storeOf(const QString& hdCode, int skip = 0) const {
        return session
            .query(QStringLiteral(
                       "SELECT st_code FROM stores WHERE hd_code = ? ORDER BY st_code LIMIT 1 OFFSET ?"),
                   {hdCode, QString::number(skip)})
            .value(0)
            .value(0);
    }
    // A missing file and an empty one both give an empty string. The bytes are decoded from code
    // page 949, so the bars and Korean text can be compared as ordinary strings.
    QString dumpText(const QString& name) const {
        QFile f(dumps.path() + QLatin1Char('/') + name + QStringLiteral(".txt"));
        return f.open(QIODevice::ReadOnly) ? cp949::decode(f.readAll()) : QString();
    }

    // Members are built in this order and destroyed in reverse, so the home and the dump directory
    // exist before the session and outlast it.
    ProgramHome home;
    QTemporaryDir dumps;
    QByteArray savedDebugDir;
    DemoSession session;
    BoxResponder boxes;
    QPointer<Tfrm_MSG02> dialog;
};

// The dialog stands between uses: opened again after 닫기, what the user types goes into the
// title, not to 닫기, whose first space would close the dialog and lose the text.
TEST_F(MessageDialogTest, OpenedAgainAfterCloseTheTypingGoesIntoTheTitle) {
    // The first round meets a fresh dialog, the second one that was closed with the focus on its
    // close button.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        prepare(QStringLiteral("1"), QString(), QString());
        dialog->activateWindow();
        // The application has a focus widget only while one of its windows is active, so typing
        // has to wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The keys go to whichever widget has the focus, not to the title by name; otherwise a
        // wrong focus would go unnoticed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" notice"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->ed_title->text(), QStringLiteral(" notice"));
        // Leaves the focus on the close button, the worst starting point for the next round.
        dialog->btnClose->setFocus();
        QTest::mouseClick(dialog->btnClose, Qt::LeftButton);
        ASSERT_FALSE(dialog->isVisible());
    }
}

TEST_F(MessageDialogTest, ARiderMessageNeedsOrderAndRiderAndGoesToTheOrdersRider) {
    prepare(QStringLiteral("1"));
    // The order number alone is not enough: without a rider code the click shows no box and leaves
    // the dialog open.
    dialog->MsgOrderNo = QStringLiteral("9001001");
    dialog->btnOK->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(dialog->isVisible());

    const DbRows order =
        session.query(QStringLiteral("SELECT order_no, rider_code FROM orders WHERE rider_code <> '' AND "
                                     "ord_br_code = ? ORDER BY order_no LIMIT 1"),
                      {demo_org::kBrGangnam});
    ASSERT_FALSE(order.isEmpty());
    // With order and rider both set, the title is the next thing checked, and two blanks count as
    // no title.
    prepare(QStringLiteral("1"), QStringLiteral("  "));
    dialog->MsgOrderNo = order.value(0).value(0);
    dialog->MsgRiderCode = order.value(0).value(1);
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("제목을 입력하세요."));

    boxes.clear();
    dialog->ed_title->setText(kTitle);
    // The order stays the same but the rider now comes from another branch, so the send is
    // refused. The dialog stays open with its texts, which the next click sends without retyping.
    dialog->MsgRiderCode = demo_org::riderCode(demo_org::kBrSongpa, 20);
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("기사메세지를 보내는데 실패하였습니다."));
    EXPECT_TRUE(dialog->isVisible());

    boxes.clear();
    dialog->MsgRiderCode = order.value(0).value(1);
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("기사메세지를 정상적으로 전송하였습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_FALSE(dialog->isVisible());
    // The query has no condition on purpose: a single row also proves that the earlier attempts
    // stored nothing.
    const DbRows stored =
        session.query(QStringLiteral("SELECT rider_code, order_no, title, content, writer FROM "
                                     "rider_messages"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first(), (QStringList{order.value(0).value(1), order.value(0).value(0), kTitle, kContent,
                                           QStringLiteral("branch30")}));
}

TEST_F(MessageDialogTest, CheckedBranchesAndStoresAreSentInTurnUntilTheFirstRefusal) {
    // Both lists stay entered together from here on, so the dialog has to choose between them by
    // its mode.
    OrgListStandIn stores;
    stores.enter(QStringLiteral("6"));
    const QString own1 = storeOf(demo_org::kHd1), own2 = storeOf(demo_org::kHd1, 1),
                  foreign = storeOf(demo_org::kHd2);
    ASSERT_FALSE(own1.isEmpty() || own2.isEmpty() || foreign.isEmpty());
    // The foreign store is paired with its real branch, so the row agrees with itself and differs
    // from the others by belonging to another distributor.
    const QString foreignBranch =
        session.query(QStringLiteral("SELECT br_code FROM stores WHERE st_code = ?"), {foreign})
            .value(0)
            .value(0);
    // Store rows: branch at reply column 0, store at 2, distributor at 70.
    stores.setRows({{{70, demo_org::kHd1}, {0, demo_org::kBrGangnam}, {2, own1}},
                    {{70, demo_org::kHd2}, {0, foreignBranch}, {2, foreign}},
                    {{70, demo_org::kHd1}, {0, demo_org::kBrGangnam}, {2, own2}}});

    // Branch rows: distributor at reply column 0, branch at 2, sender at 18. Nothing checked
    // is nothing to refuse; a checked branch is sent with the store code "S000000".
    OrgListStandIn branches;
    branches.enter(QStringLiteral("5"));
    branches.setRows({{{0, demo_org::kHd1}, {2, demo_org::kBrSeocho}, {18, QStringLiteral("20001")}}});
    prepare(QStringLiteral("5"));
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("메세지를 정상적으로 전송하였습니다."));
    EXPECT_FALSE(dialog->isVisible());
    // The success box alone doesn't mean a request was made: with no row checked, no dump was
    // written.
    EXPECT_TRUE(dumpText(QStringLiteral("message_from_BrOrSt")).isEmpty());
    branches.model()->setChecked(0, true);
    prepare(QStringLiteral("5"));
    dialog->btnOK->click();
    EXPECT_FALSE(dialog->isVisible()) << boxes.shownText().toStdString();
    // A row that was sent loses its check, which is what marks the remaining ones as still to
    // send.
    EXPECT_FALSE(branches.model()->isChecked(0));
    // The sender 20001 comes from the row's column 18, and an empty value stands between it and
    // the store code.
    EXPECT_TRUE(
        dumpText(QStringLiteral("message_from_BrOrSt")).contains(QStringLiteral("│S000000││20001│Y,│")));

    boxes.clear();
    // The rows run own1, foreign, own2, so the refusal falls in the middle and shows both what
    // precedes it and what follows.
    stores.model()->setAllChecked(true);
    prepare(QStringLiteral("6"));
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("-1 : ")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(dialog->isVisible());
    // Row 0 was sent and unchecked, row 1 was refused, and row 2 was not tried. Both keep their
    // checks, so another press would start at the refused row.
    EXPECT_EQ(stores.model()->checkedRecords(), (QList<int>{1, 2}));
    // Only own1 may appear here; a row for own2 would mean the loop went on after the refusal. The
    // store rows above hold no sender, yet B0000 is stored.
    const DbRows sent =
        session.query(QStringLiteral("SELECT target_kind, st_code, writer, sender, flags FROM articles "
                                     "WHERE kind = '5' AND target_kind = '3'"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first(), (QStringList{QStringLiteral("3"), own1, QStringLiteral("branch30"),
                                         QStringLiteral("B0000"), QStringLiteral("Y,")}));
    // The value text ends with the flags and an empty ninth value before the sender.
    EXPECT_TRUE(
        dumpText(QStringLiteral("message_from_BrOrSt")).contains(foreign + QStringLiteral("││B0000│Y,│")))
        << dumpText(QStringLiteral("message_from_BrOrSt")).toStdString();
}

TEST_F(MessageDialogTest, ABranchsMessageToAStoreReachesTheStoreUsersMessagePoll) {
    prepare(QStringLiteral("2"), QStringLiteral("  "));
    dialog->MsgTargetKind = QStringLiteral("3");
    dialog->MsgHdCode = demo_org::kHd1;
    dialog->MsgBrCode = demo_org::kBrGangnam;
    dialog->MsgStCode = demo_org::kStore1;
    dialog->MsgSenderCode = QStringLiteral("B0000");
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("제목을 입력하세요."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));

    boxes.clear();
    // Only the title changes; the target fields set before the refused click still apply to this
    // one.
    dialog->ed_title->setText(kTitle);
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("메세지를 정상적으로 전송하였습니다."));
    EXPECT_FALSE(dialog->isVisible());

    // The same session now becomes the receiving store's user, so the poll asks for that store's
    // messages.
    ASSERT_TRUE(session.login(QStringLiteral("store20")));
    g_MessageEnabled = true;
    // Sound is turned off and its pause set to zero, so the direct poll call below need not wait
    // for either.
    g_MessageSoundUse = QStringLiteral("N");
    setMessageSoundPauseMs(0);
    proc_MessagePoll();
    // The poll brings up the viewer itself; TearDown deletes it.
    ASSERT_TRUE(frm_MSG01);
    ASSERT_GT(frm_MSG01->messageModel->recordCount(), 0);
    EXPECT_EQ(frm_MSG01->messageModel->value(0, Tfrm_MSG01::Title), kTitle);
    EXPECT_EQ(frm_MSG01->messageModel->value(0, Tfrm_MSG01::Content), kContent);
    // The poll also shows the message in the detail part, not just in the list.
    EXPECT_EQ(frm_MSG01->edtTitle->text(), kTitle);
}

TEST_F(MessageDialogTest, AStoreOfAnotherDistributorIsRefusedForOneTarget) {
    const QString foreign = storeOf(demo_org::kHd2);
    prepare(QStringLiteral("2"));
    dialog->MsgTargetKind = QStringLiteral("3");
    dialog->MsgStCode = foreign;
    dialog->MsgSenderCode = QStringLiteral("B0000");
    dialog->btnOK->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("-1 : ")));
    // A refusal for one target is boxed as kind E, while the same kind of refusal in a checked
    // list comes as kind I.
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ed_title->text(), kTitle);
}

} // namespace
