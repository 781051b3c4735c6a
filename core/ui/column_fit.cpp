#include "core/ui/column_fit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <cmath>

int cellTextNeed(const QTableView& view, const QString& text) {
    // The item delegate leaves a focus-frame margin and one pixel on each side of the text, the
    // grid line takes the cell's last pixel, and the text is laid out at its fractional width:
    // a column a fraction short elides the whole text.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int gridLine = view.showGrid() ? 1 : 0;
    return int(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(text))) + 2 * margin + gridLine;
}

ColumnFit::ColumnFit(QTableView* view, std::function<bool(int column)> textColumn)
    : QObject(view), view_(view), textColumn_(std::move(textColumn)) {
    QAbstractItemModel* model = view_->model();
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::fitAll);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::fitCaptions);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitRows(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { fitRows(from.row(), to.row()); });
    // A view announces its end before it deletes its children; a model among them that resets
    // as it goes (QTableWidget's does) would otherwise have the fit read a view, and a header,
    // already taken apart.
    // (The model may be gone before the view: the fit only notes the end.)
    connect(view_, &QObject::destroyed, this, [this] { viewGone_ = true; });
    fitCaptions();
}

void ColumnFit::fitAll() {
    if (viewGone_)
        return;
    fitCaptions();
    fitRows(0, view_->model()->rowCount() - 1);
}

int captionNeed(const QHeaderView& header, const QString& caption) {
    // The header draws its caption between its margins, each line whole or clipped at both ends.
    const QFontMetricsF metrics(header.font());
    qreal widest = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line.trimmed()));
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return int(std::ceil(widest)) + 2 * margin + 1;
}

void ColumnFit::fitCaptions() {
    if (viewGone_)
        return;
    const QAbstractItemModel* model = view_->model();
    const QHeaderView& header = *view_->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        if (!caption.isEmpty() && !view_->isColumnHidden(column))
            widen(column, captionNeed(header, caption));
    }
}

namespace {

// About how many narrow characters' room a text takes: a Hangul syllable or other wide
// character counts two.
qsizetype roughWidth(const QString& text) {
    qsizetype width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

} // namespace

void ColumnFit::fitRows(int first, int last) {
    if (viewGone_)
        return;
    const QAbstractItemModel* model = view_->model();
    last = qMin(last, first + kRowsMeasured - 1);
    if (first < 0 || last < first)
        return;
    const QFontMetricsF metrics(view_->font());
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view_->isColumnHidden(column))
            continue;
        // The roughly widest texts are measured; of those the widest counts.
        qsizetype roughest = 0;
        qreal need = 0;
        for (int row = first; row <= last; ++row) {
            const QString text = model->index(row, column).data(Qt::DisplayRole).toString();
            const qsizetype rough = roughWidth(text);
            if (rough == 0 || rough < roughest)
                continue;
            roughest = rough;
            need = qMax(need, metrics.horizontalAdvance(text));
        }
        if (need > 0)
            widen(column, int(std::ceil(need)) + cellTextNeed(*view_, QString()));
    }
}

void ColumnFit::fitFooter(int column, const QString& text, const QFont& font, int footerMargin) {
    if (text.isEmpty() || view_->isColumnHidden(column))
        return;
    widen(column, QFontMetrics(font).horizontalAdvance(text) + footerMargin + kFooterSlack);
}

void ColumnFit::widen(int column, int need) {
    if (textColumn_(column))
        need = qMin(need, qMax(kMostTextColumnWidth, view_->columnWidth(column)));
    if (view_->columnWidth(column) < need)
        view_->setColumnWidth(column, need);
}
