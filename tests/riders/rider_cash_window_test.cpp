// Rider cash on screen: the deposit dialog, the rider window's cash ledger page and hand-over,
// and the cash transfer of an order, first over a replaced link, then against the demo server.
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
#include "demo/server/db.h"
#include "riders/rider_date_menu.h"
#include "riders/rider_record.h"
#include "riders/tfrm_com02.h"
#include "riders/tfrm_jon10.h"
#include "riders/tfrm_wor.h"
#include "tests/support/acting_user.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/exported_book.h"
#include "tests/support/request_text.h"
#include "tests/core/demo_session.h"
#include "tests/core/xls_reader.h"
#include "tests/riders/demo_branches.h"
#include "tests/riders/rider_window_fixture.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The link replaced: every request answers the rows a test sets, and is kept as it went out.
class CashSender : public RequestSender {
public:
    // Builds the reply page from code, rows and message as they are when the request arrives, so a
    // test sets them before it acts. The link itself reports success; a refusal is told by the
    // code inside the page.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        QStringList joined;
        // A row of one field goes out bare, as a reply row without columns would.
        for (const QStringList& r : rows)
            joined.append(r.size() == 1 ? r.at(0) : r.join(S) + S);
        pages = {replyPageText(code, joined, message)};
        return true;
    }
    // The answer to the next requests. It stays until it is replaced, so two searches in a row get
    // the same rows.
    QList<QStringList> rows;
    // 1 means success; a test sets a negative code together with a message to play a refusal.
    QString code = QStringLiteral("1");
    QString message;
    QStringList requests;
};

// Builds a rider list row by column name, so these tests do not depend on the columns' order.
// Columns not named here stay empty.
QStringList riderRecord(const QString& code, const QString& name, const QString& staffNo, const QString& cash) {
    QStringList r(kRiderRecordColumns);
    r[riderRecordColumn(u"hdCode")] = QStringLiteral("10001");
    r[riderRecordColumn(u"brCode")] = QStringLiteral("20001");
    r[riderRecordColumn(u"brName")] = QStringLiteral("강남지사");
    r[riderRecordColumn(u"riderCode")] = code;
    r[riderRecordColumn(u"riderName")] = name;
    r[riderRecordColumn(u"staffNo")] = staffNo;
    r[riderRecordColumn(u"handset")] = QStringLiteral("010-3001-1110");
    r[riderRecordColumn(u"cash")] = cash;
    return r;
}

// Sends the event straight to the widget, so the result does not depend on which window the
// desktop has made active.
void focusIn(QWidget* box) {
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &event);
}

// ---- The deposit dialog over a replaced link ----

class CashDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRequestSender(&sender);
        actAs(UserKind::Branch, {.id = "branch30"});
        // Grants every menu right; a test that needs one missing switches that position off.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        // Half an hour after the business day starts at 09:00, so the calendar day and the
        // business day are both 03-05.
        Clock::setFixed(QDateTime(QDate(2014, 3, 5), QTime(9, 30)));
        dialog = std::make_unique<Tfrm_COM02>();
        // The dialog keeps its keys in labels: cxLabel11 holds the rider code, cxLabel9 the
        // distributor code and cxLabel12 the branch code. The requests and the refusals read them
        // from there.
        dialog->cxLabel11->setText(QStringLiteral("W0101"));
        dialog->cxLabel9->setText(QStringLiteral("10001"));
        dialog->cxLabel12->setText(QStringLiteral("20001"));
        dialog->ed_memo->setText(QStringLiteral("현금"));
        // The answer to a deposit or withdrawal is one field, the rider's new balance.
        sender.rows = {{QStringLiteral("25000")}};
    }
    void TearDown() override {
        // The dialog goes before its sender is unhooked.
        dialog.reset();
        setRequestSender(nullptr);
        // Puts a null time in place of the fixed one, so that the next test does not inherit
        // 2014-03-05.
        Clock::setFixed(QDateTime());
    }
    // Types the amount key by key and ends with Enter, because the rule of thousands belongs to
    // Enter; setValue() would set the number without it. The box is cleared first, otherwise the
    // digits would join those already there.
    void typeAmount(const QString& digits) {
        dialog->ed_ChargeCash->clear();
        QTest::keyClicks(dialog->ed_ChargeCash, digits);
        QTest::keyClick(dialog->ed_ChargeCash, Qt::Key_Return);
    }

    CashSender sender;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_COM02> dialog;
};

// The period menu opens at a click of its button and at a right click in either date box.
TEST_F(CashDialogTest, ThePeriodMenuOpensFromItsButtonAndTheDateBoxes) {
    dialog->show();
    QMenu* menu = dialog->periodMenu->menu();
    for (QDateEdit* box : {dialog->dtstCash, dialog->dtedCash}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Closed before each try, so that a menu left open by the previous box cannot pass for one
        // opened by this box.
        menu->hide();
        // The position is given twice, in the box's own coordinates and on the screen, as a real
        // right click would carry it.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(box, &click);
        EXPECT_TRUE(menu->isVisible());
    }
    menu->hide();
    dialog->cxButton1->click();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(CashDialogTest, EnterTakesThousandsAndArrowAndWheelStepByTenThousand) {
    dialog->show();
    // 999 is below the limit of 1000 and becomes 999000; 1000 reaches it and stays.
    typeAmount(QStringLiteral("999"));
    EXPECT_EQ(dialog->ed_ChargeCash->value(), 999000);
    EXPECT_EQ(dialog->ed_ChargeCash->text(), QStringLiteral("999,000"));
    typeAmount(QStringLiteral("1000"));
    EXPECT_EQ(dialog->ed_ChargeCash->text(), QStringLiteral("1,000"));

    // One step is 10000 and is added to the present value, not rounded to a multiple: 1000 goes to
    // 11000 and back.
    QTest::keyClick(dialog->ed_ChargeCash, Qt::Key_Up);
    EXPECT_EQ(dialog->ed_ChargeCash->value(), 11000);
    QTest::keyClick(dialog->ed_ChargeCash, Qt::Key_Down);
    EXPECT_EQ(dialog->ed_ChargeCash->value(), 1000);
    const QPointF at = dialog->ed_ChargeCash->rect().center();
    // An angle of 120 is one notch of a usual wheel, which must equal one press of the arrow key.
    QWheelEvent wheel(at, dialog->ed_ChargeCash->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dialog->ed_ChargeCash, &wheel);
    EXPECT_EQ(dialog->ed_ChargeCash->value(), 11000);
    // Typing, Enter and stepping change the amount and nothing else; money moves by the charge
    // button.
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(CashDialogTest, MovementSendsKindAndSignedAmountAndShowsTheNewBalance) {
    // The box holds 10000 in both cases. The radio button decides the kind and the sign: 03 with
    // 10000 for a deposit, 04 with -10000 for a withdrawal.
    const struct {
        bool deposit;
        const char* kind;
        const char* amount;
    } cases[] = {{true, "03", "10000"}, {false, "04", "-10000"}};
    for (const auto& c : cases) {
        sender.requests.clear();
        boxes.clear();
        (c.deposit ? dialog->cxRadioButton1 : dialog->cxRadioButton2)->setChecked(true);
        dialog->ed_ChargeCash->setValue(10000);
        // Calls the handler directly, which works without showing the dialog.
        dialog->cxButton2Click();
        ASSERT_EQ(sender.requests.size(), 1);
        EXPECT_EQ(procOf(sender.requests.at(0)), QStringLiteral("SP_CSC_0401_V_20131011"));
        // The sixth value is sent empty, between the amount and the memo. The comparison covers
        // the first eight of the twelve places.
        EXPECT_EQ(requestValues(sender.requests.at(0)).mid(0, 8),
                  (QStringList{"W0101", "10001", "20001", QString::fromLatin1(c.kind), QString::fromLatin1(c.amount), "",
                               "현금", "branch30"}));
        EXPECT_EQ(placeholdersOf(sender.requests.at(0)), 12);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("정상적으로 충전하였습니다."));
        // The balance is the 25000 from the reply, not a sum worked out in the dialog, so it is
        // the same after the deposit and the withdrawal.
        EXPECT_EQ(dialog->ed_Cash->text(), QStringLiteral("25,000"));
        EXPECT_EQ(dialog->ed_ChargeCash->value(), 10000) << "the amount stays";
    }
}

TEST_F(CashDialogTest, RefusalsComeInOrderAndSendNothing) {
    // The cases follow the order of the checks: amount, rider, distributor, branch.
    const struct {
        const char* label;   // the code emptied, none for the amount
        int amount;
        const char* message;
    } cases[] = {
        {"", 0, "[입금] 또는 [출급] 금액은 0보다 작을 수 없습니다."},
        {"cxLabel11", 5000, "기사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."},
        {"cxLabel9", 5000, "총판정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."},
        {"cxLabel12", 5000, "지사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."},
    };
    for (const auto& c : cases) {
        // Runs the setup again to get a fresh dialog with every code filled, since each case
        // empties one of them. The new dialog replaces the previous one.
        SetUp();
        boxes.clear();
        // An empty name marks the amount case, in which the codes stay filled.
        if (*c.label)
            dialog->findChild<QLabel*>(QString::fromLatin1(c.label))->clear();
        // A later code empty too: the first one in order is told.
        if (QString::fromLatin1(c.label) == QLatin1String("cxLabel9"))
            dialog->cxLabel12->clear();
        // Zero in the first case, which the amount check refuses although its text speaks of less
        // than 0.
        dialog->ed_ChargeCash->setValue(c.amount);
        dialog->cxButton2Click();
        ASSERT_EQ(boxes.shown().size(), 1) << c.message;
        EXPECT_EQ(boxes.shown().at(0).message, QString::fromUtf8(c.message));
        EXPECT_TRUE(sender.requests.isEmpty());
    }
    // A code missing stops the history too, before anything goes out.
    boxes.clear();
    // The dialog left by the last case still lacks its branch code, so the history search stops
    // with the branch's message.
    dialog->cxButton6Click();
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("지사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."));
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(CashDialogTest, ServerRefusalIsToldAfterTheDialogsWords) {
    // A negative code makes the reply a refusal even though the link itself worked.
    sender.code = QStringLiteral("-8");
    sender.message = QStringLiteral("지사충전금 범위를 넘었습니다.");
    // A known balance to compare with afterwards. The reply still carries 25000 in its row, and
    // after a refusal that must not reach the box.
    dialog->ed_Cash->setValue(1000);
    dialog->ed_ChargeCash->setValue(5000);
    dialog->cxButton2Click();
    ASSERT_EQ(boxes.shown().size(), 1);
    // The box opens with the dialog's own sentence, and the server's reason follows on the next
    // line.
    EXPECT_TRUE(boxes.shown().at(0).message.startsWith(QStringLiteral("캐쉬를 충전 하는데 실패하였습니다.\r\n")));
    EXPECT_TRUE(boxes.shown().at(0).message.contains(sender.message));
    EXPECT_EQ(dialog->ed_Cash->value(), 1000);
}

TEST_F(CashDialogTest, ChargeButtonOnlyWithTheRightAndPeriodOnShowing) {
    // menuPositionOf() counts from one and the rights string from zero, hence the minus one.
    g_MenuRights[menuPositionOf(40101) - 1] = QLatin1Char('0');
    dialog->show();
    EXPECT_FALSE(dialog->cxButton2->isVisible());
    // Hidden and shown again because the right and the period are applied when the dialog is
    // shown; changing the right alone would not bring the button back.
    dialog->hide();
    g_MenuRights[menuPositionOf(40101) - 1] = QLatin1Char('1');
    // Before 09:00 the business day is still 03-04, so the period runs from two days before it,
    // 03-02, to the day after it, 03-05.
    Clock::setFixed(QDateTime(QDate(2014, 3, 5), QTime(8, 30)));
    dialog->show();
    EXPECT_TRUE(dialog->cxButton2->isVisible());
    EXPECT_EQ(dialog->dtstCash->date(), QDate(2014, 3, 2));
    EXPECT_EQ(dialog->dtedCash->date(), QDate(2014, 3, 5));
    // The menu's presets on the dialog's own dates.
    dialog->periodMenu->item(RiderDatePreset::LastMonth)->trigger();
    EXPECT_EQ(dialog->dtstCash->date(), QDate(2014, 2, 1));
    EXPECT_EQ(dialog->dtedCash->date(), QDate(2014, 3, 4));
    // Today is the business day 03-04 up to 03-05, although the clock already says 03-05.
    dialog->periodMenu->item(RiderDatePreset::Today)->trigger();
    EXPECT_EQ(dialog->dtstCash->date(), QDate(2014, 3, 4));
    EXPECT_EQ(dialog->dtedCash->date(), QDate(2014, 3, 5));
}

TEST_F(CashDialogTest, HistorySendsDatesAsTextAndShowsTheRows) {
    dialog->dtstCash->setDate(QDate(2014, 3, 1));
    dialog->dtedCash->setDate(QDate(2014, 3, 5));
    // A full row has twelve fields, with the date at position 10. The second row has a single
    // field and is left out of the grid.
    sender.rows = {{"", "", "", "W0101", "", "입금", "10000", "35000", "", "현금", "2014-03-05 10:00:00", "정지사"},
                   {"lonely"}};
    dialog->cxButton3->click();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests.at(0)), QStringLiteral("SP_CSC_0402_GET_WK_CASH_HIS"));
    // The dates travel as yyyy-MM-dd, unlike the cash page of the rider window, which sends
    // fourteen digits including the hour.
    EXPECT_EQ(requestValues(sender.requests.at(0)).mid(0, 3), (QStringList{"W0101", "2014-03-01", "2014-03-05"}));
    ListGridModel* model = dialog->historyGrid()->model();
    ASSERT_EQ(model->rowCount(), 1);
    QStringList shown;
    // Reads what the grid displays, so the amounts carry commas here while the reply had none. The
    // empty number stays empty.
    for (int c = 0; c < 8; ++c)
        shown.append(model->index(0, c).data().toString());
    EXPECT_EQ(shown, (QStringList{"1", "2014-03-05 10:00:00", "입금", "10,000", "35,000", "정지사", "", "현금"}));
}

// ---- The rider window's cash page and hand-over over a replaced link ----

class CashPageTest : public RiderWindowFixture<CashSender> {
protected:
    // The window goes first, then the deposit dialog it may have opened, and the fixture's own
    // cleanup last. In tests that open no dialog the pointer is null, and deleting null does
    // nothing.
    void TearDown() override {
        window.reset();
        delete frm_COM02.data();
        RiderWindowFixture::TearDown();
    }
    // One ledger reply row.
    static QStringList ledgerRow(const QString& balance) {
        return {"2014-03-05 10:00:00", "강남지사", "001", "W0101", "김민준", "입금", "10000", balance, "현금", "20001",
                "9012001", "정지사"};
    }
};

TEST_F(CashPageTest, SearchSendsTheKindBoundsAndOneCriterion) {
    // Index 4 is 입출금, which goes out as kind 5.
    window->cboWkCashType->setCurrentIndex(4);
    window->AdvEdit1->setText(QStringLiteral("김"));
    // Entering one search box empties the other, so a search carries a single criterion.
    focusIn(window->AdvEdit2);
    EXPECT_TRUE(window->AdvEdit1->text().isEmpty());
    window->AdvEdit2->setText(QStringLiteral("001"));
    QTest::keyClick(window->AdvEdit2, Qt::Key_Return);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests.at(0)), QStringLiteral("SP_CSC_0430_GET_WK_CASH_LIST"));
    // The two bounds are a week apart and both stand at 09:00, the hour the business day changes.
    // The seventh value tells which box was filled, 2 for AdvEdit2, and the eighth is its text.
    EXPECT_EQ(requestValues(sender.requests.at(0)).mid(0, 8),
              (QStringList{"10001", "20001", "5", "20140226090000", "20140305090000", "01", "2", "001"}));

    // Here the text is set without a focus event. The search then names box 1, and the blanks
    // around the name are cut off.
    window->AdvEdit1->setText(QStringLiteral(" 김민준 "));
    window->btnWkCashSearch->click();
    EXPECT_EQ(requestValues(sender.requests.at(1)).mid(6, 2), (QStringList{"1", "김민준"}));
}

TEST_F(CashPageTest, BalanceAndNumberShowAsNumbersAndMemoStaysHidden) {
    // One good row, one whose balance is text and one with a single field. The last is dropped,
    // which leaves two rows.
    sender.rows = {ledgerRow(QStringLiteral("12000")), ledgerRow(QStringLiteral("없음")), {QStringLiteral("x")}};
    window->btnWkCashSearchClick();
    ListGridModel* model = window->cashGrid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), kCashLedgerColumns);
    EXPECT_EQ(model->index(0, 8).data().toString(), QStringLiteral("12,000"));
    // A balance that cannot be read as a number shows as 0, so the column stays numeric.
    EXPECT_EQ(model->index(1, 8).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(model->index(0, 9).data().toString(), QStringLiteral("9,012,001"));
    // 금액 keeps what the server sent, its thousands grouped like the balance beside it.
    EXPECT_EQ(model->index(0, 7).data().toString(), QStringLiteral("10,000"));
    // value() gives the stored text and data() the displayed one; the grouping is added for
    // display and does not change what was stored.
    EXPECT_EQ(model->value(0, 7), QStringLiteral("10000"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(model->index(0, 11).data().toString(), QStringLiteral("현금"));
    // The shown columns end at 10; memo, branch code and the rest stay in the model but are hidden
    // in the view.
    for (int c = 11; c < kCashLedgerColumns; ++c)
        EXPECT_TRUE(window->cxGridWkCashInfo->isColumnHidden(c)) << c;
    EXPECT_FALSE(window->cxGridWkCashInfo->isColumnHidden(10));
}

TEST_F(CashPageTest, ExcelFileHoldsTheShownColumns) {
    // Removed together with the written file when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    sender.rows = {ledgerRow(QStringLiteral("12000"))};
    window->btnWkCashSearchClick();
    const QString file = dir.filePath(QStringLiteral("cash.xls"));
    // Presses the button and reads the saved file back, so the checks below look at the workbook
    // itself and not at the grid.
    const ExportedBook book = exportTo(window->btnWorkCashExcelSave, file);
    EXPECT_EQ(book.offered, QStringLiteral("기사캐쉬.xls"));
    ASSERT_EQ(readFaults(book.reading), QString());
    const QJsonObject sheet = book.sheet();
    // One heading row and one ledger row.
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 2);
    // The width equals the shown columns, so the hidden memo and branch code are not written.
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), kCashLedgerShown);
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    EXPECT_EQ(cells[0][8].toArray(), (QJsonArray{kXlrdText, QStringLiteral("기사캐쉬잔액")}));
    EXPECT_EQ(cells[1][5].toArray(), (QJsonArray{kXlrdText, QStringLiteral("김민준")}));
    // The balance is stored as a number cell, free of commas, so a spreadsheet can add it up; the
    // name above is a text cell.
    EXPECT_EQ(cells[1][8].toArray(), (QJsonArray{kXlrdNumber, 12000.0}));
}

TEST_F(CashPageTest, HandOverNeedsExactlyOneSelectedRider) {
    // The sender now answers with rider records, because the rider search is the request that
    // follows.
    sender.rows = {riderRecord("W0101", "김민준", "001", "29190"), riderRecord("W0102", "이서준", "002", "100")};
    window->btnWkSearchClick();
    QTableView* view = window->cxGridWkInfoView;
    ASSERT_EQ(view->model()->rowCount(), 2);

    // Select without Clear adds to the selection, so after the second call two riders are
    // selected.
    view->selectionModel()->select(view->model()->index(0, 2),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(1, 2),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->btnCashAdd->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("한명만 선택하셔야 합니다."));
    // The dialog may not exist at all or may exist hidden; either way it must not be on screen.
    EXPECT_TRUE(!frm_COM02 || !frm_COM02->isVisible());

    boxes.clear();
    // Needed because the next select() would otherwise add to the two rows still selected.
    view->selectionModel()->clearSelection();
    view->selectionModel()->select(view->model()->index(0, 2),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->btnCashAdd->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_TRUE(frm_COM02);
    EXPECT_TRUE(frm_COM02->isVisible());
    // The title shows the staff number 001, not the rider code, and the phone number without
    // dashes; cxLabel13 keeps the dashes.
    EXPECT_EQ(frm_COM02->GradientLabel1->text(), QStringLiteral("기사 : 김민준(001) [01030011110]"));
    EXPECT_EQ(frm_COM02->cxLabel11->text(), QStringLiteral("W0101"));
    EXPECT_EQ(frm_COM02->cxLabel9->text(), QStringLiteral("10001"));
    EXPECT_EQ(frm_COM02->cxLabel12->text(), QStringLiteral("20001"));
    EXPECT_EQ(frm_COM02->cxLabel13->text(), QStringLiteral("010-3001-1110"));
    EXPECT_EQ(frm_COM02->ed_Cash->text(), QStringLiteral("29,190"));
    EXPECT_EQ(frm_COM02->ed_memo->text(), QStringLiteral("현금"));
    // The dialog records which window handed the rider over.
    EXPECT_EQ(frm_COM02->property("Hint").toString(), QStringLiteral("Frm_WOR"));
}

// ---- Against the demo server ----

class CashDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    }
    void TearDown() override {
        // The windows go before the base ends its session. The two dialogs are held by global
        // pointers, so one left over would otherwise be found by the next test.
        window.reset();
        delete frm_COM02.data();
        delete frm_JON10.data();
        DemoProgramTest::TearDown();
    }
    void loginAs(const QString& id) {
        // Forgets the branch picked for an earlier user, so it cannot narrow what this one
        // downloads or searches.
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(id, QStringLiteral("1000000000"));
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    void run(const QString& sql, const QStringList& params = {}) { session->run(sql, params); }
    // First field of the first row, or an empty string when nothing matches.
    QString scalar(const QString& sql, const QStringList& params = {}) { return query(sql, params).value(0).value(0); }
    // Grants or takes one menu right in the user's stored rights.
    void setRight(const QString& user, const QString& code, bool on) {
        // A right is stored as its code followed by 0 or 1, so granting 040101 replaces 0401010
        // with 0401011. If the right already has the wanted state, the text is not found and
        // nothing changes.
        run(QStringLiteral("UPDATE users SET rights = replace(rights, ?, ?) WHERE user_id = ?"),
            {code + (on ? QLatin1Char('0') : QLatin1Char('1')), code + (on ? QLatin1Char('1') : QLatin1Char('0')), user});
    }
    // The dialog filled for a rider as the rider window fills it.
    Tfrm_COM02* dialogFor(const QString& rider) {
        // The new dialog is not assigned here: its constructor enters it in frm_COM02, which the
        // lines below use. A dialog that already exists is filled again.
        if (!frm_COM02)
            new Tfrm_COM02();
        const QStringList r =
            query(QStringLiteral("SELECT hd_code, br_code, cash FROM riders WHERE rider_code = ?"), {rider}).value(0);
        frm_COM02->cxLabel11->setText(rider);
        frm_COM02->cxLabel9->setText(r.value(0));
        frm_COM02->cxLabel12->setText(r.value(1));
        frm_COM02->ed_Cash->setValue(r.value(2).toInt());
        frm_COM02->ed_memo->setText(QStringLiteral("현금"));
        return frm_COM02;
    }
    QStringList lastLedgerRow(const QString& rider) {
        // Ordered by seq, so this is the row written last, whatever time it carries.
        return query(QStringLiteral("SELECT kind, item, amount, balance, memo, handler FROM rider_cash_ledger WHERE "
                                    "rider_code = ? ORDER BY seq DESC LIMIT 1"),
                     {rider})
            .value(0);
    }

    std::unique_ptr<Tfrm_WOR> window;
};

TEST_F(CashDemoTest, SeededLedgerEndsAtTheRidersCash) {
    // Every normal rider's last ledger balance is the cash the rider list shows.
    const DbRows mismatched = query(QStringLiteral(
        "SELECT r.rider_code FROM riders r WHERE r.status = 0 AND r.cash <> (SELECT l.balance FROM "
        "rider_cash_ledger l WHERE l.rider_code = r.rider_code ORDER BY l.at DESC, l.seq DESC LIMIT 1)"));
    EXPECT_TRUE(mismatched.isEmpty()) << mismatched.value(0).value(0).toStdString();
    // Each of the five kinds offered by the page's list occurs in the seeded data, so a search for
    // any of them has something to find.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT kind) FROM rider_cash_ledger")), QStringLiteral("5"));
    // julianday() counts in days, so the ledger must span at least 38 of them, longer than the
    // 31-day preset.
    EXPECT_GE(scalar(QStringLiteral("SELECT julianday(MAX(at)) - julianday(MIN(at)) FROM rider_cash_ledger")).toDouble(),
              38.0);
}

TEST_F(CashDemoTest, DepositAndWithdrawalAreStoredSignedAndBoundedByTheBranch) {
    // Set before the login, so that the rights the program receives already include it.
    setRight(QStringLiteral("branch30"), QStringLiteral("040101"), true);
    loginAs(QStringLiteral("branch30"));
    changeUser({.id = "branch30"});
    Tfrm_COM02* d = dialogFor(QStringLiteral("W0101"));
    const qint64 cash = scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = 'W0101'")).toLongLong();
    const struct {
        bool deposit;
        qint64 amount;
        const char* item;
    } cases[] = {{true, 10000, "입금"}, {false, -10000, "출금"}};
    // Follows the balance from case to case: the deposit adds 10000 and the withdrawal takes it
    // back, so after the loop it equals the starting cash.
    qint64 expected = cash;
    for (const auto& c : cases) {
        boxes.clear();
        (c.deposit ? d->cxRadioButton1 : d->cxRadioButton2)->setChecked(true);
        d->ed_ChargeCash->setValue(10000);
        // The dialog's balance, the ledger's last row and the running sum have to agree after each
        // movement.
        d->cxButton2Click();
        expected += c.amount;
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("정상적으로 충전하였습니다."));
        EXPECT_EQ(qint64(d->ed_Cash->value()), expected);
        // Both movements are kind 5; the item and the sign tell a deposit from a withdrawal.
        EXPECT_EQ(lastLedgerRow(QStringLiteral("W0101")),
                  (QStringList{"5", QString::fromUtf8(c.item), QString::number(c.amount), QString::number(expected),
                               "현금", "branch30"}));
    }

    // Beyond the branch's charge less its riders' cash: refused with the server's words.
    const qint64 room = scalar(QStringLiteral("SELECT charge - (SELECT SUM(cash) FROM riders WHERE br_code = "
                                              "'20001') FROM branches WHERE br_code = '20001'"))
                            .toLongLong();
    boxes.clear();
    // The loop ended with the withdrawal button checked.
    d->cxRadioButton1->setChecked(true);
    d->ed_ChargeCash->setValue(int(room + 1));
    d->cxButton2Click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).message.startsWith(QStringLiteral("캐쉬를 충전 하는데 실패하였습니다.\r\n")));
    EXPECT_TRUE(boxes.shown().at(0).message.contains(QStringLiteral("지사충전금")));
    // A withdrawal beyond the rider's cash, sent as the dialog would.
    boxes.clear();
    d->cxRadioButton2->setChecked(true);
    // One more than the rider holds, the smallest withdrawal that must be refused.
    d->ed_ChargeCash->setValue(int(expected + 1));
    d->cxButton2Click();
    EXPECT_TRUE(boxes.shown().value(0).message.contains(QStringLiteral("잔액이 부족합니다")));
    // Neither refusal has changed the stored cash.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = 'W0101'")).toLongLong(), expected);
}

TEST_F(CashDemoTest, ServerChecksTheRightScopeAndCodes) {
    setRight(QStringLiteral("branch30"), QStringLiteral("040101"), false);
    loginAs(QStringLiteral("branch30"));
    // Calls the procedure without the dialog. The dialog hides its button when the right is
    // missing, so this is how the server's own check is reached.
    const auto charge = [](const QString& rider, const QString& hd, const QString& br) {
        return RunProc(ProcCall(QStringLiteral("SP_CSC_0401_V_20131011"))
                           .set(u"riderCode", rider)
                           .set(u"hdCode", hd)
                           .set(u"brCode", br)
                           .set(u"kind", QStringLiteral("03"))
                           .set(u"amount", QStringLiteral("1000"))
                           .set(u"spare06", QString())
                           .set(u"memo", QStringLiteral("x"))
                           .set(u"userId", QStringLiteral("branch30"))
                           .quiet());
    };
    const ProcResult noRight = charge(QStringLiteral("W0101"), QStringLiteral("10001"), QStringLiteral("20001"));
    EXPECT_FALSE(noRight.ok);
    // The refusal names the missing right by its code.
    EXPECT_TRUE(noRight.failure.contains(QStringLiteral("040101"))) << noRight.failure.toStdString();

    // Granted before the next cases, so that their refusals come from the rider and branch codes
    // and not from the right.
    setRight(QStringLiteral("branch30"), QStringLiteral("040101"), true);
    const struct {
        const char* rider;
        const char* hd;
        const char* br;
    } refused[] = {{"W0201", "10001", "20002"},   // another branch's rider
                   {"W0101", "10001", "20002"}};  // codes that are not the rider's
    for (const auto& r : refused) {
        const ProcResult out =
            charge(QString::fromLatin1(r.rider), QString::fromLatin1(r.hd), QString::fromLatin1(r.br));
        EXPECT_FALSE(out.ok) << r.rider;
        EXPECT_FALSE(out.failure.isEmpty());
    }
    // The memo x marks the calls of this test; none of the three may have left a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM rider_cash_ledger WHERE memo = 'x'")), QStringLiteral("0"));
}

TEST_F(CashDemoTest, CashPageLeavesTheCurrentDayOutUntilToday) {
    loginAs(QStringLiteral("branch30"));
    window = std::make_unique<Tfrm_WOR>();
    window->cboWkCashStatus->setCurrentIndex(0);
    // The two formats write the month differently: BusinessDate is given mm, while in Qt mm means
    // minutes and the month is MM.
    const QDate d = QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
    // One minute before and one minute after 09:00, the hour that separates two business days.
    const QString early = QDateTime(d, QTime(8, 59)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString late = QDateTime(d, QTime(9, 1)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Each row carries its own time as memo, which makes it recognisable in the results.
    for (const QString& at : {early, late})
        run(QStringLiteral("INSERT INTO rider_cash_ledger(at, rider_code, kind, item, amount, balance, memo, br_code) "
                           "VALUES(?, 'W0102', '1', '기사캐쉬자동차감', -1, 0, ?, '20001')"),
            {at, at});
    window->cboWkCashType->setCurrentIndex(0);
    // Collects the memos of the rows found. The memo is a hidden column, so it is read from the
    // model through rawColumn(0); rawColumn(1) below is the branch code.
    const auto memos = [this] {
        QStringList out;
        ListGridModel* m = window->cashGrid()->model();
        for (int r = 0; r < m->recordCount(); ++r)
            out.append(m->value(r, m->rawColumn(0)));
        return out;
    };
    // The period set when the window opens ends at 09:00 of the current business day, so 08:59 is
    // inside it and 09:01 is not.
    window->btnWkCashSearchClick();
    EXPECT_TRUE(memos().contains(early));
    EXPECT_FALSE(memos().contains(late));
    // Only rows of the riders in the user's branch, of the kind asked for.
    ListGridModel* m = window->cashGrid()->model();
    // An empty result would let the loop below pass without checking a row.
    ASSERT_GT(m->recordCount(), 0);
    for (int r = 0; r < m->recordCount(); ++r) {
        ASSERT_EQ(m->value(r, m->rawColumn(1)), QStringLiteral("20001"));
        ASSERT_EQ(m->value(r, 6), QStringLiteral("기사캐쉬자동차감"));
    }

    // The cash page is brought to the front before the preset runs, because the date menu belongs
    // to the window and not to this page.
    window->cxPageControl1->setCurrentWidget(window->tabWorkCash);
    window->dateMenu->item(RiderDatePreset::Today)->trigger();
    window->btnWkCashSearchClick();
    // Today starts at 09:00, so the two rows change places: the early one drops out and the late
    // one appears.
    EXPECT_FALSE(memos().contains(early));
    EXPECT_TRUE(memos().contains(late));
    // The times are compared as text, which gives the right order because year, month, day and
    // time stand from largest to smallest with leading zeros.
    for (int r = 0; r < m->recordCount(); ++r)
        EXPECT_GE(m->value(r, 1), QDateTime(d, QTime(9, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The road a branch user takes: select a rider, 기사 캐쉬충전, 50 and Enter, charge, then find
// the deposit in the dialog's history and on the cash page.
TEST_F(CashDemoTest, BranchUserChargesARiderAndFindsTheDeposit) {
    setRight(QStringLiteral("branch30"), QStringLiteral("040101"), true);
    loginAs(QStringLiteral("branch30"));
    changeUser({.id = "branch30"});
    window = std::make_unique<Tfrm_WOR>();
    window->resize(900, 500);
    window->show();
    window->btnWkSearchClick();
    // The record is found by rider code, not by row, so the test does not depend on how the list
    // is sorted. The record's fields start at kRiderRecordBase in the model, hence the sum.
    const int record =
        window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), QStringLiteral("W0110"));
    ASSERT_GE(record, 0);
    ASSERT_TRUE(window->riderGrid()->selectRecord(record));
    window->btnCashAdd->click();
    ASSERT_TRUE(frm_COM02);
    ASSERT_TRUE(frm_COM02->isVisible());
    // Read from the database before the deposit; the later checks are relative to it, so the
    // seeded amount may change.
    const qint64 before = scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = 'W0110'")).toLongLong();
    EXPECT_EQ(qint64(frm_COM02->ed_Cash->value()), before);
    EXPECT_TRUE(frm_COM02->cxButton2->isVisible());

    // The box is emptied so that the digits typed are the whole amount; Enter then turns 50 into
    // 50,000.
    frm_COM02->ed_ChargeCash->clear();
    QTest::keyClicks(frm_COM02->ed_ChargeCash, QStringLiteral("50"));
    QTest::keyClick(frm_COM02->ed_ChargeCash, Qt::Key_Return);
    EXPECT_EQ(frm_COM02->ed_ChargeCash->text(), QStringLiteral("50,000"));
    frm_COM02->cxButton2->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 충전하였습니다.")));
    // The new balance has to match in three places: the dialog, the ledger's last row and the
    // rider's record.
    EXPECT_EQ(qint64(frm_COM02->ed_Cash->value()), before + 50000);
    EXPECT_EQ(lastLedgerRow(QStringLiteral("W0110")),
              (QStringList{"5", "입금", "50000", QString::number(before + 50000), "현금", "branch30"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = 'W0110'")).toLongLong(),
              before + 50000);

    // The history keeps what it showed until 검색.
    ListGridModel* history = frm_COM02->historyGrid()->model();
    EXPECT_EQ(history->recordCount(), 0);
    frm_COM02->cxButton3->click();
    ASSERT_GT(history->recordCount(), 0);
    // The history lists the oldest movement first, so the deposit just made is the last record.
    const int last = history->recordCount() - 1;
    EXPECT_EQ(history->value(last, 2), QStringLiteral("입금"));
    EXPECT_EQ(history->value(last, 3), QStringLiteral("50000"));
    EXPECT_EQ(history->value(last, 4), QString::number(before + 50000));
    // The ledger stores the handler as the id branch30; the history shows the name that goes with
    // it.
    EXPECT_EQ(history->value(last, 5), QStringLiteral("정지사"));

    window->cxPageControl1->setCurrentWidget(window->tabWorkCash);
    window->cboWkCashStatus->setCurrentIndex(0);
    // The default period leaves out the current business day, so the deposit is found after
    // switching to Today.
    window->dateMenu->item(RiderDatePreset::Today)->trigger();
    // Narrowed to 입출금 and to this rider's staff number; the newest row of the result is again the
    // last.
    window->cboWkCashType->setCurrentIndex(4);
    window->AdvEdit2->setText(scalar(QStringLiteral("SELECT staff_no FROM riders WHERE rider_code = 'W0110'")));
    window->btnWkCashSearch->click();
    ListGridModel* page = window->cashGrid()->model();
    ASSERT_GT(page->recordCount(), 0);
    const int deposit = page->recordCount() - 1;
    // The page shows the same movement as the history, with the rider code in column 4 and amount
    // and balance in 7 and 8.
    EXPECT_EQ(page->value(deposit, 4), QStringLiteral("W0110"));
    EXPECT_EQ(page->value(deposit, 7), QStringLiteral("50000"));
    EXPECT_EQ(page->value(deposit, 8), QString::number(before + 50000));
}

} // namespace
