#pragma once
// TFSign: the signature window. It hosts the pad link (and with it the serial port), shows
// the customer's strokes as they come, and lets the cashier confirm (Enter), ask for the
// signature again (Backspace) or cancel (Esc). Creating it loads the card firm's libraries,
// destroying it frees them.
#include "padlib/pad_window.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

namespace Ui {
class TFSign;
}

namespace zorvpad {

class TFWait;
class TzorvVTR;

// Modal result of the signature window when the pad's port is not open.
inline constexpr int kModalPortClosed = -3;

class TFSign : public PadWindow {
    Q_OBJECT
public:
    // netSwitch: Option.ini [SET] ZorvCommYN; "N" keeps the network library unloaded.
    explicit TFSign(const QByteArray& netSwitch, QWidget* parent = nullptr);
    ~TFSign() override;

    TzorvVTR& zorvVTR() { return *link_; }
    // Pad notifications go on to the wait window.
    void setWaitWindow(TFWait* wait) { wait_ = wait; }
    void setVersion(const QString& text);
    // Shows the window modally and asks the pad for a signature: 1 confirmed, 2 cancelled,
    // kModalPortClosed.
    int ShowSign(const QByteArray& message, int left, int top);

protected:
    bool previewKey(int key) override;
    void showEvent(QShowEvent* event) override;

private:
    using Action = void (TFSign::*)();
    // Runs a pad action now, or once the running pad request has ended.
    void act(Action action);
    void runDeferred();
    void requestSignature();
    void portClosed();
    void BT_OKClick();
    void BT_CANCELClick();
    void BT_RETRYClick();
    void zorvVTRRcvPinData(const QByteArray& sGB, const QByteArray& sData, int sLen);
    void zorvVTRMessage(const QByteArray& msg);

    std::unique_ptr<Ui::TFSign> ui;
    TzorvVTR* link_;
    QPointer<TFWait> wait_;
    QByteArray netSwitch_;
    // A pad request is running: re-sign and cancel wait for it, so no wait nests inside another.
    bool busy_ = false;
    Action deferred_ = nullptr;
};

} // namespace zorvpad
