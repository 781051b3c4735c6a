#pragma once
// The detailed addresses of a deliverable neighbourhood, as the board lists them in the
// deliverable-dong window from the map lists of an order window's slot, and the labels a
// chosen row gives the order window.
#include <QList>
#include <QString>
#include <QStringList>

// Columns of a detail row.
namespace ok_dong {
enum Column { Dong, Parcel, Place, X, Y, Village, District, Road, Building, ColumnCount };
}

// The lines of the slot's map lists that have a place name.
QList<QStringList> okDongPlaceRows(int slot);
// The lines whose parcel or building number is not empty and holds the text.
QList<QStringList> okDongNumberRows(int slot, const QString& text);
// Mode 1: lines whose place or road name holds the trimmed text; mode 2: whose parcel or
// building number does; any other mode: none.
QList<QStringList> okDongSearchRows(int slot, const QString& text, int mode);

// The lot-number edit after a keypad key: 20 to 29 append the digit, 30 a "-"; other keys
// leave it as it is.
QString okDongLotText(const QString& current, int key);
inline bool isOkDongKeypadKey(int key) { return key >= 20 && key <= 30; }

// 리 번지 세부지명(도로명,건물번호)
QString okDongDetailLabel(const QStringList& row);
// 리│번지│도로명│건물번호│세부지명
QString okDongRealLabel(const QStringList& row);
