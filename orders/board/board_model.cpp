#include "orders/board/board_model.h"

#include "core/text/order_status_names.h"
#include "orders/board/board_fill_events.h"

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

std::array<int, 21> BoardModel::counts() const { return recountBoard(*this); }

int BoardModel::rawIndexOf(const QString& orderNo) const { return rawIndex_.value(orderNo, -1); }

RawOrder& BoardModel::appendRaw(const QString& orderNo) {
    rawIndex_.insert(orderNo, int(raw_.size()));
    RawOrder order;
    order.orderNo = orderNo;
    order.sharedCall = QStringLiteral("N");
    raw_.push_back(order);
    return raw_.back();
}

void BoardModel::removeRaw(const QString& orderNo) {
    const int at = rawIndexOf(orderNo);
    if (at < 0)
        return;
    raw_.erase(raw_.begin() + at);
    rawIndex_.remove(orderNo);
    for (auto it = rawIndex_.begin(); it != rawIndex_.end(); ++it)
        if (it.value() > at)
            --it.value();
}

void BoardModel::clearRaw() {
    raw_.clear();
    rawIndex_.clear();
}

void BoardModel::reindexVisible() const {
    if (!visibleIndexStale_)
        return;
    visibleIndex_.clear();
    const int orderNo = field(QStringLiteral("접수번호"));
    for (int r = 0; r < recordCount(); ++r)
        visibleIndex_.insert(record(r).value(orderNo), r);
    visibleIndexStale_ = false;
}

int BoardModel::visibleIndexOf(const QString& orderNo) const {
    reindexVisible();
    return visibleIndex_.value(orderNo, -1);
}

void BoardModel::appendVisible(const QList<QStringList>& records) {
    reindexVisible();
    const int orderNo = field(QStringLiteral("접수번호"));
    int at = recordCount();
    for (const QStringList& r : records)
        visibleIndex_.insert(r.value(orderNo), at++);
    appendRecords(records);
}

void BoardModel::sort(int column, Qt::SortOrder order) {
    sortedColumn_ = column;
    sortedOrder_ = order;
    GridModel::sort(column, order);
}

void BoardModel::replaceVisible(int recordIndex, const QStringList& values) {
    const QStringList& old = record(recordIndex);
    for (int c = 0; c < values.size(); ++c)
        if (old.value(c) != values.at(c))
            setValue(recordIndex, c, values.at(c));
}

void BoardModel::removeVisible(const QString& orderNo) {
    const int at = visibleIndexOf(orderNo);
    if (at < 0)
        return;
    removeRecord(at);
    visibleIndexStale_ = true;
}

void BoardModel::clearVisible() {
    clear();
    visibleIndex_.clear();
    visibleIndexStale_ = false;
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
    static const int status = field(QStringLiteral("상태"));
    static const int elapsed = field(QStringLiteral("경과시간"));
    if (role == Qt::DisplayRole && index.column() == status) {
        const int code = value(recordOfRow(index.row()), status).toInt();
        return orderStatusName(code, StatusNames::Board);
    }
    if (role == Qt::BackgroundRole) {
        const int record = recordOfRow(index.row());
        if (record < 0)
            return QVariant();
        const QString code = value(record, status).trimmed();
        bool ok = false;
        const int number = code.toInt(&ok);
        // Only 접수 rows read their elapsed text, for the fade.
        return ok ? QVariant(boardRowColour(number, number == 1 || number == 11 ? value(record, elapsed) : QString(),
                                            legend_))
                  : QVariant();
    }
    return GridModel::data(index, role);
}
