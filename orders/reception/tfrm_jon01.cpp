#include "orders/reception/tfrm_jon01.h"

#include "ui_tfrm_jon01.h"

TfrmJON01::TfrmJON01(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TfrmJON01>()) {
    ui->setupUi(this);
    lbSlotCaption = ui->lbSlotCaption;
    // The caption names the slot's order (and is its tab text); the window shows it too.
    connect(this, &QWidget::windowTitleChanged, lbSlotCaption, &QLabel::setText);
    lbSlotCaption->setText(windowTitle());
}

TfrmJON01::~TfrmJON01() = default;
