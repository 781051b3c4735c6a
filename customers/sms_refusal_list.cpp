/*
 * Reads refusal files into lines, keeps them in a sorted form and cuts them into hash sets that
 * answer whether a number is refused. Headers are ordinary lines, and the scheme rests on text
 * order: "0101" sorts before "01012345678", so each header lands in front of its numbers. Lists
 * that are merged or extended must therefore pass through sortedUnique before
 * RefusalSections::cut. sectionOf has to pick the same section for a number as its place in the
 * sorted list does.
 */
#include "customers/sms_refusal_list.h"

#include "core/text/codepage.h"

#include <QFile>
#include <algorithm>

namespace sms {

const char* const kRefusalFileName = "SMS_NOT_ARGEE.TXT";
const char* const kCarrierRefusalName = "NOT_SMS_KT.TXT";
const char* const kAdRefusalName = "Zezaduzuraze.TXT";

namespace {

const QString kFirstHeader = QStringLiteral("0100");

QStringList withoutDashes(QStringList lines) {
    for (QString& line : lines)
        line.remove(QLatin1Char('-'));
    return lines;
}

} // namespace

const QStringList& refusalHeaders() {
    // A header's position here is its section index, which sectionOf computes independently;
    // changing the order or number of headers means changing both, along with the array size.
    static const QStringList headers = {
        QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0103"),
        QStringLiteral("0104"), QStringLiteral("0105"), QStringLiteral("0106"), QStringLiteral("0107"),
        QStringLiteral("0108"), QStringLiteral("0109"), QStringLiteral("0110"), QStringLiteral("0160"),
        QStringLiteral("0170"), QStringLiteral("0180"), QStringLiteral("0190"), QStringLiteral("0200")};
    return headers;
}

bool isRefusalHeader(const QString& line) {
    return refusalHeaders().contains(line);
}

QStringList readRefusalFile(const QString& path, bool* exists) {
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = open;
    if (!open)
        return {};
    QString text = cp949::decode(file.readAll());
    // CR LF is folded first, as turning each CR into a break of its own would add an empty line
    // after every entry.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The break after the last entry leaves one empty piece. Only that one goes, so blank lines
    // further up survive; an empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeRefusalFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    // Opening discards the old contents, so the caller has to pass the complete list.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    const QByteArray bytes = cp949::encode(text);
    // A short write also counts as failure, measured in encoded bytes rather than characters.
    return file.write(bytes) == bytes.size();
}

QStringList loadMainRefusalFile(const QString& path) {
    bool exists = false;
    QStringList lines = readRefusalFile(path, &exists);
    const bool dashed = std::any_of(lines.cbegin(), lines.cend(),
                                    [](const QString& line) { return line.contains(QLatin1Char('-')); });
    // A file without dashes is not rewritten.
    if (exists && dashed) {
        lines = withoutDashes(lines);
        writeRefusalFile(path, lines);
    }
    return lines;
}

QString refusalEntry(const QString& text) {
    QString entry = text;
    entry.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return entry.trimmed();
}

QStringList sortedUnique(QStringList lines) {
    lines.removeAll(QString());
    std::sort(lines.begin(), lines.end());
    // unique drops only equal neighbours, so the sort has to come first.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

QStringList withEntriesAdded(const QStringList& list, const QStringList& added) {
    QStringList lines = list;
    for (const QString& text : added)
        lines.append(refusalEntry(text));
    // Only the first header is tested. Adding all sixteen is harmless when some are present,
    // because the next step removes the doubles.
    if (!lines.contains(kFirstHeader))
        lines += refusalHeaders();
    lines = sortedUnique(lines);
    // The binary search needs the sorted list. "0021234567" sorts before "0100" and is dropped,
    // while "0100" itself stays.
    lines.erase(lines.begin(), std::lower_bound(lines.begin(), lines.end(), kFirstHeader));
    return lines;
}

QStringList withEntriesRemoved(const QStringList& list, const QStringList& removed) {
    const QSet<QString> gone(removed.cbegin(), removed.cend());
    QStringList lines;
    // Filtering in the original order keeps a sorted list sorted without another sort.
    for (const QString& line : list)
        if (isRefusalHeader(line) || !gone.contains(line))
            lines.append(line);
    return lines;
}

RefusalSections RefusalSections::cut(const QStringList& lines) {
    RefusalSections result;
    // Lines ahead of the first header belong to no section and are skipped.
    int current = -1;
    for (const QString& line : lines) {
        if (isRefusalHeader(line)) {
            // "0200" closes the last section and opens none.
            const int index = int(refusalHeaders().indexOf(line));
            current = index < 15 ? index : -1;
            continue;
        }
        if (current >= 0)
            result.sections_[size_t(current)].insert(line);
    }
    return result;
}

int RefusalSections::sectionOf(const QString& number) {
    bool ok = false;
    const int prefix = number.left(4).toInt(&ok);
    // The length test matters because "101" would otherwise read as 101 and be taken for prefix
    // 0101.
    if (!ok || number.size() < 4)
        return -1;
    if (prefix >= 100 && prefix <= 109)
        return prefix - 100;
    // There are no headers 0111 to 0119, so such numbers sort into the lines after "0110", index
    // 10.
    if (prefix >= 110 && prefix <= 119)
        return 10;
    if (prefix >= 160 && prefix <= 199)
        return 11 + (prefix - 160) / 10;
    return -1;
}

bool RefusalSections::contains(const QString& number) const {
    const int section = sectionOf(number);
    // Whole strings are compared, so the number must be written without dashes, like the entries.
    return section >= 0 && sections_[size_t(section)].contains(number);
}

bool RefusalLists::refuses(const QString& number) const {
    return main.contains(number) || (useAdvertising && advertising.contains(number));
}

RefusalLists loadRefusalLists(const QString& databaseFolder, bool advertisingFlag) {
    RefusalLists lists;
    // File names are appended directly, so the folder must end in a separator.
    QStringList lines = loadMainRefusalFile(databaseFolder + QLatin1String(kRefusalFileName));
    lines += withoutDashes(readRefusalFile(databaseFolder + QLatin1String(kCarrierRefusalName)));
    // The second file's lines were appended behind the first file's headers; sorting moves each
    // one under its own header before the cut.
    lists.main = RefusalSections::cut(sortedUnique(lines));
    lists.useAdvertising = advertisingFlag;
    if (advertisingFlag)
        lists.advertising = RefusalSections::cut(readRefusalFile(databaseFolder + QLatin1String(kAdRefusalName)));
    return lists;
}

} // namespace sms
