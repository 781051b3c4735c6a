#include "core/ui/grid_view.h"

#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "core/ui/vcl_color_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <utility>

namespace {
// A cell's single line of text laid out once per text, width and font: grids repaint the same
// texts on every page, refresh and scroll, and shaping each one again (Hangul through the full
// shaper) and eliding it was most of a repaint.
class LaidOutTexts {
public:
    const QStaticText& text(const QString& text, const QFont& font, int width, Qt::TextElideMode elide) {
        if (font != font_) {
            texts_.clear();
            font_ = font;
        }
        const auto key = std::make_pair(text, width);
        auto it = texts_.constFind(key);
        if (it != texts_.cend())
            return *it;
        // What one screen of a few grids shows many times over; past it, start again.
        constexpr qsizetype kKept = 8192;
        if (texts_.size() >= kKept)
            texts_.clear();
        QStaticText laidOut(QFontMetrics(font).elidedText(text, elide, width));
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font);
        return *texts_.insert(key, laidOut);
    }

private:
    QFont font_;
    QHash<std::pair<QString, int>, QStaticText> texts_;
};

// The grid's cells as the style draws them, the plain-text ones with their laid-out text.
// Row colours come from the model as VCL values, the currency of the system's colour settings.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(bool vclRows, QObject* parent) : QStyledItemDelegate(parent), vclRows_(vclRows) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        constexpr auto kNotPlain = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                                   QStyleOptionViewItem::WrapText;
        if (opt.text.isEmpty() || (opt.features & kNotPlain)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        // Where and in what colour the style writes a cell's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect room = opt.rect.adjusted(margin, 0, -margin, 0);
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                                : QPalette::Inactive;
        const QStaticText& laidOut = texts_.text(text, opt.font, room.width(), opt.textElideMode);
        // The line's height as the style places it, its width to the fraction of a pixel, as the
        // style's layout moves a line within the cell.
        const QSizeF size = laidOut.size();
        const QRect line = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                               QSize(room.width(), qRound(size.height())), room);
        const Qt::Alignment horizontal = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        const qreal spare = room.width() - size.width();
        const qreal x = room.left() + ((horizontal & Qt::AlignRight)     ? spare
                                       : (horizontal & Qt::AlignHCenter) ? spare / 2
                                                                         : 0.0);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                     : QPalette::Text));
        painter->setClipRect(room, Qt::IntersectClip);
        painter->drawStaticText(QPointF(x, line.top()), laidOut);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!vclRows_)
            return;
        const QVariant vcl = index.data(Qt::BackgroundRole);
        if (vcl.typeId() != QMetaType::Int)
            return;
        const QColor color = vclColorToQColor(vcl.toInt());
        if (color.isValid())
            option->backgroundBrush = color;
    }

private:
    bool vclRows_;
    mutable LaidOutTexts texts_;
};
} // namespace

void paintRowColours(QTableView* view) { view->setItemDelegate(new GridCellDelegate(true, view)); }

void setupGridView(QTableView* view, GridModel* model) {
    view->setModel(model);
    view->setItemDelegate(new GridCellDelegate(false, view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setSortingEnabled(true);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSectionsMovable(true);
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Large lists keep one row height and never measure their contents.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->hide();
    for (int i = 0; i < model->columns().size(); ++i) {
        view->setColumnWidth(i, model->columns().at(i).width);
        view->setColumnHidden(i, !model->columns().at(i).visible);
    }
}

namespace {
QString key(const QTableView* view, const char* what) { return view->objectName() + QLatin1String(what); }
} // namespace

void restoreGridColumns(QTableView* view, const IniFile& ini, const QString& section) {
    QHeaderView* header = view->horizontalHeader();
    const QStringList widths = ini.ReadString(section, key(view, "_ColWidth"), QString()).split(QLatin1Char(','));
    const QStringList order = ini.ReadString(section, key(view, "_ColOrder"), QString()).split(QLatin1Char(','));
    const int count = header->count();
    for (int i = 0; i < count && i < widths.size(); ++i) {
        bool ok = false;
        const int w = widths.at(i).toInt(&ok);
        if (ok && w > 0)
            view->setColumnWidth(i, w);
    }
    if (order.size() != count)
        return;
    for (int visual = 0; visual < count; ++visual) {
        bool ok = false;
        const int logical = order.at(visual).toInt(&ok);
        if (!ok || logical < 0 || logical >= count)
            return;
        header->moveSection(header->visualIndex(logical), visual);
    }
}

void saveGridColumns(const QTableView* view, IniFile& ini, const QString& section) {
    const QHeaderView* header = view->horizontalHeader();
    QStringList widths;
    QStringList order;
    for (int i = 0; i < header->count(); ++i) {
        widths.append(QString::number(header->sectionSize(i)));
        order.append(QString::number(header->logicalIndex(i)));
    }
    ini.WriteString(section, key(view, "_ColWidth"), widths.join(QLatin1Char(',')));
    ini.WriteString(section, key(view, "_ColOrder"), order.join(QLatin1Char(',')));
}
