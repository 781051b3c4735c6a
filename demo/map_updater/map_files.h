#pragma once
// The files the map-data updater leaves for one map area: the region file
// "make_map_info_NN.txt" (province│district│dong or road│kind│area code) and one address
// file per dong (".dong", parcel addresses) and per road (".dolo", road-name addresses),
// nine fields a line: district│dong│village│parcel│place│road│building│longitude│latitude.
#include "demo/map_updater/demo_city.h"

#include <QMap>
#include <QString>
#include <QStringList>

struct AreaFiles {
    QStringList regionLines;
    QMap<QString, QStringList> dongFiles;   // by area code
    QMap<QString, QStringList> roadFiles;   // by area code
};

// The same area and scale always give the same files.
AreaFiles buildAreaFiles(const demo_city::Area& area, int scale);
// The lines of each ".dong" file at that scale. Area 03 has one dong on one road, so its
// ".dong" and ".dolo" files each hold this many lines: 1,000,000 at scale 25000.
int addressesPerDong(const demo_city::Area& area, int scale);
// The road codes of a district, in the order of its roads.
QString roadCode(const demo_city::District& district, int roadIndex);

// Writes them into mapDir (CP949, CR LF); a file is replaced only once it is complete.
bool writeAreaFiles(const QString& mapDir, int areaNumber, const AreaFiles& files, QString* error);
QString regionFileName(int areaNumber);
