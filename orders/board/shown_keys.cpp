#include "orders/board/shown_keys.h"

#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"
#include "orders/board/order_texts.h"

#include <algorithm>
#include <optional>

const BoardKeyColumns& boardKeyColumns() {
    static const BoardKeyColumns k = [] {
        BoardKeyColumns c;
        c.status = BoardModel::field(QStringLiteral("상태"));
        c.card = BoardModel::field(QStringLiteral("카드승인번호"));
        c.taken = BoardModel::field(QStringLiteral("오리지날접수시간"));
        c.accepted = BoardModel::field(QStringLiteral("접수시간"));
        c.cook = BoardModel::field(QStringLiteral("조리시간(분)"));
        c.elapsed = BoardModel::field(QStringLiteral("경과시간"));
        c.goods = BoardModel::field(QStringLiteral("상품상태"));
        c.orderNo = BoardModel::field(QStringLiteral("접수번호"));
        c.seq = BoardModel::field(QStringLiteral("순번"));
        c.statusField = orderColumns().status;
        c.cardField = orderColumn(QStringLiteral("cardApproval"));
        c.takenField = orderColumns().acceptTime;
        c.cookField = orderColumn(QStringLiteral("cookMinutes"));
        c.seqField = orderColumns().seqNo;
        return c;
    }();
    return k;
}

namespace {

// The keys of a row shown as it came, read from its bytes where that is plain: a day's first
// load takes them of every order. None where the texts must be worked out.
std::optional<ShownKeys> rowKeys(const OrderTexts& shown, const ShownWith& with, ShownKeys keys) {
    const BoardKeyColumns& k = boardKeyColumns();
    const std::optional<int> status = plainDigits(shown.bytes(k.statusField));
    if (!status)
        return std::nullopt;
    // The status column shows the field's number; the card and order time columns the fields.
    keys.statusIsNumber = true;
    keys.status = *status;
    const QByteArrayView card = shown.bytes(k.cardField);
    keys.cardDone = keys.status == 3 && !card.isEmpty() && card != QByteArrayView("0");
    const QByteArrayView taken = shown.bytes(k.takenField);
    if (taken.isEmpty() || !isOpenStatus(keys.status))
        return keys;
    // An open order: its 접수시간 shows something whenever its order time does, but in the
    // bare-digits view, which is worked out below with the rest.
    if (with.timeView != 0 && with.timeView != 1)
        return std::nullopt;
    const QByteArrayView cook = shown.bytes(k.cookField);
    const std::optional<int> minutes = cook.isEmpty() ? std::optional<int>(0) : plainDigits(cook);
    if (!minutes)
        return std::nullopt;
    const std::optional<qint64> seconds = boardTimeSeconds(QString::fromUtf8(taken));
    keys.lapOpen = true;
    keys.takenRead = seconds.has_value();
    keys.lapReadable = keys.takenRead;
    keys.takenSeconds = seconds.value_or(0);
    keys.cookMinutes = *minutes;
    return keys;
}

} // namespace

ShownKeys ShownKeys::of(const OrderTexts& shown, bool asColumns, const ShownWith& with) {
    const BoardKeyColumns& k = boardKeyColumns();
    ShownKeys keys;
    // Read while the fill has the row at hand: the sort that follows would fetch every row again.
    const std::optional<int> seq = asColumns ? std::nullopt : plainDigits(shown.bytes(k.seqField));
    keys.seqPlain = seq.has_value();
    keys.seqNo = seq.value_or(0);
    if (!asColumns)
        if (const std::optional<ShownKeys> plain = rowKeys(shown, with, keys))
            return *plain;
    const auto text = [&](int column) {
        return asColumns ? shown.text(column) : boardColumnText(shown, with, column);
    };
    const QString status = text(k.status);
    bool isNumber = false;
    const int statusNumber = status.trimmed().toInt(&isNumber);
    keys.statusIsNumber = isNumber;
    keys.status = isNumber ? statusNumber : 1;
    const QString card = text(k.card);
    keys.cardDone = keys.status == 3 && !card.isEmpty() && card != QLatin1String("0");
    const QString taken = text(k.taken);
    keys.lapOpen = !taken.isEmpty() && isOpenStatus(keys.status) && !text(k.accepted).isEmpty();
    if (!keys.lapOpen)
        return keys;
    const std::optional<qint64> seconds = boardTimeSeconds(taken);
    const QString cook = text(k.cook).trimmed();
    bool ok = cook.isEmpty();
    const qint64 minutes = ok ? 0 : cook.toLongLong(&ok);
    keys.takenRead = seconds.has_value();
    keys.lapReadable = keys.takenRead && ok;
    keys.takenSeconds = seconds.value_or(0);
    keys.cookMinutes = qint32(std::clamp<qint64>(minutes, -2000000000, 2000000000));
    return keys;
}

void BoardCounts::add(const ShownKeys& keys, int sign) {
    if (keys.status >= 1 && keys.status <= 19)
        counts_[size_t(keys.status)] += sign;
    if (keys.cardDone)
        counts_[20] += sign;
    if (keys.lapOpen && !keys.lapReadable)
        unreadableOpen_ += sign;
}

void BoardCounts::clear() {
    counts_.fill(0);
    unreadableOpen_ = 0;
}
