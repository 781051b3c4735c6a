#pragma once
// The two address rows: the area search over the region table, the detail search over the
// slot's map lists, and what a chosen area or map line writes into the row. The keys of the
// address edits and the result grids come here too (order_address_keys.cpp).
#include "orders/reception/order_region.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
struct StoredAddress;

class OrderAddressRegion : public QObject, public OrderRegion {
public:
    OrderAddressRegion(TfrmJON01& window, OrderDraft& draft);

    // Wires the edits, grids, buttons and timers of the address rows; the window calls it
    // once its form is set up.
    void connectControls();
    // Binds the region's controls to the order draft; the window calls it once.
    void bindDraft();
    // The columns of the two result grids.
    void prepareGrids();

    // Target 1 is address row 1, target 2 row 2; a record counts the grid's rows from 1 in
    // the order the search listed them, 0 for none.
    void proc_DongSearch(const QString& text, int target);
    void proc_DongSelect(int record, int target);
    void proc_DetailSearch(const QString& text, int target);
    void proc_DetailSelect(int record, int target);
    void proc_AreaKeyCheck(int key);
    void proc_AreaSearchClose();
    void proc_DetailGridCaptions(const QString& kind);
    // Entering a dong edit; the board and the deliverable-dong window call it before a search.
    void cxedDongEnter();
    void proc_PanelColor(int index);
    void tmr_areaTimer();
    void tmFormCloseTimer();
    void cxButton22Click(); // row 1 moves to row 2
    void cxButton20Click(); // row 2 moves to row 1

    // A stored address (a customer's, a past order's) into address row 1 or 2: its names,
    // memo, coordinates and detail text, with its record into the front and real labels
    // given. Nothing is searched and no distance or fee follows.
    void putStoredAddress(int target, const StoredAddress& address, QLabel* front, QLabel* real);
    // The destination keys the fee and goods searches read (district, dong, place).
    void setDestinationKeys(const StoredAddress& address);

    // Kept in the Tag of cxAddr: leaving an address edit for a result grid keeps the panel open.
    bool areaPanelHold() const;
    void setAreaPanelHold(bool hold);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The address labels show the draft's route: a label's text is written there.
    void showLabel(QLabel* shown, const QString& text);
    struct Row {
        QLineEdit* dong;
        QLineEdit* detail;
        QLineEdit* etc;
        QLabel* area;
        QLabel* detailLabel;
        QPlainTextEdit* memo;
        QLineEdit* x;
        QLineEdit* y;
    };
    Row row(int target) const;
    // The record of the grid's current row; 0 when no row is current.
    static int focusedRecord(const QTableWidget* grid);
    QLabel* frontLabel(int target) const;
    QLabel* realLabel(int target) const;
    void refreshMemo(const Row& r) const;
    void showResultPanel(int top);
    int targetOfEditName() const;
    void moveRow(const Row& from, QLabel* fromFront, QLabel* fromReal, const Row& to, QLabel* toFront,
                 QLabel* toReal);

    bool addressEditKeyPress(QLineEdit* edit, int key, bool startsSearch);
    bool dongEditKeyRelease(QLineEdit* edit, int key);
    bool detailEditKeyRelease(QLineEdit* edit, int key);
    bool detailEditEnter(QLineEdit* edit);
    void addressEditLeave(QLineEdit* edit);
    bool areaGridKeyRelease(int key);
    void areaGridChoice(bool doubleClick);
    bool detailGridKeyRelease(int key);
    void detailGridChoice(bool toFreeText);
};
