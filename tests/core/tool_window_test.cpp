// The caption-less tool windows' frame: dragged by the title label, on top, and placed from
// their INI section.
#include "core/settings/ini_file.h"
#include "core/ui/tool_window.h"
#include "tests/support/program_home.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A small window with a title label that serves as its drag handle. It publishes keepPlace so that
// the tests can call it from outside, and its 300 by 200 size is what they expect whenever no size
// is restored.
class Lookup : public ToolWindow<QWidget> {
public:
    Lookup() {
        title = new QLabel(QStringLiteral("고객리스트조회"), this);
        title->setGeometry(0, 0, 200, 24);
        dragBy(title);
        resize(300, 200);
    }
    using ToolWindow<QWidget>::keepPlace;
    // Owned by the window as its child, so it is never deleted here.
    QLabel* title;
};

// Delivers the event directly and at once. The point is given in screen coordinates and converted
// for each event, because the label's own coordinates shift as soon as the window moves. button is
// the one that caused the event, buttons those still held: a move has no causing button, and a
// release no longer lists its own.
void mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint global) {
    QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Offscreen the window system refuses to move a window, so the frame follows the mouse itself.
TEST(ToolWindow, TheTitleLabelDragsWithTheLeftButtonOnly) {
    Lookup w;
    w.move(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Taken once for both drags, which works because the right-button drag must leave the window
    // where it is.
    const QPoint start = w.title->mapToGlobal(QPoint(10, 10));
    const QPoint before = w.pos();

    mouse(w.title, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, start);
    mouse(w.title, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, start + QPoint(40, 20));
    mouse(w.title, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, start + QPoint(40, 20));
    EXPECT_EQ(w.pos(), before) << "the right button moves nothing";

    mouse(w.title, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    mouse(w.title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(40, 20));
    mouse(w.title, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(40, 20));
    EXPECT_EQ(w.pos(), before + QPoint(40, 20));
}

TEST(ToolWindow, NoCaptionAndStaysOnTopForWindowsAndDialogs) {
    ToolWindow<QWidget> window;
    ToolWindow<QDialog> dialog;
    // The two windows are different template types and share a list only as QWidget pointers.
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&dialog)}) {
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    }
    // The added hints must not disturb the window type: a dialog stays a dialog.
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_EQ(window.windowType(), Qt::Window);
}

// Only a window the user may move gets the desktop's frame; on top either way.
TEST(ToolWindow, AWindowMovedByItsTitleLabelIsFramedByTheDesktop) {
    // Lookup names a drag label in its constructor, while the plain dialog never does; that is the
    // only difference the two cases rest on.
    Lookup movable;
    ToolWindow<QDialog> fixed;
    const struct {
        const char* name;
        QWidget* window;
        bool framed;
    } cases[] = {{"dragged by its title label", &movable, true}, {"no title label", &fixed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!(c.window->windowFlags() & Qt::FramelessWindowHint), c.framed);
        EXPECT_TRUE(c.window->windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST(ToolWindow, ThePlaceIsKeptInTheWindowsSection) {
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    const IniFile& ini = *home.ini;
    const ToolWindowPlace place{QStringLiteral("FRMJON32"), QStringLiteral("LEFT"), QStringLiteral("TOP"),
                                QStringLiteral("WIDTH"), QStringLiteral("HEIGHT")};
    {
        // The inner scope destroys this window before the next one opens, so the second can get
        // its place only from the INI file.
        Lookup w;
        w.keepPlace(place);
        EXPECT_EQ(w.size(), QSize(300, 200)) << "an empty section leaves the form's size";
        w.show();
        w.move(120, 80);
        w.resize(410, 230);
        w.hide();
    }
    EXPECT_EQ(ini.ReadString(QStringLiteral("FRMJON32"), QStringLiteral("WIDTH"), QString()), QStringLiteral("410"));
    Lookup again;
    again.keepPlace(place);
    // The geometry is already restored by keepPlace; the window has not been shown.
    EXPECT_EQ(again.geometry(), QRect(120, 80, 410, 230));

    // A window that keeps its place but not its size.
    Lookup placeOnly;
    // Empty key names switch off the size. The section still holds 410 by 230, yet the form keeps
    // its own 300 by 200 and takes only the position.
    placeOnly.keepPlace({QStringLiteral("FRMJON32"), QStringLiteral("LEFT"), QStringLiteral("TOP"), {}, {}});
    EXPECT_EQ(placeOnly.geometry(), QRect(120, 80, 300, 200));
}

} // namespace
