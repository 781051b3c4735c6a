/*
 * Loads map files into per-slot lists, and turns single lines into addresses and detail-grid rows
 * and back. A load empties the slot, finds the file through the cache, points the slot's ten lists
 * at it and only then prunes the cache. The shared pointers held by those lists are the record of
 * use: once only the cache holds a file, the next pruning drops it. Search text hangs off the
 * cache entry, is built on first request, and is handed out only while the slot's searched lists
 * still read the file it was made from.
 */
#include "core/master/map_files.h"

#include "core/files/daily_log.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/master/map_search_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

// These ten arrays run in parallel: after a load, entry i of each list of a slot comes from line i
// of the same file.
std::array<MapFieldList, kMapSlotCount> g_MapLines;
std::array<MapFieldList, kMapSlotCount> g_MapSigungu;
std::array<MapFieldList, kMapSlotCount> g_MapEmd;
std::array<MapFieldList, kMapSlotCount> g_MapRi;
std::array<MapFieldList, kMapSlotCount> g_MapBunji;
std::array<MapFieldList, kMapSlotCount> g_MapPlace;
std::array<MapFieldList, kMapSlotCount> g_MapRoad;
std::array<MapFieldList, kMapSlotCount> g_MapBldg;
std::array<MapFieldList, kMapSlotCount> g_MapX;
std::array<MapFieldList, kMapSlotCount> g_MapY;

MapFieldList& MapFieldList::operator=(const QStringList& own) {
    file_.reset();
    own_ = own;
    return *this;
}

QString MapFieldList::at(qsizetype i) const {
    if (!file_)
        return own_.at(i);
    return field_ == kWholeLine ? file_->lineText(int(i)) : file_->fieldText(int(i), field_);
}

// Non-const indexing needs a QString to refer to, so on a file-backed list it turns every line
// into text first, even if the caller only reads. at() and value() leave the list on the file.
QString& MapFieldList::operator[](qsizetype i) {
    if (file_) {
        // The copy has to come before the reset, because toStringList() reads through file_.
        own_ = toStringList();
        file_.reset();
    }
    return own_[i];
}

void MapFieldList::clear() {
    file_.reset();
    own_.clear();
}

QStringList MapFieldList::toStringList() const {
    if (!file_)
        return own_;
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

// Two file-backed lists are shared when they read the same field of the same file object. A
// file-backed list and one with its own strings never are, since one of the two pointers is null.
bool MapFieldList::isSharedWith(const MapFieldList& other) const {
    if (file_ || other.file_)
        return file_ == other.file_ && field_ == other.field_;
    return own_.isSharedWith(other.own_);
}

namespace {

// The order must follow the field numbers of the file: loadMapSlot pairs position f here with
// field f, so position 3 is g_MapBunji and receives field 3.
std::array<std::array<MapFieldList, kMapSlotCount>*, kMapFieldCount> fieldLists() {
    return {&g_MapSigungu, &g_MapEmd,  &g_MapRi, &g_MapBunji, &g_MapPlace,
            &g_MapRoad,    &g_MapBldg, &g_MapX,  &g_MapY};
}

// The searchable text of a file, made when the first search needs it: a load only finds
// where the lines are.
struct SearchTextOnDemand {
    SearchTextOnDemand(const QString& kind, const std::shared_ptr<const MapFileIndex>& file)
        : kind(kind), file(file) {}
    const QString kind;
    // A shared pointer here would keep the use count above one for as long as the cache entry
    // lives, and dropUnusedFiles would never release the file.
    const std::weak_ptr<const MapFileIndex> file; // the slots' lists and the cache keep it
    std::shared_ptr<const MapSearchText> text;

    // Once built, the text is kept and returned even if the file has gone; null comes back only
    // when the file went before the first request.
    std::shared_ptr<const MapSearchText> get() {
        if (!text)
            if (const auto held = file.lock())
                text = std::make_shared<const MapSearchText>(kind, *held);
        return text;
    }
};

struct CachedMap {
    QString path;
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<const MapFileIndex> file;
    std::shared_ptr<SearchTextOnDemand> text;
};

std::vector<CachedMap>& mapCache() {
    static std::vector<CachedMap> cache;
    return cache;
}

// What each slot's last load gave it, to know whether its lists are still that file's.
struct SlotSearch {
    std::shared_ptr<SearchTextOnDemand> text;
    std::weak_ptr<const MapFileIndex> file;
};
std::array<SlotSearch, kMapSlotCount> g_slotSearch;

// Compares only the five lists named in the loop, so a change to the district, dong, coordinate or
// whole-line lists leaves the answer true.
bool searchedListsRead(std::size_t slot, const std::weak_ptr<const MapFileIndex>& held) {
    const std::shared_ptr<const MapFileIndex> file = held.lock();
    if (!file)
        return false;
    for (const auto* list : {&g_MapRi, &g_MapBunji, &g_MapPlace, &g_MapRoad, &g_MapBldg})
        if ((*list)[slot].file() != file.get())
            return false;
    return true;
}

// A cached file that no slot holds any more is dropped, so the cache never keeps an area
// alive that every window has left.
void dropUnusedFiles() {
    auto& cache = mapCache();
    // Each loaded slot adds ten references to the cache's one: two slots on a file make 21,
    // clearing one leaves 11, clearing both leaves 1 and the entry goes. A file without lines is
    // dropped at once, so it is read again on the next load.
    std::erase_if(cache,
                  [](const CachedMap& m) { return m.file->lineCount() == 0 || m.file.use_count() == 1; });
}

// The returned pointer points into the cache vector and holds only until an entry is added or
// erased. Time and size are taken before the bytes are read, so a file rewritten in between no
// longer matches its entry on the next load.
const CachedMap* cachedFile(const QString& path, const QString& kind) {
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto& cache = mapCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->path != path)
            continue;
        if (it->modified == modified && it->size == size && it->text->kind == kind)
            return &*it;
        // Slots still showing the earlier content keep it through their own pointers; only the
        // cache lets go of it.
        cache.erase(it); // rewritten on disk: read again
        break;
    }
    CachedMap entry;
    entry.file = MapFileIndex::readFile(path);
    if (!entry.file)
        return nullptr;
    entry.path = path;
    entry.modified = modified;
    entry.size = size;
    entry.text = std::make_shared<SearchTextOnDemand>(kind, entry.file);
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
    const MapFileIndex file(bytes);
    TMapFile out;
    out.failure = file.failure();
    for (int i = 0; i < file.lineCount(); ++i)
        out.lines.append(file.lineText(i));
    for (int f = 0; f < kMapFieldCount; ++f)
        for (int i = 0; i < file.lineCount(); ++i)
            out.fields[std::size_t(f)].append(file.fieldText(i, f));
    return out;
}

// The exact name is tried first, which spares listing the folder; otherwise the first entry equal
// but for case is taken.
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
    // The slot must let go first, or its ten references would keep the file in the cache through
    // this pruning.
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
    g_MapLines[s] = MapFieldList(cached->file, MapFieldList::kWholeLine);
    const auto lists = fieldLists();
    for (int f = 0; f < kMapFieldCount; ++f)
        (*lists[std::size_t(f)])[s] = MapFieldList(cached->file, f);
    g_slotSearch[s] = SlotSearch{cached->text, cached->file};
    // Logged on every load of a file cut short, including one served from the cache; its earlier
    // lines stay loaded.
    if (!cached->file->failure().isEmpty())
        logLoadFailure(path, cached->file->failure());
    const int loaded = int(g_MapLines[s].size());
    // Pruning may erase or move cache entries, so cached must not be used after this.
    dropUnusedFiles();
    return loaded;
}

// Slots that loaded the same cache entry share one text, so the first search pays for building it
// and the others reuse it.
std::shared_ptr<const MapSearchText> mapSlotSearchText(int slot, const QString& kind) {
    if (!validSlot(slot))
        return nullptr;
    const SlotSearch& held = g_slotSearch[std::size_t(slot)];
    // Lists changed since the load (written to, or replaced) are searched as they are now.
    if (!held.text || held.text->kind != kind || !searchedListsRead(std::size_t(slot), held.file))
        return nullptr;
    return held.text->get();
}

int mapFileCacheSize() {
    return int(mapCache().size());
}

namespace {
QString fieldAt(const MapFieldList& list, int i) { return list.value(i); }
QString fieldAt(const QStringList& list, int i) { return list.value(i); }
} // namespace

// Each list is looked up on its own, so a line beyond the end of one gives an empty field there
// rather than failing.
MapAddress mapSlotAddress(int slot, int line) {
    if (slot < 0 || slot >= kMapSlotCount)
        return {};
    const std::size_t s = std::size_t(slot);
    return {fieldAt(g_MapSigungu[s], line), fieldAt(g_MapEmd[s], line),   fieldAt(g_MapRi[s], line),
            fieldAt(g_MapBunji[s], line),   fieldAt(g_MapPlace[s], line), fieldAt(g_MapRoad[s], line),
            fieldAt(g_MapBldg[s], line),    fieldAt(g_MapX[s], line),     fieldAt(g_MapY[s], line)};
}

// For kind "2" road and building lead in columns 0 and 1, while village and parcel move to 8 and
// 9; for other kinds the two pairs trade places.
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

// The inverse of detailGridRow, provided the same kind is passed: for "2" column 0 returns to road
// and column 8 to village. Column 5 is ignored, and columns missing from a short row give empty
// fields.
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
