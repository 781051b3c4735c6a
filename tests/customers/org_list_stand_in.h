#pragma once
// A list of the organisation window as the dialogs that send to its checked rows see it: a
// check column, 27 declared columns, then the reply row from grid column 28 on, entered in
// the table of checked-rows sources under the modes a test gives.
#include "core/grid/list_grid_model.h"
#include "core/ui/checked_rows_source.h"
#include "core/ui/list_grid.h"

#include <QCheckBox>
#include <QTableView>
#include <memory>
#include <optional>

struct OrgListStandIn {
    OrgListStandIn() {
        ListGridSpec spec;
        spec.checkColumn = true;
        for (int i = 0; i < 27; ++i)
            spec.columns.append(ListColumn::text(QStringLiteral("열%1").arg(i)));
        spec.rawColumns = 76;
        grid = std::make_unique<ListGrid>(&view, spec);
    }
    // Each row given as {reply column, value} pairs.
    void setRows(const QList<QList<std::pair<int, QString>>>& rows) {
        QList<QStringList> records;
        for (const auto& row : rows) {
            QStringList reply(76);
            for (const auto& [column, value] : row)
                reply[column] = value;
            records.append(model()->makeRecord({}, reply));
        }
        model()->setRecords(records);
    }
    void enter(const QString& mode, int numberColumn = -1) {
        entry->enter(mode, {model(), &view, numberColumn, grid->checkAllBox()});
    }
    ListGridModel* model() const { return grid->model(); }

    QTableView view;
    std::unique_ptr<ListGrid> grid;
    std::optional<CheckedRowsRegistration> entry{std::in_place};
};
