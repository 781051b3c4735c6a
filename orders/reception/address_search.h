#pragma once
// The address search of the order window without its widgets: the keys, the area search
// over the region table and the detail search over a slot's map lists, and what a chosen
// area or map line writes into an address row. The window's routines gather the edits'
// texts, call these and fill their grids and labels with the results.
//
// "Occurs" is a case-sensitive substring test on the text. The byte lengths that gate a
// search (1 to 30 bytes, the one-byte Backspace, two bytes of dong) are CP949 bytes.
#include "core/master/map_files.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TAreaTable;

// The key of the last address search, shared by every order window.
extern QString g_AreaSearchKey;

// The text after the first "]", then after the first "#", then after the first "$".
QString dongSearchKey(const QString& text);
// As dongSearchKey, then likewise after the first "," and the first "산".
QString detailSearchKey(const QString& text);

// Whether a key in an address edit starts the search pause: not when both dong edits
// hold fewer than two bytes and both detail edits are empty.
bool areaKeyStartsSearch(const QString& dong1, const QString& dong2, const QString& detail1,
                         const QString& detail2);
// Whether a detail text is searched: 1 to 30 bytes, and not a lone blank.
bool detailTextSearchable(const QString& text);
// Whether Backspace in a detail edit empties its row: at most one byte left.
bool detailBackspaceEmptiesRow(const QString& text);

// One row of the area grid; record counts the rows from 1 in the order they were listed.
struct AreaSearchRow {
    int record = 0;
    QString province;
    QString district;
    QString dongOrRoad;
    QString areaCode;
    QString kind;
    int rank = 2; // 0 the whole key is the name, 1 the dong part is in the name, 2 other
};

struct AreaSearchResult {
    bool searched = false;     // false: the key was too short, the grid keeps its rows
    QList<AreaSearchRow> rows; // in grid order: by rank, then in area-table order
    int focusedRecord = 0;     // the row to apply; 0 when nothing was listed
    const AreaSearchRow* focused() const;
};

// The area search of a typed text; sets g_AreaSearchKey.
AreaSearchResult searchAreas(const TAreaTable& table, const QString& text);

// The detail search of a typed text over the slot's map lists for the area kind ("1"
// dong, "2" road); sets g_AreaSearchKey. The matching lines, in file order; none while
// the slot holds no file.
QList<int> searchMapDetails(int slot, const QString& kind, const QString& text);

// What choosing an area writes into a row: the area label and the Front record.
struct AreaChoice {
    QString areaLabel;
    QString frontLabel;
};
AreaChoice areaChoice(const AreaSearchRow& row, int target);

// What choosing a map line writes into a row. applies is false for an area of any other
// kind, which writes nothing.
struct DetailChoice {
    bool applies = false;
    bool setsAreaLabel = false; // road areas; a dong area keeps the label of its area
    QString areaLabel;
    QString detailLabel;
    QString realLabel;
    QString x;
    QString y;
    QString addrSigungu;
    QString addrDong;
    QString addrPlace;
};
DetailChoice detailChoice(const QString& kind, const MapAddress& address);
