/*
 * Lists detailed addresses from the map lines of an order window's slot and formats the labels of
 * a chosen one. The three list functions differ only in the test they pass to rowsWhere, which
 * walks the lines and builds the rows. Rows are plain text lists read by the ok_dong columns.
 */
#include "orders/board/ok_dong_detail.h"

#include "core/master/map_files.h"

#include <functional>

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < kMapSlotCount; }

QStringList detailRow(int slot, int line) {
    // The order here must be that of the ok_dong::Column enum, since the labels and the order
    // window pick values by those indexes.
    const MapAddress a = mapSlotAddress(slot, line);
    return {a.dong, a.parcel, a.place, a.x, a.y, a.village, a.district, a.road, a.building};
}

// A slot out of range gives an empty list and the map lines are not touched. Matches keep the
// order of the lines.
QList<QStringList> rowsWhere(int slot, const std::function<bool(const MapAddress&)>& keep) {
    QList<QStringList> rows;
    if (!validSlot(slot))
        return rows;
    const int lines = int(g_MapLines[std::size_t(slot)].size());
    for (int line = 0; line < lines; ++line)
        if (keep(mapSlotAddress(slot, line)))
            rows.append(detailRow(slot, line));
    return rows;
}

} // namespace

QList<QStringList> okDongPlaceRows(int slot) {
    return rowsWhere(slot, [](const MapAddress& a) { return !a.place.isEmpty(); });
}

QList<QStringList> okDongNumberRows(int slot, const QString& text) {
    return rowsWhere(slot, [&text](const MapAddress& a) {
        // Every text contains the empty text, so an empty search lists each line that has a parcel
        // or a building number; the isEmpty tests keep out lines with neither.
        return (!a.parcel.isEmpty() && a.parcel.contains(text)) || (!a.building.isEmpty() && a.building.contains(text));
    });
}

QList<QStringList> okDongSearchRows(int slot, const QString& text, int mode) {
    // A key that is blank after trimming matches every line in modes 1 and 2, even lines whose
    // fields are empty.
    const QString key = text.trimmed();
    if (mode == 1)
        return rowsWhere(slot, [&key](const MapAddress& a) { return a.place.contains(key) || a.road.contains(key); });
    if (mode == 2)
        return rowsWhere(slot,
                         [&key](const MapAddress& a) { return a.parcel.contains(key) || a.building.contains(key); });
    return {};
}

QString okDongLotText(const QString& current, int key) {
    // Key 25 turns "12" into "125", and key 30 then makes it "125-".
    if (key >= 20 && key <= 29)
        return current + QString::number(key - 20);
    if (key == 30)
        return current + QLatin1Char('-');
    return current;
}

QString okDongDetailLabel(const QStringList& row) {
    using namespace ok_dong;
    // value() gives an empty text for a column the row lacks, so a short row is still formatted
    // and the separators stay in place.
    return row.value(Village) + QLatin1Char(' ') + row.value(Parcel) + QLatin1Char(' ') + row.value(Place) +
           QLatin1Char('(') + row.value(Road) + QLatin1Char(',') + row.value(Building) + QLatin1Char(')');
}

QString okDongRealLabel(const QStringList& row) {
    using namespace ok_dong;
    // The place comes last here, while okDongDetailLabel puts it before the road. Five parts are
    // always joined, empty ones included, so the position of each part is fixed.
    return QStringList{row.value(Village), row.value(Parcel), row.value(Road), row.value(Building), row.value(Place)}
        .join(QStringLiteral("│"));
}
