#pragma once
// Fills a window's distributor and branch combos from the branch table.
#include <QString>

class QComboBox;

// Each distributor once and each branch once, in table order; add-all "Y" puts "전체" first
// in both branch combos; select-own "Y" selects the selection's branch when it is set.
void FillHdBrCombos(QComboBox* hdCode, QComboBox* hdName, QComboBox* brCode, QComboBox* brName,
                    const QString& addAll, const QString& selectOwn);
