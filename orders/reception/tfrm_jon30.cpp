#include "orders/reception/tfrm_jon30.h"

#include "core/session/session.h"

QPointer<Tfrm_JON30> frm_JON30;

Tfrm_JON30::Tfrm_JON30(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_JON30 = this;
    // A new download first closes the goods menu built from the goods it replaces.
    connect(&session(), &Session::downloadStarting, this, &QWidget::close);
}

void Tfrm_JON30::proc_StoreAreaLoad(int consonantRange, const QString& storeCode) {
    Q_UNUSED(consonantRange);
    Q_UNUSED(storeCode); // the neighbourhood list is not on the window yet
}

void Tfrm_JON30::proc_StoreGoodsFilter(int consonantRange, int serviceKind, const QString& storeCode) {
    Q_UNUSED(consonantRange);
    Q_UNUSED(serviceKind);
    Q_UNUSED(storeCode); // the store goods list is not on the window yet
}
