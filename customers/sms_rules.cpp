#include "customers/sms_rules.h"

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
