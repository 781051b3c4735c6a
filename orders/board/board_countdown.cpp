/*
 * Works out what the refresh countdown does next from the values handed in, without timers or
 * widgets. The caller owns the state: it passes in the count as displayed and the check tag, and
 * stores what comes back.
 */
#include "orders/board/board_countdown.h"

int refreshSeconds(const QString& choiceText) {
    bool isNumber = false;
    const int n = QString(choiceText).remove(QStringLiteral("초")).trimmed().toInt(&isNumber);
    return isNumber ? n : 0;
}

int refreshRestartCount(const QString& choiceText) {
    // " 5 초" gives " 5" and so 5, "10초" gives 10. The first two characters must hold nothing but
    // the number, otherwise the count is 30.
    bool isNumber = false;
    const int n = choiceText.left(2).trimmed().toInt(&isNumber);
    return isNumber ? n : 30;
}

int countdownInterval(int choiceIndex) {
    switch (choiceIndex) {
    case 1: return 1800;
    case 2: return 1500;
    default: return 1300;
    }
}

CountdownTick countdownTick(bool manual, bool orderTabsShown, const QString& countText, const QString& choiceText) {
    if (manual)
        return {CountdownTick::Action::StopAll, QStringLiteral("0")};
    if (orderTabsShown)
        return {CountdownTick::Action::StopCountdown, countText};
    // "1" becomes "0" and searches, while "0" becomes "-1" and starts again from the choice. A
    // display text that is no number counts as 0 and restarts too.
    QString next = QString::number(countText.toInt() - 1);
    // The count is compared as text, as the display holds it: "-1" sorts before "0".
    if (next < QStringLiteral("0"))
        next = QString::number(refreshRestartCount(choiceText));
    if (next == QStringLiteral("0"))
        return {CountdownTick::Action::Search, QStringLiteral("0")};
    return {CountdownTick::Action::Count, next};
}

bool countdownCheckRepeats(const QString& userType) {
    return userType == QLatin1String("20") || userType == QLatin1String("30");
}

bool countdownCheck(const QString& userType, bool timed, bool countdownRunning, int& tag) {
    if (!countdownCheckRepeats(userType) || !timed || countdownRunning)
        return false;
    if (++tag < 3)
        return false;
    tag = 0;
    return true;
}

bool digitFilterPasses(QChar c) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || u == 3 || u == 8 || u == 10 || u == 13 || u == 22;
}
