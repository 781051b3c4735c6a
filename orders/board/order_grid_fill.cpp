/*
 * Filters the orders that changed since the last fill into the board's visible view, and makes the
 * text of a cell from the order's received fields when it is asked for. Tables built once on first
 * use pair reply fields with board columns and are merged into one rule per column, which every
 * cell lookup goes through. The fill does not build texts for the view: it hands the model the
 * order together with how it is to be shown, such as whether the customer number is whole. That
 * decision is made from the user's rights, the shared mark and the business day before any cell is
 * worked out.
 */
#include "orders/board/order_grid_fill.h"

#include "core/text/date_text.h"
#include "core/text/phone_text.h"
#include "orders/board/board_model.h"
#include "orders/board/order_search.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Reply field and board column pairs, both looked up once by name rather than per order.
int column(const char* name) { return BoardModel::field(QString::fromUtf8(name)); }

// In each resulting pair the reply field comes first and the board column second; columnRules
// relies on that order.
std::vector<std::pair<int, int>> toColumns(const std::vector<std::pair<QString, const char*>>& named) {
    std::vector<std::pair<int, int>> out;
    out.reserve(named.size());
    for (const auto& [field, name] : named)
        out.emplace_back(orderColumn(field), column(name));
    return out;
}

// Fields carried into their column as they come.
const std::vector<std::pair<int, int>>& plainFields() {
    // The list is built on the first call and kept, so the name lookups are paid once for the
    // whole run.
    static const std::vector<std::pair<int, int>> list = [] {
        std::vector<std::pair<QString, const char*>> l = {
            {"orderNo", "접수번호"},           {"serviceKind", "접수구분코드"},    {"seqNo", "순번"},
            {"dailySerial", "일일추가일련번호"}, {"status", "상태코드"},           {"goodsState", "접수준비상태코드"},
            {"customerGroup", "접수고객업무그룹구분"}, {"customerSerial", "접수고객일련번호"},
            {"customerName", "고객명"},        {"customerKind", "고객구분"},      {"customerGrade", "고객등급"},
            {"orderCount", "횟수"},            {"orderHdCode", "발주총판코드"},   {"orderHdName", "총판명"},
            {"orderBrCode", "발주매장코드"},   {"orderBrName", "발주지사명"},     {"agencyStCode", "대행점코드"},
            {"orderStName", "발주가맹점명"},   {"callCenterCode", "콜센터코드"},  {"counsellorId", "상담원"},
            {"acceptTime", "오리지날접수시간"}, {"acceptTime2", "접수시간2"},     {"editorId", "수정상담원"},
            {"cancelTime", "취소일시"},        {"cancelReason", "취소사유"},      {"cancelMemo", "취소메모"},
            {"riderCode", "기사코드"},         {"riderName", "기사명"},           {"remark", "특이사항"},
            {"startX", "출발지X좌표"},         {"startY", "출발지Y좌표"},         {"destX", "도착지X"},
            {"destY", "도착지Y"},              {"reserved", "예약접수여부"},      {"payKind", "결재"},
            {"lastUpdate", "마지막 업데이트"}, {"riderHdCode", "배차기사총판코드"}, {"riderBrCode", "배차기사지사코드"},
            {"riderHdName", "배차기사총판명"}, {"riderBrName", "배차기사지사명"}, {"start9", "출발지9"},
            {"dest9", "도착지9"},              {"perfHdCode", "수행총판코드"},    {"perfHdName", "수행총판명"},
            {"perfBrCode", "수행지사코드"},    {"perfBrName", "수행지사명"},      {"perfStCode", "수행가맹점코드"},
            {"perfStName", "수행가맹점명"},    {"goodsSummary", "주문상품명"},    {"completeTime", "오리지날완료시간"},
            {"autoCancelMinutes", "배달대행자동취소시간(분)"}, {"cookMinutes", "조리시간(분)"},
            {"riderMemo", "기사메모"},         {"multiCalls", "복수콜수"},        {"riderStaffNo", "기사사번"},
            {"riderPayKind", "기사에게지불방식"}, {"cardApproval", "카드승인번호"}, {"cardCompany", "카드사"},
            {"storeConfirmed", "가맹점확인"},  {"editCount", "수정횟수"},         {"partnerCode", "파트너코드"},
            {"riderHolds", "실제배차여부"}};
        // The eight numbered parts of each address are paired in the loop below; the ninth of each
        // has its own entry in the list above.
        static const char* const starts[] = {"출발지1", "출발지2", "출발지3", "출발지4",
                                             "출발지5", "출발지6", "출발지7", "출발지8"};
        static const char* const ends[] = {"도착지1", "도착지2", "도착지3", "도착지4",
                                           "도착지5", "도착지6", "도착지7", "도착지8"};
        for (int i = 0; i < 8; ++i) {
            // Fields count from 1 and the arrays from 0: i = 0 pairs "start1" with 출발지1, i = 7
            // pairs "start8" with 출발지8.
            l.emplace_back(QStringLiteral("start%1").arg(i + 1), starts[i]);
            l.emplace_back(QStringLiteral("dest%1").arg(i + 1), ends[i]);
        }
        return toColumns(l);
    }();
    return list;
}

// Fields shown as whole numbers (0 when not a number).
const std::vector<std::pair<int, int>>& numberFields() {
    // These columns go through numberOf and numberText, so an empty or unreadable amount shows as
    // 0 and not as a blank.
    static const std::vector<std::pair<int, int>> list = toColumns({
        {"goodsAmount", "상품요금"}, {"serviceFee", "봉사료"}, {"deliveryFee", "배달대행료"}, {"cashAmount", "현금"},
        {"cardAmount", "카드"},      {"mileageAmount", "마일리지"}, {"creditAmount", "외상"}});
    return list;
}

// Fields shown by their "hh:mm" part.
const std::vector<std::pair<int, int>>& clockFields() {
    static const std::vector<std::pair<int, int>> list = toColumns({{"dispatchTime", "배차시간"},
                                                                    {"reserveTime", "예약시간"},
                                                                    {"pickupTime", "픽업시간"},
                                                                    {"completeTime", "완료시간"}});
    return list;
}

// 0 for what is not a finite number. Most amounts are plain digits and most other fields
// no number at all; both are told apart without the locale-aware parse, which costs a
// thousand instructions a field.
double numberOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    const QChar first = t.front();
    if (!first.isDigit() && first != QLatin1Char('-') && first != QLatin1Char('+') && first != QLatin1Char('.'))
        return 0.0;   // also "inf" and "nan", which would not count either
    // Fifteen characters hold at most fifteen digits, which fit a qint64 without overflow and a
    // double without rounding. Longer texts take the full parse below.
    if (t.size() <= 15) {
        qint64 n = 0;
        qsizetype i = first.isDigit() ? 0 : 1;
        // False for a sign standing alone, which would otherwise pass as a number without digits;
        // the full parse then turns it down and the result is 0.
        bool digitsOnly = i < t.size();
        for (; i < t.size() && digitsOnly; ++i) {
            const char16_t c = t.at(i).unicode();
            digitsOnly = c >= u'0' && c <= u'9';
            // A character that is no digit spoils n here, but it also ends the loop with
            // digitsOnly false, so the spoiled value is not returned. "1200.5" stops at the point
            // and is parsed in full below.
            n = n * 10 + (c - u'0');
        }
        if (digitsOnly)
            return double(first == QLatin1Char('-') ? -n : n);
    }
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0.0;
}

// Whole amounts go through qint64 because the double form keeps six significant digits: 1500000
// would come out as 1.5e+06. The limit of 1e15 keeps the conversion well inside the range of
// qint64. An amount such as 1250.5 takes the other branch and keeps its fraction.
QString numberText(double n) {
    return n == std::floor(n) && std::fabs(n) < 1e15 ? QString::number(qint64(n)) : QString::number(n);
}

// The "hh:mm" of "yyyy-mm-dd hh:mm:ss": five characters from seven before the end.
QString clockPart(const QString& field) { return field.mid(qMax<qsizetype>(0, field.size() - 8), 5); }

// A pattern compiled per call cost a quarter of a 5,000-order refresh; a plain loop does.
QString digitsOf(const QString& field) {
    QString d;
    d.reserve(field.size());
    // Three separators are dropped and anything else is kept, so "2024-03-05 14:07:09" becomes
    // "20240305140709", the fixed positions digitsParts cuts from.
    for (const QChar c : field)
        if (c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char(' '))
            d.append(c);
    return d;
}

QString serviceKindName(const QString& code) {
    static const char* const names[] = {"주문대행", "배달대행", "퀵서비스", "주문->배달대행"};
    bool ok = false;
    const int k = code.toInt(&ok);
    // Codes 1 to 4 index the names from 0, so "2" gives the second name. Any other code is shown
    // as it came, which keeps an unknown kind visible.
    return ok && k >= 1 && k <= 4 ? QString::fromUtf8(names[k - 1]) : code;
}

QString goodsStateName(const QString& code) {
    // The comparison is with the text, so "1" is not "01" and is shown unchanged like any other
    // unknown code.
    if (code == QLatin1String("01"))
        return QStringLiteral("준비중");
    if (code == QLatin1String("02"))
        return QStringLiteral("완료");
    return code;
}

// Built in one buffer: a chain of "+" allocates at every step, twice an order.
template <class Fields> QString placeText(const Fields& f, const PlaceColumns& p) {
    // The order here is the order on screen: n3, n4, n5 and n8 with spaces between, n6 and n7 in
    // brackets, n9 at the end. Empty parts still leave their separators.
    const QString parts[] = {f.value(p.n3), f.value(p.n4), f.value(p.n5), f.value(p.n8),
                             f.value(p.n6), f.value(p.n7), f.value(p.n9)};
    // Room for the separators: three spaces, " (", "," and ")" make seven characters, so the
    // buffer does not have to grow while it is filled.
    qsizetype size = 8;
    for (const QString& p : parts)
        size += p.size();
    QString t;
    t.reserve(size);
    t.append(parts[0]).append(QLatin1Char(' ')).append(parts[1]).append(QLatin1Char(' ')).append(parts[2]);
    t.append(QLatin1Char(' ')).append(parts[3]).append(QLatin1String(" (")).append(parts[4]);
    t.append(QLatin1Char(',')).append(parts[5]).append(QLatin1Char(')')).append(parts[6]);
    return t;
}

} // namespace

namespace {

// Picks the text a search kind is compared with. It is a template so that a row of texts and a
// received row are searched by the same rules. An unknown kind gives an empty text, which
// proc_OrderGridFill lets through.
template <class Fields> QString filterText(const Fields& f, int searchKind) {
    const OrderColumns& c = orderColumns();
    switch (searchKind) {
    case 1: return f.value(c.riderName);
    case 2: return f.value(c.riderStaffNo);
    case 3: return f.value(c.orderStName);
    // The store's second number stands in when the first is empty; the two are not searched
    // together.
    case 4: return f.value(c.storeTel1).isEmpty() ? f.value(c.storeTel2) : f.value(c.storeTel1);
    case 5: return f.value(c.customerName);
    case 6: return f.value(c.customerTel1);
    // The parts are joined without spaces, so a search text can run across two of them, but one
    // typed with a space between them does not match there.
    case 7: return f.value(c.start.n3) + f.value(c.start.n8) + f.value(c.start.n9) + f.value(c.start.n6);
    case 8: return f.value(c.dest.n3) + f.value(c.dest.n8) + f.value(c.dest.n9) + f.value(c.dest.n6);
    case 9: return f.value(c.counsellorId);
    case 10: return f.value(c.orderNo);
    case 11: return f.value(c.riderTel);
    default: return QString();
    }
}

} // namespace

QString localFilterText(const QStringList& row, int searchKind) { return filterText(row, searchKind); }
QString localFilterText(const OrderTexts& row, int searchKind) { return filterText(row, searchKind); }

namespace {

// Whether the day of an order can change how its customer number shows: a shared call's never
// shows, and rights alike for today and earlier days show it on any day or none.
bool dayDecidesNumber(bool sharedCall, bool todayRight, bool earlierRight) {
    return !sharedCall && todayRight != earlierRight;
}

} // namespace

bool customerNumberShown(bool sharedCall, const QString& orderTime, bool todayRight, bool earlierRight,
                         const QDate& businessDay) {
    // Where the day does not matter, the call is either shared, which hides the number, or both
    // rights are equal, so todayRight speaks for both. The order time is not looked at here, and a
    // caller may then pass an empty one.
    if (!dayDecidesNumber(sharedCall, todayRight, earlierRight))
        return !sharedCall && todayRight;
    // A caller without a business day gets the current one, looked up per call; the fill sets it
    // beforehand so that one run uses one day for all its orders.
    const bool today = IsBusinessDayOf(orderTime, businessDay.isValid() ? businessDay : CurrentBusinessDay());
    return today ? todayRight : earlierRight;
}

QString customerNumberText(const QString& number, bool sharedCall, const QString& orderTime, bool todayRight,
                           bool earlierRight, const QDate& businessDay) {
    return customerNumberShown(sharedCall, orderTime, todayRight, earlierRight, businessDay)
               ? FormatPhoneNumber(number)
               : MaskPhoneNumber(number);
}

namespace {

// A piece of the digits yyyymmddhhmmss: where it starts, how long it is and the separator written
// after it. {4, 2, '-'} takes the month and adds a dash.
struct DigitsPart {
    int from;
    int length;
    char after;   // 0 for none
};

// Parts of a digits text with their separators, built in one buffer: the board writes two
// such times an order.
QString digitsParts(const QString& digits, std::initializer_list<DigitsPart> parts) {
    QString t;
    // The longest result, "2024-03-05 14:07:09", has 19 characters, so one allocation is enough.
    t.reserve(20);
    for (const DigitsPart& p : parts) {
        // mid stops at the end of the digits, so a short text yields shorter or empty parts and no
        // read past its end; the separators are written all the same.
        t.append(QStringView(digits).mid(p.from, p.length));
        if (p.after)
            t.append(QLatin1Char(p.after));
    }
    return t;
}

} // namespace

QString acceptTimeText(const QString& field, int timeView) {
    // Eleven characters is the length of the "03-05 14:07" form that view 0 makes, so a text
    // already that short is passed on and not cut by positions it does not have.
    if (field.isEmpty() || field.size() == 11)
        return field;
    const QString d = digitsOf(field);
    // For "2024-03-05 14:07:09" view 0 gives "03-05 14:07", view 1 gives "14:07:09", and any other
    // view the bare digits "20240305140709".
    if (timeView == 0)
        return digitsParts(d, {{4, 2, '-'}, {6, 2, ' '}, {8, 2, ':'}, {10, 2, 0}});
    if (timeView == 1)
        return digitsParts(d, {{8, 2, ':'}, {10, 2, ':'}, {12, 2, 0}});
    return d;
}

QString firstAcceptTimeText(const QString& field) {
    if (field.isEmpty() || field.size() == 11)
        return field;
    // Taking the separators out first lets "20240305140709" and "2024-03-05 14:07:09" both end up
    // in the second form.
    return digitsParts(digitsOf(field),
                       {{0, 4, '-'}, {4, 2, '-'}, {6, 2, ' '}, {8, 2, ':'}, {10, 2, ':'}, {12, 2, 0}});
}

QString installmentText(const QString& field) {
    bool ok = false;
    // toInt gives 0 for a blank or unreadable text as well, so ok has to be tested too: "0" is a
    // single payment, a blank stays blank, and "3" becomes "3개월".
    if (field.trimmed().toInt(&ok) == 0 && ok)
        return QStringLiteral("일시불");
    return field.trimmed().isEmpty() ? QString() : field + QStringLiteral("개월");
}

namespace {

// Holds references, so it is good for the length of one call and must not be kept beyond the row
// it was made from.
struct RowInputs {
    const OrderTexts& f;
    const ShownWith& with;
};

// A column worked out of the row's fields and how the row is shown.
using Derived = QString (*)(const RowInputs&);

QString phoneOf(const RowInputs& in, int field) { return FormatPhoneNumber(in.f.value(field)); }

const std::vector<std::pair<int, Derived>>& derivedColumns() {
    // The functions capture nothing and so fit a plain function pointer; all they know of the row
    // comes in through RowInputs.
    static const std::vector<std::pair<int, Derived>> list = {
        {column("서비스종류"), [](const RowInputs& in) { return serviceKindName(in.f.value(orderColumns().serviceKind)); }},
        {column("상태"),
         [](const RowInputs& in) {
             bool isNumber = false;
             const int status = in.f.value(orderColumns().status).toInt(&isNumber);
             // A status that is no number is shown as 1; one that is loses any leading zeros on
             // the way through int.
             return QString::number(isNumber ? status : 1);
         }},
        // The elapsed times show over these two for open orders once a lap has passed.
        {column("상품상태"), [](const RowInputs& in) { return goodsStateName(in.f.value(orderColumns().goodsState)); }},
        {column("경과시간"), [](const RowInputs&) { return QString(); }},
        {column("고객번호1"),
         [](const RowInputs& in) {
             const QString number = in.f.value(orderColumns().customerTel1);
             // The rights are not asked here: customerNumberWhole was settled when the ShownWith
             // was made.
             return in.with.customerNumberWhole ? FormatPhoneNumber(number) : MaskPhoneNumber(number);
         }},
        {column("고객번호2"), [](const RowInputs& in) { return phoneOf(in, orderColumns().customerTel2); }},
        {column("대표번호"), [](const RowInputs& in) { return phoneOf(in, orderColumns().representativeTel); }},
        {column("기사전화번호"), [](const RowInputs& in) { return phoneOf(in, orderColumns().riderTel); }},
        {column("가맹점전화"),
         [](const RowInputs& in) {
             const OrderColumns& c = orderColumns();
             // The raw bytes are tested first, so no text is made just to find out that a number
             // is empty. With neither number the cell stays blank.
             return !in.f.bytes(c.storeTel1).isEmpty()   ? phoneOf(in, c.storeTel1)
                    : !in.f.bytes(c.storeTel2).isEmpty() ? phoneOf(in, c.storeTel2)
                                                         : QString();
         }},
        {column("요금"),
         [](const RowInputs& in) {
             const OrderColumns& c = orderColumns();
             // The price shown is goods plus service fee: 15000 and 2000 give 17000. An unreadable
             // part counts as 0, and the delivery fee is not included.
             return numberText(numberOf(in.f.value(c.goodsAmount)) + numberOf(in.f.value(c.serviceFee)));
         }},
        {column("결재종류"),
         [](const RowInputs& in) { return numberOf(in.f.value(orderColumns().cardAmount)) >= 1 ? QStringLiteral("카드") : QString(); }},
        {column("할부개월"), [](const RowInputs& in) { return installmentText(in.f.value(orderColumns().installment)); }},
        {column("접수시간"), [](const RowInputs& in) { return acceptTimeText(in.f.value(orderColumns().acceptTime), in.with.timeView); }},
        {column("최초접수시간"), [](const RowInputs& in) { return firstAcceptTimeText(in.f.value(orderColumns().firstAcceptTime)); }},
        {column("출발지"), [](const RowInputs& in) { return placeText(in.f, orderColumns().start); }},
        {column("도착지"), [](const RowInputs& in) { return placeText(in.f, orderColumns().dest); }},
        {column("공유콜"), [](const RowInputs& in) { return in.with.sharedCall ? QStringLiteral("Y") : QStringLiteral("N"); }},
    };
    return list;
}

// How each column of the visible view is made from the row: one rule a column, found by
// index when a view asks for a cell.
struct ColumnRule {
    // The kind says which other member counts: field for Plain, Number and Clock, derived for
    // Worked, neither for Empty.
    enum Kind : unsigned char { Empty, Plain, Number, Clock, Worked } kind = Empty;
    int field = -1;
    Derived derived = nullptr;
};

const std::vector<ColumnRule>& columnRules() {
    static const std::vector<ColumnRule> rules = [] {
        // One rule for each board column, placed at the column's own index. Columns that no table
        // names stay Empty and show nothing.
        std::vector<ColumnRule> r(size_t(BoardModel::fieldNames().size()));
        // The column is used as an index without a check, so every name in the tables must be one
        // of BoardModel's fields. Should two tables name one column, the later loop wins.
        for (const auto& [index, at] : plainFields())
            r[size_t(at)] = {ColumnRule::Plain, index, nullptr};
        for (const auto& [index, at] : numberFields())
            r[size_t(at)] = {ColumnRule::Number, index, nullptr};
        for (const auto& [index, at] : clockFields())
            r[size_t(at)] = {ColumnRule::Clock, index, nullptr};
        // These pairs run the other way round from the three above: the board column comes first.
        for (const auto& [at, derived] : derivedColumns())
            r[size_t(at)] = {ColumnRule::Worked, -1, derived};
        return r;
    }();
    return rules;
}

// Turns rights, day and shared mark into one answer about the customer number, so that making a
// cell needs neither the rights nor the day.
ShownWith shownWithOf(const QString& orderTime, bool sharedCall, const GridFillContext& ctx) {
    return {true, customerNumberShown(sharedCall, orderTime, ctx.todayRight, ctx.earlierRight, ctx.businessDay),
            sharedCall, ctx.timeView};
}

} // namespace

QString boardColumnText(const OrderTexts& row, const ShownWith& with, int column) {
    const std::vector<ColumnRule>& rules = columnRules();
    // The test for a negative column has to come before the cast, which would turn it into a huge
    // index.
    if (column < 0 || size_t(column) >= rules.size())
        return QString();
    const ColumnRule& rule = rules[size_t(column)];
    switch (rule.kind) {
    case ColumnRule::Plain: return row.text(rule.field);
    case ColumnRule::Number: return numberText(numberOf(row.text(rule.field)));
    case ColumnRule::Clock: return clockPart(row.text(rule.field));
    case ColumnRule::Worked: return rule.derived(RowInputs{row, with});
    case ColumnRule::Empty: break;
    }
    return QString();
}

// Gives the reply field whose text is the cell's text unchanged, so that a caller can use the
// field directly. It is -1 for columns that are formatted, worked out or empty, and for an index
// out of range.
int plainFieldOfColumn(int column) {
    const std::vector<ColumnRule>& rules = columnRules();
    if (column < 0 || size_t(column) >= rules.size() || rules[size_t(column)].kind != ColumnRule::Plain)
        return -1;
    return rules[size_t(column)].field;
}

QStringList visibleRecord(const QStringList& f, bool sharedCall, const GridFillContext& context) {
    GridFillContext ctx = context;
    // Settled once on the copy, so the caller's context stays as it was.
    if (!ctx.businessDay.isValid())
        ctx.businessDay = CurrentBusinessDay();
    const OrderTexts row = OrderTexts::fromTexts(f);
    const ShownWith with = shownWithOf(f.value(orderColumns().acceptTime), sharedCall, ctx);
    // Sized in full beforehand, so each column's text lands at its own index, blanks included.
    QStringList r(BoardModel::fieldNames().size());
    for (int c = 0; c < r.size(); ++c)
        r[c] = boardColumnText(row, with, c);
    return r;
}

namespace {

// Whether the kind list holds a row's service kind, a short code of digits as a rule: read in
// place, not made into a text, as the fill asks it of every order of a day's first load.
bool kindListed(QByteArrayView kind, const QString& kindList) {
    // Eight characters on the stack cover the usual short code without an allocation; a longer
    // kind takes the slower way through a QString with the same outcome.
    char16_t units[8];
    if (kind.size() > qsizetype(std::size(units)))
        return inCodeList(QString::fromUtf8(kind), kindList);
    for (qsizetype i = 0; i < kind.size(); ++i) {
        // A byte from 0x80 up is part of a longer UTF-8 character and cannot be widened by itself,
        // so the whole kind is decoded properly. The cast matters because char may be signed.
        if (uchar(kind[i]) >= 0x80)
            return inCodeList(QString::fromUtf8(kind), kindList);
        units[i] = char16_t(uchar(kind[i]));
    }
    return inCodeList(QStringView(units, kind.size()), kindList);
}

} // namespace

// Carries each order changed since the last fill into the visible view; the visible texts are
// made from the row when shown, so an order costs its filters and its keys, never its columns.
void proc_OrderGridFill(BoardModel& model, BoardState& state, const GridFillContext& context, BoardFillSteps* steps) {
    GridFillContext ctx = context;
    if (!ctx.businessDay.isValid())
        ctx.businessDay = CurrentBusinessDay();
    const int changeCountColumn = BoardModel::field(QStringLiteral("수정횟수"));
    const OrderColumns& c = orderColumns();
    // Asked once before the loop, as handing a row's texts over is work that is wasted when nobody
    // wants them.
    const bool tellSteps = steps && steps->wantsRows();
    const StatusSet statusSet(ctx.statusSet);
    // Held in an optional so that the batch can be closed by hand after the loop, before the held
    // rows are appended and the view is sorted.
    std::optional<GridModel::ChangeBatch> batch(std::in_place, model);
    for (const int order : model.takeChanged()) {
        // Worked out first but acted on later: an order whose status has left the set must still
        // get as far as the removal below if it is on the board.
        const bool passes = statusSet.holds(model.receivedStatus(order));
        const OrderTexts& row = model.receivedTexts(order);
        if (row.size() < 2)
            continue;
        if (ctx.searchKind > 0) {
            const QString text = localFilterText(row, ctx.searchKind);
            // An order whose searched field is empty is kept; it is dropped when there is a text
            // and the search text is not in it.
            if (!text.isEmpty() && !text.contains(ctx.searchText))
                continue;
        }
        if (ctx.ownerOnly && row.value(c.counsellorId) != ctx.userId)
            continue;
        if (!kindListed(row.bytes(c.serviceKind), ctx.kindList))
            continue;
        // Negative when the order is not in the visible view yet; the steps are told this below as
        // a new row.
        const int at = model.recordOfOrder(order);
        int oldChangeCount = -1;
        if (at >= 0) {
            // Read before showReceived brings in the new data, so that the steps can compare the
            // old count with the new. It stays -1 for an order that was not shown.
            oldChangeCount = model.value(at, changeCountColumn).toInt();
            if (!passes)
                model.removeVisible(row.value(c.orderNo));
        }
        if (!passes)
            continue;
        // The order time is read only where its day can decide how the customer number shows.
        const bool shared = model.receivedShared(order);
        // An empty time is enough in the other cases, since customerNumberShown then answers
        // without reading it.
        const QString orderTime =
            dayDecidesNumber(shared, ctx.todayRight, ctx.earlierRight) ? row.value(c.acceptTime) : QString();
        model.showReceived(order, shownWithOf(orderTime, shared, ctx));
        // Whether the row prints by itself or raises an alert is for the fill steps to decide.
        if (tellSteps)
            steps->rowFilled(row.texts(), at < 0, oldChangeCount);
    }
    // Ends the batch here and not at the end of the function, so the appending and sorting below
    // run outside it.
    batch.reset();
    model.appendHeld();
    // Newest sequence number first is the order when no column is sorted yet; a sort already in
    // place is left alone.
    if (model.sortedColumn() < 0)
        model.sort(BoardModel::field(QStringLiteral("순번")), Qt::DescendingOrder);
    // Reached when the whole fill has run through; an exception on the way leaves the state as it
    // was.
    state.incremental = true;
}
