#pragma once
// The open orders' elapsed time and goods-ready time on the board.
#include <QDateTime>
#include <QString>
#include <optional>

class BoardModel;

// Hours and minutes from the order time to the reference (the server's time of the last
// reply, 14 digits): "05분 ", "01시 10분 "; empty when the span is negative or either time
// is no time.
QString func_LapTimeText(const QString& orderTime, const QString& referenceStamp);
// The whole minutes, rounded up, until the cook time has passed since the order time ("15분"),
// "상품완료" once it has.
QString func_GoodsReadyText(const QString& orderTime, const QString& cookMinutes, const QDateTime& now);

// Shows 경과시간 and 상품상태 of every open order (statuses 1, 2, 4, 11, 13, 17) that has
// its order times; throws std::runtime_error when an order cannot be worked out.
void proc_lap_time(BoardModel& model, const QString& referenceStamp, const QDateTime& now);

// The parts the board's model works the texts out with, each order's time read once.
// Seconds of a board time ("yyyy-MM-dd hh:mm:ss", or its 14 digits) from a fixed day.
std::optional<qint64> boardTimeSeconds(const QString& text);
qint64 wallSecondsOf(const QDateTime& at);
// The elapsed text from the order time to the reference; "" when negative.
QString lapTextOf(qint64 referenceSeconds, qint64 takenSeconds);
// The goods-ready text of an order time and cook minutes at a moment.
QString goodsReadyTextOf(qint64 takenSeconds, qint64 cookMinutes, qint64 nowSeconds);
// Statuses whose times the board shows: 1, 2, 4, 11, 13, 17.
bool isOpenStatus(int status);
