#pragma once
// A program folder of the test's own with an empty "map/" in it, and map files written
// there byte for byte.
#include "core/settings/paths.h"
#include "tests/support/program_home.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class MapFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("map"));
    }
    // A stamp gives the file that modification time.
    void writeMap(const QString& name, const QByteArray& bytes, const QDateTime& stamp = QDateTime()) {
        QFile f(g_ProgramPath + QStringLiteral("map/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        if (stamp.isValid())
            ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    ProgramHome home;
};
