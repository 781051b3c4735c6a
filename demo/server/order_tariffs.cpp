#include "demo/server/order_tariffs.h"

namespace {

std::optional<TariffFee> tariffOf(Db& db, const QString& table, const QString& ownerColumn, const QString& code,
                                  const TariffQuery& query) {
    const DbRows rows = db.query(QStringLiteral("SELECT t.fee, t.surcharge_yn FROM %1 t WHERE t.%2 = ? AND ")
                                         .arg(table, ownerColumn) +
                                     tariffBandMatch(),
                                 QStringList{code} + tariffBandParams(query));
    if (rows.isEmpty())
        return std::nullopt;
    return TariffFee{rows.first().at(0).toLongLong(), rows.first().at(1) == QLatin1String("Y")};
}

} // namespace

QString tariffBandMatch() {
    return QStringLiteral("(CASE WHEN t.hour_from <= t.hour_to THEN ? BETWEEN t.hour_from AND t.hour_to "
                          "      ELSE ? >= t.hour_from OR ? <= t.hour_to END) "
                          "AND (t.km_from IS NULL OR (CAST(? AS REAL) >= t.km_from AND CAST(? AS REAL) < t.km_to)) "
                          "AND (t.dest_name = '' OR t.dest_name = ? OR t.dest_name = ?) "
                          "ORDER BY t.dest_name = '', t.seq DESC LIMIT 1");
}

QStringList tariffBandParams(const TariffQuery& query) {
    const QString hour = QString::number(query.hour);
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
    return !rows.isEmpty() && goodsTotal < rows.first().at(0).toLongLong() ? rows.first().at(1).toLongLong() : 0;
}
