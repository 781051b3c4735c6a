/*
 * Shows the change history of one order in a read-only grid whose rows are coloured by their
 * status number. The constructor builds the columns, the status delegate and the popup menu, then
 * publishes the window through the global pointer; the records come from outside through the
 * model. A click remembers a cell's text for the menu's copy, and a close event writes the column
 * order to the INI file.
 */
#include "orders/board/tfrm_jon07.h"

#include "core/settings/ini_file.h"
#include "core/ui/list_grid.h"
#include "core/text/order_status_names.h"
#include "core/text/status_colours.h"
#include "core/ui/status_images.h"
#include "orders/board/board_legend.h"
#include "orders/board/tfrm_jon03.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

QPointer<Tfrm_JON07> frm_JON07;

namespace {

constexpr int kStatusColumn = 1;

// The board's legend as the user set it, the defaults before the board exists.
const LegendColours& legend() {
    // Looked up again for each row colour, so a changed legend applies at the next paint without
    // rebuilding the columns.
    return frm_JON03 ? frm_JON03->pnlColorSet->legendColours : defaultLegendColours();
}

ListGridSpec historyColumns() {
    ListGridSpec spec;
    for (const char* caption : {"접수일자", "상태", "처리자", "처리자소속", "처리자연락처", "수정내용",
                                "기사명", "기사사번", "단말기", "연락처"})
        spec.columns.append(ListColumn::text(QString::fromUtf8(caption)));
    // Replaces the text column the loop put here: the cell holds the status number, which the row
    // colour reads and the delegate shows as a name.
    spec.columns[kStatusColumn] = ListColumn::integer(QStringLiteral("상태"));
    spec.rowColor = [](const QStringList& record) {
        return statusRowColour(record.value(kStatusColumn).toInt(), legend());
    };
    return spec;
}

} // namespace

Tfrm_JON07::Tfrm_JON07(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    dragBy(lblTitle);
    connect(cxButton6, &QPushButton::clicked, this, &QWidget::hide);
    historyModel = (new ListGrid(stg_His_View, historyColumns()))->model();
    stg_His_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stg_His_View->setSelectionMode(QAbstractItemView::NoSelection);
    stg_His_View->setItemDelegateForColumn(kStatusColumn, new StatusNameDelegate(StatusNames::History, stg_His_View));
    connect(stg_His_View, &QTableView::clicked, this, &Tfrm_JON07::stg_His_ViewCellClick);

    popConfHis = new QMenu(this);
    popConfHis->setObjectName(QStringLiteral("popConfHis"));
    N1 = popConfHis->addAction(QStringLiteral("셀복사"), this, &Tfrm_JON07::N1Click);
    N2 = popConfHis->addAction(QStringLiteral("타이틀초기화"), this, &Tfrm_JON07::N2Click);
    stg_His_View->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is relative to the viewport, not the whole table with its headers, so the
    // viewport must map it.
    connect(stg_His_View, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popConfHis->popup(stg_His_View->viewport()->mapToGlobal(pos)); });
    frm_JON07 = this;
}

void Tfrm_JON07::stg_His_ViewCellClick(const QModelIndex& index) {
    // The grid allows no selection, so this text is all the copy has to go on.
    if (index.isValid())
        clickedText_ = index.data(Qt::DisplayRole).toString();
}

void Tfrm_JON07::N1Click() {
    // Works on a copy, as remove() changes its string: "12-34-56" is copied as "123456" while the
    // remembered text keeps its hyphens.
    QApplication::clipboard()->setText(QString(clickedText_).remove(QLatin1Char('-')));
}

void Tfrm_JON07::N2Click() {
    if (g_IniFile)
        g_IniFile->EraseSection(QStringLiteral("ConfHis"));
}

void Tfrm_JON07::FormClose() {
    if (!g_IniFile)
        return;
    const QString section = QStringLiteral("ConfHis");
    // Erased first so that no key of an earlier layout survives.
    g_IniFile->EraseSection(section);
    const QHeaderView* header = stg_His_View->horizontalHeader();
    for (int position = 0; position < header->count(); ++position) {
        // Keys are visual positions: with the third column dragged to the front, key 0 gets
        // logical column 2.
        const GridColumn& column = historyModel->columns().at(header->logicalIndex(position));
        g_IniFile->WriteString(section, QString::number(position),
                               column.name.isEmpty() ? column.caption : column.name);
    }
}

// A dialog's close only hides it: the viewer stays for the next order.
void Tfrm_JON07::closeEvent(QCloseEvent* event) {
    FormClose();
    ToolWindow<QDialog>::closeEvent(event);
}
