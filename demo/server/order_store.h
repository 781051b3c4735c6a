#pragma once
// The demo server's orders: one data model for every order procedure (the 96 fields of the
// board's row by name, the change time, the store group and the edit lock) with the goods
// lines in order_goods, and the commands that run on it from the command line.
#include "demo/server/access_scope.h"
#include "demo/server/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The orders table's columns for the 96 fields of the board row, by position.
const QStringList& orderFieldColumns();

// The orders the session's user may reach, as a condition on the orders table under alias:
// store users their stores' (ordering or performing store), branch users their branch's
// (ordering or performing branch), distributor users their distributor's, counsellors their
// call centre's branches, system users all.
AccessScope::Condition orderScopeCondition(const AccessScope& scope, const QString& alias);

class OrderRowCache;
// Writes and keeps the elements of every order of the current business day, as a whole-day
// board search of a user who reaches them all would.
void keepTodaysOrderRows(Db& db, OrderRowCache& rows);

// The given columns of the order when the session's user may reach it; nothing otherwise.
std::optional<QStringList> scopedOrderRow(ProcContext& ctx, const QString& orderNo, const QString& columns);

// The numbers of a code list ("1,4,"), what is not a number left out.
QList<qint64> codesOfList(const QString& list);

// "column IN (?,?)" over the numbers of a code list ("1,4,"); never true for a list without
// numbers.
AccessScope::Condition codeListCondition(const QString& column, const QString& list);

// Seeded orders, goods lines and history rows are moved by the whole days between the
// business day they were last dated for and the current one, and none is left dated after the
// clock; rows users made never move.
void redateSeeds(Db& db);

// Changes an order as another user: a new status, a new goods summary, or else one more
// edit (수정횟수 + 1); moves its change time and appends a history row. False when the
// order or the user does not exist.
struct OrderChange {
    QString status;
    QString goods;
};
bool changeDemoOrder(Db& db, const QString& orderNo, const QString& userId, const OrderChange& change);

// A number no order has yet: "8", the time to the second, a serial.
QString freshOrderNo(Db& db, const QDateTime& now);

// The 순번 of a new order: one above the highest of the business day's orders, so no order of
// the day shares it.
QString nextDailySerial(Db& db, const QDateTime& now);

// What a write did to the order: moves its change time (so the board's next refresh shows it)
// and appends a history row in the user's name with the order's status as it now stands.
void recordOrderChange(Db& db, const QString& orderNo, const QString& userId, const QString& text);
// Its two halves at the server's time now (a stamp): the history row alone, and the order's change
// time, which also gives its row a new version. A write of several changes of one order writes a
// row for each and the time once.
void recordOrderHistory(Db& db, const QString& orderNo, const QString& userId, const QString& text,
                        const QString& now);
void touchOrder(Db& db, const QString& orderNo, const QString& now);
// One write for the order (sql with its params) and its recordOrderChange, as one transaction.
void writeOrderChange(Db& db, const QString& orderNo, const QString& userId, const QString& sql,
                      const QStringList& params, const QString& text);

// The status of an order whose goods lines have not all arrived yet: its save is unfinished, no
// board shows it, and it goes when the connection that saves it ends (order_save_handlers.cpp).
inline const QString kGoodsDueStatus = QStringLiteral("0");

// Why the order may not change now: it belongs to a business day other than the server's
// current one (that day is settled and only shown), or its save has not finished. Nothing when
// it may; an order that does not exist is left to the caller's own refusal.
std::optional<ProcReply> closedOrderRefusal(Db& db, const QString& orderNo);

// Removes orders whose saves never finished: those of connections that are gone.
void dropUnfinishedOrders(Db& db, const QStringList& orderNos);
void dropAllUnfinishedOrders(Db& db);

// Adds an order of the store as another user, taken now, with the service kind and status
// given (status 1 when empty), and its history row. Its number; empty when the user does not
// exist or the store has no order to take its parties from.
QString addDemoOrder(Db& db, const QString& stCode, const QString& userId, const QString& kind, const QString& status);

// A rider asks to take an order (the re-dispatch list shows it). False when the order or the
// rider does not exist.
bool askDemoOrder(Db& db, const QString& orderNo, const QString& riderCode);

// Fills the orders of the current business day and the day before (in seed_orders.cpp).
void seedOrders(Db& db);
// Adds count more orders of the current business day, copies of its seeds under their own
// numbers ("7" and seven digits, counted from first), re-dated with them (the large sets of
// --scale).
void seedBulkOrders(Db& db, int count, int first = 1);
