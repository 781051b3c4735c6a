/*
 * Measures whether the text in a window fits the room it is given, and returns each misfit as a
 * line naming the widget, the text and the pixels needed and available. Labels and buttons are
 * weighed by one pass, tables and trees with their headers and footers by another; a third
 * function turns the window's tabs and stacks and runs these passes on each page it can reach.
 * Widths come from the widgets' own fonts, so results depend on the font in force, which NanumFont
 * replaces for as long as it lives.
 */
#include "tests/support/text_fit.h"

#include "core/ui/column_fit.h"
#include "core/ui/list_grid.h"
#include "orders/reception/wrap_button.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QFontMetricsF>
#include <climits>
#include <cmath>

namespace {

// The room a control leaves its text: a box's indicator, a button's frame and icon.
int textRoom(const QWidget* control) {
    const QStyle* style = control->style();
    // The margin lies on both sides but the indent on one. A negative indent means none was set
    // and counts as 0: 100 px of contents with margin 2 and indent -1 leave 96.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
    // captionMisfits passes only labels and buttons, so what is not a label here is a button and
    // the static cast holds.
    const auto* button = static_cast<const QAbstractButton*>(control);
    int room = control->width();
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    else
        room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
    // The 4 px stand for the gap between icon and text. A push button 90 px wide with a style
    // margin of 4 and a 16 px icon leaves 90 - 8 - 20 = 62.
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

// The caption as painted, without the characters that take no room: carriage returns in a label,
// mnemonic markers in a button.
QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return QString(label->text()).remove(QLatin1Char('\r'));
    // A doubled ampersand is parked as \x01 before the single ones go, or it would vanish with
    // them: "A&&B(&C)" becomes "A&B(C)".
    QString text = static_cast<const QAbstractButton*>(control)->text();
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
}

} // namespace

// Weighs each visible label and button below the window by one of three rules: a button that folds
// its own caption, a label with word wrap, or text whose lines are fixed. One control can give two
// lines, one for its height and one for its width.
QStringList captionMisfits(const QWidget* window) {
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!qobject_cast<const QLabel*>(control) && !qobject_cast<const QAbstractButton*>(control))
            continue;
        // isVisibleTo asks whether the control would show if the window did, so a window that is
        // not on screen can be weighed too. Rich text is left out because its tags would be
        // measured as words.
        const QString text = captionOf(control);
        // A control folded to no width (the main window's board buttons while no board is up)
        // shows nothing.
        if (text.trimmed().isEmpty() || !control->isVisibleTo(window) || control->width() == 0 ||
            Qt::mightBeRichText(text))
            continue;
        const QFontMetrics metrics(control->font());
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        if (button && wrapsCaption(button)) {
            // Each line fits the width, the lines fit the height, and no syllable stands alone
            // on a line of its own under a fuller one.
            const QRect room = captionRect(button);
            // The folded lines and their rectangle come from the wrap button's own functions;
            // textRoom plays no part for these buttons, hence the continue at the end.
            const QStringList lines = captionLines(button);
            int widest = 0;
            for (const QString& line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
            const int height = int(lines.size()) * metrics.height();
            if (widest > room.width() || height > room.height())
                found.append(QStringLiteral("%1 \"%2\": wraps to %3 x %4 px, has %5 x %6")
                                 .arg(control->objectName(), text)
                                 .arg(widest)
                                 .arg(height)
                                 .arg(room.width())
                                 .arg(room.height()));
            // Spaces are dropped before counting, so a last line of one character and a blank
            // still counts as a character standing alone.
            if (lines.size() > 1 && QString(lines.last()).remove(QLatin1Char(' ')).size() == 1)
                found.append(QStringLiteral("%1 \"%2\": leaves \"%3\" alone on its last line")
                                 .arg(control->objectName(), text, lines.last()));
            continue;
        }
        const int room = textRoom(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        int need = 0;
        // For wrapped text, need is the widest single word, as a line can break only between
        // words; the comparison with room after both branches then serves this case too.
        if (label && label->wordWrap()) {
            // Every word fits a line, and the lines fit the height.
            for (const QString& word :
                 text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                need = qMax(need, metrics.horizontalAdvance(word));
            // The width is kept at 1 or more because textRoom can return zero or less for a very
            // narrow label; the huge height lets the text run to its full length.
            const int height =
                metrics.boundingRect(QRect(0, 0, qMax(room, 1), INT_MAX), Qt::TextWordWrap, text).height();
            if (height > label->contentsRect().height())
                found.append(QStringLiteral("%1 \"%2\": %3 px high, has %4")
                                 .arg(control->objectName(), text)
                                 .arg(height)
                                 .arg(label->contentsRect().height()));
        } else {
            // A caption of several lines (the vertical "도\n착\n지") needs the height of them all.
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString& line : lines)
                need = qMax(need, metrics.horizontalAdvance(line));
            // Line spacing counts between lines only: three lines with a spacing of 16 and a
            // height of 14 need 2 * 16 + 14 = 46 px.
            const int height = int(lines.size() - 1) * metrics.lineSpacing() + metrics.height();
            // Height is checked only for labels of several lines; a single line or a button's
            // caption is judged by width alone.
            if (label && lines.size() > 1 && height > label->contentsRect().height())
                found.append(QStringLiteral("%1 \"%2\": %3 lines need %4 px, has %5")
                                 .arg(control->objectName(), QString(text).replace(QLatin1Char('\n'), QLatin1Char('/')))
                                 .arg(lines.size())
                                 .arg(height)
                                 .arg(label->contentsRect().height()));
        }
        // An exact fit passes.
        if (need > room)
            found.append(QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                             .arg(control->objectName(), text)
                             .arg(need)
                             .arg(room));
    }
    return found;
}

namespace {

// What one grid or tree shows: its columns' widths and the rows it has drawn.
struct ShownGrid {
    // The pointers are borrowed from the window and serve one view's turn in gridMisfits.
    const QAbstractItemView* view;
    const QHeaderView* header;
    const QTreeView* tree;   // null for a table
};

// The rows of a tree in the order drawn, each with its depth; a table's rows at depth 0.
void shownRows(const ShownGrid& grid, const QModelIndex& parent, int depth, int& budget,
               QList<std::pair<QModelIndex, int>>& rows) {
    const QAbstractItemModel* model = grid.view->model();
    // The budget is shared by all levels and paid for a row only after its children, so it can
    // drop below zero and the test must be > 0. With a budget of 1, an expanded row and its first
    // child are both listed.
    for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row, --budget) {
        const QModelIndex index = model->index(row, 0, parent);
        rows.append({index, depth});
        // Children of a collapsed row are not drawn, so they are not weighed.
        if (grid.tree && grid.tree->isExpanded(index))
            shownRows(grid, index, depth + 1, budget, rows);
    }
}

} // namespace

// Weighs the tables and trees of the window column by column: the header caption (tables only),
// then the cells down to the first that does not fit, and last the footers of a ListGrid. Other
// item views are passed over.
QStringList gridMisfits(const QWidget* window) {
    // Enough rows to meet a month of days, a year of months and every hour.
    constexpr int kRowsWeighed = 400;
    QStringList found;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const auto* table = qobject_cast<const QTableView*>(view);
        const auto* tree = qobject_cast<const QTreeView*>(view);
        if ((!table && !tree) || !view->isVisibleTo(window) || !view->model())
            continue;
        const ShownGrid grid{view, table ? table->horizontalHeader() : tree->header(), tree};
        const QAbstractItemModel* model = view->model();
        QStyleOptionViewItem option;
        // The delegate's size hint is measured with this option, so it must carry the view's own
        // font, metrics and icon size; otherwise the widths would belong to another font.
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.decorationSize = view->iconSize();
        option.features = QStyleOptionViewItem::None;
        const bool elides = view->textElideMode() != Qt::ElideNone;
        QList<std::pair<QModelIndex, int>> rows;
        // shownRows counts this down, so each view starts with a fresh budget.
        int budget = kRowsWeighed;
        shownRows(grid, QModelIndex(), 0, budget, rows);
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid.header->isSectionHidden(column))
                continue;
            const QString caption = model->headerData(column, Qt::Horizontal).toString();
            // A table's caption shows whole in the label room the style gives its section.
            if (table && grid.header->isVisibleTo(window) && !caption.isEmpty()) {
                // The style is asked for the label rectangle of a section with its real size, so
                // the header's margins are already taken off the room.
                QStyleOptionHeader header;
                header.initFrom(grid.header);
                header.rect = QRect(0, 0, grid.header->sectionSize(column), grid.header->height());
                header.text = caption;
                header.section = column;
                header.orientation = Qt::Horizontal;
                header.textAlignment = Qt::AlignCenter;
                const int room =
                    grid.header->style()->subElementRect(QStyle::SE_HeaderLabel, &header, grid.header).width();
                for (const QString& line : caption.split(QLatin1Char('\n'))) {
                    // Fractions round up, as a line of 40.2 px does not fit in 40.
                    const int needs = int(std::ceil(QFontMetricsF(grid.header->font()).horizontalAdvance(line.trimmed())));
                    if (needs > room)
                        found.append(QStringLiteral("%1 caption [%2]: needs %3 px, has %4")
                                         .arg(view->objectName(), caption)
                                         .arg(needs)
                                         .arg(room));
                }
            }
            for (const auto& [first, depth] : rows) {
                // A spanned row draws its first column across the whole width, so no single
                // column's width limits it.
                if (tree && tree->isFirstColumnSpanned(first.row(), first.parent()))
                    continue;
                // The rows hold indexes of column 0; the sibling is the cell in the column being
                // weighed.
                const QModelIndex index = first.siblingAtColumn(column);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                // A 200 px first column with 20 px indentation and a decorated root leaves a row
                // at depth 1 with 200 - 20 * 2 = 160 px.
                int has = grid.header->sectionSize(column);
                // A tree's first column gives its indentation to the branches.
                if (tree && column == 0)
                    has -= tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
                QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
                int needs = delegate->sizeHint(option, index).width();
                // A table's cell gives its last pixel to the grid line, and the delegate lays the
                // text out at its fractional width between its margins: a fraction short elides it.
                if (table && index.data(Qt::DecorationRole).isNull() && !index.data(Qt::CheckStateRole).isValid()) {
                    // With a focus margin of 2, a text of 50.3 px in a table with grid lines needs
                    // 51 + 2 * 3 + 1 = 58 px. Cells with an icon or a check box keep the
                    // delegate's hint alone, since this sum leaves those out.
                    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                    const int gridLine = table->showGrid() ? 1 : 0;
                    needs = qMax(needs, int(std::ceil(QFontMetricsF(option.font).horizontalAdvance(text))) +
                                            2 * margin + gridLine);
                }
                // A view that elides may shorten long text once its column is kMostTextColumnWidth
                // wide or more; a view that does not elide gets no such allowance.
                if (needs <= has || (elides && has >= kMostTextColumnWidth))
                    continue;
                found.append(QStringLiteral("%1 [%2] row %3 \"%4\": needs %5 px, has %6")
                                 .arg(view->objectName(), caption)
                                 .arg(first.row())
                                 .arg(text)
                                 .arg(needs)
                                 .arg(has));
                break;   // one cell tells the column
            }
        }
        // A list's footers are labels under its columns; a label clips a number silently, so
        // each keeps a pixel or two to spare for the platform's rasteriser.
        if (const auto* list = view->findChild<ListGrid*>(QString(), Qt::FindDirectChildrenOnly))
            for (int declared = 0; declared < list->model()->spec().columns.size(); ++declared) {
                // The index counts the columns of the list's spec, from which the caption in the
                // message is read as well. A column can be without a footer label.
                const QLabel* footer = list->footerLabel(declared);
                if (!footer || !footer->isVisibleTo(window) || footer->text().isEmpty())
                    continue;
                const int needs = footer->fontMetrics().horizontalAdvance(footer->text()) + kFooterSlack;
                const int has = footer->contentsRect().width();
                if (needs > has)
                    found.append(QStringLiteral("%1 footer [%2] \"%3\": needs %4 px, has %5")
                                     .arg(view->objectName(), list->model()->spec().columns.at(declared).caption,
                                          footer->text())
                                     .arg(needs)
                                     .arg(has));
            }
    }
    return found;
}

// Each tab or stacked widget on each of its pages, one widget at a time, the others as the
// window left them.
QStringList misfitsOnEveryPage(QWidget& window, FitGrids grids) {
    // Turning pages changes the window, so each widget gets its former page back before the next
    // one is turned.
    QStringList found;
    QSet<QString> seen;
    const auto note = [&](const QString& page) {
        // Pending layout work from the page change must run first, or the controls would be
        // measured at their old sizes.
        QCoreApplication::processEvents();
        QStringList misfits = captionMisfits(&window);
        if (grids == FitGrids::Yes)
            misfits += gridMisfits(&window);
        for (const QString& misfit : misfits)
            if (!seen.contains(misfit)) {
                // The key is the misfit without its page, so one that shows on several pages is
                // reported once, under the page where it was first met.
                seen.insert(misfit);
                found.append(page + misfit);
            }
    };
    // The window as it stands goes first and without a page label; later passes add only what
    // another page brings up.
    note(QString());
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        // A tab widget lying on a page that is not current is not visible to the window and is not
        // turned.
        if (!tabs->isVisibleTo(&window))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            note(QStringLiteral("[%1] ").arg(tabs->tabText(i)));
        }
        tabs->setCurrentIndex(was);
    }
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        // A QTabWidget keeps its pages in a stacked widget of its own, whose pages the loop above
        // has already shown.
        if (!stack->isVisibleTo(&window) || qobject_cast<QTabWidget*>(stack->parentWidget()))
            continue;
        const int was = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            note(QStringLiteral("[%1 %2] ").arg(stack->objectName()).arg(i));
        }
        stack->setCurrentIndex(was);
    }
    return found;
}

NanumFont::NanumFont() : saved_(QApplication::font()) {
    // The font is set whether or not the family is installed. Without it Qt substitutes another
    // font, and widths measured then are not those of NanumGothic, which is what installed_ lets a
    // test find out.
    installed_ = QFontDatabase::families().contains(QStringLiteral("NanumGothic"));
    // Starting from the saved font keeps its size and weight; only the family changes.
    QFont nanum = saved_;
    nanum.setFamily(QStringLiteral("NanumGothic"));
    QApplication::setFont(nanum);
}

// Puts back the font found at construction, so nested instances must end in the reverse order of
// their creation.
NanumFont::~NanumFont() {
    QApplication::setFont(saved_);
}
