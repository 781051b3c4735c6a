// The rider window: its frame, selectors, date presets and the rider list, first over a
// replaced link, then against the demo server.
#include "core/grid/grid_export.h"
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_registry.h"
#include "customers/tfrm_sms01.h"
#include "demo/server/db.h"
#include "riders/rider_date_menu.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor.h"
#include "tests/support/acting_user.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/exported_book.h"
#include "tests/support/request_text.h"
#include "tests/riders/demo_branches.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"

#include <QLocale>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One rider record of the reply, 63 columns.
QStringList riderRecord(const QString& code, const QString& name, const QString& status, const QString& rating) {
    // The list starts at full width with empty strings, so the columns not set below are blank but
    // present. A narrower record would be refused as a short row.
    QStringList r(kRiderRecordColumns);
    r[riderRecordColumn(u"brCode")] = QStringLiteral("20001");
    r[riderRecordColumn(u"brName")] = QStringLiteral("강남지사");
    r[riderRecordColumn(u"riderCode")] = code;
    r[riderRecordColumn(u"riderName")] = name;
    r[riderRecordColumn(u"handset")] = QStringLiteral("01012345678");
    r[riderRecordColumn(u"statusText")] = status;
    r[riderRecordColumn(u"cash")] = QStringLiteral("1000");
    r[riderRecordColumn(u"ratingAverage")] = rating;
    return r;
}

// The values of a request as they went out, by position.
// The link replaced: the rider rows a test sets, and the requests as they went out.
class RiderSender : public RequestSender {
public:
    // The request is kept before the reply is built, so a test can read what was sent. Each rider
    // becomes one text with its fields joined by the separator and one more at the end, and the
    // whole reply is a single page reported as a success.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        QStringList joined;
        for (const QStringList& r : rows)
            joined.append(r.join(S) + S);
        pages = {replyPageText(QStringLiteral("1"), joined)};
        return true;
    }
    // The rows stay as separate fields, so a test can change the next reply and compare grid cells
    // with the same data.
    QList<QStringList> rows;
    QStringList requests;
};

class RiderWindowTest : public ::testing::Test {
protected:
    // The sender, the acting user and the clock are set before a window exists, because the window
    // takes its selectors and dates from them while opening. At 08:30 the business day is still 4
    // March. The rider names are deliberately out of order, and the ratings include a 0.
    void SetUp() override {
        setRequestSender(&sender);
        actAsBranchUser(QStringLiteral("20002"));
        Clock::setFixed(QDateTime(QDate(2014, 3, 5), QTime(8, 30)));
        sender.rows = {riderRecord("W0101", "나기사", "정상", "0"), riderRecord("W0102", "가기사", "정지", "3.5"),
                       riderRecord("W0103", "다기사", "퇴직", "4")};
    }
    // The window goes first, while the sender and the clock it was built on are still in place.
    // The sender is a member of the fixture, so its pointer must be withdrawn before the fixture
    // dies, or later requests would reach a destroyed object.
    void TearDown() override {
        window.reset();
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
        ClearBranchTable();
    }
    // Created as the main window's 기사 creates it: through the registry, with its Tag.
    Tfrm_WOR* open() {
        // The registry returns a plain widget, and the cast gives null if it created some other
        // class.
        window.reset(qobject_cast<Tfrm_WOR*>(createFeatureWindow(QStringLiteral("Tfrm_WOR"), nullptr)));
        // The unique_ptr owns the window. With delete-on-close left on, closing it would free it
        // once and the pointer would free it again.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(900, 500);
        window->show();
        // The mouse tests compute click positions from the layout, so they need a window that is
        // really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }
    ListGridModel* model() const { return window->riderGrid()->model(); }
    // Reads the cells as displayed, top to bottom in the current sort order, so the result changes
    // after a header click. The window must have been opened, because the model is reached through
    // it.
    QStringList column(int gridColumn) const {
        QStringList out;
        for (int row = 0; row < model()->rowCount(); ++row)
            out.append(model()->index(row, gridColumn).data().toString());
        return out;
    }
    // The point is in viewport coordinates, which is why the clicks go to the view's viewport and
    // not to the view itself. It follows the current sort order and scroll position.
    QPoint cellCentre(int row, int col) const {
        return window->cxGridWkInfoView->visualRect(model()->index(row, col)).center();
    }

    RiderSender sender;
    BoxResponder boxes;
    // Declared last, so it is destroyed before the sender and the responder even if the test ends
    // early.
    std::unique_ptr<Tfrm_WOR> window;
};

// The dates follow from the fixed 08:30: the business day is 4 March, the end date, and the start
// lies seven days earlier, on 25 February. The attendance page takes its year and month
// separately.
TEST_F(RiderWindowTest, OpensOnTheRiderListWithSelectorsAndDatesOfTheBusinessDay) {
    Tfrm_WOR* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("기사"));
    const QStringList captions{"기사관리", "기사캐쉬내역", "기사수익", "기사출근표"};
    ASSERT_EQ(w->cxPageControl1->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->cxPageControl1->tabText(i), captions.at(i));
    EXPECT_EQ(w->cxPageControl1->currentWidget(), w->tabWorkAdmin);
    // A branch user: no "전체", and the main window's branch chosen on every page.
    for (QComboBox* br : {w->cboHDBR_WK, w->cboHDBR_WK_Cash, w->cboHDBR_WK_Profit, w->cboHDBR_WK_Attend}) {
        EXPECT_EQ(br->count(), 3);
        EXPECT_EQ(br->currentText(), QStringLiteral("서초지사"));
    }
    for (QComboBox* status : {w->cboWkStatus, w->cboWkCashStatus, w->cboWkProfitStatus, w->cboWkAttendStatus})
        EXPECT_EQ(status->currentText(), QStringLiteral("정상"));
    // 08:30 belongs to the day before.
    EXPECT_EQ(w->dtpWkCashFrom->date(), QDate(2014, 2, 25));
    EXPECT_EQ(w->dtpWkCashTo->date(), QDate(2014, 3, 4));
    EXPECT_EQ(w->dtpWkProfitFrom->date(), QDate(2014, 2, 25));
    EXPECT_EQ(w->dtpWkProfitTo->date(), QDate(2014, 3, 4));
    EXPECT_EQ(w->dtpWorkAttendYYYY->currentText(), QStringLiteral("2014"));
    EXPECT_EQ(w->dtpWorkAttendMM->currentText(), QStringLiteral("03"));
    // The selectors still hold their opening choice, so the codes show that choice as a request
    // would carry it: distributor 10001, branch 20002, and "01" for "정상" at index 1.
    const RiderCodes codes = w->proc_CodesFromSelectors(2);
    EXPECT_EQ(codes.hdCode, QStringLiteral("10001"));
    EXPECT_EQ(codes.brCode, QStringLiteral("20002"));
    EXPECT_EQ(codes.status, QStringLiteral("01"));
}

// The presets menu opens where the user asks for it: a press of either date button, with any
// mouse button, or a right click in any date box of the two pages.
TEST_F(RiderWindowTest, TheDateMenuOpensFromTheDateButtonsAndTheDateBoxes) {
    Tfrm_WOR* w = open();
    QMenu* menu = w->dateMenu->menu();
    // The event is sent straight to the date box and handled before the call returns, so the
    // menu's state can be checked at once. It carries the position both in the box and on the
    // screen.
    const auto rightClickIn = [](QWidget* box) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(box, &click);
    };
    const struct {
        const char* what;
        std::function<void()> ask;
    } openers[] = {
        {"left press on the cash page's button", [&] { QTest::mousePress(w->btnWkCashDateSet, Qt::LeftButton); }},
        {"right press on the profit page's button", [&] { QTest::mousePress(w->btnWkProfitDateSet, Qt::RightButton); }},
        {"right click in the cash page's first date", [&] { rightClickIn(w->dtpWkCashFrom); }},
        {"right click in the profit page's last date", [&] { rightClickIn(w->dtpWkProfitTo); }},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.what);
        // Hidden before each opener, otherwise a menu left open by the previous one would let the
        // check pass.
        menu->hide();
        o.ask();
        EXPECT_TRUE(menu->isVisible());
    }
    menu->hide();
}

// The page in front decides which pair of dates a preset changes. At 08:30 Today gives 4 to 5
// March on the cash page and leaves the profit page on its opening dates.
TEST_F(RiderWindowTest, DatePresetsActOnlyOnTheCashAndProfitPages) {
    Tfrm_WOR* w = open();
    w->cxPageControl1->setCurrentWidget(w->tabWorkCash);
    w->dateMenu->item(RiderDatePreset::Today)->trigger();
    EXPECT_EQ(w->dtpWkCashFrom->date(), QDate(2014, 3, 4));
    EXPECT_EQ(w->dtpWkCashTo->date(), QDate(2014, 3, 5));
    EXPECT_EQ(w->dtpWkProfitFrom->date(), QDate(2014, 2, 25)) << "the other page keeps its dates";

    w->cxPageControl1->setCurrentWidget(w->tabWkProfit);
    w->dateMenu->item(RiderDatePreset::ThisMonth)->trigger();
    // ThisMonth is a calendar month and reaches to its last day, so it ends on 31 March although
    // the clock stands at 5 March.
    EXPECT_EQ(w->dtpWkProfitFrom->date(), QDate(2014, 3, 1));
    EXPECT_EQ(w->dtpWkProfitTo->date(), QDate(2014, 3, 31));

    w->cxPageControl1->setCurrentWidget(w->tabWorkAttend);
    // With the attendance page in front, each preset is triggered in turn and the dates set above
    // must survive them.
    for (QAction* item : w->dateMenu->menu()->actions())
        item->trigger();
    EXPECT_EQ(w->dtpWkCashFrom->date(), QDate(2014, 3, 4));
    EXPECT_EQ(w->dtpWkProfitFrom->date(), QDate(2014, 3, 1));
    EXPECT_EQ(w->dtpWkProfitTo->date(), QDate(2014, 3, 31));
}

TEST_F(RiderWindowTest, OneSearchBoxAtATimeAndTheTelephoneBoxTakesDigitsOnly) {
    Tfrm_WOR* w = open();
    // Clearing the other search box hangs on focus changes, and Qt delivers those reliably only in
    // the active window, so the test waits for activation first.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->advEdtPart01->setFocus();
    QTest::keyClicks(w->advEdtPart01, QStringLiteral("Kim"));
    w->advEdtPart02->setFocus();
    EXPECT_TRUE(w->advEdtPart01->text().isEmpty());
    QTest::keyClicks(w->advEdtPart02, QStringLiteral("007"));
    QTest::keyClick(w->advEdtPart02, Qt::Key_Return);
    // Exactly one request shows that opening the window, typing and moving between the boxes send
    // nothing; the Return key does.
    ASSERT_EQ(sender.requests.size(), 1);
    const QStringList values = requestValues(sender.requests.at(0));
    ASSERT_GE(values.size(), 11);
    // The values go by position: distributor, branch, then the search texts, with the status at
    // index 5. "007" arrives at index 3 with its zeros, so it is treated as text, and the "Kim"
    // cleared earlier leaves no trace.
    EXPECT_EQ(values.mid(0, 11), (QStringList{"10001", "20002", "", "007", "", "01", "", "", "", "", ""}));
    EXPECT_TRUE(sender.requests.at(0).contains(QStringLiteral("SP_CSC_0407_GET_WK_LIST")));

    w->advEdtPart03->setFocus();
    EXPECT_TRUE(w->advEdtPart02->text().isEmpty());
    QTest::keyClicks(w->advEdtPart03, QStringLiteral("010-12ab34"));
    // The hyphen and the letters are dropped one key at a time, while the digits around them are
    // kept in order. Backspace below shows that the filter lets editing keys through.
    EXPECT_EQ(w->advEdtPart03->text(), QStringLiteral("0101234"));
    QTest::keyClick(w->advEdtPart03, Qt::Key_Backspace);
    EXPECT_EQ(w->advEdtPart03->text(), QStringLiteral("010123"));
}

TEST_F(RiderWindowTest, ListFillsTheRecordColumnsAndPaintsStoppedRidersLightRed) {
    Tfrm_WOR* w = open();
    w->btnWkSearchClick();
    ASSERT_EQ(model()->rowCount(), 3);
    EXPECT_EQ(model()->columnCount(), kRiderListColumns);
    EXPECT_EQ(column(5), (QStringList{"나기사", "가기사", "다기사"}));
    EXPECT_EQ(column(6).at(0), QStringLiteral("010-1234-5678"));
    // Behind the visible columns, from kRiderRecordBase on, the grid keeps the reply's fields
    // unformatted. Field c of the record is therefore at kRiderRecordBase + c, and other code can
    // read the raw value there whatever the visible cell shows.
    for (int c = 0; c < kRiderRecordColumns; ++c)
        EXPECT_EQ(model()->value(1, kRiderRecordBase + c), sender.rows.at(1).at(c)) << c;
    EXPECT_TRUE(model()->value(0, kRiderListColumns - 1).isEmpty());
    EXPECT_TRUE(w->cxGridWkInfoView->isColumnHidden(kRiderRecordBase));
    EXPECT_EQ(w->cxGridWkInfoView->verticalHeader()->defaultSectionSize(), 22);
    const QStringList colours{"#ffffff", "#ffdddd", "#ffdddd"};
    for (int row = 0; row < 3; ++row) {
        const QVariant vcl = model()->index(row, 5).data(Qt::BackgroundRole);
        // The colour is a number with red in the lowest byte: 0x00DDDDFF has red FF, green DD and
        // blue DD, which is #FFDDDD. Reading it as RGB would give a light blue.
        EXPECT_EQ(vcl.toInt(), row == 0 ? 0x00FFFFFF : 0x00DDDDFF) << row;
    }
    // Footers are numbered without the tick column, so the cash shown in grid column 9 has its
    // total at 8. Three riders with 1000 each make 3,000.
    const int cashFooter = 8;
    EXPECT_EQ(w->riderGrid()->footerLabel(cashFooter)->text(), QStringLiteral("3,000"));

    // A short row ends the list there; the riders before it stay.
    sender.rows.insert(1, QStringList{"20001", "강남지사", "W0199"});
    // The reply now has four rows with a three-field one in second place. The first rider is
    // listed and the two full rows behind the short one are not read, hence 1 and not 3.
    w->btnWkSearchClick();
    EXPECT_EQ(model()->rowCount(), 1);
}

// The first click sorts upwards, the second downwards and the third upwards again; the reply order
// does not come back. Ticks are held by record, not by row, so they stay with their rider when the
// order changes.
TEST_F(RiderWindowTest, HeaderClicksCycleTheSortAndTicksFollowClicksAndTheCheckAllBox) {
    Tfrm_WOR* w = open();
    w->btnWkSearchClick();
    QHeaderView* header = w->cxGridWkInfoView->horizontalHeader();
    const int nameColumn = 5;
    // Ten pixels into the section, so the press lands on the caption and not on the border, where
    // it would resize the column.
    const QPoint nameHeader(header->sectionViewportPosition(nameColumn) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(column(nameColumn), (QStringList{"가기사", "나기사", "다기사"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(column(nameColumn), (QStringList{"다기사", "나기사", "가기사"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(column(nameColumn), (QStringList{"가기사", "나기사", "다기사"}));

    // Rows now: 가기사 (3.5), 나기사 (0), 다기사 (4). With 40108 a rating of 0 disables the button.
    QTest::mouseClick(w->cxGridWkInfoView->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    // The click hit row 1, yet record 0 is ticked: 나기사 came first in the reply and stands second
    // after sorting.
    EXPECT_EQ(model()->checkedRecords(), (QList<int>{0}));
    EXPECT_FALSE(w->ButtonWorkAssessList->isEnabled());
    // A click outside column 0 makes the rider current without ticking it. 가기사 has 3.5, so the
    // button is enabled again, and the next check finds no tick left on this row.
    QTest::mouseClick(w->cxGridWkInfoView->viewport(), Qt::LeftButton, {}, cellCentre(0, 3));
    EXPECT_TRUE(w->ButtonWorkAssessList->isEnabled());
    QTest::mouseClick(w->cxGridWkInfoView->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_TRUE(model()->checkedRecords().isEmpty()) << "a second click unticks";
    QTest::mouseClick(w->cxGridWkInfoView->viewport(), Qt::RightButton, {}, cellCentre(2, 0));
    EXPECT_TRUE(model()->checkedRecords().isEmpty()) << "the right button does nothing";

    ASSERT_NE(w->CheckWork, nullptr);
    EXPECT_EQ(w->CheckWork->objectName(), QStringLiteral("CheckWork"));
    w->CheckWork->click();
    // The box above the header ticks each record on its first click and clears them on the second,
    // starting here from a list with no ticks.
    EXPECT_EQ(model()->checkedRecords(), (QList<int>{0, 1, 2}));
    w->CheckWork->click();
    EXPECT_TRUE(model()->checkedRecords().isEmpty());

    // Scrolled sideways, the box stays over column 0.
    const int before = w->CheckWork->x();
    QScrollBar* bar = w->cxGridWkInfoView->horizontalScrollBar();
    // The next check proves something only if the list is wider than its view; with no scroll
    // range the box would stay put and the comparison would hold trivially.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    // The viewport position of column 0 is 0 at rest and minus the scroll distance afterwards, so
    // the box must have moved by exactly that amount.
    EXPECT_EQ(w->CheckWork->x() - before, header->sectionViewportPosition(0));
    EXPECT_LT(w->CheckWork->x(), before);
}

// Each round withdraws a single right and looks at the five buttons together, so a right that
// hides a neighbour's button fails as well as one that hides nothing.
TEST_F(RiderWindowTest, EachListRightHidesItsButtonAtEveryShowing) {
    const struct {
        int code;
        const char* button;
    } rights[] = {{40104, "btnWorkGrpD"},
                  {40105, "btnWorkGrpS"},
                  {40106, "btnWorkGrpA"},
                  {40107, "btnWorkExcelSave"},
                  {40108, "ButtonWorkAssessList"}};
    Tfrm_WOR* w = open();
    for (const auto& r : rights) {
        SCOPED_TRACE(r.button);
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        // The position of a right counts from 1 while the string counts from 0, hence the minus
        // one. The string was refilled with ones just before, so the right taken in the previous
        // round is back.
        g_MenuRights[menuPositionOf(r.code) - 1] = QLatin1Char('0');
        // The rights are read when the window is shown, so a changed string has no effect on the
        // buttons until it is hidden and shown again.
        w->hide();
        w->show();
        for (const auto& other : rights)
            EXPECT_EQ(w->findChild<QPushButton*>(QString::fromLatin1(other.button))->isVisible(), other.code != r.code)
                << other.button;
    }
    EXPECT_EQ(w->btnWorkGrpD->text(), QStringLiteral("배달대행\n수수료그룹"));
}

// A branch chosen in the main window leads to a search while the rider list is in front, and to
// none on the profit page. Clearing the requests after the first search lets the counts below
// start from zero.
TEST_F(RiderWindowTest, BranchClickSearchesOnlyOnTheListAndReSyncKeepsTheRows) {
    Tfrm_WOR* w = open();
    w->btnWkSearchClick();
    sender.requests.clear();
    w->cxPageControl1->setCurrentWidget(w->tabWkProfit);
    refreshForBranchSelection(w);
    EXPECT_TRUE(sender.requests.isEmpty());

    w->cxPageControl1->setCurrentWidget(w->tabWorkAdmin);
    g_SelBrNo.BrCode = QStringLiteral("20004");
    refreshForBranchSelection(w);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(w->cboHDBR_WK->currentText(), QStringLiteral("분당지사"));
    // The second value of the request is the branch code, so this shows that the selector was
    // moved before the search read it.
    EXPECT_EQ(requestValues(sender.requests.at(0)).value(1), QStringLiteral("20004"));

    // The new branch joins the table after the existing ones, so it turns up at index 3 once the
    // selectors are refilled. The request count below stays at 1, because the refill must not
    // count as a branch choice.
    AddBranchRow(branchRow("10002", "한빛총판", "20005", "판교지사"));
    reloadAfterResync();
    EXPECT_EQ(w->cboHDBR_WK_Attend->findText(QStringLiteral("판교지사")), 3);
    EXPECT_EQ(model()->rowCount(), 3) << "the re-sync runs no search";
    EXPECT_EQ(sender.requests.size(), 1);
}

TEST_F(RiderWindowTest, ClosingFreesTheWindowAndTheNextOpeningCreatesANewOne) {
    // The guarded pointer turns null when the window is destroyed, which is how the test sees the
    // release. Delete-on-close stays on here, unlike in open().
    QPointer<QWidget> first = createFeatureWindow(QStringLiteral("Tfrm_WOR"), nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property("Tag").toInt(), 500);
    first->show();
    first->close();
    // Closing only posts the deletion, and no event loop is running here to carry it out, so the
    // posted event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(frm_WOR.isNull());
    // A branch change can arrive while no rider window exists, so the refresh is run once with
    // null in that state.
    refreshForBranchSelection(nullptr);
    std::unique_ptr<QWidget> second(createFeatureWindow(QStringLiteral("Tfrm_WOR"), nullptr));
    // The registry must know the new window, not the freed one. Comparing the two windows'
    // addresses would prove little, as freed memory may be used again.
    EXPECT_EQ(featureWindow(QStringLiteral("Tfrm_WOR")), second.get());
}

// One window serves both cases and the user changes between the clicks, so the button has to read
// the user when pressed. A store user sends flag "1" with the store code, a branch user "0" with
// the branch code.
TEST_F(RiderWindowTest, SmsButtonFillsTheDialogForStoreAndBranchUsers) {
    const struct {
        UserKind kind;
        const char* flag;
        const char* org;
    } cases[] = {{UserKind::Store, "1", "3000001"}, {UserKind::Branch, "0", "20001"}};
    Tfrm_WOR* w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.org);
        changeUser(c.kind, {.store = "3000001"});
        w->ButtonSendWorkSMS->click();
        ASSERT_TRUE(frm_SMS01);
        EXPECT_TRUE(frm_SMS01->isVisible());
        EXPECT_EQ(frm_SMS01->SendMode, QStringLiteral("WOR"));
        EXPECT_EQ(frm_SMS01->SendStoreFlag, QString::fromLatin1(c.flag));
        EXPECT_EQ(frm_SMS01->SendOrgCode, QString::fromLatin1(c.org));
        EXPECT_FALSE(frm_SMS01->ed_receiver->isVisible());
        EXPECT_FALSE(frm_SMS01->cxLbRcv->isVisible());
    }
    // The dialog is reached through a global pointer and not owned by the fixture, so the test
    // deletes it to keep it from living on into the next one.
    delete frm_SMS01.data();
}

TEST_F(RiderWindowTest, OnlyTheRequestIsDumpedAndTheExcelFileHoldsTheShownColumns) {
    QTemporaryDir debug;
    ASSERT_TRUE(debug.isValid());
    // The variable is set just for the opening and the search and removed right after, so the
    // later steps and other tests write no dumps. The directory and its contents go when the test
    // ends.
    qputenv("VELMOR_DEBUG_DIR", debug.path().toLocal8Bit());
    Tfrm_WOR* w = open();
    w->btnWkSearchClick();
    qunsetenv("VELMOR_DEBUG_DIR");
    EXPECT_TRUE(QFile::exists(debug.filePath(QStringLiteral("worker_admin_list.txt"))));
    EXPECT_FALSE(QFile::exists(debug.filePath(QStringLiteral("worker_admin_list_recv.txt"))));

    const QString file = debug.filePath(QStringLiteral("riders.xls"));
    const ExportedBook book = exportTo(w->btnWorkExcelSave, file);
    EXPECT_EQ(book.offered, QStringLiteral("기사리스트.xls"));
    // The tick and the record columns stay out of the file.
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    // Four rows are the caption row and three riders.
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 4);
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), kRiderRecordBase - 1);
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    // The file starts with the grid's column 1, so the name from grid column 5 is in cell 4. The
    // riders keep the reply order, which puts 가기사 in row 2.
    EXPECT_EQ(cells[0][4].toArray(), (QJsonArray{kXlrdText, QStringLiteral("기사명")}));
    EXPECT_EQ(cells[2][4].toArray(), (QJsonArray{kXlrdText, QStringLiteral("가기사")}));
    // Cash is written as a number and not as its displayed text, so a spreadsheet can calculate
    // with it.
    EXPECT_EQ(cells[1][8].toArray(), (QJsonArray{kXlrdNumber, 1000.0}));
}

// ---- Against the demo server ----

class RiderDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // If the base set-up fails, the test stops here and does not run against a server that is
        // not there.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    }
    void TearDown() override {
        // The window is destroyed before the base class takes down the session it works with.
        window.reset();
        DemoProgramTest::TearDown();
    }
    // Logs in, downloads the branch table and opens the window with every status.
    void openAs(const QString& id) {
        // A test may log in several times, so the branch chosen for the previous user is cleared
        // first. The window is created after the download, because its selectors are filled from
        // the branch table.
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(id, QStringLiteral("1000000000"));
        ASSERT_GT(g_BranchList.count(), 0);
        window.reset(new Tfrm_WOR());
        // The window opens on "정상"; index 0 is "전체", which sends an empty status and so lists
        // stopped riders too.
        window->cboWkStatus->setCurrentIndex(0);
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    ListGridModel* model() const { return window->riderGrid()->model(); }
    // Takes the codes from the hidden record columns in record order, that is, as the reply
    // delivered them and regardless of sorting.
    QStringList riderCodes() const {
        QStringList out;
        for (int r = 0; r < model()->recordCount(); ++r)
            out.append(model()->value(r, kRiderRecordBase + riderRecordColumn(u"riderCode")));
        return out;
    }

    std::unique_ptr<Tfrm_WOR> window;
};

TEST_F(RiderDemoTest, BranchUserSeesTheBranchRidersColumnByColumn) {
    openAs(QStringLiteral("branch30"));
    window->btnWkSearchClick();
    const DbRows own = query(QStringLiteral("SELECT rider_code FROM riders WHERE br_code = '20001' ORDER BY rider_code"));
    QStringList expected;
    for (const QStringList& r : own)
        expected.append(r.at(0));
    // The fixed count guards the comparison: an empty query and an empty list would otherwise
    // agree.
    ASSERT_EQ(expected.size(), 20);
    EXPECT_EQ(riderCodes(), expected);

    // W0110: every column filled.
    const int rec = window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), QStringLiteral("W0110"));
    ASSERT_GE(rec, 0);
    // The expected values come straight from the database, past the server's reply. The group
    // names are selected in the order of the grid columns, delivery, service, penalty, deduction,
    // so the loops below can map them with a fixed offset.
    const QStringList db = query(QStringLiteral(
        "SELECT b.name, r.staff_no, r.rider_code, r.name, r.drive_state, g2.name, g3.name, g1.name, g4.name, "
        "r.car_no, r.licence_no, r.insurance_no, r.address, r.memo, r.v_bank_name, r.photo_yn, r.resident_no "
        "FROM riders r JOIN branches b ON b.br_code = r.br_code JOIN rider_groups g1 ON g1.group_no = "
        "r.group_penalty JOIN rider_groups g2 ON g2.group_no = r.group_delivery JOIN rider_groups g3 ON "
        "g3.group_no = r.group_service JOIN rider_groups g4 ON g4.group_no = r.group_deduction "
        "WHERE r.rider_code = 'W0110'")).value(0);
    ASSERT_EQ(db.size(), 17);
    // findRecord gives a record number, while cells are addressed by shown row, so it is
    // translated first.
    const int row = model()->rowOfRecord(rec);
    const auto shown = [&](int gridColumn) { return model()->index(row, gridColumn).data().toString(); };
    const QStringList fromDb{db.at(0), db.at(1), db.at(2), db.at(3)};
    EXPECT_EQ((QStringList{shown(2), shown(3), shown(4), shown(5)}), fromDb);
    EXPECT_EQ(shown(6), QStringLiteral("010-3001-1110"));
    EXPECT_EQ(shown(7), QStringLiteral("02-555-0010"));
    EXPECT_EQ(shown(8), QStringLiteral("정상"));
    EXPECT_EQ(shown(9), QStringLiteral("29,190"));
    EXPECT_EQ(shown(10), db.at(4));
    // Runs: the rider's completed orders of the business day and their delivery fees.
    const QDateTime dayStart(Clock::now().addSecs(-9 * 3600).date(), QTime(9, 0));
    // The bounds run from 09:00 to 09:00 of the next day, the end excluded. Taking nine hours off
    // the clock finds the day: 08:30 on 5 March becomes 23:30 on the 4th.
    const QStringList day{dayStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          dayStart.addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    // The text ends in AND so that the same count and sum can be asked for one rider and for the
    // whole branch. A rider without orders gives 0 for the sum, not null.
    const QString runsSql = QStringLiteral(
        "SELECT COUNT(*), IFNULL(SUM(CAST(o.agency_fee AS INTEGER)), 0) FROM orders o JOIN riders r ON r.rider_code "
        "= o.rider_code WHERE o.status = '3' AND o.accept_at >= ? AND o.accept_at < ? AND ");
    const QStringList runs = query(runsSql + QStringLiteral("r.rider_code = 'W0110'"), day).value(0);
    EXPECT_EQ(shown(11), QLocale(QLocale::English).toString(runs.value(0).toLongLong()));
    EXPECT_EQ(shown(12), QLocale(QLocale::English).toString(runs.value(1).toLongLong()));
    const QStringList branchRuns = query(runsSql + QStringLiteral("r.br_code = '20001'"), day).value(0);
    EXPECT_GT(branchRuns.value(0).toInt(), 0) << "the seeds complete orders in the business day";
    // Footers 10 and 11 belong to grid columns 11 and 12, and must equal the totals of the whole
    // branch, not of this rider.
    EXPECT_EQ(model()->footerValue(10), branchRuns.value(0).toLongLong());
    EXPECT_EQ(model()->footerValue(11), branchRuns.value(1).toLongLong());
    EXPECT_EQ(shown(13), QStringLiteral("09:00~18:59"));
    // Grid columns 14 to 17 are the four group names at 5 to 8 of the query, hence the offset 9.
    // Column 18 and 19 are dates, so from column 20 on the offset is 11.
    for (int c = 14; c <= 17; ++c)
        EXPECT_EQ(shown(c), db.at(c - 9)) << c;
    EXPECT_EQ(shown(18), QStringLiteral("2013-11-11"));
    EXPECT_EQ(shown(19), QString());
    // Checked first, so that the equality below cannot pass by comparing blanks with blanks.
    for (int c = 20; c <= 25; ++c)
        EXPECT_FALSE(shown(c).isEmpty()) << c;
    for (int c = 20; c <= 25; ++c)
        EXPECT_EQ(shown(c), db.at(c - 11)) << c;
    EXPECT_EQ(shown(26), QStringLiteral("5620-0000-0010"));
    EXPECT_EQ(shown(27), db.at(15));
    // The hidden columns are the reply itself, whose resident number comes masked.
    const QString resident = model()->value(rec, kRiderRecordBase + riderRecordColumn(u"residentNo"));
    // The first seven characters remain and six stars follow, which keeps the length at 13.
    EXPECT_EQ(resident, db.at(16).left(7) + QStringLiteral("******"));
    EXPECT_EQ(resident.size(), 13);
    EXPECT_EQ(model()->value(rec, kRiderRecordBase + riderRecordColumn(u"workHours")), QStringLiteral("09001859"));
    // The record's own status code for "정상" is 0, while the selector sends "01" for the same
    // status; the two numberings must not be mixed.
    EXPECT_EQ(model()->value(rec, kRiderRecordBase + riderRecordColumn(u"statusCode")), QStringLiteral("0"));

    // A rider with a leaving date and one whose status is suspended.
    const int retired = window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), QStringLiteral("W0117"));
    ASSERT_GE(retired, 0);
    EXPECT_EQ(model()->index(model()->rowOfRecord(retired), 19).data().toString(), QStringLiteral("2014-03-17"));
    const int suspended = window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), QStringLiteral("W0105"));
    EXPECT_EQ(model()->index(model()->rowOfRecord(suspended), 8).data().toString(), QStringLiteral("정지"));
    EXPECT_EQ(model()->index(model()->rowOfRecord(suspended), 1).data(Qt::BackgroundRole).toInt(), 0x00DDDDFF);

    // The footer is compared as a number here, before it is formatted with separators.
    const qint64 cash = query(QStringLiteral("SELECT SUM(cash) FROM riders WHERE br_code = '20001'")).value(0).value(0).toLongLong();
    EXPECT_EQ(model()->footerValue(8), cash);
}

// The selectors can narrow a search but not widen it: each login is compared with the riders its
// scope allows, counted directly in the database.
TEST_F(RiderDemoTest, ScopeDecidesWhatTheValuesMayNarrow) {
    // A distributor user with "전체" sends no branch code and gets the distributor's riders.
    openAs(QStringLiteral("dist40"));
    EXPECT_EQ(window->cboHDBR_WK->currentText(), QStringLiteral("전체"));
    EXPECT_TRUE(window->proc_CodesFromSelectors(0).brCode.isEmpty());
    window->btnWkSearchClick();
    EXPECT_EQ(model()->recordCount(),
              query(QStringLiteral("SELECT COUNT(*) FROM riders WHERE hd_code = '10001'")).value(0).value(0).toInt());

    // "정상" lists only the normal riders.
    window->cboWkStatus->setCurrentIndex(1);
    // Index 1 of the selector is "정상", which the database stores as status 0.
    window->btnWkSearchClick();
    EXPECT_EQ(model()->recordCount(),
              query(QStringLiteral("SELECT COUNT(*) FROM riders WHERE hd_code = '10001' AND status = 0")).value(0).value(0).toInt());

    // A store user naming another branch gets nothing from it.
    openAs(QStringLiteral("store20"));
    // The foreign branch is added to the local table so that the selectors offer it at all; the
    // refill afterwards is what puts it there. The request can then name a branch outside the
    // user's scope.
    AddBranchRow(branchRow("10002", "한빛총판", "20004", "분당지사"));
    window->proc_HdBrCombosReload();
    window->cboHD_WK->setCurrentIndex(window->cboHD_WK->findText(QStringLiteral("한빛총판")));
    window->cboHDBR_WK->setCurrentIndex(window->cboHDBR_WK->findText(QStringLiteral("분당지사")));
    window->cboWkStatus->setCurrentIndex(0);
    window->btnWkSearchClick();
    // The codes of 분당지사 go out, and the reply still holds no rider of it.
    EXPECT_EQ(model()->recordCount(), 0);
    window->cboHD_WK->setCurrentIndex(0);
    window->cboHDBR_WK->setCurrentIndex(0);
    window->btnWkSearchClick();
    // Back on the first distributor and branch, the same user gets the 20 riders, which shows that
    // the empty list came from the scope and not from a failed search.
    EXPECT_EQ(model()->recordCount(), 20);
    for (const QString& code : riderCodes())
        EXPECT_TRUE(code.startsWith(QStringLiteral("W01"))) << code.toStdString();

    // A counsellor reaches the branches of the call centre.
    openAs(QStringLiteral("counsel10"));
    // The expected count is narrower than the distributor's: it takes just those branches whose
    // call centre is 40001.
    window->btnWkSearchClick();
    EXPECT_EQ(model()->recordCount(),
              query(QStringLiteral("SELECT COUNT(*) FROM riders WHERE hd_code = '10001' AND br_code IN (SELECT "
                                   "br_code FROM branches WHERE cc_code = '40001')")).value(0).value(0).toInt());
}

} // namespace
