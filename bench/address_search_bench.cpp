// The detail search of the order window over map files of 1,000,000 lines, the size the
// map-data updater stand-in writes for area 03 at scale 25000 (one dong, one road): time
// per search for typical keys (a parcel number, place names, a road name and building
// number), the time to load a file into a slot, the memory it takes once loaded, and
// what a second slot loading the same file adds (nothing: the cache shares the lists).
#include "core/settings/paths.h"
#include "demo/map_updater/map_files.h"
#include "orders/reception/address_search.h"
#include "core/master/map_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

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

// The map files of area 03 in a program folder of their own, written once for the run.
struct MapArea {
    QTemporaryDir dir;
    QString dongCode;
    QString roadCode;

    MapArea() {
        const demo_city::Area* area = demo_city::area(3);
        const int scale = kLines / addressesPerDong(*area, 1);
        QElapsedTimer clock;
        clock.start();
        {
            const AreaFiles files = buildAreaFiles(*area, scale);
            dongCode = files.dongFiles.firstKey();
            roadCode = files.roadFiles.firstKey();
            QString error;
            if (!writeAreaFiles(dir.filePath(QStringLiteral("map")), 3, files, &error))
                qFatal("cannot write the map files: %s", qPrintable(error));
        }
        malloc_trim(0);
        setPathGlobals(dir.path());
        fprintf(stderr, "map files of %d lines written in %lld ms (scale %d)\n", kLines, clock.elapsed(),
                scale);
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

void BM_LoadDongFile(benchmark::State& state) {
    MapArea& area = mapArea();
    for (auto _ : state) {
        state.PauseTiming();
        clearAllSlots();
        state.ResumeTiming();
        benchmark::DoNotOptimize(loadMapSlot(kDongSlot, area.dongCode, QStringLiteral("1")));
    }
    state.counters["lines"] = double(g_MapLines[kDongSlot].size());
}
BENCHMARK(BM_LoadDongFile)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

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
        state.counters["first_slot_MB"] = one - before;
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
    for (auto _ : state) {
        const QList<int> lines = searchMapDetails(key.slot, kind, text);
        found = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["rows"] = double(found);
}
BENCHMARK(BM_DetailSearch)
    ->DenseRange(0, int(std::size(kKeys)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
