#pragma once
// The map area a desk test's program uses: one dong, 역삼동, with the buildings the desk types
// (대림타워 and 역삼빌딩), marked in use in the settings file of the program folder.
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

inline void writeDeskMapFile(const QString& name, std::initializer_list<const char*> lines) {
    QFile file(g_ProgramPath + QStringLiteral("map/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const char* line : lines)
        file.write(cp949::encode(QString::fromUtf8(line)) + "\r\n");
}

inline void writeDeskMapArea() {
    QDir(g_ProgramPath).mkpath(QStringLiteral("map"));
    writeDeskMapFile(QStringLiteral("make_map_info_01.txt"), {"서울특별시│강남구│역삼동│1│1168010100"});
    writeDeskMapFile(QStringLiteral("1168010100.dong"), {"강남구│역삼동││25│대림타워│영동대로│209│127.0590│37.5080",
                                                        "강남구│역삼동││26│역삼빌딩│테헤란로│152│127.0366│37.5006"});
    IniFile(g_IniPath).WriteString(QStringLiteral("AREA"), QStringLiteral("FILE_USE01"), QStringLiteral("Y"));
}
