// The SMS send dialog against the demo server: checked rows of the customer window and of a
// caller's list entered under a mode, the one-number mode of the order board, the checks
// before anything goes out, the utility library's number check, and the palette, counter
// and templates of the window itself.
#include "admin/org_cells.h"
#include "admin/tfrm_cmp.h"
#include "core/grid/list_grid_model.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/date_text.h"
#include "core/ui/checked_rows_source.h"
#include "core/ui/list_grid.h"
#include "core/ui/list_window.h"
#include "core/ui/window_registry.h"
#include "customers/sms_palette.h"
#include "customers/sms_templates.h"
#include "customers/tfrm_cut.h"
#include "customers/tfrm_sms01.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/customers/org_list_stand_in.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_login.h"
#include "tests/support/program_home.h"
#include "tests/support/schema_order_call.h"
#include "tests/utilbox/utilbox_library.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

const QString kMessage = QStringLiteral("오늘 주문 감사합니다");
const QString kSender = QStringLiteral("0255501000");

// Customer n of 강남 gets the number given.
struct CustomerNumber {
    int customer;
    const char* tel;
};

class SmsSendDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(g_DatabasePath);
        g_UtilLibPath = QStringLiteral(UTILBOX_PATH);
        ASSERT_TRUE(library.loaded());
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
    }
    void TearDown() override {
        delete frm_SMS01.data();
        window.reset();
        ClearMasterData();
    }
    void loginAs(const QString& id) {
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(session, id, boxes);
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        boxes.clear();
    }
    // The customer window of branch30 listing 강남's customers, those named with their numbers.
    void openCustomers(const QList<CustomerNumber>& numbers) {
        loginAs(QStringLiteral("branch30"));
        for (const CustomerNumber& n : numbers)
            session.run(QStringLiteral("UPDATE customers SET tel1 = ? WHERE cust_no = ?"),
                        {QString::fromLatin1(n.tel), demo_org::customerNo(demo_org::kBrGangnam, n.customer)});
        window = std::make_unique<Tfrm_CUT>();
        window->show();
        window->btnStoreCusSearch->click();
        ASSERT_GT(customers()->recordCount(), 0) << boxes.shownText().toStdString();
        boxes.clear();
    }
    ListGridModel* customers() const { return window->customerGrid()->model(); }
    int customerRecord(int customer) const {
        return window->customerGrid()->findRecord(customers()->rawColumn(customerSearchSchema().column(u"custNo")),
                                                  demo_org::customerNo(demo_org::kBrGangnam, customer));
    }
    Tfrm_SMS01* openSmsFromCustomers() {
        window->btnSendSMS->click();
        Tfrm_SMS01* sms = frm_SMS01.data();
        if (sms) {
            sms->mm_message->setPlainText(kMessage);
            sms->ed_send->setText(kSender);
        }
        return sms;
    }
    Tfrm_SMS01* standAloneDialog() {
        auto* sms = new Tfrm_SMS01;
        sms->show();
        sms->mm_message->setPlainText(kMessage);
        sms->ed_send->setText(kSender);
        return sms;
    }
    // In number order: the rows go out in the list's order, which its sorting decides.
    QStringList sentReceivers() const {
        QStringList out;
        for (const QStringList& r :
             session.query(QStringLiteral("SELECT receiver FROM sms_requests ORDER BY receiver")))
            out.append(r.value(0));
        return out;
    }
    DbRows sentRows() const {
        return session.query(
            QStringLiteral("SELECT receiver, sender, message, reserve_at, store_flag, org_code, "
                           "user_id FROM sms_requests ORDER BY req_no"));
    }

    ProgramHome home;
    UtilboxLibrary library;
    DemoSession session;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_CUT> window;
};

TEST_F(SmsSendDialogTest, CheckedCustomersGetOneRequestPerMobileNumberAndTheFailuresAreReported) {
    openCustomers({{1, "02-555-1234"},
                   {2, "0101234567890"},
                   {3, "010-9999-0001"},
                   {4, "010-3010-0004"},
                   {5, "01030100005"}});
    for (int c = 1; c <= 5; ++c)
        customers()->setChecked(customerRecord(c), true);
    Tfrm_SMS01* sms = openSmsFromCustomers();
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->SendMode, QStringLiteral("CUT"));
    EXPECT_FALSE(sms->ed_receiver->isVisible());

    sms->btn_send->click();

    // The land line and the 13-digit number are passed over; the gateway refuses one.
    EXPECT_EQ(sentReceivers(), (QStringList{QStringLiteral("01030100004"), QStringLiteral("01030100005")}));
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message,
              QStringLiteral("3명중 2명에게 SMS를 보냈습니다.\r\n[실패번호]\r\n\r\n01099990001,"));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(sms->isVisible());
    EXPECT_EQ(sms->SendMode, QStringLiteral("CUT"));
    for (int c = 1; c <= 5; ++c)
        EXPECT_FALSE(customers()->isChecked(customerRecord(c))) << c;
    const DbRows rows = sentRows();
    EXPECT_EQ(rows.first().value(1), kSender);
    EXPECT_EQ(rows.first().value(2), kMessage);
    EXPECT_EQ(rows.first().value(3), QString());
    EXPECT_EQ(rows.first().value(5), demo_org::kBrGangnam);
    EXPECT_EQ(rows.first().value(6), QStringLiteral("branch30"));
}

// Each SMS the customer window sends costs its branch 13 won: a line of the branch's cash ledger
// under SMS캐쉬차감, which the settlement window's 지사캐쉬 grid reads in its day's SMS column; a
// number the gateway refuses costs nothing.
TEST_F(SmsSendDialogTest, TheCustomerWindowsSmsAreChargedToTheBranchAsTheSettlementReadsThem) {
    openCustomers({{3, "010-9999-0001"}, {4, "010-3010-0004"}, {5, "01030100005"}});
    for (int c = 3; c <= 5; ++c)
        customers()->setChecked(customerRecord(c), true);
    const QString today = BusinessDate(QStringLiteral("yyyymmdd"));
    // The day's 지사캐쉬 row as the settlement window asks for it: its SMS column and closing balance.
    const auto day = [&] {
        const ProcResult r = RunProc(callInSchemaOrder(QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY"),
                                                       {demo_org::kHd1, demo_org::kBrGangnam, today, today}));
        EXPECT_TRUE(r.ok) << r.failure.toStdString();
        const Row row = r.rows.value(0);
        return std::pair{row.value(15).toLongLong(), row.value(5).toLongLong()};
    };
    const qint64 smsBefore = day().first;
    const QString cash = QStringLiteral("SELECT cash FROM branches WHERE br_code = '%1'").arg(demo_org::kBrGangnam);
    const qint64 cashBefore = session.query(cash).value(0).value(0).toLongLong();
    const QString lastSeq = session.query(QStringLiteral("SELECT MAX(seq) FROM cash_ledger")).value(0).value(0);
    Tfrm_SMS01* sms = openSmsFromCustomers();
    ASSERT_TRUE(sms);
    sms->btn_send->click();
    ASSERT_EQ(sentReceivers(), (QStringList{QStringLiteral("01030100004"), QStringLiteral("01030100005")}));

    const DbRows lines = session.query(QStringLiteral("SELECT unit_kind, br_code, st_code, item, category, amount, "
                                                      "order_no, handler FROM cash_ledger WHERE seq > ?"),
                                       {lastSeq});
    const QStringList charge{QStringLiteral("BR"),  demo_org::kBrGangnam, QString(), QStringLiteral("SMS캐쉬차감"),
                             QStringLiteral("sms"), QStringLiteral("-13"), QString(), QStringLiteral("branch30")};
    EXPECT_EQ(lines, (DbRows{charge, charge}));
    EXPECT_EQ(session.query(cash).value(0).value(0).toLongLong(), cashBefore - 26);
    const auto [smsAfter, closingAfter] = day();
    EXPECT_EQ(smsAfter, smsBefore - 26);
    EXPECT_EQ(closingAfter, cashBefore - 26);
}

// The counter's "/ 90 Byte" is the limit of what goes out, counted as the code page sends it;
// a character the code page cannot hold is named instead of going out as "?".
TEST_F(SmsSendDialogTest, AMessagePastTheCounterOrWithCharactersTheCodePageLacksIsRefused) {
    openCustomers({{4, "010-3010-0004"}});
    customers()->setChecked(customerRecord(4), true);
    Tfrm_SMS01* sms = openSmsFromCustomers();
    ASSERT_TRUE(sms);
    const struct {
        QString message;
        const char* counter;
        QString refusal;   // empty: it goes out
    } cases[] = {
        {QString(46, QChar(0xAC00)) + QLatin1Char('a'), "93",
         QStringLiteral("문자 내용은 90 Byte까지 보낼 수 있습니다. (지금 93 Byte)")},
        {QStringLiteral("주문 감사 \U0001F600 丂 é \U00020000"), "17",
         QStringLiteral("문자로 보낼 수 없는 글자가 있습니다: \U0001F600 丂 é \U00020000\r\n"
                        "지우거나 다른 글자로 바꾸어 주십시오.")},
        {QString(45, QChar(0xAC00)), "90", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        sms->mm_message->setPlainText(c.message);
        EXPECT_EQ(sms->lb_byte->text(), QString::fromLatin1(c.counter));
        boxes.clear();
        sms->btn_send->click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 SMS를 보냈습니다."))) << boxes.shownText().toStdString();
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().message, c.refusal);
        EXPECT_TRUE(sms->isVisible());
        EXPECT_TRUE(sentRows().isEmpty());
    }
    const DbRows rows = sentRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(2), QString(45, QChar(0xAC00)));
}

TEST_F(SmsSendDialogTest, WhenEveryRowGoesOutTheChecksAreClearedAndTheDialogCloses) {
    openCustomers({});
    window->CheckBoxCustomList->click();
    ASSERT_EQ(customers()->checkedRecords().size(), customers()->recordCount());
    Tfrm_SMS01* sms = openSmsFromCustomers();
    ASSERT_TRUE(sms);
    sms->chk_reserve->setChecked(true);
    sms->dt_reserve->setDate(QDate(2030, 1, 2));
    sms->se_hour->setValue(7);
    sms->se_minute->setValue(5);

    sms->btn_send->click();

    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("정상적으로 SMS를 보냈습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_EQ(sentReceivers().size(), customers()->recordCount());
    EXPECT_EQ(sentRows().first().value(3), QStringLiteral("203001020705"));
    EXPECT_FALSE(window->CheckBoxCustomList->isChecked());
    EXPECT_TRUE(customers()->checkedRecords().isEmpty());
    EXPECT_FALSE(sms->isVisible());
    EXPECT_TRUE(sms->SendMode.isEmpty());
    EXPECT_TRUE(sms->ed_send->text().isEmpty());
    EXPECT_FALSE(sms->chk_reserve->isChecked());
}

// Store rows with the mobile number at reply column 7, all checked.
void setStoreNumbers(OrgListStandIn& stores, const QStringList& numbers) {
    QList<QList<std::pair<int, QString>>> rows;
    for (const QString& n : numbers)
        rows.append({{7, n}});
    stores.setRows(rows);
    stores.model()->setAllChecked(true);
    stores.grid->checkAllBox()->setChecked(true);
}

TEST_F(SmsSendDialogTest, AStoreListEnteredUnderItsModeIsReadAtItsNumberColumn) {
    loginAs(QStringLiteral("branch30"));
    OrgListStandIn stores;
    ASSERT_EQ(stores.model()->rawColumn(7), 28 + 7);
    stores.enter(QStringLiteral("CMP_ST"), 28 + 7);
    Tfrm_SMS01* sms = standAloneDialog();
    sms->setSendFields(QStringLiteral("CMP_ST"), QStringLiteral("0"), demo_org::kBrGangnam);

    // No row with a mobile number: nothing went out, so nothing is reported as sent.
    setStoreNumbers(stores, {QStringLiteral("02-555-0000"), QStringLiteral("010-1234")});
    sms->btn_send->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("받는이가 없습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(sms->isVisible());
    EXPECT_EQ(sms->SendMode, QStringLiteral("CMP_ST"));
    EXPECT_TRUE(stores.model()->checkedRecords().isEmpty());
    EXPECT_TRUE(sentReceivers().isEmpty());

    boxes.clear();
    setStoreNumbers(stores, {QStringLiteral("010-2222-3333"), QStringLiteral("0164445555")});
    sms->btn_send->click();
    EXPECT_EQ(sentReceivers(), (QStringList{QStringLiteral("01022223333"), QStringLiteral("0164445555")}));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 SMS를 보냈습니다.")))
        << boxes.shownText().toStdString();
    EXPECT_FALSE(stores.grid->checkAllBox()->isChecked());
    EXPECT_FALSE(sms->isVisible());
    EXPECT_EQ(sentRows().first().value(4), QStringLiteral("0"));

    // Once the list's window is gone its mode sends nothing.
    boxes.clear();
    stores.entry.reset();
    sms->show();
    sms->mm_message->setPlainText(kMessage);
    sms->ed_send->setText(kSender);
    sms->setSendFields(QStringLiteral("CMP_ST"), QStringLiteral("0"), demo_org::kBrGangnam);
    sms->btn_send->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(sms->isVisible());
    EXPECT_EQ(sentReceivers().size(), 2);
}

TEST_F(SmsSendDialogTest, TheOrganisationWindowsStoreListSendsToTheCheckedStoresMobiles) {
    loginAs(QStringLiteral("branch30"));
    const DbRows stores =
        session.query(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ? ORDER BY st_code LIMIT 2"),
                      {demo_org::kBrGangnam});
    ASSERT_EQ(stores.size(), 2);
    session.run(QStringLiteral("UPDATE stores SET mobile = '010-4444-0001' WHERE st_code = ?"),
                {stores.at(0).at(0)});
    session.run(QStringLiteral("UPDATE stores SET mobile = '01044440002' WHERE st_code = ?"),
                {stores.at(1).at(0)});
    TfrmCMP cmp;
    cmp.show();
    cmp.cxPageControl1->setCurrentIndex(org::PageStore);
    cmp.btnStSearchClick();
    ListPane* list = cmp.storeList();
    for (const QStringList& store : stores) {
        const int record = list->grid()->findRecord(list->model()->rawColumn(2), store.at(0));
        ASSERT_GE(record, 0) << boxes.shownText().toStdString();
        list->model()->setChecked(record, true);
    }
    boxes.clear();
    cmp.btnStSms->click();
    Tfrm_SMS01* sms = frm_SMS01.data();
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->SendMode, QStringLiteral("CMP_ST"));
    sms->mm_message->setPlainText(kMessage);
    sms->ed_send->setText(kSender);
    sms->btn_send->click();

    EXPECT_EQ(sentReceivers(), (QStringList{QStringLiteral("01044440001"), QStringLiteral("01044440002")}));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 SMS를 보냈습니다.")))
        << boxes.shownText().toStdString();
    EXPECT_TRUE(list->model()->checkedRecords().isEmpty());
    EXPECT_FALSE(sms->isVisible());
    EXPECT_EQ(sentRows().first().value(5), demo_org::kBrGangnam);
}

TEST_F(SmsSendDialogTest, OneNumberModeChecksSenderMessageAndReceiverInTurnThenSends) {
    loginAs(QStringLiteral("branch30"));
    auto* sms = new Tfrm_SMS01;
    sms->show();
    sms->setSendFields(QStringLiteral("JON03_CUST"), QString(), demo_org::kStore1);
    sms->setReceiverVisible(true);
    sms->ed_receiver->clear();
    sms->ed_send->clear();
    sms->mm_message->clear();

    const auto lastBox = [this] {
        return boxes.shown().isEmpty() ? QString() : boxes.shown().last().message;
    };
    EXPECT_FALSE(sms->proc_SendOne());
    EXPECT_EQ(lastBox(), QStringLiteral("보내는이가 없습니다."));
    sms->ed_send->setText(QStringLiteral(" 02-555-01000 "));
    EXPECT_FALSE(sms->proc_SendOne());
    EXPECT_EQ(lastBox(), QStringLiteral("보내는 내용이 없습니다."));
    sms->mm_message->setPlainText(QStringLiteral("  배달이 출발했습니다  "));
    EXPECT_FALSE(sms->proc_SendOne());
    EXPECT_EQ(lastBox(), QStringLiteral("받는이가 없습니다."));
    for (const ShownBox& box : boxes.shown())
        EXPECT_EQ(box.kind, QStringLiteral("I"));
    EXPECT_TRUE(sentReceivers().isEmpty());

    boxes.clear();
    sms->ed_receiver->setText(QStringLiteral("010-3010-0001"));
    sms->ed_send->setText(kSender);
    sms->btn_send->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("정상적으로 SMS를 보냈습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
    EXPECT_FALSE(sms->isVisible());
    const DbRows rows = sentRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(0), QStringLiteral("01030100001"));
    EXPECT_EQ(rows.first().value(2), QStringLiteral("배달이 출발했습니다"));
    EXPECT_EQ(rows.first().value(4), QStringLiteral("0"));
    EXPECT_EQ(rows.first().value(5), demo_org::kStore1);

    // A store of the other distributor is not the branch's to charge.
    const QString foreignStore =
        session
            .query(QStringLiteral("SELECT st_code FROM stores WHERE hd_code = ? LIMIT 1"), {demo_org::kHd2})
            .value(0)
            .value(0);
    ASSERT_FALSE(foreignStore.isEmpty());
    boxes.clear();
    sms->show();
    sms->setSendFields(QStringLiteral("JON03_CUST"), QString(), foreignStore);
    sms->mm_message->setPlainText(kMessage);
    sms->ed_send->setText(kSender);
    sms->btn_send->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("SMS 전송을 실패했습니다.\r\n-1 : ")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
    EXPECT_TRUE(sms->isVisible());
    EXPECT_EQ(sentRows().size(), 1);
}

TEST_F(SmsSendDialogTest, TheCustomerSmsCommandSendsToTheTypedNumberNotToARowsListLeftBehind) {
    openCustomers({{4, "010-3010-0004"}});
    customers()->setChecked(customerRecord(4), true);
    Tfrm_SMS01* fromList = openSmsFromCustomers();
    ASSERT_TRUE(fromList);
    fromList->hide();   // the frame's close keeps the list's mode

    const MenuCommand* command = windowRegistry().menuCommand(QStringLiteral("801"));
    ASSERT_TRUE(command && command->routine);
    command->routine();
    Tfrm_SMS01* sms = frm_SMS01.data();
    ASSERT_TRUE(sms && sms->isVisible());
    EXPECT_TRUE(sms->ed_receiver->isVisible());
    sms->mm_message->setPlainText(kMessage);
    sms->ed_send->setText(kSender);
    sms->ed_receiver->setText(QStringLiteral("010-3010-0009"));
    sms->btn_send->click();

    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("정상적으로 SMS를 보냈습니다."));
    EXPECT_FALSE(sms->isVisible());
    const DbRows rows = sentRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first(), (QStringList{"01030100009", kSender, kMessage, "", "0", demo_org::kBrGangnam,
                                         "branch30"}));
    EXPECT_TRUE(customers()->isChecked(customerRecord(4))) << "the list's row was not sent to";
}

TEST_F(SmsSendDialogTest, TheCustomerSmsCommandChargesTheUsersOwnOrganisation) {
    const struct {
        const char* user;
        const char* storeFlag;
        QString org;
    } cases[] = {{"branch30", "0", demo_org::kBrGangnam}, {"store20", "1", demo_org::kStore1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        session.run(QStringLiteral("DELETE FROM sms_requests"));
        loginAs(QString::fromLatin1(c.user));
        windowRegistry().menuCommand(QStringLiteral("801"))->routine();
        Tfrm_SMS01* sms = frm_SMS01.data();
        ASSERT_TRUE(sms);
        sms->mm_message->setPlainText(kMessage);
        sms->ed_send->setText(kSender);
        // Without a receiver the dialog says so instead of staying silent.
        sms->btn_send->click();
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().message, QStringLiteral("받는이가 없습니다."));
        boxes.clear();
        sms->ed_receiver->setText(QStringLiteral("01030100008"));
        sms->btn_send->click();
        EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 SMS를 보냈습니다."))) << boxes.shownText().toStdString();
        const DbRows rows = sentRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().value(4), QString::fromLatin1(c.storeFlag));
        EXPECT_EQ(rows.first().value(5), c.org);
        boxes.clear();
    }
}

TEST_F(SmsSendDialogTest, ASenderWithADashStopsAtTheLibrarysNumberCheck) {
    loginAs(QStringLiteral("branch30"));
    Tfrm_SMS01* sms = standAloneDialog();
    sms->setSendFields(QStringLiteral("JON03_CUST"), QString(), demo_org::kBrGangnam);
    sms->ed_receiver->setText(QStringLiteral("01030100001"));
    sms->ed_send->setText(QStringLiteral("1588-1234"));
    sms->btn_send->click();
    ASSERT_EQ(library.boxes.size(), 1);
    EXPECT_EQ(library.boxes.first().message, QStringLiteral("보내는이은(는) 숫자로 입력하십시오."));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(sentReceivers().isEmpty());
    EXPECT_TRUE(sms->isVisible());
}

TEST_F(SmsSendDialogTest, WithoutAModeNothingIsSentAndTheDialogStaysOpen) {
    loginAs(QStringLiteral("branch30"));
    Tfrm_SMS01* sms = standAloneDialog();
    sms->ed_receiver->setText(QStringLiteral("01030100001"));
    sms->btn_send->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(library.boxes.isEmpty());
    EXPECT_TRUE(sentReceivers().isEmpty());
    EXPECT_TRUE(sms->isVisible());

    // An empty message stops first, whatever the mode.
    sms->mm_message->setPlainText(QStringLiteral("   "));
    sms->btn_send->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("전송메세지를 입력하세요"));
}

// The window alone: palette, counter, templates, keys.
class SmsDialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(g_DatabasePath);
    }
    void TearDown() override { delete frm_SMS01.data(); }
    ProgramHome home;
    BoxResponder boxes;
};

TEST_F(SmsDialogWindowTest, PaletteTemplatesAndCounterWorkOnTheBoxTheyAreBoundTo) {
    SmsTemplateStore(g_DatabasePath).write(1, QStringLiteral("첫줄\r\n둘째줄"));
    auto* sms = new Tfrm_SMS01;
    sms->show();
    EXPECT_EQ(sms->size(), QSize(719, 394));
    ASSERT_EQ(sms->templateBoxes().size(), 9);
    EXPECT_EQ(sms->templateBoxes().at(1)->toPlainText(), QStringLiteral("첫줄\n둘째줄"));

    sms->mm_message->insertPlainText(QStringLiteral("가a"));
    EXPECT_EQ(sms->lb_byte->text(), QStringLiteral("3"));
    sms->templateButtons().at(1)->click();
    EXPECT_EQ(sms->mm_message->toPlainText(), QStringLiteral("첫줄\n둘째줄"));
    EXPECT_EQ(sms->lb_byte->text(), QStringLiteral("12")); // the line break counts as CR LF

    // F5 in a template box binds the palette to it; the button binds it to the message.
    QTest::keyClick(sms->templateBoxes().at(4), Qt::Key_F5);
    ASSERT_TRUE(sms->pnl_special->isVisible());
    EXPECT_EQ(sms->pnl_special->boundBox(), sms->templateBoxes().at(4));
    sms->pnl_special->itemButtons(0).at(0)->click();
    EXPECT_EQ(sms->templateBoxes().at(4)->toPlainText(), QStringLiteral("♥"));
    EXPECT_EQ(sms->templateBoxes().at(4)->textCursor().position(), 1);
    sms->pnl_special->btn_hide->click();
    EXPECT_FALSE(sms->pnl_special->isVisible());

    sms->mm_message->setPlainText(QStringLiteral("가"));
    sms->btn_special->click();
    EXPECT_EQ(sms->pnl_special->boundBox(), sms->mm_message);
    ASSERT_EQ(sms->pnl_special->itemButtons(1).size(), 32);
    sms->pnl_special->itemButtons(1).at(0)->click(); // "^_^"
    EXPECT_EQ(sms->mm_message->toPlainText(), QStringLiteral("가^_^"));
    EXPECT_EQ(sms->lb_byte->text(), QStringLiteral("5"));

    // Leaving a template box writes it; "저장하기" writes all nine.
    QApplication::setActiveWindow(sms);
    sms->templateBoxes().at(0)->setFocus();
    sms->templateBoxes().at(0)->setPlainText(QStringLiteral("영업 안내"));
    sms->mm_message->setFocus();
    const SmsTemplateStore store(g_DatabasePath);
    EXPECT_EQ(store.read(0), QStringLiteral("영업 안내"));
    sms->templateBoxes().at(8)->setPlainText(QStringLiteral("마지막"));
    sms->btn_save->click();
    EXPECT_EQ(store.read(8), QStringLiteral("마지막"));
    EXPECT_EQ(store.read(4), QStringLiteral("♥"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SmsDialogWindowTest, TypingIsLimitedAndNumberBoxesTakeOnlyDigits) {
    auto* sms = new Tfrm_SMS01;
    sms->show();
    QTest::keyClicks(sms->mm_message, QString(85, QLatin1Char('x')));
    EXPECT_EQ(sms->mm_message->toPlainText().size(), 80);
    // A template may be longer than what can be typed: picking it keeps all of it.
    sms->templateBoxes().at(0)->setPlainText(QString(90, QLatin1Char('y')));
    sms->templateButtons().at(0)->click();
    EXPECT_EQ(sms->mm_message->toPlainText().size(), 90);

    QTest::keyClicks(sms->ed_send, QStringLiteral("02-55a5"));
    EXPECT_EQ(sms->ed_send->text(), QStringLiteral("02555"));
    // A paste is no key press: the number boxes keep their digits all the same.
    QApplication::clipboard()->setText(QStringLiteral("010-1a2가"));
    for (QLineEdit* box : {sms->ed_send, sms->ed_receiver}) {
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("01012")) << box->objectName().toStdString();
    }
    EXPECT_FALSE(sms->dt_reserve->isEnabled());
    sms->chk_reserve->setChecked(true);
    EXPECT_TRUE(sms->dt_reserve->isEnabled() && sms->se_hour->isEnabled() && sms->se_minute->isEnabled());

    // Enter in the receiver moves to the sender; Enter there asks first.
    QApplication::setActiveWindow(sms);
    sms->ed_receiver->setFocus();
    QTest::keyClick(sms->ed_receiver, Qt::Key_Return);
    EXPECT_TRUE(sms->ed_send->hasFocus());
    boxes.setNextAnswer(1);
    QTest::keyClick(sms->ed_send, Qt::Key_Return);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral(" 전송 하시겠습니까?"));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("Q"));
}

} // namespace
