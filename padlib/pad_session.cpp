/*
 * Holds the single connection in g_session and runs pad requests through it. Connect() reads the
 * settings, creates both windows and opens the port; Disconnect() deletes the windows and empties
 * the state. Link(), SignWindow() and WaitWindow() dereference the stored pointers, so they need a
 * live connection, which RequestPadData() checks with CheckConnected() before it uses them.
 */
#include "padlib/pad_session.h"

#include "padlib/pad_application.h"
#include "padlib/pad_box.h"
#include "padlib/pad_clock.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_log.h"
#include "padlib/pad_text.h"
#include "padlib/profile_ini.h"
#include "padlib/sign_library.h"
#include "padlib/sign_window.h"
#include "padlib/wait_window.h"
#include "padlib/zorv_vtr.h"

#include <QDir>
#include <cstring>

namespace zorvpad {

namespace {

constexpr int kResetPauseMs = 500;

struct Session {
    bool connected = false;
    TFSign* sign = nullptr;
    TFWait* wait = nullptr;
};

Session g_session;

QByteArray optionOf(const QString& optionsFile, const QString& key) {
    return ReadProfileString(optionsFile, QStringLiteral("SET"), key).toLatin1();
}

// Step 2 of a connection: the folders and switches, read again on every connection.
QByteArray readSettings() {
    const QString host = HostFolder();
    // The name is appended without a separator, so the folder text has to end in one.
    const QString options = host + QStringLiteral("Option.ini");
    SetLogFolder(host + QStringLiteral("ZorvLog/"));
    SetLogSwitch("N");
    const QByteArray netSwitch = optionOf(options, QStringLiteral("ZorvCommYN"));
    SetLogSwitch(optionOf(options, QStringLiteral("DEBUG")));
    QDir().mkpath(LogFolder());
    return netSwitch;
}

} // namespace

bool Connected() {
    return g_session.connected;
}

int Connect(int port, int baud) {
    if (g_session.connected) {
        // The same port and speed keep the running connection and its settings; any other pair
        // closes it first.
        if (port == Link().ComPort() && baud == Link().ComSpeed())
            return 1;
        Disconnect();
    }
    const QByteArray netSwitch = readSettings();
    WriteLog("[Connect]" + QByteArray::number(port) + '/' + QByteArray::number(baud));
    // Qt widgets need an application object, so this precedes both windows.
    if (!EnsureApplication())
        return -1;
    // Link() reaches the pad link through this window, so it must exist before the port settings
    // below.
    g_session.sign = new TFSign(netSwitch);
    Link().setOptionsFile(HostFolder() + QStringLiteral("Option.ini"));
    Link().setComPort(port);
    Link().setComSpeed(baud);
    g_session.wait = new TFWait;
    g_session.sign->setWaitWindow(g_session.wait);
    g_session.sign->setVersion(QLatin1String(kVersionText));
    // Set before the port is opened, because Disconnect() deletes the windows only when the flag
    // is set and the failure path below relies on that.
    g_session.connected = true;
    // Port 0 gives a connection with both windows but no opened port.
    if (port == 0)
        return 1;
    Link().setOpen(true);
    if (Link().Open())
        return 1;
    ShowPortNotOpenBox();
    WriteLog("[Connect Fail]");
    Disconnect();
    return -1;
}

void Disconnect() {
    if (g_session.connected) {
        delete g_session.sign;
        delete g_session.wait;
        // Flag and pointers are cleared together, so a second Disconnect() deletes nothing and
        // only logs.
        g_session = Session{};
    }
    WriteLog("[DisConnect]");
}

bool CheckConnected() {
    if (g_session.connected)
        return true;
    WriteLog(LogItems({"Error", "Not Connected"}));
    return false;
}

TzorvVTR& Link() {
    return g_session.sign->zorvVTR();
}

TFSign& SignWindow() {
    return *g_session.sign;
}

TFWait& WaitWindow() {
    return *g_session.wait;
}

void PadReset() {
    Link().SendRawCommand(kCodeReset);
    padClock().pause(kResetPauseMs);
}

int32_t RequestPadData(char* dest, const PadDataRequest& request) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({request.logTag}));
        if (!CheckConnected())
            return -1;
        // The window has its mode before the reset and the command go out, thus before a reply can
        // come.
        WaitWindow().BeginWait(request.mode);
        PadReset();
        Link().SendCommand(request.kind);
        // dest is written on this path only; cancelling leaves it untouched.
        if (WaitWindow().ShowWait(Cp949(QString::fromUtf8(request.message))) == kModalOk)
            return CopyText(dest, WaitWindow().ResultData());
        if (request.resetOnCancel)
            Link().SendRawCommand(kCodeReset);
        return -1;
    });
}

int CopyText(char* dest, const QByteArray& text) {
    if (dest) {
        // Copies by length, so zero bytes inside the text survive. dest needs one byte more than
        // the text: 17 for 16.
        std::memcpy(dest, text.constData(), size_t(text.size()));
        dest[text.size()] = '\0';
    }
    return int(text.size());
}

QByteArray ArgText(const char* text) {
    // Reads up to the first NUL; data that may contain zero bytes needs ArgBytes().
    return text ? QByteArray(text) : QByteArray();
}

QByteArray ArgBytes(const char* data, int length) {
    if (!data || length <= 0)
        return QByteArray();
    return QByteArray(data, length);
}

} // namespace zorvpad
