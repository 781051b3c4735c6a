/*
 * Turns coordinate texts into a great-circle distance, then scales and rounds it for an estimated
 * road distance. Both functions read numbers through numberOf, which ignores surrounding blanks
 * and leaves the fallback to its caller.
 */
#include "core/text/distance.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kEarthRadiusKm = 6371.0;

std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double radians(const QString& degrees) {
    return numberOf(degrees).value_or(0.0) * std::numbers::pi / 180.0;
}

} // namespace

double GetDistanceKm(const QString& x1, const QString& y1, const QString& x2, const QString& y2) {
    // Without this check an empty text would count as 0 degrees and give a distance from the
    // equator or the zero meridian.
    if (x1.isEmpty() || y1.isEmpty() || x2.isEmpty() || y2.isEmpty())
        return 0.0;
    const double lat1 = radians(y1);
    const double lat2 = radians(y2);
    const double dLat = lat2 - lat1;
    const double dLon = radians(x2) - radians(x1);
    const double a =
        std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dLon / 2), 2) + std::pow(std::sin(dLat / 2), 2);
    // For points one degree of latitude apart the angle is 0.017453 radians, so the result is
    // about 111.19 km; with factor 1.3 the road distance is 144.6.
    return kEarthRadiusKm * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

double GetRoadDistanceKm(const QString& x1, const QString& y1, const QString& x2, const QString& y2,
                         const QString& roadFactor) {
    const double factor = numberOf(roadFactor).value_or(kDefaultRoadFactor);
    // Rounded in extended precision so that a value stored just below a half (0.15 is
    // 0.1499...) rounds down, as the decimal text of the exact value does.
    const long double tenths = static_cast<long double>(GetDistanceKm(x1, y1, x2, y2) * factor) * 10.0L;
    return double(std::roundl(tenths) / 10.0L);
}
