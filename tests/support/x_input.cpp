/*
 * Sends mouse and key events into an X server through the XTest extension, so they travel the same
 * way as input from real devices. Each call of click() or keys() opens a Connection of its own,
 * queues its events there and ends with sync(), whose round trip flushes the queue and waits for
 * the server. keys() first turns its symbols into key codes with keyCodeOf(), which asks the
 * server for its keyboard map.
 */
#include "tests/support/x_input.h"

#include <QByteArray>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace x_input {
namespace {

// A connection of its own to the display named by DISPLAY, closed when it goes.
class Connection {
public:
    // xcb_connect() returns an object even when it fails, so ok() must be asked before root() or
    // any request.
    Connection() : x_(xcb_connect(nullptr, nullptr)) {}
    ~Connection() { xcb_disconnect(x_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return !xcb_connection_has_error(x_); }
    xcb_connection_t* get() const { return x_; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root; }
    // The server has read everything sent so far once a round trip comes back.
    void sync() const { std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr)); }

private:
    xcb_connection_t* x_;
};

// The key code the server's keyboard map gives the symbol, 0 when none does.
xcb_keycode_t keyCodeOf(const Connection& x, quint32 keySymbol) {
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    const int first = setup->min_keycode;
    // Both ends of the range count: codes 8 to 255 make 248, which still fits the request's 8-bit
    // count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        x.get(), xcb_get_keyboard_mapping(x.get(), xcb_keycode_t(first), quint8(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    // The map is one flat array with perCode symbols for each key code. A symbol on a shifted
    // level is found too, but its level is not reported, so a caller who needs Shift must list
    // that key as well.
    for (int code = 0; code < count && !found; ++code)
        for (int level = 0; level < perCode; ++level)
            if (symbols[code * perCode + level] == keySymbol) {
                found = xcb_keycode_t(first + code);
                break;
            }
    std::free(map);
    return found;
}

} // namespace

bool click(QPoint global) {
    const Connection x;
    if (!x.ok())
        return false;
    // The pointer moves first because the button events carry no position; detail 0 makes the
    // coordinates absolute on the root window.
    xcb_test_fake_input(x.get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x.root(), qint16(global.x()),
                        qint16(global.y()), 0);
    xcb_test_fake_input(x.get(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(x.get(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    return true;
}

bool keys(const QList<quint32>& keySymbols) {
    const Connection x;
    if (!x.ok())
        return false;
    QList<xcb_keycode_t> codes;
    for (const quint32 symbol : keySymbols) {
        const xcb_keycode_t code = keyCodeOf(x, symbol);
        // Every symbol is looked up before the first press, so an unknown one leaves no key held
        // down.
        if (!code)
            return false;
        codes.append(code);
    }
    for (const xcb_keycode_t code : codes)
        xcb_test_fake_input(x.get(), XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto it = codes.crbegin(); it != codes.crend(); ++it)
        xcb_test_fake_input(x.get(), XCB_KEY_RELEASE, *it, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    return true;
}

} // namespace x_input
