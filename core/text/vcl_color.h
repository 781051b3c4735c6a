#pragma once
// Colours as the INI files keep them: a VCL colour value ($00BBGGRR for a plain colour,
// $800000nn for system colour number nn) written as a colour name ("clRed", "clWindow")
// or as a number ("$000000FF", "255").
#include <QString>
#include <optional>

constexpr qint32 kVclSystemColor = qint32(0x80000000u);
constexpr qint32 kVclWindowColor = kVclSystemColor | 5; // clWindow
constexpr qint32 kVclNone = 0x1FFFFFFF;                 // clNone
constexpr qint32 kVclDefault = 0x20000000;              // clDefault

// The colour a name (any case) or a number stands for; nothing for any other text.
std::optional<qint32> vclColorFromText(const QString& text);
// The colour's name when it has one, else "$" and eight hex digits: what a reader takes back.
QString vclColorText(qint32 color);
// Whether the value is a system colour (its number is color & 0xFF).
inline bool isVclSystemColor(qint32 color) {
    return (quint32(color) & 0xFF000000u) == 0x80000000u;
}
