/*
 * Turns settlement replies into the text rows of the three grids and declares the columns those
 * rows fill. makeRow picks the row builder of the grid, which reads the reply by column name,
 * formats dates and amounts and works out the totals. Values are matched to columns by position
 * alone, so each builder and its case in gridSpec must change together, and dateColumn with them
 * when the date moves. replySchema ties both sides to the reply, giving the names for reading and
 * the number of raw columns.
 */
#include "reports/settlement_figures.h"

#include "core/text/number_text.h"

namespace settle {

// The length decides the form: "20240305" gives "2024-03-05", "202403" gives "2024-03". An empty
// text also takes the short path and comes out as a lone "-". settle::detailDates later tells a
// monthly row by the shorter result.
QString replyDate(const QString& text) {
    if (text.size() == 8)
        return text.left(4) + "-" + text.mid(4, 2) + "-" + text.mid(6, 2);
    if (text.size() < 8)
        return text.left(4) + "-" + text.mid(4, 2);
    return QString();
}

// Only an exact "Y" counts as set; an empty flag or any other text counts as not set.
QString storeKind(const QString& orderFlag, const QString& deliveryFlag) {
    const bool order = orderFlag == "Y";
    const bool delivery = deliveryFlag == "Y";
    if (order && delivery)
        return QStringLiteral("주문+배달");
    if (order)
        return QStringLiteral("주문");
    if (delivery)
        return QStringLiteral("배달");
    return QString();
}

namespace {

QString amountText(qint64 units) {
    return amountUnitsText(units);
}

// Amounts stay in whole qint64 units until amountText writes them, so the sums and differences
// below add no floating-point rounding.
qint64 amount(const WireRow& reply, QAnyStringView column) { return amountUnitsOrZero(reply[column]); }
qint64 sum(const WireRow& reply, std::initializer_list<const char16_t*> columns) {
    qint64 total = 0;
    for (const char16_t* c : columns)
        total += amount(reply, c);
    return total;
}
QString amountOf(const WireRow& reply, QAnyStringView column) { return amountText(amount(reply, column)); }

// Gives twelve values: number, date, a count and an amount for each of the four channels, then the
// two totals. Counts go through the same amount helpers as money, so counts of 3, 2, 1 and 4 end
// in a total of 10.
QStringList storeSellRow(int position, const WireRow& r) {
    // These lists only refer to arrays that live as long as the local variables, so they may be
    // passed down to sum but not returned or kept.
    const auto counts = {u"counterCount", u"ownDeliveryCount", u"deliveryAgencyCount", u"orderAgencyCount"};
    const auto amounts = {u"counterAmount", u"ownDeliveryAmount", u"deliveryAgencyAmount", u"orderAgencyAmount"};
    return {QString::number(position),         replyDate(r[u"period"]),
            amountOf(r, u"counterCount"),      amountOf(r, u"counterAmount"),
            amountOf(r, u"ownDeliveryCount"),  amountOf(r, u"ownDeliveryAmount"),
            amountOf(r, u"deliveryAgencyCount"), amountOf(r, u"deliveryAgencyAmount"),
            amountOf(r, u"orderAgencyCount"),  amountOf(r, u"orderAgencyAmount"),
            amountText(sum(r, counts)),        amountText(sum(r, amounts))};
}

// The list of moves serves twice, for the columns shown and for the sum taken off the total, so
// its order must be that of the grid columns. With a total of 10000, top-ups of 12000, withdrawals
// of -3000 and the rest 0, the last column is 10000 - 9000 = 1000.
QStringList branchCashRow(int position, const WireRow& r) {
    const auto moves = {u"topups",          u"withdrawals",      u"deliveryMemberFees", u"deliveryFees",
                        u"deliveryCommissions", u"orderMemberFees", u"orderCommissions", u"serviceCommissions",
                        u"shareCommissions", u"smsCharges",      u"riderAccountTopups"};
    QStringList row{QString::number(position), r[u"brName"], replyDate(r[u"period"]), amountOf(r, u"closingBalance"),
                    amountOf(r, u"settlementTotal")};
    for (const char16_t* c : moves)
        row << amountOf(r, c);
    row << amountText(amount(r, u"settlementTotal") - sum(r, moves));
    return row;
}

// Here the columns shown and the list for 기타 are written separately, so a new movement has to be
// placed in each on its own. A total of 5000 with top-ups of 7000 and fees of -500 leaves 5000 -
// 6500 = -1500, whatever the loan columns hold.
QStringList storeCashRow(int position, const WireRow& r) {
    // The loans paid out and repaid are settled apart from the cash total, so 기타 takes only
    // the top-ups, withdrawals and fees out of it (the branch rule takes out every column).
    const auto moves = {u"topups",          u"withdrawals",      u"deliveryMemberFees", u"deliveryFees",
                        u"orderMemberFees", u"orderCommissions", u"smsCharges"};
    QStringList row{QString::number(position),
                    r[u"brName"],
                    storeKind(r[u"orderAgencyYn"], r[u"deliveryAgencyYn"]),
                    r[u"stName"],
                    replyDate(r[u"period"]),
                    amountOf(r, u"closingBalance"),
                    amountOf(r, u"settlementTotal"),
                    amountOf(r, u"topups"),
                    amountOf(r, u"withdrawals"),
                    amountOf(r, u"loansPaidOut"),
                    amountOf(r, u"loanRepayments")};
    for (const char16_t* c : {u"deliveryMemberFees", u"deliveryFees", u"orderMemberFees", u"orderCommissions",
                              u"smsCharges"})
        row << amountOf(r, c);
    row << amountText(amount(r, u"settlementTotal") - sum(r, moves));
    return row;
}

} // namespace

// Positions count from 0 in the columns of gridSpec and are kept by hand, so a column inserted
// before the date needs a change here too.
int dateColumn(Grid grid) {
    switch (grid) {
    case Grid::StoreSell: return 1;
    case Grid::BranchCash: return 2;
    case Grid::StoreCash: return 4;
    }
    return 1;
}

ListGridSpec gridSpec(Grid grid) {
    using C = ListColumn;
    ListGridSpec spec;
    switch (grid) {
    case Grid::StoreSell:
        // Counts and amounts per channel; the row sums stand in the last two columns.
        spec.columns = {C::integer("No", 40), C::text("날짜", 90),
                        C::integer("매장판매건수"), C::money("매장판매금액", 100),
                        C::integer("자체배달건수"), C::money("자체배달판매금액", 110),
                        C::integer("배달대행건수"), C::money("배달대행판매금액", 110),
                        C::integer("주문대행건수"), C::money("주문대행판매금액", 110),
                        C::integer("총건수"), C::money("매출금액", 100)};
        break;
    case Grid::BranchCash:
        // The cash grids mark their money columns with sum(), while the store sales grid marks
        // none.
        spec.columns = {C::integer("No", 40), C::text("지사명", 100), C::text("일시", 90),
                        C::money("캐쉬마감잔액", 100).sum(), C::money("캐쉬정산합계", 100).sum(),
                        C::money("캐쉬충전금", 100).sum(), C::money("출금액", 100).sum(),
                        C::money("배달가맹비정산", 100).sum(), C::money("배달대행료캐쉬정산", 120).sum(),
                        C::money("배달대행수수료정산", 120).sum(), C::money("주문가맹비정산", 100).sum(),
                        C::money("주문대행수수료정산", 120).sum(), C::money("봉사료수수료정산", 110).sum(),
                        C::money("공유수수료정산", 100).sum(), C::money("SMS캐쉬차감", 100).sum(),
                        C::money("기사가상계좌충전금", 120).sum(), C::money("기타", 100).sum()};
        break;
    case Grid::StoreCash:
        spec.columns = {C::integer("No", 40), C::text("지사명", 100), C::text("가맹점종류", 80),
                        C::text("가맹점명", 120), C::text("일시", 90),
                        C::money("캐쉬마감잔액", 100).sum(), C::money("캐쉬정산합계", 100).sum(),
                        C::money("캐쉬충전금액", 100).sum(), C::money("캐쉬출금액", 100).sum(),
                        C::money("대출신청금정산", 100).sum(), C::money("대출상환금정산", 100).sum(),
                        C::money("배달가맹비정산", 100).sum(), C::money("배달대행료정산", 100).sum(),
                        C::money("주문가맹비정산", 100).sum(), C::money("주문대행수수료정산", 120).sum(),
                        C::money("SMS차감액", 100).sum(), C::money("기타", 100).sum()};
        break;
    }
    // Taken from the schema by which gridRow reads the replies, so the hidden raw columns match
    // the reply in number.
    spec.rawColumns = int(replySchema(grid).columns.size());
    return spec;
}

// The daily procedure's name stands for the monthly one too, so the replies of both must keep the
// same columns in the same order.
const ProcSchema& replySchema(Grid grid) {
    switch (grid) {
    case Grid::StoreSell: return procSchema(u"SP_CSC_0707_GET_ST_SELL_DAILY");
    case Grid::BranchCash: return procSchema(u"SP_CSC_0701_GET_BR_CASH_DAILY");
    case Grid::StoreCash: return procSchema(u"SP_CSC_0704_GET_ST_CASH_DAILY");
    }
    return procSchema(u"SP_CSC_0707_GET_ST_SELL_DAILY");
}

QStringList makeRow(Grid grid, int position, const WireRow& reply) {
    // Tested before a builder runs, so that a row too short to hold data gives an empty list and
    // not a line of blanks and zeros.
    if (reply.size() < 2)
        return {};
    switch (grid) {
    case Grid::StoreSell: return storeSellRow(position, reply);
    case Grid::BranchCash: return branchCashRow(position, reply);
    case Grid::StoreCash: return storeCashRow(position, reply);
    }
    return {};
}

} // namespace settle
