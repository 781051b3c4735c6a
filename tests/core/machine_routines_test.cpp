// The program's version, the adapter address and folders.
#include "core/files/machine_routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the version reader, the adapter address and the folder maker on the real machine. Files
// and folders are made in temporary directories that go away with each test, and the tests share
// no state.
TEST(MachineRoutinesTest, VersionOfTheProgramAndOfOtherFiles) {
    // Starting at 9 shows that every part gets written: a version such as 1.2 must come back as 1,
    // 2, 0, 0.
    quint16 parts[4] = {9, 9, 9, 9};
    ASSERT_TRUE(
        GetFileVersionParts(QCoreApplication::applicationFilePath(), parts[0], parts[1], parts[2], parts[3]));
    const QStringList version = QStringLiteral(VELMOR_VERSION).split('.');
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parts[i], i < version.size() ? version[i].toUShort() : 0) << i;

    QTemporaryDir dir;
    const QString other = dir.filePath("other.bin");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const QString& file : {other, dir.filePath("missing.exe"), QString()}) {
        quint16 p[4] = {9, 9, 9, 9};
        EXPECT_FALSE(GetFileVersionParts(file, p[0], p[1], p[2], p[3])) << file.toStdString();
        // The parts are unsigned and add up as int, so a sum of 0 means each 9 was cleared
        // although the call returned false.
        EXPECT_EQ(p[0] + p[1] + p[2] + p[3], 0);
    }
}

TEST(MachineRoutinesTest, MacAddressIsSixUpperCaseHexPairsOrEmpty) {
    const QString mac = GetMacAddress();
    // A machine that yields no address passes; the pattern binds a non-empty one only.
    if (!mac.isEmpty())
        EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(mac).hasMatch())
            << mac.toStdString();
}

TEST(MachineRoutinesTest, EnsureFolderMakesOneLevelAndReportsFailure) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Log");
    EnsureFolder(folder);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_NO_THROW(EnsureFolder(folder));

    // A file standing where the parent folder should be makes creation fail, even for root.
    QFile blocker(dir.filePath("img"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(EnsureFolder(dir.filePath("img/WORKER")), FolderCreateError);
}

} // namespace
