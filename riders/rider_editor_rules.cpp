/*
 * Pure conversions and checks between the editor's typed texts, its list positions and a record's
 * stored texts; nothing is kept between calls. A text that cannot be used comes back as no value,
 * a default position or zero, so callers must handle each of these. The rating text relies on the
 * shared number reading and one-decimal rounding.
 */
#include "riders/rider_editor_rules.h"

#include "riders/rider_dates.h"
#include "riders/rider_record.h"

#include <QDate>

namespace {

// Trimmed again after the dashes go, since they may have covered blanks: "- 010 -" becomes "010".
// A text of dashes alone ends up empty and so counts as not entered.
QString withoutDashes(const QString& text) {
    QString out = text.trimmed();
    out.remove(QLatin1Char('-'));
    return out.trimmed();
}

// Characters from..from+1 of text read as a whole number.
std::optional<int> twoDigits(const QString& text, int from) {
    // Without this check a lone "9" would be read as 9, because mid() returns whatever is left.
    if (text.size() < from + 2)
        return std::nullopt;
    bool ok = false;
    const int value = text.mid(from, 2).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QString> riderSaveRefusal(const RiderSaveInput& input) {
    const QString handset = withoutDashes(input.handset);
    if (handset.isEmpty())
        return QStringLiteral("단말기 번호는 반드시 입력해야 합니다.\r\n");
    if (handset.size() >= 16)
        return QStringLiteral("단말기 번호는 - 부호를 제외하고 15자리까지 입력됩니다.");
    if (input.hdCode.isEmpty())
        return QStringLiteral("총판은 반드시 선택해야 합니다.\r\n");
    if (input.brCode.isEmpty())
        return QStringLiteral("지사는 반드시 선택해야 합니다.\r\n");
    if (input.name.trimmed().isEmpty())
        return QStringLiteral("기사명은 반드시 입력해야 합니다.\r\n");
    // An empty telephone passes; only its length without dashes is limited.
    if (withoutDashes(input.tel).size() >= 16)
        return QStringLiteral("연락처는 - 부호를 제외하고 15자리까지 입력됩니다.");
    return std::nullopt;
}

QString riderWorkHours(const QString& fromItem, const QString& toItem) {
    return fromItem.left(2) + QStringLiteral("00") + toItem.left(2) + QStringLiteral("59");
}

int riderWorkFromIndex(const QString& hours) { return twoDigits(hours, 0).value_or(0); }

// Position 4 skips the starting hour and its minutes: "09001859" gives 18.
int riderWorkToIndex(const QString& hours) { return twoDigits(hours, 4).value_or(23); }

// The result is a list position, not the code. Codes compare as numbers, so " 030 " selects item
// 1.
std::optional<int> riderStatusItem(const QString& code) {
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (value == 0)
        return 0;
    if (value == 10 || value == 30 || value == 40)
        return 1;
    if (value == 50)
        return 2;
    return std::nullopt;
}

std::optional<QString> riderValidDate8(const QString& yyyymmdd) {
    if (yyyymmdd.size() != 8)
        return std::nullopt;
    bool y = false, m = false, d = false;
    // Each part has its own flag, because "20230230" parses cleanly and fails only at isValid(),
    // while letters fail at the flags.
    const QDate date(yyyymmdd.left(4).toInt(&y), yyyymmdd.mid(4, 2).toInt(&m), yyyymmdd.mid(6, 2).toInt(&d));
    if (!y || !m || !d || !date.isValid())
        return std::nullopt;
    return yyyymmdd;
}

QStringList riderMoneyItems(const QString& limitCash, const QString& bankCode, const QString& account,
                            const QString& holder, const QString& deposit, bool noBank) {
    const auto amount = [](QString text) { return text.trimmed().remove(QLatin1Char(',')); };
    QString accountNo = account;
    accountNo.remove(QLatin1Char('-'));
    // The holder is free text: a "," typed there would move the deposit on the server.
    QString holderText = holder;
    holderText.remove(QLatin1Char(','));
    // The empty strings hold their places, so the deposit stays the fifth item.
    if (noBank)
        return {amount(limitCash), QString(), QString(), QString(), amount(deposit)};
    return {amount(limitCash), bankCode, accountNo.remove(QLatin1Char(',')), holderText, amount(deposit)};
}

QString riderRatingText(const QString& average) {
    // Fixed format keeps the zero, so "4" shows as "4.0"; a text that is no number shows as "0.0".
    return QString::number(roundOneDecimal(riderNumber(average)), 'f', 1);
}
