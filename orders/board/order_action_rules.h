#pragma once
// The rules of the board's order popup that need no window: whom the customer text may go
// to, which cash transfers an order offers, and the fields of a message about an order.
#include "orders/board/order_info.h"

#include <QList>
#include <QString>

// 고객문자: the numbers the text goes between, or the refusal that stops it before the
// customer's consent is asked.
struct CustomerSmsNumbers {
    QString receiver;  // 고객번호1 without "-"
    QString sender;    // 대표번호 without "-"
    QString refusal;   // empty when the numbers may be used
};
CustomerSmsNumbers customerSmsNumbers(const TORDERINFO& order);

// 캐쉬송금: one offered transfer between two parties of the order.
struct CashMoveRow {
    QString senderCode, senderName, receiverCode, receiverName;
    int kind = 0;
};
// The transfers a user of the level offers for the order's service kind, in order, before
// func_CashMoveRowAdd's checks; none for levels and kinds outside the table.
QList<CashMoveRow> cashMoveCandidates(int userLevel, const TORDERINFO& order);
// func_CashMoveRowAdd's test: both codes given, and the kinds that touch a store's own cash
// only with menu right 20109.
bool cashMoveAllowed(const CashMoveRow& row, bool storeCashRight);

// 기사메세지, 발주지사메세지, 수행지사메세지, 가맹점메세지: the message dialog's fields, or the
// refusal that keeps it closed.
struct OrderMessageFields {
    QString refusal;
    QString mode, orderNo, riderCode, orderSeq, orderSerial, targetKind, hdCode, brCode, stCode, senderCode;
};
OrderMessageFields riderMessageFields(const TORDERINFO& order);
// tag 3 the ordering branch, 4 the performing branch.
OrderMessageFields branchMessageFields(const TORDERINFO& order, int tag, const QString& userBrCode);
OrderMessageFields storeMessageFields(const TORDERINFO& order, const QString& userBrCode);
