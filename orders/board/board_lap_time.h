#pragma once
// The open orders' elapsed time and goods-ready time on the board.
#include <QDateTime>
#include <QString>

class BoardModel;

// Hours and minutes from the order time to the reference (the server's time of the last
// reply, 14 digits): "05분 ", "01시 10분 "; empty when the span is negative or either time
// is no time.
QString func_LapTimeText(const QString& orderTime, const QString& referenceStamp);
// The whole minutes, rounded up, until the cook time has passed since the order time ("15분"),
// "상품완료" once it has.
QString func_GoodsReadyText(const QString& orderTime, const QString& cookMinutes, const QDateTime& now);

// Writes 경과시간 and 상품상태 of every open order (statuses 1, 2, 4, 11, 13, 17) that has
// its order times; throws std::runtime_error when an order cannot be worked out.
void proc_lap_time(BoardModel& model, const QString& referenceStamp, const QDateTime& now);
