/*
 * Builds a table of amounts per store, which other code fills through summaryModel. The model is a
 * child of the window and is destroyed with it; the close button only hides the window, so the
 * rows remain.
 */
#include "orders/reception/tfrm_jon014.h"

#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"

#include <QHeaderView>

QPointer<TfrmJON014> frmJON014;

TfrmJON014::TfrmJON014(QWidget* owner)
    : ToolWindow<QDialog>(owner),
      summary_(new GridModel({GridColumn::text(QStringLiteral("가맹점명"), 112),
                              GridColumn::money(QStringLiteral("주문상품가합계"), 96),
                              GridColumn::money(QStringLiteral("주문상품봉사료"), 92),
                              GridColumn::money(QStringLiteral("봉사료지원금"), 82),
                              GridColumn::money(QStringLiteral("무료배달가능금액"), 105),
                              GridColumn::money(QStringLiteral("미만봉사료"), 72)},
                             this)) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    setupGridView(cxStoreSummaryList, summary_);
    // Rows and columns stay in the order in which they are written, the store name first.
    cxStoreSummaryList->setSortingEnabled(false);
    cxStoreSummaryList->horizontalHeader()->setSectionsMovable(false);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    frmJON014 = this;
}
