/*
 * Shows the received calls on one tab and the missed calls on another. The call log is rebuilt
 * from g_CidCallLogList at each show and on request. The missed-call tab runs a countdown whose
 * remaining seconds live in the tag of Timer1, and at zero Timer1Timer calls proc_MissedCallLoad
 * and starts over. Page, check box and timer have to change together, which cxPageControl1Change
 * sees to.
 */
#include "devices/tfrm_jon02.h"

#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/ui/grid_view.h"
#include "core/ui/window_place.h"
#include "devices/cid_history.h"
#include "devices/cid_link.h"

#include <QTimer>

QPointer<Tfrm_JON02> frm_JON02;

namespace {

const QString kConnectFirst = QStringLiteral("CID 연결을 먼저 하셔야 합니다.");

GridColumn integerColumn(const QString& caption) {
    GridColumn c = GridColumn::text(caption, 40);
    c.format = GridColumn::Format::Integer;
    return c;
}

} // namespace

Tfrm_JON02::Tfrm_JON02(QWidget* owner, CidLink* link)
    : ToolWindow<QDialog>(owner), Timer1(new QTimer(this)), link_(callerIdLinkOr(link)) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(lblTitle);
    // One tick per second, so the number in the tag can be shown directly as seconds.
    Timer1->setInterval(1000);
    cidLogModel = new GridModel({GridColumn::text(QStringLiteral("대표번호"), 110),
                                 GridColumn::text(QStringLiteral("고객번호"), 110),
                                 GridColumn::text(QStringLiteral("접수일시"), 140),
                                 GridColumn::text(QStringLiteral("입력자"), 80)},
                                this);
    setupGridView(tvwCidLog, cidLogModel);
    GridColumn seconds = GridColumn::hidden(QStringLiteral("초"));
    seconds.format = GridColumn::Format::Integer;
    missingModel = new GridModel({integerColumn(QStringLiteral("No")), GridColumn::text(QStringLiteral("고객번호"), 110),
                                  GridColumn::text(QStringLiteral("일시"), 140),
                                  GridColumn::text(QStringLiteral("경과시간"), 80), seconds},
                                 this);
    setupGridView(cxGridMissing, missingModel);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton6, &QPushButton::clicked, this, &QWidget::hide);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this] { cxCheckBox1Click(); });
    connect(cxGridMissing, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { cxGridMissingCellDblClick(index.row()); });
    // The signals are connected by now, so if the form starts on another page this also runs
    // cxPageControl1Change; if page 0 is already current, nothing fires.
    cxPageControl1->setCurrentIndex(0);
    frm_JON02 = this;
}

void Tfrm_JON02::showEvent(QShowEvent* event) {
    ToolWindow<QDialog>::showEvent(event);
    centreOnOwner(this);
    proc_CidHistoryLoad();
}

void Tfrm_JON02::proc_CidHistoryLoad() {
    cidLogModel->clear();
    cidLogModel->setRecords(cidHistoryRows(g_CidCallLogList));
}

void Tfrm_JON02::proc_MissedCallLoad() {
    // Stops the countdown before anything else, so that no tick asks again while the message is
    // up. Restarting it is left to the caller, as Timer1Timer does.
    Timer1->stop();
    // A store whose calls come from a serial box or the control is connected already, and the
    // caller-ID server it does not use would bring no missed calls either: nothing to ask for.
    if (g_UserInfo.storeUser() && g_CidDeviceType.trimmed() != QLatin1String("1"))
        return;
    // The networked caller-ID box (idtCID) that would answer is never connected.
    ShowMessageBox(kConnectFirst, QStringLiteral("I"));
    link_.proc_CidConnect();
}

void Tfrm_JON02::cxButton1Click() {
    if (cxPageControl1->currentWidget() == cxTabSheet2)
        proc_MissedCallLoad();
    else
        proc_CidHistoryLoad();
}

// Tag and label are set together because Timer1Timer counts on from the tag, not from the label.
void Tfrm_JON02::showCountdown(int seconds) {
    setTag(Timer1, seconds);
    lblCount->setText(QString::number(seconds));
}

void Tfrm_JON02::cxPageControl1Change() {
    const bool missing = cxPageControl1->currentWidget() == cxTabSheet2;
    if (missing) {
        showCountdown(kCountdown);
        Timer1->start();
    } else {
        Timer1->stop();
    }
    // setChecked does not emit clicked, so cxCheckBox1Click does not run here and the timer has to
    // be started or stopped above.
    cxCheckBox1->setChecked(missing);
    cxCheckBox1->setVisible(missing);
    lblCount->setVisible(missing);
}

void Tfrm_JON02::Timer1Timer() {
    Timer1->stop();
    // With 5 in the tag, 4 is shown next; with 1 the result is 0, so the load runs and the count
    // returns to kCountdown.
    int seconds = tagOf(Timer1) - 1;
    if (seconds <= 0) {
        proc_MissedCallLoad();
        seconds = kCountdown;
    }
    // The timer was stopped on entry and goes on only while the box is checked; the number is
    // updated either way.
    if (cxCheckBox1->isChecked())
        Timer1->start();
    showCountdown(seconds);
}

void Tfrm_JON02::cxCheckBox1Click() {
    if (cxCheckBox1->isChecked()) {
        // Checking the box starts a full countdown again instead of resuming the old one.
        showCountdown(kCountdown);
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void Tfrm_JON02::cxGridMissingCellDblClick(int row) {
    // The view's row is translated into a record index first, since removeRecord works on records;
    // a negative result means there is nothing to remove.
    const int record = missingModel->recordOfRow(row);
    if (record >= 0)
        missingModel->removeRecord(record);
}
