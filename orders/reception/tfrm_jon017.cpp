#include "orders/reception/tfrm_jon017.h"

QPointer<TfrmJON017> frmJON017;

TfrmJON017::TfrmJON017(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    connect(RbButton15, &QPushButton::clicked, this, &QWidget::hide);
    frmJON017 = this;
}
