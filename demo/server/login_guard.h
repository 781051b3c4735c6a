#pragma once
// The access rule of login attempts: how many passwords of one id are checked, and when each
// is answered.
//
// An id's attempts go in lanes. Each address the id logged in from rightly (in the last
// kKnownAddressDays) is a lane of its own: the owner's desks. Every other address shares one
// lane per id, so however many addresses a guesser has, they share one budget.
//
// The shared lane: at most kMaxLoginAttemptsInFlight attempts wait for their answer at once,
// further ones are refused at once, unchecked; after kFreeFailures failures every answer waits
// its turn behind the lane's earlier answers, longer each time (one first hold, doubling up to
// eight). An address with no failure of the id lately may be checked past that queue and
// answered at once (a desk whose address is new), but all such addresses together have
// kFreshChecks of those checks in any kFreshWindowSecs.
//
// A known address's lane never refuses unchecked and never makes a check wait: every attempt
// is checked when it comes, and a right password is answered at once. A wrong one's answer is
// held once the lane has had its free failures, one first hold doubling with each failure up to
// 64 of them, and each held answer keeps its place among the address's log-ins under way. The
// desks of one shop share an address, so a guesser there cannot be told from its owner; what it
// costs the owner is nothing (the owner's right password waits behind no one), and what it gets
// is its places' worth of passwords in a hold: some one a second.
//
// Whatever the lane, one address has at most a bound of log-ins under way (begun and not yet
// answered, a held answer included) in the shared lanes of all ids together, and the same bound
// in the lanes of the ids that know it; further ones are refused unchecked, unless some of those
// under way still wait for their check: then a place is free within moments, and the caller may
// wait for one (LoginAttempt::mayWait; a desk room behind one router logging in at once). A log-in under way
// is never closed to make room for a newcomer, so without the bound one address's log-ins could
// hold every place the server keeps for it; with it, most of those places can always be made
// room in, and an id's desks at an address it knows keep their own share however many made-up
// ids are tried there.
//
// An id longer than the login window's id field is no id: it is refused before anything of it
// is kept or checked.
//
// Every count lives in memory (an in-memory database beside the server's own), so a full disk
// cannot lift the bound; only the known addresses are kept with the data.
#include "demo/server/handler_registry.h"

#include <optional>

class Db;

namespace access_rule {

constexpr int kMaxLoginAttemptsInFlight = 3;
constexpr int kFreeFailures = 3;
constexpr int kFreshChecks = 4;
constexpr qint64 kFreshWindowSecs = 32;
constexpr qint64 kKnownAddressDays = 90;
// The login window's id field.
constexpr int kMaxLoginIdChars = 12;
// Log-ins under way from one address, in each kind of lane, unless the server sets its own.
constexpr int kDefaultLoginsUnderWayPerAddress = 64;

struct LoginAttempt {
    qint64 ticket = 0;
    std::optional<ProcReply> refused;
    QString lane;
    bool pastQueue = false;   // a new address's check past the shared lane's queue
    // The address's places of log-ins under way of the attempt's kind: those it takes, or those
    // it found taken when it is refused for want of one.
    QString place;
    // Refused because every place was taken while some of their passwords were still to be
    // checked: one is free again within moments, and the attempt may wait for it.
    bool mayWait = false;
};

// The lane every address shares that the id never logged in from.
const QString& sharedLane();
// Makes the attempts' tables; called at the server's start, and again by the first attempt.
// loginsPerAddress: the bound of log-ins under way from one address in each kind of lane.
void prepareLoginAttempts(Db& db, int loginsPerAddress = kDefaultLoginsUnderWayPerAddress);
LoginAttempt beginLoginAttempt(Db& db, const QString& id, const QString& peer = {});
// Closes the attempt once its password was checked; the answer's hold in milliseconds.
int endLoginAttempt(Db& db, const QString& id, const QString& peer, const LoginAttempt& attempt, bool passed);
// The attempt's connection ended before its check did: its place is free at once, and it
// counts for nothing (its check will not be answered).
void dropUncheckedLoginAttempt(Db& db, qint64 ticket);

} // namespace access_rule
