#include "orders/board/tfrm_jon15.h"

#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "orders/board/board_actions.h"
#include "orders/board/order_info.h"
#include "orders/board/tfrm_jon03.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <exception>

QPointer<Tfrm_JON15> frm_JON15;

namespace {

const QString kTitleCancel = QStringLiteral("  취소하기");
const QString kTitleCancelAdd = QStringLiteral("  취소+추가접수");
const QString kTitleCancelReAccept = QStringLiteral("  취소+재접수");
const QString kTitleCancelWait = QStringLiteral("  취소+대기");

constexpr int kReasonCount = 10;
constexpr int kReasonStoreChange = 8; // "4. 매장변경"
constexpr int kReasonOther = 5;       // "7. 기타": the user writes the reason

QString titleOf(int tag) {
    switch (tag) {
    case 6: return kTitleCancelAdd;
    case 0: return kTitleCancelReAccept;
    case 5: return kTitleCancelWait;
    default: return kTitleCancel;
    }
}

qint64 amountOf(const QString& text) {
    bool isNumber = false;
    const qint64 value = text.trimmed().toLongLong(&isNumber);
    return isNumber ? value : 0;
}

} // namespace

Tfrm_JON15::Tfrm_JON15(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(LabelCancleTitle);
    reasons_ = new QButtonGroup(this);
    for (int i = 0; i < kReasonCount; ++i)
        reasons_->addButton(findChild<QRadioButton*>(QStringLiteral("rbReason%1").arg(i)), i);
    connect(reasons_, &QButtonGroup::idClicked, this, [this] { rg_CancelchoiceClick(); });
    connect(ed_WhyCancel, &QLineEdit::returnPressed, this, &Tfrm_JON15::proc_CancelOrder);
    connect(sb_Cancel_comm, &QPushButton::clicked, this, &Tfrm_JON15::proc_CancelOrder);
    connect(sb_Cancel_Can, &QPushButton::clicked, this, &QWidget::hide);
    frm_JON15 = this;
}

int Tfrm_JON15::reasonIndex() const { return reasons_->checkedId(); }

void Tfrm_JON15::setReasonIndex(int index) {
    if (QAbstractButton* button = reasons_->button(index))
        button->setChecked(true);
}

void Tfrm_JON15::openFor(int tag, const TORDERINFO& order, const QString& destination, const QString& customerName,
                         BoardActionSite* site) {
    site_ = site;
    siteOwner_ = site ? site->dialogOwner() : nullptr;
    siteHadOwner_ = !siteOwner_.isNull();
    LabelCancleTitle->setText(titleOf(tag));
    if (QWidget* board = siteOwner_.data()) {
        const QPoint centre = board->mapToGlobal(board->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
    Mode = tag;
    ed_cancel_custnum->setText(order.GoodsName);
    ed_cancel_area->setText(
        groupedNumber(amountOf(order.GoodsPrice) + amountOf(order.ServiceFee) + amountOf(order.AgencyFee)));
    ed_cancel_custname->setText(customerName);
    ed_cancel_area2->setText(destination);
    // A text longer than its box shows from its start, where a place is named.
    for (QLineEdit* box : {ed_cancel_custnum, ed_cancel_custname, ed_cancel_area2})
        box->setCursorPosition(0);
    RbCheckBox1->setChecked(false);
    RbCheckBox1->setVisible(tag == 1);
    setReasonIndex(tag == 6 ? kReasonStoreChange : 0);
    rg_CancelchoiceClick();
    cb_CancelSMS->setChecked(false);
    OrderNo = order.OrderNo;
    OrderStatus = order.Status;
    show();
    raise();
    ed_WhyCancel->setFocus();
}

void Tfrm_JON15::rg_CancelchoiceClick() {
    const int index = reasonIndex();
    if (index == kReasonOther)
        ed_WhyCancel->clear();
    else if (QAbstractButton* button = reasons_->button(index))
        ed_WhyCancel->setText(button->text().mid(2).trimmed());
    if (isVisible())
        ed_WhyCancel->setFocus();
}

bool Tfrm_JON15::sendStep(const ProcCall& call, const QString& title) {
    const ProcResult result = RunProc(call);
    if (!result.sent) {
        ShowMessageBox(receiveErrorText(result), kBoxError);
        return false;
    }
    if (result.pages == 0) {
        ShowMessageBox(title + QStringLiteral("을(를) 실패하였습니다.") + QStringLiteral("\r\n") + result.failure,
                       kBoxError);
        return false;
    }
    return result.ok;
}

void Tfrm_JON15::proc_CancelOrder() {
    const QString reason = ed_WhyCancel->text().trimmed();
    if (reason.isEmpty()) {
        ShowMessageBox(QStringLiteral("취소사유을(를) 입력하세요"), kBoxInfo);
        ed_WhyCancel->setFocus();
        return;
    }
    const QString title = LabelCancleTitle->text().trimmed();
    try {
        ProcCall cancel(QStringLiteral("SP_CSC_0208_V_20130927"));
        cancel.set(u"orderNo", OrderNo)
            .set(u"reasonCode", QStringLiteral("%1").arg(reasonIndex() + 1, 2, 10, QLatin1Char('0')))
            .set(u"reasonText", reason)
            .set(u"userId", g_UserInfo.UserId)
            .set(u"currentStatus", OrderStatus)
            .dump(QStringLiteral("cancle_and_after"))
            .refusalPrefix(QString())
            .refusalCategory(kBoxInfo);
        if (!sendStep(cancel, title))
            return;
        const bool reAccept = title == kTitleCancelReAccept.trimmed();
        if (reAccept || title == kTitleCancelWait.trimmed()) {
            ProcCall after(QStringLiteral("SP_CSC_0209_V_20130927"));
            after.set(u"orderNo", OrderNo)
                .set(u"newStatus", reAccept ? QStringLiteral("11") : QStringLiteral("6"))
                .set(u"userId", g_UserInfo.UserId)
                .set(u"currentStatus", QStringLiteral("9"))
                .dump(QStringLiteral("cancle_and_after"))
                .refusalPrefix(QString())
                .refusalCategory(kBoxInfo);
            if (!sendStep(after, title))
                return;
        }
    } catch (const std::exception& e) {
        // Whether the server took the cancel is not known: the dialog stays with its input.
        ShowMessageBox(QStringLiteral("Jon15[proc_CancelOrder]Error : ") + QString::fromUtf8(e.what()), kBoxError);
        return;
    }
    ShowMessageBox(QStringLiteral("취소 되었습니다."), kBoxInfo);
    // A board that went meanwhile leaves the registered one.
    BoardActionSite* site = site_ && (siteOwner_ || !siteHadOwner_) ? site_ : nullptr;
    if (!site && frm_JON03)
        site = &frm_JON03->actionSite();
    if (site)
        site->refresh();
    hide();
    if (site)
        site->afterCancel(title == kTitleCancelAdd.trimmed());
}

bool cancelDialogRefuses() {
    if (!frm_JON15 || !frm_JON15->isVisible())
        return false;
    ShowMessageBox(QStringLiteral("상태변경창을 닫고 작업해 주세요"), kBoxInfo);
    frm_JON15->rg_Cancelchoice->setFocus();
    frm_JON15->show();
    frm_JON15->raise();
    return true;
}
