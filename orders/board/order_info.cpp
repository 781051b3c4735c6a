/*
 * Copies the selected board row into a TORDERINFO and decides whether a selected order may be
 * dispatched at once. The copy is driven by one table that pairs a board column with a member and
 * a width, so fillOrderInfo holds no column names of its own. The dispatch decision works on the
 * passed texts alone and reads neither the board nor g_OrderInfo.
 */
#include "orders/board/order_info.h"

#include "orders/board/board_model.h"

TORDERINFO g_OrderInfo;

const std::vector<OrderInfoSource>& orderInfoSources() {
    using O = TORDERINFO;
    // Adding a column here is enough to have it copied. A width counts QChars, not bytes, and 0
    // copies the whole text.
    static const std::vector<OrderInfoSource> list = {
        {"접수번호", &O::OrderNo, 20},          {"접수구분코드", &O::ServiceKind, 2},
        {"상태코드", &O::Status, 2},            {"특이사항", &O::Remark, 0},
        {"예약접수여부", &O::ReserveFlag, 1},   {"예약시간", &O::ReserveTime, 19},
        {"결재", &O::PayCode, 2},               {"상품요금", &O::GoodsPrice, 11},
        {"봉사료", &O::ServiceFee, 11},         {"배달대행료", &O::AgencyFee, 11},
        {"오리지날접수시간", &O::FirstOrderTime, 19}, {"현금", &O::Cash, 11},
        {"카드", &O::Card, 11},                 {"마일리지", &O::Mileage, 11},
        {"주문상품명", &O::GoodsName, 0},       {"카드승인번호", &O::CardApproval, 0},
        {"고객번호1", &O::CustomerNo, 0},       {"대표번호", &O::RepresentativeNo, 0},
        {"기사전화번호", &O::RiderTel, 0},      {"기사코드", &O::RiderCode, 0},
        {"기사명", &O::RiderName, 0},           {"순번", &O::SeqNo, 0},
        {"일일추가일련번호", &O::DailySerial, 0}, {"콜센터코드", &O::CallCenterCode, 0},
        {"발주총판코드", &O::OrdHdCode, 0},     {"발주매장코드", &O::OrdStCode, 0},
        {"대행점코드", &O::AgencyCode, 0},      {"수행총판코드", &O::PerfHdCode, 0},
        {"수행지사코드", &O::PerfBrCode, 0},    {"수행가맹점코드", &O::PerfStCode, 0},
        {"배차기사지사코드", &O::RiderBrCode, 0}, {"발주지사명", &O::OrdBrName, 0},
        {"발주가맹점명", &O::OrdStName, 0},     {"수행지사명", &O::PerfBrName, 0},
        {"수행가맹점명", &O::PerfStName, 0},    {"배차기사지사명", &O::RiderBrName, 0},
        {"출발지X좌표", &O::StartX, 0},         {"출발지Y좌표", &O::StartY, 0},
        {"도착지X", &O::DestX, 0},              {"도착지Y", &O::DestY, 0}};
    return list;
}

QString cutToWidth(const QString& value, int width) { return width > 0 ? value.left(width) : value; }

bool fillOrderInfo(const BoardModel& board, int row, const QString& userId, TORDERINFO& info) {
    // Checked before anything is written, so a refused row leaves the earlier order in info.
    if (row < 0 || row >= board.rowCount())
        return false;
    // The view's row and the model's record can differ once the view is sorted, so values are read
    // by record.
    const int record = board.recordOfRow(row);
    for (const OrderInfoSource& source : orderInfoSources())
        info.*source.member = cutToWidth(board.value(record, BoardModel::field(QString::fromUtf8(source.column))),
                                         source.width);
    info.UserId = cutToWidth(userId, 50);
    return true;
}

bool wantsClickDispatch(const QString& status, const QString& serviceKind, const QString& cardApproval) {
    bool isNumber = false;
    const int kind = serviceKind.trimmed().toInt(&isNumber);
    if (!isNumber || kind == 1)
        return false;
    // A status that is no number becomes 0 and falls to the default, so it does not dispatch.
    const int code = status.trimmed().toInt();
    switch (code) {
    case 1: case 4: case 5: case 6: case 14:
        return true;
    case 2: case 13:
        // Both an empty text and "0" count as no approval.
        return cardApproval.isEmpty() || cardApproval == QLatin1String("0");
    default:
        return false;
    }
}
