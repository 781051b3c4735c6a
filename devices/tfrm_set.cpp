#include "devices/tfrm_set.h"

#include "core/session/user_info.h"
#include "ui_tfrm_set.h"

QPointer<Tfrm_SET> frm_SET;

Tfrm_SET::Tfrm_SET(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::Tfrm_SET>()) {
    ui->setupUi(this);
    cxPageControl1 = ui->cxPageControl1;
    tabSetNormal = ui->tabSetNormal;
    tabSetMenu = ui->tabSetMenu;
    tabSetCustSMS = ui->tabSetCustSMS;
    cxTabSheet13 = ui->cxTabSheet13;
    cxTabSheet1 = ui->cxTabSheet1;
    TabSetStCID = ui->TabSetStCID;
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_SET = this;
}

Tfrm_SET::~Tfrm_SET() = default;

void Tfrm_SET::applyMenuRights() {
    if (g_UserInfo.storeUser())
        setPageVisible(cxPageControl1, cxPageControl1->widget(1), false);
}
