#include "orders/board/tfrm_jon15.h"

QPointer<Tfrm_JON15> frm_JON15;

Tfrm_JON15::Tfrm_JON15(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(LabelCancleTitle);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    frm_JON15 = this;
}
