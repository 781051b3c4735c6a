#pragma once
// The cash receipt of a saved order: the card-accept envelope that issues or cancels it, the
// reading of its answer, and the receipt state that the card-info call gives back. Nothing
// here needs a window.
#include "core/link/request.h"

#include <QString>
#include <QStringList>
#include <functional>

// Colours of the order window's "영수증" (VCL BGR): red while the order has a receipt.
constexpr int kReceiptRed = 255;
constexpr int kReceiptGreen = 65280;

inline const QString kCardInfoProc = QStringLiteral("SP_CSC_0225_GET_CARD_INFO");
inline const QString kNoReceiptOrder = QStringLiteral("현금영수증을 발행할 수 없습니다.");
inline const QString kReceiptSendFailed = QStringLiteral("현금영수증 정보를 입력하는데 실패하였습니다.");
inline const QString kReceiptIssued = QStringLiteral("현금영수증이 발행되었습니다.");
inline const QString kReceiptCancelled = QStringLiteral("현금영수증이 취소되었습니다.");
inline const QString kReceiptInfoMissing =
    QStringLiteral("현금영수증 정보가 없거나 가져오는데 실패하였습니다.");
// What the envelope's answer carries on success.
inline const QString kReceiptAccepted = QStringLiteral("0000");

// The receipt kept with a loaded order (s2[0..2] of the slot's record).
struct CashReceipt {
    enum Field { kIdNo = 0, kCustType = 1, kAmount = 2 };
    bool present = false; // the order has a receipt: the button is red
    QString idNo;         // empty: none
    QString custType = QStringLiteral("0");
    QString amount = QStringLiteral("0");
};
// One row of the card-info reply: a receipt when it has at least two columns (1 the number,
// 2 the amount, 3 the customer type), none otherwise.
CashReceipt cashReceiptOfRow(const WireRow& row);

// The card-info call for the receipt of an order ("K,"). Its reply is never dumped: it
// carries the customer's identification number.
ProcCall cashReceiptInfoCall(const QString& orderNo);

// Whom a receipt is sent for: the branch and store that carry out the order and the payment type.
struct CashReceiptParty {
    QString brCode;
    QString stCode;
    QString payType = QStringLiteral("1");
};
// Sets the party by the loaded order's service kind (loaded("serviceKind") read as a number): the group
// branch and store for order agency (1, 4), the order's own for delivery agency (2), the branch
// alone with payment type "0" for quick service (3). Other kinds keep the codes as they were.
void placeCashReceiptParty(CashReceiptParty& party,
                           const std::function<QString(QAnyStringView column)>& loaded);

struct CashReceiptRequest {
    bool issue = true; // "GoldPaperOK"/"C055"; else "GoldPaperCancel"/"C056"
    QString orderNo;
    CashReceiptParty party;
    QString userType; // "0" personal, "1" business
    QString charge;   // the amount without ","
    QString idNo;     // as typed
    QString userId;
};
// The card-accept envelope as it goes out; every attribute value is escaped.
QString cashReceiptEnvelope(const CashReceiptRequest& request);
// The same for the debug dump, the identification number masked.
QString maskedCashReceiptEnvelope(const CashReceiptRequest& request);
// Every character but the last four replaced by "*".
QString maskIdNumber(const QString& idNo);

// What the dialog shows for the pages of a sent request; empty when the answer is "0000".
// Throws XmlReadError for a page without a return code.
QString cashReceiptOutcome(const QStringList& pages);
