/*
 * Brings a ringing call onto the board: the board comes to the front, an order tab is opened and
 * the tab is given the call's numbers. Server calls enter through ringFromServer, which first
 * looks for a calling rider and then lets planServerCall decide the tab's kind and presets;
 * incomingCall does neither and opens a tab of kind 2. A call whose tab did not open is noted in
 * the daily log. The same object keeps the board's caller-ID icon and its list of 050 numbers.
 */
#include "orders/board/call_hand_over.h"

#include "core/files/daily_log.h"
#include "core/files/log.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/mdi_child.h"
#include "orders/board/call_plan.h"
#include "orders/board/board_order_link.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <exception>

namespace {

constexpr int kIconSize = 16;
// Takes the dialled number's place in the log line of incomingCall, which is given only the
// calling number.
const QString kSerialDialled = QStringLiteral("000000000000");

QPixmap roundIcon(const QColor& colour) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    // One pixel is left free on each side, 16 - 2 = 14 across, so that the outline is not cut off
    // at the edge.
    painter.drawEllipse(1, 1, kIconSize - 2, kIconSize - 2);
    return pixmap;
}

QString digits(const QString& number) { return QString(number).remove(QLatin1Char('-')); }

} // namespace

void writeCallLog(const QString& message) {
    try {
        WriteLog(message, g_CidMonthLogPath, 1);
    } catch (const std::exception&) {
        // A log that cannot be written does not stop the call.
    }
}

CallHandOver::CallHandOver(Tfrm_JON03& board) : board_(board) {
    // The order is tied to the CidIcon values, which showCidIcon uses as the index; a new value
    // needs its picture here and a larger array. The tag on imgCID holds the index shown, so
    // picture and tag change together.
    cxCIDImgList = {roundIcon(QColor(0x2e, 0xb8, 0x3c)), roundIcon(QColor(0xd8, 0x30, 0x30)),
                    roundIcon(QColor(0xf0, 0xa0, 0x20)), roundIcon(QColor(0x90, 0x90, 0x90))};
    board_.imgCID->setPixmap(cxCIDImgList[3]);
    setTag(board_.imgCID, 3);
}

void CallHandOver::showCidIcon(CidIcon icon) {
    const int index = int(icon);
    board_.imgCID->setPixmap(cxCIDImgList[size_t(index)]);
    setTag(board_.imgCID, index);
    board_.imgCID->show();
}

void CallHandOver::clear050Numbers() { board_.lb050Number->clear(); }

// Adds a line to what the label already holds, so a fresh list needs clear050Numbers first.
void CallHandOver::add050Number(const QString& number) {
    board_.lb050Number->setText(board_.lb050Number->text() + number + QStringLiteral("\r\n"));
}

void CallHandOver::bringBoardForward() {
    if (MainWindowHost* main = host<MainWindowHost>())
        main->orderBoardButtons(true);
    // In front of the main window's other children too (the notice page), not only shown.
    bringWindowForward(&board_);
}

// The board may refuse a tab without a word (no right to open order windows): only the
// free slot it was to take, now captioned and active, tells that the tab opened.
TfrmJON01* CallHandOver::openCallTab(int serviceKind, const QString& callingNo, const QString& dialledNo) {
    OrderTabs& tabs = board_.orderTabs();
    // Read before Proc_JoinFromView, which takes the slot. If slot 4 was free, g_CurOrderWin must
    // be 4 afterwards. The join is tried even without a free slot, because the board then tells
    // the user itself.
    const int slot = tabs.freeSlot();
    tabs.Proc_JoinFromView(serviceKind, callingNo, dialledNo);
    if (slot < 0 || tabs.g_CurOrderWin != slot)
        return nullptr;
    TfrmJON01* window = tabs.current();
    if (!window || window->windowTitle().isEmpty())
        return nullptr;
    window->setCallerIdMark(false);
    return window;
}

// The call stays in the caller-ID log, to be opened from the received-calls panel later.
void CallHandOver::logCallNotOpened(const QString& callText) {
    WriteDailyLog(QStringLiteral("JON03[CID] 접수창을 열지 못한 전화: ") + callText);
}

// Returns true only when a tab was opened and took the call; a rider's call, an empty calling
// number and a refused tab all give false.
bool CallHandOver::ringFromServer(const QString& dialledNo, const QString& callingNo) {
    bringBoardForward();
    const QString dialled = digits(dialledNo.trimmed());
    const QString calling = digits(callingNo.trimmed());
    // The log keeps the numbers as received, dashes included, while the look-ups use the dashless
    // form.
    const QString text = dialledNo.trimmed() + QLatin1Char(' ') + callingNo.trimmed();
    if (board_.orderLink().showCallingRider(calling)) {
        writeCallLog(text + QStringLiteral(" 기사"));
        return false;
    }
    const ServerCallPlan plan = planServerCall(dialled, calling, g_UserInfo.storeUser());
    if (calling.isEmpty())
        return false;
    TfrmJON01* window = openCallTab(plan.serviceKind, calling, dialled);
    if (!window) {
        if (!plan.kindWord.isEmpty())
            writeCallLog(text + QLatin1Char(' ') + plan.kindWord);
        logCallNotOpened(text);
        return false;
    }
    presetWindow(*window, plan, dialled, calling);
    if (plan.branchCall)
        searchBranchCall(calling);
    if (!plan.kindWord.isEmpty())
        writeCallLog(text + QLatin1Char(' ') + plan.kindWord);
    window->takeCall(calling, dialled);
    return true;
}

void CallHandOver::presetWindow(TfrmJON01& window, const ServerCallPlan& plan, const QString& dialledNo,
                                const QString& callingNo) {
    // A branch call goes on even without a preset: its choices then hold no branch, which empties
    // the selector. Another call without a preset leaves the window as it is.
    if (!plan.branchCall && !plan.hasPreset)
        return;
    StoreChoices choices;
    choices.keepStores = plan.branchCall;
    if (plan.hasPreset)
        choices.branches.append({plan.preset.brName, plan.preset.brCode});
    if (plan.hasPreset && !plan.branchCall)
        choices.store = StoreChoice{plan.preset.stName, plan.preset.stCode};
    window.fillStoreChoices(choices);
    // Only a call to a store's own number gets past this point; a store recognised by its calling
    // number has its choices filled and nothing more.
    if (plan.branchCall || !plan.hasPreset || !plan.storeNumberDialled)
        return;
    if (frm_JON30)
        frm_JON30->Edit5->setText(plan.preset.stCode);
    window.setCallNumbers(dialledNo, callingNo);
}

// The caller's orders of today on the board.
void CallHandOver::searchBranchCall(const QString& callingNo) {
    board_.filterBar->pop_dateClick(0);
    if (frm_JON30) {
        frm_JON30->AdvEdit1->clear();
        frm_JON30->AdvEdit2->clear();
    }
    // The number has to be in the filter before rb_SearchClick starts the search.
    board_.filterBar->advEdtPart06->setText(callingNo);
    board_.rb_SearchClick();
}

void CallHandOver::incomingCall(const QString& callingNo) {
    bringBoardForward();
    const QString number = callingNo.trimmed();
    if (number.isEmpty())
        return;
    // Logged before the tab is tried, so the call is in the caller-ID log whether or not a tab
    // opens.
    writeCallLog(kSerialDialled + QLatin1Char(' ') + number + QStringLiteral(" 가맹점고객"));
    TfrmJON01* window = openCallTab(2, number, QString());
    if (!window) {
        logCallNotOpened(kSerialDialled + QLatin1Char(' ') + number);
        return;
    }
    window->takeCall(number, QString());
}

void CallHandOver::placeCidControl(QWidget* control) {
    // As its parent, the board deletes the control when it is destroyed itself.
    control->setParent(&board_);
    control->hide();
}
