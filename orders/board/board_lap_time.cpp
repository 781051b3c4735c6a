#include "orders/board/board_lap_time.h"

#include "orders/board/board_fill_events.h"
#include "orders/board/board_model.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

QDateTime timeOf(const QString& text) {
    QString digits = text.trimmed();
    digits.remove(QRegularExpression(QStringLiteral("[-: ]")));
    if (digits.size() != 14)
        return QDateTime();
    return QDateTime::fromString(digits, QStringLiteral("yyyyMMddHHmmss"));
}

QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool openStatus(int status) {
    switch (status) {
    case 1: case 2: case 4: case 11: case 13: case 17: return true;
    default: return false;
    }
}

} // namespace

QString func_LapTimeText(const QString& orderTime, const QString& referenceStamp) {
    const QDateTime reference = timeOf(referenceStamp);
    const QDateTime taken = timeOf(orderTime);
    if (!reference.isValid() || !taken.isValid())
        return QString();
    const qint64 s = taken.secsTo(reference);
    if (s < 0)
        return QString();
    QString text;
    if (s >= 3600)
        text = twoDigits(s / 3600) + QStringLiteral("시 ");
    return text + twoDigits(s % 3600 / 60) + QStringLiteral("분 ");
}

QString func_GoodsReadyText(const QString& orderTime, const QString& cookMinutes, const QDateTime& now) {
    const QDateTime taken = timeOf(orderTime);
    bool ok = false;
    const qint64 cook = cookMinutes.trimmed().isEmpty() ? 0 : cookMinutes.trimmed().toLongLong(&ok);
    if (!taken.isValid() || (!ok && !cookMinutes.trimmed().isEmpty()))
        throw std::runtime_error("invalid order time or cook time");
    // Whole minutes rounded up; the division cuts toward zero as the original arithmetic does.
    const qint64 m = (cook * 60 + now.secsTo(taken) + 59) / 60;
    return m > 0 ? QString::number(m) + QStringLiteral("분") : QStringLiteral("상품완료");
}

void proc_lap_time(BoardModel& model, const QString& referenceStamp, const QDateTime& now) {
    const int original = BoardModel::field(QStringLiteral("오리지날접수시간"));
    const int status = BoardModel::field(QStringLiteral("상태"));
    const int accepted = BoardModel::field(QStringLiteral("접수시간"));
    const int elapsed = BoardModel::field(QStringLiteral("경과시간"));
    const int goods = BoardModel::field(QStringLiteral("상품상태"));
    const int cook = BoardModel::field(QStringLiteral("조리시간(분)"));
    for (int record = 0; record < model.recordCount(); ++record) {
        const QString taken = model.value(record, original);
        if (taken.isEmpty() || !openStatus(boardStatusOf(model.value(record, status))) ||
            model.value(record, accepted).isEmpty())
            continue;
        model.setValue(record, elapsed, func_LapTimeText(taken, referenceStamp));
        model.setValue(record, goods, func_GoodsReadyText(taken, model.value(record, cook), now));
    }
}
