#pragma once
// Keeps the columns of a list grid as wide as what they show: a column grows to its widest
// cell and footer whenever rows arrive or change, so a number never loses a digit at the
// column's edge. A text column grows up to kMostTextColumnWidth; a longer text is elided
// visibly ("…") by the view. Columns only grow: a width the user chose wider stays.
#include <QObject>
#include <functional>

class QAbstractItemModel;
class QHeaderView;
class QTableView;

// The widest a text column grows to fit its cells.
constexpr int kMostTextColumnWidth = 360;
// Rows measured for one change (a reset, one appended page): a list of a hundred thousand rows
// is judged by its first rows, as the user sees it first.
constexpr int kRowsMeasured = 2000;

// The room a footer keeps beyond its number's measured advance: rasterisers differ by a pixel
// or two, and a label clips its text without a mark.
constexpr int kFooterSlack = 2;

// The room a cell's text needs in the view: its advance and the item's text margins.
int cellTextNeed(const QTableView& view, const QString& text);
// The room a header caption needs to show whole: its widest line and the header's margins.
int captionNeed(const QHeaderView& header, const QString& caption);

class ColumnFit : public QObject {
    Q_OBJECT
public:
    // textColumn tells the columns whose cells may be elided past kMostTextColumnWidth.
    ColumnFit(QTableView* view, std::function<bool(int column)> textColumn);

    // Every shown column over the first rows, as after a reset.
    void fitAll();
    // The column as wide as the footer's text needs, footerMargin being the room the footer
    // label leaves beside its column.
    void fitFooter(int column, const QString& text, const QFont& font, int footerMargin);

private:
    void fitCaptions();
    void fitRows(int first, int last);
    void widen(int column, int need);

    QTableView* view_;
    std::function<bool(int column)> textColumn_;
    bool viewGone_ = false;
};
