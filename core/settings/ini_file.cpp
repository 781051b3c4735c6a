#include "core/settings/ini_file.h"
#include "core/settings/ini_batch.h"
#include "core/settings/ini_reading.h"

#include "core/text/codepage.h"
#include "core/text/integer_text.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

IniFile* g_IniFile = nullptr;

// Named rather than anonymous: IniBatch's edits, declared in the header, hold a Document.
namespace ini_text {

struct Line {
    enum Kind { Other, Section, Entry };
    QByteArray raw; // the line as it stands in the file, without its line break
    QByteArray eol; // its own line break ("" for one added here: the file's usual break)
    Kind kind = Other;
    QString name;  // section or key name, trimmed
    QString value; // entries only: trimmed, enclosing quotes dropped
};

QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

Line parseLine(const QByteArray& raw, const QString& decoded) {
    Line line;
    line.raw = raw;
    const QString text = decoded.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        line.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return line;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (text.startsWith(QLatin1Char(';')) || eq <= 0)
        return line;
    line.kind = Line::Entry;
    line.name = text.left(eq).trimmed();
    line.value = unquoted(text.mid(eq + 1).trimmed());
    return line;
}

Line parseLine(const QByteArray& raw) {
    return parseLine(raw, cp949::decode(raw));
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The new contents go to a file beside the old one that then takes its name, so a reader
// (or a crash) sees the old file or the new one, never half of one. Unlike a saving that
// waits for the disk, this leaves the flushing to the system, as the profile functions do:
// a start-up writes a few hundred keys one by one, and waiting for the disk on each took
// seconds on a busy machine. Where no file can be made beside it, the file is written in place.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeInPlace(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

bool replaceFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return false;
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    // Named by process and thread, so two writers never share one.
    const QString temporary = target + QStringLiteral(".~%1.%2")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(quintptr(QThread::currentThreadId()));
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return writeInPlace(target, bytes);
    if (info.exists())
        f.setPermissions(QFile::permissions(target));
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (written && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

// One reading of the file; edits change lines in place and save the whole again.
class Document {
public:
    explicit Document(const QString& path) : Document(path, readFile(path), true) {}

    // The file as these bytes would read (which it holds, when read from the disk).
    Document(const QString& path, const QByteArray& all, bool fromDisk = false)
        : path_(path), onDisk_(fromDisk ? all : QByteArray()) {
        if (all.isEmpty())
            return;
        if (!all.contains("\r\n") && all.contains('\n'))
            eol_ = "\n";
        // One decoding for the whole file: a line feed byte is never part of a CP949
        // character, so the decoded lines pair up with the raw ones (unless broken bytes
        // upset the count; then each line is decoded alone).
        QList<QByteArray> raws = all.split('\n');
        const QStringList texts = cp949::decode(all).split(QLatin1Char('\n'));
        const bool paired = texts.size() == raws.size();
        endsWithBreak_ = all.endsWith('\n');
        if (endsWithBreak_)
            raws.removeLast();
        for (qsizetype i = 0; i < raws.size(); ++i) {
            QByteArray& raw = raws[i];
            const bool cr = raw.endsWith('\r');
            if (cr)
                raw.chop(1);
            lines_.append(parseLine(raw, paired ? texts[i] : cp949::decode(raw)));
            // The last line of a file without a final break takes the usual one if a line follows.
            const bool last = i + 1 == raws.size() && !endsWithBreak_;
            lines_.back().eol = last ? QByteArray() : cr ? QByteArray("\r\n") : QByteArray("\n");
        }
    }

    // Index of the first header of the section, -1 when there is none.
    qsizetype sectionHeader(const QString& section) const {
        for (qsizetype i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == Line::Section && sameName(lines_[i].name, section))
                return i;
        return -1;
    }

    // Index just past the section's last line (the next header or the end).
    qsizetype sectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < lines_.size() && lines_[i].kind != Line::Section)
            ++i;
        return i;
    }

    qsizetype entry(const QString& section, const QString& ident) const {
        const qsizetype header = sectionHeader(section);
        if (header < 0)
            return -1;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (lines_[i].kind == Line::Entry && sameName(lines_[i].name, ident))
                return i;
        return -1;
    }

    const Line& line(qsizetype at) const { return lines_[at]; }
    const QString& path() const { return path_; }

    QList<const Line*> entries(const QString& section) const {
        QList<const Line*> out;
        const qsizetype header = sectionHeader(section);
        if (header < 0)
            return out;
        QStringList seen;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line& l = lines_[i];
            if (l.kind != Line::Entry || seen.contains(l.name, Qt::CaseInsensitive))
                continue;
            seen.append(l.name);
            out.append(&l);
        }
        return out;
    }

    QStringList sections() const {
        QStringList out;
        for (const Line& l : lines_)
            if (l.kind == Line::Section && !out.contains(l.name, Qt::CaseInsensitive))
                out.append(l.name);
        return out;
    }

    void setEntry(const QString& section, const QString& ident, const QString& value) {
        const qsizetype at = entry(section, ident);
        if (at >= 0) {
            const QByteArray eol = lines_[at].eol;
            lines_[at] = parseLine(cp949::encode(lines_[at].name + QLatin1Char('=') + value));
            lines_[at].eol = eol;
            return;
        }
        const Line added = parseLine(cp949::encode(ident + QLatin1Char('=') + value));
        qsizetype header = sectionHeader(section);
        if (header < 0) {
            lines_.append(parseLine(cp949::encode(QLatin1Char('[') + section + QLatin1Char(']'))));
            lines_.append(added);
            return;
        }
        // After the section's last entry, so blank lines and comments before the next section stay there.
        qsizetype insertAt = header + 1;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (lines_[i].kind == Line::Entry)
                insertAt = i + 1;
        lines_.insert(insertAt, added);
    }

    bool removeSection(const QString& section) {
        const qsizetype header = sectionHeader(section);
        if (header < 0)
            return false;
        lines_.remove(header, sectionEnd(header) - header);
        return true;
    }

    bool removeEntry(const QString& section, const QString& ident) {
        const qsizetype at = entry(section, ident);
        if (at < 0)
            return false;
        lines_.remove(at);
        return true;
    }

    QByteArray bytes() const {
        QByteArray out;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            out += lines_[i].raw;
            if (i + 1 < lines_.size() || endsWithBreak_)
                out += lines_[i].eol.isEmpty() ? eol_ : lines_[i].eol;
        }
        return out;
    }

    // Writes the file, unless it already holds exactly these bytes and could be written: a
    // start-up that writes back the values it read changes nothing on the disk.
    bool save() const {
        const QByteArray out = bytes();
        if (!onDisk_.isEmpty() && out == onDisk_ && QFileInfo(path_).isWritable())
            return true;
        return replaceFile(path_, out);
    }
    // The same file read again from bytes in memory: it still compares with what the disk holds.
    void rereadFrom(const QByteArray& all) {
        const QByteArray onDisk = onDisk_;
        *this = Document(path_, all);
        onDisk_ = onDisk;
    }

private:
    QString path_;
    QByteArray onDisk_;     // what the file held when it was read; empty when not read from it
    QList<Line> lines_;
    QByteArray eol_ = "\r\n";
    bool endsWithBreak_ = true;
};

// The readings held by IniReading on this thread, by file name. A held reading is used while
// the file's size, modification time and inode are those it was read with; a write through
// this code forgets it outright, since a rewrite within one tick of the clock may keep them.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stampOf(const QString& path) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    return stamp;
}

struct HeldReading {
    QString path;
    int holders = 0;
    FileStamp stamp;
    std::shared_ptr<const Document> doc;
};

thread_local QList<HeldReading> t_heldReadings;

HeldReading* heldReading(const QString& path) {
    for (HeldReading& held : t_heldReadings)
        if (held.path == path)
            return &held;
    return nullptr;
}

std::shared_ptr<const Document> readDocument(const QString& path) {
    HeldReading* held = heldReading(path);
    if (!held)
        return std::make_shared<const Document>(path);
    // Stamped before the reading, so a change made while it is read shows at the next read.
    const FileStamp stamp = stampOf(path);
    if (!held->doc || !(stamp == held->stamp)) {
        held->doc = std::make_shared<const Document>(path);
        held->stamp = stamp;
    }
    return held->doc;
}

void forgetReading(const QString& path) {
    if (HeldReading* held = heldReading(path))
        held->doc.reset();
}

QString firstLine(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i)
        if (value.at(i) == QLatin1Char('\r') || value.at(i) == QLatin1Char('\n'))
            return value.left(i);
    return value;
}

} // namespace ini_text

using namespace ini_text;

IniFile::IniFile(const QString& fileName) : fileName_(fileName) {}

bool IniFile::fileExists() const {
    return QFileInfo(fileName_).isFile();
}

QString IniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    const auto doc = readDocument(fileName_);
    const qsizetype at = doc->entry(section, ident);
    return at < 0 ? defaultValue : doc->line(at).value;
}

int IniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    return parseIntegerText(ReadString(section, ident, QString())).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    Document doc(fileName_);
    doc.setEntry(section, ident, firstLine(value));
    forgetReading(fileName_);
    return doc.save();
}

bool IniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    return WriteString(section, ident, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    return WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const {
    return !readDocument(fileName_)->entries(section).isEmpty();
}

bool IniFile::ValueExists(const QString& section, const QString& ident) const {
    return readDocument(fileName_)->entry(section, ident) >= 0;
}

QStringList IniFile::ReadSections() const {
    return readDocument(fileName_)->sections();
}

QStringList IniFile::ReadSection(const QString& section) const {
    const auto doc = readDocument(fileName_);
    QStringList out;
    for (const Line* l : doc->entries(section))
        out.append(l->name);
    return out;
}

QStringList IniFile::ReadSectionValues(const QString& section) const {
    const auto doc = readDocument(fileName_);
    QStringList out;
    for (const Line* l : doc->entries(section))
        out.append(l->name + QLatin1Char('=') + l->value);
    return out;
}

bool IniFile::EraseSection(const QString& section) {
    Document doc(fileName_);
    forgetReading(fileName_);
    return !doc.removeSection(section) || doc.save();
}

bool IniFile::DeleteKey(const QString& section, const QString& ident) {
    Document doc(fileName_);
    forgetReading(fileName_);
    return !doc.removeEntry(section, ident) || doc.save();
}

struct IniBatch::Edits {
    explicit Edits(const QString& path) : doc(path) {}
    Document doc;
    bool changed = false;
};

IniBatch::IniBatch(const IniFile& ini) : edits_(std::make_unique<Edits>(ini.fileName())) {}

IniBatch::~IniBatch() = default;

void IniBatch::WriteString(const QString& section, const QString& ident, const QString& value) {
    edits_->doc.setEntry(section, ident, firstLine(value));
    edits_->changed = true;
}

void IniBatch::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

void IniBatch::EraseSection(const QString& section) {
    Document& doc = edits_->doc;
    if (!doc.removeSection(section))
        return;
    edits_->changed = true;
    // What is left is read again, as the next single call would read the file: the lines
    // removed may have been the last with a CR LF, or all of them.
    doc.rereadFrom(doc.bytes());
}

bool IniBatch::commit() {
    if (!edits_->changed)
        return true;
    forgetReading(edits_->doc.path());
    if (!edits_->doc.save())
        return false;
    edits_->changed = false;
    return true;
}

IniReading::IniReading(const IniFile& ini) : fileName_(ini.fileName()) {
    if (HeldReading* held = heldReading(fileName_))
        ++held->holders;
    else
        t_heldReadings.append({fileName_, 1, {}, {}});
}

IniReading::~IniReading() {
    for (qsizetype i = 0; i < t_heldReadings.size(); ++i)
        if (t_heldReadings[i].path == fileName_ && --t_heldReadings[i].holders == 0) {
            t_heldReadings.remove(i);
            return;
        }
}
