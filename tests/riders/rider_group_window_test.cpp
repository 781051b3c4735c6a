// The rider group windows and the membership window: over a replaced link that answers by
// procedure, then against the demo server with the database read back.
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_registry.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor15.h"
#include "riders/tfrm_wor_groups.h"
#include "tests/core/demo_session.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString procOf(const QString& request) {
    static const QRegularExpression call(QStringLiteral("\\{call ([A-Z0-9_]+)\\(([?,]*)\\)\\}"));
    return call.match(request).captured(1);
}
int placeholdersOf(const QString& request) {
    static const QRegularExpression call(QStringLiteral("\\{call [A-Z0-9_]+\\(([?,]*)\\)\\}"));
    return int(call.match(request).captured(1).count(QLatin1Char('?')));
}
QStringList valuesOf(const QString& request) {
    static const QRegularExpression value(QStringLiteral("Value=\"([^\"]*)\""));
    QStringList v = value.match(request).captured(1).split(S);
    v.removeLast();   // every value is followed by the separator
    return v;
}

// Answers each procedure with the rows (and code) a test gives it; records every request.
class GroupSender : public RequestSender {
public:
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        const QString proc = procOf(request);
        QStringList joined;
        for (const QStringList& r : rows.value(proc))
            joined.append(r.join(S) + S);
        pages = {replyPageText(codes.value(proc, QStringLiteral("1")), joined, QStringLiteral("거절"))};
        return true;
    }
    QStringList procs() const {
        QStringList out;
        for (const QString& r : requests)
            out.append(procOf(r));
        return out;
    }
    QHash<QString, QList<QStringList>> rows;
    QHash<QString, QString> codes;
    QStringList requests;
};

QStringList row(std::initializer_list<const char*> cells) {
    QStringList out;
    for (const char* c : cells)
        out.append(QString::fromUtf8(c));
    return out;
}

void loadBranches() {
    ClearBranchTable();
    for (const auto& [br, name] : {std::pair{"20001", "강남지사"}, std::pair{"20002", "서초지사"}}) {
        QStringList r(19);
        r[0] = QStringLiteral("10001");
        r[1] = QStringLiteral("벨모르총판");
        r[2] = QString::fromLatin1(br);
        r[3] = QString::fromUtf8(name);
        AddBranchRow(r);
    }
}

QStringList cells(ListGrid* grid, int gridColumn) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out.append(grid->model()->index(r, gridColumn).data().toString());
    return out;
}

void clickRow(QTableView* view, int row, Qt::MouseButton button = Qt::LeftButton, int column = 1) {
    const QRect rect = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), button, {}, rect.center());
}
void doubleClickRow(QTableView* view, int row) {
    const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

class GroupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRequestSender(&sender);
        loadBranches();
        actAs(UserKind::Branch, {.id = "branch30"});
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        sender.rows[kDeliveryFeeGroups.groupListProc] = {row({"11", "기본대행료", "2014-01-02 09:00:00", "Y"}),
                                                         row({"12", "대행료A", "2014-01-03 10:00:00", "N"})};
        sender.rows[kDeliveryFeeGroups.ruleListProc] = {row({"101", "0", "3000", "300", "0.00"}),
                                                        row({"102", "3001", "10000", "0", "10.50"})};
        sender.rows[kDeductionGroups.groupListProc] = {row({"41", "기본차감", "2014-01-02", "Y"}),
                                                       row({"42", "리스", "2014-01-02", "N"})};
        sender.rows[kDeductionGroups.ruleListProc] = {row({"201", "매월", "35", "-5000", "44", "", "리스비"}),
                                                      row({"202", "이상", "7", "2000", "77", "", "?"}),
                                                      row({"203", "영", "0", "0", "41", "", ""})};
    }
    void TearDown() override {
        owner.reset();
        setRequestSender(nullptr);
        ClearBranchTable();
    }
    // The window as the rider window's button opens it: through the registry, owned.
    Tfrm_WORGroups* open(const char* className) {
        if (!owner)
            owner = std::make_unique<QWidget>();
        auto* w = qobject_cast<Tfrm_WORGroups*>(createFeatureWindow(QString::fromLatin1(className), owner.get()));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    QString lastProc() const { return sender.requests.isEmpty() ? QString() : procOf(sender.requests.last()); }

    GroupSender sender;
    BoxResponder boxes;
    std::unique_ptr<QWidget> owner;
};

TEST_F(GroupWindowTest, OpensOnTheFirstBranchWithItsGroupsAndNamesOfItsTable) {
    Tfrm_WORGroups* w = open("Tfrm_WOR11");
    EXPECT_EQ(frm_WOR11.data(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("배달대행료수수료그룹"));
    EXPECT_EQ(w->width(), 750);
    EXPECT_EQ(w->minimumWidth(), 750);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->edtGrpName->objectName(), QStringLiteral("edtGrpDName"));
    EXPECT_EQ(w->edtGrpName->maxLength(), 100);
    EXPECT_EQ(w->grpView->objectName(), QStringLiteral("cxViewWorkDGrp"));
    EXPECT_EQ(w->cboBrCode->currentText(), QStringLiteral("20001"));
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests[0]), QStringLiteral("SP_CSC_0411_V_20131209"));
    EXPECT_EQ(placeholdersOf(sender.requests[0]), 5);
    EXPECT_EQ(valuesOf(sender.requests[0]), QStringList{QStringLiteral("20001")});
    EXPECT_EQ(cells(w->groupGrid(), 2), (QStringList{"2014-01-02", "2014-01-03"}));

    // 봉사료 and 차감 are the same class with their own tables.
    Tfrm_WORGroups* s = open("Tfrm_WOR12");
    EXPECT_EQ(s->edtGrpName->objectName(), QStringLiteral("edtGrpSName"));
    EXPECT_EQ(s->ruleGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("봉사료"));
    Tfrm_WORGroups* a = open("Tfrm_WOR13");
    auto* panel = qobject_cast<DeductionRulePanel*>(a->rulePanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->cboTime->currentText(), QStringLiteral("매주목요일"));
    EXPECT_EQ(panel->cboReason->currentText(), QStringLiteral("오토바이리스비"));
    EXPECT_EQ(panel->cboAutoCashAdd->currentText(), QStringLiteral("차감"));
}

TEST_F(GroupWindowTest, DefaultGroupIsLockedAndGroupChangesSendWhatTheFieldsHold) {
    Tfrm_WORGroups* w = open("Tfrm_WOR11");
    clickRow(w->grpView, 0);
    EXPECT_EQ(w->edtGrpNo->text(), QStringLiteral("11"));
    EXPECT_EQ(w->edtDefault->text(), QStringLiteral("Y"));
    const qsizetype before = sender.requests.size();
    for (QPushButton* b : {w->btnUpdate, w->btnDelete}) {
        boxes.clear();
        b->click();
        EXPECT_TRUE(boxes.sawMessage(QStringLiteral("기본그룹은 삭제하거나 변경할 수 없습니다.")));
    }
    EXPECT_EQ(sender.requests.size(), before);

    // Adding with the default group selected is sent, an empty name as it is.
    w->edtGrpName->clear();
    w->btnInsert->click();
    ASSERT_EQ(sender.requests.size(), before + 2) << "the add and the reload";
    EXPECT_EQ(procOf(sender.requests[before]), QStringLiteral("SP_CSC_0413_PUT_WK_DGRP_INFO"));
    EXPECT_EQ(placeholdersOf(sender.requests[before]), 7);
    EXPECT_EQ(valuesOf(sender.requests[before]), (QStringList{"20001", "", "branch30"}));

    // A delete is the change procedure with "N" and the current name.
    clickRow(w->grpView, 1);
    w->edtGrpName->setText(QStringLiteral("대행료A"));
    w->btnDelete->click();
    const QString del = sender.requests.at(sender.requests.size() - 2);
    EXPECT_EQ(procOf(del), QStringLiteral("SP_CSC_0413_MOD_WK_DGRP_INFO"));
    EXPECT_EQ(placeholdersOf(del), 8);
    EXPECT_EQ(valuesOf(del), (QStringList{"12", "대행료A", "branch30", "N"}));

    // A right click changes nothing.
    w->edtGrpNo->setText(QStringLiteral("12"));
    clickRow(w->grpView, 0, Qt::RightButton);
    EXPECT_EQ(w->edtGrpNo->text(), QStringLiteral("12"));
}

TEST_F(GroupWindowTest, RefusedGroupChangeIsShownInTheWindowsCategoryAndReloadsNothing) {
    for (const GroupWindowConfig* c : {&kDeliveryFeeGroups, &kServiceFeeGroups}) {
        sender.codes[c->modGroupProc] = QStringLiteral("-1");
        sender.rows[c->groupListProc] = {row({"12", "대행료A", "2014-01-03", "N"})};
        Tfrm_WORGroups* w = open(c->className);
        clickRow(w->grpView, 0);
        const qsizetype before = sender.requests.size();
        boxes.clear();
        w->btnUpdate->click();
        EXPECT_EQ(sender.requests.size(), before + 1) << c->className;
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("-1 : 거절"));
        EXPECT_EQ(boxes.shown()[0].kind, c->groupChangeCategory.right(1));   // the presenter gets the last letter
        EXPECT_EQ(w->groupGrid()->model()->recordCount(), 1);
    }
    EXPECT_EQ(kDeliveryFeeGroups.groupChangeCategory, QStringLiteral("QMLXI"));
    EXPECT_EQ(kServiceFeeGroups.groupChangeCategory, QStringLiteral("QMLXE"));
}

TEST_F(GroupWindowTest, CommissionBandsSendTheirValuesAndThePercentStopsAboveOneHundred) {
    Tfrm_WORGroups* w = open("Tfrm_WOR11");
    auto* panel = qobject_cast<CommissionRulePanel*>(w->rulePanel());
    ASSERT_TRUE(panel);
    // No group chosen.
    w->btnRuleInsert->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("배달대행료수수료그룹이 선택되지 않았습니다.")));

    doubleClickRow(w->grpView, 1);
    EXPECT_EQ(lastProc(), QStringLiteral("SP_CSC_0412_GET_WK_DGRP_D_LIST"));
    EXPECT_EQ(valuesOf(sender.requests.last()), QStringList{QStringLiteral("12")});
    EXPECT_EQ(cells(w->ruleGrid(), 0), (QStringList{"0~3000", "3001~10000"}));

    // "-" typed into an amount edit changes nothing.
    panel->edtDDeliveryMoney->setValue(1500);
    QTest::keyClick(panel->edtDDeliveryMoney, Qt::Key_Minus);
    EXPECT_EQ(panel->edtDDeliveryMoney->value(), 1500);

    // A change with no rule clicked sends an empty rule number; 100 is a valid percent.
    panel->edtFromDelivery->setValue(0);
    panel->edtToDelivery->setValue(5000);
    panel->edtDDeliveryPercent->setValue(100);
    w->btnRuleUpdate->click();
    const QString change = sender.requests.at(sender.requests.size() - 2);
    EXPECT_EQ(procOf(change), QStringLiteral("SP_CSC_0415_MOD_WK_DGRP_D_INFO"));
    EXPECT_EQ(placeholdersOf(change), 10);
    EXPECT_EQ(valuesOf(change), (QStringList{"", "0", "5000", "1500", "100.00", "Y"}));

    const qsizetype before = sender.requests.size();
    boxes.clear();
    panel->edtDDeliveryPercent->setValue(100.01);
    w->btnRuleInsert->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("수수료의 퍼센트는 100이상 입력할 수 없습니다.")));
    EXPECT_EQ(sender.requests.size(), before);

    // A rule click fills the edits; the add carries the group number.
    clickRow(w->ruleView, 1, Qt::LeftButton, 0);
    EXPECT_EQ(panel->ruleNumber->text(), QStringLiteral("102"));
    EXPECT_EQ(panel->edtDDeliveryPercent->value(), 10.5);
    w->btnRuleInsert->click();
    const QString add = sender.requests.at(sender.requests.size() - 2);
    EXPECT_EQ(procOf(add), QStringLiteral("SP_CSC_0414_PUT_WK_DGRP_D_INFO"));
    EXPECT_EQ(placeholdersOf(add), 9);
    EXPECT_EQ(valuesOf(add), (QStringList{"12", "3001", "10000", "0", "10.50"}));
}

TEST_F(GroupWindowTest, ClosingAndShowingAgainEmptiesTheFieldsAndReloadsTheGroups) {
    Tfrm_WORGroups* w = open("Tfrm_WOR11");
    doubleClickRow(w->grpView, 1);
    ASSERT_EQ(w->ruleGrid()->model()->recordCount(), 2);
    w->cxButton4->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(frm_WOR11) << "hidden, not destroyed";
    EXPECT_TRUE(w->edtGrpName->text().isEmpty());
    EXPECT_TRUE(w->edtGrpNo->text().isEmpty());
    w->show();
    EXPECT_EQ(lastProc(), QStringLiteral("SP_CSC_0411_V_20131209"));
    EXPECT_EQ(w->ruleGrid()->model()->recordCount(), 0);
    EXPECT_EQ(w->groupGrid()->model()->recordCount(), 2);
}

TEST_F(GroupWindowTest, DeductionRulesMapScheduleReasonAndDirection) {
    Tfrm_WORGroups* w = open("Tfrm_WOR13");
    auto* p = qobject_cast<DeductionRulePanel*>(w->rulePanel());
    doubleClickRow(w->grpView, 1);
    // The group click reset schedule and reason but not the direction.
    EXPECT_EQ(p->cboTime->currentText(), QStringLiteral("매일"));
    EXPECT_EQ(p->cboReason->currentText(), QStringLiteral("출근비"));
    EXPECT_EQ(cells(w->ruleGrid(), 1), (QStringList{"매월말일", "", "매일"}));
    EXPECT_EQ(cells(w->ruleGrid(), 2), (QStringList{"-5000", "2000", "0"}));

    clickRow(w->ruleView, 0, Qt::LeftButton, 0);
    EXPECT_EQ(p->cboTime->currentText(), QStringLiteral("매월말일"));
    EXPECT_EQ(p->edtAutoMoney->value(), 5000);
    EXPECT_EQ(p->cboAutoCashAdd->currentText(), QStringLiteral("차감"));
    EXPECT_EQ(p->cboReason->currentText(), QStringLiteral("오토바이리스비"));
    w->btnRuleUpdate->click();
    const QString change = sender.requests.at(sender.requests.size() - 2);
    EXPECT_EQ(procOf(change), QStringLiteral("SP_CSC_0421_MOD_WK_AGRP_D_INFO"));
    EXPECT_EQ(placeholdersOf(change), 11);
    EXPECT_EQ(valuesOf(change), (QStringList{"201", "매월", "35", "-5000", "44", "리스비", "Y"}));

    // Codes outside the tables leave the lists; a credit selects 충전.
    clickRow(w->ruleView, 1, Qt::LeftButton, 0);
    EXPECT_EQ(p->cboTime->currentText(), QStringLiteral("매월말일"));
    EXPECT_EQ(p->cboReason->currentText(), QStringLiteral("오토바이리스비"));
    EXPECT_EQ(p->cboAutoCashAdd->currentText(), QStringLiteral("충전"));
    // A stored 0 selects 차감; the group click keeps it.
    clickRow(w->ruleView, 2, Qt::LeftButton, 0);
    EXPECT_EQ(p->cboAutoCashAdd->currentText(), QStringLiteral("차감"));
    p->cboAutoCashAdd->setCurrentIndex(1);
    clickRow(w->grpView, 0);
    EXPECT_EQ(p->cboAutoCashAdd->currentText(), QStringLiteral("충전"));
    EXPECT_TRUE(p->ruleNumber->text().isEmpty());
    p->edtAutoMoney->setValue(700);
    p->cboTime->setCurrentIndex(0);
    w->btnRuleInsert->click();
    const QString add = sender.requests.at(sender.requests.size() - 2);
    EXPECT_EQ(procOf(add), QStringLiteral("SP_CSC_0420_PUT_WK_AGRP_D_INFO"));
    EXPECT_EQ(placeholdersOf(add), 10);
    EXPECT_EQ(valuesOf(add), (QStringList{"41", "", "0", "700", "41", ""}));
}

// ---- Membership ----

class MembershipTest : public GroupWindowTest {
protected:
    void SetUp() override {
        GroupWindowTest::SetUp();
        // Code, number, -, name, groups of kinds 1-4, -, -, their names.
        sender.rows[QStringLiteral("SP_CSC_0422_GET_WK_LIST_GRP")] = {
            row({"W1", "001", "", "가", "1", "12", "31", "41", "", "", "p", "대행료A", "s", "a"}),
            row({"W2", "002", "", "나", "1", "13", "31", "41", "", "", "p", "대행료B", "s", "a"}),
            row({"W3", "003", "", "다", "1", "", "31", "41", "", "", "p", "", "s", "a"}),
            row({"W4", "004", "", "라", "1", "12", "31", "41", "", "", "p", "대행료A", "s", "a"})};
        sender.rows[kServiceFeeGroups.groupListProc] = {row({"31", "기본봉사료", "2014-01-02", "Y"})};
    }
    Tfrm_WOR15* membership() {
        Tfrm_WORGroups* w = open("Tfrm_WOR11");
        w->cxButton5->click();
        EXPECT_TRUE(frm_WOR15);
        return frm_WOR15;
    }
    Tfrm_WOR15* withGroup12() {
        Tfrm_WOR15* m = membership();
        doubleClickRow(m->cxViewWorkGrp, 1);
        return m;
    }
    QStringList sentRiders() const {
        QStringList out;
        for (const QString& r : sender.requests)
            if (procOf(r) == QLatin1String("SP_CSC_0423_PUT_WK_GRP_INFO"))
                out.append(valuesOf(r).join(QLatin1Char('/')));
        return out;
    }
};

TEST_F(MembershipTest, ListsTheGroupsRidersInAndOutWithTheirOtherGroup) {
    Tfrm_WOR15* m = withGroup12();
    EXPECT_EQ(m->lbCaption->text(), QStringLiteral("배달대행료수수료그룹"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("frm_WOR15"));
    EXPECT_EQ(m->GrpKind, QStringLiteral("2"));
    EXPECT_EQ(m->edtGrpNo->text(), QStringLiteral("12"));
    EXPECT_EQ(cells(m->okList(), 1), (QStringList{"W1", "W4"}));
    EXPECT_EQ(cells(m->nkList(), 1), (QStringList{"대행료B", ""}));
    EXPECT_EQ(cells(m->nkList(), 2), (QStringList{"W2", "W3"}));

    // A row clicked twice is unchecked again; a right click changes nothing.
    clickRow(m->cxViewWorkNKList, 0);
    EXPECT_TRUE(m->nkList()->model()->isChecked(0));
    EXPECT_TRUE(m->btnInsert->isEnabled());
    EXPECT_FALSE(m->btnDelete->isEnabled());
    clickRow(m->cxViewWorkNKList, 0, Qt::RightButton);
    EXPECT_TRUE(m->nkList()->model()->isChecked(0));
    clickRow(m->cxViewWorkNKList, 0);
    EXPECT_FALSE(m->nkList()->model()->isChecked(0));

    // CheckBox1 checks every unregistered row and leaves only "<< 저장" enabled.
    clickRow(m->cxViewWorkOKList, 0);
    EXPECT_TRUE(m->btnDelete->isEnabled());
    m->CheckBox1->click();
    EXPECT_EQ(m->nkList()->model()->checkedRecords().size(), 2);
    EXPECT_TRUE(m->btnInsert->isEnabled());
    EXPECT_FALSE(m->btnDelete->isEnabled());

    // Opening from the service-fee window replaces the groups and empties both lists.
    Tfrm_WORGroups* s = open("Tfrm_WOR12");
    s->cxButton5->click();
    EXPECT_EQ(frm_WOR15.data(), m);
    EXPECT_EQ(m->GrpKind, QStringLiteral("3"));
    EXPECT_EQ(cells(m->groupGrid(), 1), QStringList{QStringLiteral("기본봉사료")});
    EXPECT_EQ(m->okList()->model()->recordCount(), 0);
    EXPECT_EQ(m->nkList()->model()->recordCount(), 0);
}

TEST_F(MembershipTest, SavesCheckedRidersBottomRowFirstAndDeleteSendsGroupZero) {
    Tfrm_WOR15* m = withGroup12();
    const qsizetype before = sender.requests.size();
    m->btnInsertClick();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("선택된 기사정보가 없습니다.\r\n")));
    EXPECT_EQ(sender.requests.size(), before);

    m->CheckBox1->click();
    m->btnInsert->click();
    EXPECT_EQ(sentRiders(), (QStringList{"20001/W3/2/12", "20001/W2/2/12"}));
    EXPECT_EQ(placeholdersOf(sender.requests.at(before)), 8);
    EXPECT_EQ(lastProc(), QStringLiteral("SP_CSC_0422_GET_WK_LIST_GRP"));

    // CheckBox2 checks every registered row and enables "삭제".
    m->CheckBox2->click();
    ASSERT_TRUE(m->btnDelete->isEnabled());
    m->btnDelete->click();
    EXPECT_EQ(sentRiders().mid(2), (QStringList{"20001/W4/2/0", "20001/W1/2/0"}));
}

TEST_F(MembershipTest, ARefusalStopsTheRunNamesTheRowAndReloadsNothing) {
    Tfrm_WOR15* m = withGroup12();
    sender.codes[QStringLiteral("SP_CSC_0423_PUT_WK_GRP_INFO")] = QStringLiteral("-1");
    m->CheckBox1->click();
    const qsizetype before = sender.requests.size();
    m->btnInsert->click();
    EXPECT_EQ(sender.requests.size(), before + 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("003기사 정보를 저장하는데 실패하였습니다."));
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("E"));
    EXPECT_EQ(m->nkList()->model()->checkedRecords().size(), 2) << "the lists are not reloaded";
}

// ---- Against the demo server ----

class GroupDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(QStringLiteral("branch30"), QStringLiteral("1000000000"));
        ASSERT_GT(g_BranchList.count(), 0);
        changeUser({.id = "branch30"});
        riders.reset(new Tfrm_WOR());
    }
    void TearDown() override {
        riders.reset();
        DemoProgramTest::TearDown();
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    int recordOf(ListGrid* grid, int gridColumn, const QString& key) { return grid->findRecord(gridColumn, key); }
    void selectGroupByName(Tfrm_WORGroups* w, const QString& name, bool loadRules) {
        const int rec = recordOf(w->groupGrid(), w->groupGrid()->model()->column(1), name);
        ASSERT_GE(rec, 0) << name.toStdString();
        w->groupGrid()->selectRecord(rec);
        const int row = w->groupGrid()->model()->rowOfRecord(rec);
        if (loadRules)
            doubleClickRow(w->grpView, row);
        else
            clickRow(w->grpView, row);
    }

    std::unique_ptr<Tfrm_WOR> riders;
};

TEST_F(GroupDemoTest, GroupsOfEachKindAreAddedRenamedAndPutOutOfUse) {
    const struct {
        QPushButton* Ui::Tfrm_WOR::*button;
        QPointer<Tfrm_WORGroups>* reference;
        const char* kind;
    } windows[] = {{&Ui::Tfrm_WOR::btnWorkGrpD, &frm_WOR11, "2"},
                   {&Ui::Tfrm_WOR::btnWorkGrpS, &frm_WOR12, "3"},
                   {&Ui::Tfrm_WOR::btnWorkGrpA, &frm_WOR13, "4"}};
    for (const auto& c : windows) {
        (riders.get()->*c.button)->click();
        Tfrm_WORGroups* w = *c.reference;
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget(), riders.get());
        w->edtGrpName->setText(QStringLiteral("새그룹"));
        boxes.clear();
        w->btnInsert->click();
        // A new group is told as the other saves are; the changes after it show in the list.
        ASSERT_EQ(boxes.shown().size(), 1) << c.kind;
        EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("저장하였습니다."));
        boxes.clear();
        const DbRows added = query(QStringLiteral("SELECT group_no FROM rider_groups WHERE name = '새그룹' AND kind = ?"),
                                   {QString::fromLatin1(c.kind)});
        ASSERT_EQ(added.size(), 1) << c.kind;
        selectGroupByName(w, QStringLiteral("새그룹"), false);
        w->edtGrpName->setText(QStringLiteral("바뀐그룹"));
        w->btnUpdate->click();
        selectGroupByName(w, QStringLiteral("바뀐그룹"), false);
        w->btnDelete->click();
        EXPECT_EQ(query(QStringLiteral("SELECT name, use_yn FROM rider_groups WHERE group_no = ?"), {added[0][0]}),
                  (DbRows{{QStringLiteral("바뀐그룹"), QStringLiteral("N")}}));
        EXPECT_LT(w->groupGrid()->findRecord(w->groupGrid()->model()->column(1), QStringLiteral("바뀐그룹")), 0);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).message.toStdString();
    }
}

TEST_F(GroupDemoTest, BandsAndDeductionsAreAddedChangedAndPutOutOfUse) {
    riders->btnWorkGrpD->click();
    Tfrm_WORGroups* d = frm_WOR11;
    selectGroupByName(d, QStringLiteral("대행료A"), true);
    const QString group = d->edtGrpNo->text();
    auto* band = qobject_cast<CommissionRulePanel*>(d->rulePanel());
    band->edtFromDelivery->setValue(100001);
    band->edtToDelivery->setValue(200000);
    band->edtDDeliveryPercent->setValue(12.5);
    d->btnRuleInsert->click();
    const QString sql = QStringLiteral("SELECT rule_no, from_fee, to_fee, percent, use_yn FROM rider_commission_rules "
                                       "WHERE group_no = ? AND from_fee = 100001");
    DbRows rule = query(sql, {group});
    ASSERT_EQ(rule.size(), 1);
    EXPECT_EQ(rule[0].mid(1), (QStringList{"100001", "200000", "12.50", "Y"}));
    const int rec = d->ruleGrid()->findRecord(d->ruleGrid()->model()->rawColumn(0), rule[0][0]);
    ASSERT_GE(rec, 0);
    clickRow(d->ruleView, d->ruleGrid()->model()->rowOfRecord(rec), Qt::LeftButton, 0);
    band->edtToDelivery->setValue(300000);
    d->btnRuleUpdate->click();
    d->btnRuleDelete->click();
    EXPECT_EQ(query(sql, {group})[0].mid(1), (QStringList{"100001", "300000", "12.50", "N"}));

    riders->btnWorkGrpA->click();
    Tfrm_WORGroups* a = frm_WOR13;
    selectGroupByName(a, QStringLiteral("보험료차감"), true);
    const int seeded = a->ruleGrid()->model()->recordCount();
    auto* ded = qobject_cast<DeductionRulePanel*>(a->rulePanel());
    ded->edtScheduleName->setText(QStringLiteral("월말보험"));
    ded->cboTime->setCurrentIndex(14);
    ded->cboReason->setCurrentIndex(1);
    ded->edtAutoMoney->setValue(5000);
    a->btnRuleInsert->click();
    const QString dsql = QStringLiteral("SELECT schedule_code, amount, reason_code, use_yn FROM rider_deduction_rules "
                                        "WHERE schedule_name = '월말보험'");
    EXPECT_EQ(query(dsql), (DbRows{{"35", "-5000", "42", "Y"}}));
    ASSERT_EQ(a->ruleGrid()->model()->recordCount(), seeded + 1);
    clickRow(a->ruleView, seeded, Qt::LeftButton, 0);
    ded->cboAutoCashAdd->setCurrentIndex(1);
    a->btnRuleUpdate->click();
    a->btnRuleDelete->click();
    EXPECT_EQ(query(dsql), (DbRows{{"35", "5000", "42", "N"}}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).message.toStdString();
}

TEST_F(GroupDemoTest, TheServerRefusesWhatTheWindowWouldNotSend) {
    const QString defaultGroup = query(QStringLiteral("SELECT group_no FROM rider_groups WHERE br_code = '20001' AND kind = '2' "
                                                      "AND default_yn = 'Y'"))[0][0];
    const QString other = query(QStringLiteral("SELECT group_no FROM rider_groups WHERE br_code = '20001' AND kind = '2' "
                                               "AND default_yn = 'N' LIMIT 1"))[0][0];
    const auto send = [](ProcCall call) {
        const ProcResult r = RunProc(call.quiet());
        return r.failure;
    };
    const auto changeGroup = [](const QString& groupNo, const QString& name) {
        return ProcCall(QStringLiteral("SP_CSC_0413_MOD_WK_DGRP_INFO"))
            .set(u"groupNo", groupNo)
            .set(u"groupName", name)
            .set(u"userId", QStringLiteral("branch30"))
            .set(u"useYn", QStringLiteral("Y"));
    };
    const auto addBand = [](const QString& proc, const QString& groupNo, const QString& percent) {
        return ProcCall(proc)
            .set(u"groupNo", groupNo)
            .set(u"fromFee", QStringLiteral("0"))
            .set(u"toFee", QStringLiteral("1"))
            .set(u"fixedFee", QStringLiteral("0"))
            .set(u"percent", percent);
    };
    EXPECT_NE(send(changeGroup(defaultGroup, QStringLiteral("x"))), QString());
    EXPECT_EQ(query(QStringLiteral("SELECT use_yn FROM rider_groups WHERE group_no = ?"), {defaultGroup})[0][0], QStringLiteral("Y"));
    EXPECT_NE(send(addBand(QStringLiteral("SP_CSC_0414_PUT_WK_DGRP_D_INFO"), other, QStringLiteral("150.00"))),
              QString());
    // A group of another kind through this kind's procedure.
    EXPECT_NE(send(addBand(QStringLiteral("SP_CSC_0428_PUT_WK_SGRP_D_INFO"), other, QStringLiteral("1.00"))),
              QString());
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM rider_commission_rules WHERE group_no = ? AND percent = '150.00'"),
                    {other})[0][0],
              QStringLiteral("0"));

    // Without the window's right: the user's stored rights lose 40104, which applies at once.
    {
        Db db;
        db.open(session->dbPath());
        ASSERT_TRUE(db.scalar(QStringLiteral("SELECT rights FROM users WHERE user_id = 'branch30'")).contains("0401041"));
        db.run(QStringLiteral("UPDATE users SET rights = replace(rights, '0401041', '0401040') WHERE user_id = 'branch30'"));
    }
    const QString rider = demo_org::riderCode(QStringLiteral("20001"), 2);   // in another group of the kind
    EXPECT_NE(send(changeGroup(other, QStringLiteral("y"))), QString());
    EXPECT_NE(send(ProcCall(QStringLiteral("SP_CSC_0423_PUT_WK_GRP_INFO"))
                       .set(u"brCode", QStringLiteral("20001"))
                       .set(u"riderCode", rider)
                       .set(u"groupKind", QStringLiteral("2"))
                       .set(u"groupNo", other)),
              QString());
    EXPECT_NE(query(QStringLiteral("SELECT group_delivery FROM riders WHERE rider_code = ?"), {rider})[0][0], other);
    EXPECT_NE(query(QStringLiteral("SELECT name FROM rider_groups WHERE group_no = ?"), {other})[0][0], QStringLiteral("y"));
}

TEST_F(GroupDemoTest, ABranchUserMovesTwoRidersIntoANewGroupWithTwoBands) {
    riders->btnWorkGrpD->click();
    Tfrm_WORGroups* d = frm_WOR11;
    d->edtGrpName->setText(QStringLiteral("신규대행료"));
    d->btnInsert->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("저장하였습니다.")));
    boxes.clear();
    selectGroupByName(d, QStringLiteral("신규대행료"), true);
    const QString group = d->edtGrpNo->text();
    auto* band = qobject_cast<CommissionRulePanel*>(d->rulePanel());
    band->edtToDelivery->setValue(5000);
    band->edtDDeliveryMoney->setValue(500);
    d->btnRuleInsert->click();
    band->edtFromDelivery->setValue(5001);
    band->edtToDelivery->setValue(20000);
    band->edtDDeliveryMoney->setValue(0);
    band->edtDDeliveryPercent->setValue(8);
    d->btnRuleInsert->click();
    EXPECT_EQ(query(QStringLiteral("SELECT from_fee, to_fee, fixed_fee, percent FROM rider_commission_rules WHERE "
                                   "group_no = ? AND use_yn = 'Y' ORDER BY from_fee"),
                    {group}),
              (DbRows{{"0", "5000", "500", "0.00"}, {"5001", "20000", "0", "8.00"}}));

    d->cxButton5->click();
    Tfrm_WOR15* m = frm_WOR15;
    ASSERT_TRUE(m);
    const int rec = m->groupGrid()->findRecord(m->groupGrid()->model()->column(1), QStringLiteral("신규대행료"));
    ASSERT_GE(rec, 0);
    doubleClickRow(m->cxViewWorkGrp, m->groupGrid()->model()->rowOfRecord(rec));
    ASSERT_EQ(m->okList()->model()->recordCount(), 0);
    const QString r1 = demo_org::riderCode(QStringLiteral("20001"), 1);
    const QString r2 = demo_org::riderCode(QStringLiteral("20001"), 2);
    for (const QString& code : {r1, r2})
        m->nkList()->model()->setChecked(m->nkList()->findRecord(m->nkList()->model()->column(1), code), true);
    m->btnInsert->click();
    EXPECT_EQ(cells(m->okList(), 1), (QStringList{r1, r2}));
    EXPECT_EQ(query(QStringLiteral("SELECT rider_code FROM riders WHERE group_delivery = ? ORDER BY rider_code"), {group}),
              (DbRows{{r1}, {r2}}));

    // The rider list shows the new group under 대행료그룹.
    riders->cboWkStatus->setCurrentIndex(0);
    riders->btnWkSearchClick();
    ListGrid* list = riders->riderGrid();
    const int riderRec = list->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), r1);
    ASSERT_GE(riderRec, 0);
    EXPECT_TRUE(list->model()->record(riderRec).contains(QStringLiteral("신규대행료")));

    // 삭제 takes one out again.
    m->okList()->model()->setChecked(0, true);
    m->btnDelete->click();
    EXPECT_EQ(query(QStringLiteral("SELECT group_delivery FROM riders WHERE rider_code = ?"), {r1})[0][0], QString());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).message.toStdString();
}

} // namespace
