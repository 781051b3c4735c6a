#include "core/ui/grid_view.h"

#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "core/ui/vcl_color_qt.h"

#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
// Row colours come from the model as VCL values, the currency of the system's colour settings.
class VclRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant vcl = index.data(Qt::BackgroundRole);
        if (vcl.typeId() != QMetaType::Int)
            return;
        const QColor color = vclColorToQColor(vcl.toInt());
        if (color.isValid())
            option->backgroundBrush = color;
    }
};
} // namespace

void paintRowColours(QTableView* view) { view->setItemDelegate(new VclRowDelegate(view)); }

void setupGridView(QTableView* view, GridModel* model) {
    view->setModel(model);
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
