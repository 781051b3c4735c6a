#pragma once
// A list grid as the exports see it: the rows shown, the declared columns; the check
// column and the raw reply columns never reach the file.
#include "core/grid/grid_model_export.h"
#include "core/grid/list_grid_model.h"

class ListGridExport : public GridModelExport {
public:
    explicit ListGridExport(const ListGridModel& model, GridViewKind kind = GridViewKind::DBTable);
    GridExportColumn column(int index) const override;

private:
    const ListGridModel& list_;
};
