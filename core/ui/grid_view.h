#pragma once
// Puts a GridModel into a table view the way every list of the program looks: one row
// height, hidden columns hidden, declared widths; and keeps the user's column order and
// widths in an INI section.
class GridModel;
class IniFile;
class QString;
class QTableView;

void setupGridView(QTableView* view, GridModel* model);
// Rows take the VCL colour their model hands under Qt::BackgroundRole.
void paintRowColours(QTableView* view);
void restoreGridColumns(QTableView* view, const IniFile& ini, const QString& section);
void saveGridColumns(const QTableView* view, IniFile& ini, const QString& section);
