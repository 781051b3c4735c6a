// Store settings over many stores against the demo server: a brand template's tariff copied to
// a store, one save over two stores read back through the store list, a panel change that a
// store user receives as a notice, and the store user's own rest switch.
#include "admin/bulk_settings_panel.h"
#include "admin/org_cells.h"
#include "admin/store_work_status.h"
#include "admin/tfrm_cmpn18.h"
#include "admin/tfrm_cmpn21.h"
#include "admin/tfrm_msg03.h"
#include "core/grid/list_grid_model.h"
#include "core/ui/list_grid.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/user_info.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/support/schema_order_call.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"

#include <QComboBox>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using demo_org::kBrGangnam;
using demo_org::kStore1;

// Every test gets its own demo session, so changes made to stores and branches do not reach the
// next test. A failed start ends the test in SetUp, before its body runs.
class StoreSettingsDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<DemoSession>();
        ASSERT_TRUE(session->started()) << session->errors().toStdString();
    }
    void login(const char* id) { ASSERT_TRUE(session->login(QString::fromLatin1(id))); }
    // Reads the stored data directly, so a check does not depend on what a dialog displays.
    DbRows db(const QString& sql, const QStringList& params = {}) const { return session->query(sql, params); }
    // Sends a procedure without a dialog, for what the server must refuse by itself. A refusal
    // comes back in the result, as ok and failure, for the test to inspect.
    static ProcResult call(const QString& proc, const QStringList& values) {
        ProcCall c = callInSchemaOrder(proc, values);
        return RunProc(c.refusalPrefix(QString()).quiet());
    }

    std::unique_ptr<DemoSession> session;
    // Collects the messages that the dialogs show. The tests look for expected words in it and
    // print it when something else fails.
    BoxResponder boxes;
};

TEST_F(StoreSettingsDemoTest, ADistributorCopiesABrandTemplatesTariffToAStore) {
    login("dist42");
    // Has to run before the dialog is created: the brand list is expected to be filled right after
    // construction.
    RunDownloadSteps(kFullDownload, {});
    Tfrm_CMPN18 dialog;
    ASSERT_GE(dialog.cboBrandStCode->findText(QStringLiteral("B009601")), 0) << boxes.shownText().toStdString();
    dialog.openFor(QString(), QString(), QString());
    dialog.radOrig->setChecked(true);
    // The name and code lists run in parallel, so the index found by code selects the matching
    // name.
    dialog.cboBrandStName->setCurrentIndex(dialog.cboBrandStCode->findText(QStringLiteral("B009601")));
    ListGridModel* model = dialog.targetModel();
    const int target = dialog.targetGrid()->findRecord(model->rawColumn(0), kStore1);
    // A negative index means that the store is not among the targets; going on would tick and read
    // a row that does not exist.
    ASSERT_GE(target, 0);
    model->setChecked(target, true);
    // Two parts are copied in one click, and each reports its result in its own column of the
    // target's row.
    dialog.chkCopyDelivery->setChecked(true);
    dialog.chkCopyGoods->setChecked(true);
    dialog.btnStoreSetCopy->click();
    EXPECT_EQ(model->value(target, model->column(Tfrm_CMPN18::TcDelivery)), QStringLiteral("성공"));
    const QString bands = QStringLiteral("SELECT km_from, km_to, fee, surcharge_fee FROM delivery_tariffs WHERE st_code = ? "
                                         "ORDER BY seq");
    // Both sides are read in the same order, so the comparison covers every band and its place in
    // the sequence.
    EXPECT_EQ(db(bands, {kStore1}), db(bands, {QStringLiteral("B009601")}));
    // 강남 한식당 takes orders: the menu groups came along with their goods.
    EXPECT_EQ(model->value(target, model->column(Tfrm_CMPN18::TcGoods)), QStringLiteral("성공"));
    EXPECT_EQ(db(QStringLiteral("SELECT group_name FROM store_groups WHERE st_code = ? ORDER BY sort_no"), {kStore1}),
              db(QStringLiteral("SELECT group_name FROM store_groups WHERE st_code = ? ORDER BY sort_no"),
                 {QStringLiteral("B009601")}));

    // A store of another distributor is no target, whatever the client lists.
    const QString foreign =
        db(QStringLiteral("SELECT MIN(st_code) FROM stores WHERE br_code = ?"), {demo_org::kBrBundang}).value(0).value(0);
    // MIN returns a row even when no store matches, so an empty text, not a missing row, would
    // show that there is nothing to test with.
    ASSERT_FALSE(foreign.isEmpty());
    // Goes past the dialog, whose target list would not matter here: the server itself has to turn
    // the foreign store down.
    EXPECT_FALSE(call(QStringLiteral("SP_CSC_0347_V_20140206"),
                      {QStringLiteral("B009601"), foreign, QStringLiteral("1"), QStringLiteral("dist42")})
                     .ok);
}

// Enters the fees once for two stores and reads them back through the list, so the saving and the
// wording of the fee column are checked together.
TEST_F(StoreSettingsDemoTest, OneSaveOverTwoStoresShowsInTheStoreList) {
    login("dist42");
    Tfrm_CMPN21 dialog;
    // Each entry is branch name, store name, branch code and store code. The codes are in the same
    // places for both, though the second store has no name.
    dialog.setStores({{"강남지사", "강남 한식당", kBrGangnam, kStore1}, {"강남지사", "", kBrGangnam, "3000002"}});
    dialog.edtOrdPay3->setText(QStringLiteral("30,000"));
    dialog.cboOrdPay3Day->setCurrentText(QStringLiteral("매월말일"));
    dialog.edtDvryPay2->setText(QStringLiteral("1,500"));
    dialog.edtDvryPay3->setText(QStringLiteral("2.5"));
    dialog.cboDvryPay3Day->setCurrentText(QStringLiteral("매월10일"));
    dialog.btnInsert->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    // Only the distributor and the branch are given; the seven empty values leave the other
    // conditions open.
    const ProcResult list = call(QStringLiteral("SP_CSC_0328_V_20140121"), {demo_org::kHd1, kBrGangnam, {}, {}, {}, {}, {}, {}, {}});
    int seen = 0;
    for (const Row& row : list.rows) {
        if (row.value(2) != kStore1 && row.value(2) != QLatin1String("3000002"))
            continue;
        ++seen;
        // Uses the store list's own column layout and text function, so the expected words are
        // those the list would show.
        const QString text = org::storeFeeText(WireRow(org::storeListWire(), row));
        // Fees are worded only for the services a store has, so each text is required only where
        // the row's flag is Y.
        if (row.value(14) == QLatin1String("Y"))
            EXPECT_TRUE(text.contains(QStringLiteral("배달 - 건당 1500원, 건당 2.5%"))) << text.toStdString();
        if (row.value(13) == QLatin1String("Y"))
            EXPECT_TRUE(text.contains(QStringLiteral("%, 월 30000원, 매월 말일 정산"))) << qPrintable(text);
    }
    // Without this count the loop would pass even if neither store were in the answer.
    EXPECT_EQ(seen, 2);

    // Through its own button the rate goes out, and the server refuses it with its words.
    dialog.edtDvryPay3->setText(QStringLiteral("150"));
    // Clears the message of the first save, so that the words found next belong to this click.
    boxes.clear();
    dialog.btnChange3->click();
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("가맹점배달대행수수료는 건당 %가 100을 넘을 수 없습니다.")))
        << boxes.shownText().toStdString();
    // The refused 150 must leave the 2.5 of the earlier save in place.
    EXPECT_EQ(db(QStringLiteral("SELECT fee_dlv_pct FROM stores WHERE st_code = ?"), {kStore1}).value(0).value(0),
              QStringLiteral("2.5"));
}

TEST_F(StoreSettingsDemoTest, ABranchSurchargeChangeReachesTheStoresMessagePoll) {
    login("branch32");
    auto* brName = new QComboBox;
    auto* brCode = new QComboBox;
    // Both lists need the same order, with the entry for all branches first, because only the
    // index is passed from one to the other.
    brName->addItems({QStringLiteral("전체"), QStringLiteral("강남지사")});
    brCode->addItems({QStringLiteral("전체"), kBrGangnam});
    // Connected before the index is set, so that choosing the branch name also moves the code.
    QObject::connect(brName, &QComboBox::currentIndexChanged, brCode, &QComboBox::setCurrentIndex);
    brName->setCurrentIndex(1);
    BulkSettingsPanel panel(brName, brCode, new QTableView);
    panel.ButtonStListSearchClick();
    ASSERT_GT(panel.storeModel()->recordCount(), 0) << boxes.shownText().toStdString();
    panel.radStAddChargeN->setChecked(true);
    TfrmMSG03* composer = panel.composer();
    // Queued before the click, because the click does not return until the composer has been
    // answered. The timer fires once the event loop runs again, which is while the composer is
    // open, and having the composer as context ties the call to its lifetime.
    QTimer::singleShot(0, composer, [composer] {
        composer->radReason2->setChecked(true);
        composer->btnOK->click();
    });
    panel.btnStAddChargeChange->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 변경되었습니다."))) << boxes.shownText().toStdString();
    // Records that the store was met at all; otherwise a list without it would pass unchecked.
    bool storeShown = false;
    for (int r = 0; r < panel.storeModel()->recordCount(); ++r)
        if (panel.storeModel()->value(r, BulkSettingsPanel::PcStoreCode) == kStore1) {
            storeShown = true;
            EXPECT_EQ(panel.storeModel()->value(r, BulkSettingsPanel::PcSurcharge), QStringLiteral("N"));
        }
    EXPECT_TRUE(storeShown);
    // The setting is kept with the branch, not with the single store, which is why a store's own
    // user is told of it below.
    EXPECT_EQ(db(QStringLiteral("SELECT surcharge_yn FROM branches WHERE br_code = ?"), {kBrGangnam}).value(0).value(0),
              QStringLiteral("N"));

    // Changes to the receiving side: the notice must reach a user of the store without that user
    // having asked for it.
    login("store20");
    const ProcResult poll = call(QStringLiteral("SP_SYS_0207_V_20131219"), {QStringLiteral("store20")});
    bool received = false;
    for (const Row& row : poll.rows)
        if (row.value(1) == QStringLiteral("할증요금 미적용 처리")) {
            received = true;
            // The text ends with the reason picked in the composer, so the choice made there
            // travels all the way to the store.
            EXPECT_TRUE(row.value(4).endsWith(QStringLiteral("<br><br>사유 : 눈이와서"))) << row.value(4).toStdString();
        }
    EXPECT_TRUE(received);
    // A store user may not change its branch's settings.
    EXPECT_FALSE(call(QStringLiteral("SP_CSC_0348_V_20140417"), {demo_org::kHd1, kBrGangnam, QStringLiteral("Y"), QStringLiteral(",")}).ok);
}

TEST_F(StoreSettingsDemoTest, AStoreUserRestsItsOwnStoreOnly) {
    login("store20");
    // The call below is given only the new state and no user, so the acting user has to match the
    // one logged in.
    changeUser({.id = "store20"});
    EXPECT_TRUE(proc_StoreWorkStatus(QStringLiteral("N")));
    EXPECT_EQ(db(QStringLiteral("SELECT dlv_open_yn FROM stores WHERE st_code = ?"), {kStore1}).value(0).value(0),
              QStringLiteral("N"));
    // Names another user while store20 is logged in. The refusal is for acting in someone else's
    // name, and the state set before must remain N.
    const ProcResult other = call(QStringLiteral("SP_CSC_0219_MOD_ST_WORK_STATUS"), {QStringLiteral("store22"), QStringLiteral("Y")});
    EXPECT_FALSE(other.ok);
    EXPECT_TRUE(other.failure.contains(QStringLiteral("다른 사용자"))) << other.failure.toStdString();
    EXPECT_EQ(db(QStringLiteral("SELECT dlv_open_yn FROM stores WHERE st_code = ?"), {kStore1}).value(0).value(0),
              QStringLiteral("N"));
}

} // namespace
