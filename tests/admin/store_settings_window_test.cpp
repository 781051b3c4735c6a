// The settings copy, one-setting and bulk-settings windows over a scripted link: which
// requests go out in which order with which values, what the result columns and marks show,
// and what each check refuses before anything is sent.
#include "admin/bulk_settings_panel.h"
#include "admin/tfrm_cmpn18.h"
#include "admin/tfrm_cmpn21.h"
#include "admin/tfrm_msg03.h"
#include "core/grid/list_grid_model.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/branch_row.h"
#include "tests/support/proc_sender.h"

#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The full procedure names serve twice: as keys into sender.replies, which scripts the answer to a
// procedure, and as the value procOf() is compared with when the requests are read back. A window
// that switches to another procedure name therefore fails here until the constant is changed too.
const QString kCopy = QStringLiteral("SP_CSC_0347_V_20140206");
const QString kBrand = QStringLiteral("SP_CSC_0328_V_20131001");
const QString kMulti = QStringLiteral("SP_CSC_0359_V_20131210");
const QString kOne = QStringLiteral("SP_CSC_0362_MOD_ST_ONE_PARAM");
const QString kNotice = QStringLiteral("SP_SYS_0215_V_20140417");
const QString kSurcharge = QStringLiteral("SP_CSC_0348_V_20140417");
const QString kDelay = QStringLiteral("SP_CSC_0349_V_20140416");
const QString kExtraFee = QStringLiteral("SP_CSC_0358_V_20140417");
const QString kStoreList = QStringLiteral("SP_CSC_0328_V_20140121");
const QString kBranchList = QStringLiteral("SP_CSC_0331_V_20131205");

// The arguments come in reading order, not in column order: the branch name lands in column 28,
// far from its code in column 0. Columns not set here stay null strings. Index 28 needs
// StoreSchema::kColumns to be at least 29.
QStringList storeRow(const char* br, const char* brName, const char* st, const char* name) {
    QStringList row(StoreSchema::kColumns);
    row[0] = QString::fromUtf8(br);
    row[1] = QString::fromUtf8(st);
    row[2] = QString::fromUtf8(name);
    row[28] = QString::fromUtf8(brName);
    return row;
}

// Keeps the combo's order, so comparing with a list also checks where 전체 stands and whether it is
// there at all.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out.append(c->itemText(i));
    return out;
}

// A link that refuses the copy of one item to one target store.
class CopySender : public ProcSender {
public:
    // The base class runs first, so the request is recorded and answered as usual, and only then
    // is the page replaced. The result ok is passed on unchanged: the window sees a link that
    // worked and a server reply with code -1, not a broken connection. value() returns an empty
    // string for a missing field, so short requests of other procedures do no harm.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool login, int timeout) override {
        const bool ok = ProcSender::SendRequest(request, pages, errorCode, login, timeout);
        const QStringList v = requestValues(request);
        if (procOf(request) == kCopy && v.value(1) == refusedTarget && v.value(2) == refusedItem)
            pages = {replyPageText(QStringLiteral("-1"), {}, QStringLiteral("복사 실패"))};
        return ok;
    }
    // Both must match for a refusal: with 3000002 and 1, item 2 to the same store still succeeds,
    // and so does item 1 to another store.
    QString refusedTarget, refusedItem;
};

class StoreSettingsTest : public ::testing::Test {
protected:
    // The link, the acting user and the global lists have to stand before a test creates its
    // window, because the windows already fill their combos while they are constructed.
    void SetUp() override {
        setRequestSender(&sender);
        // These values come back in the expected requests: dist42 as the sender of a copy or
        // notice, 10001 as the distributor and C01 as the call centre.
        changeUser({.id = "dist42", .level = "42", .distributor = "10001", .callCenter = "C01"});
        // The lists are globals and outlive a test, so they are emptied before they are filled.
        // Otherwise the second test would see four branches and eight stores.
        g_BranchList.clear();
        g_BranchCodes.clear();
        for (const QStringList& r : {branchRow("10001", "벨모르총판", "20001", "강남지사"),
                                     branchRow("10001", "벨모르총판", "20002", "서초지사")}) {
            g_BranchList.appendColumns(r);
            // Filled in the same loop as g_BranchList, so that entry i of both belongs to the same
            // branch.
            g_BranchCodes.append(r.at(2));
        }
        g_StoreList.clear();
        for (const QStringList& r : {storeRow("20001", "강남지사", "3000001", "강남 한식당"),
                                     storeRow("20001", "강남지사", "3000002", "대치 황금치킨"),
                                     storeRow("20002", "서초지사", "3000003", "서초 치킨집"),
                                     storeRow("20002", "서초지사", "3000004", "서초 피자")})
            g_StoreList.appendColumns(r);
        // One brand row is enough for the brand combos. Its third field, B009601, is what
        // BranchFilterFollowsTheLevelAndTheSearchText expects as the current code.
        sender.replies[kBrand] = {acceptedPage({{"B0096", "브랜드원본", "B009601", "브랜드 치킨 원본"}})};
        // The procedures that write something succeed by default. A test that needs a refusal
        // overwrites the one reply or sets the refused target and item of the sender.
        for (const QString& p : {kCopy, kMulti, kOne, kNotice, kSurcharge, kDelay, kExtraFee})
            sender.replies[p] = {acceptedPage({{"1"}})};
    }
    // The sender is a member of the fixture, so the registered pointer would dangle once the test
    // object is gone.
    void TearDown() override { setRequestSender(nullptr); }

    // The values of the procedure's last request, without the empty field after the last "│".
    QStringList sent(const QString& proc) const {
        QStringList v = sender.lastValues(proc);
        // One empty field is removed, not several, so a value that was really sent empty in front
        // of it stays visible. The isEmpty() check comes first because last() must not be called
        // on an empty list, which is what a procedure that was not sent may give.
        if (!v.isEmpty() && v.last().isEmpty())
            v.removeLast();
        return v;
    }
    // Shortens a copy request to target and item. Values 3000001, 3000002, 1, dist42 become
    // "3000002/1": mid(1, 2) skips the source store and stops before the user. The order of
    // sending is kept, so the list proves the nesting of the loops.
    QStringList copies() const {
        QStringList out;
        for (const QString& r : sender.requests)
            if (procOf(r) == kCopy)
                out.append(requestValues(r).mid(1, 2).join(QLatin1Char('/')));
        return out;
    }
    // Reads the rows as the model holds them after filtering. column() translates the enumerator
    // into the model's column, so the tests do not depend on where a column is placed.
    static QStringList rowNames(Tfrm_CMPN18& d) {
        QStringList out;
        for (int r = 0; r < d.targetModel()->recordCount(); ++r)
            out.append(d.targetModel()->value(r, d.targetModel()->column(Tfrm_CMPN18::TcStore)));
        return out;
    }
    // Text of a result column for one record: 성공, 실패, or empty when the item was not copied to
    // that store.
    static QString result(Tfrm_CMPN18& d, int record, Tfrm_CMPN18::TargetColumn column) {
        return d.targetModel()->value(record, d.targetModel()->column(column));
    }

    CopySender sender;
    BoxResponder boxes;
};

// ---- settings copy

TEST_F(StoreSettingsTest, CopyGoesRowByRowAndItemByItemIntoTheItemsColumns) {
    Tfrm_CMPN18 dialog;
    dialog.openFor(QStringLiteral("강남지사"), QStringLiteral("강남 한식당"), QStringLiteral("3000001"));
    ASSERT_EQ(dialog.targetModel()->recordCount(), 4);
    dialog.chkCopyDelivery->setChecked(true);
    dialog.chkCopyDong->setChecked(true);
    // Records count from 0 in the order of g_StoreList: 1 is 3000002 and 3 is 3000004. Leaving 2
    // out shows that unticked rows in between are skipped.
    dialog.targetModel()->setChecked(1, true);
    dialog.targetModel()->setChecked(3, true);
    sender.requests.clear();
    dialog.btnStoreSetCopy->click();
    // Both items go to the first store before the second store begins. Delivery is item 1 and dong
    // is item 2, the same numbers refusedItem uses.
    EXPECT_EQ(copies(), (QStringList{"3000002/1", "3000002/2", "3000004/1", "3000004/2"}));
    // The last copy in full: source store, target store, item, user id.
    EXPECT_EQ(sent(kCopy), (QStringList{"3000001", "3000004", "2", "dist42"}));
    for (int record : {1, 3}) {
        EXPECT_EQ(result(dialog, record, Tfrm_CMPN18::TcDelivery), QStringLiteral("성공"));
        EXPECT_EQ(result(dialog, record, Tfrm_CMPN18::TcDong), QStringLiteral("성공"));
        EXPECT_EQ(result(dialog, record, Tfrm_CMPN18::TcGoods), QString());
        EXPECT_TRUE(dialog.targetModel()->isChecked(record)) << "without the management fee the row stays ticked";
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(StoreSettingsTest, TheManagementFeeAloneDecidesWhetherARowIsUnticked) {
    // Record 1 gets one refused item and one accepted one, the fee. That separates "the fee went
    // through" from "everything went through" as the reason for unticking the row.
    sender.refusedTarget = QStringLiteral("3000002");
    sender.refusedItem = QStringLiteral("1");
    Tfrm_CMPN18 dialog;
    dialog.openFor(QStringLiteral("강남지사"), QStringLiteral("강남 한식당"), QStringLiteral("3000001"));
    dialog.chkCopyDelivery->setChecked(true);
    dialog.CheckCopyDvry->setChecked(true);
    dialog.targetModel()->setChecked(1, true);
    dialog.btnStoreSetCopy->click();
    EXPECT_EQ(result(dialog, 1, Tfrm_CMPN18::TcDelivery), QStringLiteral("실패"));
    EXPECT_EQ(result(dialog, 1, Tfrm_CMPN18::TcDvry), QStringLiteral("성공"));
    EXPECT_FALSE(dialog.targetModel()->isChecked(1));
    EXPECT_TRUE(boxes.shown().isEmpty()) << "a failed item shows no box: " << boxes.shownText().toStdString();

    // Nothing ticked to copy, or no row: the checks speak and nothing goes out.
    sender.requests.clear();
    // The first copy has unticked record 1 itself, so this second click finds the items still
    // ticked but no store. The test needs no setChecked(1, false) for that.
    dialog.btnStoreSetCopy->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("복사반영 가맹점이 없습니다.\r\n")));
    dialog.chkCopyDelivery->setChecked(false);
    dialog.CheckCopyDvry->setChecked(false);
    // Now neither an item nor a store is ticked, and the message about the items has to appear
    // although the store is missing as well.
    dialog.btnStoreSetCopy->click();
    EXPECT_TRUE(boxes.sawMessage(
        QStringLiteral("배달가능동, 배달대행료, 상퓸메뉴, 배달가맹점관리비 중 하나는 선택해야 합니다.\r\n")));
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(StoreSettingsTest, BranchFilterFollowsTheLevelAndTheSearchText) {
    changeUser({.level = "30"});
    {
        // The inner block ends this window before the level changes. The combos are filled in the
        // constructor, so the next level needs a new window.
        Tfrm_CMPN18 branchUser;
        // A branch user gets no 전체 entry. The first branch is thus the current one, and the list
        // below holds its two stores instead of four.
        EXPECT_EQ(items(branchUser.cboCopyBrName), (QStringList{"강남지사", "서초지사"}));
        branchUser.openFor(QString(), QString(), QString());
        EXPECT_EQ(rowNames(branchUser), (QStringList{"강남 한식당", "대치 황금치킨"}));
    }
    changeUser({.level = "4X"});   // not a number: a distributor's combos
    Tfrm_CMPN18 dialog;
    EXPECT_EQ(items(dialog.cboCopyBrCode), (QStringList{"전체", "20001", "20002"}));
    EXPECT_EQ(items(dialog.cboCopyHdName), (QStringList{"벨모르총판"}));
    // The blanks around the word are dropped before the search, and the word may stand anywhere in
    // the name: 황금치킨 matches at its end, 치킨집 at its start. The two hits lie in different branches,
    // since 전체 is chosen.
    dialog.edtCopyStoreNameSearch->setText(QStringLiteral(" 치킨 "));
    dialog.openFor(QString(), QString(), QString());
    EXPECT_EQ(rowNames(dialog), (QStringList{"대치 황금치킨", "서초 치킨집"}));
    // The brand list came once, with its two named codes.
    EXPECT_EQ(sent(kBrand).mid(0, 2), (QStringList{"H0001", "B0096"}));
    EXPECT_EQ(dialog.cboBrandStCode->currentText(), QStringLiteral("B009601"));
}

TEST_F(StoreSettingsTest, ClosingKeepsTheFeeTickAndTheSearchAndStartsAgainFromTheFirstBranch) {
    Tfrm_CMPN18 dialog;
    dialog.openFor(QStringLiteral("강남지사"), QStringLiteral("강남 한식당"), QStringLiteral("3000001"));
    dialog.chkCopyDong->setChecked(true);
    dialog.CheckCopyDvry->setChecked(true);
    dialog.edtCopyStoreNameSearch->setText(QStringLiteral("서초"));
    // Index 1 is 강남지사, as index 0 is 전체. Changing the combo refilters at once, with the search
    // text set just before, and the two conditions together leave no row.
    dialog.cboCopyBrName->setCurrentIndex(1);
    EXPECT_EQ(rowNames(dialog), QStringList{}) << "강남 has no 서초 store";
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.edtSourceStCode->text().isEmpty());
    dialog.openFor(QStringLiteral("서초지사"), QStringLiteral("서초 피자"), QStringLiteral("3000004"));
    // The two ticks set above part ways: the fee tick survives closing, the dong tick does not.
    EXPECT_TRUE(dialog.CheckCopyDvry->isChecked());
    EXPECT_FALSE(dialog.chkCopyDong->isChecked());
    EXPECT_EQ(dialog.edtCopyStoreNameSearch->text(), QStringLiteral("서초"));
    EXPECT_EQ(dialog.cboCopyBrName->currentText(), QStringLiteral("전체"));
    // The kept search text is applied again on opening while the branch is back on 전체. The source
    // store itself, 서초 피자, stays in the target list.
    EXPECT_EQ(rowNames(dialog), (QStringList{"서초 치킨집", "서초 피자"}));
    EXPECT_TRUE(dialog.radSelect->isChecked());
}

// ---- one setting over many stores

TEST_F(StoreSettingsTest, OneSettingGoesOutWithTheWholeStoreList) {
    Tfrm_CMPN21 dialog;
    EXPECT_TRUE(dialog.radDvryAutoN->isChecked()) << "a new dialog starts without automatic registration";
    // Each entry is branch name, store name, branch code, store code. Only the last one reaches
    // the requests, where every code is followed by a comma, the final one too: "A,B,C,".
    dialog.setStores({{"강남지사", "A점", "20001", "A"}, {"강남지사", "B점", "20001", "B"}, {"서초지사", "C점", "20002", "C"}});
    dialog.btnInsert->click();
    // Three stores still make one request, because the store codes travel as a single value.
    ASSERT_EQ(sender.procs(), QStringList{kMulti});
    EXPECT_EQ(sent(kMulti),
              (QStringList{"0", "0", "0", "0", "0.0", "Y", "1", "10", "60", "N", "A,B,C,", "Y"}));

    // setCurrentText on a combo that is not editable does nothing when the text is not listed, so
    // these texts have to match the window's entries exactly. 사용안함 is sent as 0.
    dialog.cboCookTime->setCurrentText(QStringLiteral("사용안함"));
    dialog.btnChange6->click();
    // The first value is the number of the button pressed, then come two value fields and the
    // store list. A setting with one value leaves the second field empty.
    EXPECT_EQ(sent(kOne), (QStringList{"6", "0", "", "A,B,C,"}));
    dialog.cboOrdPay3Day->setCurrentText(QStringLiteral("매월5일"));
    dialog.cboDvryPay3Day->setCurrentText(QStringLiteral("매월말일"));
    dialog.btnChange2->click();
    EXPECT_EQ(sent(kOne), (QStringList{"2", "35", "", "A,B,C,"}));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다.")));
}

TEST_F(StoreSettingsTest, ARateAbove100IsRefusedOnlyByTheAllAtOnceSave) {
    Tfrm_CMPN21 dialog;
    dialog.setStores({{"강남지사", "A점", "20001", "A"}});
    // The thousands separator is removed before sending, so "1,200" goes out as 1200. The rate
    // gets one decimal: "150" becomes 150.0.
    dialog.edtDvryPay2->setText(QStringLiteral("1,200"));
    dialog.edtDvryPay3->setText(QStringLiteral("150"));
    dialog.btnInsert->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("가맹점배달대행수수료는 건당 %가 100을 넘을 수 없습니다.")));
    EXPECT_TRUE(sender.requests.isEmpty());
    // The same 150 that just stopped btnInsert passes here, as the limit of 100 is checked in the
    // save of all settings and not in this button.
    dialog.btnChange3->click();
    EXPECT_EQ(sent(kOne), (QStringList{"3", "1200", "150.0", "A,"}));

    // A refused save keeps the dialog's settings and shows the server's code.
    sender.replies[kOne] = {replyPageText(QStringLiteral("-1"), {}, QStringLiteral("거부"))};
    // Without this, last() below could find a box from one of the earlier clicks and hide that
    // this click showed none.
    boxes.clear();
    dialog.btnChange3->click();
    ASSERT_FALSE(boxes.shown().isEmpty());
    // Only the beginning is compared, because the server's code follows after the line break.
    EXPECT_TRUE(boxes.shown().last().message.startsWith(QStringLiteral("저장하는데 실패하였습니다.\r\n")));
    EXPECT_EQ(dialog.edtDvryPay3->text(), QStringLiteral("150"));

    // An empty list must be caught before sending. Requests are cleared as well, since the earlier
    // saves have left some behind.
    dialog.setStores({});
    sender.requests.clear();
    dialog.btnChange1->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("선택된 가맹점이 없습니다.")));
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(StoreSettingsTest, CloseResetsToItsOwnDefaults) {
    Tfrm_CMPN21 dialog;
    // The fields are moved away from their defaults first, so that a field back on its default
    // proves the reset and one that is not proves that closing leaves it alone.
    dialog.edtOrdPay3->setText(QStringLiteral("5000"));
    dialog.cboCookTime->setCurrentText(QStringLiteral("30"));
    dialog.radDvryPayType2->setChecked(true);
    dialog.radWorkNo->setChecked(true);
    dialog.radAddChargeUseN->setChecked(true);
    dialog.btnClose->click();
    EXPECT_EQ(dialog.edtOrdPay3->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.cboCookTime->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(dialog.radAddChargeUseY->isChecked());
    // Closing does not lead back to the state of a new window: that one starts on radDvryAutoN, as
    // OneSettingGoesOutWithTheWholeStoreList checks, while a closed one stands on radDvryAutoY.
    EXPECT_TRUE(dialog.radDvryAutoY->isChecked()) << "닫기 leaves 주문접수배달자동등록 on 사용";
    EXPECT_TRUE(dialog.radDvryPayType2->isChecked());
    EXPECT_TRUE(dialog.radWorkNo->isChecked());
}

// ---- bulk reception settings

class BulkPanelTest : public StoreSettingsTest {
protected:
    void SetUp() override {
        StoreSettingsTest::SetUp();
        // The panel takes the combos and the grid over, as it does the main window's.
        brName = new QComboBox;
        brCode = new QComboBox;
        grid = new QTableView;
        brName->addItems({QStringLiteral("전체"), QStringLiteral("강남지사"), QStringLiteral("서초지사")});
        brCode->addItems({QStringLiteral("전체"), QStringLiteral("20001"), QStringLiteral("20002")});
        // The link runs one way, from name to code, so tests change brName and not brCode. It
        // works by index, which is why both lists need the same order and both start with 전체.
        QObject::connect(brName, &QComboBox::currentIndexChanged, brCode, &QComboBox::setCurrentIndex);
        panel = std::make_unique<BulkSettingsPanel>(brName, brCode, grid);
        // This layout belongs to the store list procedure and is not that of storeRow(): the store
        // code is in column 2 and its name in 3. Columns 64, 73 and 74 hold the delay, the extra
        // fee and its rate, which come back as 15, 1000 and 5 in the requests of
        // RowButtonsSendTheRowsValuesForItsStore.
        QStringList row(76);
        row[0] = QStringLiteral("20001");
        row[2] = QStringLiteral("3000001");
        row[3] = QStringLiteral("강남 한식당");
        row[55] = QStringLiteral("Y");
        row[64] = QStringLiteral("15");
        row[73] = QStringLiteral("1000");
        row[74] = QStringLiteral("5");
        row[65] = QStringLiteral("Y");
        sender.replies[kStoreList] = {acceptedPage({row})};
    }
    // Answers the composer when it opens: the change to it, then 확인 or 닫기.
    void answerComposer(std::function<void(TfrmMSG03*)> edit, bool confirm = true) {
        // Has to be called before the click that opens the composer. The click does not return
        // while the composer is open, so the answer is queued and runs from the composer's own
        // event loop. One call answers one opening. The lambda copies edit because this function
        // has long returned by then.
        TfrmMSG03* composer = panel->composer();
        QTimer::singleShot(0, composer, [composer, edit, confirm] {
            // An empty function means no change: the composer is confirmed with the text the panel
            // has put into it.
            if (edit)
                edit(composer);
            (confirm ? composer->btnOK : composer->btnCancel)->click();
        });
    }
    // rowApplyClick() is given a column and no row, so the row comes from the grid's current
    // index.
    void focusRow(int column) { grid->setCurrentIndex(panel->storeModel()->index(0, column)); }

    QComboBox* brName = nullptr;
    QComboBox* brCode = nullptr;
    QTableView* grid = nullptr;
    std::unique_ptr<BulkSettingsPanel> panel;
};

TEST_F(BulkPanelTest, APanelChangeIsAnnouncedThenSentForTheWholeBranch) {
    brName->setCurrentIndex(1);
    panel->ButtonStListSearchClick();
    ASSERT_EQ(panel->storeModel()->recordCount(), 1);
    EXPECT_EQ(panel->storeModel()->value(0, BulkSettingsPanel::PcDelay), QStringLiteral("15분"));
    // The combo moves on without 검색: the buttons act on the new branch.
    brName->setCurrentIndex(2);
    panel->radStAddChargeN->setChecked(true);
    answerComposer({});
    // Drops the requests of the search, so the kStoreList expected below is the reload after the
    // change.
    sender.requests.clear();
    panel->btnStAddChargeChange->click();
    EXPECT_EQ(sender.procs(), (QStringList{kNotice, kSurcharge, kStoreList}));
    const QStringList notice = sent(kNotice);
    EXPECT_EQ(notice.value(2), QStringLiteral("할증요금 미적용 처리"));
    // From the fifth value on: user, distributor, branch, store, call centre, store list. A change
    // for the whole branch leaves the store empty and sends a bare comma as the list, where a
    // single store would give "3000001,".
    EXPECT_EQ(notice.mid(4), (QStringList{"dist42", "10001", "20002", "", "C01", ","}));
    EXPECT_EQ(sent(kSurcharge), (QStringList{"10001", "20002", "N", ","}));
    EXPECT_EQ(sent(kStoreList).value(1), QStringLiteral("20001")) << "the list keeps the searched branch";
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 변경되었습니다.")));
}

TEST_F(BulkPanelTest, RowButtonsSendTheRowsValuesForItsStore) {
    brName->setCurrentIndex(1);
    panel->ButtonStListSearchClick();
    focusRow(BulkSettingsPanel::PcDelayApply);
    answerComposer({});
    sender.requests.clear();
    panel->rowApplyClick(BulkSettingsPanel::PcDelayApply);
    // The grid shows 15분, but the request carries the bare number 15.
    EXPECT_EQ(sent(kDelay), (QStringList{"10001", "20001", "15", "3000001,"}));
    EXPECT_EQ(sender.procs().last(), kBranchList) << "a row change reloads the defaults, not the list";

    answerComposer({});
    // No new focusRow() is needed: the list was not reloaded after the first change, so the
    // current row is still the same.
    panel->rowApplyClick(BulkSettingsPanel::PcExtraFeeApply);
    // The rate travels inside the store list, behind the store it belongs to: "3000001,5," is
    // store 3000001 with 5 percent. The fee of 1000 has its own field.
    EXPECT_EQ(sent(kExtraFee), (QStringList{"10001", "20001", "1000", "3000001,5,"}));
    EXPECT_EQ(sent(kNotice).value(2), QStringLiteral("추가할증요금 1000원, 5% 증가"));
}

TEST_F(BulkPanelTest, TheComposerDecidesWhatIsSent) {
    brName->setCurrentIndex(1);
    // 닫기: neither request, the list is still reloaded.
    answerComposer({}, false);
    sender.requests.clear();
    panel->btnDvryWorkChange->click();
    EXPECT_EQ(sender.procs(), QStringList{kStoreList});

    // 기타 without its text keeps the composer open with its message; the user then closes it.
    TfrmMSG03* composer = panel->composer();
    // Done by hand instead of with answerComposer(), which clicks a single button. The refused 확인
    // leaves the composer open, so without the final btnCancel the click on btnDvryWorkChange
    // would not return.
    QTimer::singleShot(0, composer, [this, composer] {
        composer->radReason6->setChecked(true);
        composer->btnOK->click();
        EXPECT_TRUE(composer->isVisible());
        EXPECT_TRUE(boxes.sawMessage(QStringLiteral("기타 사유에 이유를 입력해야 합니다.")));
        composer->btnCancel->click();
    });
    sender.requests.clear();
    panel->btnDvryWorkChange->click();
    EXPECT_EQ(sender.procs(), QStringList{kStoreList});

    // The user's own two lines go out joined, the reason after them.
    answerComposer([](TfrmMSG03* c) {
        c->EditTitle->setText(QStringLiteral("공지"));
        // Two lines with a line break after the last one give exactly two "<br><br>" in the
        // notice, so the trailing break adds no blank line before the reason.
        c->MemoWriteContext->setPlainText(QStringLiteral("첫줄\n둘째줄\n"));
        c->radReason2->setChecked(true);
    });
    panel->btnDvryWorkChange->click();
    const QStringList notice = sent(kNotice);
    EXPECT_EQ(notice.value(2), QStringLiteral("공지"));
    EXPECT_EQ(notice.value(3), QStringLiteral("첫줄<br><br>둘째줄<br><br>사유 : 눈이와서"));
}

TEST_F(BulkPanelTest, AFailedNoticeStopsTheChangeAndTheRateCellKeepsItsRange) {
    sender.replies[kNotice] = {replyPageText(QStringLiteral("-1"), {}, QStringLiteral("거부"))};
    answerComposer({});
    sender.requests.clear();
    boxes.clear();
    panel->btnStAddChargeChange->click();
    // kSurcharge is absent: the change is sent only after its notice was accepted. The list is
    // reloaded in either case.
    EXPECT_EQ(sender.procs(), (QStringList{kNotice, kStoreList}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    brName->setCurrentIndex(1);
    panel->ButtonStListSearchClick();
    boxes.clear();
    GridModel* model = panel->storeModel();
    const QModelIndex rate = model->index(0, BulkSettingsPanel::PcRate);
    // 0 is the lower end of the range and is accepted without a box. It also replaces the loaded
    // 5, so the 100 expected after entering 101 can be neither the old nor the loaded value: the
    // cell is set to the upper limit.
    model->setData(rate, QStringLiteral("0"), Qt::EditRole);
    EXPECT_TRUE(boxes.shown().isEmpty());
    model->setData(rate, QStringLiteral("101"), Qt::EditRole);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("배달대행료 추가할증비율은 0~100 사이입니다.")));
    EXPECT_EQ(model->value(0, BulkSettingsPanel::PcRate), QStringLiteral("100"));
}

} // namespace
