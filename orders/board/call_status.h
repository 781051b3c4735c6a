#pragma once
// The call-status panels' requests and rows, without the panels: the kinds text, the past
// flag, the dates of the quick-pick menus, the two requests and the grid row of a reply row.
#include "core/link/request.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

inline const QString kBranchCallProc = QStringLiteral("SP_CSC_0801_V_20131007");
inline const QString kStoreCallProc = QStringLiteral("SP_CSC_0802_V_20131226");

// "1," for 주문, "2," for 배달 and so on, for each ticked kind in the order given.
QString CallKindsText(const QList<std::pair<bool, int>>& kinds);

// The business day of a moment: the working day runs from 09:00 to 09:00.
QDate CallBusinessDay(const QDateTime& now);
// "1" when the chosen day lies before the current business day, else "0".
QString CallPastFlag(const QDate& chosen, const QDateTime& now);
// A quick-pick entry's day: the business day minus the entry's Tag (0 오늘 .. 7 7일전).
QDate QuickPickDay(int tag, const QDateTime& now);
// The entries of the quick-pick menus with their Tags.
QList<std::pair<QString, int>> QuickPickEntries();

struct CallStatusQuery {
    QString kinds;    // CallKindsText
    QDate day;
    QString pastFlag;
};

// The branch panel: distributor│kinds│date│next date│past│level│branch│.
ProcCall BranchCallStatusCall(const CallStatusQuery& q, const QString& hdCode, const QString& level,
                              const QString& brCode);
// The store panel: branch│kinds│date│next date│past│store user│.
ProcCall StoreCallStatusCall(const CallStatusQuery& q, const QString& brCode, const QString& storeUser);

// The store user sent with the store panel's request: the user id for levels 20 to 22 (a level
// that is no number counts as 20), empty for everyone else.
QString CallStoreUser(const QString& userId, const QString& userType);

// The number a reply count stands for; a text that is no number counts as 0.
qint64 CallCount(const QString& text);
// 취소 over 접수 + 배차 + 픽업 + 완료 + 강제 + 취소, in "0.00%"; "0.00%" when that sum is 0.
QString CancelRateText(const WireRow& reply);
QString ServiceKindName(const QString& code);

// The grid record of one reply row: 순번 .. 취소율, and for the store grid 월관리건수, 실적건수
// and 하루제한건수 after them.
QStringList CallStatusRecord(const WireRow& reply, int rowNumber, bool store);
