/*
 * Fills a one-column store list and copies the chosen store's name and code into two edits owned
 * by the page. Those edits are the only record of the choice: fill() empties them, choose() writes
 * them and chosenCode() reads the code back.
 */
#include "reports/store_picker.h"

#include "core/ui/list_grid.h"
#include "reports/settlement_rules.h"

#include <QLineEdit>
#include <QTableView>

namespace {

ListGridSpec storeListSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("가맹점명"), 200)};
    // Name and code of the store follow hidden.
    spec.rawColumns = 2;
    return spec;
}

} // namespace

StorePicker::StorePicker(QTableView* view, QLineEdit* name, QLineEdit* code)
    : QObject(view), grid_(new ListGrid(view, storeListSpec())), name_(name), code_(code) {
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view reports a row, while choose() wants a record, so the row is translated first.
    connect(view, &QTableView::clicked, this,
            [this](const QModelIndex& index) { choose(grid_->model()->recordOfRow(index.row())); });
    connect(grid_, &ListGrid::activated, this, [this](int record) {
        choose(record);
        emit searchAsked();
    });
}

void StorePicker::fill(const QString& branchCode, const QString& filter) {
    ListGridModel* model = grid_->model();
    QList<QStringList> records;
    // The name is the visible cell, and the whole store row goes along as raw values: raw column 0
    // is the name, 1 the code.
    for (const QStringList& store : settle::storeRows(branchCode, filter))
        records.append(model->makeRecord({store.at(0)}, store));
    model->setRecords(records);
    name_->clear();
    code_->clear();
}

void StorePicker::choose(int record) {
    const ListGridModel* model = grid_->model();
    // With 5 records, -1 and 5 are both ignored and the earlier choice stays.
    if (record < 0 || record >= model->recordCount())
        return;
    name_->setText(model->value(record, model->rawColumn(0)));
    code_->setText(model->value(record, model->rawColumn(1)));
}

// Marks the store in the grid as well as choosing it, but does not emit searchAsked; a caller that
// wants the rows runs the search itself.
bool StorePicker::chooseFirst() {
    if (isEmpty())
        return false;
    grid_->selectRecord(0);
    choose(0);
    return true;
}

bool StorePicker::isEmpty() const { return grid_->model()->recordCount() == 0; }

QString StorePicker::chosenCode() const { return code_->text().trimmed(); }
