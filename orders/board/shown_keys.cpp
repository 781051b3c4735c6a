#include "orders/board/shown_keys.h"

#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"
#include "orders/board/order_texts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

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

// The reply fields a row's keys are read from, taken in one walk over the row.
struct KeyFields {
    QByteArrayView seq, status, card, taken, cook;
};

KeyFields keyFields(const OrderTexts& shown) {
    // The fields in the row's order, once: which key each is.
    struct Wanted {
        std::array<int, 5> ascending;
        std::array<QByteArrayView KeyFields::*, 5> into;
    };
    static const Wanted wanted = [] {
        const BoardKeyColumns& k = boardKeyColumns();
        std::array<std::pair<int, QByteArrayView KeyFields::*>, 5> fields = {{{k.seqField, &KeyFields::seq},
                                                                              {k.statusField, &KeyFields::status},
                                                                              {k.cardField, &KeyFields::card},
                                                                              {k.takenField, &KeyFields::taken},
                                                                              {k.cookField, &KeyFields::cook}}};
        std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Wanted w;
        for (size_t i = 0; i < fields.size(); ++i) {
            w.ascending[i] = fields[i].first;
            w.into[i] = fields[i].second;
        }
        return w;
    }();
    std::array<QByteArrayView, 5> read;
    shown.bytes(wanted.ascending, read);
    KeyFields f;
    for (size_t i = 0; i < read.size(); ++i)
        f.*wanted.into[i] = read[i];
    return f;
}

// The keys of a row shown as it came, read from its bytes where that is plain: a day's first
// load takes them of every order. None where the texts must be worked out.
std::optional<ShownKeys> rowKeys(const KeyFields& f, const ShownWith& with, ShownKeys keys) {
    const std::optional<int> status = plainDigits(f.status);
    if (!status)
        return std::nullopt;
    // The status column shows the field's number; the card and order time columns the fields.
    keys.statusIsNumber = true;
    keys.status = *status;
    keys.cardDone = keys.status == 3 && !f.card.isEmpty() && f.card != QByteArrayView("0");
    if (f.taken.isEmpty() || !isOpenStatus(keys.status))
        return keys;
    // An open order: its 접수시간 shows something whenever its order time does, but in the
    // bare-digits view, which is worked out below with the rest.
    if (with.timeView != 0 && with.timeView != 1)
        return std::nullopt;
    const std::optional<int> minutes = f.cook.isEmpty() ? std::optional<int>(0) : plainDigits(f.cook);
    if (!minutes)
        return std::nullopt;
    const std::optional<qint64> seconds = boardTimeSeconds(QString::fromUtf8(f.taken));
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
    if (!asColumns) {
        // Read while the fill has the row at hand: the sort that follows would fetch every row again.
        const KeyFields fields = keyFields(shown);
        const std::optional<int> seq = plainDigits(fields.seq);
        keys.seqPlain = seq.has_value();
        keys.seqNo = seq.value_or(0);
        if (const std::optional<ShownKeys> plain = rowKeys(fields, with, keys))
            return *plain;
    }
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
