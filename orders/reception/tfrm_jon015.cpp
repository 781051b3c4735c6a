/*
 * Sets up an empty table of goods lines whose close button hides the window instead of destroying
 * it.
 */
#include "orders/reception/tfrm_jon015.h"

#include "core/ui/number_column.h"

QPointer<TfrmJON015> frmJON015;

TfrmJON015::TfrmJON015(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    cxGrid1->setColumnCount(10);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("상품명"), QStringLiteral("구분"),
                                        QStringLiteral("결재"), QStringLiteral("구매가"), QStringLiteral("단가"),
                                        QStringLiteral("갯수"), QStringLiteral("판매가"), QStringLiteral("대기"),
                                        QStringLiteral("제휴점")});
    // One delegate serves all the number columns, from No to 판매가. A view does not own its
    // delegates, so cxGrid1 is made its parent and deletes it.
    auto* whole = new NumberColumnDelegate(0, cxGrid1);
    for (const int number : {0, 4, 5, 6, 7})
        cxGrid1->setItemDelegateForColumn(number, whole);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    frmJON015 = this;
}
