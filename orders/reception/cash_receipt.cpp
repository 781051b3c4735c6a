#include "orders/reception/cash_receipt.h"

#include "core/link/envelope.h"
#include "core/session/message_box.h"
#include "orders/reception/order_wire.h"

#include <pugixml.hpp>

CashReceipt cashReceiptOfRow(const WireRow& row) {
    if (row.size() < 2)
        return {};
    return CashReceipt{true, row[u"cardOrIdNo"], row[u"customerType"], row[u"amount"]};
}

ProcCall cashReceiptInfoCall(const QString& orderNo) {
    ProcCall call(kCardInfoProc);
    call.set(u"orderNo", orderNo).set(u"approvalNo", QString()).set(u"shape", QStringLiteral("K,"));
    call.pageSize(500).timeout(20000);
    call.dump(QStringLiteral("cash_receipt_info")).noReplyDump();
    call.collectFailures(QString()).leaveCollected();
    return call;
}

void placeCashReceiptParty(CashReceiptParty& party,
                           const std::function<QString(QAnyStringView column)>& loaded) {
    party.payType = QStringLiteral("1");
    switch (loaded(u"serviceKind").trimmed().toInt()) {
    case 1:
    case 4:
        party.brCode = loaded(u"groupBrCode");
        party.stCode = loaded(u"groupStCode");
        break;
    case 2:
        party.brCode = loaded(u"brCode");
        party.stCode = loaded(u"stCode");
        break;
    case 3:
        party.brCode = loaded(u"brCode");
        party.stCode.clear();
        party.payType = QStringLiteral("0");
        break;
    default:
        break;
    }
}

namespace {

QString envelopeWith(const CashReceiptRequest& r, const QString& idNo) {
    return FillTemplate(BuildAcceptEnvelope(),
                        {r.issue ? QStringLiteral("GoldPaperOK") : QStringLiteral("GoldPaperCancel"),
                         r.issue ? QStringLiteral("C055") : QStringLiteral("C056"), XmlEscape(r.orderNo),
                         XmlEscape(r.party.brCode), XmlEscape(r.party.stCode), XmlEscape(r.userType),
                         QStringLiteral("K"), XmlEscape(r.party.payType), XmlEscape(r.charge),
                         XmlEscape(idNo), XmlEscape(r.userId)});
}

} // namespace

QString cashReceiptEnvelope(const CashReceiptRequest& request) {
    return envelopeWith(request, request.idNo);
}

QString maskedCashReceiptEnvelope(const CashReceiptRequest& request) {
    return envelopeWith(request, maskIdNumber(request.idNo));
}

QString maskIdNumber(const QString& idNo) {
    const qsizetype hidden = qMax<qsizetype>(0, idNo.size() - 4);
    return QString(hidden, QLatin1Char('*')) + idNo.mid(hidden);
}

QString cashReceiptOutcome(const QStringList& pages) {
    if (pages.isEmpty())
        return kReceiptSendFailed;
    pugi::xml_document doc;
    if (!ParseXmlPage(pages.first(), doc))
        return kMalformedReply;
    const QString code = GetDocReturnCode(doc);
    return code == kReceiptAccepted ? QString() : code;
}
