/*
 * Finds the stores of one service kind by name or telephone number and lays each hit out as a row
 * of text. storeLookupTables picks the set of tables; searchStores then walks either the telephone
 * entries or the stores and crosses to the other table through the parallel code lists. storeRow
 * fills the cells in the order of StoreLookupColumn, so the two have to change together.
 */
#include "orders/reception/store_lookup.h"

#include "core/text/phone_text.h"
#include "core/text/text_routines.h"

namespace {

const QString kDash = QStringLiteral("-");
const QString kEveryBranch = QStringLiteral("전체");

QStringList storeRow(const TST_NO_LIST& store, const QString& tel) {
    // The address parts are numbered from 1 here and from 0 in AddressPart: part(6) reads index 5.
    const auto part = [&store](int n) { return store.AddressPart(n - 1); };
    QStringList row;
    row.reserve(StoreLookupColumn::Count);
    row << store.BrName() << store.StName() << FormatPhoneNumber(tel) << store.text(StoreSchema::Col6)
        << storeHoursText(store.text(StoreSchema::Col13First), store.text(StoreSchema::Col13Second))
        << part(6) + QLatin1Char(' ') + part(7) + QStringLiteral(" (") + part(3) + QLatin1Char(' ') + part(5) +
               QStringLiteral(", ") + part(8) + QLatin1Char(')')
        << store.BrCode() << store.StCode();
    // Nine parts take the columns Address1 to Address1 + 8, which is why MapX stands at Address1 +
    // 9.
    for (int n = 1; n <= 9; ++n)
        row << part(n);
    row << store.MapX() << store.MapY();
    return row;
}

bool inBranch(const TST_NO_LIST& store, const QString& branch) {
    return branch == kEveryBranch || store.BrName() == branch;
}

} // namespace

StoreLookupTables storeLookupTables(const QString& kind) {
    if (kind == QLatin1String("01"))
        return {g_StoreListC(), g_StoreCodesC, g_BranchStoreTelList, g_BranchStoreTelCodes};
    return {g_StoreListB(), g_StoreCodesB, g_StoreTelList, g_StoreTelCodes};
}

QList<QStringList> searchStores(const StoreLookupTables& t, const StoreLookupQuery& q) {
    QList<QStringList> rows;
    if (q.mode == QLatin1String("2")) {
        // The edit takes digits only and the caller's lookup hands over digits, while the
        // tables may keep their numbers with dashes: both are compared as digits.
        const QString wanted = RemoveChar(kDash, q.text);
        for (int entry = 0; entry < t.tels.count(); ++entry) {
            const QString tel = t.tels.text(entry, TelSchema::Tel);
            // An empty criterion matches here, so it lists the entries that have a number.
            if (tel.isEmpty() || !RemoveChar(kDash, tel).contains(wanted))
                continue;
            // The code at the entry's position leads to the store's row; a number without a store
            // is skipped.
            const int row = t.storeCodes.indexOf(t.telCodes.value(entry));
            if (row < 0)
                continue;
            const TST_NO_LIST store = t.stores.at(row);
            if (inBranch(store, q.branch))
                rows.append(storeRow(store, tel));
        }
        return rows;
    }
    for (int row = 0; row < t.stores.count(); ++row) {
        const QString name = t.stores.text(row, StoreSchema::StName);
        if (name.isEmpty() || (!q.text.isEmpty() && !name.contains(q.text)))
            continue;
        // The name search shows the first number found for the store and leaves out a store that
        // has none.
        const int entry = t.telCodes.indexOf(t.stores.text(row, StoreSchema::StCode));
        if (entry < 0)
            continue;
        const TST_NO_LIST store = t.stores.at(row);
        if (inBranch(store, q.branch))
            rows.append(storeRow(store, t.tels.text(entry, TelSchema::Tel)));
    }
    return rows;
}

QString storeHoursText(const QString& opening, const QString& closing) {
    // "0930" and "2200" give "09:30~22:00"; two empty texts give ":~:".
    return opening.left(2) + QLatin1Char(':') + opening.mid(2, 2) + QLatin1Char('~') + closing.left(2) +
           QLatin1Char(':') + closing.mid(2, 2);
}
