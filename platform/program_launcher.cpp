/*
 * Starts outside programs and lets a caller wait for one to end. StartProgram passes the request
 * to an installed starter if there is one, else to StartDetached with no arguments. On Linux that
 * spawns the program and leaves reaping to a detached thread; the id it hands back can go to
 * WaitForProcessEnd, which keeps Qt events running meanwhile.
 */
#include "platform/program_launcher.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;
#endif

namespace {

ProgramStarter& starter() {
    static ProgramStarter s;
    return s;
}

} // namespace

bool StartProgram(const QString& program, const QString& workingFolder) {
    if (starter())
        return starter()(program, workingFolder);
    return StartDetached(program, {}, workingFolder);
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                   qint64* startedPid) {
#ifdef Q_OS_LINUX
    QList<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.append(a.toLocal8Bit());
    // argv points into the byte arrays of args, so args must stay unchanged until the spawn call
    // has returned.
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingFolder);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child would inherit this thread's blocked signals, and an ignored SIGPIPE would stay
    // ignored after exec; both are put back to the default.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // A name with a slash is taken as a path, a bare one is looked up in PATH. The result is an
    // error number, 0 for success.
    const int failed = program.contains(QLatin1Char('/'))
                           ? posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ)
                           : posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return false;
    if (startedPid)
        *startedPid = pid;
    // Nobody waits for it but this thread, so it does not linger as a zombie once it ends.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#else
    return QProcess::startDetached(program, arguments, workingFolder, startedPid);
#endif
}

void WaitForProcessEnd(qint64 pid) {
#ifdef Q_OS_LINUX
    // A process descriptor turns readable when its process ends, whoever reaps it; one that
    // cannot be had any more belongs to a process that has ended and been reaped already.
    const int descriptor = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (descriptor < 0)
        return;
    pollfd ended{descriptor, POLLIN, 0};
    // Zero means still running. An end between this check and loop.exec() is not lost, since the
    // descriptor stays readable and the notifier fires then.
    if (poll(&ended, 1, 0) == 0) {
        QEventLoop loop;
        QSocketNotifier notifier(qintptr(descriptor), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The notifier went with the block above, so it does not outlive the descriptor it watches.
    close(descriptor);
#else
    Q_UNUSED(pid);
#endif
}

void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }
