#pragma once
// The rules of the SMS send dialog that need no window: the reservation time, which numbers
// count as mobile numbers, the failed-number report and the palette's items.
#include <QString>
#include <QStringList>

namespace sms {

struct Reservation {
    bool valid = true; // false: "예약" is checked and the time is not a real date and time
    QString text;      // "YYYYMMDDhhmm", or empty when "예약" is unchecked
};
// The date as "YYYYMMDD" with the hour and minute as two digits each. A time in the past is
// still a reservation: the server decides what it does with it.
Reservation reservationTime(bool reserved, const QString& day8, int hour, int minute);

// 10 or 11 characters beginning "01" (the number already without "-").
bool isMobileNumber(const QString& number);

// Each failed number followed by ",", a CR LF before the 1st, 6th, 11th ... number.
QString failedNumberList(const QStringList& numbers);
// What checked-rows sending reports when not every tried number went out.
QString partialSendReport(int tried, int sent, const QString& failedList);

// The most a message may hold, in bytes of the Korean code page: what the counter's caption
// "/ 90 Byte" promises.
constexpr int kSendDialogBytes = 90;
// The characters of the text the code page has no form for, each once, in order (a pair of
// surrogates is one character).
QStringList charactersWithoutForm(const QString& text);
// The text's length as the code page sends it: a character without a form goes as one "?".
int sentByteCount(const QString& text);
// Why a message cannot go out as it is, empty when it can: characters the code page cannot
// hold are named, and a message past kSendDialogBytes is told its length.
QString messageRefusal(const QString& message);

// The palette's tabs "특수문자" and "이모티콘", in order.
const QStringList& symbolItems();
const QStringList& emoticonItems();

} // namespace sms
