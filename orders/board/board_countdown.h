#pragma once
// The board's refresh countdown without its timers: the seconds of a refresh choice, the
// tick interval, what one tick of tmr_dis does and the restart rule of tmr_dis_check.
#include <QString>

// The number of a choice such as " 5 초" (0 for 수동 or anything that is no number).
int refreshSeconds(const QString& choiceText);
// The count a search shows again: the choice's first two characters, 30 when no number.
int refreshRestartCount(const QString& choiceText);
// tmr_dis's interval for an entry of cb_UpDate: the short choices tick slower.
int countdownInterval(int choiceIndex);

struct CountdownTick {
    enum class Action { StopAll, StopCountdown, Count, Search };
    Action action = Action::Count;
    QString countText;   // what the count display shows afterwards
};
// One tick of tmr_dis: 수동 stops both timers, shown order tabs stop the count where it is,
// otherwise the count goes down and at "0" the board searches.
CountdownTick countdownTick(bool manual, bool orderTabsShown, const QString& countText, const QString& choiceText);

// tmr_dis_check: only users of level 20 or 30 exactly get a stopped countdown restarted,
// on the third check. Returns whether tmr_dis starts; tag counts the checks.
bool countdownCheck(const QString& userType, bool timed, bool countdownRunning, int& tag);
// Whether tmr_dis_check keeps checking for a user.
bool countdownCheckRepeats(const QString& userType);

// The telephone and number edits take only digits and the control characters 3, 8, 10, 13
// and 22 (copy, backspace, line feed, Enter, paste).
bool digitFilterPasses(QChar c);
