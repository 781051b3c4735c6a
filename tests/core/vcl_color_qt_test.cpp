// VCL colour values on screen.
#include "core/ui/vcl_color_qt.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(VclColorQtTest, PlainColoursAreBgrSystemColoursFollowThePalette) {
    // The lowest byte is red and the third is blue, so 0x0000FF is pure red and 0x00FF8000 splits
    // into red 00, green 80 and blue FF.
    EXPECT_EQ(vclColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(vclColorToQColor(0x00FF8000), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(qColorToVcl(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_EQ(vclColorToQColor(kVclWindowColor),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
    // The set top bit marks a system colour and the low byte is its number, here 13.
    EXPECT_EQ(vclColorToQColor(qint32(0x8000000D)),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_FALSE(vclColorToQColor(kVclNone).isValid());
    EXPECT_FALSE(vclColorToQColor(kVclDefault).isValid());
    EXPECT_FALSE(vclColorToQColor(qint32(0x80000019)).isValid()); // number 25 has no colour
    // Numbers off either end give an empty optional.
    EXPECT_FALSE(systemColorSlot(31).has_value());
    EXPECT_FALSE(systemColorSlot(-1).has_value());
}

} // namespace
