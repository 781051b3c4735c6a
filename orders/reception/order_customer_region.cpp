#include "orders/reception/order_customer_region.h"

#include "orders/reception/draft_binding.h"

#include "core/files/daily_log.h"
#include "core/grid/grid_model.h"
#include "core/master/map_files.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "orders/reception/wait_cursor.h"
#include "core/session/user_info.h"
#include "core/text/text_routines.h"
#include "core/ui/digit_keys.h"
#include "core/ui/tool_window.h"
#include "core/ui/vcl_color_qt.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <exception>
#include <utility>

namespace {

const QString kEditCaption = QStringLiteral("수정");
const QString kWrongNumber = QStringLiteral("고객전화번호가 없거나 혹은 잘못 입력된 번호 입니다.");
const QString kNoNumber = QStringLiteral("고객전화번호를 입력 하세요~");
constexpr int kMinimumDigits = 4;
constexpr int kMileageChargeRight = 64;   // 060103
constexpr int kDisabledCallTextColour = 5591377; // VCL BGR: a dark grey

// A lookup starts from the map lines of the slot again; the lines themselves stay loaded.
void emptyMapFields(int slot) {
    if (slot < 0 || slot >= kMapSlotCount)
        return;
    for (auto* list : {&g_MapSigungu, &g_MapEmd, &g_MapRi, &g_MapBunji, &g_MapPlace, &g_MapRoad, &g_MapBldg, &g_MapX,
                       &g_MapY})
        (*list)[std::size_t(slot)].clear();
}

// The request failed, no page came, a page was no XML or was refused: told as the customer
// requests tell them. False for any of these.
bool replyTaken(const ProcResult& result, const QString& noPageText) {
    if (!result.sent) {
        ShowMessageBox(kReceiveError, kBoxError);
        return false;
    }
    if (result.malformed || !result.failure.isEmpty())
        return false;   // told as the page was read
    if (result.pages == 0) {
        ShowMessageBox(noPageText, kBoxError);
        return false;
    }
    return true;
}

ProcCall& readLikeCustomerRequests(ProcCall& call) {
    return call.malformedNotice(kMalformedReply, kBoxInfo).refusalPrefix(QString()).refusalCategory(kBoxInfo)
        .stopAtBadPage();
}

} // namespace

OrderCustomerRegion::OrderCustomerRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    // The key handler drops what is not a digit; a paste or a drop meets the same rule.
    KeepDigits(cxtCuTel);
    KeepDigits(cxtCuTel2);
}

void OrderCustomerRegion::bindDraft(OrderDraft& draft) {
    draft_ = &draft;
    using namespace draft_binding;
    text<DraftCustomer>(cxtCuTel, draft, &DraftCustomer::tel);
    text<DraftCustomer>(cxtCallTelNum, draft, &DraftCustomer::callTel);
    text<DraftCustomer>(cxtCuTel2, draft, &DraftCustomer::secondTel);
    // The number last looked up is the draft's; the edit shows it as its hint.
    connect(&draft, &OrderDraft::changed, this, [this](OrderDraft::Part part) {
        if (part == OrderDraft::Part::Customer)
            cxtCuTel->setToolTip(draft_->customer().lookedUpTel);
    });
    cxtCuTel->setToolTip(draft.customer().lookedUpTel);
}

void OrderCustomerRegion::attach(TfrmJON01& window) {
    window_ = &window;
    for (QWidget* edit : {cxtCuTel, cxtCuTel2})
        edit->installEventFilter(this);
    bindPopup();
}

TfrmJON011* OrderCustomerRegion::popup() const { return window_ ? window_->customerPopup.data() : nullptr; }

void OrderCustomerRegion::lookUpByTel() { cxtCuTelKeyPress(kVkReturn); }

void OrderCustomerRegion::lookUpBySecondTel() {
    QChar enter{char16_t(kVkReturn)};
    cxtCuTel2KeyPress(cxtCuTel2, enter);
}

void OrderCustomerRegion::focusTel() { cxtCuTel->setFocus(); }

void OrderCustomerRegion::focusCustomerNumber() {
    if (!window_->isVisible())
        return;
    takeKeysBack();
    const bool besideStore = !g_UserInfo.storeUser() && draft_->kind().radio == 2;
    (besideStore ? cxtCuTel2 : cxtCuTel)->setFocus();
}

void OrderCustomerRegion::showTelCaptions(const QString& first, const QString& second) {
    cxTelNo1->setText(first);
    cxTelNo2->setText(second);
}

void OrderCustomerRegion::showNumbersPlain() {
    cxtCuTel->setEchoMode(QLineEdit::Normal);
    cxtCallTelNum->setEchoMode(QLineEdit::Normal);
}

void OrderCustomerRegion::greyCallNumberWhenDisabled() {
    QPalette palette = cxtCallTelNum->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, vclColorToQColor(kDisabledCallTextColour));
    cxtCallTelNum->setPalette(palette);
}

void OrderCustomerRegion::setLookupStoreCode(const QString& storeCode) { edtStCodeJon19->setText(storeCode); }

void OrderCustomerRegion::bindPopup() {
    if (TfrmJON011* p = popup(); p && draft_)
        p->bindDraft(*draft_);
}

void OrderCustomerRegion::setLookedUp(const QString& number) {
    draft_->editCustomer([&](DraftCustomer& c) { c.lookedUpTel = number; });
}

bool OrderCustomerRegion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int vk = virtualKeyOf(keyEvent->key());
    // Keys that type nothing printable (Tab, Delete, Ctrl+A) are the edit's.
    if (vk != kVkReturn && !typesCharacter(keyEvent))
        return false;
    QChar key = keyEvent->text().isEmpty() ? QChar(char16_t(kVkReturn)) : keyEvent->text().at(0);
    if (watched == cxtCuTel)
        cxtCuTelKeyPress(watched, key);
    else
        cxtCuTel2KeyPress(watched, key);
    // Enter is handled whole here; a discarded character never reaches the edit.
    return key.unicode() == 0 || key.unicode() == kVkReturn;
}

QLineEdit* OrderCustomerRegion::telephoneEditFor(const QObject* sender) const {
    if (!g_UserInfo.storeUser() && draft_->kind().radio == 2 && sender &&
        sender->objectName() == QLatin1String("cxtCuTel2"))
        return cxtCuTel2;
    return cxtCuTel;
}

void OrderCustomerRegion::cxtCuTelKeyPress(int key) {
    QChar c{char16_t(key)};
    cxtCuTelKeyPress(cxtCuTel, c);
}

void OrderCustomerRegion::cxtCuTelKeyPress(QObject* sender, QChar& key) {
    TfrmJON01& w = *window_;
    if (!telephoneCharKept(key))
        key = QChar(0);
    QLineEdit* edit = telephoneEditFor(sender);
    if (key.unicode() != kVkReturn)
        return;
    const bool editing = w.windowTitle() == kEditCaption;
    if (!editing) {
        emptyMapFields(w.slot());
        if (edit == cxtCuTel)
            setLookedUp(QString());
        if (edit->text().trimmed().size() < kMinimumDigits) {
            ShowMessageBox(kWrongNumber, kBoxInfo);
            edit->setFocus();
            return;
        }
        proc_CustomerSearch();
        if (edit == cxtCuTel)
            setLookedUp(edit->text().trimmed());
    } else {
        proc_CustomerSearch();
        if (edit == cxtCuTel)
            setLookedUp(QString());
    }
    if (!draft_->customer().callTel.trimmed().isEmpty()) {
        w.setCallerIdMark(true);
    } else {
        cxtCallTelNum->setText(edit->text().trimmed());
        w.setCallerIdMark(false);
    }
    if (!editing && w.isVisible())
        moveFocusAfterLookup(edit);
}

void OrderCustomerRegion::moveFocusAfterLookup(const QLineEdit* looked) {
    takeKeysBack();
    // A counsellor's delivery for a calling store: the store's number found the store, and the
    // customer's number, beside it, is the next to enter (its Enter moves on to the address).
    if (looked == cxtCuTel && !g_UserInfo.storeUser() && draft_->kind().radio == 2) {
        cxtCuTel2->setFocus();
        return;
    }
    if (!window_->pnlDelivery->focusMissingAddress())
        window_->focusMemo();
}

// The lookup opens windows of its own beside the form (the past orders, the store lookup, a
// store's deliverable neighbourhoods), and a window shown takes the keys: the focus moving on
// in the form would then be set where the user cannot type, and the next Enter would press the
// other window's 닫기. The keys come back to the form first.
void OrderCustomerRegion::takeKeysBack() {
    if (window_->isVisible())
        window_->activateWindow();
}

void OrderCustomerRegion::cxtCuTel2KeyPress(QObject* sender, QChar& key) {
    Q_UNUSED(sender);
    if (!telephoneCharKept(key))
        key = QChar(0);
    if (key.unicode() != kVkReturn)
        return;
    proc_CustomerSelect(2, true);
    takeKeysBack();
    window_->pnlDelivery->focusDong();
}

void OrderCustomerRegion::proc_CustomerSearch() {
    QString number = draft_->customer().tel.trimmed();
    if (number.isEmpty())
        number = draft_->customer().callTel.trimmed();
    if (number.isEmpty()) {
        ShowMessageBox(kNoNumber, kBoxInfo);
        cxtCuTel->setFocus();
        return;
    }
    const bool storeUser = g_UserInfo.storeUser();
    if (storeUser) {
        proc_CustomerSelect(1, true);
        return;
    }
    if (draft_->kind().radio != 2 && draft_->loaded().editing() && window_->openedForChange()) {
        lookUpOpenedOrdersCustomer();
        return;
    }
    try {
        if ((draft_->kind().radio == 1) || (draft_->kind().radio == 3)) {
            searchBranches();
            proc_CustomerSelect(1, true);
            if (draft_->kind().radio == 3)
                window_->Panel16->chooseBranchOfStart();
        } else if (draft_->kind().radio == 2) {
            searchCallerStores();
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_CustomerSearch]:") + QString::fromLocal8Bit(e.what()));
        proc_CustomerSelect((draft_->kind().radio == 2) ? 2 : 1, true);
    }
}

// An opened order of order agency or quick service looked up again shows its customer again
// and keeps the order as loaded: its branch (the lists a new call offers would choose another,
// or none, and the order could then not be saved), its addresses and what the desk typed. (A
// delivery's number is its store's, which the store lookup may change on purpose.)
void OrderCustomerRegion::lookUpOpenedOrdersCustomer() {
    const QScopedValueRollback keeping(keepingOpenedOrder_, true);
    proc_CustomerSelect(1, false);
}

// The branch list of order agency and quick service. Without a branch chosen the lookup
// that follows does nothing by itself.
void OrderCustomerRegion::searchBranches() {
    TfrmJON01& w = *window_;
    const bool quick = draft_->kind().radio == 3;
    const BranchChoice choice = chooseCallBranches(quick, draft_->record.DialledNo);
    w.offerLookupBranches(choice);
    if (w.windowTitle() != kEditCaption) {
        w.proc_PastOrdersShow();
        if (quick)
            ShowBeside(frm_Jon32);
    }
}

void OrderCustomerRegion::searchCallerStores() {
    TfrmJON01& w = *window_;
    const QString number = draft_->customer().tel.trimmed().isEmpty() ? draft_->customer().callTel.trimmed()
                                                                     : draft_->customer().tel.trimmed();
    const CallerStores found = matchCallerStores(number, edtStCodeJon19->text().trimmed());
    w.offerCallerStores(found);
    if (!found.stores.isEmpty())
        draft_->editRoute([&](DraftRoute& r) { r.startMemo = found.stores.first().startAddress; });
    else
        cxtCuTel->clear();
    const QString kindWord = (draft_->kind().radio == 1) ? QStringLiteral("01") : QStringLiteral("02");
    if (!frmJON019)
        return;
    frmJON019->SearchKind = kindWord;
    if (found.stores.isEmpty())
        return;
    const QString shown = draft_->customer().tel.trimmed();
    if (!shown.isEmpty() && kindWord == QLatin1String("02")) {
        frmJON019->advEdtPart02->setText(shown);
        setLookedUp(shown);
        frmJON019->cboBrName->setCurrentIndex(0);
        frmJON019->cxStSearchClick();
    }
    if (w.windowTitle() != kEditCaption)
        ShowBeside(frmJON019);
}

void OrderCustomerRegion::proc_CustomerSelect(int type, bool clear) {
    TfrmJON01& w = *window_;
    WaitCursor cursor;
    try {
        if (frmJON012)
            frmJON012->orderList()->clear();
        QString number;
        if (type == 1) {
            number = draft_->customer().tel.trimmed();
            if (number.isEmpty())
                number = draft_->customer().callTel.trimmed();
        } else if (type == 2) {
            number = draft_->customer().secondTel.trimmed();
        } else {
            number = draft_->record.LastTelNo;
        }
        if (number.isEmpty())
            return;
        const QString brCode = draft_->record.branchCodeAt(draft_->kind().branchIndex);
        if (brCode.isEmpty())
            return;
        // The store code is the chosen store's, empty with none chosen.
        const QString stCode = draft_->kind().storeCode;
        const bool byBranchList = ((draft_->kind().radio == 1) || (draft_->kind().radio == 3)) &&
                                  !g_UserInfo.storeUser();
        ProcCall call = customerLookupCall(number, g_UserInfo.HdCode, brCode, stCode,
                                           byBranchList ? QStringLiteral("1") : QStringLiteral("2"));
        readLikeCustomerRequests(call);
        if (type == 1) {
            const QString typed = draft_->customer().tel;
            setLookedUp(typed);
            if (clear) {
                w.proc_ScreenClear(true, false);
                cxtCuTel->setText(typed);
            }
        }
        customerPopupReset();
        const ProcResult result = RunProc(call);
        if (!replyTaken(result, QStringLiteral("고객정보를 가져오는데 실패하였습니다.\r\n")))
            return;
        showFound(number, readCustomerRow(result));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_CustomerSelect]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderCustomerRegion::showFound(const QString& number, const CustomerFound& found) {
    TfrmJON01& w = *window_;
    TfrmJON011* p = popup();
    if (!found.registered) {
        if (!keepingOpenedOrder_)
            takeBackFoundCustomer();
        if (p)
            p->showUnregistered();
        if (g_UserInfo.storeUser() && frm_JON30) {
            if (frm_JON30->isHidden())
                ShowBeside(frm_JON30);
            // A new caller starts on the deliverable neighbourhoods, whatever tab was open.
            frm_JON30->cxTabControl3->setCurrentIndex(0);
        }
        return;
    }
    draft_->record.LastTelNo = number;
    draft_->record.CustNo = found.custNo;
    if (p) {
        p->showCustomer(found, menuRight(kMileageChargeRight) && !g_UserInfo.storeUser());
        p->passMileage();
    }
    if (!keepingOpenedOrder_) {
        found_ = FoundAddress{found.address, draft_->route().twoRows};
        emit addressFound(found_->address, found_->atStart);
    }
    w.proc_PastOrdersLoad(found.custNo);
}

// A number that finds nobody is another caller: the customer the lookup before found, and
// what it filled in for them, must not become this caller's order.
void OrderCustomerRegion::takeBackFoundCustomer() {
    if (!found_)
        return;
    draft_->record.LastTelNo.clear();
    draft_->record.CustNo.clear();
    const FoundAddress taken = *std::exchange(found_, std::nullopt);
    emit foundAddressTakenBack(taken.address, taken.atStart);
}

void OrderCustomerRegion::forgetFoundCustomer() { found_.reset(); }

void OrderCustomerRegion::proc_CidCallTake(const QString& callingNo, const QString& dialledNo) {
    TfrmJON01& w = *window_;
    try {
        w.proc_CustomerStateClear();
        w.setCallerIdMark(true);
        draft_->record.DialledNo = dialledNo;
        cxtCallTelNum->setText(callingNo);
        if (!g_UserInfo.storeUser() && ((draft_->kind().radio == 1) || (draft_->kind().radio == 3)))
            cxtCuTel->setText(callingNo);
    } catch (const std::exception&) {
        // The lookup below still runs on what was set.
    }
    proc_CustomerSearch();
}

void OrderCustomerRegion::proc_CustomerSave() {
    TfrmJON011* p = popup();
    if (!p)
        return;
    try {
        CustomerRecord c = p->customerRecord();
        c.custNo = draft_->record.CustNo;
        c.hdCode = g_UserInfo.HdCode;
        const QStringList& names = draft_->record.BranchNames;
        const int branch = int(names.indexOf(names.value(draft_->kind().branchIndex)));
        c.brCode = branch >= 0 ? draft_->record.BranchCodes.value(branch) : QString();
        c.stCode = draft_->kind().storeCode;
        c.serviceKind = ((draft_->kind().radio == 1) || (draft_->kind().radio == 3)) && !g_UserInfo.storeUser()
                            ? QStringLiteral("1")
                            : QStringLiteral("2");
        const QString typed = draft_->customer().tel;
        c.telephone = RemoveChar(QStringLiteral("-"), typed.isEmpty() ? draft_->customer().callTel : typed);
        c.telephoneAsEntered = typed.trimmed().isEmpty() ? draft_->customer().callTel.trimmed() : typed.trimmed();
        c.userId = g_UserInfo.UserId;
        if (const QString refusal = customerSaveRefusal(c, g_UserInfo.storeUser()); !refusal.isEmpty()) {
            AskSystem(QString(), refusal, false);
            return;
        }
        ProcCall call = customerSaveCall(c);
        readLikeCustomerRequests(call);
        const ProcResult result = RunProc(call);
        if (!replyTaken(result, QStringLiteral("고객정보 저장에 실패하였습니다.\r\n")))
            return;
        draft_->record.CustNo = savedCustomerNo(result);
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_CustomerSave]:") + QString::fromLocal8Bit(e.what()));
    }
}

bool OrderCustomerRegion::proc_MileChargeCheck() {
    const QString refusal =
        mileageChargeRefusal(draft_->record.CustNo, draft_->customer().callTel, draft_->customer().lookedUpTel);
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, kBoxInfo);
        return false;
    }
    if (TfrmJON011* p = popup())
        p->showChargePanel();
    return true;
}

void OrderCustomerRegion::customerPopupReset() {
    if (TfrmJON011* p = popup()) {
        p->proc_CustomerInfoClear();
        p->passMileage();
    }
}
