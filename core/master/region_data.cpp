#include "core/master/region_data.h"

#include "core/session/hosts.h"
#include "core/text/codepage.h"
#include "core/link/envelope.h"
#include "core/settings/ini_file.h"
#include "core/files/log.h"
#include "core/master/map_updater.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"

#include <QFile>

TAreaTable g_AreaTable;

void TAreaTable::clear() {
    province.clear();
    district.clear();
    dongOrRoad.clear();
    areaCode.clear();
    kind.clear();
    searchKey.clear();
}

const QStringList& mapAreaProvinces() {
    static const QStringList provinces = {
        QStringLiteral("서울특별시"), QStringLiteral("경기도"),   QStringLiteral("인천광역시"),
        QStringLiteral("대전광역시"), QStringLiteral("충청남도"), QStringLiteral("충청북도"),
        QStringLiteral("강원도"),     QStringLiteral("대구광역시"), QStringLiteral("경상북도"),
        QStringLiteral("부산광역시"), QStringLiteral("울산광역시"), QStringLiteral("경상남도"),
        QStringLiteral("전라북도"),   QStringLiteral("광주광역시"), QStringLiteral("전라남도"),
        QStringLiteral("제주도")};
    return provinces;
}

QStringList regionProvinceList(const IniFile* ini, const QString& regionCode) {
    if (ini) {
        const QStringList keys = ini->ReadSection(QStringLiteral("LocalMap"));
        if (!keys.isEmpty())
            return keys;
    }
    bool ok = false;
    const int code = regionCode.trimmed().toInt(&ok);
    const QStringList& all = mapAreaProvinces();
    // Areas by region code, as indexes into the area order.
    switch (ok ? code : 0) {
    case 0:
        return all;
    case 1:
        return {all[0], all[1], all[2]};
    case 2:
        return {all[3], all[4], all[5]};
    case 4:
        return {all[6]};
    case 5:
        return {all[7], all[8]};
    case 6:
        return {all[9], all[10], all[11]};
    case 8:
        return {all[12], all[13], all[14]};
    case 9:
        return {all[15]};
    default:
        return {};
    }
}

QString regionFilePath(int area) {
    return g_ProgramPath + QStringLiteral("map/make_map_info_") + QStringLiteral("%1").arg(area, 2, 10, QLatin1Char('0')) +
           QStringLiteral(".txt");
}

namespace {

void logSkipped(const QString& path, int lineNo) {
    try {
        WriteLog(QStringLiteral("region line skipped (fewer than five fields): ") + path + QLatin1Char(':') +
                     QString::number(lineNo),
                 g_DailyLogPath, 0);
    } catch (const LogWriteError&) {
    }
}

void readRegionFile(const QString& path, const RegionLoadProgress* progress) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = f.readAll().split('\n');
    if (progress && progress->gaugeRange)
        progress->gaugeRange(qMax(0, int(lines.size()) - 2));
    for (int i = 0; i < lines.size(); ++i) {
        if (progress && progress->gaugePosition)
            progress->gaugePosition(i);
        QByteArray raw = lines.at(i);
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const QStringList fields = SplitText(kFieldSep, cp949::decode(raw));
        if (fields.size() < 5) {
            logSkipped(path, i + 1);
            continue;
        }
        g_AreaTable.province.append(fields.at(0));
        g_AreaTable.district.append(fields.at(1));
        g_AreaTable.dongOrRoad.append(fields.at(2));
        g_AreaTable.areaCode.append(fields.at(4));
        g_AreaTable.kind.append(fields.at(3));
        if (fields.at(3) == QLatin1String("1"))
            g_AreaTable.searchKey.append(fields.at(0) + fields.at(1) + fields.at(2));
        else if (fields.at(3) == QLatin1String("2"))
            g_AreaTable.searchKey.append(fields.at(0));
    }
}

} // namespace

void proc_RegionDataLoad(const RegionLoadProgress* progress) {
    if (progress && progress->texts)
        progress->texts(QStringLiteral("벨모르 지역파일 설정중..."), QStringLiteral("지역 데이터를 입력합니다."));
    const QStringList provinces = regionProvinceList(g_IniFile, g_UserInfo.RegionCode);
    g_AreaTable.clear();
    for (int area = 1; area <= kMapAreaCount; ++area) {
        if (g_MapAreaUse[size_t(area - 1)] == QLatin1String("N"))
            continue;
        readRegionFile(regionFilePath(area), progress);
    }
    if (BoardHost* board = host<BoardHost>())
        board->fillCityCombo(QStringList{QStringLiteral("지역전체")} + provinces);
}
