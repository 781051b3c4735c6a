/*
 * Moves riders into and out of one group of a branch. openGroupMembership keeps a single window,
 * hands it the group kind and the branch, and causes the group list to load. Activating a group
 * stores its number in edtGrpNo and splits the branch's riders into okList_, the members, and
 * nkList_, the rest. Inserting sends the checked riders of nkList_ with that number, deleting
 * sends those of okList_ with group 0, and a run without refusal reads both lists again. GrpKind
 * has to be set before a search, since the procedure asked and the columns compared depend on it.
 */
#include "riders/tfrm_wor15.h"

#include "core/ui/combo_fillers.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_place.h"
#include "riders/group_request.h"
#include "riders/rider_groups.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <utility>

QPointer<Tfrm_WOR15> frm_WOR15;

namespace {

// Grid column of 기사코드 in each list, and the column a refusal names the rider by.
constexpr int kOkCodeColumn = 1;
// Column 0 is the check box. The list of other riders has the group name in column 1, which moves
// the rider code from 1 to 2.
constexpr int kNkCodeColumn = 2;
// The same position is 기사명 in okList_ and 기사사번 in nkList_, because of that extra column.
constexpr int kFourthColumn = 3;

// The column order must agree with the records built in proc_GrpWkSearch and with the column
// numbers above.
ListGridSpec riderListSpec(bool otherGroup) {
    ListGridSpec spec;
    spec.checkColumn = true;
    if (otherGroup)
        spec.columns.append(ListColumn::text(QStringLiteral("등록된 타그룹"), 100));
    spec.columns += {ListColumn::text(QStringLiteral("기사코드"), 70), ListColumn::text(QStringLiteral("기사사번"), 60),
                     ListColumn::text(QStringLiteral("기사명"), 80)};
    return spec;
}

// How the rider list's columns of a group kind begin ("penalty" for "1" to "deduction" for
// "4": the rider's group number and its name); empty for a kind without rider columns.
QString kindColumns(const QString& kind) {
    static const QStringList kinds = {QStringLiteral("penalty"), QStringLiteral("delivery"), QStringLiteral("service"),
                                      QStringLiteral("deduction")};
    const int k = kind.toInt() - 1;
    // toInt gives 0 for a text that is no number, so k becomes -1 and is refused. The length test
    // also refuses forms such as "01", which toInt would read as 1.
    return k >= 0 && k <= 3 && kind.size() == 1 ? kinds.at(k) : QString();
}

} // namespace

Tfrm_WOR15::Tfrm_WOR15(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR15 = this;
    ListGridSpec groups;
    groups.columns = {ListColumn::integer(QStringLiteral("그룹NO"), 50), ListColumn::text(QStringLiteral("그룹명"), 130),
                      ListColumn::text(QStringLiteral("등록일자"), 80)};
    groupGrid_ = new ListGrid(cxViewWorkGrp, groups);
    okList_ = new ListGrid(cxViewWorkOKList, riderListSpec(false));
    nkList_ = new ListGrid(cxViewWorkNKList, riderListSpec(true));
    // The lists' own check-all boxes are the window's two boxes.
    CheckBox2 = okList_->checkAllBox();
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = nkList_->checkAllBox();
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    for (QTableView* view : {cxViewWorkGrp, cxViewWorkOKList, cxViewWorkNKList}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // Mouse events of a table arrive at its viewport, so a filter on the view itself would miss
    // the clicks.
    cxViewWorkOKList->viewport()->installEventFilter(this);
    cxViewWorkNKList->viewport()->installEventFilter(this);

    // Pairing comes before the connection below: slots run in the order they were connected, and
    // cboBrNamePropertiesChange reads the code combo.
    PairComboLists(cboBrName, cboBrCode);
    connect(cboBrName, &QComboBox::currentIndexChanged, this, &Tfrm_WOR15::cboBrNamePropertiesChange);
    connect(groupGrid_, &ListGrid::activated, this, &Tfrm_WOR15::groupDoubleClicked);
    // Checking a whole list counts as choosing it, so the buttons switch just as after a click on
    // a row.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { listChosen(okList_); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { listChosen(nkList_); });
    connect(btnInsert, &QPushButton::clicked, this, &Tfrm_WOR15::btnInsertClick);
    connect(btnDelete, &QPushButton::clicked, this, &Tfrm_WOR15::btnDeleteClick);
    connect(cxButton4, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

void Tfrm_WOR15::FormCreate() {
    proc_GrpScreenClear();
    proc_BrCombosReload();
}

void Tfrm_WOR15::FormShow() { proc_GrpSearch(); }

void Tfrm_WOR15::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; it must neither move the window nor drop the lists being worked on.
    if (!event->spontaneous()) {
        centreOnOwner(this);
        FormShow();
    }
}

void Tfrm_WOR15::closeEvent(QCloseEvent* event) {
    // The group number belongs to this opening; kept, it would still stand there when the window
    // opens for another kind.
    proc_GrpScreenClear();
    QDialog::closeEvent(event);
}

void Tfrm_WOR15::reloadAfterResync() { proc_BrCombosReload(); }

void Tfrm_WOR15::proc_BrCombosReload() { FillBranchCombos(cboBrCode, cboBrName, QStringLiteral("N")); }

void Tfrm_WOR15::proc_GrpScreenClear() { edtGrpNo->clear(); }

void Tfrm_WOR15::cboBrNamePropertiesChange() {
    // The constructor fills the branch combos before openGroupMembership sets GrpKind, so a change
    // of branch searches only once a valid kind is there.
    if (!cboBrCode->currentText().isEmpty() && !kindColumns(GrpKind).isEmpty())
        proc_GrpSearch();
}

// Rider lists are emptied together with the group list, as they show members of a group that may
// not be in the new result. They stay empty until a group is activated.
void Tfrm_WOR15::proc_GrpSearch() {
    const QString brCode = cboBrCode->currentText();
    if (brCode.isEmpty()) {
        ShowMessageBox(group_text::kNoBranch, kBoxInfo);
        return;
    }
    const QString proc = groupListProcOfKind(GrpKind);
    okList_->model()->clear();
    nkList_->model()->clear();
    groupGrid_->model()->clear();
    // The penalty kind has no group list to ask for.
    if (proc.isEmpty())
        return;
    const ProcCall call = ProcCall(proc).set(u"brCode", brCode);
    const std::optional<Rows> rows = RunGroupCall(call, QStringLiteral("work_group_list"), kBoxError);
    // No value means the call failed; the lists are already empty and stay so.
    if (!rows)
        return;
    QList<QStringList> records;
    // The call's schema gives the plain rows their column names. The group number passes through
    // an integer, so "007" is shown as "7", and ten characters of a time such as "2024-03-05
    // 10:20:00" leave the date.
    for (const WireRow row : WireRows(*call.schema(), *rows))
        records.append(groupGrid_->model()->makeRecord(
            {QString::number(row["groupNo"].trimmed().toInt()), row["groupName"], row["regTime"].left(10)}));
    groupGrid_->model()->setRecords(records);
}

void Tfrm_WOR15::groupDoubleClicked(int record) {
    if (record < 0)
        return;
    // Set before the search, which compares the riders with this text; btnInsertClick later sends
    // the same number.
    edtGrpNo->setText(groupGrid_->model()->value(record, groupGrid_->model()->column(0)));
    proc_GrpWkSearch();
}

// One request brings all riders the server lists for the branch, whatever their group, and the
// split into the two lists is made here.
void Tfrm_WOR15::proc_GrpWkSearch() {
    const QString brCode = cboBrCode->currentText();
    if (brCode.isEmpty()) {
        ShowMessageBox(group_text::kNoBranch, kBoxInfo);
        return;
    }
    const QString kind = kindColumns(GrpKind);
    okList_->model()->clear();
    nkList_->model()->clear();
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0422_GET_WK_LIST_GRP")).set(u"brCode", brCode);
    const std::optional<Rows> rows = RunGroupCall(call, QStringLiteral("work_group_okno_list"), kBoxError);
    if (!rows)
        return;
    QList<QStringList> registered;
    QList<QStringList> others;
    for (const WireRow row : WireRows(*call.schema(), *rows)) {
        const QStringList rider{row["riderCode"], row["staffNo"], row["riderName"]};
        // Kind "2" reads deliveryGroupNo: with group 7 chosen, a rider with "7" is a member, and
        // one with "3" goes to the other list with deliveryGroupName in front. The numbers are
        // compared as texts. Without a valid kind every rider lands in the other list with an
        // empty group name.
        if (!kind.isEmpty() && row[kind + QStringLiteral("GroupNo")] == edtGrpNo->text())
            registered.append(okList_->model()->makeRecord(rider));
        else
            others.append(nkList_->model()->makeRecord(
                QStringList{kind.isEmpty() ? QString() : row[kind + QStringLiteral("GroupName")]} + rider));
    }
    for (auto [list, records] : {std::pair{okList_, &registered}, std::pair{nkList_, &others}}) {
        QTableView* view = list->view();
        // Painting is held back while the records are exchanged, so the view redraws once.
        view->setUpdatesEnabled(false);
        list->model()->setRecords(*records);
        view->setUpdatesEnabled(true);
    }
    // The new records start without a whole-list check. setChecked does not emit clicked, so
    // listChosen does not run and the buttons keep their state.
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
}

void Tfrm_WOR15::proc_GrpWkCheckAll(ListGrid* list, bool state) { list->model()->setAllChecked(state); }

void Tfrm_WOR15::btnInsertClick() { proc_GrpWkSave(nkList_, edtGrpNo->text().trimmed(), QStringLiteral("저장")); }

// Taking a rider out of a group is the same call as putting one in, with group number 0.
void Tfrm_WOR15::btnDeleteClick() { proc_GrpWkSave(okList_, QStringLiteral("0"), QStringLiteral("삭제")); }

// Sends one call for each checked rider. The list passed in decides where the rider code stands,
// and action is the word that goes into the failure message and the dump name.
void Tfrm_WOR15::proc_GrpWkSave(ListGrid* list, const QString& groupNo, const QString& action) {
    ListGridModel* model = list->model();
    if (model->checkedRecords().isEmpty()) {
        ShowMessageBox(group_text::kNoRiderChecked, kBoxError);
        return;
    }
    const QString brCode = cboBrCode->currentText();
    const int codeColumn = list == okList_ ? kOkCodeColumn : kNkCodeColumn;
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        // A row's place on the screen need not be the record's place in the model, so each row is
        // translated first; a negative result has no record behind it.
        const int record = model->recordOfRow(row);
        if (record < 0 || !model->isChecked(record))
            continue;
        const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0423_PUT_WK_GRP_INFO"))
                                  .set(u"brCode", brCode)
                                  .set(u"riderCode", model->value(record, codeColumn))
                                  .set(u"groupKind", GrpKind)
                                  .set(u"groupNo", groupNo);
        // With the action 저장 the text ends in "기사 정보를 저장하는데 실패하였습니다."
        const QString refused =
            model->value(record, kFourthColumn) + QStringLiteral("기사 정보를 ") + action + QStringLiteral("하는데 실패하였습니다.");
        // After a message the lists stay as they were, though the riders sent before stay moved.
        if (!RunGroupCall(call, QStringLiteral("work_group_change_") + action + QStringLiteral("_list"), kBoxError,
                          refused))
            return;
    }
    // Reached only when no call failed; it reads the lists again, so moved riders change sides and
    // the checks are gone.
    proc_GrpWkSearch();
}

void Tfrm_WOR15::listChosen(ListGrid* list) {
    // Each button works on one list only, so choosing a list enables its button and disables the
    // other.
    btnDelete->setEnabled(list == okList_);
    btnInsert->setEnabled(list == nkList_);
}

bool Tfrm_WOR15::eventFilter(QObject* watched, QEvent* event) {
    ListGrid* list = watched == cxViewWorkOKList->viewport() ? okList_
                     : watched == cxViewWorkNKList->viewport() ? nkList_
                                                                : nullptr;
    // Press, release and double click are all taken over; other events, such as mouse moves, go on
    // as usual.
    if (list && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                 event->type() == QEvent::MouseButtonDblClick))
        return listRowClick(list, event);
    return QDialog::eventFilter(watched, event);
}

// The window inverts the check itself on any row cell, so the view's own check handling is
// kept out; a right click does nothing at all.
bool Tfrm_WOR15::listRowClick(ListGrid* list, QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton)
        return true;
    // A click below the last row hits no index and is swallowed, so the current row stays.
    const QModelIndex index = list->view()->indexAt(mouse->position().toPoint());
    if (!index.isValid())
        return true;
    // The press only makes the row current; the check changes on release.
    if (event->type() == QEvent::MouseButtonPress) {
        list->view()->setCurrentIndex(index);
        return true;
    }
    // The record inverted is the one made current by the press, even if the button is let go over
    // another row. A double click has two releases, so the check is inverted twice and ends as it
    // began.
    if (event->type() == QEvent::MouseButtonRelease) {
        listChosen(list);
        const int record = list->currentRecord();
        if (record >= 0)
            list->model()->setChecked(record, !list->model()->isChecked(record));
    }
    return true;
}

void openGroupMembership(QWidget* opener, const QString& kind, int branchIndex, const QString& title) {
    // The constructor stores itself in frm_WOR15, so the result of new need not be kept. The
    // opener owns the window, and after its destruction the pointer is null and the next call
    // builds a new one.
    if (!frm_WOR15)
        new Tfrm_WOR15(opener);
    Tfrm_WOR15* w = frm_WOR15;
    w->GrpKind = kind;
    {
        // One group load for the opening, not another for the branch change on the way.
        const QSignalBlocker quiet(w->cboBrName);
        // The blocked name combo cannot move its partner, so both positions are set by hand.
        w->cboBrCode->setCurrentIndex(branchIndex);
        w->cboBrName->setCurrentIndex(branchIndex);
    }
    w->lbCaption->setText(title);
    // A window already visible gets no show event and has to be searched directly; otherwise
    // show() leads through showEvent to the same search.
    if (w->isVisible())
        w->proc_GrpSearch();
    else
        w->show();
    w->raise();
}
