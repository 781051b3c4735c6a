/*
 * Copies the downloaded branch table into plain rows, builds the selector items from them and
 * later turns the chosen names back into codes. The two directions share no state: the caller
 * passes the rows and the user's own codes each time, so a lookup sees the table as it is at that
 * moment.
 */
#include "riders/rider_selectors.h"

#include "core/master/master_data.h"
#include "core/session/user_info.h"

QList<RiderBranchRow> riderBranchRows() {
    QList<RiderBranchRow> rows;
    // The lower count bounds the loop, so at() is not asked for a row past the end of g_BranchList
    // when the code list is the longer one.
    const qsizetype count = std::min<qsizetype>(g_BranchCodes.size(), g_BranchList.count());
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const TBR_NO_LIST row = g_BranchList.at(int(i));
        rows.append({row.HdCode(), row.HdName(), row.BrCode(), row.BrName()});
    }
    return rows;
}

RiderSelectorItems riderSelectorItems(const QList<RiderBranchRow>& rows, const QString& userType,
                                      const QString& selectedBrCode) {
    RiderSelectorItems items;
    const int level = UserLevel(userType, 40);
    if (level == 10 || (level >= 40 && level <= 42) || level == 70 || level == 71)
        items.brNames.append(kRiderAll);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RiderBranchRow& row = rows.at(i);
        if (i == 0 || row.hdName != rows.at(i - 1).hdName)
            items.hdNames.append(row.hdName);
        // The size before the append is the index this name is about to get: with "전체" first, the
        // row at i = 2 gets index 3.
        if (!selectedBrCode.isEmpty() && row.brCode == selectedBrCode)
            items.brIndex = int(items.brNames.size());
        items.brNames.append(row.brName);
    }
    return items;
}

QStringList riderStatusItems() {
    return {kRiderAll, QStringLiteral("정상"), QStringLiteral("정지"), QStringLiteral("퇴직")};
}

QString riderStatusCode(int statusIndex) {
    // Index 0 is "전체" and -1 is a combo box with nothing selected; both give an empty code.
    if (statusIndex <= 0 || statusIndex > 3)
        return QString();
    return QStringLiteral("%1").arg(statusIndex, 2, 10, QLatin1Char('0'));
}

RiderCodes riderCodesFromSelectors(const QList<RiderBranchRow>& rows, const QString& hdName,
                                   const QString& brName, int statusIndex, const QString& ownHdCode,
                                   const QString& ownBrCode) {
    RiderCodes codes{ownHdCode, ownBrCode, riderStatusCode(statusIndex)};
    for (const RiderBranchRow& row : rows) {
        if (row.hdName == hdName) {
            codes.hdCode = row.hdCode;
            break;
        }
    }
    if (brName == kRiderAll) {
        codes.brCode.clear();
        return codes;
    }
    for (const RiderBranchRow& row : rows) {
        if (row.brName == brName) {
            codes.brCode = row.brCode;
            break;
        }
    }
    return codes;
}
