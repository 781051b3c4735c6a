/*
 * Turns the text of a user's menu rights into flags by position, and maps menu codes and user
 * levels through two constant tables. A rights text is cut at "/" and then at ",", each entry is
 * parsed into a position and a flag, and the code table supplies the position. Building the whole
 * flag string and reading a single flag share that parser, so both skip the same malformed
 * entries. Nothing here keeps state between calls.
 */
#include "demo/server/menu_table.h"

namespace server_menus {

namespace {

// Runs of consecutive codes and the position of each run's first code; 100201 does not exist.
struct CodeRun {
    int first;
    int last;
    int position;
};

// Each run's position must be the previous one plus that run's length, or two codes would share a
// position or one would be left empty. The last run ends at 96, which must stay equal to
// kPositions because flagsOf indexes its string by these positions.
constexpr CodeRun kRuns[] = {
    {10100, 10105, 1},   {20100, 20111, 7},   {30100, 30103, 19},  {30200, 30201, 23},  {30300, 30312, 25},
    {30400, 30401, 38},  {40100, 40108, 40},  {40200, 40202, 49},  {40300, 40302, 52},  {50100, 50103, 55},
    {50200, 50201, 59},  {60100, 60104, 61},  {60200, 60201, 66},  {70100, 70104, 68},  {80100, 80101, 73},
    {80200, 80201, 75},  {80300, 80301, 77},  {90100, 90101, 79},  {90200, 90203, 81},  {90300, 90302, 85},
    {100100, 100101, 88}, {100200, 100200, 90}, {100202, 100202, 91}, {110100, 110102, 92}, {120100, 120101, 95},
};

struct LevelEntry {
    int level;
    int flag;          // the character of the 12 default flags, from 1
    const char* title;
};

constexpr LevelEntry kLevels[] = {
    {10, 12, "상담원"},     {20, 11, "가맹점사용자"}, {21, 10, "가맹점관리자"}, {22, 9, "가맹점마스터"},
    {30, 8, "지사사용자"},  {31, 7, "지사관리자"},    {32, 6, "지사마스터"},    {40, 5, "총판사용자"},
    {41, 4, "총판관리자"},  {42, 3, "총판마스터"},    {70, 2, "시스템사용자"},  {71, 1, "시스템관리자"},
};

const LevelEntry* levelEntry(int level) {
    for (const LevelEntry& e : kLevels)
        if (e.level == level)
            return &e;
    return nullptr;
}

} // namespace

int positionOfCode(int code) {
    // 30305 lies in the run from 30300 at position 25, so it gives 25 + 5 = 30.
    for (const CodeRun& run : kRuns)
        if (code >= run.first && code <= run.last)
            return run.position + (code - run.first);
    return 0;
}

int codeAtPosition(int position) {
    for (const CodeRun& run : kRuns)
        if (position >= run.position && position <= run.position + (run.last - run.first))
            return run.first + (position - run.position);
    return 0;
}

QString defaultFlagFor(const QString& defaultFlags, int level) {
    const LevelEntry* e = levelEntry(level);
    // An unknown level reads the same character as level 10, the twelfth.
    const int flag = e ? e->flag : 12;
    return defaultFlags.size() >= flag ? defaultFlags.mid(flag - 1, 1) : QString();
}

bool isStoreLevel(int level) { return level >= 20 && level <= 22; }

QString levelTitle(int level) {
    const LevelEntry* e = levelEntry(level);
    return e ? QString::fromUtf8(e->title) : QString();
}

QStringList rightsEntries(const QString& rightsText) {
    QStringList entries;
    for (const QString& menu : rightsText.split(QLatin1Char('/')))
        entries += menu.split(QLatin1Char(','));
    return entries;
}

namespace {

// The position an entry sets and its flag; position 0 when it sets none.
struct EntryFlag {
    int position = 0;
    QChar flag;
};

// "0501001" splits into code 050100, read in decimal as 50100, and flag "1", giving position 55.
// Characters after the seventh are ignored.
EntryFlag entryFlag(QStringView entry) {
    if (entry.size() < 7)
        return {};
    bool ok = false;
    const int position = positionOfCode(entry.left(6).toInt(&ok));
    const QChar flag = entry.at(6);
    if (!ok || position <= 0 || (flag != QLatin1Char('1') && flag != QLatin1Char('0')))
        return {};
    return {position, flag};
}

} // namespace

QString flagsOf(const QString& rightsText) {
    QString flags(kPositions, QLatin1Char('0'));
    // A later entry overwrites an earlier one, so a closing "0" withdraws a right granted before
    // it.
    for (const QString& entry : rightsEntries(rightsText))
        if (const EntryFlag e = entryFlag(entry); e.position > 0)
            flags[e.position - 1] = e.flag;
    return flags;
}

// The position must be at least 1, since 0 is what entryFlag returns for a skipped entry.
QChar flagAt(QStringView rightsText, int position) {
    QChar flag = QLatin1Char('0');
    // The last entry naming the position decides, as in flagsOf.
    for (const QStringView menu : rightsText.tokenize(QLatin1Char('/')))
        for (const QStringView entry : menu.tokenize(QLatin1Char(',')))
            if (const EntryFlag e = entryFlag(entry); e.position == position)
                flag = e.flag;
    return flag;
}

} // namespace server_menus
