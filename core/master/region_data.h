#pragma once
// The regions of the map areas in use, read from the map-data updater's region files
// "map/make_map_info_NN.txt"; the address search looks provinces, districts, dongs and
// roads up here, and the board's province combo is filled from it.
#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

struct TAreaTable {
    QStringList province;     // field 0 of each region line
    QStringList district;     // field 1
    QStringList dongOrRoad;   // field 2
    QStringList areaCode;     // field 4: the map file of the dong or road
    QStringList kind;         // field 3: "1" dong, "2" road
    QStringList searchKey;    // kind "1": fields 0+1+2; kind "2": field 0; numbered apart
    void clear();
};

extern TAreaTable g_AreaTable;

// The sixteen provinces of the map areas 01 to 16, in area order.
const QStringList& mapAreaProvinces();
// The provinces of the board's combo: the keys of INI section LocalMap, or by RegionCode.
QStringList regionProvinceList(const IniFile* ini, const QString& regionCode);
QString regionFilePath(int area);

// What a showing progress window is told while the loader reads.
struct RegionLoadProgress {
    std::function<void(const QString& desc, const QString& label)> texts;
    std::function<void(int maximum)> gaugeRange;
    std::function<void(int position)> gaugePosition;
};

// Reloads g_AreaTable for the areas of g_MapAreaUse not "N" and refills the board's
// province combo. Lines of fewer than five fields are skipped (and logged).
void proc_RegionDataLoad(const RegionLoadProgress* progress = nullptr);
