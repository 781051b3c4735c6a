#pragma once
// The map-data updater: an outside program that leaves the map and region files of the
// areas the client asks for (an empty marker file "NN_map" per area in the program folder).
#include <QString>
#include <array>

constexpr int kMapAreaCount = 16;

// Per map area 01 to 16 (index 0 to 15): "Y" when its map data is in use or was
// requested in this run, else "N".
extern std::array<QString, kMapAreaCount> g_MapAreaUse;

// The updater's file name in the program folder ("Updater_map.exe" on Windows).
QString mapUpdaterFileName();
// The marker file that asks the updater for an area: "05_map" for area 5.
QString mapAreaMarkerName(int area);

// For an area 1 to 16 whose use flag equals expectedFlag: leaves its marker, starts the
// updater, waits (handling events) until it has ended and no other process of the updater's
// name runs, and marks the area "Y". Any other area text does nothing.
void RunMapUpdater(const QString& areaText, const QString& expectedFlag);

// True when a running process has this executable name, compared upper-cased.
bool IsProcessRunning(const QString& upperName);

// How long the wait for other processes of the updater's name sleeps between two looks at
// the process list (the updater started here is waited for by its end).
void setUpdaterPollInterval(int ms);
