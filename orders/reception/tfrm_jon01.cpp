#include "orders/reception/tfrm_jon01.h"

TfrmJON01::TfrmJON01(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // The caption names the slot's order (and is its tab text); the window shows it too.
    connect(this, &QWidget::windowTitleChanged, lbSlotCaption, &QLabel::setText);
    lbSlotCaption->setText(windowTitle());
}
