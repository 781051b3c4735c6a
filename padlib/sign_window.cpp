/*
 * Runs the modal signature dialogue on top of the pad link. ShowSign queues the first request so
 * that it runs inside exec(), where the link's waits can still deliver strokes, keys and clicks.
 * Retry and cancel go through act(), which postpones them while busy_ is set; OK is judged at
 * once. Pad notifications are passed on to the wait window when one is set.
 */
#include "padlib/sign_window.h"

#include "padlib/net_library.h"
#include "padlib/pad_box.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_log.h"
#include "padlib/pad_text.h"
#include "padlib/sign_library.h"
#include "padlib/wait_window.h"
#include "padlib/zorv_vtr.h"
#include "ui_sign_window.h"

#include <QColor>
#include <QList>
#include <QMetaObject>

#include <utility>

namespace zorvpad {

namespace {

const QColor kWindowColour(0x33, 0x66, 0x99); // 10053171, blue-grey

} // namespace

TFSign::TFSign(const QByteArray& netSwitch, QWidget* parent)
    : PadWindow(parent), ui(std::make_unique<Ui::TFSign>()), link_(new TzorvVTR(this)),
      netSwitch_(netSwitch) {
    ui->setupUi(this);
    setFixedSize(size());
    setPanelColour(this, kWindowColour);
    const QFont font = padFont(kPadFontFamily, 15, true);
    for (QWidget* w : QList<QWidget*>{ui->Pan_Msg1, ui->BT_RETRY, ui->BT_OK, ui->BT_CANCEL})
        w->setFont(font);
    ui->Lab_Ver->setFont(padFont("Arial", 11, false));
    ui->zorvVTR->setLink(link_);
    link_->setObjectName(QStringLiteral("zorvVTRLink"));
    // Strokes arrive in panel coordinates, so the link needs the widget's size as setupUi left it.
    link_->setPanelSize(ui->zorvVTR->size());
    connect(link_, &TzorvVTR::OnRcvPinData, this, &TFSign::zorvVTRRcvPinData);
    connect(link_, &TzorvVTR::OnMessage, this, &TFSign::zorvVTRMessage);
    connect(ui->BT_OK, &QPushButton::clicked, this, &TFSign::BT_OKClick);
    connect(ui->BT_CANCEL, &QPushButton::clicked, this, [this] { act(&TFSign::BT_CANCELClick); });
    connect(ui->BT_RETRY, &QPushButton::clicked, this, [this] { act(&TFSign::BT_RETRYClick); });
    installKeyPreview();

    LoadSignLibrary(HostFolder());
    link_->setCommType(TxCommType::ADSL);
    // The destructor repeats this test, so the network library is freed only by a window that
    // asked for it; keep the two alike.
    if (netSwitch_ != "N")
        LoadNetLibrary(HostFolder());
}

TFSign::~TFSign() {
    FreeSignLibrary();
    if (netSwitch_ != "N")
        FreeNetLibrary();
}

void TFSign::setVersion(const QString& text) {
    ui->Lab_Ver->setText(text);
}

int TFSign::ShowSign(const QByteArray& message, int left, int top) {
    ui->BT_RETRY->setVisible(true);
    ui->Pan_Msg1->setText(FromCp949(message));
    ui->Pan_Msg2->setText(QString());
    const QColor buttonFace = palette().color(QPalette::Button);
    setPanelColour(ui->Pan_Msg1, buttonFace);
    setPanelColour(ui->Pan_Msg2, buttonFace);
    link_->ClearSign();
    placeAt(left, top);
    // The request runs inside the window's own loop, so strokes show while it waits and a
    // closed port closes a window that has opened.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!link_->Open()) {
                portClosed();
                return;
            }
            link_->setIsdraw(true);
            requestSignature();
        },
        Qt::QueuedConnection);
    return exec();
}

bool TFSign::previewKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        act(&TFSign::BT_RETRYClick);
        return true;
    case Qt::Key_Escape:
        act(&TFSign::BT_CANCELClick);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Judged at once: a signature that arrives later must be seen before it is confirmed.
        BT_OKClick();
        return true;
    default:
        return false;
    }
}

void TFSign::showEvent(QShowEvent* event) {
    PadWindow::showEvent(event);
    ui->BT_OK->setFocus();
}

// One slot holds the postponed action and the latest wins: Backspace then Esc during a request
// leaves only the cancel.
void TFSign::act(Action action) {
    if (busy_) {
        deferred_ = action;
        return;
    }
    (this->*action)();
}

void TFSign::runDeferred() {
    // The slot is emptied before the call, because a retry starts another request that ends here
    // again; a slot still filled would repeat the retry without end.
    if (const Action action = std::exchange(deferred_, nullptr))
        (this->*action)();
}

void TFSign::requestSignature() {
    busy_ = true;
    link_->RequestSign();
    busy_ = false;
    runDeferred();
}

void TFSign::portClosed() {
    ShowPortNotOpenBox();
    done(kModalPortClosed);
}

void TFSign::BT_OKClick() {
    // With no signature data OK does nothing and the window stays open.
    if (link_->SignDataLen() > 0)
        done(kModalOk);
}

void TFSign::BT_CANCELClick() {
    // Sending the reset pumps events, so a further Esc or Backspace can arrive meanwhile; busy_
    // sends it to deferred_, where it is dropped. The send's result is ignored, so the window
    // closes as cancelled even if the pad does not answer.
    busy_ = true;
    link_->SendRawCommand(kCodeReset);
    busy_ = false;
    deferred_ = nullptr; // the window is closing: nothing else to do
    done(kModalCancel);
}

void TFSign::BT_RETRYClick() {
    // The port is tested again because it may have closed since the first request; the window then
    // ends with kModalPortClosed.
    if (!link_->Open()) {
        portClosed();
        return;
    }
    ui->BT_RETRY->setVisible(true);
    requestSignature();
}

void TFSign::zorvVTRRcvPinData(const QByteArray& sGB, const QByteArray& sData, int) {
    // A QPointer reads null once the wait window is deleted, so a late notification is simply
    // dropped.
    if (wait_)
        wait_->PadNotification(sGB, sData);
}

void TFSign::zorvVTRMessage(const QByteArray& msg) {
    WriteLog(LogItems({"Msg", msg}));
}

} // namespace zorvpad
