/*
 * Runs the store loan window with two pages, one for requesting loans and one for their history. A
 * request takes the ticked sales from the first page, finds the branch and distributor of the
 * store shown, fetches its cash balance and hands everything to the request dialog. A history
 * record opens the detail dialog instead. Both pages share the combo reload, and the window is
 * minimised instead of closed until the session announces the end of the program.
 */
#include "reports/tfrm_lon.h"

#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/ui/owned_dialog.h"
#include "core/ui/widget_routines.h"
#include "core/ui/busy_cursor.h"
#include "reports/card_sales_page.h"
#include "reports/loan_figures.h"
#include "reports/loan_request_page.h"
#include "reports/period_lists.h"
#include "reports/tfrm_lon01.h"
#include "reports/tfrm_lon02.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>

// Set at the end of the constructor; as a QPointer it turns null by itself when the window is
// destroyed.
QPointer<TfrmLON> frmLON;

namespace {

constexpr int kLoanHistoryRight = 96;   // menu position of 120101

// A store of the stores open to loans, by its code; -1 when none.
int storeOpenToLoans(const QString& code) {
    for (int r = 0; r < g_StoreListC().count(); ++r)
        if (g_StoreListC().at(r).StCode() == code)
            return r;
    return -1;
}

// An unknown branch gives an empty code, which ButtonLoanRequestClick treats like a store that was
// not found.
QString distributorOfBranch(const QString& brCode) {
    for (int r = 0; r < g_BranchList.count(); ++r)
        if (g_BranchList.at(r).BrCode() == brCode)
            return g_BranchList.at(r).HdCode();
    return QString();
}

} // namespace

TfrmLON::TfrmLON(QWidget* owner) : ListWindow(QStringLiteral("frmLON"), owner) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("frmLON"));
    setWindowTitle(QStringLiteral("가맹점 대출"));
    pages()->setObjectName(QStringLiteral("cxPageControl1"));
    request_ = new LoanRequestPage(addPane(LoanRequestPage::paneSpec()));
    const CardSalesDef history = CardSalesPage::loanHistory();
    history_ = new CardSalesPage(addPane(CardSalesPage::paneSpec(history)), history);
    connect(request_, &LoanRequestPage::loanRequested, this, &TfrmLON::ButtonLoanRequestClick);
    connect(history_, &CardSalesPage::dayDetailRequested, this, &TfrmLON::ButtonLoanDetailClick);

    // One target only: the menu sets the history page's two dates, whichever entry is chosen.
    presets_ = NewDatePresetMenu(this, [this](int tag) { SetDateRange(history_->dtpFrom, history_->dtpTo, tag); });
    // The entry with tag 0 stays in the menu but is hidden, so it cannot be picked on this window.
    for (QAction* item : presets_->actions())
        item->setVisible(item->data().toInt() != 0);
    connect(history_->btnPreset, &QToolButton::clicked, this, [this] { presets_->popup(QCursor::pos()); });

    reloadCombos();
    SetDateRange(history_->dtpFrom, history_->dtpTo, 7);
    // closeEvent cannot tell by itself whether the user or the program closes the window; this
    // flag tells it.
    connect(&session(), &Session::programClosing, this, [this] { programClosing_ = true; });
    frmLON = this;
}

TfrmLON01* TfrmLON::requestDialog() const { return requestDialog_; }

TfrmLON02* TfrmLON::detailDialog() const { return detailDialog_; }

void TfrmLON::reloadCombos() {
    // The casts give the braced list one common element type, as the two pages are different
    // classes.
    for (StoreDayPanel* page : {static_cast<StoreDayPanel*>(request_), static_cast<StoreDayPanel*>(history_)}) {
        page->reloadCombos(QStringLiteral("N"), QStringLiteral("N"));
        // The filter has to be empty before the list is filled, because fillStoreList reads it.
        // The refill also drops the chosen store, so the user has to choose again after a reload.
        page->edtStoreFilter->clear();
        page->fillStoreList();
    }
}

void TfrmLON::reloadAfterResync() { reloadCombos(); }

// The request page is for store users alone. The history page is open to them too, and to other
// users only with the menu right.
void TfrmLON::applyMenuRights() {
    const bool store = g_UserInfo.storeUser();
    setPageVisible(pages(), request_->pane(), store);
    setPageVisible(pages(), history_->pane(), store || menuRight(kLoanHistoryRight));
    firstVisiblePage(pages());
}

void TfrmLON::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps a window open, so at the end of the program the event has to go
    // on to the base class.
    if (programClosing_) {
        ListWindow::closeEvent(event);
        return;
    }
    // The window keeps its pages for the rest of the program; the toolbar brings it back.
    event->ignore();
    // Inside an MDI area the parent is the subwindow with the frame, and that is what must shrink;
    // standing alone, the window minimises itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

// Works on the store whose rows are shown, not on the one chosen since, because the ticked sales
// belong to those rows. The dialog opens only when sales are ticked and the store and its
// distributor are found.
void TfrmLON::ButtonLoanRequestClick() {
    const loans::LoanRequestTexts texts = loans::loanRequestTexts(*request_->pane()->model());
    if (texts.count == 0) {
        ShowMessageBox(QStringLiteral("대출신청 항목이 선택되지 않았습니다."), kBoxInfo);
        return;
    }
    const QString stCode = request_->shownStoreCode();
    // -1 stands for both no shown store and one not in the list. The lookups below test for it
    // before using the index, so at() is never called with -1.
    const int store = stCode.isEmpty() ? -1 : storeOpenToLoans(stCode);
    const QString brCode = store >= 0 ? g_StoreListC().at(store).BrCode() : QString();
    const QString hdCode = store >= 0 ? distributorOfBranch(brCode) : QString();
    if (store < 0 || hdCode.isEmpty()) {
        ShowMessageBox(QStringLiteral("가맹점을 찾지 못했습니다."), kBoxInfo);
        return;
    }
    const QString cash = proc_LoanStoreCash(hdCode, brCode, stCode);
    TfrmLON01* dialog = OwnedDialog(requestDialog_, this);
    dialog->fill(g_StoreListC().at(store).StName(), texts.count, loans::hundredthsOf(cash),
                 request_->loanableHundredths(), texts.logNos, texts.fees, texts.amounts);
    ShowOwnedDialog(dialog);
}

// The three codes are checked in the order distributor, branch, store, and the first empty one
// ends the call with its own message before anything is sent.
QString TfrmLON::proc_LoanStoreCash(const QString& hdCode, const QString& brCode, const QString& stCode) {
    const BusyCursor busy;
    const QList<std::pair<QString, QString>> required = {
        {hdCode, QStringLiteral("총판정보를 불러오지 못했습니다.")},
        {brCode, QStringLiteral("지사정보를 불러오지 못했습니다.")},
        {stCode, QStringLiteral("가맹점정보를 불러오지 못했습니다.")}};
    for (const auto& [code, message] : required) {
        if (code.isEmpty()) {
            ShowMessageBox(message, kBoxInfo);
            return QString();
        }
    }
    ProcCall call(QStringLiteral("SP_CSC_0112_V_20131209"));
    call.set(u"userLevel", g_UserInfo.UserType).set(u"hdCode", hdCode).set(u"brCode", brCode).set(u"stCode", stCode);
    call.dump(QStringLiteral("store_cash")).collectFailures(QStringLiteral("가맹점 캐쉬를 가져오는데 실패하였습니다."));
    const ProcResult result = RunDeskProc(call);
    // Stays empty when no row of more than one field comes back. Should several such rows come,
    // the last one's cash counts.
    QString balance;
    for (const WireRow row : result.named())
        if (row.size() > 1)
            balance = row[u"cash"];
    return balance;
}

void TfrmLON::ButtonLoanDetailClick(int record) {
    OwnedDialog(detailDialog_, this)->openOnDay(history_->detailOrigin(record));
}
