#pragma once
// The main window's background and shut-down routines: the server message poll and its
// acknowledgement, the post-login set-up with the server's clock, the logout and the close
// sequence. installMessagePoll() registers them into g_MainHooks, through which the main
// window calls them; they reach the main window back only by its object name ("frm_Main")
// and its children's names, and through MainRoutineHooks for what later parts provide.
#include <QString>
#include <functional>

class IniFile;
class QWidget;

// What the post-login routine and the close sequence run of parts built on top of the core;
// each does nothing until its part fills it.
struct MainRoutineHooks {
    std::function<void()> branchPanelSet;  // pnl_Set of the branch selector
    std::function<void()> cidAutoConnect;  // the board's proc_CidAutoConnect
    std::function<void()> messengerClose;  // "CLOSE" to the messenger window of the user
    std::function<void()> stopCallerId;    // the main window's caller-ID timers and sockets
    std::function<void()> freeSharedLists; // the lists and caches the main window's creation made
};
extern MainRoutineHooks g_MainRoutineHooks;

// Settings the start-up reads from the INI file (LoadMessagePollSettings).
extern QString g_MessageSoundUse;  // ALARM USE8: "Y" plays the message sound
extern QString g_MessageSoundFile; // ALARM PLAY08
extern QString g_MessengerAutoUse; // GS_MSN_AUTO USEYN: "y" starts the messenger after login
void LoadMessagePollSettings(const IniFile& ini);

// Registers the routines below into g_MainHooks.
void installMessagePoll();

// The main window, found by its object name; null before it exists.
QWidget* mainWindowWidget();

// One tick of tmrMsg: only while boxes and requests are allowed, with the timer off meanwhile.
void tmrMsgTimer();
void proc_MessagePoll();
void proc_MessageAck();
void tmr_InitializationTimer();

// Closing the main window: false keeps it open.
bool FormCloseQuery();
void FormClose();
bool proc_FormCloseInitial();
bool proc_LogoutWithNotice();

// Plays a sound file once through the order board's player, never waiting for its end.
void PlayMessageSound(const QString& file);
// The pause after each message sound; it lets the other timers of the client run.
void setMessageSoundPauseMs(int ms);
// Tests: routines run again after a close sequence.
void resetCloseState();
