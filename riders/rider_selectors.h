#pragma once
// The distributor, branch and status selectors that every page of the rider window shows,
// and the rule that turns what they read into the codes a search sends. The selectors hold
// names only; codes are looked up in the branch table when a search runs.
#include <QList>
#include <QString>
#include <QStringList>

inline const QString kRiderAll = QStringLiteral("전체");

struct RiderBranchRow {
    QString hdCode;
    QString hdName;
    QString brCode;
    QString brName;
};

// The rows of the downloaded branch table, as many as its code list holds.
QList<RiderBranchRow> riderBranchRows();

struct RiderSelectorItems {
    QStringList hdNames;
    QStringList brNames;
    int brIndex = 0;   // the selected branch item ("전체" counted where it is first)
};

// Levels 10, 40-42, 70 and 71 get "전체" first among the branches (a level that is not a
// number counts as 40). A distributor name is added whenever it differs from the row before,
// so a name that returns later is listed again. The selected branch is the one the main
// window chose, when it is in the table; else the first item.
RiderSelectorItems riderSelectorItems(const QList<RiderBranchRow>& rows, const QString& userType,
                                      const QString& selectedBrCode);

// The status selector's items, from "전체" on; the window starts at "정상".
QStringList riderStatusItems();
constexpr int kRiderStatusStart = 1;
// "" for "전체", else the item's place in two digits ("01" 정상, "02" 정지, "03" 퇴직).
QString riderStatusCode(int statusIndex);

struct RiderCodes {
    QString hdCode;
    QString brCode;
    QString status;
};

// Names not found in the table fall back to the user's own distributor and branch codes;
// "전체" among the branches sends an empty branch code.
RiderCodes riderCodesFromSelectors(const QList<RiderBranchRow>& rows, const QString& hdName,
                                   const QString& brName, int statusIndex, const QString& ownHdCode,
                                   const QString& ownBrCode);
