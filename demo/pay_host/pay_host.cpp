/*
 * Takes one framed payment message from a connection and gives back at most one answer. serve
 * waits until the header and the whole payload are in the buffer, ReadPaymentRequest unpacks the
 * payload, AnswerPayment picks the outcome, and answerMessage lays out the bytes. Each exchange
 * ends with the connection closed, and nothing is remembered between messages, so the same message
 * gets the same outcome apart from its date and time.
 */
#include "demo/pay_host/pay_host.h"

#include "demo/pay_host/payment_check.h"
#include "demo/zorv_net/net_wire.h"

#include <QStringEncoder>
#include <QTcpSocket>
#include <QTextStream>

namespace {

constexpr char STX = 0x02, ETX = 0x03, SI = 0x0F, FS = 0x1C, GS = 0x1D;
constexpr qint64 kLimit = 1000000;
constexpr qint64 kShortAnswerAmount = 4444;
constexpr qint64 kSilentAmount = 5555;
constexpr int kAnswerTokens = 29;

QByteArray cp949(const QString& text) {
    QStringEncoder encoder("windows-949");
    return encoder.encode(text);
}

// The answer's tokens 1 to 29 (index 0 is token 1) and its closing text.
QByteArray answerMessage(const PaymentRequest& request, const QByteArray& code, const QString& text,
                         const QDateTime& now) {
    // Tokens not set below stay empty but still get their separator, so the later tokens keep
    // their places.
    QList<QByteArray> tokens(kAnswerTokens);
    const bool approved = code == "0000";
    tokens[0] = now.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    tokens[1] = code;
    tokens[2] = "001";
    tokens[3] = request.number;
    // Number "0042" approved on 7 March gives "3003070042"; a refusal leaves this token empty.
    tokens[4] =
        approved ? "30" + now.toString(QStringLiteral("MMdd")).toLatin1() + request.number : QByteArray();
    tokens[5] = now.toString(QStringLiteral("yyMMddhhmmss")).toLatin1();
    tokens[7] = "DEMO-MERCHANT-01";
    tokens[8] = cp949(QStringLiteral("벨모르카드"));
    tokens[9] = "01";
    tokens[10] = cp949(QStringLiteral("벨모르카드사"));
    tokens[11] = cp949(QStringLiteral("벨모르매입"));
    tokens[13] = approved ? "0" : "1";
    tokens[14] = cp949(text);
    // The answer head mirrors the request's, with "12" for an answer.
    QByteArray head = request.head;
    // Overwrites two characters in place, so the head keeps its length and the running number
    // stays where it was.
    head.replace(2, 2, "12");
    QByteArray m = STX + head + FS;
    // Token 9 (index 8) is closed by SI instead of FS.
    for (int t = 0; t < kAnswerTokens; ++t)
        m += tokens[t] + (t == 8 ? SI : FS);
    m += cp949(QStringLiteral("감사합니다")) + FS + "VELMOR DEMO" + ETX;
    return m;
}

// Field 11 (the amount) and field 18 (signature required) by their place among the FS
// tokens: field 9 is there only when field 7 asked for it.
void readFields(const QList<QByteArray>& tokens, PaymentRequest* r) {
    if (tokens.size() < 3 || tokens[2].isEmpty())
        return;
    // Field 10 sits at index 4 when field 9 is there, else at 3. The amount is then token 5 or 4,
    // and the signature flag token 12 or 11.
    const int field10 = QByteArray("1234@OP").contains(tokens[2].front()) ? 4 : 3;
    // Too few tokens leave the amount 0 and the signature not required.
    if (tokens.size() <= field10 + 8)
        return;
    r->amount = tokens[field10 + 1].toLongLong();
    r->signRequired = tokens[field10 + 8] == "Y";
}

} // namespace

PaymentRequest ReadPaymentRequest(const QByteArray& message) {
    PaymentRequest r;
    // What cannot be a framed message comes back with checkOk false, which AnswerPayment turns
    // into "8999".
    if (message.size() < 4 || message.front() != STX)
        return r;
    // Drops STX in front and the two check bytes behind: a message of 100 bytes gives a body of
    // 97, ETX included.
    const QByteArray body = message.mid(1, message.size() - 3);
    r.checkOk = body.endsWith(ETX) && payhost::messageCheck(body) == message.right(2);
    r.head = body.left(20);
    r.number = r.head.mid(14, 4);
    const qsizetype gs = body.indexOf(QByteArray(1, GS) + "GP");
    r.signAttached = gs >= 0;
    // The fields are split only up to the GS "GP" mark, so an FS byte in what follows it cannot
    // add tokens. Without the mark only the ETX is cut off.
    readFields((gs >= 0 ? body.left(gs) : body.chopped(1)).split(FS), &r);
    return r;
}

// The order of the tests decides. The two special amounts count only when the check matches, so a
// damaged message reading 5555 still gets "8999". A missing signature comes before the limit:
// 2,000,000 without its required signature is "8002", not "8001".
PaymentAnswer AnswerPayment(const PaymentRequest& request, const QDateTime& now) {
    if (request.checkOk && request.amount == kSilentAmount)
        return {false, QByteArray(), QByteArray()};
    if (request.checkOk && request.amount == kShortAnswerAmount)
        return {true, QByteArray(), QByteArray(1, STX) + "9999"};
    QByteArray code = "0000";
    QString text = QStringLiteral("정상승인");
    if (!request.checkOk) {
        code = "8999";
        text = QStringLiteral("전문 오류 - 체크 불일치");
    } else if (request.signRequired && !request.signAttached) {
        code = "8002";
        text = QStringLiteral("서명 누락 거래거절");
    } else if (request.amount >= kLimit) {
        code = "8001";
        text = QStringLiteral("한도초과 거래거절");
    }
    return {true, code, answerMessage(request, code, text, now)};
}

void PayHost::serve(QTcpSocket* socket, QByteArray& buffer) {
    // An incomplete header or payload leaves the buffer as it is, for a later call with more
    // bytes.
    if (buffer.size() < qsizetype(zorvnet::kHeaderSize))
        return;
    const bool known = buffer.startsWith(zorvnet::kMagic);
    bool lengthOk = false;
    const qsizetype length = buffer.mid(zorvnet::kHeaderSize - zorvnet::kLengthDigits, zorvnet::kLengthDigits)
                                 .toLongLong(&lengthOk);
    // Without the magic or a readable length there is no telling where the message ends, so the
    // connection is dropped.
    if (!known || !lengthOk) {
        socket->disconnectFromHost();
        buffer.clear();
        return;
    }
    if (buffer.size() < qsizetype(zorvnet::kHeaderSize) + length)
        return;
    const char op = buffer[4];
    const QByteArray kind = buffer.mid(4 + 1 + zorvnet::kModeSize, zorvnet::kKindSize).trimmed();
    const QByteArray payload = buffer.mid(zorvnet::kHeaderSize, length);
    // One message per connection: bytes after the first are dropped. The kind and the payload were
    // copied out above.
    buffer.clear();
    QTextStream out(stdout);
    QByteArray reply;
    if (op == zorvnet::kOpConfirm) {
        out << "CONFIRM " << kind << Qt::endl;
        reply = "OK";
    } else {
        const PaymentRequest request = ReadPaymentRequest(payload);
        const PaymentAnswer answer = AnswerPayment(request, QDateTime::currentDateTime());
        out << "MESSAGE " << request.number << ' ' << request.amount << ' '
            << (answer.answer ? (answer.code.isEmpty() ? QByteArray("SHORT") : answer.code)
                              : QByteArray("SILENT"))
            << Qt::endl;
        if (!answer.answer) {
            socket->disconnectFromHost();
            return;
        }
        reply = answer.bytes;
    }
    // The length goes first, padded with zeros. Qt sends what is still waiting to be written
    // before it closes the socket.
    socket->write(QByteArray::number(reply.size()).rightJustified(zorvnet::kLengthDigits, '0') + reply);
    socket->disconnectFromHost();
}
