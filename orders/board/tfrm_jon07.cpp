#include "orders/board/tfrm_jon07.h"

#include "core/ui/list_grid.h"

#include <QTableView>

QPointer<Tfrm_JON07> frm_JON07;

namespace {

ListGridSpec historyColumns() {
    ListGridSpec spec;
    for (const char* caption : {"접수일자", "상태", "처리자", "처리자소속", "처리자연락처", "수정내용",
                                "기사명", "기사사번", "단말기", "연락처"})
        spec.columns.append(ListColumn::text(QString::fromUtf8(caption)));
    return spec;
}

} // namespace

Tfrm_JON07::Tfrm_JON07(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    dragBy(lblTitle);
    connect(cxButton6, &QPushButton::clicked, this, &QWidget::hide);
    historyModel = (new ListGrid(stg_His_View, historyColumns()))->model();
    frm_JON07 = this;
}
