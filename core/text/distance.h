#pragma once
// Distances between two points given as texts of decimal degrees (x longitude, y latitude).
#include <QString>

constexpr double kDefaultRoadFactor = 1.3;

// Great-circle (haversine) distance in km on a sphere of 6371 km; 0 when any text is
// empty; a text that is no number counts as 0.
double GetDistanceKm(const QString& x1, const QString& y1, const QString& x2, const QString& y2);
// GetDistanceKm times the road factor (1.3 when the factor is no number), rounded to one
// decimal with halves away from zero.
double GetRoadDistanceKm(const QString& x1, const QString& y1, const QString& x2, const QString& y2,
                         const QString& roadFactor);
