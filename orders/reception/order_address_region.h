#pragma once
// The two address rows of the order window: the area search over the region table, the
// detail search over the slot's map lists, and what a chosen area or map line writes into
// the row. The region lies in four places of the form, between the panels of others, so it
// is four widgets: the destination row (pnlDelivery, this class, which carries the route's
// labels and all the region's work), the second row of quick service (pnlAddr2) with its
// move buttons above it (Panel22), and the result panel laid over the form (pnlAreaSearch).
// The keys of the address edits and the result grids come here too (order_address_keys.cpp).
#include "ui_order_address_move_buttons.h"
#include "ui_order_address_region.h"
#include "ui_order_area_search_panel.h"
#include "ui_order_second_address_row.h"

#include <QFrame>
#include <array>
#include <QList>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <vector>

class OrderDraft;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class TfrmJON01;
struct StoredAddress;

// Which end of the route a stored address is put at: its labels are the start's or the
// destination's.
enum class RouteEnd { Start, Destination };

class OrderSecondAddressRow : public QFrame, public Ui::OrderSecondAddressRow {
    Q_OBJECT
public:
    explicit OrderSecondAddressRow(QWidget* parent = nullptr) : QFrame(parent) { setupUi(this); }
};

class OrderAddressMoveButtons : public QFrame, public Ui::OrderAddressMoveButtons {
    Q_OBJECT
public:
    explicit OrderAddressMoveButtons(QWidget* parent = nullptr) : QFrame(parent) { setupUi(this); }
};

class OrderAreaSearchPanel : public QFrame, public Ui::OrderAreaSearchPanel {
    Q_OBJECT
public:
    explicit OrderAreaSearchPanel(QWidget* parent = nullptr);
};

class OrderAddressRegion : public QFrame, public Ui::OrderAddressRegion {
    Q_OBJECT
public:
    explicit OrderAddressRegion(QWidget* parent = nullptr);

    // The region's other widgets; the window hands them over once its form is set up.
    struct Parts {
        OrderSecondAddressRow* secondRow;
        OrderAddressMoveButtons* moves;
        OrderAreaSearchPanel* results;
    };
    void setParts(const Parts& parts);
    // Binds the region's controls to the order draft (the route's labels, points, details and
    // whether the second row shows); the window calls it once, after setParts.
    void bindDraft(OrderDraft& draft);
    // Wires the edits, grids, buttons and timers of the address rows to the window the region
    // serves; the window calls it once, after bindDraft.
    void attach(TfrmJON01& window);
    // Moving the focus to one of these puts the result panel away.
    void closeSearchOnFocus(const QList<QWidget*>& controls);
    // The two address memos, whose Enter the goods search takes over.
    QList<QWidget*> memoEdits() const;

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
    // The pause after the last key in an address edit has passed: the edit named in the
    // record searches what it holds.
    void tmr_areaTimer();
    void cxButton22Click(); // row 1 moves to row 2
    void cxButton20Click(); // row 2 moves to row 1

    // A stored address (a customer's, a past order's) into address row 1 or 2: its names,
    // memo, coordinates and detail text, with its record into the labels of the route's end.
    // Nothing is searched and no distance or fee follows.
    void putStoredAddress(int target, const StoredAddress& address, RouteEnd end);
    // The destination keys the fee and goods searches read (district, dong, place).
    void setDestinationKeys(const StoredAddress& address);
    // A customer's stored address: the destination keys, and row 1 at the route's start or
    // destination.
    void putFoundAddress(const StoredAddress& address, bool atStart);
    // The found customer's address taken back again, as far as row 1 still holds it: the row
    // with its point and the route end's labels while they are the address's, the free
    // detail text while it is the address's. What the user chose since stays.
    void takeBackFoundAddress(const StoredAddress& address, bool atStart);

    // Kept in the Tag of cxAddr: leaving an address edit for a result grid keeps the panel open.
    bool areaPanelHold() const;
    void setAreaPanelHold(bool hold);

    // What the window, the edit and save and the lookup windows ask of the rows.
    // After a customer lookup the focus goes to the first of the row's dong and detail that
    // is missing; false when neither is.
    bool focusMissingAddress();
    // Tab passes by a detail edit that would send the focus back to the dong: no dong is
    // chosen yet.
    bool tabPasses(const QWidget* control) const;
    void focusDong();
    void focusDetail();
    void focusEtc();
    // The dong of a window coming back: entered, searched no more, the caret in the detail.
    void restoreDong(const QString& dong);
    // A dong tile of the deliverable-dong window: row 1 emptied of its detail (and of its area
    // when the tile is empty), then the tile's text searched as if typed in cxedDong.
    void clearRowDetail();
    void clearRowArea();
    void searchDongAs(const QString& text);
    void clearDongEdit();
    // The row's caption (도착지 or 출발지) and the second row's edits per service kind.
    void showRowCaption(const QString& caption);
    void showSecondRowEdits(bool shown);
    // The area and detail names of a row, and the row's memo written from them.
    void setRowNames(int target, const QString& area, const QString& detail);
    void setRowDetailName(int target, const QString& detail);
    void refreshRowMemo(int target);
    // The coordinates and the detail texts emptied; the first row's coordinates first under
    // Tag 1, so their change computes no distance.
    void clearPoints();
    // The names, memos, dong and detail edits of both rows emptied.
    void clearRowTexts();
    void clearSearchEdits();
    void emptyResults();
    // The area kind (cxTextGubun) and the coordinate edits: a change of one may charge a
    // new distance.
    QList<QLineEdit*> pointEdits() const;
    // While the value lives, the coordinate edits tell no change: a write of the order's own
    // points must not start a fee request.
    [[nodiscard]] std::vector<QSignalBlocker> holdPointSignals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmJON01* window_ = nullptr;
    OrderDraft* draft_ = nullptr;
    OrderSecondAddressRow* second_ = nullptr;
    OrderAddressMoveButtons* moves_ = nullptr;
    OrderAreaSearchPanel* results_ = nullptr;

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
        QLabel* dongUnknown;   // beside the dong edit: the dong typed is not in the map areas
        QLabel* detailUnknown; // beside the detail edit: the place typed is not in the dong's map
    };
    Row row(int target) const;
    // What the last search of a row's dong or detail edit looked for, and whether it found a
    // place: Enter on a text that found none keeps it and says so beside the edit.
    struct PlaceSearch {
        QString text;
        bool found = false;
    };
    std::array<PlaceSearch, 2> dongSearched_;
    std::array<PlaceSearch, 2> detailSearched_;
    bool placeUnknown(const std::array<PlaceSearch, 2>& searched, int target, const QString& text) const;
    void searchTypedNow(const QLineEdit* edit);
    void tellUnknownPlace(QLabel* note, const QString& text);
    // What a row applied from an earlier or partial match: its point, detail and address
    // record; with the area, the area label and record too.
    void forgetPlace(int target, bool withArea);
    // The record of the grid's current row; 0 when no row is current.
    static int focusedRecord(const QTableWidget* grid);
    QLabel* frontLabel(int target) const;
    QLabel* realLabel(int target) const;
    void refreshMemo(const Row& r) const;
    void showResultPanel(int top);
    int targetOfEditName() const;
    void prepareGrids();
    void moveRow(const Row& from, QLabel* fromFront, QLabel* fromReal, const Row& to, QLabel* toFront,
                 QLabel* toReal);

    bool addressEditKeyPress(QLineEdit* edit, int key, bool startsSearch);
    bool dongEditKeyRelease(QLineEdit* edit, int key);
    bool detailEditKeyRelease(QLineEdit* edit, int key);
    bool detailEditEnter(QLineEdit* edit);
    bool detailRefused() const;
    void addressEditLeave(QLineEdit* edit);
    bool areaGridKeyRelease(int key);
    void areaGridChoice(bool doubleClick);
    bool detailGridKeyRelease(int key);
    void detailGridChoice(bool toFreeText);
};
