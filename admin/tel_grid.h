#pragma once
// What the branch and the store number dialogs share: their grids of number rows, the
// header-click sort of the small admin lists, and the save exchange with its messages.
#include "admin/tel_numbers.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;

// A read-only grid of number rows; the 050 column shown only where asked, the key hidden.
void setupTelGrid(QTableWidget* grid, tel::Owner owner, bool connectionTab);
// Emptied, without a focused row.
void clearTelGrid(QTableWidget* grid);
// Appends the row; rows 미사용 are painted light red.
void appendTelRow(QTableWidget* grid, const QStringList& row);
QStringList telGridRow(const QTableWidget* grid, int row);
// The focused row, -1 when none.
int focusedRow(const QTableWidget* grid);

// A header click: that column alone sorts, ascending unless it was ascending; the first row
// is focused afterwards.
void sortListByHeader(QTableWidget* grid, int column);

// Sends a save and tells its reply; true when every page came back accepted, so that the
// list is loaded again. A refused page is told after failurePrefix.
bool RunTelSave(const tel::SaveRequest& request, const QString& dump, int mode, const QString& failurePrefix);
