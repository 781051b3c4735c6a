#pragma once
// The customer window's search as it goes out and its rows as the grid shows them, apart
// from the window so that the rules can be tested without one.
#include "core/session/user_info.h"
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QHash>
#include <QStringList>

// The customer search's procedure, whose reply rows the window keeps whole behind its grid.
const ProcSchema& customerSearchSchema();

// One row of the branch table as the search looks codes up by name.
struct CustomerBranchRow {
    QString hdCode;
    QString hdName;
    QString brCode;
    QString brName;
};
// The rows of g_BranchList.
QList<CustomerBranchRow> customerBranchRows();

// The window's filters as they stand when 검색 is pressed.
struct CustomerSearchFilter {
    QString storeCode;         // store-level users: the code beside the store name ("" for 전체)
    QString hdName;            // other users: the distributor and branch names chosen
    QString brName;
    QString phone;             // the two keyword boxes
    QString name;
    int gradeIndex = 0;        // 0 전체, 1 불량 .. 6 VIP
    int kindIndex = 0;         // 0 전체, 1 일반, 2 업소
    bool usePeriod = false;    // the date boxes' texts, "yyyy-mm-dd"
    QString useFrom;
    QString useTo;
    QString useCountFrom;
    QString useCountTo;
    bool dormancy = false;
    QString dormancyItem;      // "1개월이상" .. "6개월이상", "1년이상" or empty
    bool firstPeriod = false;
    QString firstFrom;
    QString firstTo;
    QString mileageFrom;
    QString mileageTo;
};

struct CustomerSearchValues {
    QString refusal;           // the box shown instead of searching (QMLXI), empty when none
    QHash<QString, QString> values;   // the procedure's 19 values by their inputs' names
};

CustomerSearchValues customerSearchValues(const CustomerSearchFilter& filter, const TUSER_INFO& user,
                                          const QList<CustomerBranchRow>& branches);

// The grid's "No" and columns 2 to 11 of a reply row.
QStringList customerGridValues(const WireRow& reply, int number);

// The editor's address line and its eight-part address parameter from a reply row.
QString customerAddressLine(const WireRow& reply);
QString customerAddressParam(const WireRow& reply);
