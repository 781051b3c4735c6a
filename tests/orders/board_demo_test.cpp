// The board's search against the demo server: whose orders travel, masked numbers, the
// incremental load after a change, the stamps kept over a failed page, the seeds' parties by
// service kind and their re-dating.
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/text/phone_text.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "orders/board/board_fill_events.h"
#include "orders/board/board_model.h"
#include "orders/board/order_search.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "orders/board/board_setup.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/demo/seeded_demo.h"
#include "tests/support/box_responder.h"
#include "tests/support/exported_book.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_hosts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QJsonArray>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>

namespace {

// Thirteen statuses, each followed by a comma, the last one too. The seeds are later expected to
// show thirteen different statuses under this same list.
const QString kAllStatuses = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");

// Fills the scope from g_UserInfo, so it must be called after the login whose orders are wanted
// and again after each change of user.
OrderSearchValues todaysSearch() {
    OrderSearchValues v;
    // Korea is nine hours ahead of UTC, so the UTC date changes at 09:00 Korean time, which is
    // where the business day starts. At 08:30 on 10 March in Korea it is 23:30 UTC on the 9th, and
    // the search is still for the 9th.
    const QDate day = QDateTime::currentDateTimeUtc().date();   // Korea time nine hours back
    v.level = g_UserInfo.UserType;
    v.hdCode = g_UserInfo.HdCode;
    v.brCode = g_UserInfo.BrCode;
    v.stCode = g_UserInfo.StCode;
    v.userId = g_UserInfo.UserId;
    v.kindList = QStringLiteral("1,2,3,4,");
    v.statusSet = kAllStatuses;
    v.startDate = day.toString(QStringLiteral("yyyyMMdd"));
    // The end is the following calendar date, since a business day runs on past midnight.
    v.endDate = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    v.cardFlag = v.creditFlag = QStringLiteral("N");
    return v;
}

struct Reply {
    Rows rows;
    QString time;   // the Return Value's field 0
    int pages = 0;
};

// Sends the search as a bare procedure call and reads the pages itself, without a board, so tests
// can look at what the server really sent.
Reply search(const OrderSearchValues& v) {
    const ProcResult result = RunProc(orderSearchCall(kSearchProc, v).rawBytes());
    Reply r;
    r.pages = result.pages;
    QStringList texts;
    for (const QByteArray& page : result.pageBytes)
        texts.append(QString::fromUtf8(page));
    // Reads the pages together, so the rows of a reply in several pages end up in one list.
    r.rows = ReadPages(texts, ProcCall(kSearchProc)).rows;
    if (!texts.isEmpty()) {
        pugi::xml_document doc;
        // The server's time is the first field of the Return element's Value on the first page.
        // With no page, or one that cannot be parsed, it stays empty.
        if (ParseXmlPage(texts.first(), doc))
            r.time = SplitText(kFieldSep, QString::fromUtf8(doc.child("Mirelo").child("Service").child("Return")
                                                                 .attribute("Value").value()))
                         .value(0);
    }
    return r;
}

class BoardDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        // The test's own connection to the database the demo server works on, which lets it change
        // orders and settings behind the board's back.
        db.open(session.dbPath());
    }
    void login(const char* id) { ASSERT_TRUE(session.login(QString::fromLatin1(id))); }
    QStringList storesOf(const QString& userId) {
        QStringList stores;
        for (const QStringList& r : db.query(QStringLiteral("SELECT st_code FROM user_stores WHERE user_id = ?"), {userId}))
            stores.append(r.at(0));
        return stores;
    }
    // Replaces a stretch of the user's rights text with another. If the text does not contain the
    // first stretch, nothing changes and no error is raised, so it has to match the rights as they
    // stand.
    void setRights(const QString& userId, const char* from, const char* to) {
        db.run(QStringLiteral("UPDATE users SET rights = replace(rights, ?, ?) WHERE user_id = ?"),
               {QString::fromLatin1(from), QString::fromLatin1(to), userId});
    }
    // The board as a desk has it, at a desk's size.
    static bool showOnScreen(Tfrm_JON03& board) {
        board.resize(1366, 768);
        board.show();
        // Tests that use row positions or count paint events need a window that is really exposed,
        // so the caller asserts on this result.
        return QTest::qWaitForWindowExposed(&board);
    }
    // The tests change settings between two searches of a running server, which takes them up
    // without a restart.
    void setServerSetting(const QString& key, const QString& value) {
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES(?, ?)"), {key, value});
    }
    // The board's first search by hand, the server's clock held at Korea's present second,
    // where the test's later changes and refreshes fall too.
    void searchAtServerNow(Tfrm_JON03& board) {
        board.setup().Proc_Initialization();
        board.cb_UpDate->setCurrentIndex(0);
        // UTC plus 9 * 3600 seconds gives Korean wall time whatever time zone the test machine is
        // in.
        const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
        // Pinned before the search, so that the first load's stamp and any change made afterwards
        // carry the same second.
        setServerSetting(QStringLiteral("clock_fixed"), now.toString(kServerStampFormat));
        board.rb_SearchClick();
    }

    // Members are destroyed from the bottom up: the test's database connection closes before the
    // session it belongs to ends.
    BoxResponder boxes;
    DemoSession session;
    Db db;
};

TEST_F(BoardDemo, EachUserSeesOnlyItsOrdersWhateverTheRequestCarries) {
    login("store20");
    OrderSearchValues v = todaysSearch();
    const Reply own = search(v);
    // An empty reply would let the loop below pass without checking a single order.
    ASSERT_FALSE(own.rows.isEmpty());
    const QStringList stores = storesOf(QStringLiteral("store20"));
    for (const Row& r : own.rows)
        EXPECT_TRUE(stores.contains(r.value(18)) || stores.contains(r.value(75))) << r.value(0).toStdString();
    // The level, distributor, branch and store codes now claim a far wider view, but the rows must
    // be the same as before: the server goes by who is logged in and not by these values.
    v.level = QStringLiteral("70");
    v.hdCode = QStringLiteral("10002");
    v.brCode = v.selBrCode = QStringLiteral("20004");
    v.stCode = QStringLiteral("3000020");
    EXPECT_EQ(search(v).rows, own.rows);

    login("branch30");
    const Reply branch = search(todaysSearch());
    // Shows that the limited list above came from the store user's scope and not from a database
    // that holds no other orders.
    ASSERT_GT(branch.rows.size(), own.rows.size());
    bool sharedSeen = false;
    for (const Row& r : branch.rows) {
        // Field 16 is the branch the order was placed under, field 73 the branch that carries it
        // out. A branch sees an order from either side.
        EXPECT_TRUE(r.value(16) == g_UserInfo.BrCode || r.value(73) == g_UserInfo.BrCode);
        sharedSeen = sharedSeen || isSharedCall(r, g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode);
    }
    EXPECT_TRUE(sharedSeen) << "a neighbour's order carried out by one of the branch's stores";
}

TEST_F(BoardDemo, NumbersTravelMaskedWithoutTheMenuRight) {
    // Grants the right to see whole numbers by changing one character in the stored rights;
    // further down the same character is set back.
    setRights(QStringLiteral("branch30"), "0201020", "0201021");
    login("branch30");
    // With sharedToo false, shared calls are skipped, because they are masked even for a user who
    // holds the right.
    const auto anyMasked = [](const Rows& rows, int field, bool sharedToo) {
        for (const Row& r : rows)
            if ((sharedToo || !isSharedCall(r, g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode)) &&
                r.value(field).contains(QLatin1Char('*')))
                return true;
        return false;
    };
    const Reply allowed = search(todaysSearch());
    EXPECT_FALSE(anyMasked(allowed.rows, 8, false));
    // With the right, the server masks exactly the calls the board counts as shared: the two
    // ends keep the shared-call rule each of its own, and they agree.
    bool sharedMasked = false;
    for (const Row& r : allowed.rows) {
        if (r.value(8).isEmpty())
            continue;
        // Calculated with the board's own rule from the same row, then compared with what the
        // server did to the number.
        const bool shared = isSharedCall(r, g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode);
        EXPECT_EQ(r.value(8).contains(QLatin1Char('*')), shared) << r.value(0).toStdString();
        sharedMasked = sharedMasked || shared;
    }
    EXPECT_TRUE(sharedMasked) << "the day holds a shared call of the branch";
    // There is no new login after this change, yet the next reply is masked: the server judges by
    // the rights stored at the time of the search.
    setRights(QStringLiteral("branch30"), "0201021", "0201020");
    const Reply refused = search(todaysSearch());
    // Losing the right hides the numbers but removes no order from the list.
    ASSERT_EQ(refused.rows.size(), allowed.rows.size());
    for (const Row& r : refused.rows) {
        for (int f : {8, 9}) {
            // A delivery order keeps no second number: nothing to mask.
            if (f == 9 && r.value(f).isEmpty())
                continue;
            EXPECT_TRUE(r.value(f).startsWith(QStringLiteral("***"))) << r.value(f).toStdString();
            // Masking a number that is already masked must change nothing, since the board may run
            // its own masking over what the server sent.
            EXPECT_EQ(MaskPhoneNumber(r.value(f)), r.value(f));
        }
    }
}

TEST_F(BoardDemo, AChangedOrderIsTheOnlyRowOfTheNextIncrementalReply) {
    login("branch30");
    OrderSearchValues v = todaysSearch();
    const Reply full = search(v);
    // The test changes the second row and expects just that one back, so there must be others that
    // could wrongly come along.
    ASSERT_GT(full.rows.size(), 2);
    // Turns the reply's server time into the 14-digit stamp, date and time to the second. Sending
    // it back asks for changes since then instead of the whole day.
    v.changeStamp = stampOf(full.time);
    ASSERT_EQ(v.changeStamp.size(), 14);
    const QString changed = full.rows.at(1).value(0);
    // The pair holds the new status and the new goods text, and an empty entry leaves that part as
    // it is. Here only the goods change.
    ASSERT_TRUE(changeDemoOrder(db, changed, QStringLiteral("store20"), {QString(), QStringLiteral("떡볶이 외 2건")}));
    const Reply next = search(v);
    ASSERT_EQ(next.rows.size(), 1);
    EXPECT_EQ(next.rows.first().value(0), changed);
    EXPECT_EQ(next.rows.first().value(77), QStringLiteral("떡볶이 외 2건"));
    // Field 26 names the user who made the last change.
    EXPECT_EQ(next.rows.first().value(26), QStringLiteral("store20"));
    // Each change raises the edit count in field 92 by one; the alert window uses it to tell a new
    // edit from a repeated row.
    EXPECT_EQ(next.rows.first().value(92).toInt(), full.rows.at(1).value(92).toInt() + 1);
    // The newest history entry, found by the highest sequence number, must describe the change
    // that was just made.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT change_text FROM order_history WHERE order_no = ? ORDER BY seq DESC "
                                       "LIMIT 1"),
                        {changed}),
              QStringLiteral("상품 변경"));
    EXPECT_FALSE(changeDemoOrder(db, QStringLiteral("nope"), QStringLiteral("store20"), {}));
}

TEST_F(BoardDemo, SeededOrdersCarryTheirPartiesByServiceKind) {
    login("sys70");
    OrderSearchValues v = todaysSearch();
    // Starting a day earlier takes in two business days, which gives the loop more orders to find
    // each kind and status in.
    v.startDate = QDateTime::currentDateTimeUtc().date().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    const Reply all = search(v);
    QSet<QString> kinds;
    QSet<int> statuses;
    for (const Row& r : all.rows) {
        const int kind = r.value(1).toInt();
        kinds.insert(r.value(1));
        statuses.insert(r.value(4).toInt());
        SCOPED_TRACE(r.value(0).toStdString());
        EXPECT_FALSE(r.value(14).isEmpty());
        EXPECT_FALSE(r.value(16).isEmpty());
        // Only kind 2 is placed by a store, so only there are the store's code and name filled in
        // fields 18 and 19.
        EXPECT_EQ(!r.value(18).isEmpty(), kind == 2);
        EXPECT_EQ(!r.value(19).isEmpty(), kind == 2);
        // Kinds 1 and 4 are carried out by a store, found in fields 75 and 76. Kind 3 has a store
        // on neither side.
        EXPECT_EQ(!r.value(75).isEmpty(), kind == 1 || kind == 4);
        EXPECT_EQ(!r.value(76).isEmpty(), kind == 1 || kind == 4);
        if (kind == 1 || kind == 4) {
            // The performing side is the store's own group.
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT br_code FROM stores WHERE st_code = ?"), {r.value(75)}),
                      r.value(73));
        } else {
            // For kinds 2 and 3 the party that placed the order also carries it out, so fields 71
            // to 74 repeat fields 14 to 17 one for one.
            for (int f = 0; f < 4; ++f)
                EXPECT_EQ(r.value(71 + f), r.value(14 + f));
        }
    }
    EXPECT_EQ(kinds, (QSet<QString>{"1", "2", "3", "4"}));
    // The search lets through thirteen statuses, so thirteen different ones in the reply mean that
    // the seeds cover each of them.
    EXPECT_EQ(statuses.size(), 13);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM order_goods")).toInt(), 0);
}

// A database seeded a day behind shows its seeds in the current business day after a start.
TEST(BoardSeeds, ReDatedToTheCurrentBusinessDayAtStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    {
        // The inner block closes this connection before a server is started on the same file.
        Db db;
        openSeededDatabase(db, path);
        // 86400 seconds are one day, so the dating that follows takes yesterday for the current
        // business day.
        db.run(QStringLiteral("UPDATE server_settings SET value = '-86400' WHERE key = 'clock_shift_secs'"));
        redateSeeds(db);   // as if seeded under a clock shift of minus one day
        // The clock goes back to normal without dating the seeds again, which leaves the file as a
        // server would find it on the next day.
        db.run(QStringLiteral("UPDATE server_settings SET value = '0' WHERE key = 'clock_shift_secs'"));
        const QString yesterday = QDateTime::currentDateTimeUtc().date().addDays(-1).toString(Qt::ISODate);
        // The times are stored as text and compared as text. A date followed by " 09" sorts before
        // every time from 09:00:00 on, so this counts the seeds of today's business day, and there
        // are none yet.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seeded = 1 AND accept_at >= ?"),
                            {QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate) + QStringLiteral(" 09")}),
                  QStringLiteral("0"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'seed_business_day'")),
                  yesterday);
        // An order that is not marked as seeded, with a date far in the past. It is there to show
        // that re-dating leaves it alone.
        db.run(QStringLiteral("INSERT INTO orders(order_no, accept_at, changed_at, status, kind) VALUES('U1', "
                              "'2020-01-01 10:00:00', '2020-01-01 10:00:00', '1', '1')"));
    }
    BoxResponder boxes;
    DemoSession session;   // its own database; the old one is started below
    // Starting the server on the old file is what moves the seeds; the test itself does not call
    // redateSeeds() again.
    DemoServerProcess restarted({QStringLiteral("--db"), path});
    ASSERT_TRUE(restarted.started()) << restarted.errors().toStdString();
    // The login below has to reach this server and not the one the session started for itself.
    restarted.exportAddress();
    g_ServerHost = QString();
    ASSERT_TRUE(session.login(QStringLiteral("sys70")));
    const Reply today = search(todaysSearch());
    // Fourteen orders for each of four branches: 14 * 4 = 56.
    EXPECT_EQ(today.rows.size(), 56);   // fourteen seeded orders a branch and day
    Db db;
    db.open(path);
    // The order that was not seeded keeps the time it was given.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT accept_at FROM orders WHERE order_no = 'U1'")),
              QStringLiteral("2020-01-01 10:00:00"));
}

// The board window against the server's faults: a search cut short after page 1 keeps the
// stamps, and the next one fetches what was missing, also within the same server second.
class BoardWindowDemo : public BoardDemo {
protected:
    void SetUp() override {
        BoardDemo::SetUp();
        login("sys70");
        board = std::make_unique<Tfrm_JON03>();
        board->setup().Proc_Initialization();
        board->cb_UpDate->setCurrentIndex(0);
        // Six hundred more orders of today make a reply of two pages.
        db.exec(QStringLiteral("CREATE TEMP TABLE one AS SELECT * FROM orders WHERE order_no = '9001001'"));
        Db::Transaction tx(db);
        for (int i = 0; i < kExtra; ++i) {
            // The counter is padded to five digits, so the numbers run from 800000 to 800599. The
            // seeds begin with 90, which lets a pattern of 8 and anything after it pick out just
            // the extra orders.
            db.run(QStringLiteral("UPDATE one SET order_no = ?"), {QStringLiteral("8%1").arg(i, 5, 10, QLatin1Char('0'))});
            db.exec(QStringLiteral("INSERT INTO orders SELECT * FROM one"));
        }
        // All the inserts go in as one transaction, so the server sees either none of the extra
        // orders or all six hundred.
        tx.commit();
    }
    // Every extra order gets a new goods summary at the given server second.
    void changeAll(const QString& goods, const QString& second) {
        // Setting the change time as well is what makes the incremental search pick up these
        // orders; a new goods text alone would go unnoticed.
        db.run(QStringLiteral("UPDATE orders SET goods_summary = ?, changed_at = ? WHERE order_no LIKE '8%'"),
               {goods, second});
    }
    // Counts over the records the board holds, not over the rows on display, so a filter or a sort
    // order cannot affect the result.
    int showing(const QString& goods) const {
        int n = 0;
        const int column = BoardModel::field(QStringLiteral("주문상품명"));
        for (int r = 0; r < board->boardModel->recordCount(); ++r)
            n += board->boardModel->value(r, column) == goods;
        return n;
    }
    QString second(int offset) const { return base.addSecs(offset).toString(kServerStampFormat); }

    static constexpr int kExtra = 600;
    // Taken once per test, in Korean time and five seconds ahead, so that second(0), second(10)
    // and second(20) are all measured from the same moment.
    QDateTime base = QDateTime::currentDateTimeUtc().addSecs(9 * 3600 + 5);
    std::unique_ptr<Tfrm_JON03> board;
};

TEST_F(BoardWindowDemo, AFailedPageKeepsTheStampsAndTheRetryFetchesTheRest) {
    setServerSetting(QStringLiteral("clock_fixed"), second(0));
    board->proc_OrderSearch();
    const QString firstStamp = board->boardState.changeStamp;
    // After a complete reply the stamp is the server's time of that search. It is what the next
    // search sends to ask for changes only.
    ASSERT_EQ(firstStamp, stampOf(second(0)));
    const int loaded = board->boardModel->recordCount();
    // More than the six hundred copies, so both pages arrived and the seeds are on the board too.
    ASSERT_GT(loaded, kExtra);

    // In both cases page 1 arrives whole and page 2 does not: once it comes broken, once the
    // connection ends before it.
    const struct {
        const char* fault;
        const char* goods;
    } faults[] = {{"malformed-page 2", "바뀐상품A"}, {"close-after-page 1", "바뀐상품B"}};
    int at = 0;
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        const QString goods = QString::fromUtf8(f.goods);
        // Each round moves ten seconds on, so its changes lie after the stamp of the round before.
        at += 10;
        changeAll(goods, second(at));
        setServerSetting(QStringLiteral("clock_fixed"), second(at));
        // The setting names the procedure and then the fault. It strikes one time only, so the
        // retry further down gets a full reply.
        setServerSetting(QStringLiteral("one_shot_fault"), kSearchProc + QLatin1Char(' ') + QString::fromLatin1(f.fault));
        const QString before = board->boardState.changeStamp;
        // Removed first, so that a file found afterwards can only come from this search.
        QFile::remove(g_ProgramPath + QStringLiteral("sList.xml"));
        board->proc_OrderSearch();
        if (QByteArrayView(f.fault).startsWith("malformed")) {
            // The page that is not XML is kept as the server sent it, not as a parse left it.
            QFile kept(g_ProgramPath + QStringLiteral("sList.xml"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArrayLiteral("<Mirelo><Service Name=\"Proc\""));
        }
        // If the stamp moved on after a partial reply, the next search would skip the orders of
        // the missing page, and the board would go on showing their old state.
        EXPECT_EQ(board->boardState.changeStamp, before);
        EXPECT_EQ(board->boardState.previousStamp, before);
        // The changes of page 2 are missing at this point, so fewer than all six hundred orders
        // show the new goods.
        EXPECT_LT(showing(goods), kExtra);
        // The retry in the same server second sends the old stamp and gets every change.
        board->proc_OrderSearch();
        EXPECT_EQ(showing(goods), kExtra);
        // Only the complete reply moves the stamp forward.
        EXPECT_EQ(board->boardState.changeStamp, stampOf(second(at)));
        // The retry brings orders the board already holds. They replace their records instead of
        // being added a second time, so the count is that of the first load.
        EXPECT_EQ(board->boardModel->recordCount(), loaded);
    }
    // After the searches 검색 is either enabled again or waiting for the timer that enables it; a
    // failed page must not leave it locked.
    EXPECT_TRUE(board->rb_Search->isEnabled() || board->refresh().tmr_search->isActive());
}

// 검색 on the board of a branch user lists the business day's orders with status names and
// the customer numbers the rights allow; a change made meanwhile shows on the next search.
TEST_F(BoardDemo, TheBoardListsTheDayAndShowsAChange) {
    setRights(QStringLiteral("branch30"), "0201020", "0201021");
    login("branch30");
    Tfrm_JON03 board;
    searchAtServerNow(board);
    BoardModel* model = board.boardModel;
    ASSERT_GT(model->rowCount(), 0);
    const int status = BoardModel::field(QStringLiteral("상태"));
    const int number = BoardModel::field(QStringLiteral("고객번호1"));
    const int shared = BoardModel::field(QStringLiteral("공유콜"));
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    for (int row = 0; row < model->rowCount(); ++row) {
        // A row is a position on display and a record the place in the model's store. Sorting and
        // filtering make them differ, so value() needs the converted index.
        const int r = model->recordOfRow(row);
        EXPECT_FALSE(model->data(model->index(row, status)).toString().isEmpty());
        // The user holds the right to whole numbers, so a star may appear only on an order whose
        // 공유콜 column says Y.
        EXPECT_EQ(model->value(r, number).contains(QLatin1Char('*')), model->value(r, shared) == QLatin1String("Y"))
            << model->value(r, orderNo).toStdString();
    }
    const QString changed = model->value(model->recordOfRow(0), orderNo);
    // The change and the refresh fall in the first load's server second: the refresh still brings it.
    ASSERT_TRUE(changeDemoOrder(db, changed, QStringLiteral("store20"), {QStringLiteral("9"), QString()}));
    board.rb_SearchClick();
    // Gives the record index, or a negative number when the order is not on display, which is why
    // the assertion comes before the index is used.
    const int at = model->visibleIndexOf(changed);
    ASSERT_GE(at, 0) << "a cancelled order stays while 취소 is down";
    // data() gives the status as a name, while value() on the same column gives the code, 9 in
    // this case.
    EXPECT_EQ(model->data(model->index(model->rowOfRecord(at), status)).toString(), QStringLiteral("취소"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// 엑셀다운 on a branch user's board writes the columns shown and every row in the board's order.
TEST_F(BoardDemo, ExcelDownloadReadsBackAsTheBoardShowsIt) {
    login("branch30");
    Tfrm_JON03 board;
    board.setup().Proc_Initialization();
    board.cb_UpDate->setCurrentIndex(0);
    board.rb_SearchClick();
    const BoardModel* model = board.boardModel;
    ASSERT_GT(model->rowCount(), 1);
    // Sorts by customer name through the header, so the file has to follow the order on display
    // rather than the order in which the rows were loaded.
    board.sg_counsel->sg_counselColumnHeaderClick(BoardModel::field(QStringLiteral("고객명")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("board.xls"));
    const ExportedBook book = exportTo(board.ButtonOrderListExcelSave, file);
    EXPECT_EQ(book.offered, QStringLiteral("접수현황리스트.xls"));
    // The file must be readable before its sheet is taken apart below.
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    const QHeaderView* header = board.sg_counsel->horizontalHeader();
    QStringList shown;
    // Goes through the columns from left to right as the user sees them. logicalIndex() turns each
    // position into the model's column, and hidden columns are passed over.
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            shown.append(model->headerData(header->logicalIndex(visual), Qt::Horizontal).toString());
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    // One line more than the board has rows, for the titles.
    ASSERT_EQ(sheet[QStringLiteral("nrows")].toInt(), model->rowCount() + 1);
    QStringList titles;
    for (const QJsonValue& c : cells[0].toArray())
        titles.append(c[1].toString());
    EXPECT_EQ(titles, shown);
    // The position in the file counts only the columns shown, so it can differ from the model's
    // field number and has to be looked up by title.
    const int orderColumn = int(titles.indexOf(QStringLiteral("접수번호")));
    ASSERT_GE(orderColumn, 0);
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(cells[row + 1][orderColumn][1].toString(), model->value(model->recordOfRow(row), orderNo)) << row;
    EXPECT_TRUE(boxes.shown().isEmpty());
}

class RecordingAlerts : public OrderAlertHost {
public:
    // Keeps only the order number and the alert kind and opens no window, so a test can compare
    // the exact list of alerts raised.
    void addAlert(const QStringList& row, int event) override { alerts.append({row.value(0), event}); }
    QList<QPair<QString, int>> alerts;

private:
    // Makes this object the program's alert host for as long as it lives.
    HostRegistration<OrderAlertHost> registration_{this};
};

// After a first load, another user's cancel and a new order reach the desk: the cancel's
// sound flag and one alert, the new order printed by itself, the counts line redrawn.
TEST_F(BoardDemo, AnotherUsersChangesAfterTheFirstLoadRaiseTheirEventsOnce) {
    login("branch30");
    // Done after the login, on the rights of the user now logged in.
    g_MenuRights[menuPositionOf(20105) - 1] = QLatin1Char('1');   // the counts line
    StartupSettings& s = g_StartupSettings;
    // All kinds are silenced first and only index 3, kind 4, is switched on again, so the new
    // order that arrives later must raise no alert.
    s.alarmUse.fill(QStringLiteral("N"));
    s.alarmPopup.fill(QStringLiteral("N"));
    s.alarmUseOrder.fill(QStringLiteral("YYYY"));
    s.alarmPopupOrder.fill(QStringLiteral("YYYY"));
    s.alarmUse[3] = s.alarmPopup[3] = QStringLiteral("Y");
    s.printAuto = {QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("N")};
    RecordingAlerts alerts;
    RecordingPrinter printer;
    RecordingMainWindow main;
    Tfrm_JON03 board;
    searchAtServerNow(board);
    BoardModel* model = board.boardModel;
    ASSERT_GT(model->rowCount(), 0);
    // The first load raises no alert, prints nothing and sets no sound flag, although it brings a
    // whole day's orders. It only forms the state later changes are compared with.
    EXPECT_TRUE(alerts.alerts.isEmpty());
    EXPECT_TRUE(printer.printed.isEmpty());
    EXPECT_EQ(board.boardState.soundFlags, (std::array<bool, 7>{}));
    ASSERT_FALSE(main.statusTexts.isEmpty());
    // The expected text is worked out from the model, so it holds whatever orders the seeds
    // contain.
    EXPECT_EQ(main.statusTexts.last(), qMakePair(0, countsLineText(recountBoard(*model), false)));

    const int status = BoardModel::field(QStringLiteral("상태"));
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    // An order with status code 2 is picked, so that the change to 9 below is a real cancel.
    QString open;
    for (int r = 0; r < model->recordCount() && open.isEmpty(); ++r)
        if (model->value(r, status) == QLatin1String("2"))
            open = model->value(r, orderNo);
    ASSERT_FALSE(open.isEmpty());
    // Takes a store from orders placed under the same branch as the chosen order, so that the new
    // order belongs on this user's board.
    const DbRows stores = db.query(QStringLiteral("SELECT agency_st_code FROM orders WHERE agency_st_code <> '' AND "
                                                  "ord_br_code = (SELECT ord_br_code FROM orders WHERE order_no = ?)"),
                                   {open});
    ASSERT_FALSE(stores.isEmpty());
    const QString store = stores.first().at(0);
    // All within the first load's server second.
    ASSERT_TRUE(changeDemoOrder(db, open, QStringLiteral("store20"), {QStringLiteral("9"), QString()}));
    const QString added = addDemoOrder(db, store, QStringLiteral("store20"), QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_FALSE(added.isEmpty());
    board.rb_SearchClick();
    // Exactly one alert, for the cancel and with kind 4. The new order is absent because the
    // switches of its kind are off.
    EXPECT_EQ(alerts.alerts, (QList<QPair<QString, int>>{{open, 4}}));
    EXPECT_TRUE(board.boardState.soundFlags[3]);
    // Only the new order prints by itself; the cancelled one does not.
    EXPECT_EQ(printer.printed, QStringList{added});
    EXPECT_GE(model->visibleIndexOf(added), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The server numbers a day's orders across every branch and distributor, and so do the seeds:
// no board shows one 순번 on two orders, however many branches it spans.
TEST_F(BoardDemo, NoBoardShowsOneNumberTwiceOnTheDay) {
    const struct {
        const char* id;
        int branches; // at least
    } cases[] = {{"dist40", 3}, {"branch30", 1}, {"counsel10", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        login(c.id);
        Tfrm_JON03 board;
        searchAtServerNow(board);
        BoardModel* model = board.boardModel;
        ASSERT_GT(model->rowCount(), 13) << "more than one branch's seeded day";
        const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
        const int number = BoardModel::field(QStringLiteral("순번"));
        // Remembers which order took each number, so that a clash can be reported with both
        // orders.
        QHash<QString, QString> orderOfNumber;
        QSet<QString> branches;
        for (int row = 0; row < model->rowCount(); ++row) {
            const int r = model->recordOfRow(row);
            const QString order = model->value(r, orderNo);
            const QString n = model->value(r, number);
            EXPECT_FALSE(n.isEmpty()) << order.toStdString();
            EXPECT_FALSE(orderOfNumber.contains(n)) << "순번 " << n.toStdString() << " on "
                                                     << orderOfNumber.value(n).toStdString() << " and "
                                                     << order.toStdString();
            orderOfNumber.insert(n, order);
            // The branch is read from the database, so the check on how many branches the board
            // spans does not depend on the board.
            branches.insert(db.scalar(QStringLiteral("SELECT ord_br_code FROM orders WHERE order_no = ?"), {order}));
        }
        EXPECT_GE(branches.size(), c.branches);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

// Another user's new orders take the day's next numbers: on the refreshed board no other row
// shares the 순번 of either.
TEST_F(BoardDemo, AnotherUsersNewOrdersTakeTheDaysNextNumbers) {
    login("branch30");
    Tfrm_JON03 board;
    searchAtServerNow(board);
    BoardModel* model = board.boardModel;
    ASSERT_GT(model->rowCount(), 0);
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    const int number = BoardModel::field(QStringLiteral("순번"));
    // Uses the store of an order already on the board, so the new orders land there too. If that
    // order has no store, a fixed one is used instead.
    const DbRows stores = db.query(
        QStringLiteral("SELECT agency_st_code FROM orders WHERE agency_st_code <> '' AND order_no = ?"),
        {model->value(model->recordOfRow(0), orderNo)});
    const QString store = stores.isEmpty() ? QStringLiteral("3000001") : stores.first().at(0);
    QStringList added;
    for (int i = 0; i < 2; ++i)
        added.append(addDemoOrder(db, store, QStringLiteral("store20"), QStringLiteral("2"), QStringLiteral("1")));
    // An empty number means that an order could not be stored.
    ASSERT_FALSE(added.contains(QString()));
    board.rb_SearchClick();
    // Collects every order under its number, so a number given out twice shows up as a list with
    // two entries.
    QHash<QString, QStringList> ordersByNumber;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int r = model->recordOfRow(row);
        ordersByNumber[model->value(r, number)].append(model->value(r, orderNo));
    }
    for (const QString& order : added) {
        const int at = model->visibleIndexOf(order);
        ASSERT_GE(at, 0) << order.toStdString();
        const QString n = model->value(at, number);
        EXPECT_FALSE(n.isEmpty());
        // The number of a new order must lead to that order and to no other.
        EXPECT_EQ(ordersByNumber.value(n), QStringList{order}) << "순번 " << n.toStdString();
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A desk reading the board further down keeps its place: through 20 refreshes that each bring
// a new order, which sorts in above, the rows in view stay the rows in view and the selected
// one stays among them.
TEST_F(BoardDemo, TheRowsInViewStayInViewThroughRefreshesWithNewOrders) {
    // Enough orders that the grid cannot show them all and has room to scroll.
    seedBulkOrders(db, 200);
    login("branch30");
    Tfrm_JON03 board;
    ASSERT_TRUE(showOnScreen(board));
    searchAtServerNow(board);
    QTableView* view = board.sg_counsel;
    BoardModel* model = board.boardModel;
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    // Lists the order numbers in view from top to bottom. rowAt() gives -1 below the last row, and
    // then the model's last row is taken as the end.
    const auto inView = [&] {
        QStringList orders;
        const int last = view->rowAt(view->viewport()->height() - 1);
        for (int row = view->rowAt(0); row >= 0 && row <= (last < 0 ? model->rowCount() - 1 : last); ++row)
            orders.append(model->value(model->recordOfRow(row), orderNo));
        return orders.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_GT(model->rowCount(), 60);
    // The scroll range is set only once the view has been laid out, so the test waits for it
    // instead of reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->verticalScrollBar()->maximum() > 20; }, 5000))
        << "the board's rows fit in its view";
    view->verticalScrollBar()->setValue(20);
    const std::string before = inView();
    ASSERT_NE(view->rowAt(0), 0) << "the view is scrolled down";
    // A row from the middle is selected, away from both edges of the view.
    const int middle = (view->rowAt(0) + view->rowAt(view->viewport()->height() - 1)) / 2;
    ASSERT_GT(middle, view->rowAt(0));
    const QString held = model->value(model->recordOfRow(middle), orderNo);
    const int heldRow = model->rowOfOrder(held);
    // Clicks the view as a user would: the row's top edge plus half its height, in coordinates of
    // the viewport.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(10, view->rowViewportPosition(heldRow) + view->rowHeight(heldRow) / 2));
    ASSERT_EQ(model->value(model->recordOfRow(view->currentIndex().row()), orderNo), held);
    const QString store = db.scalar(QStringLiteral("SELECT agency_st_code FROM orders WHERE agency_st_code <> '' AND "
                                                   "ord_br_code = ? LIMIT 1"),
                                    {demo_org::kBrGangnam});
    ASSERT_FALSE(store.isEmpty());

    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const QString added = addDemoOrder(db, store, QStringLiteral("store20"), QStringLiteral("2"), QStringLiteral("1"));
        ASSERT_FALSE(added.isEmpty());
        board.rb_SearchClick();
        ASSERT_GE(model->rowOfOrder(added), 0) << "the refresh brought the new order";
        // Compared by order number, not by row number. Each order that sorts in above moves these
        // rows down by one, so the view has to scroll along to keep showing them.
        EXPECT_EQ(inView(), before);
        // The selection has to follow the order and not stay on the row number it had.
        EXPECT_EQ(model->value(model->recordOfRow(view->currentIndex().row()), orderNo), held);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// Counts the paint events of one widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // The event is only counted and passed on, so the widget paints as usual.
        return false;
    }
};

// A refresh that brings nothing new leaves the grid as it is drawn (an idle desk refreshes every
// few seconds); the next one that brings another user's cancel and a new order draws them.
TEST_F(BoardDemo, ARefreshWithNothingNewLeavesTheGridAsDrawnAndTheNextChangeIsDrawn) {
    seedBulkOrders(db, 60);
    login("branch30");
    Tfrm_JON03 board;
    ASSERT_TRUE(showOnScreen(board));
    // Both clocks held at one second, so no elapsed or goods-ready minute moves between refreshes.
    const QDateTime utc = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
    // Drops the milliseconds. The server's clock is pinned from text with whole seconds, and both
    // clocks have to stand at exactly the same moment.
    const QDateTime now(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    Clock::setFixed(now);
    // Releases the clock also when an assertion ends the test early; the fixture itself does not
    // do it.
    const auto thaw = qScopeGuard([] { Clock::setFixed(QDateTime()); });
    board.setup().Proc_Initialization();
    board.cb_UpDate->setCurrentIndex(0);
    setServerSetting(QStringLiteral("clock_fixed"), now.toString(kServerStampFormat));
    board.rb_SearchClick();
    BoardModel* model = board.boardModel;
    QTableView* view = board.sg_counsel;
    ASSERT_GT(model->rowCount(), 20);
    // Lets the drawing caused by the first load finish before the counting starts.
    QTest::qWait(200);
    // Watches the viewport, since a table view paints its cells there and not on the view itself.
    PaintCount grid(view->viewport());

    board.rb_SearchClick();
    QTest::qWait(200);
    EXPECT_EQ(grid.count, 0) << "a refresh with nothing new drew the grid again";

    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    const int status = BoardModel::field(QStringLiteral("상태"));
    const int lastInView = view->rowAt(view->viewport()->height() - 1);
    QString cancelled;
    // The order must be in view and not cancelled yet: a change further down, or one that alters
    // nothing, would not need the visible rows drawn again.
    for (int row = view->rowAt(0); row >= 0 && row <= lastInView && cancelled.isEmpty(); ++row)
        if (model->data(model->index(row, status)).toString() != QStringLiteral("취소"))
            cancelled = model->value(model->recordOfRow(row), orderNo);
    ASSERT_FALSE(cancelled.isEmpty()) << "no order in view that can be cancelled";
    const QString store = db.scalar(QStringLiteral("SELECT agency_st_code FROM orders WHERE agency_st_code <> '' AND "
                                                   "ord_br_code = ? LIMIT 1"),
                                    {demo_org::kBrGangnam});
    ASSERT_FALSE(store.isEmpty());
    // Within the loads' server second, as the refresh asks for it.
    ASSERT_TRUE(changeDemoOrder(db, cancelled, QStringLiteral("store20"), {QStringLiteral("9"), QString()}));
    const QString added = addDemoOrder(db, store, QStringLiteral("store20"), QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_FALSE(added.isEmpty());
    board.rb_SearchClick();
    // Waits for the paint event, because Qt delivers it through the event loop and not during the
    // search call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.count > 0; }, 5000)) << "the change was not drawn";
    const int row = model->rowOfOrder(cancelled);
    ASSERT_GE(row, 0) << "a cancelled order stays while 취소 is down";
    EXPECT_EQ(model->data(model->index(row, status)).toString(), QStringLiteral("취소"));
    EXPECT_GE(model->rowOfOrder(added), 0) << "the refresh did not bring the new order";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// 초기화조회 in the popup of either 검색 button forgets what the board has loaded and loads the
// day again, so a change the incremental refresh cannot see shows; level 70 gets nothing.
TEST_F(BoardDemo, ResetSearchInTheSearchButtonsPopupLoadsTheDayAgainExceptForLevel70) {
    const struct {
        const char* id;
        bool reloads;
    } cases[] = {{"branch30", true}, {"sys70", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The user's name makes the text different in each round, so the second round cannot be
        // satisfied by what the first one wrote.
        const QString marked = QStringLiteral("초기화로보임") + QLatin1String(c.id);
        login(c.id);
        Tfrm_JON03 board;
        board.show();
        searchAtServerNow(board);
        BoardModel* model = board.boardModel;
        ASSERT_GT(model->rowCount(), 0);
        const QString order = model->value(model->recordOfRow(0), BoardModel::field(QStringLiteral("접수번호")));
        // Gives an empty text when the order is not on display, which never equals the marked one.
        const auto goodsShown = [&] {
            const int at = model->visibleIndexOf(order);
            return at < 0 ? QString() : model->value(at, BoardModel::field(QStringLiteral("주문상품명")));
        };
        // A change that keeps the order's change time: the incremental refresh never asks for it.
        db.run(QStringLiteral("UPDATE orders SET goods_summary = ? WHERE order_no = ?"), {marked, order});
        QTest::mouseClick(board.filterBar->btnJon03Search, Qt::LeftButton);
        // The ordinary search must miss the change; otherwise the reset search below would have
        // nothing to prove.
        ASSERT_NE(goodsShown(), marked);
        // Runs the timer's handler directly instead of waiting for it.
        board.refresh().tmr_searchTimer();   // 검색 is back 300 ms after a search
        auto* pop_search = board.findChild<QMenu*>(QStringLiteral("pop_search"));
        auto* pmm_search = board.findChild<QAction*>(QStringLiteral("pmm_search"));
        ASSERT_TRUE(pop_search && pmm_search);
        for (QPushButton* button : {board.rb_Search, board.filterBar->btnJon03Search}) {
            // The event is built and sent by hand, with the position inside the button and on the
            // screen, so the popup is asked for in the same way as by a right click.
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(button, &rightClick);
            EXPECT_TRUE(pop_search->isVisible()) << button->objectName().toStdString();
            EXPECT_EQ(pop_search->actions(), QList<QAction*>{pmm_search});
            // Closed again, so that the check for the second button cannot pass on a popup the
            // first one left open.
            pop_search->hide();
        }
        EXPECT_EQ(pmm_search->text(), QStringLiteral("초기화조회"));
        pmm_search->trigger();
        // True for the branch user, whose board is loaded afresh, and false for level 70, whose
        // board still shows the old goods.
        EXPECT_EQ(goodsShown() == marked, c.reloads) << goodsShown().toStdString();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    }
}

TEST_F(BoardDemo, BulkOrdersCopyTheDaysSeedsUnderTheirOwnNumbers) {
    const int before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInt();
    seedBulkOrders(db, 300);
    // Exactly the number asked for is added, on top of the seeds.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInt(), before + 300);
    // Every copy is an order of the current day that moves with the seeds.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE order_no LIKE '7%' AND seeded = 1 AND "
                                       "accept_at >= (SELECT MIN(accept_at) FROM orders WHERE order_no LIKE '90%')"))
                  .toInt(),
              300);
}

// The download of a store user lays out the service buttons of every order window there is,
// open or not, by the services its stores take.
TEST_F(BoardDemo, AStoreUsersDownloadShowsOnEveryOrderWindowOnlyItsStoresServices) {
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    Tfrm_JON03 board;
    // Creates the order windows without opening a tab for them, so the loop below also meets
    // windows nobody has opened.
    createOrderSlots(0, 14);
    struct Case {
        const char* orderYn;
        const char* deliveryYn;
    };
    // The two rounds are opposites, so each button is seen both hidden and shown, and the second
    // round has to undo what the first one did.
    for (const Case c : {Case{"N", "Y"}, Case{"Y", "N"}}) {
        SCOPED_TRACE(c.orderYn);
        // Changes every store of the user: one store left out could still offer the service and
        // keep its button on display.
        db.run(QStringLiteral("UPDATE stores SET order_yn = ?, delivery_yn = ? WHERE st_code IN "
                              "(SELECT st_code FROM user_stores WHERE user_id = 'store20')"),
               {QString::fromLatin1(c.orderYn), QString::fromLatin1(c.deliveryYn)});
        login("store20");
        // Opens one order tab in the first round and keeps it for the second, so a window in use
        // is checked next to the unopened ones.
        if (board.cxTabControl1->count() == 0)
            board.orderTabs().Proc_JoinFromView(2, QString(), QString());
        ASSERT_EQ(board.cxTabControl1->count(), 1);
        // Empties the data of the round before, so what the windows show next can only come from
        // this download.
        ClearMasterData();
        RunDownloadSteps(kFullDownload, {});
        for (int slot = 0; slot < kOrderSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            const TfrmJON01* window = board.orderTabs().OrderWin[size_t(slot)];
            // The first button follows order_yn and the second delivery_yn, on each window alike.
            // isHidden() tells a button that was switched off from one that is merely on a window
            // not shown.
            EXPECT_EQ(window->pnlServiceKind->cxRadioButton4->isHidden(), *c.orderYn == 'N');
            EXPECT_EQ(window->pnlServiceKind->cxRadioButton5->isHidden(), *c.deliveryYn == 'N');
        }
    }
    // The master data is shared by the whole program, so the next test must not find this user's
    // stores in it.
    ClearMasterData();
}

} // namespace
