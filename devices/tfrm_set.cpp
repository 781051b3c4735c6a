#include "devices/tfrm_set.h"

#include "core/session/user_info.h"

QPointer<Tfrm_SET> frm_SET;

Tfrm_SET::Tfrm_SET(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_SET = this;
}

void Tfrm_SET::applyMenuRights() {
    if (g_UserInfo.storeUser())
        setPageVisible(cxPageControl1, cxPageControl1->widget(1), false);
}
