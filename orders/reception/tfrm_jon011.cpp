#include "orders/reception/tfrm_jon011.h"

#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"

#include <QPushButton>
#include <QTabBar>

namespace {

bool boardHasTab(const QString& caption) {
    if (!frm_JON03 || caption.isEmpty())
        return false;
    const QTabBar* tabs = frm_JON03->cxTabControl1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            return true;
    return false;
}

} // namespace

TfrmJON011::TfrmJON011(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    connect(btnClose, &QPushButton::clicked, this, &TfrmJON011::btnCloseClick);
}

void TfrmJON011::btnCloseClick() {
    const QString caption = windowTitle();
    if (!boardHasTab(caption))
        setWindowTitle(QString());
    hide();
    if (!frm_JON03)
        return;
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        const auto& popup = frm_JON03->CustPopup[size_t(slot)];
        if (popup && popup->windowTitle() == caption) {
            g_PopupShown[size_t(slot)] = 0;
            return;
        }
    }
}
