/*
 * Turns one reply row of the rider list query into display texts, and supplies the number reading
 * and the stopped test as separate functions. A row is first checked against its schema's column
 * count; then phones, amounts, hours and dates are each formatted by a helper while the other
 * fields pass unchanged.
 */
#include "riders/rider_record.h"

#include "core/text/phone_text.h"

namespace {
// "yyyymmdd" as "yyyy-mm-dd"; empty stays empty.
QString dashedDate(const QString& text) {
    if (text.isEmpty())
        return QString();
    // Only cuts the text and does not check the date: "202403" becomes "2024-03-".
    return text.mid(0, 4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
}

// "hhmmhhmm" as "hh:mm~hh:mm"; empty stays empty.
QString workHours(const QString& text) {
    if (text.isEmpty())
        return QString();
    // For example, "09001859" becomes "09:00~18:59".
    return text.mid(0, 2) + QLatin1Char(':') + text.mid(2, 2) + QLatin1Char('~') + text.mid(4, 2) +
           QLatin1Char(':') + text.mid(6, 2);
}

QString numberText(const QString& text) {
    // The cast drops the fraction instead of rounding: "1234.9" gives "1234". An empty text gives
    // "0".
    return QString::number(qint64(riderNumber(text)));
}
} // namespace

// Blanks around the number are accepted, but a grouping comma makes the whole text read as 0.
double riderNumber(const QString& text) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

// Tests the displayed status word, not the status code, and needs an exact match.
bool riderStopped(const QString& statusText) {
    return statusText == QStringLiteral("정지") || statusText == QStringLiteral("퇴직");
}

const ProcSchema& riderRecordSchema() { return procSchema(u"SP_CSC_0407_GET_WK_LIST"); }

std::optional<QStringList> riderListValues(const WireRow& r, int sequence) {
    // Refusing a short row here means the fields read by name below are present; a longer row is
    // accepted.
    if (r.size() < r.schema().columns.size())
        return std::nullopt;
    return QStringList{QString::number(sequence),
                       r["brName"],
                       r["staffNo"],
                       r["riderCode"],
                       r["riderName"],
                       FormatPhoneNumber(r["handset"]),
                       FormatPhoneNumber(r["mobile"]),
                       r["statusText"],
                       numberText(r["cash"]),
                       r["driveState"],
                       numberText(r["runs"]),
                       numberText(r["runAmount"]),
                       workHours(r["workHours"]),
                       r["deliveryGroupName"],
                       r["serviceGroupName"],
                       r["penaltyGroupName"],
                       r["deductionGroupName"],
                       dashedDate(r["joinDate"]),
                       dashedDate(r["leaveDate"]),
                       r["carNo"],
                       r["licenceNo"],
                       r["insuranceNo"],
                       r["address"],
                       r["memo"],
                       r["vBankName"],
                       FormatNumberGroups(r["vAccount"]),
                       r["photoFlag"]};
}
