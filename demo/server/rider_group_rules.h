#pragma once
// What the demo server knows of the rider groups, kept apart from the client's windows so that
// a fault of either shows where the two meet: the procedures of each kind of group window,
// the window's menu right, and the codes a scheduled deduction may carry.
#include <QList>
#include <QString>

// A kind's rules: commission bands (delivery fee, service fee) or scheduled deductions.
enum class GroupRuleKind { CommissionBands, ScheduledDeductions };

struct RiderGroupProcedures {
    QString kind;          // "2" delivery fee, "3" service fee, "4" cash deduction
    int menuRight = 0;     // the right of the kind's window
    GroupRuleKind rules;
    QString listGroups, listRules, addGroup, changeGroup, addRule, changeRule;
};

// The three kinds that have a window of their own.
const QList<RiderGroupProcedures>& riderGroupProcedures();
// The menu right of the kind's window; 0 for a kind without one ("1" penalty).
int riderGroupMenuRight(const QString& kind);

// The schedule codes of a deduction rule: every day "0", a weekday of every week "41" (Monday)
// to "47" (Sunday), a day of every month "1", "5", "10", "15", "20", "25" and "35" (the last).
bool isDeductionScheduleCode(const QString& code);
// The reason codes: "41" attendance fee, "42" insurance, "43" program fee, "44" motorbike
// lease, "45" penalty, "99" other.
bool isDeductionReasonCode(const QString& code);

// The refusal of a change to a branch's default group.
inline const QString kDefaultGroupLocked = QStringLiteral("기본그룹은 삭제하거나 변경할 수 없습니다.");
