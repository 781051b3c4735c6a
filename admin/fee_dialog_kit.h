#pragma once
// What the editors' fee dialogs share around their grids: a read-only grid of fixed columns
// and rows of 22 pixels, the focused row, and the list exchange that reads reply rows into it.
#include "core/link/request.h"

#include <QList>
#include <functional>

class GridModel;
class QLineEdit;
class QTableView;

void setupFeeGrid(QTableView* view, GridModel* model);
// The record of the focused row; -1 when no row is focused or the focus lies past the last.
int focusedRecord(const QTableView* view, const GridModel* model);
// Focuses the first row whose column holds exactly the text.
void focusRecordWith(QTableView* view, const GridModel* model, int column, const QString& text);

// Appends the reply rows through the reader; rows of fewer than two columns are skipped, and a
// row the reader cannot read ends the load with a line in the daily log.
void appendReplyRows(GridModel* model, const Rows& rows, const std::function<QStringList(const QStringList&)>& read,
                     const QString& where);

// Digits and "." for the km fields; the hour fields take digits only.
bool isKmChar(QChar c);
