// The alert window (알림) and the board's alert sounds, offscreen without a server: rows added
// at the top, rewritten and taken out again, the columns a reply row fills, the buttons, the
// mark that an order was seen, and the sounds through the recording output.
#include "core/link/request.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/startup_settings.h"
#include "core/text/phone_text.h"
#include "orders/board/alert_rows.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_prt.h"
#include "tests/orders/alert_window_rows.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/recording_sender.h"
#include "tests/support/recording_sound.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/scripted_sender.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The clock is pinned to this moment and orderRow() writes it into field 24, so a row counts as an
// order of the current day unless a test overwrites that field.
const QString kToday = QStringLiteral("2024-03-10 14:00:00");

QDateTime at(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A reply row of the board's search (96 fields) for one order.
QStringList orderRow(const QString& orderNo, const QString& changeCount, const QString& status = QStringLiteral("1")) {
    // resize() fills the list with null strings, so a field that is not set here reads as empty
    // and a test can overwrite any index below 96 directly. Field 92 is the edit count by which
    // the window decides whether a listed order is rewritten.
    QStringList f;
    f.resize(96);
    f[0] = orderNo;
    f[2] = QStringLiteral("12");
    f[4] = status;
    f[8] = QStringLiteral("01098765432");
    f[16] = QStringLiteral("20001");
    f[24] = kToday;
    f[92] = changeCount;
    return f;
}

// The window reads program-wide state: the pinned clock, the popup switches, the logged-in user
// and the menu rights. SetUp() writes all of it afresh for each test, so a test may change a
// switch or a right without putting it back.
class AlertWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(at(kToday));
        // The switches are indexed by alert kind minus one. With all of them on, addAlert() keeps
        // its row, and a test turns off just the kind it is about.
        g_StartupSettings.alarmPopup.fill(QStringLiteral("Y"));
        actAs(UserKind::Store, {.id = "store20"});
        // One character for each right, all granted. menuPositionOf() counts from 1, so a test
        // that takes a right away writes '0' at the position minus one.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        window = std::make_unique<Tfrm_PRT>();
    }
    void TearDown() override {
        window.reset();
        // A test may have registered a sender that lives in its own body and is gone by now, so
        // the pointer must not reach the next test.
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
    }
    QString cell(int row, int column) const { return window->cellText(row, column); }
    QStringList listed() const { return listedOrders(*window); }
    // Gives null both for a cell without a widget and for one whose widget is no push button, so a
    // test that is not sure of the row asserts on the result first.
    QPushButton* button(int row, int column) const {
        return qobject_cast<QPushButton*>(window->AdvStringGrid1->cellWidget(row, column));
    }

    BoxResponder boxes;
    std::unique_ptr<Tfrm_PRT> window;
};

TEST_F(AlertWindow, NewOrdersGoOnTopAndAListedOrderIsRewrittenOnlyWhenItsEditCountChanged) {
    window->proc_AlertAdd(orderRow(QStringLiteral("801"), QStringLiteral("0")), 1);
    window->proc_AlertAdd(orderRow(QStringLiteral("802"), QStringLiteral("0")), 1);
    // A row without an order number is not listed: the list checked next holds 802 and 801 only.
    window->proc_AlertAdd(orderRow(QString(), QStringLiteral("0")), 1);
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("802"), QStringLiteral("801")}));
    // Row 1 is 801, which was added at row 0 and pushed down by 802, so this also shows that the
    // buttons travel with their row.
    for (const auto& [column, caption] : {std::pair{kAlertPrintButton, "인쇄"}, std::pair{kAlertEditButton, "수정"},
                                          std::pair{kAlertConfirmButton, "확인"}}) {
        ASSERT_NE(button(1, column), nullptr) << column;
        EXPECT_EQ(button(1, column)->text(), QString::fromUtf8(caption));
    }
    // The pointer is kept so that the rewrite below can be shown to leave the very same button in
    // place, not an equal new one.
    QPushButton* confirm = button(1, kAlertConfirmButton);

    // The same count: nothing changes, whatever else the row says now.
    window->proc_AlertAdd(orderRow(QStringLiteral("801"), QStringLiteral("0"), QStringLiteral("9")), 4);
    // The row handed in had status 9 and kind 4, yet the cells still show status 1 as 접수 and kind
    // 1. Only field 92 is compared, and it was 0 both times.
    EXPECT_EQ(cell(1, 4), QStringLiteral("접수"));
    EXPECT_EQ(cell(1, kAlertEvent), QStringLiteral("1"));

    // Edited again: rewritten in place, its buttons kept.
    window->proc_AlertAdd(orderRow(QStringLiteral("801"), QStringLiteral("2"), QStringLiteral("2")), 2);
    // A rewritten order keeps its place: 801 stays in row 1 and does not move to the top as a new
    // order would.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("802"), QStringLiteral("801")}));
    EXPECT_EQ(cell(1, kAlertChangeCount), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("배차"));
    EXPECT_EQ(cell(1, kAlertEvent), QStringLiteral("2"));
    EXPECT_EQ(button(1, kAlertConfirmButton), confirm);
}

TEST_F(AlertWindow, APopupSwitchThatIsOffTakesTheRowOutAgainAndTheWindowStaysHidden) {
    // Index 6 is the switch of kind 7, the kind passed to addAlert() on the next line.
    g_StartupSettings.alarmPopup[6] = QStringLiteral("N");
    window->addAlert(orderRow(QStringLiteral("807"), QStringLiteral("0"), QStringLiteral("18")), 7);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(window->isVisible());

    // Kind 1 still has its switch on, so here addAlert() keeps the row and brings up the window,
    // which proc_AlertAdd() alone is not relied on to do.
    window->addAlert(orderRow(QStringLiteral("801"), QStringLiteral("0")), 1);
    EXPECT_TRUE(window->isVisible());
    // A listed order rewritten under a kind whose switch is off goes as well.
    g_StartupSettings.alarmPopup[1] = QStringLiteral("N");
    // The edit count goes from 0 to 1, so the row is rewritten, and the switch that counts is that
    // of the new kind 2, not that of kind 1 under which 801 was listed.
    window->addAlert(orderRow(QStringLiteral("801"), QStringLiteral("1")), 2);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(AlertWindow, ColumnsComeFromTheReplyRow) {
    QStringList f = orderRow(QStringLiteral("801"), QStringLiteral("3"), QStringLiteral("19"));
    f[19] = QStringLiteral("한빛치킨");
    f[32] = QStringLiteral("김기사");
    f[33] = QStringLiteral("문 앞");
    f[36] = QStringLiteral("역삼동");
    f[39] = QStringLiteral("강남구");
    f[40] = QStringLiteral("테헤란로");
    f[41] = QStringLiteral("12");
    f[69] = QStringLiteral("2층");
    f[46] = QStringLiteral("서초동");
    f[49] = QStringLiteral("서초구");
    f[50] = QStringLiteral("반포대로");
    f[51] = QStringLiteral("7");
    f[70] = QStringLiteral("101호");
    f[57] = QStringLiteral("15000");
    f[58] = QStringLiteral("1000");
    f[59] = QStringLiteral("3500");
    // Not a number on purpose: column 12 must show it as 0.
    f[61] = QStringLiteral("잘못");
    f[77] = QStringLiteral("후라이드");
    f[79] = QStringLiteral("01055556666");
    f[85] = QStringLiteral("0215550001");
    f[86] = QStringLiteral("W0001");
    // alertCells() is called without the window, so the mapping from reply fields to columns is
    // checked on the plain list of texts.
    const QStringList cells = alertCells(f, 6, AlertMasking::currentUser());
    ASSERT_EQ(cells.size(), kAlertColumnCount - kAlertFirstText);
    // The list starts at column kAlertFirstText, not at column 0, so a grid column number has to
    // be shifted before it is used as an index.
    const auto column = [&](int c) { return cells.at(c - kAlertFirstText); };
    EXPECT_EQ(column(3), QStringLiteral("12"));
    EXPECT_EQ(column(4), QStringLiteral("주문거절"));
    // Built from fields 49, 50, 46, 51 and 70 in the order district, road, then dong and building
    // number in brackets, then the detail. Column 22 is put together the same way from fields 39,
    // 40, 36, 41 and 69.
    EXPECT_EQ(column(6), QStringLiteral("서초구 반포대로(서초동, 7) 101호"));
    EXPECT_EQ(column(7), QStringLiteral("W0001"));
    EXPECT_EQ(column(8), QStringLiteral("김기사"));
    EXPECT_EQ(column(9), FormatPhoneNumber(f[79]));
    EXPECT_EQ(column(10), QStringLiteral("문 앞"));
    EXPECT_EQ(column(11), QStringLiteral("후라이드"));
    EXPECT_EQ(column(12), QStringLiteral("0")) << "what is not a number counts as 0";
    EXPECT_EQ(column(15), QStringLiteral("1,000"));
    EXPECT_EQ(column(16), QStringLiteral("3,500"));
    EXPECT_EQ(column(17), QStringLiteral("801"));
    // Column 18 is the sum of fields 57 and 58: 15000 + 1000 gives 16,000. The 3,500 of field 59
    // has its own column and is not part of it.
    EXPECT_EQ(column(18), QStringLiteral("16,000"));
    EXPECT_EQ(column(19), QStringLiteral("15,000"));
    EXPECT_EQ(column(20), QStringLiteral("3"));
    EXPECT_EQ(column(21), QStringLiteral("한빛치킨"));
    EXPECT_EQ(column(22), QStringLiteral("강남구 테헤란로(역삼동, 12) 2층"));
    EXPECT_EQ(column(23), QStringLiteral("0215550001")) << "field 85 stands in for an empty field 84";
    EXPECT_EQ(column(24), QStringLiteral("6"));
    // Once field 84 is filled it wins over field 85, and it is shown formatted as a phone number.
    f[84] = QStringLiteral("0212345678");
    EXPECT_EQ(alertCells(f, 6, {}).at(23 - kAlertFirstText), FormatPhoneNumber(f[84]));

    // The last three cases are the fallback: 0 and 20 lie outside the named statuses, x is no
    // number at all, and each shows the name of status 1.
    const struct {
        const char* status;
        const char* name;
    } statuses[] = {{"1", "접수"}, {"17", "즉시/재배차"}, {"18", "자체배달"}, {"19", "주문거절"},
                    {"0", "접수"}, {"20", "접수"},       {"x", "접수"}};
    for (const auto& s : statuses) {
        f[4] = QString::fromLatin1(s.status);
        EXPECT_EQ(alertCells(f, 1, {}).at(4 - kAlertFirstText), QString::fromUtf8(s.name)) << s.status;
    }
}

// 고객연락처 follows the board's 고객번호1: whole only with the right of the order's day and
// never on another branch's shared call.
TEST_F(AlertWindow, TheCustomerNumberIsMaskedAsOnTheBoard) {
    // The same digits that orderRow() puts in field 8. The two must stay equal, or the comparison
    // with the whole number means nothing.
    const QString number = QStringLiteral("01098765432");
    const struct {
        const char* name;
        const char* userType;
        const char* orderTime;
        bool todayRight, earlierRight;
        bool whole;
    } cases[] = {
        {"store user with the day's right", "20", "2024-03-10 14:00:00", true, false, true},
        {"without the day's right", "20", "2024-03-10 14:00:00", false, true, false},
        {"an earlier day with its right", "20", "2024-03-08 11:00:00", false, true, true},
        {"an earlier day without it", "20", "2024-03-08 11:00:00", true, false, false},
        {"branch user, own branch", "30", "2024-03-10 14:00:00", true, true, true},
        {"branch user, another branch's shared call", "31", "2024-03-10 14:00:00", true, true, false},
    };
    for (const auto& c : cases) {
        QStringList f = orderRow(QStringLiteral("801"), QStringLiteral("0"));
        // The clock stands on 2024-03-10, so an order of that day is judged by todayRight and one
        // of 2024-03-08 by earlierRight.
        f[24] = QString::fromLatin1(c.orderTime);
        f[16] = QStringLiteral("20002");
        // The row's field 16 is 20002 in every case. Only the case with user type 31 gets 20001 as
        // the branch to compare it with, so it alone is masked in spite of holding both rights.
        const AlertMasking masking{QString::fromLatin1(c.userType), QStringLiteral("10001"),
                                   QString::fromLatin1(c.userType) == QLatin1String("31") ? QStringLiteral("20001")
                                                                                            : QStringLiteral("20002"),
                                   c.todayRight, c.earlierRight};
        EXPECT_EQ(alertCells(f, 1, masking).at(kAlertCustomerTel - kAlertFirstText),
                  c.whole ? number : MaskPhoneNumber(number))
            << c.name;
    }
    // The window reads the logged-in user's rights.
    g_MenuRights[menuPositionOf(20102) - 1] = QLatin1Char('0');
    // No masking is handed over here. With right 20102 taken away, an order of the pinned day
    // comes out masked, so the window must have built the masking from the global rights.
    window->proc_AlertAdd(orderRow(QStringLiteral("801"), QStringLiteral("0")), 1);
    EXPECT_EQ(cell(0, kAlertCustomerTel), MaskPhoneNumber(number));
}

TEST_F(AlertWindow, ButtonsPrintOrAcknowledgeAndTheLastRowClosesTheWindow) {
    RecordingPrinter printer;
    // The rows below are added with proc_AlertAdd(), so the test shows the window itself;
    // otherwise the later check that it closed would prove nothing.
    window->show();
    window->proc_AlertAdd(orderRow(QStringLiteral("803"), QStringLiteral("0"), QStringLiteral("2")), 3);
    window->proc_AlertAdd(orderRow(QStringLiteral("809"), QStringLiteral("0"), QStringLiteral("9")), 4);
    // Row 0 is 809, the order added last. Printing also takes the row out, so 803 moves up to row
    // 0 for the next click.
    QTest::mouseClick(button(0, kAlertPrintButton), Qt::LeftButton);
    EXPECT_EQ(printer.printed, QStringList{QStringLiteral("809")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("803")});
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(button(0, kAlertConfirmButton), Qt::LeftButton);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(window->isVisible());
    // Still only 809: confirming 803 removed its row without printing it.
    EXPECT_EQ(printer.printed, QStringList{QStringLiteral("809")});
    EXPECT_TRUE(boxes.shown().isEmpty()) << "kinds 3 and 4 ask the server nothing";
}

// A new or changed order is marked as seen before its button acts; when the mark fails the
// row stays.
TEST_F(AlertWindow, AMarkThatFailedKeepsTheRow) {
    // ScriptedSender supplies the outcome and the reply pages, while RecordingSender in front of
    // it notes each request and passes it on.
    ScriptedSender server;
    RecordingSender sender(&server);
    setRequestSender(&sender);
    const QString malformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
    // A mark counts only if the request was sent, at least one page came back, and each page can
    // be read and reports success. In the last case page 1 says 1 and page 2 says -2, so the order
    // is not marked.
    const struct {
        const char* name;
        bool sent;
        QStringList reply;
        bool marked;
        QString box;
        const char* kind;   // the box's kind: E error, I information
    } cases[] = {
        {"marked", true, {replyPageText(QStringLiteral("1"), {})}, true, {}, ""},
        {"not sent", false, {}, false, kReceiveError, "E"},
        {"no page", true, {}, false, QStringLiteral("주문 확인을 저장하는데 실패하였습니다.\r\n"), "E"},
        {"unreadable page", true, {QStringLiteral("<Mirelo")}, false, malformed, "I"},
        {"refused", true, {replyPageText(QStringLiteral("-2"), {}, QStringLiteral("없는 주문"))}, false,
         QStringLiteral("-2 : 없는 주문"), "E"},
        {"a later page refused", true,
         {replyPageText(QStringLiteral("1"), {}), replyPageText(QStringLiteral("-2"), {}, QStringLiteral("없는 주문"))},
         false, QStringLiteral("-2 : 없는 주문"), "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        sender.requests.clear();
        server.result = c.sent;
        server.reply = c.reply;
        window->proc_AlertAdd(orderRow(QStringLiteral("801"), QStringLiteral("0")), 1);
        window->AdvStringGrid1ControlClick(0, QStringLiteral("BTN3"));
        EXPECT_EQ(listed().isEmpty(), c.marked);
        // One request is noted in every case, also in the one named "not sent", where it is the
        // scripted sender behind the recorder that reports the failure.
        ASSERT_EQ(sender.requests.size(), 1);
        EXPECT_TRUE(sender.requests.first().contains(QStringLiteral("SP_CSC_0216_MOD_ORDER_VIEW(?,?,?,?,?,?)")));
        EXPECT_TRUE(sender.requests.first().contains(QStringLiteral("801│Y│")));
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        } else {
            ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
            EXPECT_EQ(boxes.shown().first().message, c.box);
            EXPECT_EQ(boxes.shown().first().kind, QString::fromLatin1(c.kind));
        }
        // A failed mark leaves 801 listed. With the same edit count the next case's add would
        // change nothing, so the grid is emptied to give each case a row of its own.
        while (window->AdvStringGrid1->rowCount() > 0)
            window->AdvStringGrid1->removeRow(0);
    }
    sender.requests.clear();
    // Without an order number the mark fails at once and no request goes out.
    EXPECT_FALSE(window->proc_MarkOrderViewed(QString()));
    EXPECT_TRUE(sender.requests.isEmpty());
}

class AlertSound : public AlertWindow {
protected:
    void SetUp() override {
        // The base fixture comes first: it creates the window and sets the switches that the sound
        // tests rely on.
        AlertWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (size_t kind = 0; kind < 7; ++kind) {
            const QString file = dir.filePath(QStringLiteral("sound%1.wav").arg(kind + 1));
            g_StartupSettings.alarmSounds[kind] = file;
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // Four bytes are enough, because the sound goes to a recording output; what matters is
            // that the file exists.
            out.write("RIFF");
        }
        board = std::make_unique<Tfrm_JON03>();
        // No pause between two sounds, so that playing seven of them does not hold up the test.
        board->alertSoundPauseMs = 0;
    }
    void TearDown() override {
        board.reset();
        AlertWindow::TearDown();
    }
    // Takes kinds counted from 1 and looks them up from 0: files({4}) gives alarmSounds[3].
    QStringList files(std::initializer_list<int> kinds) const {
        QStringList out;
        for (int kind : kinds)
            out.append(g_StartupSettings.alarmSounds[size_t(kind - 1)]);
        return out;
    }

    QTemporaryDir dir;
    RecordingSound sound;
    std::unique_ptr<Tfrm_JON03> board;
};

TEST_F(AlertSound, FlaggedKindsPlayInOrderAndAMissingFileKeepsItsFlag) {
    board->boardState.soundFlags = {true, true, true, true, true, true, true};
    // Index 3 is the file of kind 4. Its flag is set, but there is nothing to play.
    QFile::remove(g_StartupSettings.alarmSounds[3]);
    board->proc_AlertSound();
    EXPECT_EQ(sound.played, files({1, 2, 3, 5, 6, 7}));
    // The alert window is not showing here, so a sound that was played clears its flag. Kind 4 was
    // not played, and its flag stays set.
    EXPECT_EQ(board->boardState.soundFlags, (std::array<bool, 7>{false, false, false, true, false, false, false}));

    sound.played.clear();
    board->boardState.soundFlags = {false, false, true, false, false, false, false};
    board->proc_AlertSound();
    EXPECT_EQ(sound.played, files({3}));
}

TEST_F(AlertSound, FlagsStayWhileTheWindowShowsAndAnAcknowledgementClearsThem) {
    // Kind 4 is used because acknowledging it needs no call to the server, so this test registers
    // no sender.
    window->addAlert(orderRow(QStringLiteral("801"), QStringLiteral("0"), QStringLiteral("9")), 4);
    ASSERT_TRUE(window->isVisible());
    board->boardState.soundFlags[3] = true;
    // While the alert window is visible a played sound leaves its flag set, which is why two calls
    // play the file twice.
    board->proc_AlertSound();
    board->proc_AlertSound();
    EXPECT_EQ(sound.played, files({4, 4})) << "the sound comes again with every refresh";
    EXPECT_TRUE(board->boardState.soundFlags[3]);

    // Acknowledging the only row closes the window and clears all seven flags on the board,
    // without another call to proc_AlertSound().
    window->AdvStringGrid1ControlClick(0, QStringLiteral("BTN3"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(board->boardState.soundFlags, (std::array<bool, 7>{}));

    // Hidden by 닫기, the window's rows stay and the next sound clears its flag.
    window->addAlert(orderRow(QStringLiteral("802"), QStringLiteral("0"), QStringLiteral("9")), 4);
    QTest::mouseClick(window->btnClose, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("802")});
    sound.played.clear();
    // The flag is raised by hand, since addAlert() on the window is not what sets it. With the
    // window hidden, one call plays the sound and clears the flag.
    board->boardState.soundFlags[3] = true;
    board->proc_AlertSound();
    EXPECT_EQ(sound.played, files({4}));
    EXPECT_FALSE(board->boardState.soundFlags[3]);
}

} // namespace
