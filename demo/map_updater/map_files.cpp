/*
 * Makes the address lists of one map area in memory and writes them out as CP949 text.
 * buildAreaFiles draws the addresses of the area's dongs from one seeded random stream, so the
 * order of the draws decides the content. An address line goes into its dong's list at once and is
 * also gathered by road, to be sorted and stored after the district's last dong. writeAreaFiles
 * then saves dong files, road files and region file in that order and stops at the first failure,
 * with the reason in the caller's string.
 */
#include "demo/map_updater/map_files.h"

#include "core/text/codepage.h"
#include "core/link/envelope.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

namespace {

using namespace demo_city;

// The lengths of both lists bound the draws in placeName, so adding or removing a name can change
// the names that existing areas get.
const char* const kPrefixes[] = {"한빛", "미래", "새롬", "푸른", "동성", "대림", "현대", "삼익", "신동아", "우성"};
const char* const kSuffixes[] = {"빌딩", "타워", "오피스텔", "프라자", "센터", "상가"};

struct Building {
    QString dong;
    QString parcel;
    QString place;
    // Index into the district's roads, not a road code; it also picks the slot in byRoad.
    int road;
    int number;
    QString x;
    QString y;
};

// Drops the final syllable for use in building names: "역삼동" gives "역삼". A two-syllable name such
// as "명동" stays whole.
QString stemOf(const char* dong) {
    QString s = QString::fromUtf8(dong);
    if (s.endsWith(QStringLiteral("동")) && s.size() > 2)
        s.chop(1);
    return s;
}

// Both names are drawn before the case is chosen, even when neither is used; only the apartment
// case makes a further draw, for a block from 101 to 112. Moving a draw would change the addresses
// that follow.
QString placeName(Random& rnd, const QString& stem) {
    const QString prefix = QString::fromUtf8(kPrefixes[rnd.below(int(std::size(kPrefixes)))]);
    const QString suffix = QString::fromUtf8(kSuffixes[rnd.below(int(std::size(kSuffixes)))]);
    switch (rnd.below(6)) {
    case 0:
        return prefix + suffix;
    case 1:
        return stem + suffix;
    case 2:
        return prefix + QStringLiteral("아파트 %1동").arg(101 + rnd.below(12));
    default:
        return QString();   // most addresses name no building
    }
}

QString coordinate(double value) { return QString::number(value, 'f', 6); }

QString line(const QStringList& fields) { return fields.join(kFieldSep); }

// The main number grows by 1 to 4 for each address, so no parcel repeats within one call. From 10,
// a draw of 2 gives 13; the parcel is then "13" without a sub number, or "13-5" with sub number 5.
std::vector<Building> buildingsOf(const District& district, const Dong& dong, int count, Random& rnd) {
    std::vector<Building> out;
    out.reserve(std::size_t(count));
    const QString stem = stemOf(dong.name);
    int main = 1 + rnd.below(40);
    for (int i = 0; i < count; ++i) {
        main += 1 + rnd.below(4);
        const int sub = rnd.below(3) == 0 ? 0 : 1 + rnd.below(40);
        Building b;
        b.dong = QString::fromUtf8(dong.name);
        b.parcel = sub ? QStringLiteral("%1-%2").arg(main).arg(sub) : QString::number(main);
        b.place = placeName(rnd, stem);
        // The district needs at least one road, since this index is later used on its list.
        b.road = rnd.below(int(district.roads.size()));
        b.number = 1 + rnd.below(420);
        b.x = coordinate(dong.x + rnd.offset(0.006));
        b.y = coordinate(dong.y + rnd.offset(0.005));
        out.push_back(b);
    }
    return out;
}

// The empty third field keeps the village column's place, so the later fields stay in position.
QStringList addressFields(const District& district, const Building& b) {
    return {QString::fromUtf8(district.name), b.dong, QString(), b.parcel, b.place,
            QString::fromUtf8(district.roads[std::size_t(b.road)]), QString::number(b.number), b.x, b.y};
}

// True when the file holds these very bytes already.
bool holds(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // The size is compared first, so a file of another length is not read. A missing file has size
    // 0 but fails to open, so an empty list still gets its file.
    return f.size() == bytes.size() && f.open(QIODevice::ReadOnly) && f.readAll() == bytes;
}

// A file already as it would be written is left alone: the client starts the updater for its
// areas at every start, and an area that is up to date then costs no write, sync or rename.
bool writeLines(const QString& path, const QStringList& lines, QString* error) {
    QByteArray bytes;
    bytes.reserve(lines.size() * 64);
    for (const QString& l : lines)
        bytes += cp949::encode(l) + "\r\n";
    if (holds(path, bytes))
        return true;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    // A short write counts as a failure. Without a commit, QSaveFile discards its temporary file
    // and the old one stays as it was.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace

// The code depends on the road's position: index 0 ends in 3100010, index 2 in 3100030. Reordering
// a district's roads therefore changes their codes and file names.
QString roadCode(const District& district, int roadIndex) {
    return QString::fromLatin1(district.code) + QString::number(3100000 + 10 * (roadIndex + 1));
}

QString regionFileName(int areaNumber) {
    return QStringLiteral("make_map_info_%1.txt").arg(areaNumber, 2, 10, QLatin1Char('0'));
}

// A scale below 1 counts as 1: area 2 gets 300 at scale 3, area 3 gets 40 at scale 0.
int addressesPerDong(const Area& area, int scale) {
    // The branches' areas get a full city; the others a neighbourhood each.
    return (area.number <= 2 ? 100 : 40) * qMax(1, scale);
}

AreaFiles buildAreaFiles(const Area& area, int scale) {
    AreaFiles files;
    const QString province = QString::fromUtf8(area.province);
    const int perDong = addressesPerDong(area, scale);
    // The scale is part of the seed, so the files at scale 2 need not begin with the lines of
    // scale 1.
    Random rnd(0x5EED0000ULL + quint64(area.number) * 1000003ULL + quint64(scale));
    // A road file holds the same lines as the dong files, by building number: the lines are
    // shared, so an area of a million addresses is built without a second copy.
    struct OnRoad {
        int number;
        QString line;
    };
    for (const District& district : area.districts) {
        const QString districtName = QString::fromUtf8(district.name);
        std::vector<std::vector<OnRoad>> byRoad(district.roads.size());
        for (const Dong& dong : district.dongs) {
            const std::vector<Building> buildings = buildingsOf(district, dong, perDong, rnd);
            // A code met before gets its existing list back and the lines are added to it, which
            // is why the reserve counts what is already there.
            QStringList& dongLines = files.dongFiles[QString::fromLatin1(dong.code)];
            dongLines.reserve(dongLines.size() + qsizetype(buildings.size()));
            for (const Building& b : buildings) {
                dongLines.append(line(addressFields(district, b)));
                byRoad[std::size_t(b.road)].push_back({b.number, dongLines.last()});
            }
            files.regionLines.append(
                line({province, districtName, QString::fromUtf8(dong.name), QStringLiteral("1"),
                      QString::fromLatin1(dong.code)}));
        }
        // Runs after all dongs, because any of them may add to any road of the district. A road
        // without addresses still gets an empty list and a region line, so its file exists too.
        for (int r = 0; r < int(district.roads.size()); ++r) {
            std::vector<OnRoad>& onRoad = byRoad[std::size_t(r)];
            // Stable, so addresses with equal building numbers keep the order in which they were
            // made: 12, 5, 12 becomes 5, first 12, second 12.
            std::stable_sort(onRoad.begin(), onRoad.end(),
                             [](const OnRoad& a, const OnRoad& b) { return a.number < b.number; });
            const QString code = roadCode(district, r);
            QStringList& roadLines = files.roadFiles[code];
            roadLines.reserve(qsizetype(onRoad.size()));
            for (const OnRoad& b : onRoad)
                roadLines.append(b.line);
            files.regionLines.append(line({province, districtName, QString::fromUtf8(district.roads[std::size_t(r)]),
                                           QStringLiteral("2"), code}));
        }
    }
    return files;
}

// error must point to a string. After a failure the files already written stay, and a repeated run
// passes over those that still match.
bool writeAreaFiles(const QString& mapDir, int areaNumber, const AreaFiles& files, QString* error) {
    if (!QDir().mkpath(mapDir)) {
        *error = QStringLiteral("cannot make ") + mapDir;
        return false;
    }
    const QDir dir(mapDir);
    for (auto it = files.dongFiles.cbegin(); it != files.dongFiles.cend(); ++it)
        if (!writeLines(dir.filePath(it.key() + QStringLiteral(".dong")), it.value(), error))
            return false;
    for (auto it = files.roadFiles.cbegin(); it != files.roadFiles.cend(); ++it)
        if (!writeLines(dir.filePath(it.key() + QStringLiteral(".dolo")), it.value(), error))
            return false;
    // The region file last: once it is there, every file it names is.
    return writeLines(dir.filePath(regionFileName(areaNumber)), files.regionLines, error);
}
