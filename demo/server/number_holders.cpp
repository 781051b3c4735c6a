/*
 * Checks whether a telephone or business number already belongs to another store or branch, by
 * counting rows whose stored number, stripped of separators inside SQL, equals the digits passed
 * in. The argument itself is not stripped here, so callers reduce it first, as digitsOf does.
 */
#include "demo/server/number_holders.h"

#include "demo/server/db.h"

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

// Wraps the column in one REPLACE per separator, innermost "-". The column name goes into the SQL
// text, not a bound parameter, so it has to be a fixed name.
QString digitsSql(const QString& column) {
    QString sql = column;
    for (const char* separator : {"-", " ", ".", "(", ")"})
        sql = QStringLiteral("REPLACE(%1, '%2', '')").arg(sql, QLatin1String(separator));
    return sql;
}

namespace {

bool held(Db& db, const QString& table, const QString& column, const QString& digits, const QString& exceptStore) {
    // Without this, an empty number would match every other store whose column is blank.
    if (digits.isEmpty())
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND st_code <> ?")
                         .arg(table, digitsSql(column)),
                     {digits, exceptStore}) != QLatin1String("0");
}

} // namespace

bool storeTelephoneHeld(Db& db, const QString& digits, const QString& exceptStore) {
    return held(db, QStringLiteral("stores"), QStringLiteral("tel"), digits, exceptStore);
}

bool businessNumberHeld(Db& db, const QString& digits, const QString& exceptStore) {
    return held(db, QStringLiteral("stores"), QStringLiteral("biz_no"), digits, exceptStore);
}

bool branchBusinessNumberHeld(Db& db, const QString& digits, const QString& exceptBranch) {
    if (digits.isEmpty())
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE %1 = ? AND br_code <> ?")
                         .arg(digitsSql(QStringLiteral("biz_no"))),
                     {digits, exceptBranch}) != QLatin1String("0");
}

bool representativeNumberHeld(Db& db, const QString& digits, const QString& exceptStore) {
    if (digits.isEmpty())
        return false;
    // Branch numbers have no exemption; exceptStore spares only that store's own rows in
    // store_tels.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM branch_tels WHERE %1 = ?").arg(digitsSql(QStringLiteral("tel"))),
                     {digits}) != QLatin1String("0") ||
           held(db, QStringLiteral("store_tels"), QStringLiteral("tel"), digits, exceptStore);
}
