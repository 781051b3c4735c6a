/*
 * Plays a serial caller-ID box: a ring is turned into the bytes of one box type and written to the
 * master end of a pseudo-terminal, whose slave end a host opens as its port. The frames are built
 * by free functions that keep no state, while the object owns both descriptors from construction
 * to destruction. Rings come by direct call or as command messages, and both ways end in the same
 * ring methods.
 */
#include "demo/cid_box/cid_box_simulator.h"

#include "demo/device_line.h"
#include "platform/user_scope.h"

#include <QTimer>

namespace cidbox {

namespace {
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr int kSplitParts = 3;
constexpr int kSplitPauseMs = 30;
constexpr int kOverLongDigits = 1100;
} // namespace

QByteArray frameOf(int type, const QByteArray& number) {
    switch (type) {
    case 2:
        return QByteArray(1, kStx) + "1I" + number + QByteArray(1, kEtx);
    case 3:
        return "DATE 1215 TIME 1030\r\nNumber: " + number + "\r\n";
    case 4:
        return "[1" + QByteArray(1, char(number.size())) + number + "]";
    default:
        return QByteArray();
    }
}

QByteArray overLongFrameOf(int type) {
    const QByteArray digits(kOverLongDigits, '7');
    // One length byte cannot hold 1100, so the type 4 frame announces 10 digits and then carries
    // all 1100.
    if (type == 4)
        return "[1" + QByteArray(1, char(10)) + digits + "]";
    return frameOf(type, digits);
}

QString commandName(const QString& home) { return QStringLiteral("velmor-cid-box-") + userFolderHash(home); }

CidBoxSimulator::CidBoxSimulator(int type, QObject* parent) : QObject(parent), type_(type) {
    openDeviceLine(0, master_, slave_, devicePath_);
    connect(&commands_, &LocalMessageServer::messageReceived, this, &CidBoxSimulator::command);
}

CidBoxSimulator::~CidBoxSimulator() { closeDeviceLine(master_, slave_); }

void CidBoxSimulator::sendRaw(const QByteArray& bytes) {
    if (master_ >= 0 && !bytes.isEmpty())
        (void)::write(master_, bytes.constData(), size_t(bytes.size()));
}

void CidBoxSimulator::ring(const QByteArray& number) { sendRaw(frameOf(type_, number)); }

void CidBoxSimulator::ringSplit(const QByteArray& number) {
    const QByteArray frame = frameOf(type_, number);
    // Rounded up so that three parts cover the whole frame: 14 bytes give (14 + 2) / 3 = 5, sent
    // as 5, 5 and 4. Rounding down would give 4 and lose the last two bytes.
    const qsizetype part = (frame.size() + kSplitParts - 1) / kSplitParts;
    for (int i = 0; i < kSplitParts; ++i)
        QTimer::singleShot(i * kSplitPauseMs, this, [this, piece = frame.mid(i * part, part)] { sendRaw(piece); });
}

void CidBoxSimulator::ringOverLong() { sendRaw(overLongFrameOf(type_)); }

bool CidBoxSimulator::listenForCommands(const QString& home, QString* error) {
    if (commands_.listen(commandName(home)))
        return true;
    if (error)
        *error = commands_.errorString();
    return false;
}

void CidBoxSimulator::command(quint32 word, const QByteArray& data) {
    switch (word) {
    case kRing:
        ring(data);
        break;
    case kRingSplit:
        ringSplit(data);
        break;
    case kRingOverLong:
        ringOverLong();
        break;
    default:
        break;
    }
}

} // namespace cidbox
