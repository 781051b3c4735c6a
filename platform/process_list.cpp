#include "platform/process_list.h"

#include <QByteArrayView>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The kernel keeps only this many characters of a process name.
constexpr int kCommLength = 15;

// A small file of /proc read whole into `buffer` (a stat line, a command line cut at the
// buffer's end): the bytes read, -1 when it cannot be read (its process ended meanwhile). Read
// with plain system calls: the start scans every process each time it waits for the map
// updater, a few hundred files.
qsizetype readSmall(const char* path, char* buffer, size_t size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    size_t taken = 0;
    while (taken < size) {
        const ssize_t n = ::read(fd, buffer + taken, size - taken);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        taken += size_t(n);
    }
    ::close(fd);
    return qsizetype(taken);
}

// "pid (name) state ...": the name may itself hold blanks and parentheses.
bool parseStat(QByteArrayView stat, QString& name, char& state) {
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= stat.size())
        return false;
    name = QString::fromUtf8(stat.sliced(open + 1, close - open - 1));
    state = stat.at(close + 2);
    return true;
}

// A name cut by the kernel is completed from the program name the process was started with.
QString fullName(const char* procDir, const QString& shortName) {
    if (shortName.size() < kCommLength)
        return shortName;
    char path[64];
    std::snprintf(path, sizeof path, "%s/cmdline", procDir);
    char cmdline[4096];
    const qsizetype size = readSmall(path, cmdline, sizeof cmdline);
    const QByteArrayView line(cmdline, qMax<qsizetype>(size, 0));
    const qsizetype end = line.indexOf('\0');
    const QString argv0 = QFileInfo(QString::fromUtf8(end < 0 ? line : line.first(end))).fileName();
    return argv0.startsWith(shortName) ? argv0 : shortName;
}

bool allDigits(const char* name) {
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

} // namespace

QStringList runningProcessNames() {
    QStringList names;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return names;
    char dir[64];
    char path[80];
    char stat[1024];
    while (const dirent* entry = ::readdir(proc)) {
        if (!allDigits(entry->d_name) || std::strlen(entry->d_name) > 20)
            continue;
        std::snprintf(dir, sizeof dir, "/proc/%s", entry->d_name);
        std::snprintf(path, sizeof path, "%s/stat", dir);
        const qsizetype size = readSmall(path, stat, sizeof stat);
        QString name;
        char state = 0;
        if (size <= 0 || !parseStat(QByteArrayView(stat, size), name, state))
            continue;   // gone meanwhile
        if (state == 'Z' || state == 'X')
            continue;
        names.append(fullName(dir, name));
    }
    ::closedir(proc);
    return names;
}
