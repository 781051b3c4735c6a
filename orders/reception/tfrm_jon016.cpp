#include "orders/reception/tfrm_jon016.h"

QPointer<TfrmJON016> frmJON016;

TfrmJON016::TfrmJON016(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    frmJON016 = this;
}
