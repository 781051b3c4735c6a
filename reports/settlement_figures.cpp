#include "reports/settlement_figures.h"

#include "core/text/number_text.h"

namespace settle {

QString replyDate(const QString& text) {
    if (text.size() == 8)
        return text.left(4) + "-" + text.mid(4, 2) + "-" + text.mid(6, 2);
    if (text.size() < 8)
        return text.left(4) + "-" + text.mid(4, 2);
    return QString();
}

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

QString col(const QStringList& reply, int i) { return i < reply.size() ? reply.at(i) : QString(); }
qint64 amount(const QStringList& reply, int i) { return amountUnitsOrZero(col(reply, i)); }
qint64 sum(const QStringList& reply, int first, int last) {
    qint64 total = 0;
    for (int i = first; i <= last; ++i)
        total += amount(reply, i);
    return total;
}

QStringList storeSellRow(int position, const QStringList& r) {
    QStringList row{QString::number(position), replyDate(col(r, 0))};
    for (int i = 1; i <= 8; ++i)
        row << amountText(amount(r, i));
    row << amountText(amount(r, 1) + amount(r, 3) + amount(r, 5) + amount(r, 7))
        << amountText(amount(r, 2) + amount(r, 4) + amount(r, 6) + amount(r, 8));
    return row;
}

QStringList branchCashRow(int position, const QStringList& r) {
    QStringList row{QString::number(position), col(r, 3), replyDate(col(r, 4)),
                    amountText(amount(r, 5)), amountText(amount(r, 17))};
    for (int i = 6; i <= 16; ++i)
        row << amountText(amount(r, i));
    row << amountText(amount(r, 17) - sum(r, 6, 16));
    return row;
}

QStringList storeCashRow(int position, const QStringList& r) {
    QStringList row{QString::number(position), col(r, 3), storeKind(col(r, 4), col(r, 5)), col(r, 7),
                    replyDate(col(r, 8)), amountText(amount(r, 9)), amountText(amount(r, 17)),
                    amountText(amount(r, 10)), amountText(amount(r, 11)), amountText(amount(r, 18)),
                    amountText(amount(r, 19))};
    for (int i = 12; i <= 16; ++i)
        row << amountText(amount(r, i));
    // Loans paid out and repaid are settled apart from the cash total.
    row << amountText(amount(r, 17) - sum(r, 10, 16));
    return row;
}

} // namespace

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
        spec.rawColumns = 9;
        break;
    case Grid::BranchCash:
        spec.columns = {C::integer("No", 40), C::text("지사명", 100), C::text("일시", 90),
                        C::money("캐쉬마감잔액", 100).sum(), C::money("캐쉬정산합계", 100).sum(),
                        C::money("캐쉬충전금", 100).sum(), C::money("출금액", 100).sum(),
                        C::money("배달가맹비정산", 100).sum(), C::money("배달대행료캐쉬정산", 120).sum(),
                        C::money("배달대행수수료정산", 120).sum(), C::money("주문가맹비정산", 100).sum(),
                        C::money("주문대행수수료정산", 120).sum(), C::money("봉사료수수료정산", 110).sum(),
                        C::money("공유수수료정산", 100).sum(), C::money("SMS캐쉬차감", 100).sum(),
                        C::money("기사가상계좌충전금", 120).sum(), C::money("기타", 100).sum()};
        spec.rawColumns = 18;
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
        spec.rawColumns = 20;
        break;
    }
    return spec;
}

QStringList makeRow(Grid grid, int position, const QStringList& reply) {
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
