#pragma once
// The rider card's replies turned into what it shows, without windows: the rider's record
// (also the rating window's head), the rider's orders of the day and an order's history.
#include "core/link/request.h"

#include <QString>
#include <QStringList>

// One reply row of the rider query as the card's fields show it.
struct RiderInfoTexts {
    QString title;   // "기사 : " name "(" staff number ") [" handset "]"
    QString hdName, brName, brTel, workName, tel, hp, inDate;
    QString cash, addCashToday, workStatus, lockTime, multiDeliveryCnt, todayCompleteCnt, cancelPercent;
};
RiderInfoTexts riderInfoTexts(const WireRow& row);

// Share of the day's dispatches not completed, "25 (%)"; "0 (%)" without a dispatch.
QString riderCancelRateText(const QString& completed, const QString& dispatched);

// The rider query the card and the rating window send.
ProcCall riderInfoCall(const QString& riderCode);
ProcCall riderOrdersCall(const QString& riderCode);
ProcCall riderOrderHistoryCall(const QString& orderNo);

// The orders grid: No, 상태 (the code), 소속, 출발지, 도착지, 시간, 배달대행료, 봉사료, then the
// hidden 접수번호, 연락처 and thirteen empty columns.
inline constexpr int kRiderOrderHiddenColumns = 15;
QStringList riderOrderValues(const WireRow& row, int sequence);
// The history grid: 접수일자, 순번, 상태 (the code), 처리자 .. 연락처.
QStringList riderOrderHistoryValues(const QStringList& row, int sequence);
