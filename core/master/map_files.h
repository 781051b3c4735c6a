#pragma once
// The map files that the map-data updater leaves in "map/": one per area, named by the
// area code with ".dong" (parcel addresses of a dong) or ".dolo" (road-name addresses of
// a road); CP949, one address a line, nine fields split on "│":
// district│dong│village│parcel│place│road│building│longitude│latitude.
//
// Each order window (slots 0-14) and the administration's address dialog (slot 15)
// keeps the file of the area it last chose in ten lists of its slot. A file is read once
// for as long as any slot holds it: every slot that loads it reads the same bytes, so
// fifteen windows on one large area cost one copy, and a line becomes text only when shown.
#include "core/master/map_file_index.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class MapSearchText;

inline constexpr int kMapSlotCount = 16;
inline constexpr int kMapFieldCount = kMapFileFields;

// One field of every line of a slot's map file (or the whole lines), read from the file's
// bytes when asked. A slot that writes to it, or is given a list, holds a list of its own
// from then on; the file and the other slots keep theirs.
class MapFieldList {
public:
    static constexpr int kWholeLine = -1;

    MapFieldList() = default;
    MapFieldList(const QStringList& own) : own_(own) {}
    MapFieldList(std::shared_ptr<const MapFileIndex> file, int field) : file_(std::move(file)), field_(field) {}
    MapFieldList& operator=(const QStringList& own);

    qsizetype size() const { return file_ ? file_->lineCount() : own_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString at(qsizetype i) const;
    QString first() const { return at(0); }
    QString last() const { return at(size() - 1); }
    // Empty out of range.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    QString& operator[](qsizetype i);
    void clear();
    QStringList toStringList() const;
    bool isSharedWith(const MapFieldList& other) const;
    // The file it reads; null once it holds a list of its own.
    const MapFileIndex* file() const { return file_.get(); }

    friend bool operator==(const MapFieldList& a, const QStringList& b) { return a.toStringList() == b; }

private:
    std::shared_ptr<const MapFileIndex> file_;
    int field_ = kWholeLine;
    QStringList own_;
};

extern std::array<MapFieldList, kMapSlotCount> g_MapLines;
extern std::array<MapFieldList, kMapSlotCount> g_MapSigungu; // field 0, district
extern std::array<MapFieldList, kMapSlotCount> g_MapEmd;     // field 1, dong
extern std::array<MapFieldList, kMapSlotCount> g_MapRi;      // field 2, village
extern std::array<MapFieldList, kMapSlotCount> g_MapBunji;   // field 3, parcel number
extern std::array<MapFieldList, kMapSlotCount> g_MapPlace;   // field 4, place name
extern std::array<MapFieldList, kMapSlotCount> g_MapRoad;    // field 5, road name
extern std::array<MapFieldList, kMapSlotCount> g_MapBldg;    // field 6, building number
extern std::array<MapFieldList, kMapSlotCount> g_MapX;       // field 7, longitude
extern std::array<MapFieldList, kMapSlotCount> g_MapY;       // field 8, latitude

// One map file read whole into lists: entry i of every field list belongs to line i.
struct TMapFile {
    QStringList lines;
    std::array<QStringList, kMapFieldCount> fields;
    // Why the loading stopped before the end of the file; empty when all of it was read.
    QString failure;
};

// Splits the bytes of a map file into lines (CR LF, CR or LF) and fields. The first line
// with fewer than nine fields ends the loading: the lines before it are kept.
TMapFile parseMapFile(const QByteArray& bytes);

// The file of an area: kind "1" the ".dong" file, "2" the ".dolo" file, found in
// g_ProgramPath + "map/" whatever the case of its name. Empty for any other kind; the
// expected path when no file of that name exists.
QString mapFilePath(const QString& areaCode, const QString& kind);

// Empties the ten lists of the slot, then fills them from the area's map file (none when
// the file is missing). A file cut short is logged to the daily log. Returns the number
// of lines loaded.
int loadMapSlot(int slot, const QString& areaCode, const QString& kind);
void clearMapSlot(int slot);

// The searchable text of the slot's file for that kind, when the slot still holds the
// lists its last load gave it; null otherwise (the caller then builds one of its own).
std::shared_ptr<const MapSearchText> mapSlotSearchText(int slot, const QString& kind);

// One map line's nine fields.
struct MapAddress {
    QString district;
    QString dong;
    QString village;
    QString parcel;
    QString place;
    QString road;
    QString building;
    QString x;
    QString y;
};

// The detail grids of the address searches: ten columns, their order set by the area kind.
inline constexpr int kDetailGridColumns = 10;
MapAddress mapSlotAddress(int slot, int line);
// The detail grid's columns of an address for the area kind; column 5 stays empty.
QStringList detailGridRow(const QString& kind, const MapAddress& address);
MapAddress addressOfDetailGridRow(const QString& kind, const QStringList& row);

// How many files the cache holds (those that some slot still uses); for the tests.
int mapFileCacheSize();
