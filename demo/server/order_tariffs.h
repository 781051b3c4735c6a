#pragma once
// What the fee procedures quote an order: the band of a store's delivery tariff or a branch's
// quick tariff that holds it, and the order-agency service charge of a store's goods. The fee
// handlers answer the order window with them; the order seeds are priced by them too.
#include "demo/server/db.h"

#include <QString>
#include <QStringList>
#include <optional>

// The order the band is looked for: the hour it is priced at, its distance as the window shows
// it, and its destination's dong and place.
struct TariffQuery {
    int hour = 0;
    double distance = 0;
    QString dong, place;
};

// A condition on the tariff table named `alias` in the query, with its order and limit: a band
// holds an order when its hours hold the hour (a range past midnight, 22 to 3, wraps), its
// distance range holds the distance or it has none, and its destination is empty or names the
// order's dong or place. A band with a destination comes first, then the newest: a band just
// added prices the next order.
QString tariffBandMatch(const QString& alias);
QStringList tariffBandParams(const TariffQuery& query);

struct TariffFee {
    qint64 fee = 0;
    bool surcharged = false;
};
std::optional<TariffFee> deliveryTariff(Db& db, const QString& stCode, const TariffQuery& query);
std::optional<TariffFee> quickTariff(Db& db, const QString& brCode, const TariffQuery& query);

// The store's small-order fee while its goods stay below its free-delivery amount, else 0.
qint64 storeServiceCharge(Db& db, const QString& stCode, qint64 goodsTotal);
