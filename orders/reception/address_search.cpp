#include "orders/reception/address_search.h"

#include "core/master/region_data.h"
#include "core/text/codepage.h"
#include "core/master/map_files.h"
#include "core/master/map_search_text.h"

#include <algorithm>

QString g_AreaSearchKey;

namespace {

const QChar kSeparator = u'\u2502';
const QString kDong = QStringLiteral("1");
const QString kRoad = QStringLiteral("2");

QString afterFirst(const QString& text, const QString& mark) {
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.mid(at + mark.size());
}

QString afterMarks(QString key, std::initializer_list<const char16_t*> marks) {
    for (const char16_t* mark : marks)
        key = afterFirst(key, QString::fromUtf16(mark));
    return key;
}

// Compared on the decoded text: a byte test on CP949 would let a key start inside one
// syllable and end in the next, because Hangul trail bytes are also lead bytes.
bool occurs(const QString& part, const QString& text) {
    return !part.isEmpty() && text.contains(part);
}

int rankOf(const QString& key, const QString& dongPart, const QString& name) {
    if (key == name)
        return 0;
    return occurs(dongPart, name) ? 1 : 2;
}

QString at(const QStringList& list, int i) {
    return i < list.size() ? list.at(i) : QString();
}

QString withBlank(const QString& text) {
    return text.isEmpty() ? QString() : text + QLatin1Char(' ');
}

QString roadInBrackets(const MapAddress& a) {
    return QLatin1Char('(') + a.road + QLatin1Char(',') + a.building + QLatin1Char(')');
}

} // namespace

QString dongSearchKey(const QString& text) {
    return afterMarks(text, {u"]", u"#", u"$"});
}

QString detailSearchKey(const QString& text) {
    return afterMarks(dongSearchKey(text), {u",", u"산"});
}

bool areaKeyStartsSearch(const QString& dong1, const QString& dong2, const QString& detail1,
                         const QString& detail2) {
    const bool nothingToSearch =
        cp949::byteCount(dong1) < 2 && cp949::byteCount(dong2) < 2 && detail1.isEmpty() && detail2.isEmpty();
    return !nothingToSearch;
}

bool detailTextSearchable(const QString& text) {
    const int bytes = cp949::byteCount(text);
    return bytes >= 1 && bytes <= 30 && text != QLatin1String(" ");
}

bool detailBackspaceEmptiesRow(const QString& text) {
    return cp949::byteCount(text) <= 1;
}

const AreaSearchRow* AreaSearchResult::focused() const {
    for (const AreaSearchRow& row : rows)
        if (row.record == focusedRecord)
            return &row;
    return nullptr;
}

AreaSearchResult searchAreas(const TAreaTable& table, const QString& text) {
    g_AreaSearchKey = dongSearchKey(text);
    const QString& key = g_AreaSearchKey;
    AreaSearchResult result;
    // A Hangul syllable counts as one character here, unlike the byte counts elsewhere.
    if (key.size() < 2)
        return result;
    result.searched = true;
    const qsizetype blank = key.indexOf(QLatin1Char(' '));
    const QString dongPart = blank < 0 ? key : key.left(blank);
    const QString detailPart = blank < 0 ? QString() : key.mid(blank + 1);
    // Only as many entries as there are search keys are walked.
    const int entries =
        int(std::min({table.searchKey.size(), table.district.size(), table.dongOrRoad.size()}));
    int exactRecord = 0;
    for (int i = 0; i < entries; ++i) {
        const QString& district = table.district.at(i);
        const QString& name = table.dongOrRoad.at(i);
        const bool listed = occurs(dongPart, district) || occurs(dongPart, name) ||
                            occurs(detailPart, district) || occurs(detailPart, name);
        if (!listed)
            continue;
        AreaSearchRow row{
            int(result.rows.size()) + 1, at(table.province, i),      district, name, at(table.areaCode, i),
            at(table.kind, i),           rankOf(key, dongPart, name)};
        if (blank >= 0 && !exactRecord && district == dongPart && name == detailPart)
            exactRecord = row.record;
        result.rows.append(row);
    }
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [](const AreaSearchRow& a, const AreaSearchRow& b) { return a.rank < b.rank; });
    if (result.rows.isEmpty())
        return result;
    if (blank < 0)
        result.focusedRecord = 1; // the first match in table order, whatever its rank
    else
        // District and dong that name no area exactly: the grid's top row after the sort.
        result.focusedRecord = exactRecord ? exactRecord : result.rows.first().record;
    return result;
}

QList<int> searchMapDetails(int slot, const QString& kind, const QString& text) {
    g_AreaSearchKey = detailSearchKey(text);
    if (slot < 0 || slot >= kMapSlotCount || g_MapBunji[std::size_t(slot)].isEmpty())
        return {};
    const std::size_t s = std::size_t(slot);
    std::shared_ptr<const MapSearchText> searchText = mapSlotSearchText(slot, kind);
    if (!searchText)
        searchText = std::make_shared<const MapSearchText>(kind, g_MapRi[s], g_MapBunji[s], g_MapPlace[s],
                                                           g_MapRoad[s], g_MapBldg[s]);
    return searchText->find(g_AreaSearchKey);
}

AreaChoice areaChoice(const AreaSearchRow& row, int target) {
    AreaChoice choice;
    if (row.kind == kDong) {
        choice.areaLabel = row.district + QLatin1Char(' ') + row.dongOrRoad;
        choice.frontLabel =
            row.province + kSeparator + row.district + kSeparator + row.dongOrRoad + kSeparator;
    } else {
        // Row 1 leaves a road area's label empty; row 2 shows the province.
        choice.areaLabel = target == 2 ? row.province : QString();
        choice.frontLabel = row.province + kSeparator;
    }
    return choice;
}

DetailChoice detailChoice(const QString& kind, const MapAddress& a) {
    DetailChoice choice;
    const QString sep(kSeparator);
    if (kind == kRoad) {
        choice.applies = true;
        choice.setsAreaLabel = true;
        choice.areaLabel = (withBlank(a.district) + a.dong).trimmed();
        choice.detailLabel =
            (withBlank(a.village) + withBlank(a.parcel) + withBlank(a.place) + roadInBrackets(a)).trimmed();
        choice.realLabel =
            QStringList{a.district, a.dong, a.village, a.parcel, a.road, a.building, a.place}.join(sep);
        choice.addrDong = a.road;
    } else if (kind == kDong) {
        choice.applies = true;
        // No blank between the place name and the bracket here, unlike the road areas.
        choice.detailLabel =
            (withBlank(a.village) + withBlank(a.parcel) + a.place + roadInBrackets(a)).trimmed();
        choice.realLabel = QStringList{a.village, a.parcel, a.road, a.building, a.place}.join(sep);
        choice.addrDong = a.dong;
    } else {
        return choice;
    }
    choice.x = a.x;
    choice.y = a.y;
    choice.addrSigungu = a.district;
    choice.addrPlace = a.place;
    return choice;
}
