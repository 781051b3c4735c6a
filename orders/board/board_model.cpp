#include "orders/board/board_model.h"

#include "core/master/huge_pages.h"
#include "core/text/order_status_names.h"
#include "orders/board/board_fill_events.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QStringList& names() {
    static const QStringList list = [] {
        QStringList l = {
            // Shown.
            "순번", "서비스종류", "발주지사명", "발주가맹점명", "가맹점전화", "수행지사명", "수행가맹점명", "상태",
            "고객번호1", "고객명", "횟수", "접수시간", "예약시간", "경과시간", "배차시간", "픽업시간", "완료시간",
            "출발지", "도착지", "특이사항", "주문상품명", "대행점코드", "상품상태", "상품요금", "봉사료", "요금",
            "배달대행료", "결재종류", "현금", "카드", "마일리지", "외상", "카드승인번호", "할부개월", "카드사",
            "배차기사총판명", "배차기사지사명", "기사명", "기사전화번호", "취소메모", "접수번호", "수행총판명",
            "복수콜수",
            // Hidden, but 상담원.
            "접수구분코드", "일일추가일련번호", "상태코드", "접수준비상태코드", "접수고객업무그룹구분",
            "접수고객일련번호", "고객번호2", "고객구분", "고객등급", "발주총판코드", "총판명", "발주매장코드",
            "대표번호", "콜센터코드", "최초접수시간", "상담원", "접수시간2", "수정상담원", "취소일시", "취소사유",
            "기사코드", "출발지X좌표", "출발지Y좌표", "도착지X", "도착지Y", "예약접수여부", "결재", "승인",
            "마지막 업데이트", "배차기사총판코드", "배차기사지사코드", "경유지 총판코드", "경유지 총판명",
            "경유지 지사명", "경유지 지사코드", "경유지 가맹코드", "경유지 가맹점명", "수행총판코드", "수행지사코드",
            "수행가맹점코드"};
        for (const char* place : {"출발지", "도착지"})
            for (int i = 1; i <= 9; ++i)
                l.append(QString::fromUtf8(place) + QString::number(i));
        l += QStringList{"배달대행자동취소시간(분)", "조리시간(분)", "건당가맹비", "기사메모", "고객메모",
                         "오리지날접수시간", "오리지날완료시간", "기사에게지불방식", "기사사번", "가맹점확인",
                         "수정횟수", "파트너코드", "실제배차여부", "공유콜", "Read", "전체값"};
        return l;
    }();
    return list;
}

constexpr int kShownColumns = 43;

QList<GridColumn> boardColumns() {
    QList<GridColumn> columns;
    const QStringList& all = names();
    const QString agencyCode = QStringLiteral("대행점코드");
    const QString counsellor = QStringLiteral("상담원");
    for (int i = 0; i < all.size(); ++i) {
        const QString& name = all.at(i);
        GridColumn c;
        if (BoardModel::isNumberField(name) && name != QStringLiteral("상태") && name != QStringLiteral("순번"))
            c = GridColumn::money(name);
        else
            c = GridColumn::text(name);
        if (name == QStringLiteral("상태") || name == QStringLiteral("순번"))
            c.format = GridColumn::Format::Integer;
        c.visible = (i < kShownColumns && name != agencyCode) || name == counsellor;
        columns.append(c);
    }
    return columns;
}

} // namespace

BoardModel::BoardModel(QObject* parent) : GridModel(boardColumns(), parent) {}

const QStringList& BoardModel::fieldNames() { return names(); }

int BoardModel::field(const QString& name) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < names().size(); ++i)
            h.insert(names().at(i), i);
        return h;
    }();
    return index.value(name, -1);
}

bool BoardModel::isNumberField(const QString& name) {
    static const QStringList numbers = {"상품요금", "봉사료", "요금", "배달대행료", "현금",
                                        "카드",     "마일리지", "외상", "상태",     "순번"};
    return numbers.contains(name);
}


TORDERINFO BoardModel::orderAt(int row, const QString& userId, TORDERINFO base) const {
    fillOrderInfo(*this, row, userId, base);
    return base;
}

QString BoardModel::cell(int row, const QString& fieldName) const {
    const int column = field(fieldName);
    if (row < 0 || row >= rowCount() || column < 0)
        return QString();
    return value(recordOfRow(row), column);
}

int BoardModel::rowOfOrder(const QString& orderNo) const {
    const int record = visibleIndexOf(orderNo);
    return record < 0 ? -1 : rowOfRecord(record);
}

void BoardModel::reserve(int orders) {
    const size_t n = size_t(std::max(orders, 0));
    orders_.reserve(int(n));
    reserveBacked(raw_, n);
    reserveBacked(recordOrder_, n);
}

// The order of that number in the raw view, entered at its end when it was not there. A day's
// first load enters every order here: its number is looked up once, and a new one takes the
// slot that look-up found free.
BoardModel::Order& BoardModel::rawOrder(const QString& orderNo) {
    const int at = orders_.findOrAdd(orderNo);
    Order& o = orders_[at];
    if (!o.inRaw) {
        o.inRaw = true;
        o.received = OrderTexts();
        raw_.push_back(at);
    }
    return o;
}

bool BoardModel::receiveRow(const QString& orderNo, QByteArrayView row, int status,
                            const std::function<bool(const OrderTexts&)>& isShared) {
    Order& o = rawOrder(orderNo);
    if (o.received.isRow(row))
        return false;
    o.received = OrderTexts::fromRow(row);
    o.status = status;
    o.sharedCall = isShared(o.received);
    o.changed = true;
    anyChanged_ = true;
    return true;
}

bool BoardModel::receiveRow(const QString& orderNo, OrderTexts&& row, int status, bool sharedCall) {
    Order& o = rawOrder(orderNo);
    // A new order holds no texts: the row's own head, written on another thread a moment ago,
    // is not read for nothing (a day's first load enters a hundred thousand of them).
    if (!o.received.isEmpty() && o.received.isRow(row.rowBytes()))
        return false;
    o.received = std::move(row);
    o.status = status;
    o.sharedCall = sharedCall;
    o.changed = true;
    anyChanged_ = true;
    return true;
}

void BoardModel::receiveFields(const QStringList& fields, int status, bool sharedCall) {
    Order& o = rawOrder(fields.value(orderColumns().orderNo));
    o.received = OrderTexts::fromTexts(fields);
    o.status = status;
    o.sharedCall = sharedCall;
    o.changed = true;
    anyChanged_ = true;
}

bool BoardModel::isReceived(const QString& orderNo) const {
    const int at = orders_.find(orderNo);
    return at >= 0 && orders_[at].inRaw;
}

std::optional<ReceivedOrder> BoardModel::received(const QString& orderNo) const {
    if (!isReceived(orderNo))
        return std::nullopt;
    const Order& o = orders_[orders_.find(orderNo)];
    return ReceivedOrder{o.orderNo, o.status, o.sharedCall ? QStringLiteral("Y") : QStringLiteral("N"),
                         o.changed ? QStringLiteral("1") : QStringLiteral("0"), o.received.texts()};
}

QStringList BoardModel::receivedOrderNumbers() const {
    QStringList numbers;
    numbers.reserve(qsizetype(raw_.size()));
    for (const int at : raw_)
        numbers.append(orders_[at].orderNo);
    return numbers;
}

void BoardModel::removeRaw(const QString& orderNo) {
    const int at = orders_.find(orderNo);
    if (at < 0 || !orders_[at].inRaw)
        return;
    raw_.erase(std::find(raw_.begin(), raw_.end(), at));
    Order& o = orders_[at];
    o.inRaw = false;
    o.changed = false;
    o.received = OrderTexts();
    orders_.dropUnused(at);
}

void BoardModel::clearRaw() {
    const std::vector<int> raw = std::move(raw_);
    raw_.clear();
    for (const int at : raw) {
        Order& o = orders_[at];
        o.inRaw = false;
        o.changed = false;
        o.received = OrderTexts();
        orders_.dropUnused(at);
    }
}

std::vector<int> BoardModel::takeChanged() {
    std::vector<int> changed;
    if (!anyChanged_)
        return changed;
    anyChanged_ = false;
    for (const int at : raw_) {
        Order& o = orders_[at];
        if (o.changed) {
            o.changed = false;
            changed.push_back(at);
        }
    }
    return changed;
}

void BoardModel::showReceived(int order, const ShownWith& with) {
    Order& o = orders_[order];
    if (o.record < 0) {
        o.shown = o.received;
        o.shownAsColumns = false;
        o.shownWith = with;
        o.elapsedFrom = o.goodsFrom = lapGeneration_;
        o.keys = ShownKeys::of(o.shown, o.shownAsColumns, o.shownWith);
        if (!o.held) {
            o.held = true;
            held_.push_back(order);
        }
        return;
    }
    // What the times read changed: they show empty until the next lap, as they came. The
    // status and order time empty both times, the goods state the goods-ready time.
    const OrderColumns& c = orderColumns();
    const bool timesChanged = o.shownAsColumns || !o.shown.sameField(o.received, c.status) ||
                              !o.shown.sameField(o.received, c.acceptTime);
    if (timesChanged)
        o.elapsedFrom = lapGeneration_;
    if (timesChanged || !o.shown.sameField(o.received, c.goodsState))
        o.goodsFrom = lapGeneration_;
    counts_.add(o.keys, -1);
    o.shown = o.received;
    o.shownAsColumns = false;
    o.shownWith = with;
    o.keys = ShownKeys::of(o.shown, o.shownAsColumns, o.shownWith);
    counts_.add(o.keys, +1);
    storedRecordChanged(o.record);
}

void BoardModel::appendHeld() {
    std::vector<int> held = std::move(held_);
    held_.clear();
    for (const int at : held)
        orders_[at].held = false;
    addRecords(held);
}

void BoardModel::addRecords(const std::vector<int>& orders) {
    if (orders.empty())
        return;
    const int first = int(recordOrder_.size());
    for (const int at : orders) {
        Order& o = orders_[at];
        o.record = int(recordOrder_.size());
        recordOrder_.push_back(at);
        // A shown order is the one its number finds (a day's orders are already).
        if (!o.indexed)
            orders_.index(at);
        counts_.add(o.keys, +1);
    }
    storedRecordsAdded(first);
}

int BoardModel::visibleIndexOf(const QString& orderNo) const {
    const int at = orders_.find(orderNo);
    return at < 0 ? -1 : orders_[at].record;
}

void BoardModel::appendVisible(const QList<QStringList>& records) {
    std::vector<int> added;
    for (const QStringList& r : records) {
        const QString orderNo = r.value(boardKeyColumns().orderNo);
        int at = orders_.find(orderNo);
        // A second record of a shown order is a record of its own; the number finds the last.
        if (at < 0 || orders_[at].record >= 0 || orders_[at].held)
            at = orders_.add(orderNo);
        Order& o = orders_[at];
        o.shown = OrderTexts::fromTexts(r);
        o.shownAsColumns = true;
        o.held = true;   // another record of the same number in this call gets its own
        o.elapsedFrom = o.goodsFrom = lapGeneration_;
        o.keys = ShownKeys::of(o.shown, o.shownAsColumns, o.shownWith);
        added.push_back(at);
    }
    for (const int at : added)
        orders_[at].held = false;
    addRecords(added);
}

void BoardModel::removeRecordOf(int order) {
    Order& o = orders_[order];
    const int record = o.record;
    if (record < 0)
        return;
    storedRecordRemoving(record);
    counts_.add(o.keys, -1);
    recordOrder_.erase(recordOrder_.begin() + record);
    for (size_t r = size_t(record); r < recordOrder_.size(); ++r)
        orders_[recordOrder_[r]].record = int(r);
    o.record = -1;
    o.shown = OrderTexts();
}

void BoardModel::removeVisible(const QString& orderNo) {
    const int at = orders_.find(orderNo);
    if (at < 0 || orders_[at].record < 0)
        return;
    removeRecordOf(at);
    orders_.dropUnused(at);
}

void BoardModel::clearVisible() {
    const std::vector<int> shown = std::move(recordOrder_);
    recordOrder_.clear();
    for (const int at : shown) {
        orders_[at].record = -1;
        orders_[at].shown = OrderTexts();
    }
    counts_.clear();
    storedRecordsReset();
    for (const int at : shown)
        orders_.dropUnused(at);
}

void BoardModel::sort(int column, Qt::SortOrder order) {
    sortedColumn_ = column;
    sortedOrder_ = order;
    GridModel::sort(column, order);
}

QString BoardModel::baseText(const Order& o, int column) const {
    return o.shownAsColumns ? o.shown.text(column) : boardColumnText(o.shown, o.shownWith, column);
}

// The elapsed and goods-ready texts of an open order once a lap has passed since they were
// emptied; the text of the row otherwise.
QString BoardModel::lapText(const Order& o, int column) const {
    const BoardKeyColumns& k = boardKeyColumns();
    if (lapSet_ && o.keys.lapOpen) {
        if (column == k.elapsed && o.elapsedFrom < lapGeneration_)
            return lapReference_ && o.keys.takenRead ? lapTextOf(*lapReference_, o.keys.takenSeconds) : QString();
        if (column == k.goods && o.goodsFrom < lapGeneration_ && o.keys.lapReadable)
            return goodsReadyTextOf(o.keys.takenSeconds, o.keys.cookMinutes, lapNow_);
    }
    return baseText(o, column);
}

QString BoardModel::storedValue(int recordIndex, int column) const {
    const Order& o = orders_[recordOrder_[size_t(recordIndex)]];
    const BoardKeyColumns& k = boardKeyColumns();
    if (column == k.elapsed || column == k.goods)
        return lapText(o, column);
    return baseText(o, column);
}

// A column shown as its field came whose field is plain digits (순번 of every order a day's
// first load sorts by) is read from the row's bytes: the value its text reads as a number.
double BoardModel::storedNumber(int recordIndex, int column) const {
    const Order& o = orders_[recordOrder_[size_t(recordIndex)]];
    if (column == boardKeyColumns().seq && o.keys.seqPlain)
        return double(o.keys.seqNo);
    if (const int field = o.shownAsColumns ? -1 : plainFieldOfColumn(column); field >= 0)
        if (const std::optional<int> n = plainDigits(o.shown.bytes(field)))
            return double(*n);
    return GridModel::storedNumber(recordIndex, column);
}

// A value set by hand: the row keeps its texts as columns from then on.
void BoardModel::storeValue(int recordIndex, int column, const QString& value) {
    Order& o = orders_[recordOrder_[size_t(recordIndex)]];
    QStringList texts;
    texts.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        texts.append(c == column ? value : baseText(o, c));
    counts_.add(o.keys, -1);
    o.shown = OrderTexts::fromTexts(texts);
    o.shownAsColumns = true;
    o.keys = ShownKeys::of(o.shown, o.shownAsColumns, o.shownWith);
    counts_.add(o.keys, +1);
}

namespace {

// What an elapsed text reads (lapTextOf): nothing without a reference or before the order
// time, else the whole minutes since it.
qint64 elapsedKey(const std::optional<qint64>& reference, qint64 takenSeconds) {
    if (!reference)
        return -2;
    const qint64 s = *reference - takenSeconds;
    return s < 0 ? -1 : s / 60;
}

// What a goods-ready text reads (goodsReadyTextOf): the minutes left, or done.
qint64 goodsKey(qint64 takenSeconds, qint64 cookMinutes, qint64 nowSeconds) {
    const qint64 m = (cookMinutes * 60 + (takenSeconds - nowSeconds) + 59) / 60;
    return m > 0 ? m : 0;
}

} // namespace

// Whether the order's elapsed or goods-ready text (and with the first the colour of its row)
// reads otherwise after this lap than after the one before.
bool BoardModel::lapTextsMoved(const Order& o, const std::optional<qint64>& oldReference, qint64 oldNow,
                               int oldGeneration) const {
    if (!o.keys.lapOpen)
        return false;
    // Texts that showed the row's own until now are worked out from this lap on.
    if (o.elapsedFrom >= oldGeneration || o.goodsFrom >= oldGeneration)
        return true;
    if (o.keys.takenRead && elapsedKey(oldReference, o.keys.takenSeconds) != elapsedKey(lapReference_, o.keys.takenSeconds))
        return true;
    return o.keys.lapReadable &&
           goodsKey(o.keys.takenSeconds, o.keys.cookMinutes, oldNow) != goodsKey(o.keys.takenSeconds, o.keys.cookMinutes, lapNow_);
}

void BoardModel::setLapTimes(const QString& referenceStamp, const QDateTime& now) {
    const std::optional<qint64> oldReference = lapReference_;
    const qint64 oldNow = lapNow_;
    const bool wasSet = lapSet_;
    const int oldGeneration = lapGeneration_;
    lapReference_ = boardTimeSeconds(referenceStamp);
    lapNow_ = wallSecondsOf(now);
    lapSet_ = true;
    ++lapGeneration_;
    const BoardKeyColumns& k = boardKeyColumns();
    // A refresh every few seconds moves the minutes of a few rows: only those are drawn again.
    storedColumnsChangedIn({k.elapsed, k.goods}, [&](int record) {
        return !wasSet ||
               lapTextsMoved(orders_[recordOrder_[size_t(record)]], oldReference, oldNow, oldGeneration);
    });
    if (counts_.unreadableOpen() > 0)
        throw std::runtime_error("invalid order time or cook time");
}

qint64 BoardModel::footerSum(int column) const {
    qint64 sum = 0;
    for (int row = 0; row < rowCount(); ++row)
        sum += value(recordOfRow(row), column).trimmed().toLongLong();
    return sum;
}

void BoardModel::setLegendColours(const LegendColours& legend) {
    legend_ = legend;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant BoardModel::data(const QModelIndex& index, int role) const {
    const BoardKeyColumns& k = boardKeyColumns();
    if (role == Qt::DisplayRole && index.column() == k.status) {
        const int code = value(recordOfRow(index.row()), k.status).toInt();
        return orderStatusName(code, StatusNames::Board);
    }
    if (role == Qt::BackgroundRole) {
        // Asked for every cell painted: the row's status as parsed when it was shown.
        const int record = recordOfRow(index.row());
        if (record < 0)
            return QVariant();
        const Order& o = orders_[recordOrder_[size_t(record)]];
        if (!o.keys.statusIsNumber)
            return QVariant();
        const int number = o.keys.status;
        // Only 접수 rows read their elapsed text, for the fade.
        return QVariant(boardRowColour(number, number == 1 || number == 11 ? lapText(o, k.elapsed) : QString(), legend_));
    }
    return GridModel::data(index, role);
}
