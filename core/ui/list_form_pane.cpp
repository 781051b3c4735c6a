#include "core/ui/list_form_pane.h"

#include "core/session/menu_rights.h"
#include "core/ui/digit_keys.h"
#include "core/ui/list_page_search.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

ListFormPane::ListFormPane(ListFormSpec spec, ListFormControls controls, QObject* parent)
    : QObject(parent), spec_(std::move(spec)), controls_(std::move(controls)),
      grid_(new ListGrid(controls_.view, spec_.grid, controls_.footer)) {
    if (controls_.search)
        connect(controls_.search, &QPushButton::clicked, this, &ListFormPane::runSearch);
    if (controls_.excel)
        connect(controls_.excel, &QPushButton::clicked, this, &ListFormPane::exportXls);
    for (QLineEdit* box : controls_.searchBoxes)
        box->installEventFilter(this);
    for (QLineEdit* box : controls_.digitsOnly)
        if (!controls_.searchBoxes.contains(box))
            box->installEventFilter(this);
}

void ListFormPane::runSearch() {
    if (spec_.ready && !spec_.ready())
        return;
    const ProcCall call = spec_.call.build(ListCriteria{}, ListPage{}, ListPaging::None);
    runListPageSearch(call, model(), controls_.view, spec_.call.noDataText,
                      [this](const ProcResult& reply) { fill(reply); });
}

void ListFormPane::fill(const ProcResult& reply) {
    ListGridModel* m = model();
    QList<QStringList> records;
    if (spec_.readReply) {
        for (const ListRecordValues& v : spec_.readReply(reply))
            records.append(m->makeRecord(v.shown, v.raw));
    } else {
        records = readListRows(reply.rows, spec_.rowRule, [this, m](const Row& row, int number) {
            const ListRecordValues v = spec_.readRow ? spec_.readRow(row, number) : ListRecordValues{row, {}};
            return m->makeRecord(v.shown, v.raw);
        });
    }
    m->setRecords(std::move(records));
}

void ListFormPane::exportXls() {
    const QString name = spec_.excelNameNow ? spec_.excelNameNow() : spec_.excelName;
    if (spec_.excelShownColumnsOnly)
        grid_->exportShownXls(name, spec_.excelKind);
    else
        grid_->exportXls(name, spec_.excelKind);
}

bool ListFormPane::hasRight(int menuCode) {
    const int position = menuPositionOf(menuCode);
    return position > 0 && menuRight(position);
}

void ListFormPane::applyRights() {
    for (const ListButtonRight& right : spec_.rights)
        right.button->setVisible(hasRight(right.menuCode));
}

bool ListFormPane::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (controls_.searchBoxes.contains(box))
            for (QLineEdit* each : controls_.searchBoxes)
                each->clear();
        return false;
    case QEvent::KeyPress:
        return controls_.digitsOnly.contains(box) && !digitKeyAllowed(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (controls_.enterSearches && controls_.searchBoxes.contains(box) &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            runSearch();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
