// The detail search of the order window over map files of 1,000,000 lines, the size the
// map-data updater stand-in writes for area 03 at scale 25000 (one dong, one road): time
// per search for typical keys (a parcel number, place names, a road name and building
// number), the time to load a file into a slot beside the bare yardstick of reading the same
// file and counting its lines as `wc -l` does, the memory it takes once loaded against
// the file's size, and what a second slot loading the same file adds (nothing: the cache
// shares the file).
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "demo/map_updater/map_files.h"
#include "orders/reception/address_search.h"
#include "core/master/map_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 1000000;
constexpr int kDongSlot = 0;
constexpr int kRoadSlot = 1;

double residentMb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The map files of area 03 in a program folder of their own, written once for the run, or
// kept in VELMOR_BENCH_MAP_DIR (scripts/bench names one in the build folder) and written there
// only when it holds none yet.
struct MapArea {
    QTemporaryDir temporary;
    QString folder;
    QString dongCode;
    QString roadCode;

    MapArea() {
        folder = qEnvironmentVariable("VELMOR_BENCH_MAP_DIR", temporary.path());
        QDir().mkpath(folder);
        const demo_city::Area* area = demo_city::area(3);
        const int scale = kLines / addressesPerDong(*area, 1);
        QElapsedTimer clock;
        clock.start();
        // The area codes of the files written before, beside them.
        QFile codes(folder + QStringLiteral("/area_codes.txt"));
        if (codes.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> kept = codes.readAll().split('\n');
            dongCode = QString::fromLatin1(kept.value(0));
            roadCode = QString::fromLatin1(kept.value(1));
        }
        if (dongCode.isEmpty() || roadCode.isEmpty()) {
            const AreaFiles files = buildAreaFiles(*area, scale);
            dongCode = files.dongFiles.firstKey();
            roadCode = files.roadFiles.firstKey();
            QString error;
            if (!writeAreaFiles(folder + QStringLiteral("/map"), 3, files, &error))
                qFatal("cannot write the map files: %s", qPrintable(error));
            codes.close();
            if (codes.open(QIODevice::WriteOnly))
                codes.write(dongCode.toLatin1() + '\n' + roadCode.toLatin1() + '\n');
        }
        malloc_trim(0);
        setPathGlobals(folder);
        fprintf(stderr, "map files of %d lines ready in %lld ms (scale %d)\n", kLines, clock.elapsed(), scale);
    }
};

MapArea& mapArea() {
    static MapArea area;
    return area;
}

void clearAllSlots() {
    for (int slot = 0; slot < kMapSlotCount; ++slot)
        clearMapSlot(slot);
    malloc_trim(0);
}

QString dongFilePath() { return mapFilePath(mapArea().dongCode, QStringLiteral("1")); }

// The yardstick: the file's line ends counted as `wc -l` counts them, the file read a
// megabyte at a time into one buffer and each read searched for line feeds.
qsizetype countLinesBare(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    std::vector<char> buffer(1 << 20);
    qsizetype lines = 0;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
        const char* p = buffer.data();
        const char* const end = p + n;
        while ((p = static_cast<const char*>(memchr(p, '\n', std::size_t(end - p)))) != nullptr) {
            ++lines;
            ++p;
        }
    }
    ::close(fd);
    return lines;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration times the bare count and the load, one after the other, so both see the
// same load of the machine; the ratio is of their medians.
void BM_LoadDongFile(benchmark::State& state) {
    MapArea& area = mapArea();
    std::vector<double> loadMs, bareMs, loadCpuMs, bareCpuMs;
    for (auto _ : state) {
        state.PauseTiming();
        clearAllSlots();
        QElapsedTimer clock;
        clock.start();
        double cpu = threadCpuMs();
        benchmark::DoNotOptimize(countLinesBare(dongFilePath()));
        bareCpuMs.push_back(threadCpuMs() - cpu);
        bareMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
        clock.start();
        cpu = threadCpuMs();
        benchmark::DoNotOptimize(loadMapSlot(kDongSlot, area.dongCode, QStringLiteral("1")));
        loadCpuMs.push_back(threadCpuMs() - cpu);
        loadMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["lines"] = double(g_MapLines[kDongSlot].size());
    state.counters["load_ms"] = medianOf(loadMs);
    state.counters["bare_count_ms"] = medianOf(bareMs);
    state.counters["load_over_bare"] = medianOf(loadMs) / std::max(medianOf(bareMs), 1e-3);
    // CPU time of the thread: what the load costs whatever else the machine runs.
    state.counters["load_cpu_ms"] = medianOf(loadCpuMs);
    state.counters["bare_count_cpu_ms"] = medianOf(bareCpuMs);
}
BENCHMARK(BM_LoadDongFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident memory of one loaded file, and what a second and a fifteenth slot add.
void BM_ResidentMemory(benchmark::State& state) {
    MapArea& area = mapArea();
    for (auto _ : state) {
        clearAllSlots();
        const double before = residentMb();
        loadMapSlot(kDongSlot, area.dongCode, QStringLiteral("1"));
        const double one = residentMb();
        loadMapSlot(kDongSlot + 1, area.dongCode, QStringLiteral("1"));
        const double two = residentMb();
        for (int slot = 2; slot < 15; ++slot)
            loadMapSlot(slot, area.dongCode, QStringLiteral("1"));
        const double fifteen = residentMb();
        const double fileMb = double(QFileInfo(dongFilePath()).size()) / (1024.0 * 1024.0);
        state.counters["file_MB"] = fileMb;
        state.counters["first_slot_MB"] = one - before;
        state.counters["first_slot_over_file"] = (one - before) / fileMb;
        state.counters["second_slot_MB"] = two - one;
        state.counters["fifteen_slots_MB"] = fifteen - before;
    }
    clearAllSlots();
}
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

struct Key {
    const char* label;
    int slot;
    const char* kind;
    const char* text;
};

const Key kKeys[] = {
    {"parcel number 736-1", kDongSlot, "1", "736-1"},
    {"place name 구월빌딩", kDongSlot, "1", "구월빌딩"},
    {"place name 한빛타워", kDongSlot, "1", "한빛타워"},
    {"road and building 인주대로 152", kRoadSlot, "2", "인주대로 152"},
    {"place name in a road file 미래센터", kRoadSlot, "2", "미래센터"},
    {"first digit typed: 1", kDongSlot, "1", "1"},
};

void BM_DetailSearch(benchmark::State& state) {
    MapArea& area = mapArea();
    if (g_MapBunji[kDongSlot].isEmpty() || g_MapBunji[kRoadSlot].isEmpty()) {
        clearAllSlots();
        loadMapSlot(kDongSlot, area.dongCode, QStringLiteral("1"));
        loadMapSlot(kRoadSlot, area.roadCode, QStringLiteral("2"));
    }
    const Key& key = kKeys[state.range(0)];
    state.SetLabel(key.label);
    const QString kind = QString::fromUtf8(key.kind);
    const QString text = QString::fromUtf8(key.text);
    qsizetype found = 0;
    std::vector<double> searchMs;
    std::vector<double> bareMs;
    // The yardstick: every occurrence of the key's bytes counted over the whole file.
    QFile file(mapFilePath(key.slot == kDongSlot ? area.dongCode : area.roadCode, kind));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QByteArray needle = cp949::encode(text);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QList<int> lines = searchMapDetails(key.slot, kind, text);
        searchMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        found = lines.size();
        benchmark::DoNotOptimize(lines.data());
        state.PauseTiming();
        clock.start();
        benchmark::DoNotOptimize(bytes.count(needle));
        bareMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(found);
    state.counters["bare_scan_ms"] = medianOf(bareMs);
    state.counters["search_over_bare"] = medianOf(searchMs) / std::max(medianOf(bareMs), 1e-3);
}
BENCHMARK(BM_DetailSearch)
    ->DenseRange(0, int(std::size(kKeys)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
