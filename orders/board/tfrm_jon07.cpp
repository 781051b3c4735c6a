#include "orders/board/tfrm_jon07.h"

#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"

#include <QTableView>

QPointer<Tfrm_JON07> frm_JON07;

namespace {

QList<GridColumn> historyColumns() {
    QList<GridColumn> columns;
    for (const char* caption : {"접수일자", "상태", "처리자", "처리자소속", "처리자연락처", "수정내용",
                                "기사명", "기사사번", "단말기", "연락처"})
        columns.append(GridColumn::text(QString::fromUtf8(caption)));
    return columns;
}

} // namespace

Tfrm_JON07::Tfrm_JON07(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    historyModel = new GridModel(historyColumns(), this);
    setupGridView(stg_His_View, historyModel);
    frm_JON07 = this;
}
