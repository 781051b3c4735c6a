#include "core/files/messenger.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The system's name of the messenger program, which the demo gives its stand-in too.
#ifdef Q_OS_WIN
const QString kMessengerProgram = QStringLiteral("DA_ROD.exe");
#else
const QString kMessengerProgram = QStringLiteral("DA_ROD");
#endif

// A program folder holding the messenger under the client's name: a wrapper that runs the
// stand-in with the client's arguments and tells it where to write down what it hears.
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        static int serial = 0;
        changeUser({.id = QStringLiteral("msg%1x%2").arg(QCoreApplication::applicationPid()).arg(++serial),
                    .password = "pa ss&%41=한"});
        setMessengerHandOverLimit(300, 50);
    }
    void TearDown() override {
        proc_MessengerClose();
    }
    void installStandIn() {
        QFile wrapper(g_ProgramPath + kMessengerProgram);
        ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
        wrapper.write("#!/bin/sh\nexec '" VELMOR_MESSENGER_STANDIN_PATH "' \"$@\" --record '" +
                      recordPath().toUtf8() + "'\n");
        wrapper.close();
        ASSERT_TRUE(wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString recordPath() const { return home.filePath(QStringLiteral("record.txt")); }
    QStringList record() const {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool recordReaches(int lines) const {
        return QTest::qWaitFor([&] { return record().size() >= lines; }, 15000);
    }

    ProgramHome home;
    BoxResponder boxes;
};

TEST_F(MessengerTest, StartedOnceThenActivatedThenClosed) {
    installStandIn();
    proc_MessengerStart();
    ASSERT_TRUE(recordReaches(2)) << record().join(QLatin1Char('|')).toStdString();
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(g_UserInfo.Password.toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(record(),
              (QStringList{QStringLiteral("START VELM") + g_UserInfo.UserId + QStringLiteral(" - 0"),
                           QStringLiteral("PASSWORD sha256:") + digest}));

    // A second start finds the running messenger and starts no other.
    proc_MessengerStart();
    ASSERT_TRUE(recordReaches(3));
    EXPECT_EQ(record().value(2), QStringLiteral("ACTIVE"));

    EXPECT_TRUE(proc_MessengerClose());
    ASSERT_TRUE(recordReaches(4));
    EXPECT_EQ(record().value(3), QStringLiteral("CLOSE"));
    EXPECT_EQ(record().size(), 4);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MessengerTest, TheCommandLineCarriesNoPassword) {
    const QStringList arguments = messengerArguments(g_UserInfo.UserId);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0], QStringLiteral("VELM") + g_UserInfo.UserId);
    EXPECT_EQ(arguments[2], QStringLiteral("0"));
    for (const QString& argument : arguments)
        EXPECT_FALSE(argument.contains(g_UserInfo.Password));
}

// A missing messenger program goes unnoticed, and there is nothing to close.
TEST_F(MessengerTest, NoMessengerProgramNoComplaint) {
    proc_MessengerStart();
    EXPECT_FALSE(proc_MessengerClose());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A messenger that ended without freeing its name is started again.
TEST_F(MessengerTest, ANameLeftBehindStartsANewMessenger) {
    installStandIn();
    QFile stale(QDir::tempPath() + QLatin1Char('/') + messengerSocketName(g_UserInfo.UserId));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    proc_MessengerStart();
    ASSERT_TRUE(recordReaches(2));
    EXPECT_TRUE(record().value(0).startsWith(QStringLiteral("START ")));
}

} // namespace
