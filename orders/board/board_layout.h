#pragma once
// The board's column layout in the INI file: three sections keyed by position, holding
// each column's caption, field name and width ("G" after the names for store users).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class IniFile;

struct BoardColumnPlace {
    QString caption;
    QString field;
    int width = 0;
};

// "Accept_Title", "Accept_Title_Name", "Accept_Title_Size", with "G" for levels 20 to 22.
std::array<QString, 3> layoutSections(bool storeUser);
// True when the caption section has one key per column and every key names a column's
// caption; otherwise the current layout must be written back.
bool layoutMatches(const IniFile& ini, const std::array<QString, 3>& sections, const QStringList& captions);
// The saved places in position order (the width 0 when missing).
QList<BoardColumnPlace> readLayout(const IniFile& ini, const std::array<QString, 3>& sections);
// Erases the three sections and writes each column under the key of its position; false
// when the file could not be written.
bool writeLayout(IniFile& ini, const std::array<QString, 3>& sections, const QList<BoardColumnPlace>& places);
