#pragma once
// 엑셀다운 of a rider report: the columns the view shows, so that the hidden code columns and
// the days past a month's end stay out of the file.
#include "core/grid/grid_export.h"

#include <QString>

class ListGrid;

bool exportShownColumns(const ListGrid& grid, const QString& defaultName, GridViewKind kind = GridViewKind::DBTable);
