/*
 * Checks the log writer and its in-memory call table against real files in a temporary folder. The
 * fixture pins the clock, points the debug folder setting into that folder and empties the global
 * table, so expected bytes and slot numbers are exact. The tests then call WriteLog in mode 1 or
 * 0, or fill the table directly, and compare file contents, file sizes and table slots.
 */
#include "core/session/clock.h"
#include "core/files/log.h"
#include "core/settings/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. The folder stays uncreated, which the debug mode test relies
        // on for its first write.
        debug = dir.filePath(QStringLiteral("debug"));
        qputenv("VELMOR_DEBUG_DIR", debug.toUtf8());
        Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(8, 59, 58, 123)));
        ClearRecentLog();
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
        qunsetenv("VELMOR_DEBUG_DIR");
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a missing log fails the comparison with
        // expected text.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString debug;
};

TEST_F(LogTest, StandingModeAppendsAndFeedsTheCallTable) {
    const QString path = dir.filePath(QStringLiteral("CIDLOG_Store202603.log"));
    WriteLog(QStringLiteral("01012345678 0212345678 수신"), path, 1);
    WriteLog(QStringLiteral("two words"), path, 1);
    // The file holds two bytes per Hangul syllable (EUC-KR), not UTF-8, and the time drops the
    // fixed clock's 123 milliseconds.
    EXPECT_EQ(read(path), QByteArray("2026-03-04 08:59:58 01012345678 0212345678 \xbc\xf6\xbd\xc5\r\n"
                                     "2026-03-04 08:59:58 two words\r\n"));
    EXPECT_EQ(g_RecentLog[0].word1, QStringLiteral("0212345678"));
    EXPECT_EQ(g_RecentLog[0].word0, QStringLiteral("01012345678"));
    EXPECT_EQ(g_RecentLog[0].time, QStringLiteral("2026-03-04 08:59:58"));
    EXPECT_EQ(g_RecentLog[0].word2, QStringLiteral("수신"));
    // Two words leave the next slot empty, though the line still reached the file.
    EXPECT_TRUE(g_RecentLog[1].word0.isEmpty());
}

TEST_F(LogTest, FilesRestartPastFiveMegabytes) {
    const struct {
        qint64 size;
        bool restarted;
    } cases[] = {{kLogRestartBytes, false}, {kLogRestartBytes + 1, true}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("big.log"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.resize(c.size);
        f.close();
        WriteLog(QStringLiteral("line"), path, 1);
        const qint64 line = qint64(QByteArray("2026-03-04 08:59:58 line\r\n").size());
        // The limit itself still appends; one byte more leaves just the new 26-byte line.
        EXPECT_EQ(QFileInfo(path).size(), c.restarted ? line : c.size + line) << c.size;
    }
}

TEST_F(LogTest, DebugModeWritesOnlyIntoAnExistingDebugFolder) {
    const QString inside = debug + QStringLiteral("/Login.txt");
    WriteLog(QStringLiteral("before the folder exists"), inside, 0);
    EXPECT_FALSE(QFile::exists(inside));

    ASSERT_TRUE(QDir().mkpath(debug));
    WriteLog(QStringLiteral("request"), inside, 0);
    const QString outside = dir.filePath(QStringLiteral("elsewhere.txt"));
    WriteLog(QStringLiteral("request"), outside, 0);
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(read(inside), QByteArray("(2026-03-04 08:59:58:123) request\r\n"));
    // A single history line shows that neither refused write was recorded.
    EXPECT_EQ(read(debug + QStringLiteral("/log_history.txt")), QByteArray("(2026-03-04 08:59:58:123) Login\r\n"));
}

TEST_F(LogTest, CallTableKeepsTheLatestThousand) {
    for (int i = 0; i < kRecentLogSize; ++i)
        RecordRecentEvent(QStringLiteral("a"), QStringLiteral("b"),
                          QStringLiteral("2026-03-04 10:%1:%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                          QString::number(i));
    // The oldest entry (the first one written) gives way to the 1001st.
    RecordRecentEvent(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("2026-03-04 23:00:00"), QStringLiteral("new"));
    EXPECT_EQ(g_RecentLog[0].word2, QStringLiteral("new"));
    // Slot 1 still holds i = 1, stamped 10:00:01, now the oldest entry and so the next one
    // replaced.
    EXPECT_EQ(g_RecentLog[1].word2, QStringLiteral("1"));
    RecordRecentEvent(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("2026-03-04 23:00:01"), QStringLiteral("newer"));
    EXPECT_EQ(g_RecentLog[1].word2, QStringLiteral("newer"));
}

} // namespace
