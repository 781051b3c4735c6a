#pragma once
// The SMS result tabs' rules without a window: their period presets and the hours in which
// the server's results may be asked for.
#include <QDate>
#include <QString>
#include <utility>

namespace sms {

// The presets in the order of their combo: "오늘" d to d + 1, "어제" d - 1 to d, "최근일주일"
// d - 7 to d, "최근한달" d - 31 to d, "1일~말일" the first to the last day of d's month.
std::pair<QDate, QDate> periodPreset(const QDate& day, int index);

// The results are open from 01:00 to 21:00 inclusive of the server time given as 14 digits;
// any other text keeps them closed.
bool resultsOpenAt(const QString& serverTime14);

} // namespace sms
