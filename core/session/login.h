#pragma once
// The socket login: sent after every connect of the main client, so a dropped link
// logs in again by itself; the first accepted reply fills the user, selection and rights.
#include <QString>
#include <functional>

inline const QString kClientVersion = QStringLiteral("1.1406.001");

// What the login needs of the windows around it; each hook may be empty.
struct LoginHooks {
    std::function<QString()> typedUserId;          // the login window's id edit
    std::function<QString()> typedPassword;        // the login window's password edit
    std::function<void()> accepted;                // the login window's modal result 1
    std::function<void()> showDistributorList;     // the call-centre edition's administrator list
    std::function<void()> refreshStatusBar;
    std::function<void(const QString& menuVer)> menuVersionStored;   // INI USER MENU_VER
    std::function<void()> startKeepAlive;
};
extern LoginHooks g_LoginHooks;

// The call-centre edition's reserved administrator id (a build setting).
QString reservedAdminId();

bool SocketLogin(int index);
bool func_LoginReply(const QString& page);
// Registers SocketLogin as the link's after-connect login.
void installSocketLogin();

// Base64 of the CP949 text, padded with "[" where Base64 pads with "=".
QString EncodeLoginText(const QString& text);
QString DecodeLoginText(const QString& stored);
