/*
 * Refines the base export column with what the list declared: its band and a one-decimal rate
 * format.
 */
#include "core/grid/list_grid_export.h"

ListGridExport::ListGridExport(const ListGridModel& model, GridViewKind kind)
    : GridModelExport(model, kind), list_(model) {}

GridExportColumn ListGridExport::column(int index) const {
    GridExportColumn c = GridModelExport::column(index);
    // Hidden instead of left out, so export column indices still match the model's.
    if (list_.isCheckColumn(index) || index >= list_.rawBase())
        c.visible = false;
    c.band = list_.bandOf(index);
    if (list_.formatOf(index) == ListColumn::Format::Rate)
        c.numberFormat = QStringLiteral("#,##0.0");
    return c;
}
