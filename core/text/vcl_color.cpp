/*
 * Translates colours to text and back through one table of names, searched from the top in both
 * directions. Reading tries the names first and then hands the text to parseIntegerText; writing
 * takes the first name with the same value and otherwise writes hexadecimal. A text that
 * vclColorText writes therefore reads back as the same value, though not always under the name it
 * was first read from.
 */
#include "core/text/vcl_color.h"

#include "core/text/integer_text.h"

#include <array>

namespace {

// The value is unsigned because system colours set the top bit; it is cast to and from qint32
// where colours enter and leave.
struct NamedColor {
    const char* name;
    quint32 value;
};

// The names in the order the colour settings have always been written with.
constexpr std::array<NamedColor, 52> kNamedColors{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clScrollBar", 0x80000000},
    {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},
    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},
    {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
    {"clHotLight", 0x8000001A},
    {"clGradientActiveCaption", 0x8000001B},
    {"clGradientInactiveCaption", 0x8000001C},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
}};

} // namespace

std::optional<qint32> vclColorFromText(const QString& text) {
    // The whole text must match, so " clRed" with a blank in front is no name; it goes on to the
    // number reader, which refuses it at "c".
    for (const NamedColor& c : kNamedColors)
        if (text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return qint32(c.value);
    return parseIntegerText(text);
}

QString vclColorText(qint32 color) {
    // Some values have two names, and the earlier entry wins: 0xC0C0C0 is written as clSilver,
    // never clLtGray, and 0x808080 as clGray, never clDkGray. Reordering the table would change
    // what is written.
    for (const NamedColor& c : kNamedColors)
        if (c.value == quint32(color))
            return QLatin1String(c.name);
    // The value is printed as unsigned and padded to eight digits: 254 gives "$000000FE" and -1
    // gives "$FFFFFFFF", which parseIntegerText turns back into -1.
    return QLatin1Char('$') + QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}
