#include "customers/sms_rules.h"

#include "core/text/codepage.h"

#include <QDate>
#include <QTime>

namespace sms {

Reservation reservationTime(bool reserved, const QString& day8, int hour, int minute) {
    if (!reserved)
        return {};
    const QString text =
        day8 + QStringLiteral("%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    bool digits = text.size() == 12;
    for (const QChar c : text)
        digits = digits && c.isDigit() && c.unicode() < 0x80;
    const bool valid = digits && QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd")).isValid() &&
                       QTime::fromString(text.mid(8), QStringLiteral("HHmm")).isValid();
    return {valid, valid ? text : QString()};
}

namespace {

// Each character of the text, a surrogate pair taken whole.
template <typename Visit>
void eachCharacter(const QString& text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        visit(text.mid(i, len));
        i += len - 1;
    }
}

bool hasForm(const QString& character) { return character.size() == 1 && cp949::hasForm(character.at(0)); }

} // namespace

QStringList charactersWithoutForm(const QString& text) {
    QStringList found;
    eachCharacter(text, [&found](const QString& c) {
        if (!hasForm(c) && !found.contains(c))
            found.append(c);
    });
    return found;
}

int sentByteCount(const QString& text) {
    int bytes = 0;
    eachCharacter(text, [&bytes](const QString& c) { bytes += hasForm(c) ? cp949::byteCount(c) : 1; });
    return bytes;
}

QString messageRefusal(const QString& message) {
    const QStringList foreign = charactersWithoutForm(message);
    if (!foreign.isEmpty())
        return QStringLiteral("문자로 보낼 수 없는 글자가 있습니다: %1\r\n지우거나 다른 글자로 바꾸어 주십시오.")
            .arg(foreign.join(QStringLiteral(" ")));
    const int bytes = sentByteCount(message);
    if (bytes > kSendDialogBytes)
        return QStringLiteral("문자 내용은 %1 Byte까지 보낼 수 있습니다. (지금 %2 Byte)")
            .arg(kSendDialogBytes)
            .arg(bytes);
    return {};
}

bool isMobileNumber(const QString& number) {
    return (number.size() == 10 || number.size() == 11) && number.startsWith(QLatin1String("01"));
}

QString failedNumberList(const QStringList& numbers) {
    QString list;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i % 5 == 0)
            list += QStringLiteral("\r\n");
        list += numbers.at(i) + QLatin1Char(',');
    }
    return list;
}

QString partialSendReport(int tried, int sent, const QString& failedList) {
    return QString::number(tried) + QStringLiteral("명중 ") + QString::number(sent) +
           QStringLiteral("명에게 SMS를 보냈습니다.\r\n[실패번호]\r\n") + failedList;
}

const QStringList& symbolItems() {
    static const QStringList items =
        QStringLiteral(
            "♥ ♡ ★ ☆ ♠ ♥ ◆ ♣ ♧ ☎ ㉿ ™ ℡ ∏ ♬ ♪ ☞ ♂ ♀ ▶ ▷ ● ■ ▲ ＼ ∑ ☜ ※ ∽ メ ▒ ♨ 『 』 ▣ ◈ ⊙ ▼ □ ○ ◀ ◁")
            .split(QLatin1Char(' '));
    return items;
}

const QStringList& emoticonItems() {
    static const QStringList items = QStringLiteral("^_^ ^0^ (/^^)/ ^o^~♬ *^^* ㅎ.ㅎ ^.~ ^▽^ (^^)γ (~^^)~ "
                                                    "=^.^= (*^o^*) ~_~ (♨_♨) (=_=;) ⊇.⊆ ⊙⊙ㆀ ⊙.⊙ "
                                                    "O_O (@.@) (*^}{^*) ⓛⓞⓥⓔ ↖(^▽^)↗ (♡.♡) (*_*) ♥.♥ ☞♡☜ "
                                                    "(/^o^)/♡ (=^▽^)/ (ノ^_^)ノ @-m-m-- >>------▷♡")
                                         .split(QLatin1Char(' '));
    return items;
}

} // namespace sms
