/*
 * Lets the user keep a branch's rider groups and the rules of each group, with the procedures,
 * captions and widget names taken from a GroupWindowConfig. Choosing a branch reloads the group
 * grid; a click on a group copies it into the edit boxes, and a double click loads its rules as
 * well. The save methods read those boxes and not the grid selection, so the boxes are the state
 * that both halves share. A save that succeeds reads its grid again from the server. The rule
 * fields differ by window and are filled, checked and cleared through the GroupRulePanel.
 */
#include "riders/tfrm_wor_groups.h"

#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_place.h"
#include "riders/group_request.h"
#include "riders/tfrm_wor15.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

// A QPointer turns null when its window is destroyed, so each of the three can be tested before
// use.
QPointer<Tfrm_WORGroups> frm_WOR11;
QPointer<Tfrm_WORGroups> frm_WOR12;
QPointer<Tfrm_WORGroups> frm_WOR13;

namespace {

QLineEdit* lineEdit(const QString& name, QWidget* parent, bool visible = true) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setVisible(visible);
    return edit;
}

ListGridSpec groupGridSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("그룹NO"), 55), ListColumn::text(QStringLiteral("그룹명"), 170),
                    ListColumn::text(QStringLiteral("등록일자"), 90)};
    spec.rawColumns = 4;   // the group list's reply row
    return spec;
}

// Fills a grid in one repaint.
void fillGrid(ListGrid* grid, const QList<QStringList>& records) {
    QTableView* view = grid->view();
    view->setUpdatesEnabled(false);
    // Painting is switched on again when the scope ends, even if setRecords throws; otherwise the
    // view would stay frozen.
    const auto paint = qScopeGuard([view] { view->setUpdatesEnabled(true); });
    grid->model()->setRecords(records);
}

} // namespace

// The configuration is kept by reference and must outlive the window. FormCreate comes after
// buildForm because it clears edits and a rule panel that buildForm creates.
Tfrm_WORGroups::Tfrm_WORGroups(const GroupWindowConfig& config, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), config_(config) {
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    buildForm();
    FormCreate();
}

// The "Tag" property carries the action to the save methods: 1 adds, 2 changes and 3 deletes.
// Buttons with a handler of their own get 0.
QPushButton* Tfrm_WORGroups::tagButton(const QString& name, const QString& caption, int tag) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    // A QDialog makes its push buttons auto-default, so without this Enter in an edit box would
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

void Tfrm_WORGroups::buildForm() {
    resize(750, 480);
    setMinimumWidth(750);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* fields = new QGridLayout(top);
    lbCaption = new QLabel(config_.caption, top);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    cboBrName = new QComboBox(top);
    cboBrName->setObjectName(QStringLiteral("cboBrName"));
    // The hidden partner of cboBrName: the same index in both is the same branch, one giving its
    // name and the other the code sent to the server.
    cboBrCode = new QComboBox(top);
    cboBrCode->setObjectName(QStringLiteral("cboBrCode"));
    cboBrCode->setVisible(false);
    edtGrpName = lineEdit(config_.nameEdit, top);
    edtGrpName->setMaxLength(100);
    // The two hidden boxes hold the number and the default mark of the group last clicked, which
    // the save methods read back.
    edtGrpNo = lineEdit(config_.numberEdit, top, false);
    edtDefault = lineEdit(QStringLiteral("edtDefault"), top, false);
    btnInsert = tagButton(QStringLiteral("btnInsert"), QStringLiteral("추가"), 1);
    btnUpdate = tagButton(QStringLiteral("btnUpdate"), QStringLiteral("수정"), 2);
    btnDelete = tagButton(QStringLiteral("btnDelete"), QStringLiteral("삭제"), 3);
    btnRuleInsert = tagButton(QStringLiteral("btnRuleInsert"), QStringLiteral("추가"), 1);
    btnRuleUpdate = tagButton(QStringLiteral("btnRuleUpdate"), QStringLiteral("수정"), 2);
    btnRuleDelete = tagButton(QStringLiteral("btnRuleDelete"), QStringLiteral("삭제"), 3);
    cxButton5 = tagButton(QStringLiteral("cxButton5"), QStringLiteral("적용기사"), 0);
    cxButton4 = tagButton(QStringLiteral("cxButton4"), QStringLiteral("닫기"), 0);
    rules_ = GroupRulePanel::create(config_, top);

    auto* groupButtons = new QHBoxLayout;
    for (QPushButton* b : {btnInsert, btnUpdate, btnDelete, cxButton5})
        groupButtons->addWidget(b);
    auto* ruleButtons = new QHBoxLayout;
    for (QPushButton* b : {btnRuleInsert, btnRuleUpdate, btnRuleDelete, cxButton4})
        ruleButtons->addWidget(b);
    fields->addWidget(lbCaption, 0, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("지  사  명"), top), 1, 0);
    fields->addWidget(cboBrName, 1, 1);
    fields->addWidget(new QLabel(config_.nameLabel, top), 2, 0);
    fields->addWidget(edtGrpName, 2, 1);
    fields->addLayout(groupButtons, 3, 0, 1, 2);
    fields->addWidget(cboBrCode, 4, 0);
    fields->addWidget(edtGrpNo, 4, 1);
    // Shares a cell with edtGrpNo, which does no harm as both are hidden.
    fields->addWidget(edtDefault, 4, 1);
    fields->addWidget(rules_, 0, 2, 4, 1);
    fields->addLayout(ruleButtons, 4, 2);

    grpView = new QTableView(this);
    grpView->setObjectName(config_.groupView);
    grpView->setFixedWidth(355);
    ruleView = new QTableView(this);
    ruleView->setObjectName(config_.ruleView);
    groupGrid_ = new ListGrid(grpView, groupGridSpec());
    // The panel decides the rule grid's columns, so rules_ must have been created by now.
    ruleGrid_ = new ListGrid(ruleView, rules_->ruleGridSpec());
    for (QTableView* view : {grpView, ruleView}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    auto* grids = new QHBoxLayout;
    grids->addWidget(grpView);
    grids->addWidget(ruleView, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(grids, 1);

    PairComboLists(cboBrName, cboBrCode);
    // The activated signal comes only from a choice by the user, so refilling the combo in code
    // starts no search.
    connect(cboBrName, &QComboBox::activated, this, &Tfrm_WORGroups::cboBrNameClick);
    // The view's clicked signal answers the left button only, so right clicks change nothing.
    connect(grpView, &QTableView::clicked, this, [this] { groupClicked(groupGrid_->currentRecord()); });
    connect(groupGrid_, &ListGrid::activated, this, &Tfrm_WORGroups::groupDoubleClicked);
    connect(ruleView, &QTableView::clicked, this, [this] { ruleClicked(ruleGrid_->currentRecord()); });
    for (QPushButton* b : {btnInsert, btnUpdate, btnDelete})
        connect(b, &QPushButton::clicked, this, [this, b] { proc_GrpSave(b->property("Tag").toInt()); });
    for (QPushButton* b : {btnRuleInsert, btnRuleUpdate, btnRuleDelete})
        connect(b, &QPushButton::clicked, this, [this, b] { proc_GrpRuleSave(b->property("Tag").toInt()); });
    connect(cxButton5, &QPushButton::clicked, this, &Tfrm_WORGroups::cxButton5Click);
    connect(cxButton4, &QPushButton::clicked, this, &QWidget::close);
}

// The groups themselves are not loaded here but on each show.
void Tfrm_WORGroups::FormCreate() {
    proc_GrpScreenClear();
    proc_BrCombosReload();
}

void Tfrm_WORGroups::FormShow() { proc_GrpSearch(); }

void Tfrm_WORGroups::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Only a show made by the program centres the window and reloads the groups.
    if (!event->spontaneous()) {
        centreOnOwner(this);
        FormShow();
    }
}

void Tfrm_WORGroups::closeEvent(QCloseEvent* event) {
    // The window can be shown again after closing, and the hidden group number and default mark
    // must not carry over to that next use.
    proc_GrpScreenClear();
    QDialog::closeEvent(event);
}

void Tfrm_WORGroups::reloadAfterResync() { proc_BrCombosReload(); }

void Tfrm_WORGroups::proc_BrCombosReload() { FillBranchCombos(cboBrCode, cboBrName, QStringLiteral("N")); }

void Tfrm_WORGroups::cboBrNameClick() {
    // The code combo must follow first, since proc_GrpSearch takes the branch from it.
    cboBrCode->setCurrentIndex(cboBrName->currentIndex());
    proc_GrpSearch();
}

void Tfrm_WORGroups::proc_GrpScreenClear() {
    for (QLineEdit* edit : {edtGrpName, edtGrpNo, edtDefault})
        edit->clear();
    rules_->clearFields();
}

void Tfrm_WORGroups::proc_GrpSearch() {
    const QString brCode = cboBrCode->currentText();
    if (brCode.isEmpty()) {
        ShowMessageBox(group_text::kNoBranch, kBoxInfo);
        return;
    }
    // Both grids are emptied before the call, because the rules shown belong to a group of the old
    // list. If the call fails, both stay empty.
    ruleGrid_->model()->clear();
    groupGrid_->model()->clear();
    const ProcCall call = ProcCall(config_.groupListProc).set(u"brCode", brCode);
    const std::optional<Rows> rows = RunGroupCall(call, config_.groupListStem, kBoxError);
    // No value means the call failed. An empty list is a value and goes on to give an empty grid.
    if (!rows)
        return;
    QList<QStringList> records;
    // The shown cells are tidied: a number of "0012" shows as 12, and a time such as "2024-03-05
    // 10:20" is cut to its first ten characters. The hidden cells keep the reply as it came and
    // must stay in the order of its schema, because groupClicked finds them by schema column.
    for (const WireRow row : WireRows(*call.schema(), *rows))
        records.append(groupGrid_->model()->makeRecord(
            {QString::number(row["groupNo"].trimmed().toInt()), row["groupName"], row["regTime"].left(10)},
            {row["groupNo"], row["groupName"], row["regTime"], row["defaultYn"]}));
    fillGrid(groupGrid_, records);
}

void Tfrm_WORGroups::proc_GrpRuleSearch(const QString& groupNo) {
    // Cleared first, so that a failed call does not leave another group's rules under the chosen
    // one.
    ruleGrid_->model()->clear();
    const ProcCall call = ProcCall(config_.ruleListProc).set(u"groupNo", groupNo);
    const std::optional<Rows> rows = RunGroupCall(call, config_.ruleListStem, kBoxError);
    if (!rows)
        return;
    QList<QStringList> records;
    // The whole reply row is kept behind the shown cells, for ruleClicked to build it again.
    for (const Row& row : *rows)
        records.append(ruleGrid_->model()->makeRecord(rules_->ruleCells(WireRow(*call.schema(), row)), row));
    fillGrid(ruleGrid_, records);
}

void Tfrm_WORGroups::groupClicked(int record) {
    if (record < 0)
        return;
    const ListGridModel* m = groupGrid_->model();
    const ProcSchema& reply = procSchema(config_.groupListProc);
    edtGrpName->setText(m->value(record, m->rawColumn(reply.column(u"groupName"))));
    // The number is the tidied one from the shown column, so "0012" is sent as 12 in later saves
    // and rule searches.
    edtGrpNo->setText(m->value(record, m->column(0)));
    edtDefault->setText(m->value(record, m->rawColumn(reply.column(u"defaultYn"))));
    rules_->groupSelected();
}

void Tfrm_WORGroups::groupDoubleClicked(int record) {
    if (record < 0)
        return;
    // The boxes are filled first, as the rule search takes its number from edtGrpNo.
    groupClicked(record);
    proc_GrpRuleSearch(edtGrpNo->text());
}

void Tfrm_WORGroups::ruleClicked(int record) {
    if (record < 0)
        return;
    const ListGridModel* m = ruleGrid_->model();
    // The hidden columns, put back in their order, form the reply row again, so the panel can read
    // it by column name.
    QStringList reply;
    for (int c = 0; c < m->spec().rawColumns; ++c)
        reply.append(m->value(record, m->rawColumn(c)));
    rules_->ruleSelected(WireRow(procSchema(config_.ruleListProc), reply));
}

void Tfrm_WORGroups::proc_GrpSave(int tag) {
    // A default group can be neither changed nor deleted. Adding passes, because the mark then
    // belongs to the group clicked before and not to the new one.
    if (tag != 1 && edtDefault->text().trimmed() == QLatin1String("Y")) {
        ShowMessageBox(group_text::kDefaultLocked, kBoxError);
        return;
    }
    const QString brCode = cboBrCode->currentText();
    const QString name = edtGrpName->text().trimmed();
    const QString groupNo = edtGrpNo->text().trimmed();
    if (tag != 1 && groupNo.isEmpty()) {
        ShowMessageBox(group_text::kNoGroup, kBoxInfo);
        return;
    }
    if (brCode.isEmpty()) {
        ShowMessageBox(group_text::kNoBranchChosen, kBoxInfo);
        return;
    }
    // Deleting has no procedure of its own: it is the change call with the useYn flag that
    // useFlagOfTag gives for 3. Adding sends the branch, changing and deleting the group number.
    const ProcCall call = tag == 1 ? ProcCall(config_.addGroupProc)
                                         .set(u"brCode", brCode)
                                         .set(u"groupName", name)
                                         .set(u"userId", g_UserInfo.UserId)
                                   : ProcCall(config_.modGroupProc)
                                         .set(u"groupNo", groupNo)
                                         .set(u"groupName", name)
                                         .set(u"userId", g_UserInfo.UserId)
                                         .set(u"useYn", useFlagOfTag(tag));
    // After a failure the boxes and grids stay as they are, so the user can correct the entry and
    // try again.
    if (!RunGroupCall(call, config_.groupChangeStem, config_.groupChangeCategory))
        return;
    // A new group is told as the other saves are; changes show in the list at once.
    if (tag == 1)
        ShowMessageBox(group_text::kSaved, kBoxInfo);
    // This also empties the rule grid until a group is double-clicked again.
    proc_GrpSearch();
}

void Tfrm_WORGroups::proc_GrpRuleSave(int tag) {
    const QString groupNo = edtGrpNo->text().trimmed();
    // Changing or deleting a rule sends only the rule's number, but the group is still required,
    // as the reload at the end needs it.
    if (groupNo.isEmpty()) {
        ShowMessageBox(config_.noGroupMessage, kBoxError);
        return;
    }
    const QString ruleNo = rules_->ruleNumber->text().trimmed();
    // No value means that the panel did not accept its fields, and nothing is sent.
    const std::optional<RuleValues> values = rules_->ruleValues();
    if (!values)
        return;
    // The panel's values are added to whichever call is chosen, so their names must fit both the
    // add and the change procedure.
    ProcCall call = tag == 1 ? ProcCall(config_.addRuleProc).set(u"groupNo", groupNo)
                             : ProcCall(config_.modRuleProc).set(u"ruleNo", ruleNo).set(u"useYn", useFlagOfTag(tag));
    for (const auto& [name, value] : *values)
        call.set(name, value);
    if (RunGroupCall(call, config_.ruleChangeStem, kBoxInfo))
        proc_GrpRuleSearch(edtGrpNo->text());
}

void Tfrm_WORGroups::cxButton5Click() {
    // The branch is handed over as its place in the combo, not as its code.
    openGroupMembership(this, config_.kind, cboBrCode->currentIndex(), config_.caption);
}
