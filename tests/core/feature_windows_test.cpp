/*
 * Tests the feature windows from outside, through the functions that create, find, refresh and
 * close them. One table of expected windows drives the first two tests: its class names are
 * compared with the registry's, then each class is created and checked against its row. The later
 * tests make a few windows of their own and follow them through lookup, closing, branch selection,
 * shutdown and resync. They share the per-class window references and the globals for the selected
 * branch and the branch list, so a test has to free its windows and set the globals it reads.
 */
#include "core/ui/window_registry.h"
#include "core/master/master_data.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QWidget>
#include <QMediaPlayer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of the table. The class and object names are read as Latin-1 and the caption as UTF-8,
// so Korean text belongs in the caption alone. A tag of 0 is compared like any other value; it
// does not mean "unchecked".
struct ExpectedWindow {
    const char* className;
    const char* objectName;
    const char* caption;
    int tag;
    QSize size; // empty: the form leaves it to the layout
    // Names of children the window must have. They are looked up as QObject, so a child that is
    // not a widget can be listed too. The list is a minimum: further children do not fail the
    // test, and an empty list checks none.
    QStringList members;
};

// Lets a row list its members as bare literals. Each byte becomes one character, so the names must
// be ASCII.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list)
        out.append(QString::fromLatin1(n));
    return out;
}

// Built on the first call and then shared by the tests that walk it. A class added to the registry
// needs a row here, and a row must go when its class does; the order of the rows does not matter,
// as the class names are compared as sets.
const QList<ExpectedWindow>& expectedWindows() {
    // Captions must match to the character, spaces included: the one of Tfrm_JON07 starts with two
    // blanks.
    static const QList<ExpectedWindow> windows{
        {"Tfrm_JON03",
         "frm_JON03",
         "접수현황",
         403,
         {},
         names({"cxTabControl1",   "stkOrderWin",       "pnlJon000",     "pnlJon00",
                "pnl_gamang1",     "rb_Accept",         "rb_Search",     "cb_UpDate",
                "tmr_search",      "tmr_dis",           "tmr_dis_check", "lbStoreName",
                "chkOrderGamang",  "chkDeliveryGamang", "cb_City",       "ButtonOrderListExcelSave",
                "cb_branch_Name2", "MediaPlayer1",      "Grd2",          "sg_counsel"})},
        {"Tfrm_WOR",
         "frm_WOR",
         "기사",
         500,
         {},
         names({"cxPageControl1", "tabWorkAdmin", "tabWorkCash", "tabWkProfit", "tabWorkAttend", "cxGridWkCashInfo",
                "cboWkCashType", "btnWorkCashExcelSave"})},
        {"Tfrm_CUT", "frm_CUT", "고객", 600, {}, names({"cxPageControl1", "edtHdCode", "edtHdName"})},
        {"TfrmSMS", "frmSMS", "SMS", 800, {}, names({"cxPageControl1", "tabSend", "tabFile", "tabDetail", "tabDaily", "tabRefusal", "lblOrg1", "lblOrg2"})},
        {"Tfrm_USR", "frm_USR", "사용자", 900, {}, names({"cxPageControl1", "lblBelong"})},
        {"TfrmCMP",
         "frmCMP",
         "회사",
         1000,
         {},
         names({"cxPageControl1", "tabBranch", "tabShare", "tabStore", "tabMultiStore"})},
        {"TfrmSTT",
         "frmSTT",
         "통계",
         1100,
         {},
         names({"tabBrDayStatistics", "tabBrMonthStatistics", "tabBrHourStatistics",
                "tabBrDayOfWeekStatistics", "tabStDayStatistics", "tabStMonthStatistics",
                "tabStHourStatistics", "tabStDayOfWeekStatistics", "lblBelong0", "lblBelong7"})},
        {"TfrmGDS",
         "frmGDS",
         "상품",
         1500,
         {},
         names({"ComboStoreArrayHdCode", "ComboStoreArrayHdName", "ComboStoreArrayBrCode",
                "ComboStoreArrayBrName", "comboStoreGoodsHdCode", "comboStoreGoodsHdName",
                "comboStoreGoodsBrCode", "comboStoreGoodsBrName"})},
        {"TfrmSEL",
         "frmSEL",
         "매출",
         1600,
         {},
         names({"cxTabStoreSell", "cxTabBranchCash", "cxTabStoreCardOKSales"})},
        {"Tfrm_WEB", "frm_WEB", "WEB", 2000, {}, {}},
        {"TfrmLON", "frmLON", "가맹점 대출", 2100, {}, names({"TabSheetLoanRequest", "TabSheetLoanList"})},
        {"Tfrm_SET",
         "frm_SET",
         "설정",
         0,
         {},
         names(
             {"tabSetNormal", "tabSetMenu", "tabSetCustSMS", "cxTabSheet13", "cxTabSheet1", "TabSetStCID"})},
        {"TfrmCID01", "frmCID01", "CID 연결", 0, {}, {}},
        {"TfrmProcessAlarm", "frmProcessAlarm", "작업처리중...", 0, {}, {}},
        {"TfrmCash", "frmCash", "현금영수증", 0, {}, {}},
        {"Tfrm_JON07", "frm_JON07", "  상세이력", 0, {625, 207}, names({"stg_His_View"})},
        {"Tfrm_JON02", "frm_JON02", "CID 내역", 0, {}, {}},
        {"TfrmSel01", "frmSel01", "상품판매", 0, {}, {}},
        {"Tfrm_JON30", "frm_JON30", "배달가능동/상품메뉴", 0, {515, 500}, {}},
        {"Tfrm_JON10",
         "frm_JON10",
         "캐쉬송금",
         0,
         {},
         names({"LabelCancleTitle", "cxGridCashMove", "lbMoveCash", "edtMoveCash", "RbButton2", "RbButton1"})},
        {"Tfrm_Jon32", "frm_Jon32", "고객리스트", 0, {875, 445}, {}},
        {"TfrmJON33", "frmJON33", "심부름 메뉴 조회", 0, {}, {}},
        {"TfrmJON019", "frmJON019", "가맹점조회", 0, {786, 445}, {}},
        {"TfrmJON012", "frmJON012", "과거이용내역", 0, {}, {}},
        {"TfrmJON014", "frmJON014", "가맹점상세내역", 0, {}, names({"cxStoreSummaryList"})},
        {"TfrmJON015", "frmJON015", "물품상세내역", 0, {}, {}},
        {"TfrmJON016", "frmJON016", "고객찜목록", 0, {}, {}},
        {"TfrmJON017", "frmJON017", "상품이미지", 0, {}, {}},
        {"Tfrm_JON15", "frm_JON15", "취소하기", 0, {}, {}},
        {"Tfrm_COM02",
         "frm_COM02",
         "기사캐쉬충전",
         0,
         {},
         names({"GradientLabel1", "ed_Cash", "ed_memo", "ed_ChargeCash", "cxButton2", "ButtonClose", "dtstCash",
                "dtedCash", "tvwkCashList"})},
        {"Tfrm_SMS06", "frm_SMS06", "frm_SMS06", 0, {}, {}},
        {"Tfrm_PRT", "frm_PRT", "알림", 0, {910, 345}, {}},
        {"Tfrm_WOR17", "frm_WOR17", "기사정보", 0, {}, {}},
        {"TfrmWOR19", "frmWOR19", "기사평가", 0, {}, {}},
        {"Tfrm_MSG01", "frm_MSG01", "메세지", 0, {}, names({"cxGridMessage", "btnReply", "btnDetail"})},
        {"Tfrm_MSG02", "frm_MSG02", "메세지", 0, {}, {}},
        {"Tfrm_WOR01", "frm_WOR01", "기사 등록/수정", 0, {}, {}},
        {"Tfrm_COM01", "frm_COM01", "기사조회 배차", 0, {}, names({"cxGrid1", "stg_WkList_View"})},
        {"Tfrm_SMS01", "frm_SMS01", "고객문자전송", 0, {}, names({"mm_message", "ed_send", "ls_sms"})},
        {"Tfrm_JON31", "frm_JON31", "출발도착관제", 0, {1000, 750}, {}},
        {"Tfrm_WOR16", "frm_WOR16", "기사관제", 0, {1000, 750}, {}},
        {"Tfrm_CUT10", "frm_CUT10", "고객정보 등록/수정", 0, {}, names({"edtCusGrpNo", "edtCusNo"})},
        {"Tfrm_CMP011", "frm_CMP011", "주소검색", 0, {594, 398},
         names({"edtDong", "edtPosName", "cxViewAddr", "cxViewAddr2", "edtCodeFileName", "edtDongDoloType"})},
        {"Tfrm_CMPN02", "frm_CMPN02", "지사 등록/수정", 0, {}, {}},
        {"Tfrm_CMPN04", "frm_CMPN04", "가맹점 등록/수정", 0, {}, {}},
        {"Tfrm_CMPN18", "frm_CMPN18", "가맹점 설정복사", 0, {}, {}},
        {"Tfrm_CMPN11", "frm_CMPN11", "대행료 설정", 0, {640, 425},
         names({"cxViewBrStCharge", "edtHourFrom", "edtHourTo", "edtKmFrom", "edtKmTo", "edtDestName", "edtCharge",
                "edtAddCharge", "btnInsert", "btnModify", "btnDelete"})},
        {"Tfrm_CMPN17", "frm_CMPN17", "퀵서비스봉사료설정", 0, {}, names({"cxViewBrStCharge", "btnInsert", "btnDelete"})},
        {"Tfrm_CMPN16", "frm_CMPN16", "상품요금할증료설정", 0, {}, names({"cxViewBand", "edtFrom", "edtTo", "edtAmount1"})},
        {"Tfrm_CMPN19", "frm_CMPN19", "봉사료 지원금 설정", 0, {}, names({"cxViewBand", "btnModify", "btnDelete"})},
        {"Tfrm_CMPN20", "frm_CMPN20", "배달가맹점 관리비설정", 0, {}, names({"cxViewBand", "edtAmount2"})},
        {"TfrmCMPN22", "frmCMPN22", "심부름봉사료설정", 0, {}, names({"cxGridBrService", "edtCharge", "ButtonModify"})},
        {"Tfrm_CMPN12", "frm_CMPN12", "배달가능동 설정", 0, {}, names({"cxViewArea", "cxViewStArea", "btnAdd", "btnDelete"})},
        {"Tfrm_CMPN13", "frm_CMPN13", "가맹점 대표번호 관리", 0, {}, names({"cxViewStTel", "cxViewStTel2", "edt050"})},
        {"Tfrm_CMPN14", "frm_CMPN14", "지사 대표번호관리", 0, {}, names({"cxViewBrTel", "edtBrTel", "rdoQuick"})},
        {"Tfrm_CMPN15", "frm_CMPN15", "050 번호검색", 0, {}, names({"cxView050Tel", "edt050Tel", "cxButton1"})},
        {"Tfrm_USR10", "frm_USR10", "사용자 등록/수정", 0, {}, {}},
        {"Tfrm_GDS11", "frm_GDS11", "상품 등록/수정", 0, {}, names({"edtGoodsName", "cboGoodsDetail", "ImageGoods"})},
        {"TfrmSEL20", "frmSEL20", "캐쉬상세", 0, {}, {}},
        {"Tfrm_WOR11", "frm_WOR11", "배달대행료수수료그룹", 0, {}, {}},
        {"Tfrm_WOR12", "frm_WOR12", "봉사료수수료그룹", 0, {}, {}},
        {"Tfrm_WOR13", "frm_WOR13", "자동캐쉬차감그룹", 0, {}, {}},
        {"Tfrm_WOR15", "frm_WOR15", "frm_WOR15", 0, {}, {}},
    };
    return windows;
}

// Keeps this table and the registry's class list equal in both directions, so that no class
// escapes the checks of the next test.
TEST(FeatureWindows, EveryClassOfTheTableIsExpectedAndEveryExpectedClassIsInIt) {
    QSet<QString> expected;
    for (const ExpectedWindow& w : expectedWindows())
        expected.insert(QString::fromLatin1(w.className));
    QSet<QString> table;
    for (const FeatureWindowClass& c : featureWindowClasses()) {
        // A set swallows a repeated name, so a class registered twice has to be caught before the
        // insert; the comparison at the end could not see it.
        EXPECT_FALSE(table.contains(c.className)) << "twice: " << c.className.toStdString();
        table.insert(c.className);
    }
    // Fails for a registered class without a row as well as for a row without a registered class.
    EXPECT_EQ(table, expected);
}

// Takes the windows one at a time: each is destroyed at the end of its pass, before the next class
// is created.
TEST(FeatureWindows, EachClassIsCreatedWithItsNameCaptionTagSizeAndMembers) {
    for (const ExpectedWindow& w : expectedWindows()) {
        const QString className = QString::fromLatin1(w.className);
        // Adds the class name to any failure in this pass, since the checks below are the same
        // lines for all rows.
        SCOPED_TRACE(className.toStdString());
        // No parent is given, so the unique_ptr is the sole owner and decides when the window
        // dies.
        std::unique_ptr<QWidget> window(createFeatureWindow(className, nullptr));
        // Stops the whole test when a class cannot be created, because the lines below dereference
        // the window. The other checks use EXPECT, so one run can report several differences.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QString::fromLatin1(w.objectName));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(tagOf(window.get()), w.tag);
        // A row's {} gives a QSize of -1 by -1, which counts as empty and skips the check; {625,
        // 207} is not empty and is compared.
        if (!w.size.isEmpty())
            EXPECT_EQ(window->size(), w.size);
        EXPECT_EQ(featureWindow(className), window.get()) << "the global reference follows the window";
        for (const QString& member : w.members)
            EXPECT_NE(window->findChild<QObject*>(member), nullptr) << member.toStdString();
        // The media back end costs the start-up hundreds of milliseconds; it waits for a sound.
        EXPECT_EQ(window->findChild<QMediaPlayer*>(), nullptr);
        // Deletes the window at once, without closing it and without an event loop. The reference
        // must therefore be cleared by the destruction itself and not merely by a close.
        window.reset();
        EXPECT_EQ(featureWindow(className), nullptr) << "a freed window leaves no reference";
    }
}

// Asks whether a given window is the one of a class, for windows whose caption or object name has
// been changed since they were created.
TEST(FeatureWindows, OpenChildrenAreFoundByCaptionOrByNameWithoutRegardToCase) {
    std::unique_ptr<QWidget> riders(createFeatureWindow(QStringLiteral("Tfrm_WOR"), nullptr));
    std::unique_ptr<QWidget> users(createFeatureWindow(QStringLiteral("Tfrm_USR"), nullptr));
    EXPECT_TRUE(isFeatureWindow(QStringLiteral("Tfrm_WOR"), riders.get()));
    EXPECT_FALSE(isFeatureWindow(QStringLiteral("Tfrm_WOR"), users.get()));
    // Differs from frm_USR in case only, so the window must still be taken for Tfrm_USR.
    users->setObjectName(QStringLiteral("FRM_usr"));
    EXPECT_TRUE(isFeatureWindow(QStringLiteral("Tfrm_USR"), users.get()));
    // The object name is still frm_WOR here. For this class a changed caption is enough to lose
    // the match; the name does not make up for it.
    riders->setWindowTitle(QStringLiteral("wor"));
    EXPECT_FALSE(isFeatureWindow(QStringLiteral("Tfrm_WOR"), riders.get())) << "captions compare exactly";
    // A class name the registry does not have gives a plain false.
    EXPECT_FALSE(isFeatureWindow(QStringLiteral("Tfrm_NONE"), riders.get()));
}

// Here nobody deletes the window: closing it has to be enough to free it and to clear its
// reference.
TEST(FeatureWindows, AFeatureWindowFreesItselfWhenClosedAndIsNotFoundAgain) {
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<QWidget> riders = createFeatureWindow(QStringLiteral("Tfrm_WOR"), nullptr);
    riders->show();
    riders->close();
    // A delete on close is posted as a DeferredDelete event, and the test runs no event loop to
    // deliver it. The null receiver means the events of all objects are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(riders.isNull());
    EXPECT_EQ(featureWindow(QStringLiteral("Tfrm_WOR")), nullptr);
}

// Two windows with different tags are open, 900 and 1100, and the window passed in plays the
// active one. The label texts show which window was refreshed and which was left alone.
TEST(FeatureWindows, ABranchSelectionRefreshesTheActiveWindowChosenByItsTag) {
    std::unique_ptr<QWidget> users(createFeatureWindow(QStringLiteral("Tfrm_USR"), nullptr));
    std::unique_ptr<QWidget> statistics(createFeatureWindow(QStringLiteral("TfrmSTT"), nullptr));
    // The selection is a global, so it is emptied first; no field from elsewhere can then leak
    // into the expected text.
    g_SelBrNo = TSEL_BRNO{};
    g_SelBrNo.HdCode = QStringLiteral("A0001");
    g_SelBrNo.HdName = QStringLiteral("벨모르총판");
    g_SelBrNo.BrCode = QStringLiteral("B0101");
    g_SelBrNo.BrName = QStringLiteral("강남지사");

    refreshForBranchSelection(users.get());
    // The label is made from the two names, HdName and BrName; the codes A0001 and B0101 do not
    // appear in it.
    EXPECT_EQ(users->findChild<QLabel*>(QStringLiteral("lblBelong"))->text(),
              QStringLiteral("[벨모르총판] - [강남지사]"));
    EXPECT_EQ(statistics->findChild<QLabel*>(QStringLiteral("lblBelong3"))->text(), QStringLiteral("소         속"))
        << "only the active window is refreshed";

    // The statistics pages keep their own scope: their labels stay the panels' captions.
    g_SelBrNo.BrCode.clear();
    // BrCode is now empty while both names are still set. Even as the active window, the
    // statistics window must not copy those names into its labels.
    refreshForBranchSelection(statistics.get());
    for (const QLabel* label :
         statistics->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblBelong"))))
        EXPECT_EQ(label->text(), QStringLiteral("소         속"));

    // A window whose Tag names no refresh is left alone.
    setTag(users.get(), 2100);
    // Emptying the selection makes a wrong refresh visible: had one run, the label would no longer
    // show the old names. The window is still a Tfrm_USR, so this also shows that the tag and not
    // the class picks the refresh.
    g_SelBrNo = TSEL_BRNO{};
    refreshForBranchSelection(users.get());
    EXPECT_EQ(users->findChild<QLabel*>(QStringLiteral("lblBelong"))->text(),
              QStringLiteral("[벨모르총판] - [강남지사]"));
    // Having no active window is allowed; the call just has to return.
    refreshForBranchSelection(nullptr);
}

// One window has an owner and the other has none, and the shutdown has to close both.
TEST(FeatureWindows, ShutDownClosesTheWindowsThatExistInItsOrder) {
    // Declared first and so destroyed last. It owns the Tfrm_JON07 window and frees it at the end
    // of the test.
    QWidget owner;
    // A plain pointer that is read again after the deferred deletes have run. The test thus relies
    // on this window being hidden by its close, not freed.
    QWidget* history = createFeatureWindow(QStringLiteral("Tfrm_JON07"), &owner);
    QPointer<QWidget> statistics = createFeatureWindow(QStringLiteral("TfrmSTT"), nullptr);
    history->show();
    statistics->show();
    // Makes sure that at least one class has no window, so the shutdown runs with some of them
    // absent.
    EXPECT_EQ(featureWindow(QStringLiteral("Tfrm_MSG01")), nullptr);

    closeWindowsAtShutdown();
    // Delivers the deletes posted by the closes; until then the QPointer to the statistics window
    // would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(history->isVisible());
    EXPECT_TRUE(statistics.isNull()) << "a feature window frees itself when closed";
    // The close order is a list of class names, so a misspelt or unregistered one shows up here as
    // a null class.
    for (const QString& className : shutdownCloseOrder())
        EXPECT_NE(featureWindowClass(className), nullptr) << className.toStdString();
}

// Fills the branch list with two rows, runs the resync on an open goods window and reads its
// combos back.
TEST(FeatureWindows, TheResyncRefillsTheCombosOfTheWindowsThatExist) {
    // The combo counts below are exact, so rows left in these globals would spoil them.
    g_BranchList.clear();
    g_BranchCodes.clear();
    for (const auto& [hd, hdName, br, brName] : {std::tuple{"10001", "벨모르총판", "20001", "강남지사"},
                                                 std::tuple{"10002", "한빛총판", "20004", "분당지사"}}) {
        // A row is 18 columns wide, but the test fills just the first four; the others stay null
        // strings.
        QStringList row(18);
        row[0] = QString::fromUtf8(hd);
        row[1] = QString::fromUtf8(hdName);
        row[2] = QString::fromUtf8(br);
        row[3] = QString::fromUtf8(brName);
        g_BranchList.appendColumns(row);
        // Kept in step with g_BranchList: the same branches, in the same order.
        g_BranchCodes.append(row[2]);
    }
    // Has to exist before the reload, which refills the combos of windows that are already there.
    std::unique_ptr<QWidget> goods(createFeatureWindow(QStringLiteral("TfrmGDS"), nullptr));
    reloadAfterResync();
    for (const char* name : {"ComboStoreArrayBrName", "comboStoreGoodsBrName"}) {
        const auto* combo = goods->findChild<QComboBox*>(QString::fromLatin1(name));
        // The reads below need a filled combo, so a wrong count ends the test here.
        ASSERT_EQ(combo->count(), 2) << name << ": both branches, no 전체";
        EXPECT_EQ(combo->itemText(0), QStringLiteral("강남지사"));
        // After the refill the first branch is selected, not the -1 of a combo without a
        // selection.
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    // The two rows carry different hd codes, 10001 and 10002, so this combo gets two entries as
    // well.
    EXPECT_EQ(goods->findChild<QComboBox*>(QStringLiteral("comboStoreGoodsHdName"))->count(), 2);
    // Leaves the globals empty for whichever test runs next.
    g_BranchList.clear();
    g_BranchCodes.clear();
}

} // namespace
