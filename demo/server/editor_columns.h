#pragma once
// What the store and branch editors' saves share: the address line the lists show, and the
// numbers the editors send bare whatever form they showed them in.
#include <QString>

// The address line beside an editor's address fields: the road address, as the editors show it
// first, or the lot address where there is no road.
QString editorAddressLine(const QString& sido, const QString& sigungu, const QString& dong, const QString& bunji,
                          const QString& road, const QString& building);

// A number sent bare whose digits are the stored number's keeps the form it is stored in (with
// its dashes), so a save of other fields leaves it as it was.
QString numberAsKept(const QString& sent, const QString& stored);
