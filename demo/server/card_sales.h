#pragma once
// Card sales of the stores: every card-paid order that was not cancelled is an approval of
// its card company (the view card_approvals), paid into the store's account two business days
// after the approval less the store's card fee, unless the company holds it back.
#include "demo/server/db.h"

#include <QDate>

// The day a card company pays an approval of that day: two business days later.
QDate cardDepositDay(const QDate& approvalDay);
// Records the deposits that fell due up to `today`.
void settleCardDeposits(Db& db, const QDate& today);
// The view of the approvals over the orders.
void createCardApprovalsView(Db& db);
