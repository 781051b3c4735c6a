/*
 * Builds the Korean notice texts for four bulk changes and turns typed values into the form the
 * requests carry. The title and content functions only join their arguments, so the caller
 * supplies the user and the stamp. The value checks share cutBefore and wholeNumber: the unit is
 * cut off, the rest must parse as a whole number, and the outcome comes back as a Prepared holding
 * either a value or a refusal. Contents are built with kCrLf line ends, which noticeContent later
 * swaps for HTML breaks.
 */
#include "admin/bulk_change_texts.h"

#include "core/session/clock.h"

#include <QLocale>

namespace bulk {

namespace {

QString cutBefore(const QString& text, QChar mark) {
    const qsizetype at = text.indexOf(mark);
    return at >= 0 ? text.left(at) : text;
}

// Empty text, letters, decimals and numbers too large for 64 bits all give false, with *out set to
// 0.
bool wholeNumber(const QString& text, long long* out = nullptr) {
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    if (out)
        *out = n;
    return ok;
}

QString processor(const QString& user) { return QStringLiteral("처리자 : ") + user + kCrLf; }

} // namespace

// Only an exact "Y" counts; "N", "y" and an empty text all give the second word.
QString appliedWord(const QString& yn) {
    return yn == QLatin1String("Y") ? QStringLiteral("적용") : QStringLiteral("미적용");
}

QString openRestWord(const QString& yn) {
    return yn == QLatin1String("Y") ? QStringLiteral("영업") : QStringLiteral("휴식");
}

QString noticeStamp() {
    // One clock reading serves both parts, so date and time cannot fall on different sides of
    // midnight.
    const QDateTime now = Clock::now();
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), QLocale::LongFormat);
}

QString surchargeTitle(const QString& yn) { return QStringLiteral("할증요금 ") + appliedWord(yn) + QStringLiteral(" 처리"); }

QString surchargeContent(const QString& yn, const QString& user, const QString& stamp) {
    const QString x = appliedWord(yn);
    return processor(user) + QStringLiteral("할증요금이 ") + x + QStringLiteral(" 되었습니다. ") + kCrLf + stamp +
           QStringLiteral(" 시간 이후로 할증요금이 ") + x + QStringLiteral("됨을 알려드립니다.") + kCrLf;
}

QString delayTitle(const QString& minutes) { return QStringLiteral("추가지연시간 ") + minutes + QStringLiteral(" 분 증가"); }

QString delayContent(const QString& minutes, const QString& user, const QString& stamp) {
    return processor(user) + QStringLiteral("추가지연시간이 ") + minutes + QStringLiteral(" 분 증가 되었습니다.") + kCrLf +
           stamp + QStringLiteral(" 시간 이후로 변경됨을 알려드립니다.") + kCrLf +
           QStringLiteral("※ 조리시간을 사용하지 않거나 변경 후 0분 보다 작은 가맹점은 처리되지 않았습니다.") + kCrLf;
}

QString extraFeeTitle(const QString& amount, const QString& rate) {
    return QStringLiteral("추가할증요금 ") + amount + QStringLiteral("원, ") + rate + QStringLiteral("% 증가");
}

QString extraFeeContent(const QString& amount, const QString& rate, const QString& user, const QString& stamp) {
    return processor(user) + QStringLiteral("배달대행 접수시 배달대행료에  ") + amount + QStringLiteral("원, ") + rate +
           QStringLiteral("% 추가됨을 알려드립니다. ") + kCrLf + stamp + QStringLiteral(" 시간 이후로 변경됨을 알려드립니다. ") +
           kCrLf;
}

QString openRestTitle() { return QStringLiteral("배달가맹점 배달가능상태 변경"); }

QString openRestContent(const QString& yn, const QString& user, const QString& stamp) {
    return processor(user) + QStringLiteral("배달가맹점 배달가능상태가 ") + openRestWord(yn) +
           QStringLiteral(" 으로 변경되었습니다. ") + kCrLf + stamp + QStringLiteral(" 시간 이후로 변경됨을 알려드립니다. ") +
           kCrLf;
}

Prepared delayMinutes(const QString& text) {
    const QString minutes = cutBefore(text, QChar(u'분'));
    long long n = 0;
    if (!wholeNumber(minutes, &n) || n == -1)
        return {QString(), kBadDelay};
    return {minutes, QString()};
}

QString delaySent(const QString& minutes) {
    QString s = minutes;
    return s.remove(QLatin1Char('-'));
}

// "1,500원" is cut to "1,500" and then loses its comma, giving "1500". toLongLong accepts no
// separators, so the comma must go before the check. "0" passes.
Prepared extraAmount(const QString& text) {
    const QString amount = cutBefore(text, QChar(u'원')).remove(QLatin1Char(','));
    long long n = 0;
    if (!wholeNumber(amount, &n) || n < 0)
        return {QString(), kBadAmount};
    return {amount.trimmed(), QString()};
}

Prepared extraRate(const QString& text) {
    const QString rate = cutBefore(text, QLatin1Char('%'));
    long long n = 0;
    if (!wholeNumber(rate, &n) || n < 0)
        return {QString(), kBadRate};
    return {rate.trimmed(), QString()};
}

// Text that is no number gives no message, because this check speaks only about the range.
QString rateCellMessage(const QString& text) {
    long long n = 0;
    if (wholeNumber(text, &n) && (n < 0 || n > 100))
        return kRateRange;
    return QString();
}

// The reason text is appended after the replacement, so line ends inside it stay as they are.
QString noticeContent(const QString& content, const QString& reasonText) {
    QString joined = content;
    return joined.replace(kCrLf, QStringLiteral("<br><br>")) + reasonText;
}

// Codes A1 and B2 give "A1,B2,"; an empty list gives an empty text.
QString storeCodeList(const QStringList& codes) {
    QString list;
    for (const QString& c : codes)
        list += c + QLatin1Char(',');
    return list;
}

} // namespace bulk
