/*
 * Wraps a grid as an export source that follows the view's hidden columns and hands it to the
 * banded or the plain xls writer, whose result is returned.
 */
#include "riders/rider_grid_export.h"

#include "core/grid/list_grid_export.h"
#include "core/ui/list_grid.h"

#include <QTableView>

namespace {
class ShownColumnsExport : public ListGridExport {
public:
    ShownColumnsExport(const ListGrid& grid, GridViewKind kind) : ListGridExport(*grid.model(), kind), view_(*grid.view()) {}
    GridExportColumn column(int index) const override {
        GridExportColumn c = ListGridExport::column(index);
        // Hiding can only be added here: a column the base class leaves out stays out even when
        // the view shows it.
        c.visible = c.visible && !view_.isColumnHidden(index);
        return c;
    }

private:
    const QTableView& view_;
};
} // namespace

bool exportShownColumns(const ListGrid& grid, const QString& defaultName, GridViewKind kind) {
    const ShownColumnsExport source(grid, kind);
    const quintptr owner = reinterpret_cast<quintptr>(grid.view()->window());
    return kind == GridViewKind::DBBandedTable ? SaveBandedGridAsXls(defaultName, source, owner)
                                               : SaveGridAsXls(defaultName, source, owner);
}
