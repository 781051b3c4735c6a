#pragma once
// The PC's SMS refusal lists in the folder "DATABASE\": CP949 text files, one entry a line,
// sorted as text without duplicates. Sixteen header lines ("0100" .. "0190", "0200") cut the
// sorted list into sections by the numbers' first four digits, so the preview looks a number
// up only among the entries of its own prefix.
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

namespace sms {

// The sixteen headers in file order; "0200" only closes the last section.
const QStringList& refusalHeaders();
bool isRefusalHeader(const QString& line);

// The lines of a refusal file; empty (and exists false) when the file is missing or cannot
// be read.
QStringList readRefusalFile(const QString& path, bool* exists = nullptr);
// Writes the lines, CR LF after each; false when the file cannot be written.
bool writeRefusalFile(const QString& path, const QStringList& lines);

// "SMS_NOT_ARGEE.TXT" as the window loads it: when it holds a "-", every "-" is removed and
// the file written back.
QStringList loadMainRefusalFile(const QString& path);

// A typed or imported number as an entry: digits and whatever else, without "-" and blanks.
QString refusalEntry(const QString& text);
// Sorted as text, without duplicates and without empty lines.
QStringList sortedUnique(QStringList lines);
// The list after entries were added: the headers when "0100" is missing, and no line that
// sorts before "0100" (such a line stands in no section and would never be found).
QStringList withEntriesAdded(const QStringList& list, const QStringList& added);
// The list without the chosen entries; the headers always stay.
QStringList withEntriesRemoved(const QStringList& list, const QStringList& removed);

// The fifteen sections of a list: each the lines after its header up to the next header.
class RefusalSections {
public:
    RefusalSections() = default;
    static RefusalSections cut(const QStringList& lines);

    // The section of a number by its first four digits, -1 for none: 0100-0109 by the fourth
    // digit, 0110-0119 in "0110", then 016x, 017x, 018x, 019x.
    static int sectionOf(const QString& number);
    // Whether the number stands as a whole line in its section. The whole section is searched
    // for every number: the recipients come sorted by sender, not by number.
    bool contains(const QString& number) const;
    int sectionSize(int section) const { return int(sections_[size_t(section)].size()); }

private:
    std::array<QSet<QString>, 15> sections_;
};

// The refusal texts of the preview from the folder: "SMS_NOT_ARGEE.TXT" (dashes removed and
// the file rewritten when it held any) merged with "NOT_SMS_KT.TXT" (dashes removed); with the
// advertising flag, also "Zezaduzuraze.TXT" as it stands. A missing file refuses nothing.
struct RefusalLists {
    RefusalSections main;
    RefusalSections advertising;
    bool useAdvertising = false;

    bool refuses(const QString& number) const;
};
RefusalLists loadRefusalLists(const QString& databaseFolder, bool advertisingFlag);

extern const char* const kRefusalFileName;     // "SMS_NOT_ARGEE.TXT"
extern const char* const kCarrierRefusalName;  // "NOT_SMS_KT.TXT"
extern const char* const kAdRefusalName;       // "Zezaduzuraze.TXT"

} // namespace sms
