#pragma once
// The card-sales deposits of a store, one row per approval day: the grid's columns and the
// reading of a reply row into them.
#include "core/grid/list_grid_model.h"
#include "core/wire/wire_row.h"

#include <QStringList>

namespace cardsales {

// Mark column, the approval day and the five amounts.
ListGridSpec depositGridSpec();
// The declared values of a reply row: the day as received, then the amounts read as decimal
// numbers (0 where a column is not one) and rounded to whole won.
QStringList depositRow(const WireRow& reply);

} // namespace cardsales
