#pragma once
// The library's one connection: the signature window (owning the pad link and its port), the
// wait window, and the settings read from Option.ini when connecting. The exports reach the
// pad only through here.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zorvpad {

class TFSign;
class TFWait;
class TzorvVTR;

inline constexpr auto kVersionText = "ver 1.0.2.2";

bool Connected();
// 1 connected; -1 the port did not open or anything failed.
int Connect(int port, int baud);
void Disconnect();

// Writes the line "[Error][Not Connected]" and answers false when there is no connection.
bool CheckConnected();
TzorvVTR& Link();
TFSign& SignWindow();
TFWait& WaitWindow();

// Reset of the exports: F6 without data, then the pad's pause.
void PadReset();
// The export zpReqJBPass, zpReqJSPass, zpReqCash or zpReqVAK: its log line, then mode,
// reset, the command of kind and the window until the reply. The reply's data goes to dest;
// -1 when cancelled or not connected.
struct PadDataRequest {
    const char* logTag;
    const char* mode;
    int kind;
    const char* message; // UTF-8
    bool resetOnCancel;
};
int32_t RequestPadData(char* dest, const PadDataRequest& request);

// text and a NUL into dest (nothing when dest is null); returns the text's length.
int CopyText(char* dest, const QByteArray& text);
// The host's text argument; null reads as empty.
QByteArray ArgText(const char* text);
// The first length bytes at data; nothing for a null pointer or a length of 0 or less.
QByteArray ArgBytes(const char* data, int length);

// Runs an export's body; a failure inside becomes the fallback result, never the host's problem.
template <typename Result, typename Body> Result Guarded(Result fallback, Body body) {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

template <typename Body> void Guarded(Body body) {
    try {
        body();
    } catch (...) {
    }
}

} // namespace zorvpad
