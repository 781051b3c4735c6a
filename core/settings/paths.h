#pragma once
// Path globals set once by the program entry; every folder ends with "/".
#include <QString>

extern int g_FirstInstance;
extern QString g_ProgramPath;
extern QString g_ImagePath;
extern QString g_HelpPath;
extern QString g_LogFolder;
extern QString g_DailyLogPath;
extern QString g_UtilLibPath;
extern QString g_EditionCode;
extern QString g_IniPath;
extern QString g_CidMonthLogPath;
extern QString g_CidDayLogPath;
extern QString g_CidOldLogName;
extern QString g_DatabasePath;
extern QString g_ServerHost;
extern QString g_ServerMode;
extern const QString g_ServerPort;

// The program folder: VELMOR_HOME when set, else the executable's folder; ends with "/".
QString programFolder();
// Sets every path global from the program folder and the clock's start date.
void setPathGlobals(const QString& programPath);
// The folder standing for "C:\1\" (VELMOR_DEBUG_DIR, else "/1/"); ends with "/".
QString DebugDir();
// "C:\1\" + name + ".txt" in this machine's form.
QString debugDumpPath(const QString& name);
// Where the server link writes its request trace.
QString requestTracePath();
// host:port of the dispatch server, VELMOR_SERVER overriding the build setting.
QString serverHostSetting();
quint16 serverPortSetting();
