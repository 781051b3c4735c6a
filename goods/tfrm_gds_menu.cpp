// The goods window's page "가맹점메뉴관리": one store's menu groups, the goods of each group
// and their order, edited locally and written back in one apply.
#include "goods/tfrm_gds.h"

#include "core/files/log.h"
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/list_grid.h"
#include "core/ui/tfrm_initialization.h"
#include "goods/goods_store_picker.h"
#include "goods/store_menu_requests.h"
#include "goods/tfrm_process_alarm.h"

#include <QCheckBox>
#include <QTableView>
#include <QTimer>

namespace {

const QString kNoMenuStore = QStringLiteral("선택된 가맹점이 없습니다.");
const QString kMenuStepFlags = QStringLiteral("0011100000");
const QString kApplyPreparing = QStringLiteral("가맹점 메뉴관리 입력 준비중...");
const QString kStageGroups = QStringLiteral("가맹점 그룹 입력중");
const QString kStageGoods = QStringLiteral("가맹점 상품 입력중");
const QString kStageApply = QStringLiteral("데이터 처리중");
const QString kStageDownload = QStringLiteral("가맹점 그룹 및 상품 동기화");
const QString kSaved = QStringLiteral("저장하였습니다.");
constexpr int kApplyDelayMs = 1000;

// Hidden columns of the lists, after the shown ones.
namespace all_raw {
// These positions must keep the order of the hidden values that menuShowAllGoods passes to
// makeRecord, and Count must match their number, since it sizes the hidden part of the grid.
constexpr int GoodsNo = 0, StoreCode = 1, GroupNo = 2, OrderNo = 3, Count = 4;
}
namespace group_goods_raw {
constexpr int OrderNo = 0, GoodsNo = 1, Count = 2;
}

ListGridSpec groupSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("그룹명"), 160)};
    spec.rawColumns = 1;   // "그룹번호"
    return spec;
}

ListGridSpec allGoodsSpec() {
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {ListColumn::text(QStringLiteral("상품명"), 180), ListColumn::text(QStringLiteral("그룹명"), 100),
                    ListColumn::money(QStringLiteral("상품금액"), 80)};
    spec.rawColumns = all_raw::Count;
    return spec;
}

ListGridSpec groupGoodsSpec() {
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {ListColumn::text(QStringLiteral("상품명"), 180), ListColumn::money(QStringLiteral("상품금액"), 80)};
    spec.rawColumns = group_goods_raw::Count;
    return spec;
}

// Puts the records into the grid with their checks. The same number of rows is written cell
// by cell, so a move or a rename keeps the list's scroll and focus.
void drawRecords(ListGridModel* grid, const QList<QStringList>& records, const QList<bool>& checks) {
    if (grid->recordCount() != records.size()) {
        grid->setRecords(records);
    } else {
        GridModel::ChangeBatch batch(*grid);
        // Only cells whose text differs are written. After swapping two neighbouring rows, for
        // instance, only the differing cells of those two rows are touched.
        for (int r = 0; r < records.size(); ++r)
            for (int c = grid->firstColumn(); c < records.at(r).size(); ++c)
                if (grid->value(r, c) != records.at(r).at(c))
                    grid->setValue(r, c, records.at(r).at(c));
    }
    // Checks are set apart from the cells. The group list has no check column and passes an empty
    // list, so this loop does nothing for it.
    for (int r = 0; r < checks.size(); ++r)
        if (grid->isChecked(r) != checks.at(r))
            grid->setChecked(r, checks.at(r));
}

int focusedRecord(const ListGrid* grid) { return grid->currentRecord(); }

} // namespace

void TfrmGDS::buildMenuPage() {
    menuGroupGrid_ = new ListGrid(cxGridStoreGroup, groupSpec());
    menuAllGoodsGrid_ = new ListGrid(cxGridStoreAllGoods, allGoodsSpec());
    menuGroupGoodsGrid_ = new ListGrid(cxGridStoreGroupGoods, groupGoodsSpec());
    // Row order is the menu order here: the lists never sort.
    for (ListGrid* grid : {menuGroupGrid_, menuAllGoodsGrid_, menuGroupGoodsGrid_})
        grid->view()->setSortingEnabled(false);
    menuAllGoodsGrid_->checkAllBox()->setObjectName(QStringLiteral("chkAllGoodsAll"));
    menuGroupGoodsGrid_->checkAllBox()->setObjectName(QStringLiteral("chkGroupGoodsAll"));
    // The user's ticks are copied into the model, which is what the edits work on. While the list
    // is being drawn the grid lags behind the model, so the drawing flag keeps half-drawn checks
    // from being copied back over it.
    connect(menuAllGoodsGrid_->model(), &ListGridModel::checksChanged, this, [this] {
        if (menu_.drawing)
            return;
        for (int r = 0; r < menu_.model.goods().size(); ++r)
            menu_.model.setGoodsChecked(r, menuAllGoodsGrid_->model()->isChecked(r));
    });
    connect(menuGroupGoodsGrid_->model(), &ListGridModel::checksChanged, this, [this] {
        if (menu_.drawing)
            return;
        for (int r = 0; r < menu_.model.groupGoods().size(); ++r)
            menu_.model.setGroupGoodsChecked(r, menuGroupGoodsGrid_->model()->isChecked(r));
    });

    connect(menuStores_, &GoodsStorePicker::storeClicked, this, &TfrmGDS::menuStoreChosen);
    auto* groups = new RowClicks(cxGridStoreGroup, menuGroupGrid_->model(), this);
    connect(groups, &RowClicks::clicked, this, &TfrmGDS::menuGroupChosen);
    connect(AdvEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = menuGroupNameText(text);
        if (kept == text)
            return;
        // Each comma left of the cursor pulls it back by one: in "a,b" with the cursor at 2, just
        // after the comma, it becomes 2 - 1 = 1. It is worked out before setText, which moves the
        // cursor to the end and also raises textChanged again; that inner call returns early once
        // the text needs no more change.
        const int cursor = AdvEdit1->cursorPosition() - int(text.left(AdvEdit1->cursorPosition()).count(QLatin1Char(',')));
        AdvEdit1->setText(kept);
        AdvEdit1->setCursorPosition(cursor);
    });
    connect(btnGroupAdd, &QPushButton::clicked, this, &TfrmGDS::btnGroupAddClick);
    connect(btnGroupEdit, &QPushButton::clicked, this, &TfrmGDS::btnGroupEditClick);
    connect(btnGroupDelete, &QPushButton::clicked, this, &TfrmGDS::btnGroupDeleteClick);
    connect(btnGoodsIntoGroup, &QPushButton::clicked, this, &TfrmGDS::btnGoodsIntoGroupClick);
    connect(btnGoodsOutOfGroup, &QPushButton::clicked, this, &TfrmGDS::btnGoodsOutOfGroupClick);
    connect(btnGroupUp, &QPushButton::clicked, this, [this] { menuMove(menuGroupGrid_, -1); });
    connect(btnGroupDown, &QPushButton::clicked, this, [this] { menuMove(menuGroupGrid_, 1); });
    connect(btnAllGoodsUp, &QPushButton::clicked, this, [this] { menuMove(menuAllGoodsGrid_, -1); });
    connect(btnAllGoodsDown, &QPushButton::clicked, this, [this] { menuMove(menuAllGoodsGrid_, 1); });
    connect(btnGroupGoodsUp, &QPushButton::clicked, this, [this] { menuMove(menuGroupGoodsGrid_, -1); });
    connect(btnGroupGoodsDown, &QPushButton::clicked, this, [this] { menuMove(menuGroupGoodsGrid_, 1); });
    connect(ButtonGroupAndGoodsApply, &QPushButton::clicked, this, &TfrmGDS::ButtonGroupAndGoodsApplyClick);

    tmrMenuApply = new QTimer(this);
    tmrMenuApply->setObjectName(QStringLiteral("tmrMenuApply"));
    tmrMenuApply->setSingleShot(true);
    tmrMenuApply->setInterval(kApplyDelayMs);
    connect(tmrMenuApply, &QTimer::timeout, this, &TfrmGDS::tmrMenuApplyTimer);
}

// ---- Drawing the lists from the model ----

void TfrmGDS::menuShowGroups(int focus) {
    ListGridModel* grid = menuGroupGrid_->model();
    QList<QStringList> records;
    for (const MenuGroup& g : menu_.model.groups())
        records.append(grid->makeRecord({g.name}, {QString::number(g.number)}));
    drawRecords(grid, records, {});
    if (focus >= 0 && focus < records.size())
        menuGroupGrid_->selectRecord(focus);
}

void TfrmGDS::menuShowAllGoods() {
    ListGridModel* grid = menuAllGoodsGrid_->model();
    QList<QStringList> records;
    QList<bool> checks;
    for (const MenuGoods& g : menu_.model.goods()) {
        records.append(grid->makeRecord({g.name, g.groupName, g.price}, {g.goodsNo, g.storeCode, g.groupNo, g.orderNo}));
        checks.append(g.checked);
    }
    // Drawing sets checks one by one and each may raise checksChanged; the flag must stay up until
    // the last of them is in place. The records and checks were copied out beforehand, so the
    // drawing doesn't depend on the model meanwhile.
    menu_.drawing = true;
    drawRecords(grid, records, checks);
    menu_.drawing = false;
}

void TfrmGDS::menuShowGroupGoods() {
    ListGridModel* grid = menuGroupGoodsGrid_->model();
    QList<QStringList> records;
    QList<bool> checks;
    for (const MenuGroupGoods& g : menu_.model.groupGoods()) {
        records.append(grid->makeRecord({g.name, g.price}, {g.orderNo, g.goodsNo}));
        checks.append(g.checked);
    }
    menu_.drawing = true;
    drawRecords(grid, records, checks);
    menu_.drawing = false;
}

int TfrmGDS::menuFocusedGroup() const { return focusedRecord(menuGroupGrid_); }

// ---- Choosing a store and a group ----

void TfrmGDS::menuStoreChosen(int record) {
    if (!unsavedChangesMayGo(menu_.model.changed(), true, cxGridStoreSeq, menuStores_->stores(), menu_.storeRecord))
        return;
    edtArrayStoreName->setText(menuStores_->storeName(record));
    edtArrayStoreCode->setText(menuStores_->storeCode(record));
    proc_StoreMenuLoad();
    menu_.storeRecord = record;
    menu_.model.setChanged(false);
}

void TfrmGDS::proc_StoreMenuLoad() {
    // Stays empty until proc_StoreMenuFill has run to its end. The apply takes its store from here
    // and runs no stage while it is blank, so a load that never gets to the fill leaves nothing
    // that could be written back.
    menu_.viewedStore.clear();
    lblGroupGoodsCaption->clear();
    const QString store = edtArrayStoreCode->text().trimmed();
    if (store.isEmpty()) {
        ShowMessageBox(kNoMenuStore, kBoxError);
        return;
    }
    QString failure;
    const int count = func_GoodsCount(GoodsSearchValues::storeOnly(store), failure);
    // The fill is handed over as a callback with its own copy of the store code, so it doesn't
    // rely on this method's locals still being there.
    runCountedLoad(count, kStepStoreMenu, store, [this, store] { proc_StoreMenuFill(store); });
}

void TfrmGDS::proc_StoreMenuFill(const QString& storeCode) {
    try {
        menu_.model.clearGroups();
        chkAllGroup->setChecked(false);
        chkNoGroup->setChecked(false);
        menuGroupGrid_->model()->clear();
        ProcResult groups;
        {
            // The inner block ends the busy cursor as soon as the reply is in, before the rows are
            // read and before tellGathered may speak to the user.
            BusyCursor busy;
            groups = RunProc(menuGroupsCall(storeCode));
        }
        for (const WireRow row : groups.named()) {
            if (row.size() <= 1)
                continue;
            const QString number = row[u"groupNo"].trimmed();
            // Two group numbers are not groups of the list but switches of the store. A row with
            // number "0" and useYn "Y" ticks chkAllGroup and adds no group; kMenuNoGroupNumber
            // does the same for chkNoGroup. The apply sends both ticks back along with the groups.
            if (number == QLatin1String("0"))
                chkAllGroup->setChecked(row[u"useYn"] == QLatin1String("Y"));
            else if (number == QString::number(kMenuNoGroupNumber))
                chkNoGroup->setChecked(row[u"useYn"] == QLatin1String("Y"));
            else
                menu_.model.addLoadedGroup(row[u"groupName"], row[u"groupNo"]);
        }
        ListFormPane::tellGathered(groups, QString());

        // The model is emptied before the grid: should clearing the grid raise checksChanged, the
        // handler then loops over zero goods instead of asking the empty grid for rows it no
        // longer has.
        menu_.model.setGoods({});
        menuAllGoodsGrid_->model()->clear();
        // Kept in a variable because its schema is needed again below to read the reply's fields
        // by name.
        const ProcCall goodsCall = menuGoodsCall(edtArrayStoreCode->text().trimmed());
        ProcResult goods;
        {
            BusyCursor busy;
            goods = runPaged(goodsCall);
        }
        QList<MenuGoods> rows;
        for (const WireRow row : WireRows(*goodsCall.schema(), goods.rows))
            if (row.size() > 1)
                rows.append({false, row[u"goodsName"], row[u"groupName"], row[u"goodsNo"], row[u"stCode"],
                             row[u"storePrice"], row[u"groupNo"], row[u"menuOrder"]});
        menu_.model.setGoods(std::move(rows));
        menuShowAllGoods();
        ListFormPane::tellGathered(goods, QString());
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
    // Drawn only now, when groups and goods are both in the model, so that choosing the first
    // group can show its goods. A store without groups gets no selection.
    menuShowGroups(0);
    menuGroupChosen(menuFocusedGroup());
    menu_.viewedStore = storeCode;
}

// The model is told of the choice even when the record is out of range, but the caption then keeps
// its old text; a caller that may have lost its group clears the caption first.
void TfrmGDS::menuGroupChosen(int record) {
    menu_.model.showGroup(record);
    if (record >= 0 && record < menu_.model.groups().size())
        lblGroupGoodsCaption->setText(menu_.model.groups().at(record).name);
    menuShowGroupGoods();
    // The head box belongs to the list just replaced, so its tick must not carry over to the next
    // group's goods.
    menuGroupGoodsGrid_->checkAllBox()->setChecked(false);
}

// ---- Edits ----

bool TfrmGDS::menuEditRefused(const QString& refusal) {
    if (refusal.isEmpty())
        return false;
    ShowMessageBox(refusal, kBoxInfo);
    return true;
}

bool TfrmGDS::menuStoreSelected() const { return !edtArrayStoreCode->text().trimmed().isEmpty(); }

void TfrmGDS::btnGroupAddClick() {
    if (!menuStoreSelected() || menuEditRefused(menu_.model.addGroup(AdvEdit1->text())))
        return;
    // The new group takes the focus, so the user sees it in the list (however long) and its
    // goods, empty until "<<", beside it; "적용하기" stores it with the rest of the menu.
    const int added = int(menu_.model.groups().size()) - 1;
    menuShowGroups(added);
    menuGroupChosen(added);
}

void TfrmGDS::btnGroupEditClick() {
    const int group = menuFocusedGroup();
    if (!menuStoreSelected() || menuEditRefused(menu_.model.renameGroup(group, AdvEdit1->text())))
        return;
    menuShowGroups(group);
    // The list of all goods shows each one's group name, so a rename has to be drawn there as
    // well.
    menuShowAllGoods();
    lblGroupGoodsCaption->setText(menu_.model.groups().at(group).name);
}

void TfrmGDS::btnGroupDeleteClick() {
    const int group = menuFocusedGroup();
    if (!menuStoreSelected() || menuEditRefused(menu_.model.deleteGroup(group)))
        return;
    // The focus stays at the same position or falls back to the new last group. Deleting index 2
    // of three groups gives min(2, 1) = 1; deleting the only group gives min(0, -1) = -1, which
    // selects nothing.
    menuShowGroups(qMin(group, int(menu_.model.groups().size()) - 1));
    menuShowAllGoods();
    // The goods shown are those of the group that has the focus now, never the deleted one's:
    // "<<" and ">>" number the goods by the list shown.
    lblGroupGoodsCaption->clear();
    menuGroupChosen(menuFocusedGroup());
}

void TfrmGDS::btnGoodsIntoGroupClick() {
    if (!menuStoreSelected() || menuEditRefused(menu_.model.intoGroup(menuFocusedGroup())))
        return;
    // Both lists are redrawn from the model, because a goods put into a group changes its group
    // name in the full list as well as the group's own list.
    menuShowAllGoods();
    menuShowGroupGoods();
}

void TfrmGDS::btnGoodsOutOfGroupClick() {
    if (!menuStoreSelected() || menuEditRefused(menu_.model.outOfGroup(menuFocusedGroup())))
        return;
    menuShowAllGoods();
    menuShowGroupGoods();
}

// One handler serves the three lists; by is -1 for up and 1 for down. The model decides whether
// the move is possible, and when it isn't nothing is redrawn and the selection stays.
void TfrmGDS::menuMove(ListGrid* grid, int by) {
    const int row = focusedRecord(grid);
    bool moved = false;
    if (grid == menuGroupGrid_) {
        moved = menu_.model.moveGroup(row, by);
        if (moved)
            menuShowGroups(row + by);
    } else if (grid == menuAllGoodsGrid_) {
        moved = menu_.model.moveGoods(row, by);
        if (moved)
            menuShowAllGoods();
    } else {
        moved = menu_.model.moveGroupGoods(row, by);
        if (moved) {
            menuShowGroupGoods();
            // The full list's records carry order numbers in a hidden column, so it is redrawn
            // along with the group's list.
            menuShowAllGoods();
        }
    }
    // The selection follows the moved row, so that repeated clicks carry the same entry on: row 3
    // moved up is selected again as row 2.
    if (moved)
        grid->selectRecord(row + by);
}

// ---- Apply ----

void TfrmGDS::ButtonGroupAndGoodsApplyClick() {
    // The enabled check matters for calls that don't come from a click, since an apply in progress
    // has the button disabled.
    if (!menuStoreSelected() || !ButtonGroupAndGoodsApply->isEnabled())
        return;
    ButtonGroupAndGoodsApply->setEnabled(false);
    menu_.applied = false;
    menu_.download = new Tfrm_Initialization(this);
    // Started before exec(), which blocks here: the timer fires inside the dialog's own event
    // loop, runs the stages while the dialog is on screen and closes it with done(), after which
    // exec() returns.
    tmrMenuApply->start();
    menu_.download->StepFlags = kMenuStepFlags;
    menu_.download->proc_StatusText(kApplyPreparing);
    menu_.download->exec();
    delete menu_.download.data();
    ButtonGroupAndGoodsApply->setEnabled(true);
    menu_.model.setChanged(false);
    // A failed stage has told its failure; a whole apply says so as the other saves do.
    if (menu_.applied)
        ShowMessageBox(kSaved, kBoxInfo);
}

// Sends the remaining calls even after one has failed, so that each reply's message gets told, and
// returns true only if all of them were ok. An empty list of calls counts as success.
bool TfrmGDS::runMenuStage(const QList<ProcCall>& calls) {
    bool ok = true;
    for (const ProcCall& call : calls) {
        ProcResult r;
        try {
            BusyCursor busy;
            r = RunProc(call);
        } catch (const std::exception& e) {
            WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        }
        ListFormPane::tellGathered(r, QString());
        // Every batch must have been taken: the apply replaces the store's whole menu with
        // what was staged, so a batch lost on the way would drop its goods from their groups.
        ok = ok && r.ok;
    }
    return ok;
}

void TfrmGDS::tmrMenuApplyTimer() {
    tmrMenuApply->stop();
    // The click handler deletes the dialog once exec() returns. The guarded pointer turns null
    // then, and the stages skip their status text instead of using a deleted window.
    const QPointer<Tfrm_Initialization> download = menu_.download;
    // Taken from the store last loaded rather than from the edit box, because the groups and goods
    // in the model are that store's.
    const QString store = menu_.viewedStore.trimmed();
    bool ok = !store.isEmpty();
    // Runs a stage only while all earlier ones have succeeded. If the goods stage fails, for
    // example, ok turns false, the apply and the synchronising are skipped, and the dialog closes
    // with applied left false.
    const auto stage = [&](const QString& label, const std::function<bool()>& run) {
        if (!ok)
            return;
        if (download)
            download->proc_StatusText(label);
        ok = run();
    };
    stage(kStageGroups, [&] {
        return runMenuStage(menuGroupStageCalls(store, {chkAllGroup->isChecked(), chkNoGroup->isChecked()},
                                                menu_.model.groupEntries(), g_UserInfo.UserId));
    });
    stage(kStageGoods,
          [&] { return runMenuStage(menuGoodsStageCalls(store, menu_.model.goodsEntries(), g_UserInfo.UserId)); });
    stage(kStageApply, [&] { return runMenuStage({menuApplyCall(store)}); });
    // This stage reports success whatever the dialog's steps do: the store's menu has been applied
    // by then.
    stage(kStageDownload, [&] {
        if (download)
            download->proc_InitSteps();
        return true;
    });
    menu_.applied = ok;
    if (download)
        download->done(QDialog::Accepted);
}
