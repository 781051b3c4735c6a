#pragma once
// The address search dialog of the editors without its widgets: the cleaning of its keys, the
// dong search over the area table, the map file of the chosen dong in the dialog's own set of
// the map line lists, the detail search over it, and the address a choice makes.
#include "core/master/map_files.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TAreaTable;

namespace addrpick {

// The set of the map line lists that the dialog owns; the order windows keep the others.
inline constexpr int kMapSet = 15;

// The text trimmed, then after the first "]", "#", "$" and "," in turn; a detail key also
// after the first "산".
QString searchKey(const QString& text, bool detail);
// A dong key is searched only when it is longer than 3 bytes in CP949.
bool dongKeySearchable(const QString& key);

// One row of the dong list.
struct DongRow {
    QString province, district, dongOrRoad, areaCode, kind;
};
// The area rows whose district or dong (road) holds the key, by place code. Only as many
// rows as the search-name list counts are searched.
QList<DongRow> searchDongs(const TAreaTable& table, const QString& key);

// What choosing a dong sets: the area name only for a dong ("1"), the front of the address.
struct DongChoice {
    bool setsAreaName = false;
    QString areaName;
    QString front;
};
DongChoice dongChoice(const DongRow& row);

// Whether the place has a map file of its kind ("1" or "2") to load.
bool placeMapExists(const QString& areaCode, const QString& kind);
// Loads the map file of the place into the dialog's set. A missing file, an empty place code
// or a kind other than "1" and "2" loads nothing and keeps what the set holds. True when loaded.
bool loadPlaceMap(const QString& areaCode, const QString& kind);

// The lines of the dialog's set that hold the key, in file order: 리, 번지 or 세부지명 for a
// dong, 세부지명, 도로명 or 건물번호 for a road.
QList<int> searchDetails(const QString& kind, const QString& key);

// What choosing a detail line sets.
struct DetailChoice {
    bool setsAreaName = false;   // roads name their area from the line
    QString areaName;
    QString detailName;
    QString rear;
    QString x, y;
};
DetailChoice detailChoice(const QString& kind, const MapAddress& line);

// What the dialog hands to its caller.
struct PickedAddress {
    QString allParam;   // front + rear: eight fields joined by "│"
    QString x, y;
    QString shown;      // area name, a blank, detail name
};
PickedAddress pickedAddress(const QString& front, const QString& rear, const QString& areaName,
                            const QString& detailName, const QString& x, const QString& y);
// 입력 is refused while the front or the rear address is empty.
bool pickComplete(const QString& front, const QString& rear);

} // namespace addrpick
