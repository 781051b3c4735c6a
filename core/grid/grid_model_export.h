/*
 * Adapts a grid model to the export interface. The model is held by reference and must outlive
 * this object; the view kind is fixed at construction.
 */
#pragma once
// Lets every list built on GridModel go through the grid exports.
#include "core/grid/grid_export.h"
#include "core/grid/grid_model.h"

#include <functional>

class GridModelExport : public GridExportSource {
public:
    GridModelExport(const GridModel& model, GridViewKind kind, std::function<bool(int record)> selected = {});

    GridViewKind viewKind() const override { return kind_; }
    int columnCount() const override;
    GridExportColumn column(int index) const override;
    int recordCount() const override;
    QString cellText(int record, int column) const override;
    std::vector<int> viewRecords() const override;
    bool isRecordSelected(int record) const override;

private:
    const GridModel& model_;
    GridViewKind kind_;
    // Asked with a record index, not a view row; when empty, every record counts as selected.
    std::function<bool(int)> selected_;
};
