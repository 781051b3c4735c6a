/*
 * Turns a typed search into one joined address in two stages. The area table gives the front of
 * the address, then a line of the place's map file gives the rear. loadPlaceMap fills the global
 * map lists at kMapSet and searchDetails reads them, so the load must come first and both need the
 * same kind. The front ends with a separator, so pickedAddress can join the halves directly: 3 + 5
 * fields for a dong, 1 + 7 for a road, eight either way.
 */
#include "admin/address_pick.h"

#include "core/link/envelope.h"
#include "core/master/region_data.h"
#include "core/text/codepage.h"

#include <QFileInfo>
#include <algorithm>

namespace addrpick {

namespace {

const QString kDong = QStringLiteral("1");
const QString kRoad = QStringLiteral("2");

// A text without the mark comes back whole; a mark at the very end leaves an empty text.
QString afterFirst(const QString& text, const QString& mark) {
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.mid(at + mark.size());
}

// Compared on the decoded text: a byte test on CP949 would let a key start inside one
// syllable and end in the next, because Hangul trail bytes are also lead bytes.
bool holds(const QString& text, const QString& key) { return !key.isEmpty() && text.contains(key); }

QString withBlank(const QString& text) { return text.isEmpty() ? QString() : text + QLatin1Char(' '); }

// An index past the end reads as empty, so a column shorter than the search-name list does no
// harm.
QString fieldAt(const QStringList& list, int i) { return i < list.size() ? list.at(i) : QString(); }
QString fieldAt(const MapFieldList& list, int i) { return list.value(i); }

} // namespace

QString searchKey(const QString& text, bool detail) {
    QString key = text.trimmed();
    // Each cut works on what the last one left, so the order counts: "a,b]c,d" becomes "c,d" at
    // "]" and then "d" at ",".
    for (const char16_t* mark : {u"]", u"#", u"$", u","})
        key = afterFirst(key, QString::fromUtf16(mark));
    return detail ? afterFirst(key, QStringLiteral("산")) : key;
}

// A Hangul syllable takes two bytes in CP949, so one syllable (2) or a syllable and a digit (3) is
// too short, while two syllables (4) pass.
bool dongKeySearchable(const QString& key) { return cp949::byteCount(key) > 3; }

QList<DongRow> searchDongs(const TAreaTable& table, const QString& key) {
    QList<DongRow> rows;
    for (int i = 0; i < table.searchKey.size(); ++i) {
        const QString district = fieldAt(table.district, i), dong = fieldAt(table.dongOrRoad, i);
        // An empty key finds no rows, because holds refuses it; contains alone would match every
        // text.
        if (holds(district, key) || holds(dong, key))
            rows.append({fieldAt(table.province, i), district, dong, fieldAt(table.areaCode, i), fieldAt(table.kind, i)});
    }
    // Codes compare as text, and rows with equal codes keep their table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DongRow& a, const DongRow& b) { return a.areaCode < b.areaCode; });
    return rows;
}

DongChoice dongChoice(const DongRow& row) {
    if (row.kind == kDong)
        return {true, row.district + QLatin1Char(' ') + row.dongOrRoad,
                row.province + kFieldSep + row.district + kFieldSep + row.dongOrRoad + kFieldSep};
    if (row.kind == kRoad)
        return {false, QString(), row.province + kFieldSep};
    return {};
}

bool placeMapExists(const QString& areaCode, const QString& kind) {
    return !areaCode.isEmpty() && (kind == kDong || kind == kRoad) && QFileInfo::exists(mapFilePath(areaCode, kind));
}

bool loadPlaceMap(const QString& areaCode, const QString& kind) {
    if (!placeMapExists(areaCode, kind))
        return false;
    loadMapSlot(kMapSet, areaCode, kind);
    return true;
}

QList<int> searchDetails(const QString& kind, const QString& key) {
    QList<int> lines;
    if (key.isEmpty() || (kind != kDong && kind != kRoad))
        return lines;
    const std::size_t s = kMapSet;
    const int count = int(g_MapLines[s].size());
    for (int i = 0; i < count; ++i) {
        // The place name is searched for both kinds; the other two lists depend on the kind.
        const MapFieldList& first = kind == kDong ? g_MapRi[s] : g_MapPlace[s];
        const MapFieldList& second = kind == kDong ? g_MapBunji[s] : g_MapRoad[s];
        const MapFieldList& third = kind == kDong ? g_MapPlace[s] : g_MapBldg[s];
        if (holds(fieldAt(first, i), key) || holds(fieldAt(second, i), key) || holds(fieldAt(third, i), key))
            lines.append(i);
    }
    return lines;
}

DetailChoice detailChoice(const QString& kind, const MapAddress& a) {
    DetailChoice c;
    if (kind == kDong) {
        c.detailName = (withBlank(a.parcel) + a.place).trimmed();
        c.rear = QStringList{a.village, a.parcel, a.road, a.building, a.place}.join(kFieldSep);
    } else if (kind == kRoad) {
        // dongChoice leaves the area name unset for a road, so it is taken from the chosen line
        // here.
        c.setsAreaName = true;
        c.areaName = (withBlank(a.district) + a.dong).trimmed();
        // Empty parts bring no blank of their own: parcel "12", place "Hall", district "D" and
        // road "R" give "12 Hall (D,R)".
        c.detailName = (withBlank(a.village) + withBlank(a.parcel) + withBlank(a.place) + QLatin1Char('(') +
                        a.district + QLatin1Char(',') + a.road + QLatin1Char(')'))
                           .trimmed();
        c.rear = QStringList{a.district, a.dong, a.village, a.parcel, a.road, a.building, a.place}.join(kFieldSep);
    } else {
        return c;
    }
    c.x = a.x;
    c.y = a.y;
    return c;
}

PickedAddress pickedAddress(const QString& front, const QString& rear, const QString& areaName,
                            const QString& detailName, const QString& x, const QString& y) {
    return {front + rear, x, y, areaName + QLatin1Char(' ') + detailName};
}

bool pickComplete(const QString& front, const QString& rear) {
    // Separators count as text, so this tells whether both choices were made, not whether their
    // fields are filled.
    return !front.trimmed().isEmpty() && !rear.trimmed().isEmpty();
}

} // namespace addrpick
