#include "orders/reception/tfrm_jon015.h"

QPointer<TfrmJON015> frmJON015;

TfrmJON015::TfrmJON015(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    frmJON015 = this;
}
