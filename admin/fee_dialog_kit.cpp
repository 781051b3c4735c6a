#include "admin/fee_dialog_kit.h"

#include "core/files/daily_log.h"
#include "core/grid/grid_model.h"
#include "core/session/velmor_error.h"
#include "core/ui/grid_view.h"

#include <QHeaderView>
#include <QTableView>

void setupFeeGrid(QTableView* view, GridModel* model) {
    setupGridView(view, model);
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSortIndicatorShown(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->verticalHeader()->setDefaultSectionSize(22);
}

int focusedRecord(const QTableView* view, const GridModel* model) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || current.row() >= model->rowCount())
        return -1;
    return model->recordOfRow(current.row());
}

void focusRecordWith(QTableView* view, const GridModel* model, int column, const QString& text) {
    for (int record = 0; record < model->recordCount(); ++record) {
        if (model->value(record, column) != text)
            continue;
        const int row = model->rowOfRecord(record);
        view->setCurrentIndex(model->index(row, 0));
        view->selectRow(row);
        return;
    }
}

void appendReplyRows(GridModel* model, const Rows& rows, const std::function<QStringList(const QStringList&)>& read,
                     const QString& where) {
    try {
        for (const Row& row : rows) {
            if (row.size() < 2)
                continue;
            model->appendRecord(read(row));
        }
    } catch (const VelmorError& e) {
        WriteDailyLog(where + QStringLiteral(":") + e.message());
    }
}

bool isKmChar(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); }
