// The exports that hand the transaction's data in and out, and the payment exchange.
// Secrets never reach the log: the card data of the request record is masked, and the key,
// the signature and the answer are written as their lengths.
#include "padlib/pad_log.h"
#include "padlib/pad_session.h"
#include "padlib/pad_text.h"
#include "padlib/payment_message.h"
#include "padlib/zorv_vtr.h"
#include "padlib/zorvpad.h"

#include <algorithm>
#include <functional>

using namespace zorvpad;

namespace {

// Used by zpSetZorvPort when the caller's port text cannot be read as a number.
constexpr int kDefaultNetPort = 5000;
constexpr int kSeedSize = 32;
constexpr int kCatSeqNoSize = 20;
// Shared by zpSendVTR and zpConfirmVTR, so the exchange and its confirmation name the same kind.
const QByteArray kExchangeKind = "VTR";

QByteArray number(qsizetype n) {
    return QByteArray::number(n);
}

// The zpGet... exports: the line carries the length copied (never the text, nor whatever the
// caller's buffer held), then the text and a NUL go to dest. -1 when not connected.
int32_t getText(const char* tag, char* dest, const std::function<QByteArray()>& text) {
    // The text callback runs only while connected. Without a connection the value stays empty and
    // the line is still written, with length 0.
    const QByteArray value = Connected() ? text() : QByteArray();
    WriteLog(LogItems({tag, number(value.size())}));
    // Checked after the line is written, so a refused call leaves its trace in the log too.
    if (!CheckConnected())
        return -1;
    return CopyText(dest, value);
}

} // namespace

extern "C" {

int32_t zpSetCommType(int32_t kind) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"SetCommType", number(kind)}));
        if (!CheckConnected())
            return -1;
        // 0 selects ADSL, 1 TCP and every higher number RSA. A negative kind leaves the link's
        // setting as it was and is simply returned.
        if (kind >= 0)
            Link().setCommType(kind == 0 ? TxCommType::ADSL : kind == 1 ? TxCommType::TCP : TxCommType::RSA);
        return int(kind);
    });
}

int32_t zpSetZorvIp(const char* address) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"SetZorvIp", ArgText(address)}));
        if (!CheckConnected())
            return -1;
        Link().setZorvIp(ArgText(address));
        return 1;
    });
}

int32_t zpSetZorvPort(const char* port) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"SetZorvPort", ArgText(port)}));
        if (!CheckConnected())
            return -1;
        bool ok = false;
        // Blanks around the number are allowed: " 6000 " gives 6000, while an empty text or "60a"
        // fails the conversion and gives 5000.
        const int value = ArgText(port).trimmed().toInt(&ok);
        Link().setZorvPort(ok ? value : kDefaultNetPort);
        return 1;
    });
}

int32_t zpSetAmount(int32_t amount) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"SetAmount", number(amount)}));
        if (!CheckConnected())
            return -1;
        Link().setAmount(amount);
        return int(amount);
    });
}

// Returns the record's size in bytes. The link receives the full text; the masking applies to the
// log line alone.
int32_t zpSetReqData(const char* record) {
    return Guarded(-1, [&] {
        const QByteArray text = ArgText(record);
        WriteLog(LogItems({"SetReqData", MaskedRequest(text)}));
        if (!CheckConnected())
            return -1;
        Link().setReqData(text);
        return int(text.size());
    });
}

int32_t zpSetSeed(const char* key) {
    return Guarded(-1, [&] {
        const QByteArray text = ArgText(key);
        WriteLog(LogItems({"SetSeed", number(text.size())}));
        if (!CheckConnected())
            return -1;
        Link().setSeed(text);
        return 1;
    });
}

int32_t zpSetSignHexData(const char* hex) {
    return Guarded(-1, [&] {
        const QByteArray text = ArgText(hex);
        WriteLog(LogItems({"SetSignHexData", number(text.size())}));
        // The limit doubles because each signature byte takes two hex characters.
        if (!CheckConnected() || text.size() > 2 * ZORVPAD_MAX_SIGN)
            return -1;
        Link().setSignStr(text);
        // The result is the signature length the link holds after taking the text, not the number
        // of hex characters passed in.
        return Link().SignDataLen();
    });
}

int32_t zpSetSignData(const char* sign, int32_t length) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"SetSignData"}));
        // An excessive length is refused before ArgBytes is given the caller's buffer.
        if (!CheckConnected() || length > ZORVPAD_MAX_SIGN)
            return -1;
        const QByteArray bytes = ArgBytes(sign, length);
        // The length first: the bytes are decoded only when it says there is a signature.
        Link().setSignDataLen(int(bytes.size()));
        Link().setSignData(bytes);
        return 1;
    });
}

int32_t zpGetAnsData(char* dest) {
    return Guarded(-1, [&] {
        // The cut bounds what is copied: dest needs room for kAnswerRecordSize bytes and the
        // closing NUL.
        return getText("GetAnsData", dest, [] { return Link().AnsData().left(kAnswerRecordSize); });
    });
}

// At most 32 characters and a NUL are copied, so dest needs 33 bytes.
int32_t zpGetSeed(char* dest) {
    return Guarded(-1,
                   [&] { return getText("GetSeed", dest, [] { return Link().Seed().left(kSeedSize); }); });
}

// Unlike the text exports, this copies raw bytes without a closing NUL, so the caller must rely on
// the returned count. With a null dest nothing is copied and the count still comes back, which
// lets a caller ask for the size first. No signature gives -1.
int32_t zpGetSignData(char* dest) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"GetSigndata"}));
        if (!CheckConnected())
            return -1;
        const int length = Link().SignDataLen();
        if (length <= 0)
            return -1;
        const QByteArray sign = Link().SignData().left(length);
        if (dest)
            std::copy(sign.cbegin(), sign.cend(), dest);
        return int(sign.size());
    });
}

int32_t zpGetSignHexData(char* dest) {
    return Guarded(-1, [&] {
        const int32_t copied = getText("GetSignHexData", dest, [] { return Link().SignStr(); });
        // The result counts signature bytes: 128 hex characters copied give 64. The failure is
        // tested first because -1 / 2 is 0 in integer division and would look like an empty
        // signature.
        return copied < 0 ? -1 : copied / 2;
    });
}

// At most 20 characters and a NUL are copied, so dest needs 21 bytes.
int32_t zpGetCatSeqNo(char* dest) {
    return Guarded(-1, [&] {
        return getText("GetCatSeqNo", dest, [] { return Link().CatSeqNo().left(kCatSeqNoSize); });
    });
}

int32_t zpSaveToBmp(const char* path) {
    return Guarded(-1, [&] {
        WriteLog(LogItems({"SaveToBmp", ArgText(path)}));
        if (!CheckConnected())
            return -1;
        // The path arrives in the Korean code page and is converted to a QString before the link
        // uses it.
        Link().SaveSignBmp(FromCp949(ArgText(path)));
        return 1;
    });
}

int32_t zpSendVTR(void) {
    return Guarded(-1, [] {
        WriteLog(LogItems({"SendVtr", "Call"}));
        if (!CheckConnected())
            return -1;
        TzorvVTR& link = Link();
        // Written before the exchange, so the log shows what was about to be sent even if the
        // exchange does not return normally.
        WriteLog(LogItems({"ReqMsg ", MaskedRequest(link.ReqData()), "sign=" + number(link.SignDataLen())}));
        const int result = link.ExchangeMessage(kExchangeKind);
        // AnsData is read after the exchange, so the length logged is that of the answer the link
        // holds at that point, next to the exchange's own result.
        WriteLog(LogItems({"AndMsg ", number(link.AnsData().size()), number(result)}));
        return result;
    });
}

int32_t zpConfirmVTR(void) {
    return Guarded(-1, [] {
        WriteLog(LogItems({"ConfirmVTR", "Call"}));
        if (!CheckConnected())
            return -1;
        // The link's result goes back to the caller unchanged.
        return Link().ConfirmTransaction(kExchangeKind);
    });
}

} // extern "C"
