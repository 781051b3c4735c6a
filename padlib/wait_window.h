#pragma once
// TFWait: the message shown while the library waits for one pad reply (a PIN block, a
// cash-receipt number, VAK data, a new signature, any awaited command). It hears every pad
// notification, showing or not, and closes itself with OK when the awaited reply comes; Esc
// or its button close it with Cancel.
#include "padlib/pad_window.h"

#include <QByteArray>

#include <memory>

namespace Ui {
class TFWait;
}

namespace zorvpad {

inline constexpr int kModalOk = 1;
inline constexpr int kModalCancel = 2;

class TFWait : public PadWindow {
    Q_OBJECT
public:
    explicit TFWait(QWidget* parent = nullptr);
    ~TFWait() override;

    // Starts a wait: JBPASS, JSPASS, CASH, VAK, RESIGN, WAIT (with the awaited code as two
    // upper-case hex digits) or WAITTIME. From here on the awaited reply ends the wait, also
    // when it comes before the window shows.
    void BeginWait(const QByteArray& mode, const QByteArray& awaitedCode = QByteArray());
    // Shows the window modally with the message: kModalOk when the reply came, else kModalCancel.
    int ShowWait(const QByteArray& message);

    QByteArray WaitMode() const { return mode_; }
    QByteArray ResultData() const { return resultData_; }
    void ClearLastReply();
    QByteArray LastReplyCode() const { return lastCode_; }
    QByteArray LastReplyData() const { return lastData_; }

    // Every notification of the pad link comes here.
    void PadNotification(const QByteArray& code, const QByteArray& data);

protected:
    bool previewKey(int key) override;

private:
    void BT_CANCELClick();
    void received(const QByteArray& logTag, const QByteArray& data, bool keepData);
    void closeWith(int result);

    std::unique_ptr<Ui::TFWait> ui;
    QByteArray mode_;
    QByteArray awaited_;
    QByteArray resultData_;
    QByteArray lastCode_;
    QByteArray lastData_;
    bool armed_ = false;
    int earlyResult_ = 0;
};

} // namespace zorvpad
