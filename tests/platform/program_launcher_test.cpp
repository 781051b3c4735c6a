// Outside programs started on their own: in the folder asked for, with the arguments given,
// in a session of their own, and a program that cannot be started is reported.
#include "platform/program_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// What the started shell writes into the pipe: its folder, its arguments, its process and
// session numbers. Reading waits for the writer, not for a clock.
QStringList linesFromStartedShell(const QString& folder, const QString& pipe, const QStringList& arguments) {
    const QString script = QStringLiteral("{ pwd; echo \"$1|$2\"; echo $$; cut -d' ' -f6 /proc/$$/stat; } > \"$0\"");
    if (!StartDetached(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, pipe} + arguments,
                       folder))
        return {};
    QFile in(pipe);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(ProgramLauncher, StartsInTheFolderWithTheArgumentsInASessionOfItsOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("out"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("작업 폴더"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QStringList lines =
        linesFromStartedShell(folder, pipe, {QStringLiteral("한 글"), QStringLiteral("a\"b")});
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(QDir(lines.at(0)).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(lines.at(1), QStringLiteral("한 글|a\"b"));
    EXPECT_EQ(lines.at(2), lines.at(3));   // it leads a session of its own
}

TEST(ProgramLauncher, AProgramThatCannotStartIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile notRunnable(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(notRunnable.open(QIODevice::WriteOnly));
    notRunnable.close();
    const QString cases[] = {dir.filePath(QStringLiteral("missing")), notRunnable.fileName(),
                             QStringLiteral("velmor-no-such-program-on-the-path")};
    for (const QString& program : cases)
        EXPECT_FALSE(StartDetached(program, {}, dir.path())) << program.toStdString();
    // A folder that does not exist stops the start as well.
    EXPECT_FALSE(StartDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")},
                               dir.filePath(QStringLiteral("no-folder"))));
}

} // namespace
