/*
 * Builds the bytes and texts that go to the pad. CommandBytes turns a kind into a finished frame
 * through a table whose order must match PadCommandKind. PrintText and MakeTransactionKey only
 * prepare data and frame nothing themselves.
 */
#include "padlib/pad_commands.h"

#include "padlib/pad_frame.h"
#include "padlib/pad_text.h"

#include <QFile>
#include <QFileInfo>

namespace zorvpad {

namespace {

struct CommandEntry {
    quint8 code;
    bool takesData;
};

// Indexed by kind; kinds 3, 5, 11 and 12 are built specially below.
constexpr CommandEntry kCommandTable[] = {
    {0xF3, false}, {0xF8, false},          {0xC3, false},          {kCodeDrawArea, true}, {0xA3, true},
    {0xA5, true},  {0xA6, true},           {0xA7, true},           {0xF4, true},          {kCodeReset, false},
    {0xC0, true},  {0x00, false},          {0x00, false},          {0xD3, false},         {0xF1, true},
    {0xF2, true},  {kCodeIdentity, false}, {kCodeIdentity, false},
};
constexpr int kCommandCount = int(sizeof(kCommandTable) / sizeof(kCommandTable[0]));

// Zeros fill the field from the left: 320 gives "0320".
QByteArray fourDigits(int value) {
    return QByteArray::number(value).rightJustified(4, '0', true);
}

constexpr qint64 kMaxPrintPicture = 0xFFFF;

} // namespace

QByteArray CommandBytes(int kind, const QByteArray& data, QSize panel) {
    if (kind < 0 || kind >= kCommandCount)
        return QByteArray();
    // The bare triples must leave before the table is used, as their entries there are only
    // placeholders that keep later kinds in position.
    if (kind == kCmdBareAck)
        return kAckTriple;
    if (kind == kCmdBareNak)
        return kNakTriple;
    const CommandEntry& entry = kCommandTable[kind];
    QByteArray payload;
    // A panel of 320 by 240 gives "103200240"; the caller's data is ignored for this kind.
    if (kind == kCmdDrawArea)
        payload = "1" + fourDigits(panel.width()) + fourDigits(panel.height());
    else if (kind == kCmdReSign)
        payload = PadRight(data, 32);
    else if (entry.takesData)
        payload = data;
    return MakeFrame(entry.code, payload);
}

bool CommandAwaitsAnswer(int kind) {
    return kind != kCmdBareAck && kind != kCmdBareNak;
}

// The text is assigned only on success, so a false result leaves the caller's value untouched. A
// named picture that does not exist is no failure: the text is then printed alone.
bool PrintText(const QByteArray& data, const QByteArray& option, const QString& bmpPath,
               const QByteArray& parameter, QByteArray* text) {
    if (data.isEmpty())
        return false;
    QByteArray result = "PT" + DollarData(data);
    if (!bmpPath.isEmpty() && QFileInfo::exists(bmpPath)) {
        QFile file(bmpPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bmp = file.readAll();
        // The block's length field has two bytes; a bigger picture would wrap it and the
        // pad would print garbage.
        if (bmp.isEmpty() || bmp.size() > kMaxPrintPicture)
            return false;
        QByteArray block = "PF" + PadRight(option, 1) + PadRight(parameter, 4);
        // High byte first: a picture of 1000 bytes is written as 03 E8.
        block.append(static_cast<char>((bmp.size() >> 8) & 0xFF));
        block.append(static_cast<char>(bmp.size() & 0xFF));
        result = block + bmp + result;
    }
    *text = result;
    return true;
}

// The parts are 8, 12 and 12 characters long. A Sunday the 10th at 09:05:07.045 gives
// "010090507045" as the middle part: weekday, day, time and milliseconds.
QByteArray MakeTransactionKey(const QByteArray& reqData, const QDateTime& now) {
    const QByteArray record = PadRight(reqData.mid(6, 8), 8);
    const int weekday = now.date().dayOfWeek() % 7; // Sunday 0 .. Saturday 6
    const QByteArray clock =
        QByteArray::number(weekday) + now.toString(QStringLiteral("ddhhmmsszzz")).toLatin1();
    const QByteArray stamp = now.toString(QStringLiteral("yyMMddhhmmss")).toLatin1();
    return record + PadRight(clock, 12) + stamp;
}

} // namespace zorvpad
