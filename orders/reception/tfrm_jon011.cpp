/*
 * Shows and edits the customer of one order in a popup paired with an order window, and offers
 * that customer's mileage charge, mileage history and an invitation message. showCustomer fills
 * the widgets from a lookup, bindDraft ties most of them to the order's draft, and customerRecord
 * reads them back for a save. Saving, the charge check and looking the customer up again are left
 * to the order window's pnlCustomer, reached through slotWindow. The window title doubles as
 * state: together with hidingAsWindow_ it decides in hideEvent whether hiding the popup also
 * empties it. The mileage label has a path of its own into the draft, taken at each hide.
 */
#include "orders/reception/tfrm_jon011.h"

#include "core/files/daily_log.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "core/ui/plain_text_limit.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/vcl_color_qt.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/draft_binding.h"
#include "orders/reception/tfrm_com40.h"
#include "orders/reception/tfrm_jon01.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <exception>

namespace {

// An index into cboCuLevel, not the stored grade code: customerRecord adds one, so index 2 is
// saved as "03".
constexpr int kPlainGrade = 2;
constexpr int kCustomerSaveRight = 62;   // 060101
// One colour for each grade index from 0 to 5. The bounds in proc_GradeColor are written as
// numbers, so a change in the length of this table has to be made there too.
constexpr int kGradeColours[6] = {255, 4227327, 14150655, 1354447, 12632256, 51455};

// What a charge or an invitation came to, for the box shown once its work is done: empty
// when the request itself was refused (nothing is shown then).
QString outcomeOf(const ProcResult& result, const QString& noPageText, const QString& successText) {
    if (!result.sent)
        return QString();
    // The collected text is looked at before the page count, so a reply that brought both a
    // message and no page is told in the message's own words.
    if (!result.collected.isEmpty())
        return result.collected;
    if (result.pages == 0)
        return noPageText;
    return successText;
}

// Hands back a reference and not a copy, so the callers keep the ProcCall in a local variable that
// lives until RunProc has finished.
ProcCall& collectOutcome(ProcCall& call) {
    return call.malformedNotice(kMalformedReply, kBoxError).collectFailures(QString()).leaveCollected();
}

} // namespace

TfrmJON011::TfrmJON011(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    // proc_GradeColor shows the grade through the palette's Window colour, which is what this flag
    // makes the popup fill itself with.
    setAutoFillBackground(true);
    for (QWidget* title : std::initializer_list<QWidget*>{GradientLabelTitle, lblCuCntTotal, lblCuCancelR})
        dragBy(title);
    lblMileTitle->installEventFilter(this);
    // These are the fields whose Enter key eventFilter turns into a move to the next field.
    // meoCuWorMemo, the end of that chain, is not among them and keeps Enter for itself.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCuName, rdoCuGb1, rdoCuGb2, cxchM, cxchF, cboCuLevel,
                                                      cxcbAge, meoCuCCMemo})
        w->installEventFilter(this);
    for (QDoubleSpinBox* amount : {cxCurTotalMile, cxCurMileRefresh})
        amount->setGroupSeparatorShown(true);
    // A QDialog makes its push buttons auto-default, and Enter in a field could then click one of
    // them, for example start a charge, instead of moving on.
    for (QPushButton* button : {btnClose, cxButton1, btnMileCharge, cxBtnMileList, ButtonRecommandSMSSend,
                                cxBtnMileRefresh, ButtonMilePopupClose})
        button->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &TfrmJON011::btnCloseClick);
    connect(cxButton1, &QPushButton::clicked, this, &TfrmJON011::cxButton1Click);
    connect(btnMileCharge, &QPushButton::clicked, this, &TfrmJON011::btnMileChargeClick);
    connect(cxBtnMileRefresh, &QPushButton::clicked, this, &TfrmJON011::cxBtnMileRefreshClick);
    connect(ButtonMilePopupClose, &QPushButton::clicked, this, &TfrmJON011::ButtonMilePopupCloseClick);
    connect(cxBtnMileList, &QPushButton::clicked, this, &TfrmJON011::cxBtnMileListClick);
    connect(ButtonRecommandSMSSend, &QPushButton::clicked, this, &TfrmJON011::ButtonRecommandSMSSendClick);
    // The activated signal comes only from a choice made by the user, so setting an index from
    // code does not recolour the popup. All four combos share the handler, which reads cboCuLevel
    // alone: choosing an age just applies the grade's colour again.
    for (QComboBox* combo : {cboCuLevel, cxcbAge, cboInflow, cboSatisfy})
        connect(combo, &QComboBox::activated, this, &TfrmJON011::cboCuLevelClick);
    // The memos keep their limits as the edits of the popup's form did, counted in the code
    // page's bytes as the stored memo is.
    LimitPlainTextBytes(meoCuCCMemo, 200);
    LimitPlainTextBytes(meoCuWorMemo, 100);
    RefuseUncarriedCharactersIn(this);
    proc_CustomerInfoClear();
}

TfrmJON01* TfrmJON011::slotWindow() const { return orderWindow; }

// Puts back the state for no customer, which is not blank everywhere: the first kind, the plain
// grade, male and preset combo entries are chosen. Once bindDraft has run, the draft's customer is
// emptied along with the fields, so a call from a new place can lose the customer of an open
// order.
void TfrmJON011::proc_CustomerInfoClear() {
    edtCuName->clear();
    rdoCuGb1->setChecked(true);
    rdoCuGb2->setChecked(false);
    cboCuLevel->setCurrentIndex(kPlainGrade);
    lblCuCntTotal->setText(QStringLiteral("0 / 0"));
    lblCuCancelR->setText(QStringLiteral("0%"));
    chkCuSmsNo->setChecked(false);
    chkMileSmsNo->setChecked(false);
    lblCuMile->setText(QStringLiteral("0"));
    LabelJoinYN->clear();
    ButtonRecommandSMSSend->hide();
    meoCuCCMemo->clear();
    meoCuWorMemo->clear();
    // Needed beside the setCurrentIndex above, which does not run the combo's click handler.
    proc_GradeColor(kPlainGrade);
    cxCurTotalMile->setValue(0);
    cxCurMileRefresh->setValue(0);
    cxchM->setChecked(true);
    cxcbAge->setCurrentIndex(1);
    cboInflow->setCurrentIndex(1);
    cboSatisfy->setCurrentIndex(2);
    pnlSexAge->move(0, 93);
    pnlSexAge->show();
}

void TfrmJON011::proc_GradeColor(int gradeIndex) {
    // A combo with nothing chosen gives -1. An index outside the table leaves the present colour
    // as it is.
    if (gradeIndex < 0 || gradeIndex > 5)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, vclColorToQColor(kGradeColours[gradeIndex]));
    setPalette(p);
}

void TfrmJON011::cboCuLevelClick() {
    if (cboCuLevel->currentIndex() >= 0)
        proc_GradeColor(cboCuLevel->currentIndex());
}

void TfrmJON011::showEvent(QShowEvent* event) {
    ToolWindow<QDialog>::showEvent(event);
    raise();
    // The right is asked again at each showing, so the save button follows the rights in force at
    // that moment.
    cxButton1->setVisible(menuRight(kCustomerSaveRight));
}

void TfrmJON011::hideEvent(QHideEvent* event) {
    ToolWindow<QDialog>::hideEvent(event);
    pnlMileRefresh->hide();
    // Two ways of hiding keep the fields: hideAsWindow, which sets the flag, and a title emptied
    // before the hide, as btnCloseClick does. A plain hide() of a popup that still has its title
    // clears the customer.
    if (!hidingAsWindow_ && !windowTitle().isEmpty())
        proc_CustomerInfoClear();
}

void TfrmJON011::bindDraft(OrderDraft& draft) {
    // A repeated call with the same draft must not bind the widgets a second time.
    if (draft_ == &draft)
        return;
    // Only the address is kept and it is used at each later hide, so the draft has to live as long
    // as the popup can still be hidden.
    draft_ = &draft;
    using namespace draft_binding;
    text<DraftCustomer>(edtCuName, draft, &DraftCustomer::name);
    // One radio of the pair is enough, since the other is its opposite; the same goes for cxchM
    // below.
    checked<DraftCustomer>(rdoCuGb2, draft, &DraftCustomer::company);
    comboIndex<DraftCustomer>(cboCuLevel, draft, &DraftCustomer::gradeIndex);
    text<DraftCustomer>(meoCuWorMemo, draft, &DraftCustomer::riderMemo);
    text<DraftCustomer>(meoCuCCMemo, draft, &DraftCustomer::customerMemo);
    checked<DraftCustomer>(chkCuSmsNo, draft, &DraftCustomer::smsRefused);
    checked<DraftCustomer>(cxchM, draft, &DraftCustomer::male);
    comboIndex<DraftCustomer>(cxcbAge, draft, &DraftCustomer::ageIndex);
    label<DraftCustomer>(lblCuMile, draft, &DraftCustomer::mileage);
}

// The hide is told as HideToParent once hideEvent has emptied the popup. A popup being
// destroyed is no TfrmJON011 any more when its base hides it, so its labels are never read
// then.
bool TfrmJON011::event(QEvent* event) {
    if (event->type() == QEvent::HideToParent)
        passMileage();
    return ToolWindow<QDialog>::event(event);
}

// Copies the label's text into the draft as it stands. Before bindDraft there is no draft and
// nothing is passed.
void TfrmJON011::passMileage() {
    if (draft_)
        draft_->editCustomer([this](DraftCustomer& c) { c.mileage = lblCuMile->text(); });
}

// Qt delivers hideEvent inside hide(), so the flag covers exactly this one hide and is down again
// before anything else can hide the popup.
void TfrmJON011::hideAsWindow() {
    hidingAsWindow_ = true;
    hide();
    hidingAsWindow_ = false;
}

void TfrmJON011::btnCloseClick() {
    // Copied first because one branch below empties the title, while the board still has to be
    // told which popup was closed.
    const QString caption = windowTitle();
    OrderTabsHost* board = host<OrderTabsHost>();
    // While the board has a tab of this caption, the popup keeps its title and contents and can be
    // shown again as it was. Without a board or such a tab it gives up its title.
    if (!caption.isEmpty() && board && board->hasOrderTab(caption)) {
        hideAsWindow();
        if (mileageHistory && mileageHistory->isVisible())
            mileageHistory->close();
    } else {
        // The title goes before the hide: hideEvent then finds it empty and leaves the customer in
        // the fields. In the other order the fields, and the order's customer with them, would be
        // cleared.
        setWindowTitle(QString());
        hide();
    }
    if (board)
        board->markCustomerPopup(caption, false);
}

// A plain hide empties the popup, and the order's customer with it: every way the desk closes
// the popup must keep the customer the order shows, as "닫기" keeps it.
void TfrmJON011::reject() { btnCloseClick(); }

// Frees the popup for the slot's next use. The customer's fields are left filled; only the colour,
// the title and the two mileage buttons are reset, and showCustomer enables the buttons again.
void TfrmJON011::slotClosed() {
    hideAsWindow();
    proc_GradeColor(kPlainGrade);
    setWindowTitle(QString());
    btnMileCharge->setEnabled(false);
    cxBtnMileList->setEnabled(false);
}

bool TfrmJON011::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblMileTitle) {
        // The charge panel follows the mouse over its title while a button is held.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the title, which moves with the panel, so the grab point
        // stays fixed for the whole drag. Grabbed at (10, 5) and moved to (14, 5), the panel goes
        // 4 to the right and the mouse is over (10, 5) again.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            panelGrab_ = mouse->position().toPoint();
        else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            pnlMileRefresh->move(pnlMileRefresh->pos() + mouse->position().toPoint() - panelGrab_);
        // The title's events are only watched and still reach the label.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return ToolWindow<QDialog>::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QWidget* next = nullptr;
    // Enter goes to the radio that is checked, so that moving through the fields does not suggest
    // the other kind.
    if (watched == edtCuName)
        next = rdoCuGb1->isChecked() ? rdoCuGb1 : rdoCuGb2;
    else if (watched == rdoCuGb1 || watched == rdoCuGb2 || watched == cxchM || watched == cxchF)
        next = cboCuLevel;
    else if (watched == cboCuLevel || watched == cxcbAge)
        next = meoCuCCMemo;
    else if (watched == meoCuCCMemo)
        next = meoCuWorMemo;
    if (!next)
        return false;
    next->setFocus();
    // The key is used up here; otherwise the first memo would also take Enter as a new line.
    return true;
}

// Kind, SMS consent and sex are changed only by the codes tested here. With another or an empty
// code the widget keeps what it showed before, so whoever needs a clean start must clear the popup
// first.
void TfrmJON011::showCustomer(const CustomerFound& c, bool mayCharge) {
    edtCuName->setText(c.name);
    if (c.kind == QLatin1String("01"))
        rdoCuGb1->setChecked(true);
    else if (c.kind == QLatin1String("02"))
        rdoCuGb2->setChecked(true);
    cboCuLevel->setCurrentIndex(c.gradeIndex);
    lblCuCntTotal->setText(c.countsText());
    lblCuCancelR->setText(c.cancelRateText());
    lblCuMile->setText(c.mileage);
    meoCuCCMemo->setPlainText(c.counsellorMemo);
    if (c.smsConsent == QLatin1String("N"))
        chkCuSmsNo->setChecked(true);
    else if (c.smsConsent == QLatin1String("Y"))
        chkCuSmsNo->setChecked(false);
    if (c.sex == QLatin1String("M"))
        cxchM->setChecked(true);
    else if (c.sex == QLatin1String("F"))
        cxchF->setChecked(true);
    cxcbAge->setCurrentIndex(c.ageIndex);
    meoCuWorMemo->setPlainText(c.riderMemo);
    ButtonRecommandSMSSend->setVisible(!c.member);
    LabelJoinYN->setText(c.memberLabel);
    cxBtnMileList->setEnabled(true);
    btnMileCharge->setEnabled(mayCharge);
}

// Touches only the history button and the membership marks. The other fields stay, and
// btnMileChargeClick itself refuses a customer without a number.
void TfrmJON011::showUnregistered() {
    cxBtnMileList->setEnabled(false);
    ButtonRecommandSMSSend->show();
    LabelJoinYN->setText(QStringLiteral("비회원"));
}

CustomerRecord TfrmJON011::customerRecord() const {
    CustomerRecord c;
    c.name = edtCuName->text();
    c.kind = rdoCuGb2->isChecked() ? QStringLiteral("02") : QStringLiteral("01");
    // Two digits with a leading zero: index 0 gives "01" and index 5 gives "06". With nothing
    // chosen, index -1 gives "00".
    c.grade = QStringLiteral("%1").arg(cboCuLevel->currentIndex() + 1, 2, 10, QLatin1Char('0'));
    c.counsellorMemo = meoCuCCMemo->toPlainText();
    c.riderMemo = meoCuWorMemo->toPlainText();
    // The box means refusal, so the code is the reverse of the tick: ticked gives "N", as
    // showCustomer reads it.
    c.sms = chkCuSmsNo->isChecked() ? QStringLiteral("N") : QStringLiteral("Y");
    c.sex = cxchM->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    c.ageIndex = QString::number(cxcbAge->currentIndex());
    return c;
}

void TfrmJON011::cxButton1Click() {
    if (TfrmJON01* window = slotWindow())
        window->pnlCustomer->proc_CustomerSave();
}

void TfrmJON011::btnMileChargeClick() {
    TfrmJON01* window = slotWindow();
    if (!window)
        return;
    if (window->record.CustNo.isEmpty()) {
        ShowMessageBox(QStringLiteral("신규 미등록 고객은 마일리지 충전을 할 수 없습니다. 고객등록을 먼저 한 후에 "
                                      "마일리지 충전을 하세요!"),
                       kBoxInfo);
        return;
    }
    // Centred at each opening, as the panel may have been dragged elsewhere the last time.
    pnlMileRefresh->move((width() - pnlMileRefresh->width()) / 2, (height() - pnlMileRefresh->height()) / 2);
    window->pnlCustomer->proc_MileChargeCheck();
}

// Ends a busy state as well as opening the panel: it enables the popup and takes off one override
// cursor. Qt stacks these cursors, so each setOverrideCursor needs one restore of its own.
void TfrmJON011::showChargePanel() {
    cxCurTotalMile->setValue(double(qint64(groupedAmountOrZero(lblCuMile->text()))));
    pnlMileRefresh->show();
    pnlMileRefresh->raise();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfrmJON011::cxBtnMileRefreshClick() {
    TfrmJON01* window = slotWindow();
    if (!window)
        return;
    QString outcome;
    try {
        MileageCharge charge;
        charge.custNo = window->record.CustNo;
        charge.telephone = window->record.LastTelNo;
        // Made a whole number before it becomes text: QString::number on the double itself would
        // write 1000000 as "1e+06".
        charge.amount = QString::number(qint64(cxCurMileRefresh->value()));
        charge.orderNo = window->orderSlot.orderNo();
        charge.memo = ed_memo->text();
        charge.userId = g_UserInfo.UserId;
        charge.hdCode = g_UserInfo.HdCode;
        charge.brCode = g_UserInfo.BrCode;
        ProcCall call = mileageChargeCall(charge);
        outcome = outcomeOf(RunProc(collectOutcome(call)), QStringLiteral("마일리지 충전을 하는데 실패하였습니다."),
                            QStringLiteral("정상적으로 충전되었습니다."));
    } catch (const std::exception& e) {
        // The outcome is still empty here, so an exception is written to the log and no box
        // follows. The panel is closed and the customer read again all the same.
        WriteDailyLog(QStringLiteral("JON011[cxBtnMileRefreshClick]:") + QString::fromLocal8Bit(e.what()));
    }
    ed_memo->clear();
    pnlMileRefresh->hide();
    // The customer is looked up again whatever the outcome, and before the box, so the desk sees
    // the refreshed popup behind the message.
    window->pnlCustomer->proc_CustomerSelect(3, true);
    if (!outcome.isEmpty())
        ShowMessageBox(outcome, kBoxError);
}

void TfrmJON011::ButtonMilePopupCloseClick() { closeChargePanel(); }

// Drops an unfinished charge: amount, total and memo are emptied, so the next opening does not
// start with them.
void TfrmJON011::closeChargePanel() {
    pnlMileRefresh->hide();
    cxCurTotalMile->setValue(0);
    cxCurMileRefresh->setValue(0);
    ed_memo->clear();
    cxCurMileRefresh->setFocus();
}

void TfrmJON011::cxBtnMileListClick() {
    // Made at the first click and kept for later ones, which is why btnCloseClick tests the
    // pointer before using it.
    if (!mileageHistory)
        mileageHistory = new TfrmCom40(this);
    TfrmJON01* window = slotWindow();
    // A customer number of "0" counts as no customer, like an empty one.
    if (!window || window->record.CustNo.isEmpty() || window->record.CustNo == QLatin1String("0"))
        return;
    // The history takes the customer before it searches, since the search is given no customer of
    // its own.
    mileageHistory->takeCustomerOf(*window);
    mileageHistory->proc_MileageSearch();
    mileageHistory->move(geometry().center() - mileageHistory->rect().center());
    mileageHistory->show();
    mileageHistory->raise();
}

void TfrmJON011::ButtonRecommandSMSSendClick() {
    QString failure;
    try {
        const OrderLookupHost* board = host<OrderLookupHost>();
        // The number comes from the order window active on the board, not from slotWindow().
        // Without a board or an active order window it is empty, and inviteRefusal is still asked.
        const auto* active = qobject_cast<const TfrmJON01*>(board ? board->activeOrderWindow() : nullptr);
        const InviteRequest invite =
            inviteRequest(g_UserInfo.SenderTel, active ? active->draft.customer().callTel : QString(),
                          g_UserInfo.UserType, g_UserInfo.StCode, g_UserInfo.BrCode);
        // Refusals are settled before the wait cursor is set, so this early return has no cursor
        // to restore.
        if (const QString refusal = inviteRefusal(invite, g_UserInfo.UserType); !refusal.isEmpty()) {
            ShowMessageBox(refusal, kBoxInfo);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ProcCall call = inviteCall(invite);
        const QString sent = QStringLiteral("정상적으로 추천문자전송을 하였습니다.");
        failure = outcomeOf(RunProc(collectOutcome(call)), QStringLiteral("추천문자전송을 실패하였습니다."), sent);
        QApplication::restoreOverrideCursor();
        // Until here the variable holds any outcome, success included. The success text is shown
        // as information and then emptied, so that the error box at the end stays for real
        // failures.
        if (failure == sent) {
            ShowMessageBox(sent, kBoxInfo);
            failure.clear();
        }
    } catch (const std::exception& e) {
        // An exception from the request jumps over the restore above, and the wait cursor would
        // otherwise stay on.
        QApplication::restoreOverrideCursor();
        WriteDailyLog(QStringLiteral("JON011[ButtonRecommandSMSSendClick]:") + QString::fromLocal8Bit(e.what()));
    }
    if (!failure.isEmpty())
        ShowMessageBox(failure, kBoxError);
}
