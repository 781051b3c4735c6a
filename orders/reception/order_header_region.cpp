/*
 * Keeps the order window's header in step with the draft. The order number and the rider name go
 * through draft_binding, while showMarks sets the two marks and the day mode, once at binding and
 * again after each Header change of the draft.
 */
#include "orders/reception/order_header_region.h"

#include "core/session/object_tag.h"
#include "orders/reception/draft_binding.h"

namespace {

const QString kCallerIdMark = QStringLiteral("CID");
const QString kKeepOrderNumberMark = QStringLiteral("CONFSLIP");

} // namespace

OrderHeaderRegion::OrderHeaderRegion(QWidget* parent) : QFrame(parent) { setupUi(this); }

void OrderHeaderRegion::bindDraft(OrderDraft& draft) {
    using namespace draft_binding;
    text<DraftHeader>(cxtJoinNum, draft, &DraftHeader::orderNo);
    text<DraftHeader>(cxtWorkerNm, draft, &DraftHeader::riderName);
    connect(&draft, &OrderDraft::changed, this, [this, &draft](OrderDraft::Part part) {
        if (part == OrderDraft::Part::Header)
            showMarks(draft);
    });
    // The signal reports only later changes, so what the draft already holds is shown here.
    showMarks(draft);
}

void OrderHeaderRegion::showMarks(const OrderDraft& draft) {
    const DraftHeader& h = draft.header();
    cxLblCIDUseFlg->setToolTip(h.callerId ? kCallerIdMark : QString());
    cxLblConfSlipUseFlg->setToolTip(h.keepOrderNumber ? kKeepOrderNumberMark : QString());
    setTag(cxtJoinNum, h.dayMode);
}

void OrderHeaderRegion::showCaption(const QString& caption) { lbSlotCaption->setText(caption); }
