#pragma once
// The link to the messenger, a desktop program of the system that runs beside the client
// for the logged-in user. The client finds it by the local socket "Messenger_" + user id
// and sends it "ACTIVE" (come forward) and "CLOSE"; it never hears back from it.
#include <QString>
#include <QStringList>

// The messenger's file name in the program folder: "DA_ROD.exe" on Windows, "DA_ROD" elsewhere.
QString messengerFileName();
// "Messenger_" + the user id: where the messenger listens, as its window is titled.
QString messengerSocketName(const QString& userId);
// The messenger's command line: "VELM" + user id, a placeholder where the password once
// stood, "0". The password is handed over the socket, away from other users' eyes.
QStringList messengerArguments(const QString& userId);
inline const QString kMessengerPasswordPlaceholder = QStringLiteral("-");

// Data words of the messages: commands carry nothing in it; the password hand-over is told
// apart by it.
constexpr quint32 kMessengerCommandWord = 0;
constexpr quint32 kMessengerPasswordWord = 1;

// Activates the logged-in user's messenger, or starts it and then hands it the password.
void proc_MessengerStart();
// Asks the user's messenger to close; true when it took the message. Run at shut-down.
bool proc_MessengerClose();

// How long the password hand-over waits for a newly started messenger to listen.
void setMessengerHandOverLimit(int attempts, int intervalMs);

// Registers the messenger start, the notice button and the web login as the main window's
// hooks (btnMainNoticeClick, proc_WebLogin, proc_MessengerStart).
