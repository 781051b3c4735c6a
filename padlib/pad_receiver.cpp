#include "padlib/pad_receiver.h"

#include "padlib/pad_frame.h"
#include "padlib/pad_serial_port.h"

namespace zorvpad {

void PadReceiver::feedByte(char b) {
    buffer_.append(b);
    if (state_ == Idle && buffer_.front() == kSYN) {
        if (buffer_.size() < kPenEventSize)
            return;
        const QByteArray event = buffer_.mid(1, kPenEventSize - 1);
        buffer_.clear();
        if (onPenEvent)
            onPenEvent(event);
        return;
    }
    if (state_ == Idle && b == kSTX) {
        state_ = StxSeen;
        expected_ = 0;
        buffer_ = QByteArray(1, kSTX);
        return;
    }
    if (state_ == Idle && (buffer_.contains(kAckTriple) || buffer_.contains(kNAK))) {
        reset();
        return;
    }
    if (state_ == StxSeen && buffer_.size() >= 3)
        takeLength();
}

void PadReceiver::takeLength() {
    if (buffer_.front() != kSTX) {
        reset();
        return;
    }
    const int len = 256 * static_cast<quint8>(buffer_[1]) + static_cast<quint8>(buffer_[2]);
    // A length the input buffer could never hold (or too short for the frame's own fields) is
    // line noise, not a frame: waiting for it would deafen the link until the next command.
    if (len < 4 || len + 4 > kInputBufferSize) {
        reset();
        return;
    }
    state_ = LengthKnown;
    expected_ = len;
}

void PadReceiver::endDelivery() {
    if (state_ != LengthKnown || buffer_.size() < expected_ + 4)
        return;
    const QByteArray frame = buffer_.left(expected_ + 4);
    reset();
    if (onFrame)
        onFrame(frame);
}

void PadReceiver::feed(const QByteArray& delivery) {
    for (const char b : delivery)
        feedByte(b);
    endDelivery();
}

void PadReceiver::reset() {
    state_ = Idle;
    expected_ = 0;
    buffer_.clear();
}

} // namespace zorvpad
