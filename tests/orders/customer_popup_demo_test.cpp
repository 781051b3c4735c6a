// The customer lookup, the customer popup's save, mileage charge, history and recommendation
// SMS, run in a real order window against the demo server with what the start-up downloads.
#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "demo/server/demo_org.h"
#include "orders/reception/tfrm_com40.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon32.h"
#include "tests/core/demo_session.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_login.h"
#include "tests/support/program_home.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/order_window_slot.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/text_entry.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kSlot = 1;
const QString kCaption = QStringLiteral("신규-1");
// The save tests expect exactly one customer row with this number after a save, so the demo data
// must not hold it beforehand.
const QString kUnknownTel = QStringLiteral("01099990001");

// A branch user's order window and popup in slot 1, on order agency for the 강남 branch's
// own number, with the past-orders window beside them.
class CustomerDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        logInAndDownload(session, QStringLiteral("branch30"), boxes);
        // All rights are set on the desk's side. The tests on rights take one away in the server's
        // users table instead, so the refusal they see comes from the server.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        // The dialled number is read from the demo's own table, so it follows the seed data. As a
        // kind-01 number of 강남 it narrows an order-agency lookup to that branch.
        const DbRows tel = session.query(QStringLiteral(
            "SELECT tel FROM branch_tels WHERE br_code = ? AND kind = '01' ORDER BY sort_no LIMIT 1"),
                                         {demo_org::kBrGangnam});
        ASSERT_EQ(tel.size(), 1);
        pastOrders = std::make_unique<TfrmJON012>();
        makeSlotWindows(window, popup, kSlot);
        captionSlotWindows(*window, *popup, board, kCaption);
        board.activeWindow = window.get();
        window->show();
        popup->show();
        window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
        // The dialled number has to be in the record before the first lookup, which chooses the
        // branch by it. The size assertion above makes tel[0][0] valid.
        window->record.DialledNo = tel[0][0];
        // Messages shown while the fixture was being set up are dropped, so a test's count of
        // boxes starts at zero.
        boxes.clear();
    }
    // Calls the key handler with Enter directly instead of sending a key event, so it does not
    // depend on the focus. The tests read the popup right afterwards without waiting, so the
    // lookup must be finished when the handler returns.
    void lookUp(const QString& number) {
        window->pnlCustomer->cxtCuTel->setText(number);
        window->pnlCustomer->cxtCuTelKeyPress(kVkReturn);
    }
    // The first 강남 customer, a member, with 3 completed and 1 cancelled order.
    QString seededCustomer() {
        const QString custNo = demo_org::customerNo(demo_org::kBrGangnam, 1);
        // The customer's own demo orders go first, so that the counts are known: three orders of
        // status 3 and one of status 9 show as 4/3 and 25.0%. On a second call the delete also
        // takes away T1 to T4 of the first.
        session.run(QStringLiteral("DELETE FROM orders WHERE cust_serial = ?"), {custNo});
        int n = 0;
        for (const char* status : {"3", "3", "9", "3"})
            session.run(QStringLiteral("INSERT INTO orders(order_no, cust_serial, status, ord_br_code, changed_at, "
                                       "accept_at) VALUES(?, ?, ?, ?, '2026-12-14 10:00:00', '2026-12-14 10:00:00')"),
                        {QStringLiteral("T%1").arg(++n), custNo, QString::fromUtf8(status), demo_org::kBrGangnam});
        return demo_org::customerTel(demo_org::kBrGangnam, 1);
    }
    // Gives the first column of the first row. No row reads as an empty string, so the tests
    // compare with a non-empty value or use COUNT(*), which yields a row even when nothing
    // matches.
    QString column(const QString& sql, const QStringList& params = {}) {
        const DbRows rows = session.query(sql, params);
        return rows.isEmpty() ? QString() : rows.first().value(0);
    }
    // The rights text holds a menu code followed by its 1 or 0, so 060101 is switched off by
    // turning 0601011 into 0601010. The desk's g_MenuRights is left as it was.
    void withoutMenu(const QString& menu) {
        session.run(QStringLiteral("UPDATE users SET rights = replace(rights, ?, ?) WHERE user_id = 'branch30'"),
                    {menu + QLatin1Char('1'), menu + QLatin1Char('0')});
    }

    // Members are destroyed from the bottom up: the windows go before the board, the box responder
    // and the session they work with, and the guard goes last.
    ProgramStateGuard guard;
    ProgramHome home;
    DemoSession session;
    BoxResponder boxes;
    RecordingOrderBoard board;
    std::unique_ptr<TfrmJON012> pastOrders;
    std::unique_ptr<TfrmJON01> window;
    std::unique_ptr<TfrmJON011> popup;
};

TEST_F(CustomerDemo, ASeededCustomerFillsThePopupTheWindowAndThePastOrders) {
    const QString tel = seededCustomer();
    // The expected values come from the table and are not written out here. In c, 0 is the name, 1
    // to 3 the address parts, 4 the recommender's telephone, 5 the member number and 6 the address
    // detail.
    const DbRows stored = session.query(
        QStringLiteral("SELECT name, addr1, addr2, addr3, recommender_tel, member_no, addr_detail FROM customers "
                       "WHERE tel1 = ?"),
        {tel});
    ASSERT_EQ(stored.size(), 1);
    const QStringList& c = stored.first();
    lookUp(tel);

    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(popup->edtCuName->text(), c.at(0));
    EXPECT_EQ(popup->lblCuCntTotal->text(), QStringLiteral("4/3"));
    EXPECT_EQ(popup->lblCuCancelR->text(), QStringLiteral("25.0%"));
    EXPECT_EQ(popup->lblCuMile->text(), QStringLiteral("500"));
    EXPECT_EQ(window->draft.customer().mileage, QStringLiteral("500")) << "the payment reads the balance here";
    EXPECT_EQ(popup->LabelJoinYN->text(),
              QStringLiteral("회원(ID:") + c.at(5) + QStringLiteral(" 추천인:") + MaskPhoneNumber(c.at(4)) + ')');
    // Keeps the label check above meaningful: with an empty recommender number there would be
    // nothing to mask.
    EXPECT_FALSE(c.at(4).isEmpty());
    EXPECT_TRUE(popup->ButtonRecommandSMSSend->isHidden());
    EXPECT_TRUE(popup->cxBtnMileList->isEnabled());
    EXPECT_TRUE(popup->btnMileCharge->isEnabled());

    // The lookup also leaves what later steps rely on: CustNo decides whether a save creates or
    // updates, and the number looked up is what a mileage charge is held against.
    EXPECT_EQ(window->record.CustNo, demo_org::customerNo(demo_org::kBrGangnam, 1));
    EXPECT_EQ(window->record.LastTelNo, tel);
    EXPECT_EQ(window->lookedUpTelNo(), tel);
    EXPECT_EQ(window->pnlCustomer->cxtCallTelNum->text(), tel);
    // The fixture sets no call number, so the one shown now was filled in by the lookup itself and
    // the mark stays off. The edit-window test below sets one beforehand and finds the mark on.
    EXPECT_FALSE(window->callerIdMark());
    // The name label joins the second and third address parts with a space, while the front label
    // takes all three, each followed by a separator.
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), c.at(2) + ' ' + c.at(3));
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), c.at(1) + "│" + c.at(2) + "│" + c.at(3) + "│");
    EXPECT_EQ(window->pnlDelivery->cxedEtc->text(), c.at(6));
    EXPECT_EQ(window->record.AddrDong, c.at(3));

    EXPECT_TRUE(pastOrders->isVisible());
    // These are the four orders seededCustomer put in, the cancelled one included.
    EXPECT_EQ(pastOrders->orderList()->recordCount(), 4);
}

TEST_F(CustomerDemo, AnUnknownNumberIsNoMemberAndHasNoHistory) {
    lookUp(kUnknownTel);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(popup->LabelJoinYN->text(), QStringLiteral("비회원"));
    EXPECT_FALSE(popup->cxBtnMileList->isEnabled());
    EXPECT_FALSE(popup->ButtonRecommandSMSSend->isHidden());
    EXPECT_TRUE(window->record.CustNo.isEmpty());
    // The spaces set this apart from the text of a registered customer, which is written like 4/3.
    EXPECT_EQ(popup->lblCuCntTotal->text(), QStringLiteral("0 / 0"));
}

// Enter in the telephone edit: the length check, the focus after the lookup, and a "수정"
// window that looks up whatever it holds.
TEST_F(CustomerDemo, EnterChecksTheLengthOutsideAnEditWindowAndMovesTheFocus) {
    lookUp(QStringLiteral("010"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("고객전화번호가 없거나 혹은 잘못 입력된 번호 입니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    // A lookup that finds nobody writes 비회원 here, so an empty label shows that the length check
    // stopped before the server was asked.
    EXPECT_TRUE(popup->LabelJoinYN->text().isEmpty()) << "no lookup was made";

    boxes.clear();
    lookUp(kUnknownTel);
    // The window's focus child: the lookup windows it shows may hold the activation.
    EXPECT_EQ(window->focusWidget(), window->pnlDelivery->cxedDong) << "no address: the dong comes next";

    lookUp(seededCustomer());
    EXPECT_EQ(window->focusWidget(), window->pnlDelivery->cxedDeatil) << "an address without its detail";

    // The title is what makes this an edit window: the same 010 that was refused above is now
    // looked up.
    window->setWindowTitle(QStringLiteral("수정"));
    // The lookup before this one left a member's label in the popup. It is cleared so that the 비회원
    // expected below can come from the new lookup alone.
    popup->proc_CustomerInfoClear();
    window->pnlCustomer->cxtCallTelNum->setText(QStringLiteral("010"));
    lookUp(QStringLiteral("010"));
    EXPECT_EQ(popup->LabelJoinYN->text(), QStringLiteral("비회원")) << "looked up without the length check";
    EXPECT_TRUE(window->callerIdMark()) << "the call number was there";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// Quick service picks a branch only by the dialled number, whatever the desk's own branch:
// without one nothing is looked up and the customer list comes up instead.
TEST_F(CustomerDemo, QuickServiceWithoutADialledBranchSendsNothingAndShowsTheCustomerList) {
    // The fixture makes no customer list window, so this test makes the one that is expected to
    // come up.
    Tfrm_Jon32 customerList;
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton3);
    // The fixture's dialled number is an order-agency one. It is cleared so that the case is a
    // call without any dialled number.
    window->record.DialledNo.clear();
    lookUp(seededCustomer());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(customerList.isVisible());
    // This is what chooseCallBranches gives for quick service without a dialled number: the full
    // list with selection -1. The count check below tells it apart from an empty list, which would
    // also have index -1.
    EXPECT_EQ(window->Panel1->cboBranch->currentIndex(), -1);
    EXPECT_GT(window->Panel1->cboBranch->count(), 0) << "the branches with a quick-service number are listed";
    EXPECT_TRUE(window->record.CustNo.isEmpty());
    EXPECT_TRUE(popup->LabelJoinYN->text().isEmpty()) << "no lookup reached the popup";
}

TEST_F(CustomerDemo, SaveCreatesOneCustomerThenUpdatesItAndKeepsTheMemosAsTyped) {
    lookUp(kUnknownTel);
    popup->edtCuName->setText(QStringLiteral("새고객"));
    popup->rdoCuGb2->setChecked(true);
    // The memo holds raw markup characters and also a literal &lt; typed as text. If the value
    // were unescaped once too often on its way back, that &lt; would return as a plain < and the
    // comparison below would fail.
    popup->meoCuCCMemo->setPlainText(QStringLiteral("A&B <문> &lt;"));
    popup->meoCuWorMemo->setPlainText(QStringLiteral("\"벨\" 금지"));
    QTest::mouseClick(popup->cxButton1, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // The save puts the server's new customer number into the record. The second click depends on
    // it: with the number there the save is an update, without it a second customer would be asked
    // for.
    const QString custNo = window->record.CustNo;
    ASSERT_FALSE(custNo.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM customers WHERE tel1 = ?"), {kUnknownTel}), "1");
    EXPECT_EQ(column(QStringLiteral("SELECT cust_no FROM customers WHERE tel1 = ?"), {kUnknownTel}), custNo);

    popup->edtCuName->setText(QStringLiteral("고친이름"));
    QTest::mouseClick(popup->cxButton1, Qt::LeftButton);
    EXPECT_EQ(window->record.CustNo, custNo);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM customers WHERE tel1 = ?"), {kUnknownTel}), "1");
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM customers WHERE cust_no = ?"), {custNo}), "고친이름");

    // Looked up again so that the fields hold what the server stored and not what was typed into
    // them.
    lookUp(kUnknownTel);
    EXPECT_EQ(popup->edtCuName->text(), QStringLiteral("고친이름"));
    EXPECT_TRUE(popup->rdoCuGb2->isChecked());
    EXPECT_EQ(popup->meoCuCCMemo->toPlainText(), QStringLiteral("A&B <문> &lt;"));
    EXPECT_EQ(popup->meoCuWorMemo->toPlainText(), QStringLiteral("\"벨\" 금지"));
    // Registered and member are two things: the saved customer has a mileage history to open but
    // is still shown as no member.
    EXPECT_EQ(popup->LabelJoinYN->text(), QStringLiteral("비회원"));
    EXPECT_TRUE(popup->cxBtnMileList->isEnabled()) << "a registered customer now";
}

// The popup's save keeps to the numbers the customer window keeps to: a number one can call,
// and no other customer's. The refusal is the server's, shown by the popup, and no customer
// row changes in any column.
TEST_F(CustomerDemo, SaveRefusesANumberTheCustomerWindowRefuses) {
    const QString invalid = QStringLiteral("고객 전화번호가 올바른 전화번호가 아닙니다.");
    const QString taken = QStringLiteral("같은 전화번호의 고객이 이미 등록되어 있습니다.");
    const QString another = demo_org::customerTel(demo_org::kBrGangnam, 2);
    const struct {
        const char* what;
        bool known;
        QString typed;
        QString refusal;
    } cases[] = {
        {"a new customer with a short number", false, QStringLiteral("010"), invalid},
        {"a new customer with another customer's number", false, another, taken},
        {"a known customer given a short number", true, QStringLiteral("010"), invalid},
        {"a known customer given another customer's number", true, another, taken},
    };
    // Whole rows in a fixed order, so that comparing two results finds a change in any column as
    // well as an added or missing row.
    const QString everyCustomer = QStringLiteral("SELECT * FROM customers ORDER BY cust_no");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lookUp(c.known ? demo_org::customerTel(demo_org::kBrGangnam, 1) : kUnknownTel);
        const QString custNo = window->record.CustNo;
        // Makes sure the case is what it says: a known customer comes with a number and a new one
        // without.
        ASSERT_EQ(custNo.isEmpty(), !c.known);
        // Taken after the lookup, so that a difference found later can only come from the save.
        const DbRows before = session.query(everyCustomer);
        QLineEdit* tel = window->pnlCustomer->cxtCuTel;
        tel->setFocus();
        // The old number is selected so that the typed one replaces it. Real key events are used
        // because they pass the field's own handling of keys, which setText would go round; the
        // assertion then checks that the text arrived.
        tel->selectAll();
        QTest::keyClicks(tel, c.typed);
        ASSERT_EQ(tel->text(), c.typed);
        // A changed name gives the save something to write, so a save that went through despite
        // the refusal would show in the rows.
        popup->edtCuName->setText(QStringLiteral("새이름"));
        boxes.clear();
        QTest::mouseClick(popup->cxButton1, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
        EXPECT_TRUE(boxes.shown().first().message.contains(c.refusal)) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
        // A refused new customer must stay without a number; otherwise the next save would be
        // taken for an update of a customer that does not exist.
        EXPECT_EQ(window->record.CustNo, custNo);
        EXPECT_EQ(session.query(everyCustomer), before);
    }

    // The known customer's own number, kept, still saves.
    lookUp(demo_org::customerTel(demo_org::kBrGangnam, 1));
    popup->edtCuName->setText(QStringLiteral("새이름"));
    boxes.clear();
    QTest::mouseClick(popup->cxButton1, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM customers WHERE cust_no = ?"), {window->record.CustNo}),
              QStringLiteral("새이름"));
}

// What the memos' guard lets through is what the save stores: 상담메모 holds 200 bytes of a
// 350-character paste, 기사메모 the pasted text without the characters the code page lacks.
// Every column of the new customer is what the popup showed, or the table's default where the
// save sets nothing; only the registration stamp is the server's own.
TEST_F(CustomerDemo, TheSavedCustomerHoldsWhatTheMemosTook) {
    lookUp(kUnknownTel);
    popup->edtCuName->setText(QStringLiteral("새고객"));
    QString long350;
    // The letters a to z repeat, one byte each in the code page, so the limit of 200 bytes falls
    // exactly after 200 characters.
    for (int i = 0; i < 350; ++i)
        long350 += QChar(u'a' + i % 26);
    for (const auto& [memo, text] : {std::pair{popup->meoCuCCMemo, long350},
                                     std::pair{popup->meoCuWorMemo, QStringLiteral("메모🙂丂é끝")}}) {
        // The text goes in through the paste menu, since setPlainText would not show what the memo
        // does with pasted text.
        memo->setFocus();
        enterText(memo, TextWay::MenuPaste, text);
    }
    // Asserted before the save, because the stored values are compared with these texts further
    // down.
    ASSERT_EQ(popup->meoCuCCMemo->toPlainText().toStdString(), long350.left(200).toStdString());
    ASSERT_EQ(popup->meoCuWorMemo->toPlainText().toStdString(), "메모끝");
    boxes.clear();
    QTest::mouseClick(popup->cxButton1, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QString custNo = window->record.CustNo;
    ASSERT_FALSE(custNo.isEmpty());

    // Columns the popup or the session decides. A column missing from this map is expected to hold
    // its table default.
    const QHash<QString, QString> shown = {
        {"cust_no", custNo},          {"cust_group", "1"},       {"hd_code", g_UserInfo.HdCode},
        {"br_code", demo_org::kBrGangnam}, {"st_code", ""},       {"name", "새고객"},
        {"kind", "01"},               {"grade", "3"},            {"memo", long350.left(200)},
        {"tel1", kUnknownTel},        {"sms_yn", "Y"},           {"sex", "M"},
        {"age_band", "1"},            {"rider_memo", "메모끝"},  {"member_yn", "N"},
        {"mileage", "0"}};
    const DbRows columns = session.query(QStringLiteral("SELECT name, dflt_value FROM pragma_table_info('customers')"));
    const DbRows stored = session.query(QStringLiteral("SELECT * FROM customers WHERE cust_no = ?"), {custNo});
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(stored.first().size(), columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString name = columns.at(i).at(0);
        if (name == QLatin1String("joined_at"))
            continue;
        // The default arrives as SQL text, so a text default is still in quotes, 'N' for N. The
        // quotes are taken off for defaults alone; a value from the map that began with a quote
        // would be left as it is.
        QString expected = shown.value(name, columns.at(i).at(1));
        if (!shown.contains(name) && expected.startsWith(QLatin1Char('\'')))
            expected = expected.mid(1).chopped(1);
        EXPECT_EQ(stored.first().at(i).toStdString(), expected.toStdString()) << name.toStdString();
    }
}

TEST_F(CustomerDemo, SaveWithoutTheRegistrationRightIsRefusedByTheServer) {
    // Taken away on the server after the login, so the desk still sends the save and the server is
    // the one to refuse it.
    withoutMenu(QStringLiteral("060101"));
    lookUp(kUnknownTel);
    popup->edtCuName->setText(QStringLiteral("새고객"));
    popup->cxButton1Click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("메뉴 권한"))) << boxes.shownText().toStdString();
    // The record must not take a number from a failed save, and the count below shows that no row
    // was left behind either.
    EXPECT_TRUE(window->record.CustNo.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM customers WHERE tel1 = ?"), {kUnknownTel}), "0");
}

TEST_F(CustomerDemo, MileageChargeChecksThenChangesTheBalanceShownAfterTheNewLookup) {
    // An unregistered customer has no balance to charge. The click shows a message, and the panel
    // for the amount stays closed.
    lookUp(kUnknownTel);
    popup->btnMileChargeClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("신규 미등록 고객은")));
    EXPECT_TRUE(popup->pnlMileRefresh->isHidden());

    const QString tel = seededCustomer();
    lookUp(tel);
    boxes.clear();
    // Now the call number differs from the number looked up, so the popup asks for a new lookup.
    // Putting the number back below lets the same click open the panel.
    window->pnlCustomer->cxtCallTelNum->setText(QStringLiteral("0101112222"));
    popup->btnMileChargeClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("재조회")));
    EXPECT_TRUE(popup->pnlMileRefresh->isHidden());

    boxes.clear();
    window->pnlCustomer->cxtCallTelNum->setText(tel);
    popup->btnMileChargeClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ASSERT_FALSE(popup->pnlMileRefresh->isHidden());
    EXPECT_EQ(popup->cxCurTotalMile->value(), 500);
    // The amount is added to the balance: 500 + 1500 = 2000, shown as 2,000 by the lookup made
    // after the charge.
    popup->cxCurMileRefresh->setValue(1500);
    popup->ed_memo->setText(QStringLiteral("사과 적립"));
    popup->cxBtnMileRefreshClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("정상적으로 충전되었습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
    EXPECT_EQ(popup->lblCuMile->text(), QStringLiteral("2,000"));
    EXPECT_TRUE(popup->pnlMileRefresh->isHidden());
    EXPECT_TRUE(popup->ed_memo->text().isEmpty());
    // The newest ledger row must hold the balance after the movement, the amount and the memo. The
    // memo edit is already empty by now, so its text is checked here.
    EXPECT_EQ(column(QStringLiteral("SELECT balance || '/' || amount || '/' || memo FROM customer_mileage WHERE "
                                    "cust_no = ? ORDER BY id DESC LIMIT 1"),
                     {window->record.CustNo}),
              QStringLiteral("2000/1500/사과 적립"));

    boxes.clear();
    popup->btnMileChargeClick();
    // Zero is a value the field accepts, so the refusal comes when the charge is made, and the
    // balance stays at 2,000.
    popup->cxCurMileRefresh->setValue(0);
    popup->cxBtnMileRefreshClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("충전 금액은 0이 아닌 정수여야 합니다.")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(popup->lblCuMile->text(), QStringLiteral("2,000"));
}

TEST_F(CustomerDemo, AChargeWithoutTheChargeRightIsRefusedByTheServer) {
    lookUp(seededCustomer());
    // Taken away after the lookup, so the customer and the balance of 500 are already on screen.
    // The panel still opens, and the refusal comes with the charge itself.
    withoutMenu(QStringLiteral("060103"));
    boxes.clear();
    popup->btnMileChargeClick();
    popup->cxCurMileRefresh->setValue(1000);
    popup->cxBtnMileRefreshClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("메뉴 권한"))) << boxes.shownText().toStdString();
    EXPECT_EQ(popup->lblCuMile->text(), QStringLiteral("500"));
}

TEST_F(CustomerDemo, HistoryListsTheLedgerNumberedFromZero) {
    lookUp(seededCustomer());
    popup->cxBtnMileListClick();
    ASSERT_TRUE(frmCom40);
    EXPECT_TRUE(frmCom40->isVisible());
    EXPECT_EQ(frmCom40->EditCustTelNo->text(), FormatPhoneNumber(window->record.LastTelNo));
    const GridModel* rows = frmCom40->historyModel();
    // The demo gives this customer two movements. The model is kept in rows so that the same list
    // can be checked again after the second click.
    ASSERT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->value(0, 0), QStringLiteral("0"));
    EXPECT_EQ(rows->value(1, 0), QStringLiteral("1"));
    // Column 4 of a history record is the balance. The first row carries 500, the balance the
    // lookup shows, which is how the order is checked.
    EXPECT_EQ(rows->value(0, 4), QStringLiteral("500")) << "the latest movement first, with the balance after it";

    // A customer number "0" sends nothing and leaves the rows.
    window->record.CustNo = QStringLiteral("0");
    popup->cxBtnMileListClick();
    EXPECT_EQ(rows->recordCount(), 2);
}

TEST_F(CustomerDemo, TheRecommendationSmsIsStored) {
    lookUp(kUnknownTel);
    // The sender is given with dashes and stored as 025550100. An invitation without a sender
    // would be refused before it was sent.
    changeUser({.senderTel = "02-555-0100"});
    popup->ButtonRecommandSMSSendClick();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("정상적으로 추천문자전송을 하였습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    // This user is of branch level, so the row carries the branch code and kind 0, as
    // inviteRequest chooses for levels other than a store's.
    EXPECT_EQ(column(QStringLiteral("SELECT sender || '/' || target || '/' || code || '/' || kind FROM "
                                    "customer_invites")),
              QStringLiteral("025550100/") + kUnknownTel + QStringLiteral("/") + g_UserInfo.BrCode + QStringLiteral("/0"));
}

TEST_F(CustomerDemo, ClosingTheSlotLeavesThePopupPlainWithoutItsMileageButtons) {
    lookUp(seededCustomer());
    // A level is picked and its click handler run by hand before the slot closes, so the plain
    // colour expected below has to hold even after a choice.
    popup->cboCuLevel->setCurrentIndex(5);
    popup->cboCuLevelClick();
    window->btnCmdExitClick();
    EXPECT_TRUE(popup->windowTitle().isEmpty());
    EXPECT_TRUE(popup->isHidden());
    // Both buttons were enabled by the lookup of a registered customer. Left enabled, they would
    // offer mileage actions in a popup that no longer belongs to a customer.
    EXPECT_FALSE(popup->btnMileCharge->isEnabled());
    EXPECT_FALSE(popup->cxBtnMileList->isEnabled());
    EXPECT_EQ(popup->palette().color(QPalette::Window), QColor(255, 235, 215));
    EXPECT_EQ(pastOrders->orderList()->recordCount(), 0) << "the customer's past orders went with it";
}

} // namespace
