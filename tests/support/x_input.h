#pragma once
// Clicks and keys fed into the X server of the display the test runs on (the test extension),
// as a desk's mouse and keyboard give them: the window manager sees them first, so its own keys
// (Alt+F4) and its title bars act as they do for a user, and the window it activates gets the
// keys. Each call waits until the server has taken the input, not until a window answered it.
#include <QList>
#include <QPoint>

namespace x_input {

// X key symbols of the keys the tests press.
inline constexpr quint32 kEscape = 0xff1b;
inline constexpr quint32 kAltLeft = 0xffe9;
inline constexpr quint32 kF4 = 0xffc1;

// A press and a release of the first button at a point of the screen.
bool click(QPoint global);
// The keys pressed in order and released in the reverse order (a chord such as Alt+F4).
bool keys(const QList<quint32>& keySymbols);

} // namespace x_input
