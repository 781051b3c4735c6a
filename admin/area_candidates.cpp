#include "admin/area_candidates.h"

#include "core/master/region_data.h"
#include "core/text/text_routines.h"

namespace {
const QChar kFirstInitial(u'ㄱ');
const QChar kLastInitial(u'ㅎ');
} // namespace

ConsonantRange ConsonantRange::of(const QString& caption) {
    if (caption.size() == 1)
        return {caption.at(0), caption.at(0)};
    return {kFirstInitial, kLastInitial};
}

QList<AreaCandidate> AreaCandidates(const TAreaTable& table, const ConsonantRange& range, const QString& district) {
    const QString wanted = district.trimmed();
    QList<AreaCandidate> out;
    // The entries are counted by the search names, as the loader numbers them.
    for (qsizetype i = 0; i < table.searchKey.size(); ++i) {
        if (table.kind.value(i) == QLatin1String("2"))
            continue;
        const QString entryDistrict = table.district.value(i);
        if (!wanted.isEmpty() && !entryDistrict.contains(wanted))
            continue;
        const QString dong = table.dongOrRoad.value(i);
        QChar initial;
        if (!GetInitialConsonant(dong, initial))
            continue;
        // The code page orders the nineteen initials' letters as Unicode does, each doubled
        // letter after its single one, so a single letter's range never takes its double.
        if (initial < range.from || initial > range.to)
            continue;
        out.append({entryDistrict, dong, table.province.value(i)});
    }
    return out;
}
