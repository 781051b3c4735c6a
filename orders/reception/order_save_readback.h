#pragma once
// What a save of new orders does when one of its requests got no answer of its own (a time-out,
// a reply it could not read, a reply that answered another call): the link is made again and
// the orders the save sent are read back from the server, so the desk is told whether they were
// stored, and a retry sends only what is missing.
#include "core/link/request.h"
#include "orders/reception/order_draft_save.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>

inline const QString kSavedThoughReplyLost =
    QStringLiteral("서버의 응답을 받지 못했으나 주문은 저장되었습니다.");
inline const QString kNotSavedReplyLost =
    QStringLiteral("서버의 응답을 받지 못해 주문이 저장되지 않았습니다.\r\n다시 접수하여 주십시오.");
inline const QString kSaveUnknownReplyLost =
    QStringLiteral("서버의 응답을 받지 못해 주문의 저장 여부를 확인하지 못했습니다.\r\n"
                   "주문 현황에서 확인한 뒤 다시 접수하여 주십시오.");

// The order numbers the server gave this program's new orders. A new order's reply that names
// one of them again answers another call: the server gives a number once, unless the order
// that had it is gone (its save was cut off with its link), and such a number is forgotten.
bool orderNumberGivenBefore(const QString& orderNo);
void noteOrderNumberGiven(const QString& orderNo);
void forgetOrderNumber(const QString& orderNo);
QSet<QString> givenOrderNumbers();
void setGivenOrderNumbers(const QSet<QString>& numbers);

enum class SaveReadBack { Stored, NotStored, Unknown };

// Who reads back: the user whose orders they are, since when (the save's start, server time),
// and how a read is sent.
struct ReadBackContext {
    QString userId;
    QDateTime since;
    std::function<ProcResult(const ProcCall&)> run;
};

// Reads back the orders of the save. lostOrder is the order whose own request went unanswered
// (-1 when it was a goods call): its number is looked for among the user's orders changed
// since the save began. Progress is brought up to what the server holds: orders found whole are
// done, orders the server does not have are to be sent again.
SaveReadBack readBackSave(const SavePlan& plan, SaveProgress& progress, int lostOrder, const ReadBackContext& context);
// What the desk is told of it.
QString readBackText(SaveReadBack outcome);
