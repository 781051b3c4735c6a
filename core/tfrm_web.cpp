#include "core/tfrm_web.h"

#include "ui_tfrm_web.h"

QPointer<Tfrm_WEB> frm_WEB;

Tfrm_WEB::Tfrm_WEB(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::Tfrm_WEB>()) {
    ui->setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_WEB = this;
}

Tfrm_WEB::~Tfrm_WEB() = default;
