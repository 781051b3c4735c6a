/*
 * Writes a DesktopEntry as a freedesktop .desktop file. The text is built whole in memory, with
 * values escaped on the way in, and then saved in one step, so a failed write leaves an existing
 * file as it was. The result is false when the file cannot be opened, written or committed.
 */
#include "utilbox/desktop_entry.h"

#include <QFile>
#include <QSaveFile>

namespace utilbox {

namespace {

// Values of type string: backslash and line breaks escaped.
QString escapedValue(QString value) {
    // Backslashes go first; later, this would double the ones that the replacements below insert.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return value;
}

// One argument of Exec in double quotes, its reserved characters escaped.
QString quotedArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

QString execLine(const DesktopEntry& entry) {
    // Only the target is quoted; the arguments are appended as given, so they must already be
    // quoted where needed. Quoting comes before value escaping, so a backslash in the target is
    // doubled twice and ends up as four.
    QString exec = quotedArgument(entry.target);
    if (!entry.arguments.isEmpty())
        exec += QLatin1Char(' ') + entry.arguments;
    // "%" starts a field code in Exec; a literal one is doubled.
    return escapedValue(exec.replace(QLatin1Char('%'), QStringLiteral("%%")));
}

} // namespace

bool writeDesktopEntry(const DesktopEntry& entry, const QString& path) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + escapedValue(entry.name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + escapedValue(entry.comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + execLine(entry) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + escapedValue(entry.workingFolder) + QLatin1Char('\n');
    if (!entry.iconFile.isEmpty())
        text += QStringLiteral("Icon=") + escapedValue(entry.iconFile) + QLatin1Char('\n');
    // Keys starting with X- are the format's place for extensions.
    text += QStringLiteral("X-Utilbox-IconIndex=") + QString::number(entry.iconIndex) + QLatin1Char('\n');
    text += QStringLiteral("X-Utilbox-HotKey=") + QString::number(entry.hotKey) + QLatin1Char('\n');
    text += QStringLiteral("X-Utilbox-ShowCommand=") + QString::number(entry.showCommand) + QLatin1Char('\n');

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // Without a commit QSaveFile discards its temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // Done after the commit, when the new file is in place under this path.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return true;
}

} // namespace utilbox
