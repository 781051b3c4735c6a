/*
 * Exercises the main window's routines: the message poll, setting the clock from the server,
 * closing, the code lists and the order history viewer. A test that needs replies picks one of two
 * senders. One is a real link to a demo server process, whose database the test reads and changes
 * directly. The other is a canned sender that returns prepared pages, so refused and malformed
 * replies can be tried too. The routines work through process-wide state such as the request
 * sender, the user, the viewer windows and the clock offset, so the fixture resets it before each
 * test and detaches it afterwards.
 */
#include "core/session/clock.h"
#include "core/session/code_lists.h"
#include "core/session/program_end.h"
#include "core/grid/grid_model.h"
#include "core/session/login.h"
#include "app/close_sequence.h"
#include "app/post_login.h"
#include "app/tfrm_main.h"
#include "core/session/session.h"
#include "core/session/message_box.h"
#include "app/message_poll.h"
#include "app/order_history.h"
#include "core/settings/paths.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/session/server_session.h"
#include "core/session/user_info.h"
#include "core/ui/widget_routines.h"
#include "customers/tfrm_msg01.h"
#include "demo/server/db.h"
#include "demo/server/message_store.h"
#include "demo/server/reply_page.h"
#include "core/text/order_status_names.h"
#include "core/text/status_colours.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_jon07.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_sound.h"

#include <QDateEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTimer>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Compared whole with the recorded system box, so a change to the program's wording has to be made
// here as well.
const QString kRevoked = QStringLiteral("사용자 접속권한이 비정상이므로 프로그램이 종료됩니다.");

// Answers every request with the given pages, as the server link would hand them over.
class CannedSender : public RequestSender {
public:
    // The same pages answer every request until the list is replaced, so a routine that sends two
    // requests gets the same reply twice.
    QStringList pages;
    QStringList requests;
    bool SendRequest(const QString& request, QStringList& out, int&, bool, int) override {
        requests.append(request);
        // Replaces whatever the caller had in its list and leaves the int argument as the caller
        // set it. Success here means only that pages arrived; a refusal is expressed by the code
        // inside the page.
        out = pages;
        return true;
    }
};

// Builds the reply with the demo server's own page builder, so canned replies have the format of
// real ones. Only the first page is kept, so the rows given must fit in it.
QString page(const QString& code, const DbRows& rows = {}) {
    return QString::fromUtf8(buildReplyPages(code, QStringLiteral("demo"), rows, 500).first());
}

// The real main window, whose poll timer and MDI area the routines use; its start-up
// counts as done, so showing it opens no login.
struct MainStandIn {
    Tfrm_Main window;
    // Copied out of window while the members are initialised, so window has to stay declared above
    // these two pointers.
    QTimer* tmrMsg = window.tmrMsg;
    QMdiArea* area = window.mdiArea;
    MainStandIn() { window.StartedOnce = true; }
};

class MainRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // These values outlive a single test, so each is set again here rather than relied on.
        // g_MessageEnabled is not among them: a test that depends on it sets it itself.
        g_EditionCode = QStringLiteral("ZOD");
        actAsNobody();
        resetProgramEnding();
        resetCloseState();
        // Counts the request to end the program instead of quitting, which would take the test run
        // down with it.
        setEndProgramHandler([this] { ++ended; });
        // System questions are recorded apart from the boxes that BoxResponder answers, and always
        // get yes. A test can therefore tell a forced ending from an ordinary message.
        setSystemQuestion([this](const QString&, const QString& message, bool) {
            systemBoxes.append(message);
            return true;
        });
        setMessageSoundPauseMs(0);
        Clock::setFixed(QDateTime());
        Clock::setServerOffsetMs(0);
    }
    void TearDown() override {
        if (dm) {
            // The sender is detached before dm is deleted, so no routine can reach a freed link.
            // The demo server is a fixture member and still runs at this point.
            setRequestSender(nullptr);
            delete dm;
            dm = nullptr;
        }
        setRequestSender(nullptr);
        setEndProgramHandler(nullptr);
        setSystemQuestion(nullptr);
        // A window parented to a test's own main window has already gone with it, so these
        // pointers have to be null by now; deleting null does nothing.
        delete frm_MSG01;
        delete frm_JON07;
        Clock::setServerOffsetMs(0);
    }

    // Starts a demo server and logs the user in on the link, as after the login window.
    void logIn(const QString& userId = QStringLiteral("store20")) {
        server = std::make_unique<DemoServerProcess>();
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
        server->exportAddress();
        db.open(server->dbPath());
        changeUser({.id = userId, .password = "demo1234", .loginState = "0"});
        installSocketLogin();
        dm = new Tdm();
        setRequestSender(dm);
        ASSERT_TRUE(dm->ConnectServer(0, 3000));
        ASSERT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
    }

    // May be called again within a test to change the replies. The list of recorded requests is
    // not cleared, so it goes on growing across calls.
    void useCanned(const QStringList& pages) {
        canned.pages = pages;
        setRequestSender(&canned);
        changeUser({.id = "store20"});
    }

    // Leaves acked_at out of the insert, so ackedMessages() does not list the message until the
    // program acknowledges it. The fixed user is the one logIn() uses by default.
    void addMessage(int number, const QString& title) {
        db.run(QStringLiteral("INSERT INTO messages(msg_no, user_id, title, writer, posted_at, content) "
                              "VALUES(?, 'store20', ?, '본사', '2014-05-27 10:00:00', '내용')"),
               {QString::number(number), title});
    }

    // Reads the server's database rather than the window, so it proves that the acknowledgement
    // arrived. The order is by msg_no, whichever was acknowledged first.
    QStringList ackedMessages() {
        QStringList out;
        for (const QStringList& row : db.query(
                 QStringLiteral("SELECT msg_no FROM messages WHERE acked_at IS NOT NULL ORDER BY msg_no")))
            out.append(row.first());
        return out;
    }

    // Counts what the server recorded, so 0 means that no logout took effect there, whatever the
    // program shows.
    int logouts(const QString& userId) {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM logins WHERE user_id = ? AND event = 'logout'"),
                    {userId})
            .toInt();
    }

    // Positive seconds put the server's clock ahead and negative ones behind. It takes effect for
    // time replies the server gives afterwards.
    void shiftServerClock(qint64 secs) {
        db.run(QStringLiteral("UPDATE server_settings SET value = ? WHERE key = 'clock_shift_secs'"),
               {QString::number(secs)});
    }

    ProgramHome home;
    // Declared before db and so destroyed after it: the test's database connection closes before
    // the server object goes.
    std::unique_ptr<DemoServerProcess> server;
    Db db;
    CannedSender canned;
    BoxResponder boxes;
    QStringList systemBoxes;
    int ended = 0;
};

TEST_F(MainRoutinesTest, PollPutsTheNewestMessageOnTopAndAcknowledgesOnlyIt) {
    logIn();
    // Number 0 is not a message to show: three rows go in, yet the window is expected to list only
    // 18 and 17.
    addMessage(0, QStringLiteral("없음"));
    addMessage(17, QStringLiteral("첫째"));
    addMessage(18, QStringLiteral("둘째"));
    MainStandIn main;
    main.tmrMsg->start();
    g_MessageEnabled = true;

    tmrMsgTimer();

    ASSERT_TRUE(frm_MSG01);
    GridModel* model = frm_MSG01->messageModel;
    ASSERT_EQ(model->recordCount(), 2);
    EXPECT_EQ(model->value(0, Tfrm_MSG01::ArticleNo), QStringLiteral("18"));
    EXPECT_EQ(model->value(1, Tfrm_MSG01::ArticleNo), QStringLiteral("17"));
    EXPECT_EQ(frm_MSG01->ShownArticleNo, QStringLiteral("18"));
    EXPECT_TRUE(frm_MSG01->isVisible());
    EXPECT_EQ(ackedMessages(), QStringList{QStringLiteral("18")});
    EXPECT_TRUE(main.tmrMsg->isActive()) << "the poll switches its timer on again";

    // The window is reused: the next poll adds only what came after the acknowledged one.
    Tfrm_MSG01* window = frm_MSG01;
    // The model pointer taken above is used again after this poll, which is valid only because the
    // window, and its model with it, is not rebuilt.
    addMessage(19, QStringLiteral("셋째"));
    tmrMsgTimer();
    EXPECT_EQ(frm_MSG01.data(), window);
    ASSERT_EQ(model->recordCount(), 3);
    EXPECT_EQ(model->value(0, Tfrm_MSG01::ArticleNo), QStringLiteral("19"));
    EXPECT_EQ(ackedMessages(), (QStringList{QStringLiteral("18"), QStringLiteral("19")}));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The message sound goes through the board's media player and so through the sound output:
// once for each message the poll brings.
TEST_F(MainRoutinesTest, EachPolledMessageSoundsThroughTheSoundOutput) {
    logIn();
    addMessage(21, QStringLiteral("첫째"));
    addMessage(22, QStringLiteral("둘째"));
    MainStandIn main;
    Tfrm_JON03 board;
    const QString file = home.filePath(QStringLiteral("message.wav"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Four bytes are not a playable sound. The test checks only which file paths reach the
    // recorder.
    out.write("RIFF");
    out.close();
    // The rollback restores the value held before this line, so the "N" assigned further down does
    // not leak into later tests.
    const QScopedValueRollback<QString> use(g_MessageSoundUse, QStringLiteral("Y"));
    const QScopedValueRollback<QString> sound(g_MessageSoundFile, file);
    RecordingSound played;
    g_MessageEnabled = true;

    tmrMsgTimer();
    EXPECT_EQ(played.played, (QStringList{file, file}));

    g_MessageSoundUse = QStringLiteral("N");
    addMessage(23, QStringLiteral("셋째"));
    tmrMsgTimer();
    EXPECT_EQ(played.played.size(), 2) << "USE8 \"N\" keeps the poll silent";
}

TEST_F(MainRoutinesTest, PollSendsNothingWhileBoxesAreSwitchedOff) {
    // A message stands ready in the reply, so the missing window below comes from the switch and
    // not from an empty answer.
    useCanned({page(QStringLiteral("1"), {{QStringLiteral("5"), QStringLiteral("제목")}})});
    MainStandIn main;
    g_MessageEnabled = false;
    tmrMsgTimer();
    EXPECT_TRUE(canned.requests.isEmpty());
    EXPECT_FALSE(frm_MSG01);
}

TEST_F(MainRoutinesTest, RevokedAccessEndsTheProgramWithItsBox) {
    logIn();
    // Access is withdrawn after the login has succeeded, so it is the poll that finds out.
    ASSERT_TRUE(revokeDemoUser(db, QStringLiteral("store20")));
    MainStandIn main;
    g_MessageEnabled = true;
    tmrMsgTimer();
    EXPECT_EQ(systemBoxes, QStringList{kRevoked});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(logouts(QStringLiteral("store20")), 0) << "the revoked-access exit does not log out";
}

TEST_F(MainRoutinesTest, OnlyCodeTwoIsARevocation) {
    struct Case {
        const char* code;
        int ended;
    };
    // "20" would be caught by a comparison of the first character only, and "-2" by one that
    // ignores the sign. The expected number also serves as the count of system boxes: one box for
    // each ending.
    for (const Case& c : {Case{"2", 1}, Case{"20", 0}, Case{"3", 0}, Case{"-2", 0}}) {
        SCOPED_TRACE(c.code);
        ended = 0;
        systemBoxes.clear();
        useCanned({page(QString::fromLatin1(c.code))});
        // Set on every pass, so that nothing an earlier ending did to the flag can silence this
        // poll and let an expected 0 pass untested.
        g_MessageEnabled = true;
        proc_MessagePoll();
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(systemBoxes.size(), c.ended);
        EXPECT_TRUE(boxes.shown().isEmpty()) << "poll failures are never shown";
    }
}

TEST_F(MainRoutinesTest, MessagesBeforeABadPageAreShownInTheListButTheWindowStaysHidden) {
    // The first page is good and the second cannot be parsed. Row 7 is in the list before the
    // failure, while showing the window comes only after all pages have been read.
    useCanned({page(QStringLiteral("1"), {{QStringLiteral("7"), QStringLiteral("제목")}}),
               QStringLiteral("<not xml")});
    g_MessageEnabled = true;
    proc_MessagePoll();
    ASSERT_TRUE(frm_MSG01);
    EXPECT_EQ(frm_MSG01->messageModel->recordCount(), 1);
    EXPECT_EQ(frm_MSG01->ShownArticleNo, QStringLiteral("7"));
    EXPECT_FALSE(frm_MSG01->isVisible());
    EXPECT_TRUE(canned.requests.last().contains(QStringLiteral("SP_SYS_0208_V_20131219")));
}

// The offset the server's clock gives the program's clock, ahead or behind.
TEST_F(MainRoutinesTest, ServerTimeMovesTheProgramClockOnly) {
    logIn();
    MainStandIn main;
    // Three days behind should give -259,200,000 ms and two hours ahead 7,200,000 ms. The 5,000 ms
    // tolerance covers the time the request itself takes.
    for (const qint64 shift : {qint64(-3 * 86400), qint64(2 * 3600)}) {
        SCOPED_TRACE(shift);
        shiftServerClock(shift);
        const QDateTime machineBefore = QDateTime::currentDateTimeUtc();
        tmr_InitializationTimer();
        EXPECT_NEAR(double(Clock::serverOffsetMs()), double(shift * 1000), 5000.0);
        EXPECT_LT(qAbs(machineBefore.secsTo(QDateTime::currentDateTimeUtc())), 60)
            << "the machine's clock stays";
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainRoutinesTest, BusinessDayFollowsTheServerClockWhateverTheTimeZone) {
    // A zone far from Korea would expose any use of the machine's local date. tzset() makes the C
    // library take up the new value.
    qputenv("TZ", "America/Los_Angeles");
    tzset();
    logIn();
    // Korea is nine hours ahead of UTC all year. The sum keeps its UTC label, so its date and time
    // read as Korean wall-clock time.
    const QDateTime koreaNow = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
    const QDate today = koreaNow.date();
    struct Case {
        QTime time;
        QDate businessDay;
    };
    // The business day turns at 09:00 Korean time: 08:59:30 still belongs to yesterday and
    // 09:00:30 to today. The half minute before the turn leaves room for the time the test has run
    // since koreaNow was taken.
    for (const Case& c : {Case{QTime(8, 59, 30), today.addDays(-1)}, Case{QTime(9, 0, 30), today}}) {
        SCOPED_TRACE(c.time.toString().toStdString());
        const QDateTime target(today, c.time, Qt::UTC);
        // Both times carry the UTC label, so the difference is plain wall-clock seconds, free of
        // daylight saving. With 14:00:00 in Korea and a target of 08:59:30, the shift is -18,030.
        shiftServerClock(QDateTime(koreaNow.date(), koreaNow.time(), Qt::UTC).secsTo(target));
        ApplyServerTime(func_sysdate());
        QDateEdit from;
        QDateEdit to;
        SetDateRange(&from, &to, 0);
        EXPECT_EQ(from.date(), c.businessDay);
    }
    qunsetenv("TZ");
    tzset();
}

TEST_F(MainRoutinesTest, ServerTimeTextsMoveTheClockToTheServersMinute) {
    Clock::setServerOffsetMs(0);
    ApplyServerTime(QStringLiteral("20140301003000"));
    // Compared only down to the minute, since the program's clock runs on between the two calls.
    EXPECT_EQ(Clock::now().toString(QStringLiteral("yyyyMMddHHmm")), QStringLiteral("201403010030"));
    QFile log(g_DailyLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "an offset of years goes to the daily log";
    EXPECT_TRUE(log.readAll().contains("server clock offset"));
    const qint64 offset = Clock::serverOffsetMs();
    // A time within the minute the clock already shows changes nothing.
    ApplyServerTime(Clock::now().toString(QStringLiteral("yyyyMMddHHmm")) + QStringLiteral("59"));
    EXPECT_EQ(Clock::serverOffsetMs(), offset);
    // No text at all, ten digits that stop at the hour, and a date with separators: each must
    // throw rather than move the clock to a guessed time.
    for (const char* bad : {"", "2014030100", "2014-03-01 00:30"})
        EXPECT_THROW(ApplyServerTime(QString::fromLatin1(bad)), ServerTimeError) << bad;
}

TEST_F(MainRoutinesTest, AnUnreadableServerTimeIsTheInitializationsFailure) {
    // The reply carries code "1" and a row, so the request itself succeeds; the failure comes from
    // reading the time out of it.
    useCanned({page(QStringLiteral("1"), {{QStringLiteral("")}})});
    g_MessageEnabled = true;
    g_MessengerAutoUse = QStringLiteral("y");
    tmr_InitializationTimer();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(
        QStringLiteral("frmMain[111111111tmr_InitializationTimer]:")));
    // The messenger comes after the clock; the failure ends the set-up before it.
    EXPECT_EQ(canned.requests.size(), 1);
    // Put back by hand because SetUp does not reset this setting.
    g_MessengerAutoUse = QStringLiteral("n");
}

TEST_F(MainRoutinesTest, ClosingWhileLoggedInAsksLogsOutAndClosesEveryWindow) {
    logIn();
    MainStandIn main;
    auto* child = main.area->addSubWindow(new QWidget);
    main.window.show();
    child->show();
    auto* history = new Tfrm_JON07(&main.window);
    auto* messages = new Tfrm_MSG01(&main.window);
    history->show();
    messages->show();
    int messengerClosed = 0;
    QObject receiver;
    QObject::connect(&session(), &Session::programClosing, &receiver, [&] { ++messengerClosed; });
    g_MessageEnabled = true;

    // The answer is the index of the button: 1 declines and 0 agrees. Declining must leave
    // everything as it was, hence the checks on the logout, the viewer and the closing signal.
    boxes.setNextAnswer(1);
    EXPECT_FALSE(FormCloseQuery());
    EXPECT_EQ(logouts(QStringLiteral("store20")), 0);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(messengerClosed, 0);

    // Drops the first question, so the count of one below covers the second attempt alone.
    boxes.clear();
    boxes.setNextAnswer(0);
    EXPECT_TRUE(FormCloseQuery());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("벨모르를 종료하시겠습니까?"));
    EXPECT_EQ(logouts(QStringLiteral("store20")), 1);
    EXPECT_EQ(messengerClosed, 1);
    EXPECT_FALSE(history->isVisible());
    EXPECT_FALSE(messages->isVisible());
    // Closing may remove the child from the area or only hide it. The list is tested first so that
    // child is not touched once it may have been deleted.
    EXPECT_TRUE(main.area->subWindowList().isEmpty() || !child->isVisible());

    // No poll runs after the link is freed.
    tmrMsgTimer();
    // A poll that ran would have switched the timer on again, as the first test shows, so an idle
    // timer means this one stopped early.
    EXPECT_FALSE(main.tmrMsg->isActive());
}

TEST_F(MainRoutinesTest, ClosingWhileNotLoggedInAsksNothing) {
    for (const char* state : {"0", "2"}) {
        SCOPED_TRACE(state);
        // The first pass completes a close; without the reset the second would start from a
        // program that is already closed.
        resetCloseState();
        useCanned({page(QStringLiteral("1"))});
        // Has to follow useCanned(), which changes the user itself.
        changeUser({.loginState = QString::fromLatin1(state)});
        g_MessageEnabled = true;
        EXPECT_TRUE(FormCloseQuery());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_TRUE(canned.requests.isEmpty()) << "no logout is sent";
    }
}

TEST_F(MainRoutinesTest, AFailedLogoutTellsTheUserAndClosesAllTheSame) {
    // The negative code refuses the logout although the request went through, so the routine has
    // to look at the code and not only at the sender's result.
    useCanned({page(QStringLiteral("-5"))});
    changeUser({.loginState = "1"});
    g_MessageEnabled = true;
    boxes.setNextAnswer(0);
    EXPECT_TRUE(FormCloseQuery());
    // Box 0 is the question whether to quit and box 1 the report of the failed logout. The result
    // stays true, so a lost connection cannot keep the program open.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(1).message,
              QStringLiteral("로그아웃 실패 하였습니다.\r\n인터넷 연결 상태를 확인 하세요!"));
}

TEST_F(MainRoutinesTest, CodeListsFillFromTheServersCodeGroups) {
    logIn();
    // Planted well past the ten kinds the server sends. A load that only overwrote entries from
    // the front would leave it in place.
    g_GoodsKindList[50] = {QStringLiteral("old"), QStringLiteral("old")};
    proc_GoodsKindLoad();
    proc_GoodsDetailKindLoad();
    EXPECT_EQ(g_GoodsKindList[0].Code, QStringLiteral("01"));
    EXPECT_EQ(g_GoodsKindList[0].Name, QStringLiteral("한식"));
    EXPECT_EQ(g_GoodsKindList[9].Name, QStringLiteral("생활용품"));
    EXPECT_TRUE(g_GoodsKindList[10].Code.isEmpty());
    EXPECT_TRUE(g_GoodsKindList[50].Code.isEmpty()) << "the table is emptied first";
    EXPECT_EQ(g_GoodsDetailKindList[0].Code, QStringLiteral("01")) << "two characters, as the goods keep them";
    EXPECT_EQ(g_GoodsDetailKindList[0].Name, QStringLiteral("찌개·탕"));
    EXPECT_EQ(g_GoodsDetailKindList[0].KindCode, QStringLiteral("01"));
    // KindCode ties a detail entry to its goods kind; the kinds occupy entries 0 to 9 of their own
    // table.
    EXPECT_EQ(g_GoodsDetailKindList[22].KindCode, QStringLiteral("10"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainRoutinesTest, CodeListRowsLackingAColumnEndTheLoadKeepingEarlierEntries) {
    const QStringList full{QStringLiteral("A3"), QStringLiteral("0101"), QStringLiteral("1"),
                           QStringLiteral("국"), QStringLiteral("Y"),    QStringLiteral("01")};
    // Every row ends with the separator, so five values split into six columns and lack column 5.
    useCanned({page(QStringLiteral("1"), {full, full.mid(0, 4), full})});
    // The first row is stored, the second has no column 5 and ends the load, and the complete
    // third row is not reached, so entry 1 stays empty.
    proc_GoodsDetailKindLoad();
    EXPECT_EQ(g_GoodsDetailKindList[0].Code, QStringLiteral("0101"));
    EXPECT_TRUE(g_GoodsDetailKindList[1].Code.isEmpty());
}

TEST_F(MainRoutinesTest, HistoryViewerShowsTheSeededChanges) {
    logIn();
    // The pointer is not kept because the new window makes itself known as frm_JON07, which the
    // load routine fills and TearDown deletes.
    new Tfrm_JON07();
    g_MessageEnabled = true;
    proc_OrderHistoryLoad(QStringLiteral(" 201405270001 "), QString());
    proc_OrderHistoryLoad(QStringLiteral("2014052700001"), QStringLiteral("ignored"));
    ASSERT_TRUE(frm_JON07);
    EXPECT_TRUE(frm_JON07->isVisible());
    GridModel* model = frm_JON07->historyModel;
    ASSERT_EQ(model->recordCount(), 4);
    // The seeds of 2014-05-27 to 05-29 were moved to the last three business days (Korea
    // time nine hours back is UTC, so the business day is UTC's date).
    const QDate seedDay = QDateTime::currentDateTimeUtc().date().addDays(-2);
    EXPECT_EQ(model->record(0),
              (QStringList{seedDay.toString(QStringLiteral("MM-dd")) + QStringLiteral(" 15:30:01"), QStringLiteral("1"), QStringLiteral("이가맹"),
                           QStringLiteral("강남 한식당"), QStringLiteral("02-5550-1000"),
                           QStringLiteral("주문 접수"), QString(), QString(), QString(),
                           QStringLiteral("010-9876-5432")}));
    EXPECT_EQ(model->value(3, 6), QStringLiteral("김기사"));
    EXPECT_EQ(model->value(3, 8), QStringLiteral("010-1234-5678"));
    // Shown under the history's status names, each row in its status colour.
    const QTableView* view = frm_JON07->stg_His_View;
    // The model keeps the status number and only the delegate turns it into a name, so the shown
    // text has to be asked of the delegate.
    const auto* names = static_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(1));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex status = view->model()->index(row, 1);
        EXPECT_EQ(names->displayText(status.data(), QLocale()),
                  orderStatusName(status.data().toInt(), StatusNames::History));
        EXPECT_EQ(status.data(Qt::BackgroundRole).toInt(),
                  statusRowColour(status.data().toInt(), defaultLegendColours()));
    }
    EXPECT_EQ(names->displayText(view->model()->index(0, 1).data(), QLocale()), QStringLiteral("접수"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainRoutinesTest, HistoryOfOtherStoresIsNotShown) {
    logIn(QStringLiteral("branch30"));
    // Hands one order to another branch code. The second load, of an order left alone, still
    // brings its four rows, which shows that the empty result comes from the branch and not from a
    // failed query.
    db.run(QStringLiteral("UPDATE order_history SET br_code = '20002' WHERE order_no = '2014052800002'"));
    new Tfrm_JON07();
    proc_OrderHistoryLoad(QStringLiteral("2014052800002"), QString());
    EXPECT_EQ(frm_JON07->historyModel->recordCount(), 0);
    proc_OrderHistoryLoad(QStringLiteral("2014052900003"), QString());
    EXPECT_EQ(frm_JON07->historyModel->recordCount(), 4);
}

TEST_F(MainRoutinesTest, HistoryEdgesBlankNumberShortRowAndBadPage) {
    new Tfrm_JON07();
    // A marker row: its survival shows that a blank number leaves the list alone, besides sending
    // nothing and opening nothing.
    frm_JON07->historyModel->appendRecord(QStringList(10, QStringLiteral("before")));
    useCanned({page(QStringLiteral("1"))});
    g_MessageEnabled = true;
    proc_OrderHistoryLoad(QStringLiteral("   "), QString());
    EXPECT_TRUE(canned.requests.isEmpty());
    EXPECT_EQ(frm_JON07->historyModel->recordCount(), 1);
    EXPECT_FALSE(frm_JON07->isVisible());

    // Every column holds a valid date and time, so whichever one the viewer reads as a date can be
    // parsed and only the missing column can stop the load.
    QStringList row;
    for (int i = 0; i < 11; ++i)
        row.append(QStringLiteral("2014-05-27 15:30:01"));
    // Nine values and the trailing separator: ten columns, one short.
    useCanned({page(QStringLiteral("1"), {row, row.mid(0, 9), row})});
    proc_OrderHistoryLoad(QStringLiteral("1"), QString());
    // Three rows were sent and one record is left, so the complete row after the short one is not
    // added. The window opens all the same.
    EXPECT_EQ(frm_JON07->historyModel->recordCount(), 1);
    EXPECT_TRUE(frm_JON07->isVisible());

    // Hidden first, because the load before left it open; otherwise the check below could not tell
    // whether the broken page opened it.
    frm_JON07->hide();
    useCanned({QStringLiteral("<broken")});
    proc_OrderHistoryLoad(QStringLiteral("1"), QString());
    EXPECT_FALSE(frm_JON07->isVisible());
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().last().message, kMainMalformedReply);
}

} // namespace
