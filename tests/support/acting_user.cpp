/*
 * Sets g_UserInfo, the user a test acts as. actAs and actAsNobody fill a fresh record and replace
 * the global whole, while changeUser edits it in place and keeps whatever it is not given.
 */
#include "tests/support/acting_user.h"

#include "core/session/user_info.h"

namespace {

void setKind(TUSER_INFO& user, UserKind kind) {
    switch (kind) {
    case UserKind::Counsellor:
        user.UserType = QStringLiteral("10");
        break;
    case UserKind::Store:
        user.UserType = QStringLiteral("20");
        break;
    case UserKind::Branch:
        user.UserType = QStringLiteral("30");
        break;
    case UserKind::Distributor:
        user.UserType = QStringLiteral("40");
        break;
    case UserKind::System:
        user.UserType = QStringLiteral("70");
        break;
    }
    // Written for every kind, so changing a Store to a Branch also puts the flag back to "0".
    user.StoreLevel = kind == UserKind::Store ? QStringLiteral("1") : QStringLiteral("0");
}

// An unset optional leaves the field alone; one holding an empty string still overwrites it.
template <typename T> void take(T& field, const std::optional<T>& value) {
    if (value)
        field = *value;
}

void setCodes(TUSER_INFO& user, const UserCodes& c) {
    take(user.UserId, c.id);
    take(user.Password, c.password);
    take(user.UserType, c.level);
    take(user.HdCode, c.distributor);
    take(user.BrCode, c.branch);
    take(user.StCode, c.store);
    take(user.CallCenterCode, c.callCenter);
    take(user.LoginState, c.loginState);
    take(user.RegionCode, c.region);
    take(user.MenuVer, c.menuVersion);
    take(user.SenderTel, c.senderTel);
    take(user.CidHost, c.cidHost);
    take(user.CidPort, c.cidPort);
    take(user.ServiceFee, c.serviceFee);
}

} // namespace

void actAs(UserKind kind, const UserCodes& codes) {
    TUSER_INFO user;
    setKind(user, kind);
    // Must follow setKind: a Branch given level "31" ends with "31", not "30".
    setCodes(user, codes);
    g_UserInfo = user;
}

void actAsNobody(const UserCodes& codes) {
    TUSER_INFO user;
    setCodes(user, codes);
    g_UserInfo = user;
}

void changeUser(const UserCodes& codes) {
    setCodes(g_UserInfo, codes);
}

// Codes of the former kind stay unless given anew: a Store turned Branch keeps its StCode.
void changeUser(UserKind kind, const UserCodes& codes) {
    setKind(g_UserInfo, kind);
    setCodes(g_UserInfo, codes);
}
