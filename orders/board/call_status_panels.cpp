/*
 * Fills the two call-status grids, one by branch and one by store, from a server procedure's
 * reply. A press of the search button or a panel load gathers the ticked kinds and the day, and
 * queryOf turns them into a query or shows a box. The panel builds its own call from that query
 * and hands it to the shared CallStatusGrid, which empties the grid, runs the call and writes the
 * numbered rows. The store flag given at construction picks both the columns and the record
 * layout, so the two must stay in step. The store panel also keeps a name combo and a code combo
 * aligned by index.
 */
#include "orders/board/call_status_panels.h"

#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/list_grid.h"
#include "orders/board/call_status.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <optional>

namespace {

const QString kUnreadableReply = QStringLiteral("전문 Error입니다. 다시 조회하여 주십시요.");

// The column order has to follow the values of CallStatusRecord, since a record is a plain list
// matched by position. A column added here needs its value at the same place there, including the
// three that only the store grid has.
ListGridSpec callGridSpec(bool store) {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("순번"), 40), ListColumn::text(QStringLiteral("서비스종류")),
                    ListColumn::text(store ? QStringLiteral("가맹점명") : QStringLiteral("지사명"), 100)};
    for (const char* caption : {"총건수", "접수", "배차", "픽업", "완료", "강제", "대기", "예약", "취소", "문의"})
        spec.columns.append(ListColumn::money(QString::fromUtf8(caption), 50).sum());
    // The rate is text such as "12.50%", so unlike the counts before it the column has no sum.
    spec.columns.append(ListColumn::text(QStringLiteral("취소율"), 60));
    if (store) {
        spec.columns.append(ListColumn::text(QStringLiteral("월관리건수"), 90));
        spec.columns.append(ListColumn::money(QStringLiteral("실적건수"), 60).sum());
        spec.columns.append(ListColumn::money(QStringLiteral("하루제한건수"), 70).sum());
    }
    return spec;
}

// The request's day, kinds and past flag; nothing (after the box) when a part is missing.
std::optional<CallStatusQuery> queryOf(const QString& kinds, const QString& noKindText, const QDate& day,
                                       const QString& badDayText) {
    if (kinds.isEmpty()) {
        ShowMessageBox(noKindText, kBoxInfo);
        return std::nullopt;
    }
    // The clock is read after the kinds check and once per query, so the past flag rests on a
    // single moment.
    const QDateTime now = Clock::now();
    // The next day is tested as well because both dates go into the request. 9999-12-31 passes the
    // first two tests, but its next day needs a five-digit year, so the text is longer than 10
    // characters and the day is refused.
    if (!day.isValid() || day.toString(QStringLiteral("yyyy-MM-dd")).size() != 10 ||
        day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).size() != 10) {
        ShowMessageBox(badDayText, kBoxError);
        return std::nullopt;
    }
    return CallStatusQuery{kinds, day, CallPastFlag(day, now)};
}

} // namespace

// The menu belongs to the panel, which deletes it. The store flag is used twice: here for the
// columns and later in load for the records.
CallStatusGrid::CallStatusGrid(QWidget* panel, QTableView* view, QWidget* footerHost, QPushButton* quickPick,
                               QDateEdit* date, bool store)
    : grid_(new ListGrid(view, callGridSpec(store), footerHost)), quickPick_(new QMenu(panel)), store_(store) {
    for (const auto& [caption, tag] : QuickPickEntries()) {
        QAction* entry = quickPick_->addAction(caption);
        entry->setData(tag);
        // The day is worked out at the click and not when the menu is built, so a panel left open
        // past 09:00 follows the new business day. With Tag 7 at 08:00 on the 10th, the business
        // day is the 9th and the edit gets the 2nd.
        QObject::connect(entry, &QAction::triggered, date,
                         [date, tag] { date->setDate(QuickPickDay(tag, Clock::now())); });
    }
    // The menu opens where the button is pressed, as soon as it goes down.
    QObject::connect(quickPick, &QPushButton::pressed, quickPick_, [menu = quickPick_] { menu->popup(QCursor::pos()); });
}

// The old rows go before the request runs, so after a failure the grid stays empty and never shows
// counts of another day or branch.
void CallStatusGrid::load(ProcCall call, const QString& noPageText) {
    grid_->model()->clear();
    call.malformedNotice(kUnreadableReply, kBoxInfo).stopAtBadPage();
    const ProcResult r = RunProc(call);
    if (!r.sent)
        return;
    // A malformed reply has its own notice set on the call, so this box is kept for a reply with
    // no page at all. The request's failure text follows the panel's message.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(noPageText + r.failure, kBoxError);
        return;
    }
    QList<QStringList> records;
    // The number comes from the records kept so far, so a skipped row leaves no gap: if the second
    // of three reply rows has one column, the third is numbered 2.
    for (const WireRow row : r.named())
        if (row.size() > 1)
            records.append(grid_->model()->makeRecord(CallStatusRecord(row, int(records.size()) + 1, store_)));
    grid_->model()->setRecords(records);
}

BranchCallPanel::BranchCallPanel(QWidget* page) : QWidget(page) {
    // The widgets passed on below exist only after setupUi, so it has to run first.
    setupUi(this);
    calls = std::make_unique<CallStatusGrid>(this, cxSgBrOrder, pnlBrFooter, cxButton1, cxBrDate, false);
    connect(cxButton2, &QPushButton::clicked, this, &BranchCallPanel::proc_BranchCallStatus);
}

void BranchCallPanel::loadPanel() { proc_BranchCallRefresh(); }

// Only the date changes here; no request goes out until the panel is loaded or searched.
void BranchCallPanel::resetPanel(const QDate& businessDay) { cxBrDate->setDate(businessDay); }

void BranchCallPanel::proc_BranchCallRefresh() { proc_BranchCallStatus(); }

void BranchCallPanel::proc_BranchCallStatus() {
    // Each number is the kind code sent to the server, so ticking the first and third boxes gives
    // "1,3,". No tick gives an empty text, which queryOf refuses.
    const QString kinds = CallKindsText({{chkBrCallOrd1->isChecked(), 1},
                                         {chkBrCallOrd2->isChecked(), 2},
                                         {chkBrCallOrd3->isChecked(), 3},
                                         {chkBrCallOrd4->isChecked(), 4}});
    const auto query = queryOf(kinds, QStringLiteral("주문, 배달, 퀵, 주문->배달 중 하나는 선택해야 합니다."),
                               cxBrDate->date(), QStringLiteral("지사통계 조회일이 잘못되었습니다."));
    // queryOf has already told the user why, so nothing is shown here.
    if (!query)
        return;
    calls->load(BranchCallStatusCall(*query, g_UserInfo.HdCode, g_UserInfo.UserType, g_UserInfo.BrCode),
               QStringLiteral("지사통계 정보가 없거나 가져오는데 실패하였습니다.\r\n"));
}

StoreCallPanel::StoreCallPanel(QWidget* page) : QWidget(page) {
    setupUi(this);
    calls = std::make_unique<CallStatusGrid>(this, cxSgStOrder, pnlStFooter, cxButton4, cxStDate, true);
    connect(cboStCallBrName, &QComboBox::currentIndexChanged, this, &StoreCallPanel::cboStCallBrNamePropertiesChange);
    connect(cxButton5, &QPushButton::clicked, this, &StoreCallPanel::proc_StoreCallStatus);
}

void StoreCallPanel::loadPanel() { proc_StoreCallStatus(); }

void StoreCallPanel::resetPanel(const QDate& businessDay) { cxStDate->setDate(businessDay); }

// The code combo is the hidden twin of the name combo, one item for one.
void StoreCallPanel::cboStCallBrNamePropertiesChange() {
    // Clearing the name combo moves its index to -1, and that is carried over too, leaving no code
    // selected.
    cboStCallBrCode->setCurrentIndex(cboStCallBrName->currentIndex());
}

void StoreCallPanel::proc_StoreCallStatus() {
    // Kind 3 is not offered for stores, yet the last box still sends 4: ticking the first and last
    // gives "1,4,".
    const QString kinds = CallKindsText(
        {{chkStCallOrd1->isChecked(), 1}, {chkStCallOrd2->isChecked(), 2}, {chkStCallOrd4->isChecked(), 4}});
    // Kinds are checked here, ahead of queryOf, so that the boxes come in the order kind, branch,
    // date. That is why queryOf is later given an empty text for missing kinds: the case can't
    // reach it.
    if (kinds.isEmpty()) {
        ShowMessageBox(QStringLiteral("주문, 배달, 주문->배달 중 하나는 선택해야 합니다."), kBoxInfo);
        return;
    }
    // The code comes from the hidden combo, so the request is right only while both combos stand
    // at the same index.
    const QString brCode = cboStCallBrCode->currentText();
    if (brCode.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 지사가 없습니다."), kBoxInfo);
        return;
    }
    const auto query = queryOf(kinds, QString(), cxStDate->date(), QStringLiteral("가맹점통계 조회일이 잘못되었습니다."));
    if (!query)
        return;
    calls->load(StoreCallStatusCall(*query, brCode, CallStoreUser(g_UserInfo.UserId, g_UserInfo.UserType))
                   .refusalPrefix(QString()),
               QStringLiteral("가맹점통계 정보가 없거나 가져오는데 실패하였습니다.\r\n"));
}

// One item per branch code, in the branch table's order.
void StoreCallPanel::reloadBranches() {
    cboStCallBrName->clear();
    cboStCallBrCode->clear();
    // The smaller of the two lengths limits the loop, so it stops at whichever of the code list
    // and the branch table ends first.
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i) {
        const QString code = g_BranchList.text(i, BranchSchema::BrCode);
        // A repeated code is left out of both combos, which keeps the first name for it and keeps
        // the indexes paired.
        if (cboStCallBrCode->findText(code) >= 0)
            continue;
        cboStCallBrName->addItem(g_BranchList.text(i, BranchSchema::BrName));
        cboStCallBrCode->addItem(code);
    }
    // Both combos go to the first branch, or to -1 when there is none; the choice made before the
    // reload is not restored.
    for (QComboBox* c : {cboStCallBrName, cboStCallBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
}

// A distributor or "all" row leaves the branch shown as it was.
void StoreCallPanel::branchSelected(const QString& brCode) {
    const int index = brCode.isEmpty() ? -1 : cboStCallBrCode->findText(brCode);
    if (index < 0)
        return;
    // Setting the name moves the code through the change handler, but no signal comes if the name
    // already stands at this index. Setting the code directly keeps the pair aligned in that case
    // too.
    cboStCallBrName->setCurrentIndex(index);
    cboStCallBrCode->setCurrentIndex(index);
}
