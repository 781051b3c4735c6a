/*
 * Picks an order row's colour from its status: some statuses read a slot of the caller's legend,
 * the others get a fixed blue or white.
 */
#include "orders/board/status_colours.h"

namespace {
constexpr qint32 kVclWhite = 0x00FFFFFF;
// VCL colours keep blue in the high byte, so 0x00FF0000 is blue, not red.
constexpr qint32 kVclBlue = 0x00FF0000;
} // namespace

const LegendColours& defaultLegendColours() {
    static const LegendColours colours = {kVclWhite,  0x00B5FFFF, 0x00FFDFDF, 0x00CEFFCE, 0x00FFFFC1,
                                          0x00A0CFCF, 0x00FF8080, 0x0093C9FF, 0x00DDDDFF, 0x0080FF80};
    return colours;
}

// Slots do not follow status numbers: 13 reads slot 6 but 9 reads slot 8.
qint32 statusRowColour(int status, const LegendColours& legend) {
    switch (status) {
    case 1: case 11: return legend[0];
    case 2: return legend[1];
    case 3: return legend[2];
    case 4: return legend[3];
    case 5: return legend[4];
    case 6: return legend[5];
    case 13: return legend[6];
    case 14: return legend[7];
    case 9: return legend[8];
    case 7: case 8: case 10: case 12: case 15: return kVclBlue;
    default: return kVclWhite;
    }
}
