#include "platform/process_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The kernel keeps only this many characters of a process name.
constexpr int kCommLength = 15;

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// "pid (name) state ...": the name may itself hold blanks and parentheses.
bool parseStat(const QByteArray& stat, QString& name, char& state) {
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= stat.size())
        return false;
    name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    state = stat.at(close + 2);
    return true;
}

// A name cut by the kernel is completed from the program name the process was started with.
QString fullName(const QString& procDir, const QString& shortName) {
    if (shortName.size() < kCommLength)
        return shortName;
    const QByteArray cmdline = readAll(procDir + QStringLiteral("/cmdline"));
    const QString argv0 = QFileInfo(QString::fromUtf8(cmdline.left(cmdline.indexOf('\0')))).fileName();
    return argv0.startsWith(shortName) ? argv0 : shortName;
}

} // namespace

QStringList runningProcessNames() {
    QStringList names;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString dir = proc.filePath(entry);
        QString name;
        char state = 0;
        if (!parseStat(readAll(dir + QStringLiteral("/stat")), name, state))
            continue;   // gone meanwhile
        if (state == 'Z' || state == 'X')
            continue;
        names.append(fullName(dir, name));
    }
    return names;
}
