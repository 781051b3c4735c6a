/*
 * Lists a rider's ratings for a period worked out from the current time. WorkerCode must be set
 * before proc_WorkerAssessListLoad, which empties the grid, runs the query and fills in the rows.
 * Showing the dialog places it over its parent.
 */
#include "riders/tfrm_wor20.h"

#include "core/session/clock.h"
#include "core/ui/list_grid.h"
#include "riders/rider_info_view.h"
#include "riders/rider_rating.h"

#include <QHeaderView>
#include <QTableView>

namespace {

const QString kNoRatings = QStringLiteral("평가정보가 없거나 가져오는데 실패하였습니다.");

ListGridSpec assessColumns() {
    ListGridSpec spec;
    // Only the first entry names std::pair; the element type is deduced from it and the bare
    // braces follow.
    for (const auto& [caption, width] : {std::pair{"일시", 130}, {"종류", 60}, {"평가자", 90}, {"평점", 50},
                                         {"누적평점", 60}, {"메모", 250}})
        spec.columns.append(ListColumn::text(QString::fromUtf8(caption), width));
    return spec;
}

} // namespace

TfrmWOR20::TfrmWOR20(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    grid_ = new ListGrid(cxGridWorkAssessList, assessColumns());
    cxGridWorkAssessList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridWorkAssessList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridWorkAssessList->verticalHeader()->hide();
    connect(btnClose, &QPushButton::clicked, this, &TfrmWOR20::btnCloseClick);
    FormCreate();
}

void TfrmWOR20::FormCreate() { grid_->model()->clear(); }

// Runs at each show, so it follows a moved owner. With an 800x600 owner and a 400x300 dialog the
// corner lands 200 right and 150 below the owner's.
void TfrmWOR20::showEvent(QShowEvent* event) {
    // Centred on the rider window that owns it.
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    QDialog::showEvent(event);
}

void TfrmWOR20::proc_WorkerAssessListLoad() {
    ListGridModel* model = grid_->model();
    // Cleared before the request so another rider's ratings do not stay visible while it runs.
    model->clear();
    QString pending;
    const ProcResult result =
        runWithPendingMessage(riderRatingListCall(WorkerCode, riderRatingPeriod(Clock::now())), kNoRatings, pending);
    QList<QStringList> records;
    for (const WireRow row : result.named())
        if (row.size() > 1)
            records.append(model->makeRecord(riderRatingListValues(row)));
    model->setRecords(records);
    showPendingMessage(pending);
}

void TfrmWOR20::btnCloseClick() { close(); }
