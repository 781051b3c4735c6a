#pragma once
// Runs tests/core/xls_reader.py (Debian's python3 with python3-xlrd) on a written file.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Every sheet's cells as xlrd reads them, plus the faults a strict walk of the compound
// file and the BIFF records found ("problems") and what xlrd logged ("warnings").
// With formats, each sheet also has "styles" ([alignment, number format] per cell) and "widths".
QJsonObject readXlsWorkbook(const QString& path, bool formats = false);
// Size and SHA-256 of one stream of a compound file, with "problems" and "warnings".
QJsonObject readCompoundStream(const QString& path, const QString& streamName);
// The problems and warnings of a reading, one a line; "" when the file is sound.
QString readFaults(const QJsonObject& reading);

// xlrd's cell types.
constexpr int kXlrdEmpty = 0;
constexpr int kXlrdText = 1;
constexpr int kXlrdNumber = 2;
