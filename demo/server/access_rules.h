#pragma once
// Who may change what: the named rules a handler asks before it writes, beside the reach of
// access_scope.h. Each answers the reply that refuses, or nothing when the change may go
// ahead, so two handlers of the same kind of change refuse alike and with the same words.
#include "demo/server/access_scope.h"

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

// Logins

// One id's login attempts, across every connection. At most kMaxLoginAttemptsInFlight of
// them wait for their answer at once; each further one is refused at once, unchecked. After
// the free failures every answer to the id waits its turn behind the id's earlier answers,
// longer each time, so parallel guesses queue up instead of running side by side; other ids
// are never held.
// Guesses must not keep the id's owner out: an address from which the id has not failed
// lately (the owner's desk, not the guesser's) is checked past the queue and answered at
// once. Each address has that once: its first failure puts it in the queue with the rest.
constexpr int kMaxLoginAttemptsInFlight = 3;
// The attempt's ticket, or the refusal when too many attempts for the id are in flight.
struct LoginAttempt {
    qint64 ticket = 0;
    Refusal refused;
    bool freshAddress = false;   // no failure of the id from this address is remembered
};
// The attempts' tables, made at the server's start so that a login reads them even when
// nothing can be written.
void prepareLoginAttempts(Db& db);
LoginAttempt beginLoginAttempt(Db& db, const QString& id, const QString& peer = {});
// Closes the attempt once its password was checked, with the id's failures before it; the
// answer's hold in milliseconds.
int endLoginAttempt(Db& db, const QString& id, const LoginAttempt& attempt, int failuresBefore);
// An attempt from the address that failed or is under way: the address's next attempts wait in
// the id's queue; a right password from it forgets that again.
void noteLoginFailureFrom(Db& db, const QString& id, const QString& peer);
void forgetLoginAddress(Db& db, const QString& id, const QString& peer);
// Held this long when the attempt's bookkeeping could not be written (a full disk): the
// guesses stay slow without it.
int unrecordedLoginHoldMs(Db& db);

} // namespace access_rule
