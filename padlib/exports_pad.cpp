// The exports that drive the pad: connection, requests and their waits, and the frames a
// host may build without a pad.
#include "padlib/pad_clock.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_frame.h"
#include "padlib/pad_log.h"
#include "padlib/pad_session.h"
#include "padlib/pad_text.h"
#include "padlib/sign_window.h"
#include "padlib/wait_window.h"
#include "padlib/zorv_vtr.h"
#include "padlib/zorvpad.h"

#include <cstring>

using namespace zorvpad;

namespace {

constexpr int kInitPauseMs = 500;
constexpr int kWaitPollMs = 50;
constexpr int kMaxCode = 255;

// The hex text without a NUL into the buffer the variable at output points to.
int32_t writeHex(char** output, const QByteArray& frame) {
    // Takes the address of the caller's buffer pointer; a null at either level writes nothing and
    // gives 0. No size is passed, so the buffer must be large enough for the text, and the
    // returned count is what marks its end.
    if (!output || !*output)
        return 0;
    const QByteArray hex = HexText(frame);
    std::memcpy(*output, hex.constData(), size_t(hex.size()));
    return int32_t(hex.size());
}

// The pad's pacing pauses pass at once; everything else keeps its real time.
class QuickPauseClock : public PadClock {
public:
    // Adds the skipped time, so that code measuring by ticks sees a pause of 500 as 500 passed
    // although it returned at once. sleep() is not overridden and still takes real time.
    qint64 ticks() override { return PadClock::ticks() + skipped_; }
    void pause(int ms) override {
        // Messages are still handled during a skipped pause.
        PumpMessages();
        skipped_ += ms;
    }

private:
    qint64 skipped_ = 0;
};

} // namespace

extern "C" {

int32_t zpConnect(int32_t port, int32_t baud) {
    return Guarded(-1, [&] { return Connect(port, baud); });
}

void zpDisConnect(void) {
    Guarded([] { Disconnect(); });
}

void zpReqInit(void) {
    Guarded([] {
        WriteLog(LogItems({"ReqInit"}));
        if (!CheckConnected())
            return;
        Link().PadInit();
        // Holds the caller back after the initialisation, so its next request does not follow at
        // once.
        padClock().pause(kInitPauseMs);
    });
}

void zpReqClear(void) {
    Guarded([] {
        WriteLog(LogItems({"ReqClear"}));
        if (CheckConnected())
            Link().ClearSign();
    });
}

int32_t zpReqSign(int32_t left, int32_t top, const char* message) {
    return Guarded(kModalPortClosed, [&] {
        WriteLog(LogItems({"ReqSign"}));
        if (!CheckConnected())
            return kModalPortClosed;
        const int result = SignWindow().ShowSign(ArgText(message), left, top);
        WriteLog(LogItems({"GetSign Done"}));
        return result;
    });
}

int32_t zpReqReSign(void) {
    return Guarded(kModalPortClosed, [] {
        WriteLog(LogItems({"GetSign"}));
        if (!CheckConnected())
            return kModalPortClosed;
        // The wait is set up before the request goes out, so a quick answer already finds it
        // prepared.
        WaitWindow().BeginWait("RESIGN");
        Link().RequestReSign();
        const int result = WaitWindow().ShowWait(Cp949(QStringLiteral("전자서명 재요청을 하고 있습니다")));
        // Success is reported as 1; every other end of the wait gives the same value as a closed
        // port, so the caller cannot tell them apart.
        return result == kModalOk ? 1 : kModalPortClosed;
    });
}

// The four data requests below share RequestPadData and differ in the wait's name, the command and
// the prompt; zpReqVAK also passes false as the last value.
int32_t zpReqJBPass(char* dest) {
    return RequestPadData(
        dest, {"GetPass", "JBPASS", kCmdDebitPin, "직불 비밀번호 입력을 기다리고 있습니다", true});
}

int32_t zpReqJSPass(char* dest) {
    return RequestPadData(
        dest, {"GetPass", "JSPASS", kCmdOwnCardPin, "자사 비밀번호 입력을 기다리고 있습니다", true});
}

int32_t zpReqCash(char* dest) {
    return RequestPadData(
        dest, {"GetCash", "CASH", kCmdCashReceipt, "현금영수증 인식번호 입력을 기다리고 있습니다", true});
}

int32_t zpReqVAK(char* dest) {
    return RequestPadData(dest, {"ReqVAK", "VAK", kCmdVak, "VAK 수신자료 수신을 기다리고 있습니다", false});
}

// Resets the pad before the command. The 1 means that the connection check passed and the send
// call returned; no answer is waited for here.
int32_t zpReqDisplay(const char* text) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"ReqDisplay"}));
        if (!CheckConnected())
            return -1;
        PadReset();
        Link().SendCommand(kCmdDisplay, ArgText(text));
        return 1;
    });
}

int32_t zpReqWriteTPK(const char* key) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"ReqTPK"}));
        if (!CheckConnected())
            return -1;
        PadReset();
        Link().SendCommand(kCmdWriteTpk, ArgText(key));
        return 1;
    });
}

// Gives 1 when the pad acknowledged, -1 without a connection, -2 for a length of zero or less and
// -3 without an acknowledgement. The connection is checked first, so an empty text on a closed
// port gives -1.
int32_t zpReqPrint(const char* data, int32_t length, const char* option, const char* parameter,
                   const char* bmpPath) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"ReqPrint"}));
        if (!CheckConnected())
            return -1;
        if (length <= 0)
            return -2;
        // Only the bitmap path is converted from code page 949; option and parameter go on as the
        // caller's bytes.
        const bool acked = Link().PrintCommand(ArgBytes(data, length), ArgText(option),
                                               FromCp949(ArgText(bmpPath)), ArgText(parameter));
        return acked ? 1 : -3;
    });
}

// Uses Connected() instead of CheckConnected() and writes no log line of its own; the result is
// that of SendRawCommand.
int32_t zpReqCmd(uint8_t command, const char* data, int32_t length) {
    return Guarded(-1, [&] {
        if (!Connected())
            return -1;
        return Link().SendRawCommand(command, ArgBytes(data, length));
    });
}

int32_t zpWaitCmd(const char* message, int32_t code, char* dest) {
    return Guarded(-1, [&] {
        // A code that is no byte could never arrive: the wait would end only by hand.
        if (code < 0 || code > kMaxCode)
            return -1;
        WriteLog(LogItems({"WaitCmd"}));
        if (!CheckConnected())
            return -1;
        // The wait takes the code as hex text of a single byte. The range check above keeps the
        // cast from wrapping, which would turn 256 into 0.
        WaitWindow().BeginWait("WAIT", HexText(QByteArray(1, char(code))));
        if (WaitWindow().ShowWait(ArgText(message)) != kModalOk)
            return -1;
        return CopyText(dest, WaitWindow().ResultData());
    });
}

// Waits for whichever reply comes first and returns its code as a number, with its data in dest.
// On a timeout the result is -1 and dest holds a message, so check the result before reading dest.
int32_t zpWaitCmdT(char* dest, int32_t ms) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"WaitCmdT"}));
        if (!CheckConnected())
            return -1;
        TFWait& wait = WaitWindow();
        wait.BeginWait("WAITTIME");
        // Without this a reply left from an earlier exchange would end the wait at once.
        wait.ClearLastReply();
        const qint64 end = padClock().ticks() + ms;
        // The time is checked between sleeps of 50 ms, so a limit of 120 ends at about 150. With a
        // limit of 0 or less the loop is skipped.
        while (wait.LastReplyCode().isEmpty() && padClock().ticks() < end) {
            PumpMessages();
            padClock().sleep(kWaitPollMs);
        }
        if (wait.LastReplyCode().isEmpty()) {
            CopyText(dest, "Time Out !");
            return -1;
        }
        CopyText(dest, wait.LastReplyData());
        return int(HexPairValue(wait.LastReplyCode().left(2)));
    });
}

// Builds the frame without touching the connection and returns the number of characters written, 0
// when there is no buffer.
int32_t zpMakeCmdData(uint8_t command, const char* data, int32_t length, char** output) {
    return Guarded(0, [&] { return writeHex(output, MakeFrame(command, ArgBytes(data, length))); });
}

int32_t zpMakePrintData(const char* data, int32_t length, const char* option, const char* parameter,
                        const char* bmpPath, char** output) {
    return Guarded(0, [&] {
        QByteArray text;
        // The length is tested first, so PrintText is not called for an empty text; a refused text
        // also gives 0 and leaves the buffer as it was.
        if (length <= 0 || !PrintText(ArgBytes(data, length), ArgText(option), FromCp949(ArgText(bmpPath)),
                                      ArgText(parameter), &text))
            return 0;
        return writeHex(output, MakeFrame(kCodePrint, text));
    });
}

void ZorvPadSetQuickPauses(int32_t on) {
    // Static, because the pad clock keeps pointing at it after this call returns. Its skipped time
    // is kept when the quick pauses are turned off and on again.
    static QuickPauseClock quick;
    setPadClock(on ? &quick : nullptr);
}

} // extern "C"
