#include "orders/board/rider_board.h"

#include "core/text/distance.h"
#include "core/text/phone_text.h"

#include <algorithm>

RiderCache g_RiderCache;

namespace {
constexpr int kBranchField = 1;
constexpr int kCodeField = 4;
constexpr int kTelephoneField = 6;
constexpr int kStateField = 8;
} // namespace

void RiderCache::clear() {
    for (QStringList& list : lists)
        list.clear();
}

void RiderCache::append(const QStringList& row) {
    for (int k = 0; k < kLists; ++k)
        lists[size_t(k)].append(row.value(k));
}

int RiderCache::lineOfRider(const QString& riderCode) const { return int(lists[kCodeField].indexOf(riderCode)); }

int RiderCache::lineOfTelephone(const QString& number) const {
    if (number.isEmpty())
        return -1;
    const QStringList& telephones = lists[kTelephoneField];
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

WorkButtons syncWorkButtons(WorkButtons b) {
    b.tot = b.wait || b.drive || b.out;
    b.attend = b.wait || b.drive;
    return b;
}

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

QStringList riderBoardColumns(const QStringList& row) {
    const RiderState state = riderStateOf(row.value(kStateField));
    const QString attend = state == RiderState::OffDuty ? QStringLiteral("퇴근")
                           : state == RiderState::Other ? QString()
                                                        : QStringLiteral("출근");
    const QString drive = state == RiderState::Waiting   ? QStringLiteral("대기")
                          : state == RiderState::Driving ? QStringLiteral("운행")
                                                         : QString();
    return {row.value(2),  row.value(5),  row.value(3),  row.value(10),
            FormatPhoneNumber(row.value(6)), FormatPhoneNumber(row.value(7)), attend, drive,
            row.value(11), row.value(12), row.value(13), row.value(14)};
}

QStringList RiderBoardLoad::take(const QStringList& row) {
    if (row.size() < 2)
        return {};
    if (!filter_.boardRight) {
        cache_.append(row);
        return {};
    }
    const RiderState state = riderStateOf(row.value(kStateField));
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
    if (!filter_.branch.isEmpty() && row.value(kBranchField) != filter_.branch)
        return {};
    cache_.append(row);
    return riderBoardColumns(row);
}

namespace {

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

bool riderOutOfService(const QString& stateName) {
    return stateName != riderStates().first().second && riderStateNames().contains(stateName);
}

QStringList targetListRow(const QStringList& row) {
    return {row.value(4),  row.value(3),  row.value(5), riderStateName(row.value(0)), FormatPhoneNumber(row.value(6)),
            FormatPhoneNumber(row.value(7)), row.value(10), row.value(18)};
}

QStringList catchListRow(const QStringList& row, const RiderCache& cache, const CatchFilter& filter) {
    bool working = false;
    const int state = row.value(16).trimmed().toInt(&working);
    if (row.value(15) != QLatin1String("00") || !working || state < 1 || state > 4)
        return {};
    const int line = cache.lineOfRider(row.value(2));
    if (line < 0)
        return {};
    if (!filter.branch.isEmpty() && cache.text(line, kBranchField) != filter.branch)
        return {};
    if (!filter.name.isEmpty() && !cache.text(line, 5).contains(filter.name))
        return {};
    const double km = GetRoadDistanceKm(cache.text(line, 16), cache.text(line, 17), filter.destX, filter.destY,
                                        cache.text(line, 18));
    return {cache.text(line, 4),  cache.text(line, 3), cache.text(line, 5), row.value(0),
            FormatPhoneNumber(cache.text(line, 6)), FormatPhoneNumber(cache.text(line, 7)), cache.text(line, 10),
            QString::number(km, 'f', 1)};
}

void sortByDistance(QList<QStringList>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return a.value(PickDistance).toDouble() < b.value(PickDistance).toDouble();
    });
}
