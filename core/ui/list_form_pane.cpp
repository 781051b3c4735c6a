/*
 * Runs the search of a list that a form lays out and puts the rows into a ListGrid on the form's
 * own view. runSearch chooses the way by the spec: counted, from memory, with failures gathered,
 * or in one go. A list that grows does not pass through it: the form calls appendPages or
 * appendRows, which add to the records already there. Whichever way rows come, the grid's model
 * makes the records from shown and raw values. The pane also watches the search boxes, as their
 * event filter.
 */
#include "core/ui/list_form_pane.h"

#include "core/files/log.h"
#include "core/grid/reply_pages.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/digit_keys.h"
#include "core/ui/list_page_search.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

// The view must be given, since the grid is built on it here; either button may be null and is
// then not connected.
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
        GuardDigits(box);
}

void ListFormPane::runSearch() {
    // The order of these tests decides which way wins when a spec sets several: count before
    // localRows, localRows before collectFailures. The counted search leaves before ready is asked
    // because it asks ready itself.
    if (spec_.count) {
        runCountedSearch();
        return;
    }
    if (spec_.ready && !spec_.ready())
        return;
    if (spec_.localRows) {
        setRecords(spec_.localRows());
        return;
    }
    const ProcCall call = spec_.call.build(ListCriteria{}, ListPage{}, ListPaging::None);
    if (spec_.collectFailures) {
        runCollectedSearch(call);
        return;
    }
    runListPageSearch(call, model(), controls_.view, noDataText(), [this](const ProcResult& reply) { fill(reply); });
}

// The call is taken by value, so the collecting options set here do not reach the caller's own.
void ListFormPane::runCollectedSearch(ProcCall call) {
    BusyCursor busy;
    model()->clear();
    call.collectFailures(spec_.call.collectedNoData).leaveCollected();
    ProcResult reply;
    try {
        reply = RunProc(call);
        fill(reply);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
    // Stands after the try, so what was gathered is told even when fill throws. When RunProc
    // itself throws, reply is still the one made empty above.
    tellGathered(reply, noDataText());
}

void ListFormPane::tellGathered(const ProcResult& reply, const QString& noDataText) {
    QString message = reply.collected;
    // No pages means no data only for a call that was sent and a reply that could be read;
    // otherwise nothing is added to the gathered text.
    if (message.isEmpty() && reply.sent && reply.pages == 0 && !reply.malformed)
        message = noDataText;
    if (!message.isEmpty())
        ShowMessageBox(message, kBoxError);
}

QString ListFormPane::noDataText() const {
    return spec_.noDataTextNow ? spec_.noDataTextNow() : spec_.call.noDataText;
}

void ListFormPane::runCountedSearch() {
    QPushButton* search = controls_.search;
    // Enter in a search box reaches this point without the button, so the disabled button is what
    // stops a second search here.
    if (search && !search->isEnabled())
        return;
    if (spec_.ready && !spec_.ready())
        return;
    const int count = spec_.count();
    if (search)
        search->setEnabled(false);
    // The button comes back on every way out, an exception from load included.
    const auto enable = qScopeGuard([search] {
        if (search)
            search->setEnabled(true);
    });
    if (spec_.load)
        spec_.load(count);
    else
        loadPages(spec_.call.build(ListCriteria{}, ListPage{}, ListPaging::None));
}

void ListFormPane::loadPages(const ProcCall& call) {
    runListPageSearch(call, model(), controls_.view, noDataText(), [this](const ProcResult& reply) { fill(reply); },
                      [this](const ProcCall& c) { return runProcCountingPages(c, spec_.pageRead); });
}

void ListFormPane::appendPages(const ProcCall& call, bool restart) {
    if (restart)
        model()->clear();
    bool anyPage = false;
    // The false from appendPage is handed back to end the reading. anyPage is set before the rows
    // are looked at, so an empty first page gets endText alone and not the no-data text after it.
    const PageRead read = RunProcPageByPage(call, [this, &anyPage](const Rows& rows) {
        anyPage = true;
        return appendPage(rows);
    });
    if (read == PageRead::NotSent)
        ShowMessageBox(kReceiveError, kBoxError);
    else if (read == PageRead::Ok && !anyPage && !noDataText().isEmpty())
        ShowMessageBox(noDataText(), kBoxError);
}

bool ListFormPane::appendPage(const Rows& rows) {
    const ListPortions& portions = spec_.portions;
    if (rows.isEmpty()) {
        ShowMessageBox(portions.endText, kBoxError);
        return false;
    }
    ListGridModel* m = model();
    for (const Row& row : rows) {
        // A narrow row ends this page but not the reading, since the method still returns true.
        // With endBelow at 2, a row of one value ends the page, silently while the grid has no
        // records.
        if (row.size() < portions.endBelow) {
            if (m->recordCount() > 0)
                ShowMessageBox(portions.endText, kBoxError);
            break;
        }
        // Each record is added before the next is numbered: with 20 in the grid, the first new row
        // gets 21 and the second 22.
        const ListRecordValues v = readRecord(row, m->recordCount() + 1);
        m->appendRecord(m->makeRecord(v.shown, v.raw));
        if (portions.rowAdded)
            portions.rowAdded(row);
    }
    return true;
}

void ListFormPane::appendRows(const Rows& rows) {
    ListGridModel* m = model();
    QList<QStringList> records;
    records.reserve(rows.size());
    for (const Row& row : rows) {
        // These records are added together at the end, so the number counts both lots: 20 in the
        // grid and 3 gathered here make the next one 24.
        const ListRecordValues v = readRecord(row, m->recordCount() + int(records.size()) + 1);
        records.append(m->makeRecord(v.shown, v.raw));
    }
    m->appendRecords(records);
}

// The old grid takes its model with it, and connections made to either end there. A form that
// listened to them must connect to the new grid, and must not keep a pointer from grid() or
// model() across this call.
void ListFormPane::setGrid(ListGridSpec grid) {
    delete grid_;
    spec_.grid = grid;
    grid_ = new ListGrid(controls_.view, std::move(grid), controls_.footer);
}

void ListFormPane::fill(const ProcResult& reply) {
    // readReply takes over the whole reading: rowRule and readRow have no part in it.
    if (spec_.readReply) {
        setRecords(spec_.readReply(reply));
        return;
    }
    ListGridModel* m = model();
    QList<QStringList> records;
    {
        records = readListRows(reply.rows, spec_.rowRule, [this, m](const Row& row, int number) {
            const ListRecordValues v = readRecord(row, number);
            return m->makeRecord(v.shown, v.raw);
        });
    }
    m->setRecords(std::move(records));
}

ListRecordValues ListFormPane::readRecord(const Row& row, int number) const {
    return spec_.readRow ? spec_.readRow(row, number) : ListRecordValues{row, {}};
}

void ListFormPane::setRecords(const QList<ListRecordValues>& values) {
    ListGridModel* m = model();
    QList<QStringList> records;
    records.reserve(values.size());
    for (const ListRecordValues& v : values)
        records.append(m->makeRecord(v.shown, v.raw));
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
    // The position is tested first, so menuRight is not asked about a code the menu does not know.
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
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (controls_.enterSearches && controls_.searchBoxes.contains(box) &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The release is kept from the box once it has started a search; focus events and
            // other keys go on to it.
            runSearch();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
