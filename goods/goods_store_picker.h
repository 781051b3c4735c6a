#pragma once
// The store selector of a page of the goods window: distributor and branch names over their
// hidden codes, a store search box with its "검색", and the store list of "가맹점명" and the
// hidden "가맹점코드", a list of the list kit whose rows come from the master data for the
// branch chosen.
#include <QObject>
#include <QString>

class GridModel;
class ListFormPane;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// Clicks on the rows of a list over a grid model: a click with any button but the right one,
// and a double click, each for the record under the mouse.
class RowClicks : public QObject {
    Q_OBJECT
public:
    RowClicks(QTableView* list, GridModel* model, QObject* parent);

signals:
    void clicked(int record);
    void doubleClicked(int record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* list_;
    GridModel* model_;
};

struct GoodsStorePickerControls {
    QComboBox* hdCode = nullptr;
    QComboBox* hdName = nullptr;
    QComboBox* brCode = nullptr;
    QComboBox* brName = nullptr;
    QLineEdit* search = nullptr;
    QPushButton* searchButton = nullptr;
    QTableView* list = nullptr;
};

class GoodsStorePicker : public QObject {
    Q_OBJECT
public:
    GoodsStorePicker(const GoodsStorePickerControls& controls, QObject* parent);

    // Distributors and branches without "전체", the first branch chosen, and its stores.
    void fillCombos();
    // The stores of the chosen branch whose name holds the trimmed search text.
    void refillStores();

    GridModel* stores() const;
    int storeCount() const;
    QString storeName(int record) const;
    QString storeCode(int record) const;

signals:
    // A branch was chosen: the page's selected store is no longer one of its stores.
    void branchChosen();
    // A click on a store row with any button but the right one.
    void storeClicked(int record);
    void storeDoubleClicked(int record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GoodsStorePickerControls c_;
    ListFormPane* list_ = nullptr;
};
