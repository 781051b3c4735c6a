#pragma once
// The texts and values of the bulk reception changes: each change's notice title and content,
// the checks and preparation of its value, and what the notice composer sends. No window.
#include <QString>
#include <QStringList>

namespace bulk {

inline const QString kCrLf = QStringLiteral("\r\n");

// "적용" / "미적용", "영업" / "휴식" for a "Y" / "N" value.
QString appliedWord(const QString& yn);
QString openRestWord(const QString& yn);

// Date and time of a notice: the program's clock in the system's short date and long time.
QString noticeStamp();

QString surchargeTitle(const QString& yn);
QString surchargeContent(const QString& yn, const QString& user, const QString& stamp);
QString delayTitle(const QString& minutes);
QString delayContent(const QString& minutes, const QString& user, const QString& stamp);
QString extraFeeTitle(const QString& amount, const QString& rate);
QString extraFeeContent(const QString& amount, const QString& rate, const QString& user, const QString& stamp);
QString openRestTitle();
QString openRestContent(const QString& yn, const QString& user, const QString& stamp);

// A value prepared for sending, or the text that refuses it.
struct Prepared {
    QString value;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

inline const QString kBadDelay = QStringLiteral("추가지연시간이 잘못 입력되거나 입력되지 않았습니다.");
inline const QString kBadAmount = QStringLiteral("배달대행료 추가금액이 잘못 입력되거나 입력되지 않았습니다.");
inline const QString kBadRate = QStringLiteral("배달대행료 추가할증비율이 잘못 입력되거나 입력되지 않았습니다.");
inline const QString kRateRange = QStringLiteral("배달대행료 추가할증비율은 0~100 사이입니다.");

// The minutes text cut before "분"; not a whole number, or exactly -1, is refused. The value
// keeps a "-" here; the sent value and the content drop it (delaySent).
Prepared delayMinutes(const QString& text);
QString delaySent(const QString& minutes);
// The amount cut before "원" without its separators; the rate cut before "%". Each must be a
// whole number of at least 0.
Prepared extraAmount(const QString& text);
Prepared extraRate(const QString& text);
// A rate typed into a store row: the range message when outside 0 to 100, else nothing.
QString rateCellMessage(const QString& text);

// The notice's content as sent: each CR LF turned into "<br><br>", the reason text after it.
QString noticeContent(const QString& content, const QString& reasonText);

// The store code list of the one-setting requests: each code followed by ",".
QString storeCodeList(const QStringList& codes);

} // namespace bulk
