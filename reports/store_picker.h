#pragma once
// The store list of the settlement tabs and of the ledger detail: the stores of a branch whose
// name holds a filter, and the chosen store's name and code in two edits beside it. A click
// chooses a store, a double click chooses it and asks for the search.
#include <QObject>
#include <QString>

class ListGrid;
class QLineEdit;
class QTableView;

class StorePicker : public QObject {
    Q_OBJECT
public:
    StorePicker(QTableView* view, QLineEdit* name, QLineEdit* code);

    ListGrid* grid() const { return grid_; }
    // The list anew; the chosen store is emptied.
    void fill(const QString& branchCode, const QString& filter);
    void choose(int record);
    // The first store becomes the chosen one; false when the list is empty.
    bool chooseFirst();
    bool isEmpty() const;
    QString chosenCode() const;

signals:
    void searchAsked();

private:
    ListGrid* grid_;
    QLineEdit* name_;
    QLineEdit* code_;
};
