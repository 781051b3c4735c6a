/*
 * Finds the one tariff band that prices an order, and a store's small-order charge. Both tariff
 * lookups run the same query over different tables; its condition and its parameter list are built
 * separately and must stay in step.
 */
#include "demo/server/order_tariffs.h"

namespace {

std::optional<TariffFee> tariffOf(Db& db, const QString& table, const QString& ownerColumn, const QString& code,
                                  const TariffQuery& query) {
    // Only the table and column names go into the text; the code is bound first because its
    // placeholder precedes those of the band condition.
    const DbRows rows = db.query(QStringLiteral("SELECT t.fee, t.surcharge_yn FROM %1 t WHERE t.%2 = ? AND ")
                                         .arg(table, ownerColumn) +
                                     tariffBandMatch(QStringLiteral("t")),
                                 QStringList{code} + tariffBandParams(query));
    if (rows.isEmpty())
        return std::nullopt;
    return TariffFee{rows.first().at(0).toLongLong(), rows.first().at(1) == QLatin1String("Y")};
}

} // namespace

QString tariffBandMatch(const QString& alias) {
    // Hours 22 to 3 take the ELSE branch: 23 and 2 match, 5 does not. A distance range excludes
    // its upper end, so 3.0 km falls in the band starting at 3.
    return QStringLiteral("(CASE WHEN %1.hour_from <= %1.hour_to THEN ? BETWEEN %1.hour_from AND %1.hour_to "
                          "      ELSE ? >= %1.hour_from OR ? <= %1.hour_to END) "
                          "AND (%1.km_from IS NULL OR (CAST(? AS REAL) >= %1.km_from AND CAST(? AS REAL) < %1.km_to)) "
                          "AND (%1.dest_name = '' OR %1.dest_name = ? OR %1.dest_name = ?) "
                          "ORDER BY %1.dest_name = '', %1.seq DESC LIMIT 1")
        .arg(alias);
}

// One value for each placeholder of tariffBandMatch, in its order.
QStringList tariffBandParams(const TariffQuery& query) {
    const QString hour = QString::number(query.hour);
    // Rounding precedes matching: 2.96 km is looked up as 3.0.
    const QString km = QString::number(query.distance, 'f', 1);
    return {hour, hour, hour, km, km, query.dong.trimmed(), query.place.trimmed()};
}

std::optional<TariffFee> deliveryTariff(Db& db, const QString& stCode, const TariffQuery& query) {
    return tariffOf(db, QStringLiteral("delivery_tariffs"), QStringLiteral("st_code"), stCode, query);
}

std::optional<TariffFee> quickTariff(Db& db, const QString& brCode, const TariffQuery& query) {
    return tariffOf(db, QStringLiteral("quick_tariffs"), QStringLiteral("br_code"), brCode, query);
}

qint64 storeServiceCharge(Db& db, const QString& stCode, qint64 goodsTotal) {
    const DbRows rows = db.query(
        QStringLiteral("SELECT CAST(min_amount AS INTEGER), CAST(fee_cap AS INTEGER) FROM stores WHERE st_code = ?"),
        {stCode});
    // With a minimum of 10000 and a fee of 2000, goods of 9999 cost 2000 and goods of 10000
    // nothing. An unknown store gives 0.
    return !rows.isEmpty() && goodsTotal < rows.first().at(0).toLongLong() ? rows.first().at(1).toLongLong() : 0;
}
