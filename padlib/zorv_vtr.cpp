/*
 * Runs the pad's serial protocol on one thread, with waits that pump events until a deadline.
 * Incoming bytes pass from ReceiveBytes to the receiver, which returns pen events and frames
 * through callbacks; HandleFrame checks and acknowledges a frame before its reply is handled.
 * Because the waits pump, all of this can happen inside a command still waiting for its answer.
 */
#include "padlib/zorv_vtr.h"

#include "padlib/pad_clock.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_frame.h"
#include "padlib/pad_serial_port.h"
#include "padlib/pad_text.h"
#include "padlib/sign_library.h"

#include <QList>
#include <QTimer>

namespace zorvpad {

namespace {

constexpr int kOpenPauseMs = 500;
constexpr int kCommandAnswerMs = 1000;
constexpr int kRawAnswerMs = 1500;
constexpr int kReplyPollMs = 50;
constexpr int kPendingIntervalMs = 50;

// The order sets WaitAnswer's result: 1 for the acknowledgement, 2 for the refusal.
const QByteArray kAnswerItems = kAckTriple + '^' + kNakTriple;

} // namespace

TzorvVTR::TzorvVTR(QObject* parent)
    : QObject(parent), port_(new PadSerialPort(this)), pendingTimer_(new QTimer(this)),
      optionsFile_(HostFolder() + QStringLiteral("Option.ini")) {
    connect(port_, &PadSerialPort::triggerAvail, this, &TzorvVTR::ComTriggerAvail);
    receiver_.onPenEvent = [this](const QByteArray& event) { handlePenEvent(event); };
    receiver_.onFrame = [this](const QByteArray& frame) { HandleFrame(frame); };
    pendingTimer_->setObjectName(QStringLiteral("PendingTimer"));
    pendingTimer_->setInterval(kPendingIntervalMs);
    connect(pendingTimer_, &QTimer::timeout, this, &TzorvVTR::PendingTimer);
    pendingTimer_->start();
}

TzorvVTR::~TzorvVTR() {
    pendingTimer_->stop();
    port_->close();
}

// An open port keeps its number: the new value is silently ignored until the port is closed.
void TzorvVTR::setComPort(int port) {
    if (port != comPort_ && !Open())
        comPort_ = port;
}

void TzorvVTR::setComSpeed(int baud) {
    if (baud != comSpeed_ && !Open())
        comSpeed_ = baud;
}

bool TzorvVTR::Open() const {
    return port_->isOpen();
}

void TzorvVTR::setOpen(bool open) {
    if (open && Open())
        return;
    if (open)
        port_->open(PortDevicePath(comPort_, optionsFile_), comSpeed_);
    else
        port_->close();
    // Runs after a failed open and after each close too; callers learn the outcome from Open().
    padClock().pause(kOpenPauseMs);
}

bool TzorvVTR::writePort(const QByteArray& bytes) {
    return port_->write(bytes);
}

bool TzorvVTR::SendCommand(int kind, const QByteArray& data) {
    if (!Open())
        return false;
    receiver_.reset();
    // Forget earlier replies here rather than when the wait starts: a pad that answers at once
    // sends its reply right behind the acknowledgement, before anyone waits for it.
    lastReplyCode_ = 0;
    const QByteArray bytes = CommandBytes(kind, data, panelSize_);
    if (bytes.isEmpty() || !writePort(bytes))
        return false;
    // Here false does not mean a failed send: the bytes went out, but this kind has no answer to
    // confirm it.
    if (!CommandAwaitsAnswer(kind)) {
        PumpMessages();
        return false;
    }
    // Either triple counts as an answer, so true also covers a refusal.
    if (WaitAnswer(kAnswerItems, '^', kCommandAnswerMs) == 0)
        return false;
    PumpMessages();
    return true;
}

int TzorvVTR::SendRawCommand(quint8 command, const QByteArray& data) {
    if (!Open())
        return -2;
    if (!writePort(MakeFrame(command, DollarData(data))))
        return -1;
    // The output gets up to 1500 ms to drain before the answer's own 1500 ms begins, so the call
    // can take about three seconds.
    const qint64 drainEnd = padClock().ticks() + kRawAnswerMs;
    while (!port_->outputEmpty() && padClock().ticks() < drainEnd)
        PumpMessages();
    const int answer = WaitAnswer(kAnswerItems, '^', kRawAnswerMs);
    PumpMessages();
    return answer > 0 ? answer : -1;
}

// Returns the 1-based position of the first listed item found in the captured bytes, or 0 at the
// deadline: items "ab^cd" with "xcd" received give 2. If several are present, the earliest in the
// list wins, not the earliest received.
int TzorvVTR::WaitAnswer(const QByteArray& items, char sep, int ms) {
    const QList<QByteArray> list = items.split(sep);
    capture_.clear();
    capturing_ = true;
    const qint64 end = padClock().ticks() + ms;
    for (;;) {
        for (int i = 0; i < list.size(); ++i) {
            if (capture_.contains(list[i])) {
                capture_.clear();
                capturing_ = false;
                return i + 1;
            }
        }
        if (padClock().ticks() >= end) {
            capturing_ = false;
            return 0;
        }
        PumpMessages();
    }
}

bool TzorvVTR::WaitReply(quint8 code, int ms) {
    const qint64 end = padClock().ticks() + ms;
    for (;;) {
        // Tested before the deadline, so a reply that came during SendCommand ends the wait at
        // once.
        if (lastReplyCode_ == code)
            return true;
        if (padClock().ticks() >= end)
            return false;
        PumpMessages();
        padClock().sleep(kReplyPollMs);
    }
}

void TzorvVTR::ComTriggerAvail(int count) {
    ReceiveBytes(port_->read(count));
}

void TzorvVTR::ReceiveBytes(const QByteArray& delivery) {
    for (const char b : delivery) {
        // Captured bytes are also fed to the receiver, so a reply right behind the acknowledgement
        // still becomes a frame.
        if (capturing_)
            capture_.append(b);
        receiver_.feedByte(b);
    }
    receiver_.endDelivery();
}

void TzorvVTR::HandleFrame(const QByteArray& frame) {
    if (frame.size() < kFrameOverhead)
        return;
    // The last two bytes are the check value, and the first byte is not covered: in a 20-byte
    // frame checkAt is 18 and bytes 1 to 17 are checked.
    const qsizetype checkAt = frame.size() - 2;
    if (FrameCrc(frame.mid(1, checkAt - 1)) != frame.mid(checkAt)) {
        notify("CRC", QByteArray());
        writePort(kNakTriple);
        return;
    }
    writePort(kAckTriple);
    const auto code = static_cast<quint8>(frame[4]);
    lastReplyCode_ = code;
    PumpMessages();
    // The last argument runs to the frame's end, check bytes included.
    handleReply(code, frame.mid(5, frame.size() - kFrameOverhead), frame.mid(5));
}

void TzorvVTR::PendingTimer() {
    if (pendingCode_.isEmpty())
        return;
    // Copied and cleared before notifying: a listener may pump events and bring the timer back
    // here, which would send the same notification twice.
    const QByteArray code = pendingCode_;
    const QByteArray data = pendingData_;
    pendingCode_.clear();
    pendingData_.clear();
    notify(code, data);
    PumpMessages();
}

// There is one slot, so a second notification set before the next tick replaces the first; an
// empty code means nothing is pending.
void TzorvVTR::setPending(const QByteArray& code, const QByteArray& data) {
    pendingCode_ = code;
    pendingData_ = data;
}

void TzorvVTR::notify(const QByteArray& code, const QByteArray& data) {
    emit OnRcvPinData(code, data, int(data.size()));
}

void TzorvVTR::message(const QByteArray& text) {
    emit OnMessage(text);
}

} // namespace zorvpad
