/*
 * Turns the reply rows of the rider board into counters, grid rows and a column-wise cache, and
 * builds the pick dialog's rows partly from that cache. RiderBoardLoad::take passes each row
 * through the state count, the button and branch filters, the cache and riderBoardColumns, in that
 * order. g_RiderCache is the shared state: catchListRow finds a rider's details in the cache
 * handed to it, so a board load has to fill that first. The button rules work on plain values and
 * touch no widget.
 */
#include "orders/board/rider_board.h"

#include "core/text/distance.h"
#include "core/text/phone_text.h"

#include <algorithm>

RiderCache g_RiderCache;

const ProcSchema& riderBoardSchema() { return procSchema(u"SP_CSC_0106_V_20131205"); }

void RiderCache::clear() {
    for (QStringList& list : lists)
        list.clear();
}

// Each list gets one entry per row, an empty one where the row is short, so that a line number
// stands for the same rider in all of them.
void RiderCache::append(const WireRow& row) {
    for (int k = 0; k < kLists; ++k)
        lists[size_t(k)].append(row.fields().value(k));
}

// A line out of range, such as the -1 of a failed lookup, gives an empty text. The column's index
// in the schema must stay below kLists.
QString RiderCache::text(int line, QAnyStringView column) const {
    return lists[size_t(riderBoardSchema().column(column))].value(line);
}

int RiderCache::lineOfRider(const QString& riderCode) const {
    return int(lists[size_t(riderBoardSchema().column(u"riderCode"))].indexOf(riderCode));
}

// Dashes are taken from the kept number only, so the caller passes its number without them: a kept
// "12-34" is found by "1234" and not by "12-34".
int RiderCache::lineOfTelephone(const QString& number) const {
    // Without this an empty number would match the first rider who has no handset.
    if (number.isEmpty())
        return -1;
    const QStringList& telephones = lists[size_t(riderBoardSchema().column(u"handset"))];
    // The number is copied before its dashes are removed, which leaves the cached text as the
    // reply gave it.
    for (int line = 0; line < telephones.size(); ++line)
        if (QString(telephones.at(line)).remove(QLatin1Char('-')) == number)
            return line;
    return -1;
}

RiderState riderStateOf(const QString& field) {
    bool ok = false;
    const int state = field.trimmed().toInt(&ok);
    if (!ok)
        return RiderState::Other;
    switch (state) {
    case 0: return RiderState::OffDuty;
    case 1:
    case 4: return RiderState::Waiting;
    case 2:
    case 3: return RiderState::Driving;
    default: return RiderState::Other;
    }
}

// Tot and attend are derived from the other three here, so whatever they held on entry is
// overwritten.
WorkButtons syncWorkButtons(WorkButtons b) {
    b.tot = b.wait || b.drive || b.out;
    b.attend = b.wait || b.drive;
    return b;
}

// With all five down, a click on Wait lifts it alone, since Drive still holds Attend and Tot down.
// A click on Attend then lifts Attend and Drive, while Out keeps Tot down.
WorkButtons clickWorkButton(WorkButtons b, WorkButton clicked) {
    switch (clicked) {
    case WorkButton::Tot:
        b.tot = !b.tot;
        b.attend = b.out = b.wait = b.drive = b.tot;
        break;
    case WorkButton::Attend:
        b.attend = !b.attend;
        b.wait = b.drive = b.attend;
        break;
    case WorkButton::Drive: b.drive = !b.drive; break;
    case WorkButton::Wait: b.wait = !b.wait; break;
    case WorkButton::Out: b.out = !b.out; break;
    }
    return syncWorkButtons(b);
}

// The order of these twelve texts is that of the grid's columns. A state of Other leaves both the
// attendance and the driving text empty.
QStringList riderBoardColumns(const WireRow& row) {
    const RiderState state = riderStateOf(row["workState"]);
    const QString attend = state == RiderState::OffDuty ? QStringLiteral("퇴근")
                           : state == RiderState::Other ? QString()
                                                        : QStringLiteral("출근");
    const QString drive = state == RiderState::Waiting   ? QStringLiteral("대기")
                          : state == RiderState::Driving ? QStringLiteral("운행")
                                                         : QString();
    return {row["brName"],
            row["riderName"],
            row["staffNo"],
            row["location"],
            FormatPhoneNumber(row["handset"]),
            FormatPhoneNumber(row["mobile"]),
            attend,
            drive,
            row["completedToday"],
            row["dispatchedToday"],
            row["pickedUpToday"],
            row["cash"]};
}

QStringList RiderBoardLoad::take(const WireRow& row) {
    if (row.size() < 2)
        return {};
    // Without the board right the row is kept for cache lookups but neither counted nor shown.
    if (!filter_.boardRight) {
        cache_.append(row);
        return {};
    }
    const RiderState state = riderStateOf(row["workState"]);
    // Counted ahead of the filters, so the counters also cover riders whom the buttons or the
    // branch hide. A rider in state Other is in no counter, and no button hides him.
    switch (state) {
    case RiderState::Waiting: ++counts_.waiting; break;
    case RiderState::Driving: ++counts_.driving; break;
    case RiderState::OffDuty: ++counts_.offDuty; break;
    case RiderState::Other: break;
    }
    const WorkButtons& b = filter_.buttons;
    if ((state == RiderState::Waiting && !b.wait) || (state == RiderState::Driving && !b.drive) ||
        (state == RiderState::OffDuty && !b.out))
        return {};
    if (!filter_.branch.isEmpty() && row["brCode"] != filter_.branch)
        return {};
    // With the board right, only rows that pass the filters are kept, so a rider hidden by the
    // last load is not found in the cache either.
    cache_.append(row);
    return riderBoardColumns(row);
}

namespace {

// The first entry has to stay the in-service state, because riderOutOfService takes it as such by
// position.
const QList<std::pair<QString, QString>>& riderStates() {
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("00"), QStringLiteral("정상")},     {QStringLiteral("10"), QStringLiteral("수수료미납")},
        {QStringLiteral("30"), QStringLiteral("비인증")},   {QStringLiteral("40"), QStringLiteral("기타정지")},
        {QStringLiteral("50"), QStringLiteral("퇴직")}};
    return names;
}

} // namespace

QString riderStateName(const QString& code) {
    for (const auto& [c, name] : riderStates())
        if (c == code)
            return name;
    return QString();
}

QStringList riderStateNames() {
    QStringList names;
    for (const auto& state : riderStates())
        names.append(state.second);
    return names;
}

// An empty or unknown name gives false, the same as the in-service one.
bool riderOutOfService(const QString& stateName) {
    return stateName != riderStates().first().second && riderStateNames().contains(stateName);
}

QStringList targetListRow(const WireRow& row) {
    return {row["riderCode"],
            row["staffNo"],
            row["riderName"],
            riderStateName(row["statusCode"]),
            FormatPhoneNumber(row["handset"]),
            FormatPhoneNumber(row["mobile"]),
            row["location"],
            row["distanceKm"]};
}

// The state name, state code and working state come from the row itself; place, telephones and
// position come from the cached board line of the same rider.
QStringList catchListRow(const WireRow& row, const RiderCache& cache, const CatchFilter& filter) {
    bool working = false;
    const int state = row["workState"].trimmed().toInt(&working);
    if (row["statusCode"] != QLatin1String("00") || !working || state < 1 || state > 4)
        return {};
    const int line = cache.lineOfRider(row["riderCode"]);
    if (line < 0)
        return {};
    if (!filter.branch.isEmpty() && cache.text(line, u"brCode") != filter.branch)
        return {};
    if (!filter.name.isEmpty() && !cache.text(line, u"riderName").contains(filter.name))
        return {};
    const double km = GetRoadDistanceKm(cache.text(line, u"posX"), cache.text(line, u"posY"), filter.destX,
                                        filter.destY, cache.text(line, u"roadFactor"));
    // The distance is rounded to one decimal here and sortByDistance reads that text, so 2.36 and
    // 2.44 km both become "2.4" and keep the order they came in.
    return {cache.text(line, u"riderCode"),
            cache.text(line, u"staffNo"),
            cache.text(line, u"riderName"),
            row["stateName"],
            FormatPhoneNumber(cache.text(line, u"handset")),
            FormatPhoneNumber(cache.text(line, u"mobile")),
            cache.text(line, u"location"),
            QString::number(km, 'f', 1)};
}

// A distance that is missing or not a number reads as 0 and so comes first.
void sortByDistance(QList<QStringList>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return a.value(PickDistance).toDouble() < b.value(PickDistance).toDouble();
    });
}
