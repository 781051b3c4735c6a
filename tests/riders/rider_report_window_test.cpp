// The rider reports on screen: the profit page and its hand-over to the profit detail, the
// detail itself and the monthly attendance page, first over a replaced link, then against
// the demo server.
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/date_text.h"
#include "core/ui/list_grid.h"
#include "riders/rider_attendance.h"
#include "riders/rider_date_menu.h"
#include "riders/rider_profit.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor18.h"
#include "tests/support/exported_book.h"
#include "tests/support/request_text.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/riders/demo_branches.h"
#include "tests/riders/rider_window_fixture.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/save_dialog_answer.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The link replaced: every request is kept and answered with the pages a test sets, each a
// return code and its rows.
class ReportSender : public RequestSender {
public:
    // Code 1 is an accepted page; a test sets -1 for one the server refuses.
    struct Page {
        QString code = QStringLiteral("1");
        QList<QStringList> rows;
    };
    // Sending itself always succeeds with error code 0. A test stages trouble through the pages
    // instead: an empty list, a refusing code or malformed rows.
    bool SendRequest(const QString& request, QStringList& out, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        out.clear();
        for (const Page& page : pages) {
            QStringList joined;
            for (const QStringList& r : page.rows)
                joined.append(r.size() == 1 ? r.at(0) : r.join(S) + S);
            out.append(replyPageText(page.code, joined));
        }
        return true;
    }
    void answer(const QList<QStringList>& rows) { pages = {Page{QStringLiteral("1"), rows}}; }

    // One accepted page without rows, so a search in a test that sets no answer still gets a valid
    // reply.
    QList<Page> pages = {Page{}};
    QStringList requests;
};

void focusIn(QWidget* box) {
    // The event is handed to the box directly, so the window needs neither to be shown nor to be
    // active.
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &event);
}

QStringList profitRow(const QString& rider, const QString& branch) {
    // These amounts give a profit of 3,000 + 30,000 - 300 - 3,000 = 29,700 and a company deposit
    // of 41,700 with the 12,000 of cash goods.
    return {"강남지사", "001", rider, "김민준", "15000", "12", "3000", "30000", "-300", "-3000", branch, "12000"};
}

QStringList shownRow(const QAbstractItemModel* model, int row) {
    QStringList out;
    // Reads the display text, with its thousands separators, and includes hidden columns;
    // model->value() is used where the stored text matters.
    for (int c = 0; c < model->columnCount(); ++c)
        out.append(model->index(row, c).data().toString());
    return out;
}

class ReportWindowTest : public RiderWindowFixture<ReportSender> {
protected:
    void selectProfitRow(int row) {
        QTableView* view = window->cxGridWkProfitInfo;
        view->setCurrentIndex(view->model()->index(row, 1));
    }
};

// ---- Profit ----

TEST_F(ReportWindowTest, ProfitSendsBoundsStatusAndOneCriterion) {
    window->AdvEdit3->setText(QStringLiteral("김"));
    focusIn(window->AdvEdit5);
    EXPECT_TRUE(window->AdvEdit3->text().isEmpty()) << "entering a box empties the three";
    window->AdvEdit5->setText(QStringLiteral("01030011110"));
    QTest::keyClick(window->AdvEdit5, Qt::Key_Return);
    EXPECT_TRUE(sender.requests.isEmpty()) << "Enter does not search on this page";
    window->btnWkProfitSearch->click();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests.at(0)), QStringLiteral("SP_CSC_0431_V_20140206"));
    EXPECT_EQ(placeholdersOf(sender.requests.at(0)), 11);
    // With the clock on 5 March, the untouched period is the week from 26 February 09:00 to 5
    // March 09:00. The third box gives criterion 3, and the name typed first must not be sent.
    EXPECT_EQ(requestValues(sender.requests.at(0)).mid(0, 7),
              (QStringList{"10001", "20001", "20140226090000", "20140305090000", "01", "3", "01030011110"}));
}

TEST_F(ReportWindowTest, ProfitRowsShowTheSumsAndTheFooters) {
    // The second rider's cash is no number, so it counts 0 in the line and in the footer. The
    // third row, a single field, makes no line at all.
    QStringList other = profitRow(QStringLiteral("W0102"), QStringLiteral("20001"));
    other[4] = QStringLiteral("없음");
    sender.answer({profitRow(QStringLiteral("W0101"), QStringLiteral("20001")), other, {QStringLiteral("x")}});
    window->btnWkProfitSearchClick();
    ListGridModel* model = window->profitGrid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(shownRow(model, 0),
              (QStringList{"1", "강남지사", "001", "W0101", "김민준", "15,000", "12", "3,000", "30,000", "-300",
                           "-3,000", "29,700", "20001", "12,000", "41,700"}));
    EXPECT_EQ(model->index(1, 5).data().toString(), QStringLiteral("0"));
    EXPECT_TRUE(window->cxGridWkProfitInfo->isColumnHidden(profit_col::BranchCode));
    // Each sum is twice the line's figure, for instance 2 * 29,700 = 59,400, except the cash,
    // where only the first rider has an amount.
    const struct {
        int column;
        const char* sum;
    } footers[] = {{5, "15,000"}, {6, "24"},      {7, "6,000"},   {8, "60,000"}, {9, "-600"},
                   {10, "-6,000"}, {11, "59,400"}, {13, "24,000"}, {14, "83,400"}};
    for (const auto& f : footers)
        EXPECT_EQ(model->footerText(f.column), QString::fromUtf8(f.sum)) << f.column;
    // The branch code is made of digits but is no amount, so its footer stays empty.
    EXPECT_EQ(model->footerText(profit_col::BranchCode), QString());
}

TEST_F(ReportWindowTest, DetailHandOverNeedsAFocusedRowAndKeepsTheBranchCode) {
    window->btnWorkProfitDetail->click();
    EXPECT_FALSE(frm_WOR18) << "nothing without a row";
    EXPECT_TRUE(sender.requests.isEmpty());

    sender.answer({profitRow(QStringLiteral("W0101"), QStringLiteral("00123")),
                   profitRow(QStringLiteral("W0102"), QStringLiteral("20001"))});
    window->btnWkProfitSearchClick();
    // The period is changed after the search. The request checked below carries these dates, so
    // the detail reads the boxes when it is opened and not the period the list was loaded with.
    window->dtpWkProfitFrom->setDate(QDate(2014, 3, 1));
    window->dtpWkProfitTo->setDate(QDate(2014, 3, 4));
    selectProfitRow(0);
    // Drops the list's own request, so that the one counted below is the detail's.
    sender.requests.clear();
    window->btnWorkProfitDetail->click();
    ASSERT_TRUE(frm_WOR18);
    // Kept to check later that a second hand-over reuses this object.
    Tfrm_WOR18* detail = frm_WOR18;
    EXPECT_EQ(detail->parentWidget(), window.get());
    EXPECT_TRUE(detail->isVisible());
    EXPECT_TRUE(detail->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(detail->BranchCode, QStringLiteral("00123"));
    EXPECT_EQ(detail->WorkerCode, QStringLiteral("W0101"));
    EXPECT_EQ(detail->edtWorkName->text(), QStringLiteral("김민준"));
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests.at(0)), QStringLiteral("SP_CSC_0432_GET_WK_PROFIT_DTIL"));
    EXPECT_EQ(placeholdersOf(sender.requests.at(0)), 8);
    EXPECT_EQ(requestValues(sender.requests.at(0)).mid(0, 4),
              (QStringList{"00123", "W0101", "20140301090000", "20140304090000"}));

    // A double click on another row opens the same window for that rider.
    detail->close();
    // Closing hides the window without deleting it, which is why this pointer can still be used
    // below.
    EXPECT_FALSE(detail->isVisible());
    QTableView* view = window->cxGridWkProfitInfo;
    // The double click needs a real cell position, so the page must be in front and the window
    // exposed before visualRect is asked.
    window->cxPageControl1->setCurrentWidget(window->tabWkProfit);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect cell = view->visualRect(view->model()->index(1, 2));
    // A double click starts with a click, which makes the row current.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(frm_WOR18.data(), detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->WorkerCode, QStringLiteral("W0102"));
    EXPECT_EQ(requestValues(sender.requests.last()).mid(0, 2), (QStringList{"20001", "W0102"}));

    // Closing the rider window closes the detail with it.
    QCloseEvent closing;
    QApplication::sendEvent(window.get(), &closing);
    EXPECT_FALSE(detail->isVisible());
}

TEST_F(ReportWindowTest, ProfitExcelFileHoldsTheShownColumns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    sender.answer({profitRow(QStringLiteral("W0101"), QStringLiteral("20001"))});
    window->btnWkProfitSearchClick();
    const QString file = dir.filePath(QStringLiteral("profit.xls"));
    // Presses the button, answers the save dialog with this path and reads the written book back.
    const ExportedBook book = exportTo(window->btnWorkProfitExcelSave, file);
    EXPECT_EQ(book.offered, QStringLiteral("기사수익.xls"));
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    // The heading row and one rider.
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 2);
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    // The profit is column 11 in the file as in the grid, because the hidden branch code comes
    // only after it, at 12.
    EXPECT_EQ(cells[0][11].toArray(), (QJsonArray{kXlrdText, QStringLiteral("기사수익")}));
    // Written as a number, not as the grouped text 29,700 that the grid shows.
    EXPECT_EQ(cells[1][11].toArray(), (QJsonArray{kXlrdNumber, 29700.0}));
}

// ---- The profit detail ----

class ProfitDetailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The replaced link and the fixed clock are in place before the window is built, so that
        // it can neither reach a server nor see the real date. 09:30 lies after the 09:00 change
        // of day, so the business day is 5 March.
        setRequestSender(&sender);
        Clock::setFixed(QDateTime(QDate(2014, 3, 5), QTime(9, 30)));
        detail = std::make_unique<Tfrm_WOR18>();
        // Set by hand here; in the program the profit page hands both codes over.
        detail->BranchCode = QStringLiteral("20001");
        detail->WorkerCode = QStringLiteral("W0101");
    }
    void TearDown() override {
        // The window is destroyed while the sender is still installed, and the clock is released
        // last, so that neither reaches a later test.
        detail.reset();
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
    }
    ReportSender sender;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_WOR18> detail;
};

TEST_F(ProfitDetailTest, OneDaySpansOneBusinessDayAndRowsKeepTheAmount) {
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("기사수익 상세"));
    EXPECT_EQ(detail->lbReqBankCaption->text(), QStringLiteral("기사수익 상세"));
    detail->dtpWkProfitFrom->setDate(QDate(2014, 2, 28));
    // Both ends are sent with 09:00, so two neighbouring dates make exactly one business day, here
    // across the end of a month.
    detail->dtpWkProfitTo->setDate(QDate(2014, 3, 1));
    sender.answer({{"2014-02-28 10:00:00", "배달대행", "-300.00", "12000", "9012001", "정지사"},
                   {"2014-02-28 11:00:00", "봉사료", "-50", "없음", "x", "정지사"},
                   {"2014-02-28 12:00:00", "기사캐쉬자동차감", "-2000", "-1281", "", "정지사"},
                   {"2014-02-28 13:00:00", "입금", "1234567.5", "1233286", "", "정지사"},
                   {QStringLiteral("lonely")}});
    detail->btnWkProfitSearch->click();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(requestValues(sender.requests.at(0)).mid(2, 2), (QStringList{"20140228090000", "20140301090000"}));
    const ListGridModel* model = detail->detailGrid()->model();
    // The row of a single field is left out.
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(shownRow(model, 0).mid(0, 7),
              (QStringList{"1", "2014-02-28 10:00:00", "배달대행", "-300.00", "12,000", "9,012,001", "정지사"}));
    // The unreadable balance and order number show 0, while the amount stays as sent.
    EXPECT_EQ(shownRow(model, 1).mid(3, 3), (QStringList{"-50", "0", "0"}));
    // The amount is grouped as the balance beside it, its decimals as they came.
    EXPECT_EQ(shownRow(model, 2).mid(3, 2), (QStringList{"-2,000", "-1,281"}));
    EXPECT_EQ(shownRow(model, 3).mid(3, 2), (QStringList{"1,234,567.5", "1,233,286"}));
    // Seven columns are shown; the last two belong to the model only and are hidden.
    EXPECT_EQ(model->columnCount(), 9);
    EXPECT_TRUE(detail->cxGridWkProfitDetail->isColumnHidden(7));
    EXPECT_TRUE(detail->cxGridWkProfitDetail->isColumnHidden(8));
}

TEST_F(ProfitDetailTest, WithoutBothCodesNothingIsSentAndTheRowsStay) {
    // Fills one row first, so that a search which wrongly cleared the grid would be noticed below.
    sender.answer({{"2014-03-05 10:00:00", "배달대행", "-300", "12000", "1", "정지사"}});
    detail->btnWkProfitSearchClick();
    ASSERT_EQ(detail->detailGrid()->model()->rowCount(), 1);
    // Runs once for each code through a pointer to the member. Both are set again at the start of
    // a round, so that exactly one is empty.
    for (QString Tfrm_WOR18::*code : {&Tfrm_WOR18::BranchCode, &Tfrm_WOR18::WorkerCode}) {
        detail->BranchCode = QStringLiteral("20001");
        detail->WorkerCode = QStringLiteral("W0101");
        (detail.get()->*code).clear();
        sender.requests.clear();
        detail->btnWkProfitSearchClick();
        EXPECT_TRUE(sender.requests.isEmpty());
        EXPECT_EQ(detail->detailGrid()->model()->rowCount(), 1);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

TEST_F(ProfitDetailTest, FailuresAreToldWithTheDetailsWords) {
    // The send succeeds but brings no page at all, which counts as a failure, unlike an accepted
    // page without rows.
    sender.pages = {};
    detail->btnWkProfitSearchClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("기사 수익 상세 정보를 불러오는데 실패하였습니다.\r\n"));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("E"));
}

TEST_F(ProfitDetailTest, PeriodPresetsFollowTheClock) {
    // At 08:30 the business day is still the day before, so Today on 5 March gives 4 to 5 March.
    // The month presets don't simply follow that day: LastMonth at the same hour starts on 5
    // February but ends on 4 March, and ThisMonth at 08:00 on 1 February covers all of February,
    // although the business day is still 31 January.
    const struct {
        RiderDatePreset preset;
        QDateTime now;
        QDate from;
        QDate to;
    } cases[] = {
        {RiderDatePreset::Today, QDateTime(QDate(2014, 3, 5), QTime(9, 30)), QDate(2014, 3, 5), QDate(2014, 3, 6)},
        {RiderDatePreset::Today, QDateTime(QDate(2014, 3, 5), QTime(8, 30)), QDate(2014, 3, 4), QDate(2014, 3, 5)},
        {RiderDatePreset::Yesterday, QDateTime(QDate(2014, 3, 5), QTime(9, 30)), QDate(2014, 3, 4), QDate(2014, 3, 5)},
        {RiderDatePreset::LastWeek, QDateTime(QDate(2014, 3, 5), QTime(9, 30)), QDate(2014, 2, 26), QDate(2014, 3, 5)},
        {RiderDatePreset::LastMonth, QDateTime(QDate(2014, 3, 5), QTime(8, 30)), QDate(2014, 2, 5), QDate(2014, 3, 4)},
        {RiderDatePreset::ThisMonth, QDateTime(QDate(2014, 2, 1), QTime(8, 0)), QDate(2014, 2, 1), QDate(2014, 2, 28)},
    };
    for (const auto& c : cases) {
        // The clock is set before the item is triggered, because the preset works out its dates at
        // that moment.
        Clock::setFixed(c.now);
        QAction* item = detail->dateMenu->item(c.preset);
        item->trigger();
        EXPECT_EQ(detail->dtpWkProfitFrom->date(), c.from) << item->text().toStdString();
        EXPECT_EQ(detail->dtpWkProfitTo->date(), c.to) << item->text().toStdString();
    }
}

// ---- Attendance ----

QStringList attendRow(const QString& rider, const QString& date, const QString& minutes = QStringLiteral("480")) {
    // The times are 480 minutes apart, matching the default. A test that passes other minutes
    // shows that the page takes the minutes sent and does not compute them from the times.
    return {"강남지사", "김민준", "001", date, date + QStringLiteral(" 09:12:00"), date + QStringLiteral(" 17:12:00"),
            "10", minutes, rider, "4", "60"};
}

TEST_F(ReportWindowTest, AttendanceSendsTheMonthAndWindowAndHidesDaysPastIt) {
    // Hours go out as positions counted from 09:00: 00 is 24 - 9 = 15 and 23 is 23 - 9 = 14. The
    // months run 29, 28, 31 days, so the last case also checks that day columns hidden by a
    // shorter month come back.
    const struct {
        const char* year;
        const char* month;
        const char* fromHour;
        const char* toHour;
        const char* to;
        const char* window;
        int days;
    } cases[] = {{"2016", "02", "09", "08", "20160229", "00,23,", 29},
                 {"2015", "02", "10", "09", "20150228", "01,00,", 28},
                 {"2014", "03", "00", "23", "20140331", "15,14,", 31}};
    for (const auto& c : cases) {
        sender.requests.clear();
        window->dtpWorkAttendYYYY->setCurrentText(QString::fromUtf8(c.year));
        window->dtpWorkAttendMM->setCurrentText(QString::fromUtf8(c.month));
        window->ComboFromHour->setCurrentText(QString::fromUtf8(c.fromHour));
        window->ComboToHour->setCurrentText(QString::fromUtf8(c.toHour));
        window->btnWkAttendSearch->click();
        ASSERT_EQ(sender.requests.size(), 1);
        EXPECT_EQ(procOf(sender.requests.at(0)), QStringLiteral("SP_CSC_0433_V_20140318"));
        EXPECT_EQ(placeholdersOf(sender.requests.at(0)), 10);
        EXPECT_EQ(requestValues(sender.requests.at(0)).mid(0, 6),
                  (QStringList{"10001", "20001", QString::fromUtf8(c.year) + QString::fromUtf8(c.month) + "01",
                               QString::fromUtf8(c.to), "01", QString::fromUtf8(c.window)}));
        // Day 28 exists in each month and must stay visible; 29 to 31 depend on the month. All of
        // a day's columns are checked, since they have to vanish together.
        for (int day = 28; day <= kAttendDays; ++day)
            for (int offset = 0; offset < kAttendDayColumns; ++offset)
                EXPECT_EQ(window->cxGridWkAttend->isColumnHidden(attendDayColumn(day, offset)), day > c.days)
                    << c.year << c.month << " day " << day;
    }
}

TEST_F(ReportWindowTest, AttendanceFirstSearchDefaultsToTheWholeBusinessDay) {
    // The first choice follows the fixed clock, March 2014, and the year list runs from 2013 to
    // 2035.
    EXPECT_EQ(window->dtpWorkAttendYYYY->currentText(), QStringLiteral("2014"));
    EXPECT_EQ(window->dtpWorkAttendMM->currentText(), QStringLiteral("03"));
    EXPECT_EQ(window->dtpWorkAttendYYYY->itemText(0), QStringLiteral("2013"));
    EXPECT_EQ(window->dtpWorkAttendYYYY->itemText(window->dtpWorkAttendYYYY->count() - 1), QStringLiteral("2035"));
    window->btnWkAttendSearchClick();
    // value() gives an empty text if nothing was sent, so the check fails instead of crashing.
    EXPECT_EQ(requestValues(sender.requests.value(0)).value(5), QStringLiteral("00,23,"));
    EXPECT_FALSE(window->cxGridWkAttend->horizontalHeader()->sectionsMovable());
    EXPECT_TRUE(window->cxGridWkAttend->isColumnHidden(kAttendRiderCodeColumn));
}

TEST_F(ReportWindowTest, AttendanceMergesRowsAndTotalsOnlyAfterTheLastPage) {
    const QString first = QStringLiteral("2014-03-01");
    // W0101 comes on both pages with another rider between. Its three days must still end up in
    // one line, and lines stand in the order in which the riders first appear.
    sender.pages = {{QStringLiteral("1"), {attendRow("W0101", first), attendRow("W0101", "2014-03-02")}},
                    {QStringLiteral("1"), {attendRow("W0102", first), attendRow("W0101", "2014-03-15", "125.26")}}};
    window->btnWkAttendSearchClick();
    ListGridModel* model = window->attendGrid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, kAttendRiderCodeColumn).data().toString(), QStringLiteral("W0101"));
    EXPECT_EQ(model->index(0, attendDayColumn(1, 0)).data().toString(), QStringLiteral("09:12"));
    EXPECT_EQ(model->index(0, attendDayColumn(3, 0)).data().toString(), QStringLiteral("-"));
    // 125.26 minutes are cut to 02:05 as clock text, while the stored number is rounded to 125.3.
    EXPECT_EQ(model->index(0, attendDayColumn(15, 3)).data().toString(), QStringLiteral("02:05"));
    EXPECT_EQ(model->value(0, attendDayColumn(15, 4)), QStringLiteral("125.3"));
    // Shown without decimals, the one-decimal averages with one.
    const QModelIndex minutes = model->index(0, attendDayColumn(15, 4));
    // The decimals are dropped only when the cell is painted; the model keeps 125.3, which the
    // exported workbook later contains.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(window->cxGridWkAttend->itemDelegateForIndex(minutes));
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->displayText(minutes.data(), QLocale()), QStringLiteral("125"));
    EXPECT_EQ(model->index(0, kAttendTotalBase + 2).data().toString(), QStringLiteral("3"));
    // Completions per day: three days with 10 each give 30 / 3 = 10, shown with its one decimal.
    EXPECT_EQ(model->index(0, kAttendTotalBase + 5).data().toString(), QStringLiteral("10.0"));
    EXPECT_EQ(model->index(1, kAttendTotalBase + 2).data().toString(), QStringLiteral("1"));

    // A refused third page: the riders of the two good pages stay, without statistics.
    sender.pages.append({QStringLiteral("-1"), {attendRow("W0103", first)}});
    window->btnWkAttendSearchClick();
    ASSERT_EQ(model->rowCount(), 2);
    // The cells must be empty and not 0: the statistics of the first search are gone and no new
    // ones were computed from an incomplete reply. W0103, sent with the refusing page, gets no
    // line.
    for (int row = 0; row < 2; ++row)
        for (int c = kAttendTotalBase; c < kAttendTotalBase + kAttendTotalColumns; ++c)
            EXPECT_EQ(model->value(row, c), QString()) << row << " " << c;
    EXPECT_EQ(model->index(0, attendDayColumn(2, 0)).data().toString(), QStringLiteral("09:12"));
}

TEST_F(ReportWindowTest, AttendanceTotalsTheRowsMergedBeforeAnException) {
    // The middle row breaks off after the date and throws while it is merged, which ends the
    // merging: W0102 behind it never arrives. Unlike after a refused page, the rows merged before
    // are still totalled, one work day with 10 completions.
    sender.answer({attendRow("W0101", "2014-03-01"), {"강남지사", "김민준", "001", "2014-03-02"},
                   attendRow("W0102", "2014-03-01")});
    window->btnWkAttendSearchClick();
    ListGridModel* model = window->attendGrid()->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->value(0, kAttendTotalBase + 2), QStringLiteral("1"));
    EXPECT_EQ(model->value(0, kAttendTotalBase + 3), QStringLiteral("10"));
}

TEST_F(ReportWindowTest, AttendanceMonthAndEmptyReplyAreTold) {
    // Made editable so that a year outside the list can be entered.
    window->dtpWorkAttendYYYY->setEditable(true);
    window->dtpWorkAttendYYYY->setEditText(QStringLiteral("20x4"));
    window->btnWkAttendSearchClick();
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("조회일이 잘못되었습니다."));
    // The month is checked before anything is sent.
    EXPECT_TRUE(sender.requests.isEmpty());

    // The box from the refused month is cleared, so that the count below covers only the failed
    // reply.
    boxes.clear();
    window->dtpWorkAttendYYYY->setEditText(QStringLiteral("2014"));
    sender.pages = {};
    window->btnWkAttendSearchClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("기사 수익 정보를 불러오는데 실패하였습니다.\r\n"));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("E"));
}

TEST_F(ReportWindowTest, AttendanceWorkbookHasTheBandsAsItsHeadingRows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A month of 29 days keeps the table within the 256 columns an .xls sheet can hold. The
    // rider's only row is on the 29th, so the last visible day is the one checked.
    window->dtpWorkAttendYYYY->setCurrentText(QStringLiteral("2016"));
    window->dtpWorkAttendMM->setCurrentText(QStringLiteral("02"));
    sender.answer({attendRow("W0101", "2016-02-29", "125.26")});
    window->btnWkAttendSearchClick();
    const QString file = dir.filePath(QStringLiteral("attend.xls"));
    const ExportedBook book = exportTo(window->btnWorkAttendExcelSave, file);
    EXPECT_EQ(book.offered, QStringLiteral("2016년 02월 기사출근표.xls"));
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    // Two heading rows, the bands and the column titles, then one rider.
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 3);
    // The days past the month's end and the rider code stay out.
    const int totals = kAttendHeadColumns + 29 * kAttendDayColumns;
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), totals + kAttendTotalColumns);
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    const auto text = [](const QString& t) { return QJsonArray{kXlrdText, t}; };
    EXPECT_EQ(cells[0][0].toArray(), text(QStringLiteral("No.")));
    EXPECT_EQ(cells[0][attendDayColumn(1, 0)].toArray(), text(QStringLiteral("1일")));
    EXPECT_EQ(cells[1][attendDayColumn(1, 0)].toArray(), text(QStringLiteral("출근")));
    EXPECT_EQ(cells[1][attendDayColumn(1, 4)].toArray(), text(QStringLiteral("전체근무시간(분)")));
    EXPECT_EQ(cells[0][attendDayColumn(29, 0)].toArray(), text(QStringLiteral("29일")));
    EXPECT_EQ(cells[0][totals].toArray(), text(QStringLiteral("합계")));
    EXPECT_EQ(cells[1][totals + 2].toArray(), text(QStringLiteral("월근무일수")));
    EXPECT_EQ(cells[2][attendDayColumn(29, 0)].toArray(), text(QStringLiteral("09:12")));
    // The stored 125.3 is written, not the 125 that the grid shows.
    EXPECT_EQ(cells[2][attendDayColumn(29, 4)].toArray(), (QJsonArray{kXlrdNumber, 125.3}));
    EXPECT_EQ(cells[2][totals + 2].toArray(), (QJsonArray{kXlrdNumber, 1.0}));
}

TEST_F(ReportWindowTest, AttendanceOfALongMonthIsWrittenAsHtmlBeyondTheSheetsColumns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // March 2014, the default month, has 31 days. With at least 8 columns a day and 12 totals,
    // that is 31 * 8 + 12 = 260 columns before the heading ones, more than the 256 of an .xls
    // sheet.
    sender.answer({attendRow("W0101", "2014-03-31")});
    window->btnWkAttendSearchClick();
    {
        // The prepared answer lives only in this block, so it serves this one dialog and is gone
        // before the directory is read.
        const SaveDialogAnswer save(dir.filePath(QStringLiteral("attend.xls")));
        EXPECT_NO_THROW(window->btnWorkAttendExcelSave->click());
    }
    // The directory is listed instead of opening attend.xls, so the test does not depend on the
    // name under which the HTML is saved. Exactly one file also means that no half-written
    // workbook was left beside it.
    const QStringList written = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile html(dir.filePath(written.at(0)));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray bytes = html.readAll();
    EXPECT_TRUE(bytes.contains("<TR>"));
    EXPECT_TRUE(bytes.contains("09:12"));
}

} // namespace
