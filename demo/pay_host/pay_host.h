#pragma once
// The demo payment host: answers the payment messages that the stand-in network library
// brings (demo/zorv_net/net_wire.h) in the card firm's answer layout, and takes their
// completions. What it answers depends on the message, so one host serves every case:
//   - a message whose check does not match: refused, "8999";
//   - amount 4444: an answer of 5 bytes, too short to use;
//   - amount 5555: no answer, the connection is closed;
//   - a signature required (field 18 "Y") but none attached: refused, "8002";
//   - amount 1,000,000 or more: refused, "8001" (over the limit);
//   - anything else: approved, "0000", with an approval number made of the message number.
// Every message and completion is printed on one line of standard output ("MESSAGE", the
// running number, the amount, the answer code; "CONFIRM" and the kind), before the answer
// goes out, so that a test reading the lines sees what the host got.
#include "demo/web_server/loopback_server.h"

#include <QByteArray>
#include <QDateTime>

struct PaymentRequest {
    bool checkOk = false;
    QByteArray head;   // the first 20 characters of the body
    QByteArray number; // the running number, head characters 15-18
    qint64 amount = 0;
    bool signRequired = false;
    bool signAttached = false;
};

// Reads the framed request message (STX, body ending in ETX, check).
PaymentRequest ReadPaymentRequest(const QByteArray& message);

struct PaymentAnswer {
    bool answer = true; // false: close without answering
    QByteArray code;    // the answer code, or empty for the short answer
    QByteArray bytes;   // what goes back
};

PaymentAnswer AnswerPayment(const PaymentRequest& request, const QDateTime& now);

class PayHost : public LoopbackServer {
    Q_OBJECT
private:
    void serve(QTcpSocket* socket, QByteArray& buffer) override;
};
