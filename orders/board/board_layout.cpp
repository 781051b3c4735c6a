/*
 * Saves and restores the board's columns as three parallel INI sections, where key "0" in each
 * describes the first column, "1" the second and so on. The caption section leads: its number of
 * keys tells how many columns were saved, and the other two are read by the same positions. A
 * caller picks the sections by user kind and passes the same three to the check, the read and the
 * write.
 */
#include "orders/board/board_layout.h"

#include "core/settings/ini_batch.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"

std::array<QString, 3> layoutSections(bool storeUser) {
    const QString g = storeUser ? QStringLiteral("G") : QString();
    return {QStringLiteral("Accept_Title") + g, QStringLiteral("Accept_Title_Name") + g,
            QStringLiteral("Accept_Title_Size") + g};
}

bool layoutMatches(const IniFile& ini, const std::array<QString, 3>& sections, const QStringList& captions) {
    const IniReading reading(ini);
    const QStringList keys = ini.ReadSection(sections[0]);
    if (keys.size() != captions.size())
        return false;
    // Only membership is checked, so columns the user has moved still match. A missing position
    // reads as an empty caption and fails unless a column has one.
    for (int i = 0; i < keys.size(); ++i)
        if (!captions.contains(ini.ReadString(sections[0], QString::number(i), QString())))
            return false;
    return true;
}

QList<BoardColumnPlace> readLayout(const IniFile& ini, const std::array<QString, 3>& sections) {
    // Hundreds of keys: one reading of the file for all of them.
    const IniReading reading(ini);
    QList<BoardColumnPlace> places;
    const int count = int(ini.ReadSection(sections[0]).size());
    for (int i = 0; i < count; ++i) {
        const QString key = QString::number(i);
        places.append({ini.ReadString(sections[0], key, QString()), ini.ReadString(sections[1], key, QString()),
                       ini.ReadInteger(sections[2], key, 0)});
    }
    return places;
}

bool writeLayout(IniFile& ini, const std::array<QString, 3>& sections, const QList<BoardColumnPlace>& places) {
    // Hundreds of keys: one reading and one write instead of a rewrite of the file per key.
    IniBatch batch(ini);
    // Without the erase, keys of a longer earlier layout would stay: after going from 40 columns
    // to 38, keys 38 and 39 would remain and layoutMatches would fail on the count.
    for (const QString& section : sections)
        batch.EraseSection(section);
    for (int i = 0; i < places.size(); ++i) {
        const QString key = QString::number(i);
        batch.WriteString(sections[0], key, places.at(i).caption);
        batch.WriteString(sections[1], key, places.at(i).field);
        batch.WriteInteger(sections[2], key, places.at(i).width);
    }
    return batch.commit();
}
