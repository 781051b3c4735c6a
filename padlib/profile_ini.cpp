/*
 * Reads and writes single keys of an INI file in the Korean code page. Each call loads the file
 * anew through readLines() and nothing is cached, so a written value is seen by the next read.
 * Both directions share sectionOf() and isKeyLine(), which makes them agree on what counts as a
 * heading or a key.
 */
#include "padlib/profile_ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace zorvpad {

namespace {

QString unquoted(const QString& value) {
    // Strips one matching pair only; the size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

QStringList readLines(const QString& file) {
    QFile ini(file);
    // A file that cannot be opened reads as empty: lookups give the fallback, and a write starts
    // from no lines.
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder("windows-949");
    QString text = decoder.decode(ini.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line break leaves an empty last element, which would otherwise grow into an extra
    // blank line with each rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The section's name when the line heads one, else a null string.
QString sectionOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // A heading without "]" runs to the end of the line, so "[SET" also names SET.
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool isKeyLine(const QString& line, const QString& key) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // "= 0" is excluded as well: a line that begins with "=" has no key.
    return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& fallback) {
    bool inSection = false;
    for (const QString& line : readLines(file)) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Only the first "=" separates, so "A=b=c" yields "b=c". The first match wins, and a key
        // with an empty value returns that, not the fallback.
        if (inSection && isKeyLine(line, key))
            return unquoted(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
    }
    return fallback;
}

bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value) {
    QStringList lines = readLines(file);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionAt = -1;
    qsizetype insertAt = -1; // after the section's last non-blank line
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull()) {
            // The next heading ends the search, so only the first section of that name is changed.
            if (sectionAt >= 0)
                break;
            // Starting insertAt at the heading puts the key right below it when the section is
            // empty.
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = insertAt = i;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (isKeyLine(lines[i], key)) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            insertAt = i;
        }
    }
    if (!done && sectionAt >= 0) {
        // With the heading at 0, a key at 1 and a blank line at 2, the entry goes in at 2, ahead
        // of the blank line.
        lines.insert(insertAt + 1, entry);
    } else if (!done) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    }
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed
    // write leaves the old contents in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder encoder("windows-949");
    out.write(encoder.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return out.commit();
}

} // namespace zorvpad
