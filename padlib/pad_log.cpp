/*
 * Appends lines to a daily file while the switch is exactly "Y". The folder and switch are globals
 * read at each line, so a change takes effect with the next one.
 */
#include "padlib/pad_log.h"

#include "padlib/pad_clock.h"

#include <QFile>

namespace zorvpad {

namespace {

QString g_folder = QStringLiteral("ZorvLog/");
QByteArray g_switch = "Y";

} // namespace

void SetLogFolder(const QString& folder) {
    g_folder = folder;
}

QString LogFolder() {
    return g_folder;
}

void SetLogSwitch(const QByteArray& value) {
    g_switch = value;
}

bool LogEnabled() {
    return g_switch == "Y";
}

void WriteLogLine(const QByteArray& text, const QString& file) {
    if (!LogEnabled())
        return;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    out.write(text + "\r\n");
}

void WriteLog(const QByteArray& event) {
    // Read once, so the line's time and the file's day agree even at midnight.
    const QDateTime now = padClock().now();
    const QByteArray time = now.toString(QStringLiteral("hh:mm:ss")).toLatin1();
    // The folder is joined as it stands and must end with a slash.
    WriteLogLine('[' + time + ']' + event, g_folder + now.toString(QStringLiteral("yyyyMMdd")) + ".txt");
}

QByteArray LogItems(std::initializer_list<QByteArray> items) {
    QByteArray line;
    for (const QByteArray& item : items)
        line += '[' + item + ']';
    return line;
}

} // namespace zorvpad
