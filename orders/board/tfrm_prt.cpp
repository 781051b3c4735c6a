#include "orders/board/tfrm_prt.h"

#include "core/files/daily_log.h"
#include "core/link/desk_proc.h"
#include "core/settings/startup_settings.h"
#include "orders/board/alert_rows.h"
#include "orders/board/board_order_link.h"
#include "orders/board/dispatch_requests.h"
#include "orders/board/tfrm_jon03.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <exception>

QPointer<Tfrm_PRT> frm_PRT;

namespace {

constexpr int kButtonWidth = 50;
const char* const kButtonId = "ID";

const QString kViewedProc = QStringLiteral("SP_CSC_0216_MOD_ORDER_VIEW");
const QString kViewedNotSaved = QStringLiteral("주문 확인을 저장하는데 실패하였습니다.\r\n");

// Typing into the grid does nothing: it is a list to click, not to edit or search.
class SwallowTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Tfrm_PRT::Tfrm_PRT(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_PRT = this;
    AdvStringGrid1->setColumnCount(kAlertColumnCount);
    AdvStringGrid1->setHorizontalHeaderLabels(alertHeaders());
    AdvStringGrid1->verticalHeader()->hide();
    for (int column = 0; column < kAlertColumnCount; ++column)
        AdvStringGrid1->setColumnHidden(column, alertColumnHidden(column));
    for (int column : {kAlertPrintButton, kAlertEditButton, kAlertConfirmButton})
        AdvStringGrid1->setColumnWidth(column, kButtonWidth);
    AdvStringGrid1->setRowCount(0);
    AdvStringGrid1->installEventFilter(new SwallowTyping(AdvStringGrid1));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}

void Tfrm_PRT::addAlert(const QStringList& row, int event) {
    proc_AlertAdd(row, event);
    // An event whose row was taken out again (its popup switch is off) only sounds.
    if (!isVisible() && AdvStringGrid1->rowCount() > 0)
        show();
}

QString Tfrm_PRT::cellText(int row, int column) const {
    const QTableWidgetItem* item = AdvStringGrid1->item(row, column);
    return item ? item->text() : QString();
}

int Tfrm_PRT::rowOfOrder(const QString& orderNo) const {
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        if (cellText(row, kAlertOrderNo) == orderNo)
            return row;
    return -1;
}

void Tfrm_PRT::proc_AlertAdd(const QStringList& fields, int event) {
    const QString orderNo = fields.value(orderColumns().orderNo);
    if (orderNo.isEmpty())
        return;
    int row = rowOfOrder(orderNo);
    if (row >= 0) {
        if (cellText(row, kAlertChangeCount) == fields.value(orderColumns().editCount))
            return;
    } else {
        row = 0;
        AdvStringGrid1->insertRow(row);
        proc_AlertButtonsSet(row, event);
    }
    writeCells(row, fields, event);
    const size_t kind = size_t(event - 1);
    if (kind < g_StartupSettings.alarmPopup.size() && g_StartupSettings.alarmPopup[kind] == QLatin1String("N"))
        AdvStringGrid1->removeRow(row);
}

void Tfrm_PRT::writeCells(int row, const QStringList& fields, int event) {
    const QStringList cells = alertCells(fields, event, AlertMasking::currentUser());
    for (int i = 0; i < cells.size(); ++i) {
        auto* item = new QTableWidgetItem(cells.at(i));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        AdvStringGrid1->setItem(row, kAlertFirstText + i, item);
    }
}

void Tfrm_PRT::proc_AlertButtonsSet(int row, int event) {
    if (!alertHasButtons(event))
        return;
    static const std::pair<int, const char*> buttons[] = {
        {kAlertPrintButton, "BTN1"}, {kAlertEditButton, "BTN2"}, {kAlertConfirmButton, "BTN3"}};
    static const QString captions[] = {QStringLiteral("인쇄"), QStringLiteral("수정"), QStringLiteral("확인")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(captions[i]);
        button->setProperty(kButtonId, QString::fromLatin1(buttons[i].second));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, &Tfrm_PRT::buttonClicked);
        AdvStringGrid1->setCellWidget(row, buttons[i].first, button);
    }
}

void Tfrm_PRT::buttonClicked() {
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    const QString id = button->property(kButtonId).toString();
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        for (int column : {kAlertPrintButton, kAlertEditButton, kAlertConfirmButton})
            if (AdvStringGrid1->cellWidget(row, column) == button) {
                AdvStringGrid1ControlClick(row, id);
                return;
            }
}

void Tfrm_PRT::AdvStringGrid1ControlClick(int row, const QString& buttonId) {
    if (row < 0 || row >= AdvStringGrid1->rowCount())
        return;
    const QString orderNo = cellText(row, kAlertOrderNo);
    const int event = cellText(row, kAlertEvent).toInt();
    // A new or changed order counts as seen by the store only once the server took it.
    if ((event == 1 || event == 2) && !proc_MarkOrderViewed(orderNo))
        return;
    AdvStringGrid1->removeRow(row);
    if (buttonId == QLatin1String("BTN1")) {
        if (ReceiptPrintHost* printer = host<ReceiptPrintHost>(); printer && !orderNo.isEmpty())
            printer->printReceipt(orderNo);
    } else if (buttonId == QLatin1String("BTN2")) {
        if (frm_JON03 && !frm_JON03->orderLink().selectOrderRow(orderNo).isEmpty())
            frm_JON03->pm_EditClick();
    }
    if (frm_JON03)
        frm_JON03->boardState.soundFlags.fill(false);
    if (AdvStringGrid1->rowCount() == 0)
        hide();
}

bool Tfrm_PRT::proc_MarkOrderViewed(const QString& orderNo) {
    if (orderNo.isEmpty())
        return false;
    try {
        ProcCall call = dispatchDeskCall(kViewedProc);
        call.set(u"orderNo", orderNo).set(u"viewed", QStringLiteral("Y")).dump(QStringLiteral("order_view")).refusalPrefix(QString());
        const ProcResult result = RunDeskProc(call);
        if (!result.sent)
            return false;
        if (result.pages == 0 && !result.malformed) {
            ShowMessageBox(kViewedNotSaved, kBoxError);
            return false;
        }
        return result.ok && result.pages > 0;
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("PRT[proc_MarkOrderViewed]:") + QString::fromUtf8(e.what()));
        return false;
    }
}
