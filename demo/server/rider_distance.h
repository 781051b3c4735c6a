#pragma once
// How far a rider is from an order's destination, as the pick dialog's list tells it: the
// great-circle distance (earth radius 6371 km) times the rider's road factor, one decimal.
#include <QString>

// Coordinates are longitude (x) and latitude (y) in degrees as texts. A missing coordinate
// gives 0; a coordinate that is not a number counts as 0; a factor that is not a number
// counts as 1.3. Rounded to one decimal, halves away from zero.
double riderRoadKm(const QString& riderX, const QString& riderY, const QString& destX, const QString& destY,
                   const QString& roadFactor);
