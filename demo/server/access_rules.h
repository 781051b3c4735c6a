#pragma once
// Who may change what: the named rules a handler asks before it writes, beside the reach of
// access_scope.h. Each answers the reply that refuses, or nothing when the change may go
// ahead, so two handlers of the same kind of change refuse alike and with the same words.
#include "demo/server/access_scope.h"
// The rule of login attempts lives beside these in its own file.
#include "demo/server/login_guard.h"

#include <QList>
#include <optional>

namespace access_rule {

using Refusal = std::optional<ProcReply>;

// Orders

// An order-agency order goes to a performing store the caller reaches: a call centre's
// counsellor the stores of its call centre's branches; any other user a store of a branch in
// its scope, of a branch its ordering branch shares orders with, or a store mapped to one of
// its own. The stated distributor, branch and store must also belong together.
Refusal orderPerformer(const AccessScope& scope, const QString& orderingBranch, const QString& hd,
                       const QString& branch, const QString& store);

// A new order starts in a status the order window gives a new order: accepted, reserved,
// question, waiting or own delivery.
Refusal newOrderStatus(const QString& status);

// An amount as an order's save or goods line writes it: a whole number of won from 0 up to
// the order window's field limit, so no sum of a day's orders can overflow.
constexpr qint64 kMaxOrderAmount = 999999999;
struct Amount {
    const char* name; // the field's name in the refusal
    QString text;
};
Refusal orderAmounts(const QList<Amount>& amounts);

// Users

// A user's record, password or rights are changed only by a user of a higher level, or by
// the user itself: a branch administrator never changes its master, a master only its
// distributor or the system.
Refusal userChange(const AccessScope& scope, const QString& targetId, const QString& targetLevel);

// A user's record (name, telephone, status, memo, leaving date) is changed as userChange allows,
// and also by a colleague of the same level who is not a master, as long as the level stays;
// the colleague's password stays locked (user_admin::passwordLocked).
Refusal userRecordChange(const AccessScope& scope, const QString& targetId, const QString& targetLevel,
                         const QString& newLevel);

// Cash and settlement

// Cash leaves only an account the caller holds: a branch or store within its scope.
enum class Account { Branch, Store };
Refusal cashPayer(const AccessScope& scope, Account kind, const QString& code);

// A branch's own settlement ratios are set only from above the branch: its distributor or
// the system. Everyone else keeps the stored ones.
bool maySetBranchRatios(const AccessScope& scope);

// A branch's representative numbers are kept by the branch's administration: branch levels
// and above, for a branch in scope.
Refusal branchNumbers(const AccessScope& scope, const QString& branch);

} // namespace access_rule
