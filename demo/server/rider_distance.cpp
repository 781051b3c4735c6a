/*
 * Applies the haversine formula to coordinates that arrive as text, then scales the distance by
 * the road factor and rounds it. Text that does not parse falls back to a default instead of
 * raising an error.
 */
#include "demo/server/rider_distance.h"

#include <cmath>
#include <numbers>

namespace {

// Gives radians, as the trigonometric functions need: "180" becomes about 3.1416.
double degreesOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v * std::numbers::pi / 180.0 : 0.0;
}

double greatCircleKm(const QString& x1, const QString& y1, const QString& x2, const QString& y2) {
    if (x1.isEmpty() || y1.isEmpty() || x2.isEmpty() || y2.isEmpty())
        return 0.0;
    const double lat1 = degreesOf(y1);
    const double lat2 = degreesOf(y2);
    const double dLat = lat2 - lat1;
    const double dLon = degreesOf(x2) - degreesOf(x1);
    // The term is 0 when both points are the same and 1 at opposite ends of the earth, where atan2
    // yields half the circumference, about 20015 km.
    const double a = std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dLon / 2), 2) + std::pow(std::sin(dLat / 2), 2);
    return 6371.0 * 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a));
}

} // namespace

double riderRoadKm(const QString& riderX, const QString& riderY, const QString& destX, const QString& destY,
                   const QString& roadFactor) {
    bool ok = false;
    double factor = roadFactor.trimmed().toDouble(&ok);
    if (!ok)
        factor = 1.3;
    // The tenths counted in extended precision, so that a product stored a hair below a half
    // (0.15 as 0.1499...) rounds as its decimal text does.
    const long double tenths = static_cast<long double>(greatCircleKm(riderX, riderY, destX, destY) * factor) * 10.0L;
    return double(std::roundl(tenths) / 10.0L);
}
