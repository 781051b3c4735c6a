#include "core/master/map_files.h"

#include "core/files/daily_log.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/master/map_search_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <vector>

std::array<QStringList, kMapSlotCount> g_MapLines;
std::array<QStringList, kMapSlotCount> g_MapSigungu;
std::array<QStringList, kMapSlotCount> g_MapEmd;
std::array<QStringList, kMapSlotCount> g_MapRi;
std::array<QStringList, kMapSlotCount> g_MapBunji;
std::array<QStringList, kMapSlotCount> g_MapPlace;
std::array<QStringList, kMapSlotCount> g_MapRoad;
std::array<QStringList, kMapSlotCount> g_MapBldg;
std::array<QStringList, kMapSlotCount> g_MapX;
std::array<QStringList, kMapSlotCount> g_MapY;

namespace {

const QChar kSeparator = u'\u2502';

std::array<std::array<QStringList, kMapSlotCount>*, kMapFieldCount> fieldLists() {
    return {&g_MapSigungu, &g_MapEmd,  &g_MapRi, &g_MapBunji, &g_MapPlace,
            &g_MapRoad,    &g_MapBldg, &g_MapX,  &g_MapY};
}

// District, dong, village, road and building number repeat from line to line: one string
// each keeps a large file's memory down. Fields that hardly repeat stop being pooled.
class FieldPool {
public:
    QString take(QStringView text) {
        if (text == last_) // the common case: the same district, dong or road as the line before
            return last_;
        QString s = text.toString();
        if (!full_) {
            const auto it = pool_.constFind(s);
            if (it != pool_.constEnd())
                s = *it;
            else if (pool_.size() >= kLimit)
                full_ = true;
            else
                pool_.insert(s);
        }
        last_ = s;
        return s;
    }

private:
    static constexpr qsizetype kLimit = 4096;
    QSet<QString> pool_;
    QString last_;
    bool full_ = false;
};

constexpr bool kPooled[kMapFieldCount] = {true, true, true, false, false, true, true, false, false};

// Cuts a line at every separator as SplitText does; false when it has fewer than nine
// fields. Fields after the ninth are ignored.
bool splitLine(QStringView line, std::array<QStringView, kMapFieldCount>& fields) {
    qsizetype start = 0;
    int n = 0;
    for (qsizetype i = 0; i < line.size() && n < kMapFieldCount - 1; ++i) {
        if (line[i] == kSeparator) {
            fields[std::size_t(n++)] = line.mid(start, i - start);
            start = i + 1;
        }
    }
    if (n < kMapFieldCount - 1)
        return false;
    const qsizetype end = line.indexOf(kSeparator, start);
    fields[kMapFieldCount - 1] = line.mid(start, end < 0 ? line.size() - start : end - start);
    return true;
}

struct CachedMap {
    QString path;
    QDateTime modified;
    qint64 size = 0;
    TMapFile file;
    std::shared_ptr<const MapSearchText> text;
};

std::vector<CachedMap>& mapCache() {
    static std::vector<CachedMap> cache;
    return cache;
}

// What each slot's last load gave it, to know whether its lists are still that file's.
struct SlotSearch {
    std::shared_ptr<const MapSearchText> text;
    std::array<const QString*, 5> searchedData{}; // village, parcel, place, road, building
};

std::array<const QString*, 5> searchedData(std::size_t slot) {
    return {g_MapRi[slot].constData(), g_MapBunji[slot].constData(), g_MapPlace[slot].constData(),
            g_MapRoad[slot].constData(), g_MapBldg[slot].constData()};
}
std::array<SlotSearch, kMapSlotCount> g_slotSearch;

// A cached file that no slot holds any more is dropped, so the cache never keeps an area
// alive that every window has left.
void dropUnusedFiles() {
    auto& cache = mapCache();
    std::erase_if(cache,
                  [](const CachedMap& m) { return m.file.lines.isEmpty() || m.file.lines.isDetached(); });
}

const CachedMap* cachedFile(const QString& path, const QString& kind) {
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto& cache = mapCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->path != path)
            continue;
        if (it->modified == modified && it->size == size && it->text->kind() == kind)
            return &*it;
        cache.erase(it); // rewritten on disk: read again
        break;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    CachedMap entry;
    entry.path = path;
    entry.modified = modified;
    entry.size = size;
    entry.file = parseMapFile(f.readAll());
    const auto& fl = entry.file.fields;
    entry.text = std::make_shared<const MapSearchText>(kind, fl[2], fl[3], fl[4], fl[5], fl[6]);
    cache.push_back(std::move(entry));
    return &cache.back();
}

void logLoadFailure(const QString& path, const QString& failure) {
    WriteDailyLog(QStringLiteral("map file ") + path + QStringLiteral(": ") + failure);
}

bool validSlot(int slot) {
    return slot >= 0 && slot < kMapSlotCount;
}

void emptySlot(int slot) {
    g_MapLines[std::size_t(slot)].clear();
    for (auto* list : fieldLists())
        (*list)[std::size_t(slot)].clear();
    g_slotSearch[std::size_t(slot)] = SlotSearch();
}

} // namespace

TMapFile parseMapFile(const QByteArray& bytes) {
    TMapFile out;
    // At most one line per line break: the lists are sized once instead of growing.
    const qsizetype most = std::max(bytes.count('\n'), bytes.count('\r')) + 1;
    out.lines.reserve(most);
    for (QStringList& field : out.fields)
        field.reserve(most);
    const QString text = cp949::decode(bytes);
    FieldPool pools[kMapFieldCount];
    std::array<QStringView, kMapFieldCount> fields;
    const QStringView all(text);
    qsizetype start = 0;
    int lineNo = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.mid(start, end - start);
        ++lineNo;
        if (!splitLine(line, fields)) {
            out.failure = QStringLiteral("line %1 has fewer than nine fields; loading stopped").arg(lineNo);
            out.lines.squeeze();
            for (QStringList& field : out.fields)
                field.squeeze();
            break;
        }
        out.lines.append(line.toString());
        for (int f = 0; f < kMapFieldCount; ++f)
            out.fields[std::size_t(f)].append(kPooled[f] ? pools[f].take(fields[std::size_t(f)])
                                                         : fields[std::size_t(f)].toString());
        start = end + 1;
        if (end < all.size() && all[end] == u'\r' && start < all.size() && all[start] == u'\n')
            ++start; // CR LF is one line end
    }
    return out;
}

QString mapFilePath(const QString& areaCode, const QString& kind) {
    QString name;
    if (kind == QLatin1String("1"))
        name = areaCode + QStringLiteral(".dong");
    else if (kind == QLatin1String("2"))
        name = areaCode + QStringLiteral(".dolo");
    else
        return QString();
    const QString folder = g_ProgramPath + QStringLiteral("map/");
    if (QFile::exists(folder + name))
        return folder + name;
    // The updater's files come from a system where names ignore case.
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return folder + name;
}

void clearMapSlot(int slot) {
    if (!validSlot(slot))
        return;
    emptySlot(slot);
    dropUnusedFiles();
}

int loadMapSlot(int slot, const QString& areaCode, const QString& kind) {
    if (!validSlot(slot))
        return 0;
    // The cache is pruned only after the load, so choosing the same area again reads nothing.
    emptySlot(slot);
    const QString path = mapFilePath(areaCode, kind);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        dropUnusedFiles();
        return 0;
    }
    const CachedMap* cached = cachedFile(path, kind);
    if (!cached) {
        logLoadFailure(path, QStringLiteral("cannot be read"));
        dropUnusedFiles();
        return 0;
    }
    const std::size_t s = std::size_t(slot);
    g_MapLines[s] = cached->file.lines;
    const auto lists = fieldLists();
    for (int f = 0; f < kMapFieldCount; ++f)
        (*lists[std::size_t(f)])[s] = cached->file.fields[std::size_t(f)];
    g_slotSearch[s] = SlotSearch{cached->text, searchedData(s)};
    if (!cached->file.failure.isEmpty())
        logLoadFailure(path, cached->file.failure);
    const int loaded = int(g_MapLines[s].size());
    dropUnusedFiles();
    return loaded;
}

std::shared_ptr<const MapSearchText> mapSlotSearchText(int slot, const QString& kind) {
    if (!validSlot(slot))
        return nullptr;
    const SlotSearch& held = g_slotSearch[std::size_t(slot)];
    // Lists changed since the load (written to, or replaced) are searched as they are now.
    if (!held.text || held.text->kind() != kind || held.searchedData != searchedData(std::size_t(slot)) ||
        held.text->lineCount() != g_MapBunji[std::size_t(slot)].size())
        return nullptr;
    return held.text;
}

int mapFileCacheSize() {
    return int(mapCache().size());
}

namespace {
QString fieldAt(const QStringList& list, int i) { return i >= 0 && i < list.size() ? list.at(i) : QString(); }
} // namespace

MapAddress mapSlotAddress(int slot, int line) {
    if (slot < 0 || slot >= kMapSlotCount)
        return {};
    const std::size_t s = std::size_t(slot);
    return {fieldAt(g_MapSigungu[s], line), fieldAt(g_MapEmd[s], line),   fieldAt(g_MapRi[s], line),
            fieldAt(g_MapBunji[s], line),   fieldAt(g_MapPlace[s], line), fieldAt(g_MapRoad[s], line),
            fieldAt(g_MapBldg[s], line),    fieldAt(g_MapX[s], line),     fieldAt(g_MapY[s], line)};
}

QStringList detailGridRow(const QString& kind, const MapAddress& a) {
    const bool road = kind == QLatin1String("2");
    return {road ? a.road : a.village,
            road ? a.building : a.parcel,
            a.place,
            a.x,
            a.y,
            QString(),
            a.district,
            a.dong,
            road ? a.village : a.road,
            road ? a.parcel : a.building};
}

MapAddress addressOfDetailGridRow(const QString& kind, const QStringList& row) {
    const bool road = kind == QLatin1String("2");
    MapAddress a;
    a.district = fieldAt(row, 6);
    a.dong = fieldAt(row, 7);
    a.village = fieldAt(row, road ? 8 : 0);
    a.parcel = fieldAt(row, road ? 9 : 1);
    a.place = fieldAt(row, 2);
    a.road = fieldAt(row, road ? 0 : 8);
    a.building = fieldAt(row, road ? 1 : 9);
    a.x = fieldAt(row, 3);
    a.y = fieldAt(row, 4);
    return a;
}
