/*
 * Plays the pad's side of a serial line. onReadable feeds parseInput, which passes the host's
 * answers to onHostAnswer and its frames to takeFrame; a good frame may lead answerFrame to send a
 * reply. Pen events and frames go through the queue, where pump sends until a frame needs an
 * answer and then waits. Only a host answer releases that frame, as no timer runs here.
 * Acknowledgements and raw bytes skip the queue.
 */
#include "demo/pad_sim/pad_simulator.h"

#include "demo/device_line.h"

#include "demo/zorv_sign/vtr_sign_format.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace padsim {

namespace {

constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15, SYN = 0x16;
const QByteArray kAcks(3, ACK);
const QByteArray kNaks(3, NAK);
constexpr int kMaxTries = 3;
constexpr int kMaxWriteWaits = 200;

// The pad firmware's check: 0x8005 shifted right, from 0xFFFF, inverted; here table-driven so
// that the library's loop is checked against a second way of computing it.
const std::array<quint16, 256>& crcTable() {
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            quint16 c = quint16(i);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? quint16((c >> 1) ^ 0x8005) : quint16(c >> 1);
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// The low byte goes first: a value of 0x1234 is sent as 34 12. takeFrame compares the received
// bytes in the same order.
QByteArray check(const QByteArray& data) {
    quint16 crc = 0xFFFF;
    for (const char c : data)
        crc = quint16((crc >> 8) ^ crcTable()[(crc ^ quint8(c)) & 0xFF]);
    crc = quint16(~crc);
    QByteArray bytes;
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    return bytes;
}

// Pen events have no separators, so each number must fill exactly four digits: 38 gives "0038", -5
// gives "0000" and 12000 gives "9999".
QByteArray digits4(int v) {
    return QByteArray::number(qBound(0, v, 9999)).rightJustified(4, '0');
}

QList<PenLine> defaultStrokes() {
    return {{30, 150, 80, 40},   {80, 40, 120, 150},  {120, 150, 170, 60},
            {170, 60, 230, 140}, {230, 140, 300, 50}, {300, 50, 350, 120}};
}

} // namespace

QByteArray padFrame(quint8 code, const QByteArray& data) {
    // The length equals the bytes from the length field up to, but not including, ETX. With 20
    // data bytes it is 24 and the whole frame has 28, the len + 4 that takeFrame expects.
    const int len = int(data.size()) + 4;
    QByteArray body;
    body.append(char(len >> 8));
    body.append(char(len & 0xFF));
    body.append(char(0x04));
    body.append(char(code));
    body.append(data);
    body.append(ETX);
    return STX + body + check(body);
}

PadSimulator::PadSimulator(QObject* parent) : QObject(parent), strokes_(defaultStrokes()) {
    if (!openDeviceLine(B57600, master_, slave_, devicePath_))
        return;
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PadSimulator::onReadable);
}

PadSimulator::~PadSimulator() {
    // Deleted by hand before the line is closed; left to QObject's destructor, it would outlive
    // the descriptor it watches.
    delete notifier_;
    closeDeviceLine(master_, slave_);
}

void PadSimulator::sendPenLine(const PenLine& line) {
    enqueue(SYN + QByteArray("P") + digits4(line.x1) + digits4(line.y1) + digits4(line.x2) + digits4(line.y2),
            false);
}

void PadSimulator::sendPenClear() {
    enqueue(SYN + QByteArray("C") + QByteArray(16, '0'), false);
}

void PadSimulator::sendFrame(quint8 code, const QByteArray& data) {
    enqueue(padFrame(code, data), true);
}

void PadSimulator::sendRaw(const QByteArray& bytes) {
    write(bytes);
}

void PadSimulator::onReadable() {
    const QByteArray got = readDeviceLine(master_);
    // input_ keeps everything received for input(), while pending_ shrinks as it is parsed.
    input_.append(got);
    pending_.append(got);
    parseInput();
}

void PadSimulator::parseInput() {
    while (!pending_.isEmpty()) {
        const char first = pending_.front();
        if (pending_.startsWith(kAcks) || pending_.startsWith(kNaks)) {
            pending_.remove(0, 3);
            onHostAnswer(first == ACK);
        } else if (first == ACK || first == NAK) {
            if (pending_.size() < 3)
                return; // the rest of the triple is on its way
            // Only one byte goes, so a triple behind a stray byte is still found: 06 15 15 15
            // loses the 06 and then reads as a NAK.
            pending_.remove(0, 1);
        } else if (first == STX) {
            // False means the frame is not complete yet; its bytes stay in pending_ until more
            // arrive.
            if (!takeFrame())
                return;
        } else {
            pending_.remove(0, 1); // line noise
        }
    }
}

bool PadSimulator::takeFrame() {
    if (pending_.size() < 3)
        return false;
    const int len = (quint8(pending_[1]) << 8) | quint8(pending_[2]);
    if (pending_.size() < len + 4)
        return false;
    const QByteArray frame = pending_.left(len + 4);
    pending_.remove(0, len + 4);
    // The length is tested first because the data size below is len - 4. The frame has already
    // left pending_, so a bad one is dropped whole.
    if (len < 4 || check(frame.mid(1, len + 1)) != frame.right(2)) {
        ++badFrames_;
        if (answer_ != Answer::Silent)
            write(kNaks);
        return true;
    }
    const quint8 code = quint8(frame[4]);
    const QByteArray data = frame.mid(5, len - 4);
    frames_.append({code, data});
    // Emitted before the answer is chosen, so a directly connected slot that calls setAnswer
    // affects this very frame.
    emit frameReceived(code, data);
    if (answer_ == Answer::Silent)
        return true;
    write(answer_ == Answer::Nak ? kNaks : kAcks);
    // A frame answered with NAK is still recorded and reported, but gets no reply.
    if (answer_ == Answer::Ack)
        answerFrame(code, data);
    return true;
}

void PadSimulator::answerFrame(quint8 code, const QByteArray& data) {
    switch (code) {
    case 0xA0:
        sendFrame(0xA0, identity_);
        return;
    case 0xA2:
        // One byte is skipped, then come four digits of width and four of height: "103840192" sets
        // 384 by 192.
        if (data.size() >= 9)
            drawArea_ = QSize(data.mid(1, 4).toInt(), data.mid(5, 4).toInt());
        if (echoReplies_)
            sendFrame(0xA2, QByteArray());
        return;
    case 0xF6:
        if (echoReplies_)
            sendFrame(0xF6, QByteArray());
        return;
    case 0xA6:
    case 0xA7:
        // The key follows nine other bytes here, but opens the data of A5, whose signature goes
        // back under code A7.
        signFor(code, data.mid(9, vtrsign::kKeySize));
        return;
    case 0xA5:
        signFor(0xA7, data.left(vtrsign::kKeySize));
        return;
    case 0xF3:
        sendFrame(0xF5, replyData_.value(0xF5, "1234567890ABCDEF"));
        return;
    case 0xF8:
        sendFrame(0xF9, replyData_.value(0xF9, "FEDCBA0987654321"));
        return;
    case 0xC3:
        sendFrame(0xC5, replyData_.value(0xC5, "01012345678"));
        return;
    case 0xD3:
        sendFrame(0xD4, replyData_.value(0xD4, "VAK-0000000000000001"));
        return;
    case 0xC0:
        sendFrame(0xC0, replyData_.value(0xC0, "1234"));
        return;
    default:
        return;
    }
}

// Queues the pen lines before the signature, so the host receives them in that order. The
// signature is made from the same lines, scaled from the draw area to the format's grid.
void PadSimulator::signFor(quint8 replyCode, const QByteArray& key) {
    std::vector<vtrsign::Stroke> grid;
    // At least 1, since gx and gy divide by these sizes.
    const int w = qMax(1, drawArea_.width());
    const int h = qMax(1, drawArea_.height());
    // An x equal to the area's width would land on kWidth, one past the grid, so it is held at
    // kWidth - 1.
    auto gx = [w](int x) { return qBound(0, x * vtrsign::kWidth / w, vtrsign::kWidth - 1); };
    auto gy = [h](int y) { return qBound(0, y * vtrsign::kHeight / h, vtrsign::kHeight - 1); };
    for (const PenLine& line : strokes_) {
        sendPenLine(line);
        grid.push_back({gx(line.x1), gy(line.y1), gx(line.x2), gy(line.y2)});
    }
    const std::vector<uint8_t> sign = vtrsign::encode(key.toStdString(), grid);
    sendFrame(replyCode, QByteArray(reinterpret_cast<const char*>(sign.data()), qsizetype(sign.size())));
}

void PadSimulator::enqueue(const QByteArray& bytes, bool needsAnswer) {
    queue_.append({bytes, needsAnswer});
    pump();
}

// Pen events leave inFlight_ empty, so the loop runs on past them; a frame fills it and stops the
// loop.
void PadSimulator::pump() {
    while (inFlight_.isEmpty() && !queue_.isEmpty()) {
        const Outgoing next = queue_.takeFirst();
        write(next.bytes);
        if (next.needsAnswer) {
            inFlight_ = next.bytes;
            tries_ = 1;
        }
    }
}

void PadSimulator::onHostAnswer(bool ack) {
    ack ? ++acks_ : ++naks_;
    if (inFlight_.isEmpty())
        return;
    // The first sending counts as a try, so the third NAK gives the frame up and lets the queue
    // move on, just as an ACK would.
    if (ack || tries_ >= kMaxTries) {
        inFlight_.clear();
        pump();
        return;
    }
    ++tries_;
    write(inFlight_);
}

// Goes on after partial writes and waits up to 10 ms at a time while the line is full. The waits
// are counted over the whole call, which limits them to about two seconds. Without an open device
// nothing is written.
void PadSimulator::write(const QByteArray& bytes) {
    qsizetype done = 0;
    int waits = 0;
    while (done < bytes.size() && master_ >= 0) {
        const ssize_t put = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (put > 0) {
            done += put;
            continue;
        }
        if ((put < 0 && errno != EAGAIN && errno != EINTR) || ++waits > kMaxWriteWaits)
            return; // the host is not reading; a real pad would drop the bytes too
        pollfd pfd{master_, POLLOUT, 0};
        ::poll(&pfd, 1, 10);
    }
}

} // namespace padsim
