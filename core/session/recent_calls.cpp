#include "core/session/recent_calls.h"

#include "core/text/codepage.h"
#include "core/text/date_text.h"
#include "core/link/envelope.h"
#include "core/files/log.h"
#include "core/settings/paths.h"

#include <QFile>

QString businessDayStart() {
    return BusinessDate(QStringLiteral("yyyy-mm-dd")) + QStringLiteral(" 09:00:00");
}

bool proc_CallListBusinessDay() {
    QFile file(g_CidMonthLogPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString start = businessDayStart();
    const QStringList lines = cp949::decode(file.readAll()).split(QLatin1Char('\n'));
    int next = 0;
    for (QString line : lines) {
        if (next >= kRecentLogSize)
            break; // the table holds no more; later lines of the day are dropped
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line the log writer wrote: date, time, dialled number, calling number, kind.
        const QStringList words = SplitText(QStringLiteral(" "), line);
        if (words.size() <= 4)
            continue;
        const QString stamp = words.at(0) + QLatin1Char(' ') + words.at(1);
        if (stamp < start)
            continue;
        g_RecentLog[size_t(next++)] = TRecentEvent{words.at(3), words.at(2), stamp, words.at(4)};
    }
    return true;
}
