/*
 * Exercises what the program does at its start through the effects it leaves behind: the
 * g_RecentLog table, the menu lists, a StartupSettings struct, INI keys and files in the program
 * folder. The call tests put lines into the caller-ID log, fix the clock at a chosen moment and
 * let proc_CallListBusinessDay refill the table for that business day. The settings tests write
 * INI keys and read them back through the routines under test. The clock and the table are global,
 * so the fixture resets them around each test, and a test must fix the clock before it writes or
 * reads the log.
 */
#include "core/session/clock.h"
#include "core/text/codepage.h"
#include "core/settings/ini_file.h"
#include "core/files/log.h"
#include "core/master/map_updater.h"
#include "core/settings/paths.h"
#include "core/session/recent_calls.h"
#include "core/settings/startup_settings.h"
#include "tests/support/program_home.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text outside this pattern gives an invalid QDateTime, so the literals must keep the full date
// and time with seconds.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class StartupLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Opening a file for writing does not create its folder, and one test writes the log
        // directly.
        QDir().mkpath(g_LogFolder);
        ClearRecentLog();
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
        ClearRecentLog();
    }
    // WriteLog gets no time of its own, so the clock is fixed first and supplies the stamp. The
    // clock stays at that moment afterwards; a test sets its own "now" before reading.
    void logAt(const char* when, const QString& message) {
        Clock::setFixed(at(when));
        WriteLog(message, g_CidMonthLogPath, 1);
    }
    // Built anew with the fixture object for each test, before SetUp runs, and destroyed after
    // TearDown.
    ProgramHome home;
};

struct CallCase {
    const char* now;
    const char* firstKept; // the call time of entry 0 afterwards; "" when none was kept
};

// Lines the caller-ID log writer itself wrote, read back around the 09:00 turn of the day.
TEST_F(StartupLogicTest, BusinessDayCallsComeBackFromTheMonthlyLog) {
    // The first call is one second too early for the business day of the 10th. The other two
    // belong to it, the third because 08:30 on the 11th still comes before the turn.
    logAt("2024-03-10 08:59:59", QStringLiteral("0212345678 01011110000 1"));
    logAt("2024-03-10 09:00:00", QStringLiteral("0212345678 01022220000 2"));
    logAt("2024-03-11 08:30:00", QStringLiteral("0212345678 01033330000 3"));
    const CallCase cases[] = {
        {"2024-03-10 12:00:00", "2024-03-10 09:00:00"},
        {"2024-03-11 08:59:00", "2024-03-10 09:00:00"}, // still the business day of the 10th
        {"2024-03-11 09:00:00", ""},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.now);
        // An entry left over from the preceding case could satisfy this check or spoil the last
        // one, which expects entry 0 to be empty.
        ClearRecentLog();
        Clock::setFixed(at(c.now));
        // The result is true even for the last case, where the log exists but holds no call of
        // that day.
        ASSERT_TRUE(proc_CallListBusinessDay());
        EXPECT_EQ(g_RecentLog[0].time, QString::fromLatin1(c.firstKept));
    }
    Clock::setFixed(at("2024-03-10 12:00:00"));
    ClearRecentLog();
    proc_CallListBusinessDay();
    EXPECT_EQ(g_RecentLog[0].word0, QStringLiteral("0212345678"));  // dialled
    EXPECT_EQ(g_RecentLog[0].word1, QStringLiteral("01022220000")); // calling
    EXPECT_EQ(g_RecentLog[0].word2, QStringLiteral("2"));
    // This call is later than the fixed time of 12:00 on the 10th and is kept all the same: lines
    // are chosen by business day, not by whether they lie before now.
    EXPECT_EQ(g_RecentLog[1].time, QStringLiteral("2024-03-11 08:30:00"));
}

TEST_F(StartupLogicTest, ShortLinesAreSkippedAndTheTableStopsAtItsSize) {
    Clock::setFixed(at("2024-03-10 12:00:00"));
    QByteArray text = "2024-03-10 10:00:00 0212345678 01011110000\r\n"; // four words only
    // Five lines more than the table holds. The minute wraps at 60 to stay valid, while the last
    // four digits of the number count up, so each entry can be traced to its line.
    for (int i = 0; i < kRecentLogSize + 5; ++i)
        text += QStringLiteral("2024-03-10 10:%1:00 0212345678 0101111%2 1\r\n")
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .toLatin1();
    QFile file(g_CidMonthLogPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes the buffered text, which the reader then finds through its own access to the
    // file.
    file.close();
    ASSERT_TRUE(proc_CallListBusinessDay());
    EXPECT_EQ(g_RecentLog[0].word1, QStringLiteral("01011110000"));
    EXPECT_EQ(g_RecentLog[kRecentLogSize - 1].word1, QStringLiteral("01011110999"));
}

TEST_F(StartupLogicTest, MissingLogChangesNothing) {
    // A marker in the table shows that a failed read leaves old entries standing instead of
    // clearing them first.
    g_RecentLog[3].time = QStringLiteral("kept");
    EXPECT_FALSE(proc_CallListBusinessDay());
    EXPECT_EQ(g_RecentLog[3].time, QStringLiteral("kept"));
}

TEST_F(StartupLogicTest, SettingsAndTheirLevelDefaults) {
    IniFile ini(g_IniPath);
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("Use"), QStringLiteral("Y"));
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("Name"), QStringLiteral("COM7"));
    ini.WriteString(QStringLiteral("MENU"), QStringLiteral("OK"), QStringLiteral("010101,020101"));
    ini.WriteString(QStringLiteral("FixBarCode"), QStringLiteral("USE"), QStringLiteral("y"));
    StartupSettings s;
    readStartupSettings(ini, s);
    EXPECT_EQ(s.printerKind, -1); // only "y" switches the printer on
    EXPECT_TRUE(s.printerPort.isEmpty());
    // The comma-separated text becomes one list entry per code. The lists are globals, filled by
    // the same call that fills the struct.
    EXPECT_EQ(g_MenuOkList, QStringList({QStringLiteral("010101"), QStringLiteral("020101")}));
    EXPECT_TRUE(g_MenuNoList.isEmpty());
    // No name was written for this section, so COM2 is the default.
    EXPECT_EQ(s.fixBarCode.name, QStringLiteral("COM2"));
    EXPECT_EQ(s.fixBarCode.use, QStringLiteral("n")); // the port stays closed
    EXPECT_EQ(s.alarmSounds[3], g_ProgramPath + QStringLiteral("dll/상담원_취소.wav"));

    // The same struct is read into again, so the second pass has to replace the -1 and the empty
    // port of the first.
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("Use"), QStringLiteral("y"));
    readStartupSettings(ini, s);
    EXPECT_EQ(s.printerKind, 0);
    EXPECT_EQ(s.printerPort, QStringLiteral("COM7"));

    // The numbers in the field names count from one: use2 is checked at index 1 and popup5 at
    // index 4. The fifth alarm's use follows use2 as well, and the sixth stays N at every level
    // tried here.
    struct AlarmCase {
        const char* level;
        const char* use2;
        const char* popup5;
    } alarms[] = {{"20", "Y", "Y"}, {"22", "Y", "Y"}, {"10", "N", "N"}, {"31", "N", "N"}};
    for (const AlarmCase& c : alarms) {
        SCOPED_TRACE(c.level);
        readAlarmSettings(ini, QString::fromLatin1(c.level), s);
        EXPECT_EQ(s.alarmUse[1], QString::fromLatin1(c.use2));
        EXPECT_EQ(s.alarmUse[4], QString::fromLatin1(c.use2));
        EXPECT_EQ(s.alarmPopup[4], QString::fromLatin1(c.popup5));
        EXPECT_EQ(s.alarmUse[5], QStringLiteral("N"));
    }

    // No STORE key has been written to this file, which counts as black and brings in the
    // defaults.
    writeDefaultAcceptColours(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("AcceptWin"), QStringLiteral("STORE"), QString()),
              QStringLiteral("$0077FF77"));
}

// The four AcceptWin colours are reset only when STORE reads as black; a colour the user
// chose, by name or in hex, keeps all four.
TEST_F(StartupLogicTest, AcceptWinColoursAreResetOnlyWhenStoreIsBlack) {
    const QString section = QStringLiteral("AcceptWin");
    struct ColourCase {
        const char* store; // nullptr: the key is missing
        bool reset;
    } cases[] = {{"clLime", false}, {"clRed", false}, {"$000000FF", false}, {"255", false},
                 {"clBlack", true},  {"$00000000", true}, {"0", true},      {nullptr, true}};
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.store ? c.store : "(missing)");
        // Each case starts from a new file, otherwise the colours written by an earlier reset
        // would still be there.
        QFile::remove(g_IniPath);
        IniFile ini(g_IniPath);
        // Also makes sure the file exists when STORE is left out; without a file nothing would be
        // written and the missing-key case could not show a reset.
        ini.WriteString(section, QStringLiteral("General"), QStringLiteral("clYellow"));
        if (c.store)
            ini.WriteString(section, QStringLiteral("STORE"), QString::fromLatin1(c.store));
        writeDefaultAcceptColours(ini);
        EXPECT_EQ(ini.ReadString(section, QStringLiteral("General"), QString()),
                  c.reset ? QStringLiteral("$00ED7328") : QStringLiteral("clYellow"));
        EXPECT_EQ(ini.ReadString(section, QStringLiteral("STORE"), QString()),
                  c.reset ? QStringLiteral("$0077FF77") : QString::fromLatin1(c.store));
        // The test never writes this key, so it is filled only if the reset ran.
        EXPECT_EQ(ini.ReadString(section, QStringLiteral("WorkerColor"), QString()),
                  c.reset ? QStringLiteral("$00FFFF8E") : QString());
    }
    QFile::remove(g_IniPath);
    IniFile missing(g_IniPath);
    writeDefaultAcceptColours(missing);
    EXPECT_FALSE(QFile::exists(g_IniPath)); // no file, nothing written
}

TEST_F(StartupLogicTest, TwoAreasInUseRunTheUpdaterOnceForTheLast) {
    // The updater stand-in counts its runs.
    const QString updater = g_ProgramPath + mapUpdaterFileName();
    QFile script(updater);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho run >> \"$(dirname \"$0\")/updater_runs.txt\"\n");
    script.close();
    // The script is started as a program, which needs the execute permission.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    setUpdaterPollInterval(5);

    IniFile ini(g_IniPath);
    ini.WriteString(QStringLiteral("AREA"), QStringLiteral("FILE_USE03"), QStringLiteral("Y"));
    ini.WriteString(QStringLiteral("AREA"), QStringLiteral("FILE_USE07"), QStringLiteral("Y"));
    StartupSettings s;
    // Reading the settings is what fills the list of areas, so it comes before the request. The
    // area number is the key's suffix: FILE_USE03 gives 3.
    readStartupSettings(ini, s);
    EXPECT_EQ(mapAreasInUse(), QList<int>({3, 7}));
    requestMapAreas();
    EXPECT_TRUE(QFile::exists(g_ProgramPath + QStringLiteral("03_map")));
    EXPECT_TRUE(QFile::exists(g_ProgramPath + QStringLiteral("07_map")));
    // The shell creates the file before echo writes into it, hence the wait for a size above zero
    // and not just for existence.
    QFile runs(g_ProgramPath + QStringLiteral("updater_runs.txt"));
    // The detached stand-in writes its line on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.exists() && runs.size() > 0; }, 5000));
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    // The script appends, so a second run would show as a second line.
    EXPECT_EQ(runs.readAll(), QByteArray("run\n"));
}

} // namespace
