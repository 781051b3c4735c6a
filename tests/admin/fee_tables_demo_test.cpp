// The editors' fee dialogs against the demo server: bands written and read back, the server's
// refusals of what the screens leave unchecked, and what order reception and the start-up
// download read of what the dialogs saved.
#include "admin/band_dialog.h"
#include "admin/tariff_dialog.h"
#include "admin/tfrm_cmpn21.h"
#include "admin/tfrm_cmpn22.h"
#include "core/grid/grid_model.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/user_info.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/support/schema_order_call.h"
#include "tests/support/box_responder.h"
#include "tests/support/recording_sender.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using demo_org::kBrGangnam;
using demo_org::kStore1;

const QString kAmountNotNumber = QStringLiteral("금액과 건수는 숫자로만 입력할 수 있습니다.\r\n");

// The tests open dialogs against a demo server session logged in as one branch user. The recorder
// stands between the request sender and `dm`, so a test can check both which procedures a click
// called, in order, and what the demo database or the reloaded grid holds afterwards.
class FeeTablesDemoTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The recorder goes in after the login,
    // so the login's own requests are not among the recorded ones.
    void SetUp() override {
        session = std::make_unique<DemoSession>();
        ASSERT_TRUE(session->started()) << session->errors().toStdString();
        ASSERT_TRUE(session->login(QStringLiteral("branch32")));
        recorder = std::make_unique<RecordingSender>(dm);
        setRequestSender(recorder.get());
    }
    // The sender must be set back to `dm` before the recorder is destroyed, or the global sender
    // would point at a freed object. TearDown also runs when SetUp stopped early; resetting an
    // empty pointer does nothing then.
    void TearDown() override {
        setRequestSender(dm);
        recorder.reset();
    }
    // Gives the first column of the first row. A query without rows gives an empty string, which
    // `toInt()` reads as 0.
    QString dbValue(const QString& sql, const QStringList& params = {}) const {
        return session->query(sql, params).value(0).value(0);
    }
    // Finds the first record whose cell text matches exactly. The text is what the grid shows, so
    // a fee has to be given grouped, as "7,777". The result is a record number, not a view row,
    // and -1 when nothing matches.
    int recordWith(const GridModel* model, int column, const QString& text) const {
        for (int r = 0; r < model->recordCount(); ++r)
            if (model->value(r, column) == text)
                return r;
        return -1;
    }
    // The call's reply, the server's refusal text kept whole.
    static ProcResult call(const QString& proc, const QStringList& values) {
        // Values go straight to the procedure, past the checks of the dialogs, so a test can send
        // what a screen would stop.
        ProcCall c = callInSchemaOrder(proc, values);
        return RunProc(c.refusalPrefix(QString()));
    }
    // Does by hand what a mouse click does: the row becomes current first, then `clicked` is
    // emitted so the dialog fills its boxes. The change and delete buttons work on the focused
    // row, so both steps are needed. Records are mapped to view rows because the two numberings
    // may differ.
    void click(QTableView* view, GridModel* model, int record) {
        const QModelIndex index = model->index(model->rowOfRecord(record), 0);
        view->setCurrentIndex(index);
        emit view->clicked(index);
    }

    std::unique_ptr<DemoSession> session;
    std::unique_ptr<RecordingSender> recorder;
    // Answers the dialogs' message boxes and keeps their texts. Without a prepared answer a
    // question is answered with OK.
    BoxResponder boxes;
};

// One band goes through its whole life in one dialog: added, used for pricing, changed, deleted.
// The key read after the add identifies the band in the later steps, since its record number may
// change with each reload.
TEST_F(FeeTablesDemoTest, AStoreBandIsAddedChangedAndDeletedAndPricesTheStoresNextOrder) {
    Tfrm_CMPN11 dialog;
    dialog.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    dialog.show();
    // `show()` loads the tariff list, so the store keys must be set before it. The later counts
    // are relative to this number and do not depend on how many bands the demo data holds.
    const int seeded = dialog.model()->recordCount();
    ASSERT_GT(seeded, 0) << boxes.shownText().toStdString();

    // Hours 0 to 23 cover the whole day, so the band applies at whatever hour the test runs. The
    // distance 0 to 0.8 km takes in the 0.5 km order priced below.
    dialog.edtHourFrom->setText(QStringLiteral("0"));
    dialog.edtHourTo->setText(QStringLiteral("23"));
    dialog.edtKmFrom->setText(QStringLiteral("0"));
    dialog.edtKmTo->setText(QStringLiteral("0.8"));
    // A band of a destination: one over the seeded bands of every destination is refused.
    dialog.edtDestName->setText(QStringLiteral("역삼역"));
    dialog.edtCharge->setText(QStringLiteral("7,777"));
    dialog.edtAddCharge->setText(QStringLiteral("8,777"));
    // Cleared so that the comparison below sees the requests of this one click: the add, then the
    // reload of the list.
    recorder->procs.clear();
    dialog.btnInsert->click();
    ASSERT_TRUE(boxes.sawMessage(fees::kSaved)) << boxes.shownText().toStdString();
    EXPECT_EQ(recorder->procs, (QStringList{"SP_CSC_0319_V_20130903", "SP_CSC_0320_GET_ST_CHARGE_LIST"}));
    ASSERT_EQ(dialog.model()->recordCount(), seeded + 1);
    const int added = recordWith(dialog.model(), fees::TcFee, QStringLiteral("7,777"));
    ASSERT_GE(added, 0);
    const QString key = dialog.model()->value(added, fees::TcKey);
    EXPECT_EQ(dialog.model()->value(added, fees::TcKmTo), QStringLiteral("0.8"));
    EXPECT_EQ(dialog.model()->value(added, fees::TcSurcharge), QStringLiteral("8,777"));

    // Order reception's fee procedure prices the next order by the new band.
    const ProcResult fee =
        call(QStringLiteral("SP_CSC_0220_V_20131205"), {kStore1, QStringLiteral("0.5"), QStringLiteral("역삼역"), {}});
    ASSERT_EQ(fee.rows.size(), 1) << fee.failure.toStdString();
    // The procedure gives the bare number, while the grid shows the same fee grouped as "7,777".
    EXPECT_EQ(fee.rows[0].value(0), QStringLiteral("7777"));

    // The changed row is focused again, found by its key.
    click(dialog.cxViewBrStCharge, dialog.model(), added);
    // The click fills the box with the fee ungrouped, "7777" for the grid's "7,777".
    EXPECT_EQ(dialog.edtCharge->text(), QStringLiteral("7777"));
    dialog.edtCharge->setText(QStringLiteral("8888"));
    dialog.edtDestName->setText(QStringLiteral("역삼역"));
    boxes.clear();
    recorder->procs.clear();
    dialog.btnModify->click();
    ASSERT_TRUE(boxes.sawMessage(fees::kModified)) << boxes.shownText().toStdString();
    EXPECT_EQ(recorder->procs, (QStringList{"SP_CSC_0346_MOD_ST_CHARGE_INFO", "SP_CSC_0320_GET_ST_CHARGE_LIST"}));
    // The reload after the change has rebuilt the list, so `added` may no longer be the right
    // record. The focused view row is mapped back to its record and compared by key.
    const int focused = dialog.model()->recordOfRow(dialog.cxViewBrStCharge->currentIndex().row());
    ASSERT_GE(focused, 0);
    EXPECT_EQ(dialog.model()->value(focused, fees::TcKey), key);
    EXPECT_EQ(dialog.model()->value(focused, fees::TcFee), QStringLiteral("8,888"));
    EXPECT_EQ(dialog.model()->value(focused, fees::TcDest), QStringLiteral("역삼역"));
    // A band with a destination prices only orders to it.
    EXPECT_EQ(call(QStringLiteral("SP_CSC_0220_V_20131205"), {kStore1, QStringLiteral("0.5"), QStringLiteral("역삼역"), {}})
                  .rows.value(0).value(0),
              QStringLiteral("8888"));
    // The same store and distance with another destination. A missing row would read as an empty
    // string here, so this checks only that 8888 is not the price given.
    EXPECT_NE(call(QStringLiteral("SP_CSC_0220_V_20131205"), {kStore1, QStringLiteral("0.5"), QStringLiteral("논현동"), {}})
                  .rows.value(0).value(0),
              QStringLiteral("8888"));

    // No new click is needed: the changed row is still focused from the step before, and the
    // delete question is answered with OK.
    recorder->procs.clear();
    dialog.btnDelete->click();
    EXPECT_EQ(recorder->procs, (QStringList{"SP_CSC_0329_DEL_ST_CHARGE_INFO", "SP_CSC_0320_GET_ST_CHARGE_LIST"}));
    EXPECT_EQ(dialog.model()->recordCount(), seeded);
    EXPECT_LT(recordWith(dialog.model(), fees::TcKey, key), 0);
}

// "12abc" typed as a fee is 12 won: the box kept its digits, and the band is stored at 12.
TEST_F(FeeTablesDemoTest, AFeeTypedWithLettersIsStoredAsItsDigits) {
    Tfrm_CMPN11 dialog;
    dialog.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    dialog.show();
    dialog.edtDestName->setText(QStringLiteral("선릉역"));
    dialog.edtCharge->clear();
    // Key events go through the box's own input handling, which drops the letters. `setText` would
    // put the whole text in, as the next test does on purpose.
    QTest::keyClicks(dialog.edtCharge, QStringLiteral("12abc"));
    dialog.edtAddCharge->clear();
    // Only the "e" is dropped, so "3e5" becomes 35 and not 300,000.
    QTest::keyClicks(dialog.edtAddCharge, QStringLiteral("3e5"));
    boxes.clear();
    dialog.btnInsert->click();
    ASSERT_TRUE(boxes.sawMessage(fees::kSaved)) << boxes.shownText().toStdString();
    // Every column but the row's number, which the server gives.
    const DbRows stored = session->query(
        QStringLiteral("SELECT st_code, IFNULL(km_from, ''), IFNULL(km_to, ''), hour_from, hour_to, dest_name, fee, "
                       "surcharge_fee, surcharge_yn, reg_user FROM delivery_tariffs WHERE st_code = ? AND "
                       "dest_name = '선릉역'"),
        {kStore1});
    // Must stop the test when no row came back, since the next line indexes the first one.
    ASSERT_EQ(stored.size(), 1);
    // The distance boxes were left empty and are stored as no distance; `IFNULL` makes NULL and
    // empty text read alike. The hours 0 and 23 are what the dialog offered untouched. "12abc"
    // became 12 and "3e5" became 35, and the last column is the user who logged in.
    EXPECT_EQ(stored[0], (QStringList{kStore1, "", "", "0", "23", "선릉역", "12", "35", "N", "branch32"}));
}

// A box whose text reads as no amount (text the program put there; the user's way in keeps
// digits) is refused with its word before anything is sent, in every write of the fee dialogs
// and of the bulk settings: a number reader would send "12abc" as 0 and "3e5" as 300,000.
TEST_F(FeeTablesDemoTest, AnAmountThatReadsAsNoNumberIsRefusedBeforeAnythingIsSent) {
    Tfrm_CMPN11 storeTariff;
    storeTariff.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    storeTariff.show();
    Tfrm_CMPN17 branchTariff;
    branchTariff.setBranchKeys(kBrGangnam, demo_org::kHd1, QStringLiteral("강남지사"));
    branchTariff.show();
    Tfrm_CMPN16 surcharge;
    Tfrm_CMPN19 support;
    Tfrm_CMPN20 admin;
    // These three share the base class, so one loop can prepare them. They are never shown here,
    // so their lists are loaded by an explicit call. Each needs at least one row, because the
    // cases click record 0.
    for (BandDialog* band : std::initializer_list<BandDialog*>{&surcharge, &support, &admin}) {
        band->setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
        band->loadList();
        ASSERT_GT(band->model()->recordCount(), 0) << band->objectName().toStdString();
    }
    TfrmCMPN22 errands;
    errands.setBranchKeys(kBrGangnam, demo_org::kHd1, QStringLiteral("강남지사"));
    errands.loadList();
    ASSERT_GT(errands.model()->recordCount(), 0);
    Tfrm_CMPN21 bulk;
    bulk.setStores({{QStringLiteral("강남지사"), QStringLiteral("강남 한식당"), kBrGangnam, kStore1}});
    // Fills in amounts that pass, so the one box overwritten afterwards is the only reason for a
    // refusal. A destination is given, so the distance can stay empty.
    const auto tariffBand = [](TariffDialog& d) {
        d.edtDestName->setText(QStringLiteral("선릉역"));
        d.edtCharge->setText(QStringLiteral("3000"));
        d.edtAddCharge->setText(QStringLiteral("4000"));
    };
    // The click comes first because it copies the row into the boxes and would overwrite texts set
    // before it. It also gives the change button a focused row.
    const auto band = [this](BandDialog& d) {
        click(d.cxViewBand, d.model(), 0);
        d.edtFrom->setText(QStringLiteral("70,000"));
        d.edtTo->setText(QStringLiteral("80,000"));
        d.edtAmount1->setText(QStringLiteral("500"));
        d.edtAmount2->setText(QStringLiteral("1"));
    };
    // Each case names how to fill the dialog, the box that gets the unreadable text and the button
    // that would send it. The lambdas hold references to the dialogs above, which live until the
    // test ends.
    const struct {
        const char* name;
        std::function<void()> fill;
        QLineEdit* box;
        QAbstractButton* button;
    } cases[] = {
        {"store tariff add, fee", [&] { tariffBand(storeTariff); }, storeTariff.edtCharge, storeTariff.btnInsert},
        {"store tariff add, surcharged fee", [&] { tariffBand(storeTariff); }, storeTariff.edtAddCharge, storeTariff.btnInsert},
        {"store tariff change", [&] { tariffBand(storeTariff); click(storeTariff.cxViewBrStCharge, storeTariff.model(), 0); },
         storeTariff.edtCharge, storeTariff.btnModify},
        {"branch tariff add", [&] { tariffBand(branchTariff); }, branchTariff.edtAddCharge, branchTariff.btnInsert},
        {"surcharge band from", [&] { band(surcharge); }, surcharge.edtFrom, surcharge.btnInsert},
        {"surcharge band won", [&] { band(surcharge); }, surcharge.edtAmount1, surcharge.btnInsert},
        {"surcharge band percent", [&] { band(surcharge); }, surcharge.edtAmount2, surcharge.btnInsert},
        {"subsidy band to", [&] { band(support); }, support.edtTo, support.btnInsert},
        {"subsidy band change", [&] { band(support); }, support.edtAmount1, support.btnModify},
        {"management fee", [&] { band(admin); }, admin.edtAmount1, admin.btnInsert},
        {"daily limit", [&] { band(admin); }, admin.edtAmount2, admin.btnInsert},
        {"errand charge", [&] { click(errands.cxGridBrService, errands.model(), 0); }, errands.edtCharge, errands.ButtonModify},
        {"bulk monthly fee", [] {}, bulk.edtOrdPay3, bulk.btnChange1},
        {"bulk commission won", [] {}, bulk.edtDvryPay2, bulk.btnChange3},
        {"bulk commission percent", [] {}, bulk.edtDvryPay3, bulk.btnInsert},
    };
    for (const auto& c : cases) {
        for (const char* unread : {"12abc", "3e5"}) {
            SCOPED_TRACE(std::string(c.name) + ": " + unread);
            // Runs again for each unreadable text and before it is set. The other way round,
            // `fill` would replace the bad text with a good amount and the dialog would send.
            c.fill();
            c.box->setText(QString::fromUtf8(unread));
            // Opening and filling the dialogs may have left boxes or requests behind; only what
            // the click causes should count.
            boxes.clear();
            recorder->procs.clear();
            c.button->click();
            // The whole shown text is compared, so a second message beside the refusal would fail
            // the case too.
            EXPECT_EQ(boxes.shownText(), kAmountNotNumber);
            EXPECT_TRUE(recorder->procs.isEmpty()) << recorder->procs.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(c.box->text(), QString::fromUtf8(unread)) << "the box keeps what it held";
        }
    }
}

// Both dialogs take the same steps: a cancelled delete has to leave request log and table
// untouched, and a confirmed one has to remove exactly one row and report it.
TEST_F(FeeTablesDemoTest, ABandIsDeletedOnlyWhenTheUserSaysSoAndTheDialogSaysItWas) {
    Tfrm_CMPN11 tariffs;
    tariffs.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    tariffs.show();
    Tfrm_CMPN20 fees;
    fees.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    fees.loadList();
    fees.show();
    // The two dialogs have different types and view names. The table reduces them to the view,
    // model and button that the loop needs, plus the database table behind each.
    const struct {
        const char* name;
        QDialog* dialog;
        QTableView* view;
        GridModel* model;
        QPushButton* remove;
        QString table;
    } cases[] = {
        {"tariff", &tariffs, tariffs.cxViewBrStCharge, tariffs.model(), tariffs.btnDelete, "delivery_tariffs"},
        {"management fee", &fees, fees.cxViewBand, fees.model(), fees.btnDelete, "store_admin_bands"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A table name cannot be a bound parameter in SQL, so it is put into the text from the
        // fixed cases above. The store code is bound.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE st_code = ?").arg(c.table);
        const int rows = c.model->recordCount();
        ASSERT_GT(rows, 0) << boxes.shownText().toStdString();
        // Grid and table must agree at the start, or the later counts of the two could not be
        // compared with the same number.
        ASSERT_EQ(dbValue(count, {kStore1}).toInt(), rows);
        click(c.view, c.model, 0);
        boxes.clear();
        recorder->procs.clear();
        // Holds for the next box only, so the second click below is answered with OK without
        // setting anything.
        boxes.setNextAnswer(1);   // Cancel
        c.remove->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("선택된 요금정보를 삭제하시겠습니까?"));
        EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("Q"));
        // The dialog has to ask before it sends; a question shown after the request would leave an
        // entry here.
        EXPECT_TRUE(recorder->procs.isEmpty());
        EXPECT_EQ(dbValue(count, {kStore1}).toInt(), rows);

        boxes.clear();
        c.remove->click();   // OK
        EXPECT_EQ(dbValue(count, {kStore1}).toInt(), rows - 1);
        EXPECT_EQ(c.model->recordCount(), rows - 1);
        // Box 0 is the question again, box 1 the report that the band was deleted.
        ASSERT_EQ(boxes.shown().size(), 2) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().at(1).message, QStringLiteral("삭제 하였습니다."));
    }
}

// The range 15,000 to 25,000 is in order, so the dialog lets it go out. It overlaps a band the
// store already has, which the server refuses.
TEST_F(FeeTablesDemoTest, TheServersRefusalOfABandOverAnotherIsShownAndNothingIsStored) {
    Tfrm_CMPN19 dialog;
    dialog.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    dialog.loadList();
    const int seeded = dialog.model()->recordCount();
    ASSERT_GT(seeded, 0);
    dialog.edtFrom->setText(QStringLiteral("15,000"));
    dialog.edtTo->setText(QStringLiteral("25,000"));
    dialog.edtAmount1->setText(QStringLiteral("700"));
    dialog.btnInsert->click();
    // The first line is the dialog's own text; the second is the server's reply code, -1, with its
    // message.
    EXPECT_EQ(boxes.shownText(), QStringLiteral("저장하는데 실패하였습니다.\r\n-1 : 범위가 겹치는 구간이 이미 있습니다."));
    EXPECT_EQ(dialog.model()->recordCount(), seeded);
    // The grid alone could be out of date, so the table is counted as well.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM service_support_bands WHERE st_code = ?"), {kStore1}).toInt(),
              seeded);
}

TEST_F(FeeTablesDemoTest, TheBranchTableAddsAndDeletes) {
    Tfrm_CMPN17 dialog;
    dialog.setBranchKeys(kBrGangnam, demo_org::kHd1, QStringLiteral("강남지사"));
    dialog.show();
    const int seeded = dialog.model()->recordCount();
    ASSERT_GT(seeded, 0);
    // A band may run past midnight, so a start above the end is accepted for hours. The last hour
    // counts in full, which is why 22 and 3 are listed as "22:00 ~ 03:59".
    dialog.edtHourFrom->setText(QStringLiteral("22"));
    dialog.edtHourTo->setText(QStringLiteral("3"));
    dialog.edtDestName->setText(QStringLiteral("판교역"));
    dialog.edtCharge->setText(QStringLiteral("15000"));
    dialog.btnInsert->click();
    ASSERT_EQ(dialog.model()->recordCount(), seeded + 1) << boxes.shownText().toStdString();
    const int added = recordWith(dialog.model(), fees::TcDest, QStringLiteral("판교역"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(dialog.model()->value(added, fees::TcHours), QStringLiteral("22:00 ~ 03:59"));
    // A distance left out is listed as an empty cell, not as 0.
    EXPECT_TRUE(dialog.model()->value(added, fees::TcKmFrom).isEmpty());
    click(dialog.cxViewBrStCharge, dialog.model(), added);
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.model()->recordCount(), seeded);
    EXPECT_LT(recordWith(dialog.model(), fees::TcDest, QStringLiteral("판교역")), 0);
}

// The values go to the procedures directly, because the dialogs would not offer another branch's
// keys. Each case is meant to fail on the one point its name gives, and the server's text shows
// which check stopped it.
TEST_F(FeeTablesDemoTest, TheServerRefusesWhatTheScreensLeaveUncheckedAndKeysOutOfScope) {
    const QString seochoStore = dbValue(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ? LIMIT 1"),
                                        {demo_org::kBrSeocho});
    // A band's key is the store code, a dash and the band's number, so this is band 1 of that
    // store, not a negative number.
    const QString seochoKey = seochoStore + QStringLiteral("-1");
    ASSERT_FALSE(seochoStore.isEmpty());
    // A key of the user's own store, so the change gets past the scope check and reaches the check
    // of the range.
    const QString supportKey =
        kStore1 + QLatin1Char('-') +
        dbValue(QStringLiteral("SELECT MIN(seq) FROM service_support_bands WHERE st_code = ?"), {kStore1});
    struct Case {
        const char* name;
        const char* proc;
        QStringList values;
        // A part of the message is enough: it is searched for in the server's text, not compared
        // with all of it.
        const char* refusal;
    };
    const QString u = QStringLiteral("branch32");
    const Case cases[] = {
        {"another branch's store band changed", "SP_CSC_0346_MOD_ST_CHARGE_INFO",
         {"0", "1", "0", "23", "", "3000", "3000", seochoKey}, "관리할 수 없는 가맹점입니다."},
        {"another branch's store band deleted", "SP_CSC_0329_DEL_ST_CHARGE_INFO", {seochoKey}, "관리할 수 없는 가맹점입니다."},
        {"another branch's quick band deleted", "SP_CSC_0342_DEL_BR_CHARGE_INFO", {demo_org::kBrSeocho + "-1"},
         "관리할 수 없는 지사입니다."},
        {"hour 24", "SP_CSC_0319_V_20130903", {kBrGangnam, kStore1, "", "", "0", "24", "역삼역", "3000", u, "0"},
         "시간은 0시에서 23시"},
        {"km that is not a number", "SP_CSC_0341_PUT_BR_CHARGE_INFO", {kBrGangnam, "1.x", "3", "0", "23", "", "3000", u, "0"},
         "거리범위는"},
        {"a store of another branch under this branch", "SP_CSC_0319_V_20130903",
         {demo_org::kBrSeocho, kStore1, "", "", "0", "23", "역삼역", "3000", u, "0"}, "가맹점의 지사가 아닙니다."},
        {"subsidy changed with from above to", "SP_CSC_0373_MOD_ST_SUPP_CHARGE",
         {supportKey, kStore1, "30000", "100", "500", u, "1", ""}, "범위의 시작은 끝보다 작아야 합니다."},
        {"a negative monthly fee", "SP_CSC_0354_PUT_ST_DVRY_CHARGE", {kStore1, "0", "10", "0", "-1", u},
         "0 이상의 정수"},
        {"an errand code the branch has not", "SP_CSC_0370_MOD_BR_SRV_CHARGE", {kBrGangnam, "E99", "3000"},
         "지사의 심부름 코드가 아닙니다."},
        {"another branch's errand", "SP_CSC_0370_MOD_BR_SRV_CHARGE", {demo_org::kBrSeocho, "E01", "3000"},
         "관리할 수 없는 지사입니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcResult r = call(QString::fromLatin1(c.proc), c.values);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.failure.contains(QString::fromUtf8(c.refusal))) << r.failure.toStdString();
    }
    // Band 1 of the other store was the target of the refused delete and must still be there.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM delivery_tariffs WHERE st_code = ? AND seq = 1"), {seochoStore}),
              QStringLiteral("1"));
}

TEST_F(FeeTablesDemoTest, AGoodsSurchargeBandReachesTheDownloadedBands) {
    Tfrm_CMPN16 dialog;
    dialog.setStoreKeys(kBrGangnam, kStore1, QStringLiteral("강남 한식당"), QString());
    dialog.loadList();
    const int seeded = dialog.model()->recordCount();
    dialog.edtFrom->setText(QStringLiteral("50,000"));
    dialog.edtTo->setText(QStringLiteral("60,000"));
    dialog.edtAmount1->setText(QStringLiteral("700"));
    dialog.edtAmount2->setText(QStringLiteral("1.5"));
    dialog.btnInsert->click();
    ASSERT_EQ(dialog.model()->recordCount(), seeded + 1) << boxes.shownText().toStdString();

    // Emptied first, so a band found below can only have come from this download.
    ClearMasterData();
    RunDownloadSteps(kFullDownload, {});
    bool found = false;
    for (int i = 0; i < g_StoreSurchargeList.count(); ++i) {
        // Downloaded amounts are plain texts without grouping: "50,000" typed in the dialog is
        // looked for as "50000". The rate keeps its fraction, "1.5".
        const TSTORE_SURCHARGE band = g_StoreSurchargeList.at(i);
        if (band.StCode() == kStore1 && band.LowerAmount() == QLatin1String("50000"))
            found = band.UpperAmount() == QLatin1String("60000") && band.FixedAmount() == QLatin1String("700") &&
                    band.RatePercent() == QLatin1String("1.5");
    }
    EXPECT_TRUE(found);

    // Deleted by the change request's flag "0".
    const int added = recordWith(dialog.model(), fees::BcFrom, QStringLiteral("50,000"));
    ASSERT_GE(added, 0);
    click(dialog.cxViewBand, dialog.model(), added);
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.model()->recordCount(), seeded);
}

TEST_F(FeeTablesDemoTest, AnErrandChargeChangedHereIsWhatTheErrandMenuReads) {
    TfrmCMPN22 dialog;
    dialog.setBranchKeys(kBrGangnam, demo_org::kHd1, QStringLiteral("강남지사"));
    dialog.loadList();
    const int row = recordWith(dialog.model(), fees::EcCode, QStringLiteral("E02"));
    ASSERT_GE(row, 0);
    click(dialog.cxGridBrService, dialog.model(), row);
    dialog.edtCharge->setText(QStringLiteral("7,000"));
    // The list below must hold the change alone. This dialog does not load its list again after
    // saving; it writes the new charge into the row, so `row` stays valid.
    recorder->procs.clear();
    dialog.ButtonModify->click();
    EXPECT_EQ(recorder->procs, QStringList{"SP_CSC_0370_MOD_BR_SRV_CHARGE"});
    EXPECT_EQ(dialog.model()->value(row, fees::EcCharge), QStringLiteral("7,000"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // Reads the charge back from the server by the list procedure, so a grid that merely shows the
    // new value is not enough.
    const ProcResult menu = call(QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE"), {kBrGangnam});
    QString charge;
    // Column 3 is the errand code and column 2 its charge. If E02 were missing, `charge` would
    // stay empty and the comparison below would fail.
    for (const Row& r : menu.rows)
        if (r.value(3) == QLatin1String("E02"))
            charge = r.value(2);
    EXPECT_EQ(charge, QStringLiteral("7000"));
}

} // namespace
