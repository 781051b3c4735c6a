// The statistics window offscreen against the demo server: the pages a user sees, each
// page kind's figures and footers against orders the test seeds itself, the store choice,
// the period checks and presets, the export, and the collected failures of the search.
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/list_window.h"
#include "demo/server/db.h"
#include "reports/stat_figures.h"
#include "reports/stat_page.h"
#include "reports/tfrm_stt.h"
#include "tests/core/demo_session.h"
#include "tests/reports/scripted_sender.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/save_dialog_answer.h"

#include <QApplication>
#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

const QString kBranch = QStringLiteral("20001");
const QString kStoreR = QStringLiteral("3000001");   // a restaurant, store20's own store
// Tuesday is slot 1 on the weekday pages, and the seeds are laid around this date, so moving it
// means moving them too.
const QDate kDay(2020, 3, 10);                         // a Tuesday, long before the demo's own orders

// The value is used as an index into Tally::pay, so a new way to pay needs a wider array.
enum Pay { Cash, Card, Mileage, Credit };

// One row for the orders table. goods, serviceFee and agencyFee are added up, and the sum is
// booked in full under the one way of paying named by pay.
struct SeedOrder {
    const char* no;
    // tally() counts kind 2 only, the same service kind the day page sends.
    int kind;
    // 3 is completed, 9 cancelled and 5 an inquiry.
    int status;
    bool mart;          // the mart of the branch, else the restaurant
    const char* at;     // accepted, Korea time
    const char* customer;
    int goods, serviceFee, agencyFee;
    Pay pay;
};

// Completed, cancelled and inquiries around one business day: after midnight and up to 08:59
// the next morning still count for it, 09:00 does not; one customer first completed the day
// before; one order is of another service kind.
const SeedOrder kOrders[] = {
    {"S01", 2, 3, false, "2020-03-10 10:15:00", "01041110001", 12345, 500, 3000, Cash},
    {"S02", 2, 3, true, "2020-03-10 23:30:00", "01041110002", 8000, 0, 3000, Card},
    {"S03", 2, 3, false, "2020-03-11 02:10:00", "01041110001", 1235, 500, 3000, Credit},
    {"S04", 2, 9, false, "2020-03-10 12:00:00", "01041110003", 5000, 0, 3000, Cash},
    {"S05", 2, 5, true, "2020-03-10 13:00:00", "01041110004", 0, 0, 0, Cash},
    {"S06", 2, 3, true, "2020-03-11 08:59:59", "01041110005", 7000, 0, 3000, Mileage},
    {"S07", 2, 3, false, "2020-03-09 11:00:00", "01041110002", 4000, 500, 3000, Cash},
    {"S08", 2, 3, false, "2020-03-11 09:00:00", "01041110006", 6000, 0, 3000, Card},
    {"S09", 1, 3, false, "2020-03-10 15:00:00", "01041110007", 9000, 0, 0, Cash},
};

QDateTime acceptedAt(const SeedOrder& o) {
    return QDateTime::fromString(QString::fromLatin1(o.at), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
// Nine hours back turns the 09:00 start into midnight: 08:59:59 on the 11th becomes 23:59:59 on
// the 10th, and 09:00:00 on the 11th stays on the 11th.
QDate businessDay(const SeedOrder& o) { return acceptedAt(o).addSecs(-9 * 3600).date(); }
bool completed(const SeedOrder& o) { return o.status == 3; }

// What the test counts itself over the seeded delivery orders the predicate keeps.
struct Tally {
    // all takes in every status, while the done, goods, fee and card figures come from completed
    // orders alone. cardAmount includes both fees, not just the goods.
    qint64 all = 0, done = 0, doneMart = 0, doneFood = 0, goods = 0, goodsMart = 0, goodsFood = 0, fees = 0,
           agency = 0, cancelled = 0, inquiries = 0, card = 0, cardAmount = 0;
    // Counts of completed orders by Pay value, not sums of money.
    qint64 pay[4] = {};
    QList<int> hours;
};

// For kDay the orders S01 to S06 are kept: 6 in all, of which S01, S02, S03 and S06 are completed,
// with goods of 12345 + 8000 + 1235 + 7000 = 28580. S09 drops out by its kind. The result is
// worked out from the seeds and not from the database, so it stands apart from the server's own
// counting.
Tally tally(const std::function<bool(const SeedOrder&)>& keep) {
    Tally t;
    for (const SeedOrder& o : kOrders) {
        if (o.kind != 2 || !keep(o))
            continue;
        ++t.all;
        // Cancelled orders and inquiries have to be counted before the skip below, which leaves
        // only completed ones.
        t.cancelled += o.status == 9;
        t.inquiries += o.status == 5;
        if (!completed(o))
            continue;
        ++t.done;
        (o.mart ? t.doneMart : t.doneFood) += 1;
        t.goods += o.goods;
        (o.mart ? t.goodsMart : t.goodsFood) += o.goods;
        t.fees += o.serviceFee;
        t.agency += o.agencyFee;
        ++t.pay[o.pay];
        if (o.pay == Card) {
            ++t.card;
            t.cardAmount += o.goods + o.serviceFee + o.agencyFee;
        }
        t.hours.append(acceptedAt(o).time().hour());
    }
    return t;
}

// A test needs open() before it touches a page: it seeds, logs in and builds the window the
// helpers work on. Pages 0 to 3 are the branch day, month, hour and weekday pages, 4 to 7 the same
// four for stores.
class StatWindowTest : public DemoProgramTest {
protected:
    void TearDown() override {
        window.reset();
        // A ScriptedSender is a local of its test and is gone once TearDown runs, so the pointer
        // to it is cleared before the base class goes on.
        setRequestSender(nullptr);
        DemoProgramTest::TearDown();
    }

    // Writes to the demo database directly. The mart is the lowest store code of the branch other
    // than kStoreR, so the branch needs a second store.
    void seedOrders() {
        Db db;
        db.open(session->dbPath());
        martStore = db.scalar(QStringLiteral("SELECT MIN(st_code) FROM stores WHERE br_code = ? AND st_code <> ?"),
                              {kBranch, kStoreR});
        db.run(QStringLiteral("UPDATE stores SET category = 'R' WHERE st_code = ?"), {kStoreR});
        db.run(QStringLiteral("UPDATE stores SET category = 'M' WHERE st_code = ?"), {martStore});
        const QString branchName = db.scalar(QStringLiteral("SELECT name FROM branches WHERE br_code = ?"), {kBranch});
        for (const SeedOrder& o : kOrders) {
            const int total = o.goods + o.serviceFee + o.agencyFee;
            // The whole sum lands in the column of the order's own way of paying and 0 in the
            // other three: S01 has 12345 + 500 + 3000 = 15845 in cash_amt.
            const auto amount = [&](Pay p) { return QString::number(o.pay == p ? total : 0); };
            // Values bind by position: 17 columns take 16 values, because the distributor code
            // 10001 is written into the statement. The store's code goes into store_group.
            db.run(QStringLiteral("INSERT INTO orders(order_no, kind, status, ord_hd_code, ord_br_code, ord_br_name, "
                                  "store_group, accept_at, cust_tel1, goods_amt, service_fee, agency_fee, cash_amt, "
                                  "card_amt, mileage_amt, credit_amt, changed_at) "
                                  "VALUES(?,?,?,'10001',?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {QString::fromLatin1(o.no), QString::number(o.kind), QString::number(o.status), kBranch, branchName,
                    o.mart ? martStore : kStoreR, QString::fromLatin1(o.at), QString::fromLatin1(o.customer),
                    QString::number(o.goods), QString::number(o.serviceFee), QString::number(o.agencyFee),
                    amount(Cash), amount(Card), amount(Mileage), amount(Credit), QString::fromLatin1(o.at)});
        }
    }

    // Seeding comes before the login and the download, so the orders and store categories are in
    // place when the first page asks for them. The id decides which half of the tabs the window
    // shows.
    void open(const QString& id) {
        seedOrders();
        logInAndDownload(id);
        window = std::make_unique<TfrmSTT>();
        window->show();
    }

    StatPage* page(int index) const { return window->page(index); }
    void show(int index) const { window->pages()->setCurrentWidget(page(index)->pane()); }
    // names and codes are parallel lists: the code is looked up in one and the same index is set
    // in the other. Qt sends activated only for a user's own choice, not for setCurrentIndex(), so
    // it is emitted by hand for the code that reacts to a click. On an unknown code the assertion
    // leaves this helper only, and the calling test runs on.
    void choose(QComboBox* names, QComboBox* codes, const QString& code) {
        const int at = codes->findText(code);
        ASSERT_GE(at, 0) << code.toStdString();
        names->setCurrentIndex(at);
        emit names->activated(at);
    }
    void searchDays(int index, const QDate& from, const QDate& to) {
        show(index);
        page(index)->dtpFrom->setDate(from);
        page(index)->dtpTo->setDate(to);
        page(index)->btnSearch->click();
    }
    ListGridModel* model(int index) const { return page(index)->pane()->model(); }
    // Reads the stored value, which has no thousands separators. Text that is not a whole number
    // comes back as 0, so shares are read as text or as a double instead.
    qint64 cell(int index, int row, int column) const { return model(index)->value(row, column).toLongLong(); }
    QString text(int index, int row, int column) const { return model(index)->value(row, column); }
    QString footer(int index, int column) const {
        QLabel* label = page(index)->pane()->grid()->footerLabel(column);
        // A column without a footer label gives a marker of its own, which tells it apart from a
        // label that is empty.
        return label ? label->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<TfrmSTT> window;
    QString martStore;
};

QStringList messages(const BoxResponder& boxes) {
    QStringList out;
    for (const ShownBox& box : boxes.shown())
        out.append(box.message);
    return out;
}

bool sawMessageContaining(const BoxResponder& boxes, const QString& part) {
    return messages(boxes).join(QLatin1Char('\n')).contains(part);
}

// An unknown code gives an empty string, which cannot equal a real branch code and so fails the
// comparison in the test.
QString branchOfStore(const QString& code) {
    for (qsizetype r = 0; r < g_StoreList.count(); ++r)
        if (g_StoreList.at(r).StCode() == code)
            return g_StoreList.at(r).BrCode();
    return QString();
}

QString grouped(qint64 v) {
    // The C locale leaves out group separators by default; resetting the number options brings
    // them back, so 28580 becomes 28,580.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(v);
}

TEST_F(StatWindowTest, ABranchUserSeesTheBranchDayFiguresWithAveragesSharesAndFooters) {
    open(QStringLiteral("branch30"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window->pages()->isTabVisible(i), i < 4) << i;
    EXPECT_EQ(window->currentPane(), page(0)->pane());
    EXPECT_EQ(page(0)->cboBrName->currentText(), QStringLiteral("전체")) << "the own branch is not chosen";
    EXPECT_FALSE(page(0)->cboHdName->isEnabled());
    choose(page(0)->cboBrName, page(0)->cboBrCode, kBranch);
    searchDays(0, kDay, kDay);
    // values() holds what the last search sent: distributor, branch, service kind, first and last
    // day.
    EXPECT_EQ(page(0)->values(), (QStringList{QStringLiteral("10001"), kBranch, QStringLiteral("2"),
                                              QStringLiteral("2020-03-10"), QStringLiteral("2020-03-10")}));
    ASSERT_EQ(model(0)->recordCount(), 1) << messages(boxes).join(QLatin1Char('\n')).toStdString();

    const Tally t = tally([](const SeedOrder& o) { return businessDay(o) == kDay; });
    EXPECT_EQ(text(0, 0, 0), QStringLiteral("0")) << "No counts from 0";
    EXPECT_EQ(text(0, 0, 1), page(0)->cboHdName->currentText());
    EXPECT_EQ(text(0, 0, 3), QStringLiteral("2020-03-10"));
    // The goods average is 28580 / 4 = 7145, or 714.5 tens, and the half goes to the even 714,
    // giving 7140. Columns 28 to 31 rest on a hand count: S01, S03 and S06 are the three orders of
    // two new customers, S02 is the one order of a known customer, and three customers have
    // completed an order so far.
    const qint64 expected[][2] = {
        {4, t.goods},     {5, t.goodsMart},  {6, t.goodsFood},  {7, statfig::averageToTens(t.goods, t.done)},
        {8, statfig::averageToTens(t.goodsMart, t.doneMart)},   {9, statfig::averageToTens(t.goodsFood, t.doneFood)},
        {10, t.done},     {11, t.doneMart},  {12, t.doneFood},  {13, t.fees},
        {14, statfig::averageToTens(t.fees, t.done)},           {15, t.agency},
        {16, statfig::averageToTens(t.agency, t.done)},         {17, t.done},
        {18, t.pay[Cash]}, {19, t.pay[Card]}, {20, t.pay[Mileage]}, {21, t.pay[Credit]},
        {26, t.cancelled}, {27, t.inquiries},
        // 01041110001 and 01041110005 first completed this day (three orders), 01041110002 the day before.
        {28, 3}, {29, t.done - 3}, {30, 2}, {31, 3},
    };
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(cell(0, 0, int(column)), value) << "column " << column;
        EXPECT_EQ(model(0)->data(model(0)->index(0, int(column))).toString(), grouped(value)) << "column " << column;
    }
    EXPECT_EQ(model(0)->data(model(0)->index(0, 18)).toString(), QStringLiteral("1"));
    const double cashShare = statfig::sharePercent(t.pay[Cash], t.done);
    EXPECT_EQ(model(0)->data(model(0)->index(0, 22)).toString(), QString::number(cashShare, 'f', 1));
    // One order of a known customer over three customers so far, 33.3.
    EXPECT_EQ(model(0)->data(model(0)->index(0, 32)).toString(),
              QString::number(statfig::sharePercent(t.done - 3, 3), 'f', 1));

    // With one row each sum equals the cell above it, averages included.
    for (int column : {4, 7, 8, 9, 13, 15, 17, 21, 26, 31})
        EXPECT_EQ(footer(0, column), grouped(cell(0, 0, column))) << "footer " << column;
    // Columns 14 and 16 are averages without a sum, although the averages in 7 to 9 have one.
    for (int column : {14, 16, 22, 25, 32})
        EXPECT_EQ(footer(0, column), QStringLiteral("<none>")) << "no footer on " << column;
}

TEST_F(StatWindowTest, MonthHourAndWeekdayPagesCountTheSameOrders) {
    open(QStringLiteral("branch30"));
    // The month page: every business day of March.
    show(1);
    choose(page(1)->cboBrName, page(1)->cboBrCode, kBranch);
    for (QComboBox* year : {page(1)->cboFromYear, page(1)->cboToYear})
        year->setCurrentText(QStringLiteral("2020"));
    for (QComboBox* month : {page(1)->cboFromMonth, page(1)->cboToMonth})
        month->setCurrentText(QStringLiteral("03"));
    page(1)->btnSearch->click();
    EXPECT_EQ(page(1)->values().mid(3), (QStringList{QStringLiteral("2020-03"), QStringLiteral("2020-03")}));
    ASSERT_EQ(model(1)->recordCount(), 1);
    // March adds S07 of the 9th and S08, which opens the 11th at 09:00, to the four of kDay: 6
    // completed orders with goods of 38580.
    const Tally month = tally([](const SeedOrder& o) { return businessDay(o).month() == 3; });
    EXPECT_EQ(text(1, 0, 3), QStringLiteral("2020-03"));
    EXPECT_EQ(cell(1, 0, 10), month.done);
    EXPECT_EQ(cell(1, 0, 4), month.goods);

    // The hour page: 24 slots from 09~10, the completed orders in the slot of their hour.
    choose(page(2)->cboBrName, page(2)->cboBrCode, kBranch);
    searchDays(2, kDay, kDay);
    ASSERT_EQ(model(2)->recordCount(), 1);
    const Tally day = tally([](const SeedOrder& o) { return businessDay(o) == kDay; });
    EXPECT_EQ(text(2, 0, 3), QString::number(day.done));
    EXPECT_EQ(text(2, 0, 4), QStringLiteral("100"));
    qint64 inSlots = 0;
    for (int k = 0; k < 24; ++k) {
        // Slot k covers the hour (9 + k) % 24, so the order of 10:15 is in slot 1, 23:30 in slot
        // 14, 02:10 in slot 17 and 08:59:59 in slot 23.
        const qint64 n = day.hours.count((9 + k) % 24);
        EXPECT_EQ(cell(2, 0, 5 + 2 * k), n) << "slot " << k;
        EXPECT_DOUBLE_EQ(model(2)->value(0, 6 + 2 * k).toDouble(), statfig::sharePercent(n, day.done)) << k;
        inSlots += cell(2, 0, 5 + 2 * k);
    }
    EXPECT_EQ(inSlots, day.done);
    EXPECT_EQ(model(2)->spec().columns.at(5 + 2 * 17).band, QStringLiteral("02~03"));

    // The weekday page: a Tuesday's orders under "화".
    choose(page(3)->cboBrName, page(3)->cboBrCode, kBranch);
    searchDays(3, kDay, kDay);
    ASSERT_EQ(model(3)->recordCount(), 1);
    // S03 and S06 were accepted on a Wednesday morning but count for Tuesday, so all four orders
    // stand under slot 1 and the other days are 0.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(cell(3, 0, 5 + 2 * k), k == 1 ? day.done : 0) << model(3)->spec().columns.at(5 + 2 * k).band.toStdString();
    EXPECT_EQ(model(3)->spec().columns.at(7).band, QStringLiteral("화"));
}

TEST_F(StatWindowTest, AStoreUserSeesTheStorePagesAndChoosesAStoreByBranch) {
    open(QStringLiteral("store20"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window->pages()->isTabVisible(i), i >= 4) << i;
    EXPECT_EQ(window->currentPane(), page(4)->pane());

    // Before any branch click the store lists are empty and the store goes out empty.
    EXPECT_EQ(page(4)->cboStName->count(), 0);
    searchDays(4, kDay, kDay);
    // The empty branch and store are no error: the server narrows the result by the user id sent
    // along.
    EXPECT_EQ(page(4)->values().mid(0, 3), (QStringList{QString(), QString(), QStringLiteral("store20")}));
    ASSERT_EQ(model(4)->recordCount(), 1) << "store20 reaches its own store only";

    choose(page(4)->cboBrName, page(4)->cboBrCode, kBranch);
    EXPECT_EQ(page(4)->cboStName->itemText(0), QStringLiteral("전체"));
    EXPECT_GE(page(4)->cboStName->count(), 2);
    // Index 0 is the entry for all stores and has no branch to compare.
    for (int i = 1; i < page(4)->cboStCode->count(); ++i)
        EXPECT_EQ(branchOfStore(page(4)->cboStCode->itemText(i)), kBranch);
    choose(page(4)->cboStName, page(4)->cboStCode, kStoreR);
    page(4)->btnSearch->click();
    ASSERT_EQ(model(4)->recordCount(), 1);
    // S01, S03 and S04 remain: 3 orders, 2 completed, goods 13580 and an average of 6790. The one
    // card order of the day, S02, belongs to the mart, so columns 8 and 9 are expected to be 0.
    const Tally t = tally([](const SeedOrder& o) { return businessDay(o) == kDay && !o.mart; });
    EXPECT_EQ(text(4, 0, 3), QStringLiteral("2020-03-10"));
    const qint64 expected[][2] = {{4, t.all},  {5, t.done},       {6, t.goods},
                                  {7, statfig::averageToTens(t.goods, t.done)},
                                  {8, t.card}, {9, t.cardAmount}};
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(cell(4, 0, int(column)), value) << "column " << column;
        EXPECT_EQ(footer(4, int(column)), grouped(value)) << "footer " << column;
    }
    EXPECT_EQ(footer(4, 10), QStringLiteral("<none>"));

    // The month page counts the store's March; the hour page puts the day's orders in their slots.
    show(5);
    choose(page(5)->cboBrName, page(5)->cboBrCode, kBranch);
    choose(page(5)->cboStName, page(5)->cboStCode, kStoreR);
    for (QComboBox* year : {page(5)->cboFromYear, page(5)->cboToYear})
        year->setCurrentText(QStringLiteral("2020"));
    for (QComboBox* month : {page(5)->cboFromMonth, page(5)->cboToMonth})
        month->setCurrentText(QStringLiteral("03"));
    page(5)->btnSearch->click();
    ASSERT_EQ(model(5)->recordCount(), 1);
    // S01, S03, S04, S07 and S08 count here, 5 orders of which 4 are completed.
    const Tally march = tally([](const SeedOrder& o) { return businessDay(o).month() == 3 && !o.mart; });
    EXPECT_EQ(text(5, 0, 3), QStringLiteral("2020-03"));
    EXPECT_EQ(cell(5, 0, 4), march.all);
    EXPECT_EQ(cell(5, 0, 5), march.done);
    // Page 5 is in front at this point, so the result speaks for the button itself and not for a
    // tab that is hidden behind another.
    EXPECT_FALSE(page(5)->rbQuick->isVisible()) << "no quick service on the store pages";

    choose(page(6)->cboBrName, page(6)->cboBrCode, kBranch);
    choose(page(6)->cboStName, page(6)->cboStCode, kStoreR);
    searchDays(6, kDay, kDay);
    ASSERT_EQ(model(6)->recordCount(), 1);
    EXPECT_EQ(text(6, 0, 2), page(6)->cboStName->currentText());
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(cell(6, 0, 5 + 2 * k), t.hours.count((9 + k) % 24)) << "slot " << k;

    choose(page(7)->cboBrName, page(7)->cboBrCode, kBranch);
    choose(page(7)->cboStName, page(7)->cboStCode, kStoreR);
    searchDays(7, kDay, kDay);
    ASSERT_EQ(model(7)->recordCount(), 1);
    EXPECT_EQ(text(7, 0, 3), QString::number(t.done));
    EXPECT_EQ(cell(7, 0, 5 + 2 * 1), t.done);
}

TEST_F(StatWindowTest, ExcelDownloadOffersThePageNameAndWritesTheBandedGrid) {
    open(QStringLiteral("branch30"));
    choose(page(0)->cboBrName, page(0)->cboBrCode, kBranch);
    searchDays(0, kDay, kDay);
    ASSERT_EQ(model(0)->recordCount(), 1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("stat.xls"));
    const SaveDialogAnswer save(file);
    page(0)->btnExcel->click();
    EXPECT_EQ(save.offered(), page(0)->cboBrName->currentText() + QStringLiteral(" 지사 일별 통계.xls"));
    const QJsonObject book = readXlsWorkbook(file);
    ASSERT_EQ(readFaults(book), QString());
    const QJsonArray rows = book[QStringLiteral("sheets")][0][QStringLiteral("cells")].toArray();
    const auto cell = [&rows](int r, int c) { return rows.at(r).toArray().at(c).toArray().at(1).toVariant(); };
    // Band row, caption row and the single data row; the footer sums are not exported.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(cell(0, 4).toString(), QStringLiteral("상품매출액"));
    EXPECT_EQ(cell(1, 4).toString(), QStringLiteral("전체"));
    // The cancelled column has a band but an empty caption, so its text stands in the first row.
    EXPECT_EQ(cell(0, 26).toString(), QStringLiteral("취소"));
    // this-> is needed because the local lambda hides the fixture's cell().
    EXPECT_EQ(cell(2, 4).toDouble(), double(this->cell(0, 0, 4)));
}

// Calls the procedures directly and not through a page, so the refusal has to come from the
// server, which holds the codes against the logged-in user. In the window the distributor combo is
// disabled for branch30, so a page could not send 10002.
TEST_F(StatWindowTest, ACallCraftedForAnotherDistributorIsRefused) {
    open(QStringLiteral("branch30"));
    boxes.clear();
    ProcCall call(QStringLiteral("SP_CSC_0805_GET_BR_DAY"));
    call.set(u"hdCode", QStringLiteral("10002"))
        .set(u"brCode", QString())
        .set(u"serviceKind", QStringLiteral("2"))
        .set(u"startDate", QStringLiteral("2020-03-10"))
        .set(u"endDate", QStringLiteral("2020-03-10"));
    const ProcResult result = RunProc(call);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.rows.isEmpty());
    EXPECT_TRUE(result.failure.contains(QStringLiteral("조회할 수 없는 총판입니다."))) << result.failure.toStdString();

    // The store procedure is refused by branch: 20002 is not one that branch30 may read.
    ProcCall store(QStringLiteral("SP_CSC_0806_GET_ST_DAY"));
    store.set(u"brCode", QStringLiteral("20002"))
        .set(u"stCode", QString())
        .set(u"userId", QStringLiteral("branch30"))
        .set(u"serviceKind", QStringLiteral("2"))
        .set(u"startDate", QStringLiteral("2020-03-10"))
        .set(u"endDate", QStringLiteral("2020-03-10"));
    const ProcResult other = RunProc(store);
    EXPECT_FALSE(other.ok);
    EXPECT_TRUE(other.failure.contains(QStringLiteral("조회할 수 없는 지사입니다."))) << other.failure.toStdString();
}

TEST_F(StatWindowTest, PeriodsDefaultPresetsAndChecks) {
    Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(8, 59)));
    open(QStringLiteral("branch30"));
    // Before 09:00 on the 1st the business day is the 30th of November.
    EXPECT_EQ(page(0)->dtpFrom->date(), QDate(2026, 11, 1));
    EXPECT_EQ(page(0)->dtpTo->date(), QDate(2026, 11, 29));
    EXPECT_EQ(page(1)->cboFromYear->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(page(1)->cboToMonth->currentText(), QStringLiteral("11"));
    EXPECT_EQ(page(1)->cboToYear->itemText(page(1)->cboToYear->count() - 1), QString());
    EXPECT_EQ(page(1)->cboFromYear->itemText(page(1)->cboFromYear->count() - 1), QStringLiteral("2035"));

    // The defaults are taken when a window is built, so moving the clock needs a new one.
    window.reset();
    Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    window = std::make_unique<TfrmSTT>();
    window->show();
    EXPECT_EQ(page(0)->dtpFrom->date(), QDate(2026, 12, 1));
    EXPECT_EQ(page(0)->dtpTo->date(), QDate(2026, 11, 30)) << "from after to, kept as it is";
    // A period that ends before it starts is refused here rather than failing at the server.
    boxes.clear();
    page(0)->btnSearch->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("기간의 끝이 시작보다 앞설 수 없습니다.")));
    // The new window has not searched yet, so values() stays empty unless this click sent
    // something.
    EXPECT_TRUE(page(0)->values().isEmpty()) << "nothing went to the server";

    // Presets: "오늘" only where the page is not an hour page.
    const auto offered = [this](int index, const QString& caption) {
        for (QAction* item : page(index)->presetMenu()->actions())
            if (item->text() == caption)
                return item->isVisible();
        return false;
    };
    EXPECT_TRUE(offered(0, QStringLiteral("오늘")));
    EXPECT_FALSE(offered(2, QStringLiteral("오늘")));
    EXPECT_TRUE(offered(2, QStringLiteral("어제")));
    // The action at index 2 is the week preset, seven days back from its end: 30 November gives 23
    // November.
    page(3)->presetMenu()->actions().at(2)->trigger();   // 최근일주일
    EXPECT_EQ(page(3)->dtpFrom->date(), QDate(2026, 11, 23));
    EXPECT_EQ(page(3)->dtpTo->date(), QDate(2026, 11, 30));

    // A typed date must lie before today; the focus goes back to the edit.
    show(0);
    // hasFocus() is true only in the active window, so the window is made active before focus is
    // checked.
    QApplication::setActiveWindow(window.get());
    // The second date is only a flag: an invalid one marks a refusal and QDate(1, 1, 1), being
    // valid, marks an accepted date. The clock stands on 1 December, so that day and the next are
    // refused and 30 November passes.
    const QDate rules[][2] = {{QDate(2026, 12, 1), QDate()}, {QDate(2026, 12, 2), QDate()}, {QDate(2026, 11, 30), QDate(1, 1, 1)}};
    for (const auto& rule : rules) {
        boxes.clear();
        page(0)->dtpTo->setFocus();
        page(0)->dtpTo->setDate(rule[0]);
        // Moving the focus away ends the typing and sets off the check. The events are then run so
        // that a focus sent back to the edit has arrived before hasFocus() is read.
        page(0)->btnSearch->setFocus();
        QCoreApplication::processEvents();
        const bool refused = !rule[1].isValid();
        EXPECT_EQ(boxes.sawMessage(QStringLiteral("기간은 어제일자까지만 가능합니다.")), refused) << rule[0].toString().toStdString();
        EXPECT_EQ(page(0)->dtpTo->hasFocus(), refused);
    }

    // An empty to-year sends nothing.
    ScriptedSender sender;
    // From here on requests go to the recording sender, and its empty list at the end proves that
    // neither refused search sent one.
    setRequestSender(&sender);
    show(1);
    page(1)->cboToYear->setCurrentIndex(page(1)->cboToYear->count() - 1);
    boxes.clear();
    page(1)->btnSearch->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("기간이 잘못되었습니다.")));
    // Months the wrong way round are refused as days are.
    page(1)->cboFromYear->setCurrentText(QStringLiteral("2026"));
    page(1)->cboFromMonth->setCurrentText(QStringLiteral("12"));
    page(1)->cboToYear->setCurrentText(QStringLiteral("2026"));
    page(1)->cboToMonth->setCurrentText(QStringLiteral("11"));
    boxes.clear();
    page(1)->btnSearch->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("기간의 끝이 시작보다 앞설 수 없습니다.")));
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(StatWindowTest, APageThatDoesNotParseIsReportedOnceAfterTheRowsOfTheNext) {
    open(QStringLiteral("branch30"));
    ScriptedSender sender;
    // Login and download ran against the demo server; the scripted replies take over only now and
    // are handed out in order.
    setRequestSender(&sender);
    const QString S = kFieldSep;
    // The day layout reads c0 to c21, so 24 values leave no field of it empty.
    QStringList row(24, QStringLiteral("1"));
    row[2] = QStringLiteral("강남지사");
    // The first reply cannot be parsed and the search goes on to the second. That one holds a full
    // row and an empty row, which splits into a single column and gives no record.
    sender.replies = {QStringLiteral("<Mirelo><broken"), replyPageText(QStringLiteral("1"), {row.join(S) + S, QString()})};
    boxes.clear();
    searchDays(0, kDay, kDay);
    EXPECT_EQ(model(0)->recordCount(), 1) << "the row of one column is passed over";
    // Comparing the whole list shows that the message came exactly once.
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("전문 Error입니다. 다시조회하여주십시요.")});
    EXPECT_TRUE(sender.requests.first().contains(QStringLiteral("SP_CSC_0805_GET_BR_DAY")));

    // An empty reply: the page's own failure text; a refused request: the receive error.
    sender.replies = {replyPageText(QStringLiteral("1"), {})};
    boxes.clear();
    page(0)->btnSearch->click();
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("지사 일별통계를 가져오는데 실패하였습니다.")});
    sender.open = false;
    boxes.clear();
    page(0)->btnSearch->click();
    EXPECT_EQ(messages(boxes), QStringList{kReceiveError});
    // No row of an earlier search stays in the grid after a failed one.
    EXPECT_EQ(model(0)->recordCount(), 0);
}

} // namespace
