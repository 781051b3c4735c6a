#pragma once
// VCL colour values on screen: plain colours are BGR ($00BBGGRR); the system colours
// (clWindow, clBtnFace, ...) stand for roles of the application's palette.
#include "core/text/vcl_color.h"

#include <QColor>
#include <QPalette>
#include <optional>

struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The palette role that system colour number n (0 to 30) stands for; nothing for a number without one.
std::optional<PaletteSlot> systemColorSlot(int number);
// The colour on screen; an invalid QColor for clNone, clDefault and values that are no colour.
QColor vclColorToQColor(qint32 color);
// The VCL value of a plain colour (alpha dropped).
qint32 qColorToVcl(const QColor& color);
