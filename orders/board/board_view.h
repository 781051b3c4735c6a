#pragma once
// The board's grid over its model: one row height, the status colours, the column layout
// kept in the INI file by the user's kind, sorting by a header click through the board's own
// rule, the fill after each search, the open orders' elapsed times and the Excel download of
// what it shows. The model owns the orders; the view reads them through the model's narrow
// interface and the Qt model calls.
#include <QTableView>

class BoardModel;
struct BoardState;
struct GridFillContext;
class BoardFillSteps;

// The font the board's grid styles lend to their cells.
struct GridStyle {
    QFont font;
};

class BoardView : public QTableView {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    BoardModel& boardModel() const { return *model_; }

    GridStyle cxStyle15;
    GridStyle cxStyle1;

    // The column layout from the INI file; a file without the full layout gets the current
    // one written instead.
    void proc_Set_grid();
    void proc_SaveGridLayout();
    // A header click sorts by that column, ascending first; 접수시간 sorts by 접수번호 while
    // it shows only the time of day.
    void sg_counselColumnHeaderClick(int column);
    // A store user's board never shows the branch and store columns and a few others.
    void proc_StoreColumnsHide();

    // Carries the changed orders into the rows without repainting each one.
    void fill(BoardState& state, const GridFillContext& ctx, BoardFillSteps* steps);
    // The open orders' elapsed and goods-ready times against the last reply's time; a
    // failure is shown.
    void proc_lap_time(const QString& referenceStamp);
    // The focused row, -1 without one.
    int focusedRow() const;
    // The grid as the user sees it (columns in the header's order, hidden ones hidden) into
    // an Excel workbook; a failure is shown.
    void exportTo(const QString& fileName);

signals:
    // A click on a cell; with the right button, where the popup goes.
    void cellClicked(const QModelIndex& index, bool rightButton, const QPoint& globalPos);

private:
    // The order numbers of the rows in view, top first.
    QStringList ordersInView() const;
    void keepInView(const QStringList& orders);

    BoardModel* model_;
};
