#pragma once
// The store lookup of the order windows: the downloaded stores of a service kind found by
// name or by representative telephone number, limited to a branch.
#include "core/master/master_data.h"

#include <QList>
#include <QString>
#include <QStringList>

// The columns of a store lookup row.
namespace StoreLookupColumn {
enum {
    BranchName, StoreName, Tel, Contact, Hours, Start, BranchCode, StoreCode, Address1,
    MapX = Address1 + 9, MapY, Count
};
}

// The stores and telephone numbers of one kind: parallel code lists give the row of a code.
struct StoreLookupTables {
    const PackedTable<TST_NO_LIST>& stores;
    const QStringList& storeCodes;
    const PackedTable<TTEL_INFO>& tels;
    const QStringList& telCodes;
};

// The tables of kind "01" (order agency) or "02" (delivery agency).
StoreLookupTables storeLookupTables(const QString& kind);

struct StoreLookupQuery {
    QString mode;   // "1" by name, "2" by telephone number, "3" (or empty) all
    QString text;   // the trimmed criterion
    QString branch; // the branch combo's trimmed text; "전체" for every branch
};

// One row per store; a telephone search lists a store once per matching number.
QList<QStringList> searchStores(const StoreLookupTables& tables, const StoreLookupQuery& query);

// "hhmm" opening and closing times as "hh:mm~hh:mm", cut without checks.
QString storeHoursText(const QString& opening, const QString& closing);
