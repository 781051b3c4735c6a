#pragma once
// Who a test acts as. The login fills the logged-in user's fields; a test names the user it
// acts as in one call instead, and the state guard (program_state_guard.h) puts the user of
// before the test back after it.
#include <QString>
#include <QtGlobal>
#include <optional>

// The kinds of user the program tells apart, each with the level and store flag the login
// gives it.
enum class UserKind {
    Counsellor,  // level 10
    Store,       // level 20, the store flag set
    Branch,      // level 30
    Distributor, // level 40
    System,      // level 70
};

// The user's codes and settings a test needs; a field it leaves out stays empty (actAs) or
// as it was (changeUser). Fields come in this order in a designated initializer.
struct UserCodes {
    std::optional<QString> id;
    std::optional<QString> password;
    std::optional<QString> level; // a level of the kind other than its first ("42", "31")
    std::optional<QString> distributor;
    std::optional<QString> branch;
    std::optional<QString> store;
    std::optional<QString> callCenter;
    std::optional<QString> loginState; // "0" asked for, "1" logged in
    std::optional<QString> region;
    std::optional<QString> menuVersion;
    std::optional<QString> senderTel;
    std::optional<QString> cidHost;
    std::optional<QString> cidPort;
    std::optional<qint32> serviceFee;
};

// A fresh user of the kind with the codes given.
void actAs(UserKind kind, const UserCodes& codes = {});
// A fresh user of no kind (no level, no store flag): a login that has not answered yet.
void actAsNobody(const UserCodes& codes = {});
// The same user with the codes given changed; with a kind, turned into a user of that kind.
void changeUser(const UserCodes& codes);
void changeUser(UserKind kind, const UserCodes& codes = {});
