#pragma once
// The main window's small requests about the session: the server's clock and the logout.
#include "core/session/velmor_error.h"
#include <QString>

// The server's date and time as 14 digits of Korea time, or "" on any failure.
QString func_sysdate();

// Moves the program's clock to a 14-digit server time (Korea time) when the clock's current
// minute differs from the server's; this machine's clock is never touched. An offset of more
// than a minute is appended to the daily log file. Throws ServerTimeError when the text is no time.
void ApplyServerTime(const QString& serverTime);
class ServerTimeError : public VelmorError {
public:
    explicit ServerTimeError(const QString& time)
        : VelmorError(QStringLiteral("'%1' is not a valid server time").arg(time)), text(time) {}
    QString text;
};

// Tells the server that the user logs out; true when it agreed.
bool proc_Logout();

