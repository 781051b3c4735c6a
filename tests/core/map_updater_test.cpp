// RunMapUpdater with the demo's updater in a program folder of its own: the marker, the
// wait for the process by its name, the area's flag, and the files the updater leaves.
// These tests share one resource lock, since the wait sees every process of that name.
#include "core/text/codepage.h"
#include "core/link/envelope.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"
#include "demo/map_updater/map_files.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <QDeadlineTimer>
#include <QThread>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <gtest/gtest.h>

namespace {

const QString kUpdaterName = QStringLiteral("UPDATER_MAP");

QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class MapUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        const QString updater = g_ProgramPath + mapUpdaterFileName();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOR_MAP_UPDATER_PATH), updater));
        QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
        g_MapAreaUse.fill(QStringLiteral("N"));
        setUpdaterPollInterval(20);
        // The updater waits a moment before it writes: files found afterwards show the wait.
        qputenv("VELMOR_UPDATER_HOLD_MS", "300");
    }
    void TearDown() override {
        qunsetenv("VELMOR_UPDATER_HOLD_MS");
        setUpdaterPollInterval(500);
        g_MapAreaUse.fill(QStringLiteral("N"));
    }

    QString mapFile(const QString& name) const { return g_ProgramPath + QStringLiteral("map/") + name; }
    QStringList markers() const {
        return QDir(g_ProgramPath).entryList({QStringLiteral("[0-9][0-9]_map")}, QDir::Files);
    }

    ProgramHome home;
};

TEST_F(MapUpdaterTest, AnAreaNotInUseGetsItsMapFilesOnce) {
    RunMapUpdater(QStringLiteral("05"), QStringLiteral("N"));
    EXPECT_FALSE(IsProcessRunning(kUpdaterName));
    EXPECT_EQ(g_MapAreaUse[4], QStringLiteral("Y"));
    // The updater writes only the areas it finds a marker for, and removes the marker.
    EXPECT_TRUE(markers().isEmpty());
    const QStringList region = fileLines(mapFile(QStringLiteral("make_map_info_05.txt")));
    ASSERT_FALSE(region.isEmpty());
    for (const QString& line : region) {
        const QStringList f = SplitText(kFieldSep, line);
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        EXPECT_EQ(f.at(0), QStringLiteral("충청남도"));
        const QString file = f.at(4) + (f.at(3) == QLatin1String("1") ? QStringLiteral(".dong") : QStringLiteral(".dolo"));
        const QStringList addresses = fileLines(mapFile(file));
        ASSERT_FALSE(addresses.isEmpty()) << file.toStdString();
        EXPECT_EQ(SplitText(kFieldSep, addresses.first()).size(), 9);
    }
    EXPECT_EQ(g_MapAreaUse[0], QStringLiteral("N"));

    // In use now: a second call leaves no marker and starts nothing.
    QFile::remove(mapFile(QStringLiteral("make_map_info_05.txt")));
    RunMapUpdater(QStringLiteral("5"), QStringLiteral("N"));
    EXPECT_FALSE(QFile::exists(mapFile(QStringLiteral("make_map_info_05.txt"))));
    EXPECT_TRUE(markers().isEmpty());
}

// The wait follows the updater's own end, handling events meanwhile: with the looks at the
// process list an hour apart, the call still comes back once the updater is done.
TEST_F(MapUpdaterTest, TheWaitEndsWithTheUpdatersOwnEnd) {
    setUpdaterPollInterval(60 * 60 * 1000);
    bool handledWhileItRan = false;
    QTimer::singleShot(0, [&] { handledWhileItRan = IsProcessRunning(kUpdaterName); });
    RunMapUpdater(QStringLiteral("07"), QStringLiteral("N"));
    EXPECT_TRUE(handledWhileItRan);
    EXPECT_FALSE(IsProcessRunning(kUpdaterName));
    EXPECT_EQ(g_MapAreaUse[6], QStringLiteral("Y"));
    EXPECT_TRUE(QFile::exists(mapFile(QStringLiteral("make_map_info_07.txt"))));
    EXPECT_TRUE(markers().isEmpty());
}

TEST_F(MapUpdaterTest, AreaTextsOutsideOneToSixteenStartNothing) {
    for (const char* text : {"17", "0", "x", "", "-1", "1.5"}) {
        SCOPED_TRACE(text);
        RunMapUpdater(QString::fromLatin1(text), QStringLiteral("N"));
        EXPECT_TRUE(markers().isEmpty());
        EXPECT_FALSE(QDir(g_ProgramPath + QStringLiteral("map")).exists());
    }
    for (const QString& flag : g_MapAreaUse)
        EXPECT_EQ(flag, QStringLiteral("N"));
}

TEST_F(MapUpdaterTest, TheStartUpsCallServesAnAreaAlreadyInUse) {
    g_MapAreaUse[15] = QStringLiteral("Y");
    RunMapUpdater(QStringLiteral("16"), QStringLiteral("Y"));
    EXPECT_TRUE(QFile::exists(mapFile(QStringLiteral("make_map_info_16.txt"))));
    EXPECT_EQ(g_MapAreaUse[15], QStringLiteral("Y"));
}

TEST(ProcessListTest, FindsRunningProgramsByTheirUpperCaseName) {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ASSERT_GT(self.size(), 15);   // longer than the kernel keeps of a name
    EXPECT_TRUE(IsProcessRunning(self.toUpper()));
    EXPECT_FALSE(IsProcessRunning(self));   // the argument is compared as given: upper case
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("NO_SUCH_PROGRAM_RUNS")));
}

// A process of a short name is listed while it runs, and no longer once it has ended, even
// while its parent has not yet reaped it.
TEST(ProcessListTest, AProcessThatEndedIsNotListedBeforeItIsReaped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("vsl%1").arg(QCoreApplication::applicationPid() % 100000);
    const QString program = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
    const QByteArray path = program.toUtf8();
    char* const argv[] = {const_cast<char*>(path.constData()), const_cast<char*>("30"), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.constData(), nullptr, nullptr, argv, environ), 0);
    const auto state = [child] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        return stat.open(QIODevice::ReadOnly) ? stat.readAll().split(')').value(1).trimmed().left(1) : QByteArray();
    };
    QDeadlineTimer started(5000);
    while (!IsProcessRunning(name.toUpper()) && !started.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(IsProcessRunning(name.toUpper()));
    ::kill(child, SIGKILL);
    QDeadlineTimer ended(5000);
    while (state() != "Z" && !ended.hasExpired())
        QThread::msleep(5);
    ASSERT_EQ(state(), QByteArray("Z"));
    EXPECT_FALSE(IsProcessRunning(name.toUpper()));
    ::waitpid(child, nullptr, 0);
}

TEST(MapFilesTest, TheSameAreaAndScaleGiveTheSameFiles) {
    const demo_city::Area* seoul = demo_city::area(1);
    ASSERT_TRUE(seoul);
    const AreaFiles a = buildAreaFiles(*seoul, 1);
    const AreaFiles b = buildAreaFiles(*seoul, 1);
    EXPECT_EQ(a.regionLines, b.regionLines);
    EXPECT_EQ(a.dongFiles, b.dongFiles);
    int addresses = 0;
    for (const QStringList& lines : a.dongFiles)
        addresses += int(lines.size());
    EXPECT_GE(addresses, 2000);   // a few thousand addresses in the demo city
    int onRoads = 0;
    for (const QStringList& lines : a.roadFiles)
        onRoads += int(lines.size());
    EXPECT_EQ(onRoads, addresses);   // every building has both forms of its address
    const AreaFiles big = buildAreaFiles(*seoul, 3);
    EXPECT_EQ(big.dongFiles.first().size(), 3 * a.dongFiles.first().size());
}

// Every start runs the updater for the areas in use: an area whose files are there as it would
// write them is left as it is (no file written, synced and renamed again), one changed since is
// written again.
TEST(MapFilesTest, AnAreaAlreadyWrittenIsLeftAsItIsAndAChangedFileIsWrittenAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AreaFiles files = buildAreaFiles(*demo_city::area(1), 1);
    QString error;
    ASSERT_TRUE(writeAreaFiles(dir.path(), 1, files, &error)) << error.toStdString();
    const auto identities = [&] {
        QMap<QString, QPair<quint64, qint64>> ids;   // inode and size of each file
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files)) {
            struct stat st {};
            ::stat(QFile::encodeName(f.filePath()).constData(), &st);
            ids.insert(f.fileName(), {quint64(st.st_ino), qint64(st.st_size)});
        }
        return ids;
    };
    const auto written = identities();
    ASSERT_GT(written.size(), 10);
    ASSERT_TRUE(writeAreaFiles(dir.path(), 1, files, &error)) << error.toStdString();
    EXPECT_EQ(identities(), written) << "an area already written is written again";

    const QString spoiled = dir.filePath(written.firstKey());
    const QByteArray whole = [&] {
        QFile f(spoiled);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        QFile f(spoiled);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(whole.size() / 2));
    }
    ASSERT_TRUE(writeAreaFiles(dir.path(), 1, files, &error)) << error.toStdString();
    QFile again(spoiled);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), whole);
}

// The branch step of a real download starts the updater for each new area of its branches.
TEST_F(MapUpdaterTest, TheBranchStepFetchesTheMapsOfNewAreas) {
    BoxResponder boxes;
    ClearMasterData();
    {
        DemoSession session;
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(session.login(QStringLiteral("counsel10")));
        RunDownloadSteps(QStringLiteral("1000000000"), {});
    }

    EXPECT_EQ(g_BranchList.count(), 4);
    EXPECT_EQ(g_MapAreaUse[0], QStringLiteral("Y"));   // Seoul: three branches, one run
    EXPECT_EQ(g_MapAreaUse[1], QStringLiteral("Y"));   // Gyeonggi
    EXPECT_EQ(g_MapAreaUse[2], QStringLiteral("N"));
    EXPECT_TRUE(QFile::exists(mapFile(QStringLiteral("make_map_info_01.txt"))));
    EXPECT_TRUE(QFile::exists(mapFile(QStringLiteral("make_map_info_02.txt"))));
    EXPECT_TRUE(QFile::exists(mapFile(QStringLiteral("1168010100.dong"))));
    EXPECT_TRUE(markers().isEmpty());
    EXPECT_EQ(g_UserInfo.ServiceFee, 0);
    ClearMasterData();
}

} // namespace
