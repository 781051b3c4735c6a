/*
 * Keeps the reservation and forced-dispatch controls in step with the order draft. bindDraft ties
 * each control to a draft field, and the later operations change the draft rather than the
 * controls' values. Until it has run, the operations that need the draft return without effect.
 * Forcing a rider takes two steps: the click raises a signal for the pick, and a cancelled pick
 * comes back through dropForcedRider.
 */
#include "orders/reception/order_reservation_region.h"

#include "core/ui/digit_keys.h"
#include "orders/reception/draft_binding.h"

#include <QKeyEvent>
#include <initializer_list>

namespace {

const QString kCompulsoryHint = QStringLiteral("강제배차 팝업화면 띄움");

} // namespace

OrderReservationRegion::OrderReservationRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    chkCompulWor->setText(QStringLiteral("설정"));
    chkCompulWor->setToolTip(kCompulsoryHint);
    chkCompulWor->hide();
    cboResrvMin->installEventFilter(this);
}

void OrderReservationRegion::bindDraft(OrderDraft& draft) {
    draft_ = &draft;
    using namespace draft_binding;
    // Bound before the click handlers are connected: chkCompulWorClick reads the new state from
    // the draft, not from the box, so the draft must be written first.
    checked<DraftReservation>(chkResv, draft, &DraftReservation::reserved);
    date<DraftReservation>(dtpResvDate, draft, &DraftReservation::date);
    time<DraftReservation>(dtpResvTime, draft, &DraftReservation::time);
    comboText<DraftReservation>(cboResrvMin, draft, &DraftReservation::showMinutes);
    checked<DraftReservation>(chkCompulWor, draft, &DraftReservation::forced);
    text<DraftReservation>(cxtCompulWorBra, draft, &DraftReservation::forcedRider);
    connect(chkResv, &QCheckBox::clicked, this, &OrderReservationRegion::chkResvClick);
    connect(chkCompulWor, &QCheckBox::clicked, this, &OrderReservationRegion::chkCompulWorClick);
}

bool OrderReservationRegion::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the key before the combo sees it; other events go on to the base
    // class.
    if (event->type() == QEvent::KeyPress && typesCharacter(static_cast<QKeyEvent*>(event)))
        return true;
    return QFrame::eventFilter(watched, event);
}

void OrderReservationRegion::showReservation(bool visible) {
    for (QWidget* control : std::initializer_list<QWidget*>{chkResv, dtpResvDate, dtpResvTime, cboResrvMin})
        control->setVisible(visible);
}

void OrderReservationRegion::chkResvClick() {
    dtpResvDate->setEnabled(chkResv->isChecked());
    dtpResvTime->setEnabled(chkResv->isChecked());
}

void OrderReservationRegion::showReserved(const QDateTime& at) {
    if (!draft_)
        return;
    draft_->editReservation([](DraftReservation& r) { r.reserved = true; });
    // Set here because QCheckBox::clicked comes from the user's clicks, not from a state set in
    // code, so chkResvClick does not run on a load.
    dtpResvDate->setEnabled(true);
    dtpResvTime->setEnabled(true);
    // An unreadable time still leaves the order reserved and editable, with the draft's date and
    // time unchanged.
    if (!at.isValid())
        return;
    draft_->editReservation([&at](DraftReservation& r) { r.date = at.date(); });
    draft_->editReservation([&at](DraftReservation& r) { r.time = at.time(); });
}

void OrderReservationRegion::chkCompulWorClick() {
    if (!draft_)
        return;
    // Switching off clears the rider at once. Switching on leaves forced set while the window asks
    // for the rider.
    if (!draft_->reservation().forced) {
        draft_->editReservation([](DraftReservation& r) { r.forcedRider.clear(); });
        return;
    }
    emit forcedRiderAsked();
}

void OrderReservationRegion::dropForcedRider() {
    if (!draft_)
        return;
    draft_->editReservation([](DraftReservation& r) {
        r.forced = false;
        r.forcedRider.clear();
    });
    chkCompulWor->setToolTip(QString());
}
