/*
 * Gives an order row its colour from the status and the legend. boardRowColour sends statuses 1
 * and 11 to fadedAcceptColour, which mixes the legend colour with white by age, and the others to
 * statusRowColour. The legend is indexed by position, not by status code, so its order must match
 * the switch.
 */
#include "core/text/status_colours.h"

#include "core/text/codepage.h"

namespace {
// VCL values hold blue in the high byte and red in the low one (0x00BBGGRR).
constexpr qint32 kVclWhite = 0x00FFFFFF;
constexpr qint32 kVclBlue = 0x00FF0000;
} // namespace

const LegendColours& defaultLegendColours() {
    static const LegendColours colours = {kVclWhite,  0x00B5FFFF, 0x00FFDFDF, 0x00CEFFCE, 0x00FFFFC1,
                                          0x00A0CFCF, 0x00FF8080, 0x0093C9FF, 0x00DDDDFF, 0x0080FF80};
    return colours;
}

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

qint32 fadedAcceptColour(const QString& elapsed, qint32 acceptColour) {
    // The text is counted in the bytes the system stores it in: "05분 " is short, "01시 10분 " is not.
    double percent = 100;
    // A minutes-only text has its number in the first two characters: "05분 " is 5 bytes, "01시 10분
    // " is 10. A longer text skips the reading and keeps 100 percent.
    if (cp949::byteCount(elapsed) < 10) {
        bool ok = false;
        const int minutes = elapsed.left(2).toInt(&ok);
        if (!ok)
            return acceptColour;
        // 1800 seconds are the 30 minutes of the fade: 15 minutes give 50, and 45 are capped at
        // 100.
        percent = qMin(100.0, minutes * 60 / 1800.0 * 100);
    }
    const double white = 100 - percent;
    qint32 colour = 0;
    for (int shift : {0, 8, 16}) {
        const int part = (acceptColour >> shift) & 0xFF;
        // Each colour byte moves towards 255 by the white share: at 50 percent, 181 becomes 181 +
        // 37 = 218. At 100 percent it is unchanged.
        colour |= (part + int((255 - part) * white / 100)) << shift;
    }
    return colour;
}

qint32 boardRowColour(int status, const QString& elapsed, const LegendColours& legend) {
    if (status == 1 || status == 11)
        return fadedAcceptColour(elapsed, legend[0]);
    return statusRowColour(status, legend);
}
