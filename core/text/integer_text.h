#pragma once
// Whole numbers written the way the INI files and colour settings hold them: decimal
// with an optional sign, or hexadecimal after "$" or "0x" (a hexadecimal text may use all
// 32 bits, so "$FFFFFFFF" reads as -1, as the colour values need).
#include <QString>
#include <optional>

std::optional<qint32> parseIntegerText(const QString& text);
