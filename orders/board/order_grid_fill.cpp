#include "orders/board/order_grid_fill.h"

#include "core/link/envelope.h"
#include "core/text/date_text.h"
#include "core/text/phone_text.h"
#include "orders/board/board_model.h"
#include "orders/board/order_search.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Fields carried into their column as they come.
const std::vector<std::pair<int, const char*>>& plainFields() {
    static const std::vector<std::pair<int, const char*>> list = [] {
        std::vector<std::pair<int, const char*>> l = {
            {0, "접수번호"},         {1, "접수구분코드"},     {2, "순번"},
            {3, "일일추가일련번호"}, {4, "상태코드"},         {5, "접수준비상태코드"},
            {6, "접수고객업무그룹구분"}, {7, "접수고객일련번호"}, {10, "고객명"},
            {11, "고객구분"},        {12, "고객등급"},        {13, "횟수"},
            {14, "발주총판코드"},    {15, "총판명"},          {16, "발주매장코드"},
            {17, "발주지사명"},      {18, "대행점코드"},      {19, "발주가맹점명"},
            {21, "콜센터코드"},      {23, "상담원"},          {24, "오리지날접수시간"},
            {25, "접수시간2"},       {26, "수정상담원"},      {27, "취소일시"},
            {28, "취소사유"},        {29, "취소메모"},        {31, "기사코드"},
            {32, "기사명"},          {33, "특이사항"},        {42, "출발지X좌표"},
            {43, "출발지Y좌표"},     {52, "도착지X"},         {53, "도착지Y"},
            {54, "예약접수여부"},    {56, "결재"},            {64, "마지막 업데이트"},
            {65, "배차기사총판코드"}, {66, "배차기사지사코드"}, {67, "배차기사총판명"},
            {68, "배차기사지사명"},  {69, "출발지9"},         {70, "도착지9"},
            {71, "수행총판코드"},    {72, "수행총판명"},      {73, "수행지사코드"},
            {74, "수행지사명"},      {75, "수행가맹점코드"},  {76, "수행가맹점명"},
            {77, "주문상품명"},      {78, "오리지날완료시간"}, {80, "배달대행자동취소시간(분)"},
            {81, "조리시간(분)"},    {82, "기사메모"},        {83, "복수콜수"},
            {86, "기사사번"},        {87, "기사에게지불방식"}, {88, "카드승인번호"},
            {89, "카드사"},          {91, "가맹점확인"},      {92, "수정횟수"},
            {93, "파트너코드"},      {94, "실제배차여부"}};
        static const char* const starts[] = {"출발지1", "출발지2", "출발지3", "출발지4",
                                             "출발지5", "출발지6", "출발지7", "출발지8"};
        static const char* const ends[] = {"도착지1", "도착지2", "도착지3", "도착지4",
                                           "도착지5", "도착지6", "도착지7", "도착지8"};
        for (int i = 0; i < 8; ++i) {
            l.emplace_back(34 + i, starts[i]);
            l.emplace_back(44 + i, ends[i]);
        }
        return l;
    }();
    return list;
}

// Fields shown as whole numbers (0 when not a number).
const std::vector<std::pair<int, const char*>>& numberFields() {
    static const std::vector<std::pair<int, const char*>> list = {
        {57, "상품요금"}, {58, "봉사료"}, {59, "배달대행료"}, {61, "현금"},
        {62, "카드"},     {63, "마일리지"}, {95, "외상"}};
    return list;
}

// Fields shown by their "hh:mm" part.
const std::vector<std::pair<int, const char*>>& clockFields() {
    static const std::vector<std::pair<int, const char*>> list = {
        {30, "배차시간"}, {55, "예약시간"}, {60, "픽업시간"}, {78, "완료시간"}};
    return list;
}

double numberOf(const QString& text) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0.0;
}

QString numberText(double n) {
    return n == std::floor(n) && std::fabs(n) < 1e15 ? QString::number(qint64(n)) : QString::number(n);
}

// The "hh:mm" of "yyyy-mm-dd hh:mm:ss": five characters from seven before the end.
QString clockPart(const QString& field) { return field.mid(qMax<qsizetype>(0, field.size() - 8), 5); }

QString digitsOf(const QString& field) {
    QString d = field;
    d.remove(QRegularExpression(QStringLiteral("[-: ]")));
    return d;
}

QString serviceKindName(const QString& code) {
    static const char* const names[] = {"주문대행", "배달대행", "퀵서비스", "주문->배달대행"};
    bool ok = false;
    const int k = code.toInt(&ok);
    return ok && k >= 1 && k <= 4 ? QString::fromUtf8(names[k - 1]) : code;
}

QString goodsStateName(const QString& code) {
    if (code == QLatin1String("01"))
        return QStringLiteral("준비중");
    if (code == QLatin1String("02"))
        return QStringLiteral("완료");
    return code;
}

QString placeText(const QStringList& f, int base, int extra) {
    return f.value(base) + QLatin1Char(' ') + f.value(base + 1) + QLatin1Char(' ') + f.value(base + 2) +
           QLatin1Char(' ') + f.value(base + 5) + QStringLiteral(" (") + f.value(base + 3) + QLatin1Char(',') +
           f.value(base + 4) + QLatin1Char(')') + f.value(extra);
}

bool inList(const QString& code, const QString& list) {
    return (QLatin1Char(',') + list).contains(QLatin1Char(',') + code + QLatin1Char(','));
}

} // namespace

QString localFilterText(const QStringList& f, int searchKind) {
    switch (searchKind) {
    case 1: return f.value(32);
    case 2: return f.value(86);
    case 3: return f.value(19);
    case 4: return f.value(84).isEmpty() ? f.value(85) : f.value(84);
    case 5: return f.value(10);
    case 6: return f.value(8);
    case 7: return f.value(36) + f.value(41) + f.value(69) + f.value(39);
    case 8: return f.value(46) + f.value(51) + f.value(70) + f.value(49);
    case 9: return f.value(23);
    case 10: return f.value(0);
    case 11: return f.value(79);
    default: return QString();
    }
}

QString customerNumberText(const QString& number, bool sharedCall, const QString& orderTime, bool todayRight,
                           bool earlierRight) {
    const bool mayShow = !sharedCall && (func_IsBusinessToday(orderTime) ? todayRight : earlierRight);
    return mayShow ? FormatPhoneNumber(number) : MaskPhoneNumber(number);
}

QString acceptTimeText(const QString& field, int timeView) {
    if (field.isEmpty() || field.size() == 11)
        return field;
    const QString d = digitsOf(field);
    if (timeView == 0)
        return d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) + QLatin1Char(' ') + d.mid(8, 2) + QLatin1Char(':') +
               d.mid(10, 2);
    if (timeView == 1)
        return d.mid(8, 2) + QLatin1Char(':') + d.mid(10, 2) + QLatin1Char(':') + d.mid(12, 2);
    return d;
}

QString firstAcceptTimeText(const QString& field) {
    if (field.isEmpty() || field.size() == 11)
        return field;
    const QString d = digitsOf(field);
    return d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) + QLatin1Char(' ') +
           d.mid(8, 2) + QLatin1Char(':') + d.mid(10, 2) + QLatin1Char(':') + d.mid(12, 2);
}

QString installmentText(const QString& field) {
    bool ok = false;
    if (field.trimmed().toInt(&ok) == 0 && ok)
        return QStringLiteral("일시불");
    return field.trimmed().isEmpty() ? QString() : field + QStringLiteral("개월");
}

QStringList visibleRecord(const QStringList& f, bool sharedCall, const GridFillContext& ctx) {
    QStringList r(BoardModel::fieldNames().size());
    const auto set = [&r](const char* name, const QString& value) {
        r[BoardModel::field(QString::fromUtf8(name))] = value;
    };
    for (const auto& [index, name] : plainFields())
        set(name, f.value(index));
    for (const auto& [index, name] : numberFields())
        set(name, numberText(numberOf(f.value(index))));
    for (const auto& [index, name] : clockFields())
        set(name, clockPart(f.value(index)));
    set("서비스종류", serviceKindName(f.value(1)));
    bool isNumber = false;
    const int status = f.value(4).toInt(&isNumber);
    set("상태", QString::number(isNumber ? status : 1));
    set("상품상태", goodsStateName(f.value(5)));
    set("고객번호1", customerNumberText(f.value(8), sharedCall, f.value(24), ctx.todayRight, ctx.earlierRight));
    set("고객번호2", FormatPhoneNumber(f.value(9)));
    set("대표번호", FormatPhoneNumber(f.value(20)));
    set("기사전화번호", FormatPhoneNumber(f.value(79)));
    set("가맹점전화", !f.value(84).isEmpty()   ? FormatPhoneNumber(f.value(84))
                      : !f.value(85).isEmpty() ? FormatPhoneNumber(f.value(85))
                                               : QString());
    set("요금", numberText(numberOf(f.value(57)) + numberOf(f.value(58))));
    set("결재종류", numberOf(f.value(62)) >= 1 ? QStringLiteral("카드") : QString());
    set("할부개월", installmentText(f.value(90)));
    set("접수시간", acceptTimeText(f.value(24), ctx.timeView));
    set("최초접수시간", firstAcceptTimeText(f.value(22)));
    set("출발지", placeText(f, 36, 69));
    set("도착지", placeText(f, 46, 70));
    set("공유콜", sharedCall ? QStringLiteral("Y") : QStringLiteral("N"));
    return r;
}

void proc_OrderGridFill(BoardModel& model, BoardState& state, const GridFillContext& ctx, BoardFillSteps* steps) {
    const int changeCountColumn = BoardModel::field(QStringLiteral("수정횟수"));
    QList<QStringList> fresh;
    for (RawOrder& raw : model.rawOrders()) {
        if (raw.read != QLatin1String("1"))
            continue;
        raw.read = QStringLiteral("0");
        const bool passes = statusInSet(QString::number(raw.status), ctx.statusSet);
        const QStringList row = SplitText(kFieldSep, raw.whole);
        if (row.size() < 2)
            continue;
        if (ctx.searchKind > 0) {
            const QString text = localFilterText(row, ctx.searchKind);
            if (!text.isEmpty() && !text.contains(ctx.searchText))
                continue;
        }
        if (ctx.ownerOnly && row.value(23) != ctx.userId)
            continue;
        if (!inList(row.value(1), ctx.kindList))
            continue;
        const int at = model.visibleIndexOf(raw.orderNo);
        int oldChangeCount = -1;
        if (at >= 0) {
            oldChangeCount = model.value(at, changeCountColumn).toInt();
            if (!passes)
                model.removeVisible(raw.orderNo);
        }
        if (!passes)
            continue;
        const QStringList record = visibleRecord(row, raw.sharedCall == QLatin1String("Y"), ctx);
        if (at >= 0)
            model.replaceVisible(at, record);
        else
            fresh.append(record);
        // Whether the row prints by itself or raises an alert is for the fill steps to decide.
        if (steps)
            steps->rowFilled(row, at < 0, oldChangeCount);
    }
    model.appendVisible(fresh);
    if (model.sortedColumn() < 0)
        model.sort(BoardModel::field(QStringLiteral("순번")), Qt::DescendingOrder);
    state.incremental = true;
}
