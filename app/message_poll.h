#pragma once
// The main window's server message poll and its acknowledgement (tmrMsg).
#include <QString>

class IniFile;

// Settings the start-up reads from the INI file (LoadMessagePollSettings).
extern QString g_MessageSoundUse;  // ALARM USE8: "Y" plays the message sound
extern QString g_MessageSoundFile; // ALARM PLAY08
extern QString g_MessengerAutoUse; // GS_MSN_AUTO USEYN: "y" starts the messenger after login
void LoadMessagePollSettings(const IniFile& ini);

// The message poll asks the server every 20 s, counted from the end of the last poll.
constexpr int kMessagePollMs = 20000;

// One tick of tmrMsg: only while boxes and requests are allowed, with the timer off meanwhile.
void tmrMsgTimer();
void proc_MessagePoll();
void proc_MessageAck();

// Plays a sound file once through the order board's player, never waiting for its end.
void PlayMessageSound(const QString& file);
// The pause after each message sound; it lets the other timers of the client run.
void setMessageSoundPauseMs(int ms);
