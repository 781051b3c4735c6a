#pragma once
// Splits the pad's byte stream into pen events and frames. Bytes come in deliveries (what one
// read of the port returned); pen events are handed over as their last byte arrives, a frame
// only once the whole delivery has been taken in, and whatever followed the frame in that
// delivery is dropped, as the pad sends one frame and then waits for our answer.
#include <QByteArray>

#include <functional>

namespace zorvpad {

class PadReceiver {
public:
    enum State { Idle = 0, StxSeen = 1, LengthKnown = 2 };

    std::function<void(const QByteArray& event)> onPenEvent; // the 17 characters after SYN
    std::function<void(const QByteArray& frame)> onFrame;    // STX .. check

    void feedByte(char b);
    // Ends one delivery: hands over a frame that is complete by now.
    void endDelivery();
    void feed(const QByteArray& delivery);
    void reset();

    int state() const { return state_; }
    int expectedLength() const { return expected_; }
    const QByteArray& buffer() const { return buffer_; }

private:
    void takeLength();

    int state_ = Idle;
    int expected_ = 0;
    QByteArray buffer_;
};

} // namespace zorvpad
