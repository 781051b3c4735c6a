#pragma once
// Fillers of the distributor, branch, bank and store pickers that many windows share,
// from the master-data tables.
#include <QString>

class GridModel;
class QComboBox;

// Paired name and code lists: either one moves the other to the same place.
void PairComboLists(QComboBox* names, QComboBox* codes);
// Flags are "Y" or anything else, as the windows pass them.
void FillHdBrCombos(QComboBox* hdCode, QComboBox* hdName, QComboBox* brCode, QComboBox* brName,
                    const QString& addAll, const QString& selectOwn);
void FillBranchCombos(QComboBox* brCode, QComboBox* brName, const QString& addAll);
// Bank names and codes of the code list, after "선택없음".
void FillCodeCombos(QComboBox* name, QComboBox* code);
// The stores of a branch whose name contains the filter: name in column 0, code in column 1.
void FillStoreGrid(GridModel* view, const QString& brCode, const QString& nameFilter);
// Sets a check column of every record ("1" checked, "0" not).
void SetGridCheckAll(GridModel* view, int column, bool value);
