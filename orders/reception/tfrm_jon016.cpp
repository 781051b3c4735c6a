/*
 * Sets up an empty table of goods and keeps the window alive for the whole run: the button and the
 * title bar's close both merely hide it.
 */
#include "orders/reception/tfrm_jon016.h"

#include "core/ui/number_column.h"

#include <QCloseEvent>

QPointer<TfrmJON016> frmJON016;

TfrmJON016::TfrmJON016(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    dragBy(Label2);
    // The default size goes in before keepPlace, so that it cannot overwrite a kept one.
    resize(485, 240);
    keepPlace({QStringLiteral("CUST_GOODS"), QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
               QStringLiteral("Height")});
    cxGrid1->setColumnCount(10);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("상품명"), QStringLiteral("구분"),
                                        QStringLiteral("횟수"), QStringLiteral("단가"), QStringLiteral("이용일"),
                                        QStringLiteral("제휴점"), QStringLiteral("바코드"), QStringLiteral("제휴코드"),
                                        QStringLiteral("재고")});
    auto* whole = new NumberColumnDelegate(0, cxGrid1);
    for (const int number : {0, 3, 4, 9})
        cxGrid1->setItemDelegateForColumn(number, whole);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    frmJON016 = this;
}

void TfrmJON016::closeEvent(QCloseEvent* event) {
    // An ignored close event leaves the window open, and hide then takes it off the screen. The
    // object and frmJON016 stay valid.
    event->ignore();
    hide();
}
