#pragma once
// The socket login: sent after every connect of the main client, so a dropped link
// logs in again by itself; the first accepted reply fills the user, selection and rights.
#include <QString>

inline const QString kClientVersion = QStringLiteral("1.1406.001");
inline const QString kConnectFailed = QStringLiteral("서버접속에 실패했습니다.");

// How long each login request waits for its reply (20000 ms); tests shorten it to meet a
// slow server without waiting that long.
int loginTimeoutMs();
void setLoginTimeoutMs(int ms);

// The call-centre edition's reserved administrator id (a build setting).
QString reservedAdminId();

bool SocketLogin(int index);
bool func_LoginReply(const QString& page);
// Registers SocketLogin as the link's after-connect login.
void installSocketLogin();

// Base64 of the CP949 text, padded with "[" where Base64 pads with "=".
QString EncodeLoginText(const QString& text);
QString DecodeLoginText(const QString& stored);
