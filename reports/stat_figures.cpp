/*
 * Turns one statistics reply row into the texts of a grid row and describes the columns those
 * texts fall under. layout and makeRow branch on the same layout kind, and nothing but order ties
 * a cell to its column, so a column builder and its row builder have to be changed together.
 * Averages and shares are derived here from the counts of the reply, a zero divisor giving 0. Rows
 * hold plain numbers, which footerSum can add and displayText formats; the only lasting state is
 * the constant tables of slot names.
 */
#include "reports/stat_figures.h"

#include "core/text/number_text.h"

#include <limits>

namespace statfig {
namespace {

using Kind = Column::Kind;

Column col(const QString& band, const QString& caption, Kind kind = Kind::Count, bool footer = false) {
    return Column{band, caption, kind, footer};
}
// A share column is built with col instead: percentages of separate rows do not add up, and
// footerSum would read a text such as 12.5 as 0.
Column sum(const QString& band, const QString& caption = QString()) { return col(band, caption, Kind::Count, true); }

// Entry k heads the reply column at index k of slotColumnNames, so both lists need the same order:
// entry 15, "00~01", belongs to hour00.
const QStringList& hourSlots() {
    static const QStringList slotNames = {
        QStringLiteral("09~10"), QStringLiteral("10~11"), QStringLiteral("11~12"), QStringLiteral("12~13"),
        QStringLiteral("13~14"), QStringLiteral("14~15"), QStringLiteral("15~16"), QStringLiteral("16~17"),
        QStringLiteral("17~18"), QStringLiteral("18~19"), QStringLiteral("19~20"), QStringLiteral("20~21"),
        QStringLiteral("21~22"), QStringLiteral("22~23"), QStringLiteral("23~24"), QStringLiteral("00~01"),
        QStringLiteral("01~02"), QStringLiteral("02~03"), QStringLiteral("03~04"), QStringLiteral("04~05"),
        QStringLiteral("05~06"), QStringLiteral("06~07"), QStringLiteral("07~08"), QStringLiteral("08~09")};
    return slotNames;
}

const QStringList& weekdaySlots() {
    static const QStringList slotNames = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                      QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                      QStringLiteral("일")};
    return slotNames;
}

bool isHourLayout(LayoutKind k) { return k == LayoutKind::BranchHour || k == LayoutKind::StoreHour; }
bool isWeekdayLayout(LayoutKind k) { return k == LayoutKind::BranchWeekday || k == LayoutKind::StoreWeekday; }

// The 33 entries stand in the order in which branchDayRow appends its cells. An entry added,
// removed or moved here needs the same change there, or later values appear under the wrong
// caption.
QList<Column> branchDayColumns() {
    const QString goods = QStringLiteral("상품매출액"), price = QStringLiteral("상품객단가"),
                  byKind = QStringLiteral("분류별완료건수"), fee = QStringLiteral("봉사료"),
                  agency = QStringLiteral("배달대행료"), done = QStringLiteral("완료건수"),
                  ratio = QStringLiteral("완료비율(%)"), all = QStringLiteral("전체"),
                  mart = QStringLiteral("마트"), food = QStringLiteral("맛집"), avg = QStringLiteral("평균"),
                  cash = QStringLiteral("현금"), card = QStringLiteral("카드"), mileage = QStringLiteral("마일리지"),
                  credit = QStringLiteral("외상"), completed = QStringLiteral("완료");
    return {
        col(QStringLiteral("No"), {}), col(QStringLiteral("총판명"), {}, Kind::Text),
        col(QStringLiteral("지사명"), {}, Kind::Text), col(QStringLiteral("일시"), {}, Kind::Text),
        sum(goods, all), sum(goods, mart), sum(goods, food),
        sum(price, all), sum(price, mart), sum(price, food),
        sum(byKind, all), sum(byKind, mart), sum(byKind, food),
        sum(fee, all), col(fee, avg),
        sum(agency, all), col(agency, avg),
        sum(done, all), sum(done, cash), sum(done, card), sum(done, mileage), sum(done, credit),
        col(ratio, cash, Kind::Share), col(ratio, card, Kind::Share), col(ratio, mileage, Kind::Share),
        col(ratio, credit, Kind::Share),
        sum(QStringLiteral("취소")), sum(QStringLiteral("문의")),
        sum(QStringLiteral("신규고객이용건수"), completed), sum(QStringLiteral("기존고객이용건수"), completed),
        sum(QStringLiteral("고객수"), QStringLiteral("신규")), sum(QStringLiteral("고객수"), QStringLiteral("누적")),
        col(QStringLiteral("재이용률(%)"), completed, Kind::Share),
    };
}

// Five fixed columns, then a count and a share per slot: 5 + 24 x 2 = 53 for the hours, 5 + 7 x 2
// = 19 for the weekdays. slotRow fills the same pairs.
QList<Column> slotColumns(bool branch, const QStringList& slotNames) {
    const QString total = QStringLiteral("합계"), completed = QStringLiteral("완료"),
                  ratio = QStringLiteral("비율(%)");
    // The completed total is of kind Text, so displayText hands it through ungrouped, just as
    // slotRow copied it from the reply.
    QList<Column> out = {
        col(QStringLiteral("No"), {}),
        col(branch ? QStringLiteral("총판명") : QStringLiteral("지사명"), {}, Kind::Text),
        col(branch ? QStringLiteral("지사명") : QStringLiteral("가맹점명"), {}, Kind::Text),
        col(total, completed, Kind::Text),
        col(total, ratio, Kind::Share),
    };
    for (const QString& slot : slotNames) {
        out.append(col(slot, completed));
        out.append(col(slot, ratio, Kind::Share));
    }
    return out;
}

// Day and month differ in the caption of the period column alone, so storeDayRow can serve both.
QList<Column> storeDayColumns(bool month) {
    return {
        col(QStringLiteral("No"), {}),
        col(QStringLiteral("지사명"), {}, Kind::Text),
        col(QStringLiteral("가맹점명"), {}, Kind::Text),
        col(month ? QStringLiteral("해당월") : QStringLiteral("일시"), {}, Kind::Text),
        sum(QStringLiteral("전체")), sum(QStringLiteral("완료")), sum(QStringLiteral("상품가격")),
        sum(QStringLiteral("건당단가")), sum(QStringLiteral("카드건수")), sum(QStringLiteral("카드금액")),
        col(QStringLiteral("카드비율(%)"), {}, Kind::Share),
    };
}

QString num(qint64 v) { return QString::number(v); }
// 17 significant digits are enough to read back the same double, so rounding is left to
// displayText.
QString share(double v) { return QString::number(v, 'g', 17); }

QStringList branchDayRow(int position, const QString& distributor, const WireRow& c) {
    auto n = [&](const char16_t* column) { return qint64(readCount(c[column])); };
    const qint64 done = n(u"completed");
    QStringList r = {num(position), distributor, c[u"brName"], c[u"period"]};
    for (const char16_t* column : {u"goodsSales", u"martGoodsSales", u"restaurantGoodsSales"})
        r << num(n(column));
    // Each average divides sales by the completed orders of its own group, mart by mart and
    // restaurant by restaurant. Sales of 50000 over 3 orders give 16670.
    r << num(averageToTens(n(u"goodsSales"), n(u"completed")))
      << num(averageToTens(n(u"martGoodsSales"), n(u"martCompleted")))
      << num(averageToTens(n(u"restaurantGoodsSales"), n(u"restaurantCompleted")));
    for (const char16_t* column : {u"completed", u"martCompleted", u"restaurantCompleted"})
        r << num(n(column));
    r << num(n(u"serviceFees")) << num(averageToTens(n(u"serviceFees"), done));
    r << num(n(u"agencyFees")) << num(averageToTens(n(u"agencyFees"), done));
    const auto byPayment = {u"cashCompleted", u"cardCompleted", u"mileageCompleted", u"creditCompleted"};
    // The completed total goes in a second time, now at the head of the payment counts.
    r << num(done);
    for (const char16_t* column : byPayment)
        r << num(n(column));
    // Walking the same list as the counts keeps both groups in the order cash, card, mileage,
    // credit. The base is all completed orders.
    for (const char16_t* column : byPayment)
        r << share(sharePercent(n(column), done));
    for (const char16_t* column : {u"cancelled", u"inquiries", u"newCustomerCompleted", u"existingCustomerCompleted",
                                   u"newCustomers", u"cumulativeCustomers"})
        r << num(n(column));
    // The texts go in as received, because reuseRate reads decimals, where readCount would turn
    // 12.5 into 0.
    r << share(reuseRate(c[u"existingCustomerCompleted"], c[u"cumulativeCustomers"]));
    return r;
}

// The reply columns of the slots in the grid's order: the hours of the business day from
// 09~10, or the weekdays from Monday.
const QStringList& slotColumnNames(LayoutKind kind) {
    // k = 0 gives hour09 and k = 14 gives hour23; the modulo then wraps, so k = 15 gives hour00
    // and k = 23 gives hour08.
    static const QStringList hours = [] {
        QStringList names;
        for (int k = 0; k < 24; ++k)
            names << QStringLiteral("hour%1").arg((9 + k) % 24, 2, 10, QLatin1Char('0'));
        return names;
    }();
    static const QStringList weekdays = {QStringLiteral("monday"),   QStringLiteral("tuesday"),
                                         QStringLiteral("wednesday"), QStringLiteral("thursday"),
                                         QStringLiteral("friday"),   QStringLiteral("saturday"),
                                         QStringLiteral("sunday")};
    return isHourLayout(kind) ? hours : weekdays;
}

QStringList slotRow(LayoutKind kind, int position, const QString& distributor, const WireRow& c) {
    const bool branch = isBranchLayout(kind);
    // The total's share is a fixed 100, the whole against which the slots are measured.
    QStringList r = {num(position), branch ? distributor : c[u"brName"], branch ? c[u"brName"] : c[u"stName"],
                     c[u"completed"], num(100)};
    const qint64 total = readCount(c[u"completed"]);
    for (const QString& slot : slotColumnNames(kind)) {
        // Without completed orders the slot columns are not read. The pair of zeros is still
        // needed, or the row would be shorter than its columns.
        if (total <= 0) {
            r << num(0) << num(0);
            continue;
        }
        const qint64 v = readCount(c[slot]);
        // A slot with 2 of 8 completed orders gives the cells 2 and 25.
        r << num(v) << share(sharePercent(v, total));
    }
    return r;
}

// The average and the card share divide by the completed orders, not by all orders: 4 card orders
// of 5 completed give 80.
QStringList storeDayRow(int position, const WireRow& c) {
    auto n = [&](const char16_t* column) { return qint64(readCount(c[column])); };
    return {num(position),
            c[u"brName"],
            c[u"stName"],
            c[u"period"],
            num(n(u"orders")),
            num(n(u"completed")),
            num(n(u"goodsSales")),
            num(averageToTens(n(u"goodsSales"), n(u"completed"))),
            num(n(u"cardCompleted")),
            num(n(u"cardAmount")),
            share(sharePercent(n(u"cardCompleted"), n(u"completed")))};
}

} // namespace

// toInt fails on empty text, on a fraction and on a number beyond 32 bits such as 3000000000; each
// of these becomes 0.
qint32 readCount(const QString& text) {
    bool ok = false;
    const qint32 v = text.toInt(&ok);
    return ok ? v : 0;
}

// Divides by 10n, so that q counts tens and the remainder decides the rounding. 25 / 1 has q = 2,
// r = 5: a tie with q even, giving 20. 35 / 1 has q = 3, which is odd and goes to 4, giving 40.
// Values from readCount fit easily; wider ones must keep 10n within 64 bits.
qint64 averageToTens(qint64 x, qint64 n) {
    if (n == 0)
        return 0;
    qint64 d = 10 * n;
    // The sign moves over to x, so that d is positive when it is compared with twice.
    if (d < 0) {
        d = -d;
        x = -x;
    }
    qint64 q = x / d;   // truncated towards zero
    const qint64 r = x % d;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    // The direction comes from x because q may have been truncated to 0 and lost its sign: -7 / 1
    // has q = 0 and r = -7, and becomes -10.
    const qint64 away = x < 0 ? -1 : 1;
    if (twice > d || (twice == d && q % 2 != 0))
        q += away;
    return q * 10;
}

double sharePercent(qint64 x, qint64 n) {
    return n == 0 ? 0.0 : double(x) / double(n) * 100.0;
}

// Orders are divided by customers, so the result can pass 100: 30 orders over 20 customers give
// 150.
double reuseRate(const QString& existingCompleted, const QString& cumulativeCustomers) {
    bool ok = false;
    const double customers = cumulativeCustomers.toDouble(&ok);
    // The negated comparison also turns away NaN, for which customers <= 0 would be false.
    if (!ok || !(customers > 0))
        return 0.0;
    const double existing = existingCompleted.toDouble(&ok);
    return ok ? existing / customers * 100.0 : 0.0;
}

bool isBranchLayout(LayoutKind kind) {
    return kind == LayoutKind::BranchDay || kind == LayoutKind::BranchHour || kind == LayoutKind::BranchWeekday;
}

Layout layout(LayoutKind kind) {
    switch (kind) {
    case LayoutKind::BranchDay:
        return {kind, branchDayColumns()};
    case LayoutKind::StoreDay:
    case LayoutKind::StoreMonth:
        return {kind, storeDayColumns(kind == LayoutKind::StoreMonth)};
    // The hour and weekday layouts end here. A kind added to the enum would too, with hour
    // captions here but weekday columns from slotColumnNames, so it needs its own cases in layout
    // and makeRow.
    default:
        return {kind, slotColumns(isBranchLayout(kind), isWeekdayLayout(kind) ? weekdaySlots() : hourSlots())};
    }
}

QStringList makeRow(LayoutKind kind, int position, const QString& distributorName, const WireRow& reply) {
    switch (kind) {
    case LayoutKind::BranchDay:
        return branchDayRow(position, distributorName, reply);
    case LayoutKind::StoreDay:
    case LayoutKind::StoreMonth:
        return storeDayRow(position, reply);
    default:
        return slotRow(kind, position, distributorName, reply);
    }
}

QString displayText(Column::Kind kind, const QString& value) {
    if (kind == Kind::Text)
        return value;
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok)
        return value;
    return kind == Kind::Share ? groupedNumber(v, 1) : groupedNumber(qint64(v));
}

// value() gives an empty text for a row too short for the column, and toLongLong gives 0 for that
// and for text that is no whole number, so such cells add nothing.
qint64 footerSum(const QList<QStringList>& rows, int column) {
    qint64 total = 0;
    for (const QStringList& row : rows)
        total += row.value(column).toLongLong();
    return total;
}

} // namespace statfig
