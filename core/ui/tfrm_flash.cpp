/*
 * Shows the two busy notices, a plain one and an overlay that counts down the seconds left for a
 * server answer. The plain notice animates its bar for as long as it is visible. The overlay is
 * driven by proc_OverlayShow, which switches the panel, wait cursor, bar and timer together;
 * running out of time and the cancel button both end through it. Each window clears its shared
 * pointer when it goes, so callers have to test the pointer before use.
 */
#include "core/ui/tfrm_flash.h"

#include "core/session/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmFlash* frmFlash = nullptr;
TfrmFlash3* frmFlash3 = nullptr;

namespace {

// Without a parent the window stays where it is.
void centreOnParent(QWidget* w) {
    QWidget* p = w->parentWidget();
    if (p)
        w->move(p->mapToGlobal(p->rect().center()) - w->rect().center());
}

QProgressBar* busyIndicator(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    // A range of 0 to 1 is the bar at rest; showing a notice sets 0 to 0, which Qt draws as a bar
    // in constant motion.
    bar->setRange(0, 1);
    return bar;
}

} // namespace

TfrmFlash::TfrmFlash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmFlash"));
    setWindowTitle(QStringLiteral("작업 처리 중입니다."));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("작업 처리 중입니다."), this);
    text->setAlignment(Qt::AlignCenter);
    progress = busyIndicator(this);
    layout->addWidget(text);
    layout->addWidget(progress);
    resize(260, 90);
}

// The notices die with the main window that owns them; the shared pointers must not outlive
// them, or the close sequence of a later main window closes freed memory.
TfrmFlash::~TfrmFlash() {
    if (frmFlash == this)
        frmFlash = nullptr;
}

void TfrmFlash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnParent(this);
    // Sets the result afresh at each show, so that one left by an earlier run does not linger.
    setResult(QDialog::Accepted);
    progress->setRange(0, 0);
}

void TfrmFlash::hideEvent(QHideEvent* event) {
    progress->setRange(0, 1);
    QDialog::hideEvent(event);
}

TfrmFlash3::~TfrmFlash3() {
    if (frmFlash3 == this)
        frmFlash3 = nullptr;
}

TfrmFlash3::TfrmFlash3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmFlash3"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    shaPrcMsg = new QFrame(this);
    shaPrcMsg->setObjectName(QStringLiteral("shaPrcMsg"));
    shaPrcMsg->setStyleSheet(QStringLiteral(
        "QFrame#shaPrcMsg { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c8dcf0); }"));
    auto* layout = new QVBoxLayout(shaPrcMsg);
    progress = busyIndicator(shaPrcMsg);
    lblMessage = new QLabel(QStringLiteral("서버에서 작업 처리 중 입니다."), shaPrcMsg);
    lblRltCnt = new QLabel(QStringLiteral("0"), shaPrcMsg);
    lblRltCnt->setObjectName(QStringLiteral("lblRltCnt"));
    auto* dataRow = new QHBoxLayout();
    lblDataCaption = new QLabel(QStringLiteral("Data수신 :"), shaPrcMsg);
    lblDataCount = new QLabel(QStringLiteral("0 / 0"), shaPrcMsg);
    dataRow->addWidget(lblDataCaption);
    dataRow->addWidget(lblDataCount);
    sbtnCancel = new QPushButton(QStringLiteral("작업취소하기"), shaPrcMsg);
    sbtnCancel->setObjectName(QStringLiteral("sbtnCancel"));
    layout->addWidget(progress);
    layout->addWidget(lblMessage);
    layout->addWidget(lblRltCnt);
    layout->addLayout(dataRow);
    layout->addWidget(sbtnCancel);
    outer->addWidget(shaPrcMsg);
    // The panel starts hidden and appears only through proc_OverlayShow.
    shaPrcMsg->hide();
    tmrLightUp = new QTimer(this);
    tmrLightUp->setObjectName(QStringLiteral("tmrLightUp"));
    tmrLightUp->setInterval(1000);
    connect(tmrLightUp, &QTimer::timeout, this, &TfrmFlash3::tmrLightUpTimer);
    connect(sbtnCancel, &QPushButton::clicked, this, &TfrmFlash3::sbtnCancelClick);
    resize(300, 160);
}

// Switches the panel inside the dialog, not the dialog window itself. The count goes into the
// label first, and the label is also where the timer reads the seconds left.
void TfrmFlash3::proc_OverlayShow(bool show, int count) {
    lblRltCnt->setText(QString::number(count));
    if (!show) {
        // Qt keeps override cursors as a stack: a show puts one on and a hide takes one off. With
        // none set this does nothing.
        QApplication::restoreOverrideCursor();
        tmrLightUp->stop();
        shaPrcMsg->hide();
        progress->setRange(0, 1);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblDataCaption->hide();
    lblDataCount->hide();
    lblDataCount->setText(QStringLiteral("0 / 0"));
    shaPrcMsg->show();
    progress->setRange(0, 0);
    centreOnParent(this);
    tmrLightUp->start();
}

// Takes one second off the number in the label. A count of 3 shows 2, then 1, and ends the overlay
// at the third tick; a count of 0 ends at the first.
void TfrmFlash3::tmrLightUpTimer() {
    const int left = lblRltCnt->text().toInt() - 1;
    lblRltCnt->setText(QString::number(left));
    if (left <= 0)
        proc_OverlayShow(false, 0);
}

void TfrmFlash3::sbtnCancelClick() {
    // Passing the label's own number leaves the count standing where it was stopped. The overlay
    // goes before the message box, which would otherwise wait under a running count-down.
    proc_OverlayShow(false, lblRltCnt->text().toInt());
    ShowMessageBox(QStringLiteral("서버에서 요청에 대한 응답을 받지 못했습니다. 다시한번 요청해 주세요!"),
                   QStringLiteral("QMLXI"));
}

void TfrmFlash3::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // Cleared at once, since the object itself lives on until the event loop deletes it.
    if (this == frmFlash3)
        frmFlash3 = nullptr;
    // Deletion is deferred because Qt is still working with this dialog while it handles the close
    // event.
    deleteLater();
}
