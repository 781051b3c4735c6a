#include "core/ui/vcl_color_qt.h"

#include <QGuiApplication>
#include <array>

namespace {

using G = QPalette::ColorGroup;
using R = QPalette::ColorRole;

// Nearest palette role of each Windows system colour number; 25 has no colour.
constexpr std::array<std::optional<PaletteSlot>, 31> kSystemSlots{{
    PaletteSlot{G::All, R::Button},               // scroll bar
    PaletteSlot{G::All, R::Dark},                 // desktop
    PaletteSlot{G::Active, R::Highlight},         // active caption
    PaletteSlot{G::Inactive, R::Highlight},       // inactive caption
    PaletteSlot{G::All, R::Window},               // menu
    PaletteSlot{G::All, R::Base},                 // window
    PaletteSlot{G::All, R::Shadow},               // window frame
    PaletteSlot{G::All, R::WindowText},           // menu text
    PaletteSlot{G::All, R::Text},                 // window text
    PaletteSlot{G::Active, R::HighlightedText},   // caption text
    PaletteSlot{G::All, R::Midlight},             // active border
    PaletteSlot{G::All, R::Mid},                  // inactive border
    PaletteSlot{G::All, R::Dark},                 // application workspace
    PaletteSlot{G::All, R::Highlight},            // highlight
    PaletteSlot{G::All, R::HighlightedText},      // highlight text
    PaletteSlot{G::All, R::Button},               // button face
    PaletteSlot{G::All, R::Mid},                  // button shadow
    PaletteSlot{G::Disabled, R::Text},            // grey text
    PaletteSlot{G::All, R::ButtonText},           // button text
    PaletteSlot{G::Inactive, R::HighlightedText}, // inactive caption text
    PaletteSlot{G::All, R::Light},                // button highlight
    PaletteSlot{G::All, R::Shadow},               // 3D dark shadow
    PaletteSlot{G::All, R::Midlight},             // 3D light
    PaletteSlot{G::All, R::ToolTipText},          // tool tip text
    PaletteSlot{G::All, R::ToolTipBase},          // tool tip background
    std::nullopt,                                 // unused
    PaletteSlot{G::All, R::Link},                 // hot-tracked item
    PaletteSlot{G::Active, R::Highlight},         // gradient of the active caption
    PaletteSlot{G::Inactive, R::Highlight},       // gradient of the inactive caption
    PaletteSlot{G::All, R::Highlight},            // menu highlight
    PaletteSlot{G::All, R::Window},               // menu bar
}};

} // namespace

std::optional<PaletteSlot> systemColorSlot(int number) {
    if (number < 0 || number >= int(kSystemSlots.size()))
        return std::nullopt;
    return kSystemSlots[size_t(number)];
}

QColor vclColorToQColor(qint32 color) {
    const quint32 bits = quint32(color);
    if (isVclSystemColor(color)) {
        const auto slot = systemColorSlot(int(bits & 0xFF));
        if (!slot)
            return QColor();
        const QPalette palette = QGuiApplication::palette();
        const G group = slot->group == G::All ? G::Active : slot->group;
        return palette.color(group, slot->role);
    }
    if ((bits & 0xFF000000u) != 0)
        return QColor();
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 qColorToVcl(const QColor& color) {
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}
