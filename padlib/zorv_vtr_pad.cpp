// What the pad's replies do to the link, the composite pad operations and the picture.
#include "padlib/zorv_vtr.h"

#include "padlib/pad_clock.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_records.h"
#include "padlib/pad_text.h"
#include "padlib/sign_library.h"

namespace zorvpad {

namespace {

constexpr int kMinSignBytes = 20;
constexpr int kReSignRecordMin = 200;
constexpr int kSeedSize = 32;

// Turns the one-byte reply code into the hex text under which handleReply posts it.
QByteArray codeText(quint8 code) {
    return HexText(QByteArray(1, static_cast<char>(code)));
}

// A field of a pen event: four characters that are not a number read 0.
int penField(const QByteArray& event, int from) {
    bool ok = false;
    const int value = event.mid(from, 4).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// The hex form follows the bytes, but signDataLen_ is left alone. While it is below 20 the bytes
// are kept and no picture is made. Decoding is keyed by seed_, so the key has to be in place
// before the signature.
void TzorvVTR::setSignData(const QByteArray& value) {
    signData_ = value;
    signStr_ = HexText(value);
    // The length already set decides: hosts hand in the length before the bytes.
    if (signDataLen_ >= kMinSignBytes)
        DecodeSign(signData_);
}

// Unlike setSignData, this takes the length from the converted bytes, so only seed_ must be set
// beforehand.
void TzorvVTR::setSignStr(const QByteArray& hex) {
    signStr_ = hex;
    signData_ = HexToBytes(hex);
    signDataLen_ = int(signData_.size());
    if (signDataLen_ >= kMinSignBytes)
        DecodeSign(signData_);
}

QByteArray TzorvVTR::BmpStr() const {
    return HexText(bmpData_);
}

QByteArray TzorvVTR::ChipStr() const {
    return HexText(chipData_);
}

void TzorvVTR::setChipStr(const QByteArray& hex) {
    chipData_ = HexToBytes(hex);
}

void TzorvVTR::handlePenEvent(const QByteArray& event) {
    if (event.startsWith('C')) {
        ClearSign();
        return;
    }
    if (!event.startsWith('P'))
        return;
    // Four fields of four characters follow the 'P', at offsets 1, 5, 9 and 13:
    // "P0010002000300040" draws from (10,20) to (30,40). A field missing from a short event reads
    // 0.
    const QPoint from(penField(event, 1), penField(event, 5));
    const QPoint to(penField(event, 9), penField(event, 13));
    picture_.drawLine(from, to, panelSize_);
    emit PictureChanged();
}

// Each case stores what the reply carries before it posts or notifies, so whoever reacts to the
// reply finds the fields already updated.
void TzorvVTR::handleReply(quint8 code, const QByteArray& data, const QByteArray& tail) {
    const QByteArray hex = codeText(code);
    switch (code) {
    case 0xA0:
        catSeqNo_ = data;
        setPending(hex, catSeqNo_);
        return;
    case 0xA3:
        // The result of decoding is not used here: a signature that cannot be decoded is still
        // kept and passed on, whereas A6 and A7 drop it.
        takeSignature(data);
        if (data.size() >= kMinSignBytes)
            DecodeSign(data);
        setPending(hex, data);
        return;
    case 0xA6:
        if (takeDecodedSignature(data)) {
            setPending(hex, seed_);
            message("Receive SignData [DJ]");
        } else {
            // A failure is posted under the same code as a success, with an error text in place of
            // the key, so the text tells the two apart.
            setPending(hex, Cp949(QStringLiteral("SignData[DJ] 수신 에러")));
            message("Receive Error SignData [DJ]");
        }
        return;
    case 0xA7:
        // This case reports through notify and leaves nothing pending. On failure the code changes
        // as well, to D2 instead of A7.
        if (takeDecodedSignature(data)) {
            notify(hex, seed_);
            message("Receive SignData [DK]");
        } else {
            notify("D2", Cp949(QStringLiteral("SignData[DK] 수신 에러")));
            message("Receive Error SignData [DK]");
        }
        return;
    case 0xC0:
    case 0xC5:
    case 0xF5:
    case 0xF9:
        keyInput_ = TrimText(UpToEtx(data));
        setPending(hex, keyInput_);
        return;
    case 0xD2:
        setPending(hex, UpToEtx(data));
        return;
    case 0xD4:
        vak_ = UpToEtx(data);
        setPending(hex, vak_);
        return;
    case 0xEC:
        handleEcRecord(data);
        setPending(hex, data);
        return;
    case 0xFD:
        // The record is parsed from the tail, while the pending reply carries data.
        handleFdRecord(tail);
        setPending(hex, data);
        return;
    default:
        setPending(hex, data);
    }
}

void TzorvVTR::takeSignature(const QByteArray& sign) {
    signData_ = sign;
    signDataLen_ = int(sign.size());
    signStr_ = HexText(sign);
}

// The signature is stored first and taken back if it is under 20 bytes or does not decode, so
// after false the bytes, length and hex are all empty.
bool TzorvVTR::takeDecodedSignature(const QByteArray& data) {
    takeSignature(data);
    if (data.size() >= kMinSignBytes && DecodeSign(data))
        return true;
    dropSignature();
    return false;
}

void TzorvVTR::dropSignature() {
    signData_.clear();
    signDataLen_ = 0;
    signStr_.clear();
}

void TzorvVTR::handleEcRecord(const QByteArray& data) {
    const EcRecord record = ParseEcRecord(data);
    // Chip data is taken even when the record has no signature; in that case the earlier signature
    // and picture stay.
    if (record.hasChip)
        chipData_ = record.chipData;
    if (!record.hasSign)
        return;
    ClearSign();
    // Only the bytes are kept; the length and hex stay as cleared, which hosts reading the
    // combined record rely on to tell it from a plain signature reply.
    signData_ = record.sign;
    if (record.sign.size() >= kMinSignBytes)
        DecodeSign(record.sign);
}

void TzorvVTR::handleFdRecord(const QByteArray& tail) {
    const FdRecord record = ParseFdRecord(tail);
    if (!record.recognised)
        return;
    signData_.clear();
    // Every item overwrites the one before, so the last item's key, identity and signature remain.
    // The key is assigned before DecodeSign because decoding reads seed_.
    for (const FdSignItem& item : record.signs) {
        seed_ = item.seed;
        catSeqNo_ = item.catSeqNo;
        takeSignature(item.sign);
        if (item.sign.size() >= kMinSignBytes)
            DecodeSign(item.sign);
    }
}

bool TzorvVTR::PadInit() {
    ClearSign();
    if (!SendCommand(kCmdReset))
        return false;
    // The reset reply is waited for only when rcvF6_ is set, and its absence does not stop the
    // initialisation.
    if (rcvF6_)
        WaitReply(kCodeReset, 1000);
    padClock().pause(100);
    if (!catSeqNo_.isEmpty()) {
        padClock().pause(200);
        return false;
    }
    SendCommand(kCmdIdentity);
    // The wait alone decides the result; the outcome of sending the identity command is not looked
    // at.
    const bool answered = WaitReply(kCodeIdentity, 1000);
    message(answered ? "SignPad Initialize Success" : "SignPad Initialize Fail ");
    padClock().pause(200);
    return answered;
}

bool TzorvVTR::RequestSign() {
    if (catSeqNo_.isEmpty()) {
        SendCommand(kCmdIdentity);
        WaitReply(kCodeIdentity, 2000);
        // Tests the stored identity rather than the result of the wait: the A0 case of handleReply
        // fills catSeqNo_, and an empty identity there still counts as no pad.
        if (catSeqNo_.isEmpty()) {
            message("Check SignPad ");
            return false;
        }
    }
    // Removes the previous signature and answer before the new request. seed_ survives ClearSign,
    // which the uTMART branch below depends on.
    ClearSign();
    if (isdraw_) {
        SendCommand(kCmdDrawArea);
        if (rcvF6_)
            WaitReply(kCodeDrawArea, 2000);
    }
    padClock().pause(300);
    QByteArray amount;
    QByteArray key;
    // For uTMART the amount and key must have been set by the caller. Otherwise both come from the
    // request record, and the new key is kept in seed_ because the signature that comes back is
    // decoded with it.
    if (userType_ == TxUserType::uTMART) {
        amount = QByteArray::number(amount_);
        key = seed_;
    } else {
        seed_ = MakeTransactionKey(reqData_, padClock().now());
        // Nine bytes from 0-based offset 61, that is 61 to 69. A shorter record yields fewer or
        // none, and the padding below fills the field.
        amount = TrimText(reqData_.mid(61, 9));
        key = seed_;
    }
    // Nine bytes of amount and 32 of key give 41 when neither exceeds its field: "15000" is
    // followed by four padding characters, then the key.
    const QByteArray data = PadRight(amount, 9) + PadRight(key, kSeedSize);
    const bool sent = SendCommand(signKind_ == TxSignKind::skA6 ? kCmdSignA6 : kCmdSignA7, data);
    message("Request Sign Input ");
    return sent;
}

bool TzorvVTR::RequestReSign() {
    if (catSeqNo_.isEmpty()) {
        message("Check SignPad ");
        return false;
    }
    if (reqData_.size() < kReSignRecordMin) {
        message("Input Request Message First ");
        return false;
    }
    // The steps of ClearSign are not reused as a whole: here the picture is dropped instead of
    // cleared to the panel size, and ansData_ is kept.
    picture_.drop();
    emit PictureChanged();
    dropSignature();
    bmpData_.clear();
    // The new key replaces the old one, so a signature made under the earlier key can no longer be
    // decoded from seed_.
    seed_ = MakeTransactionKey(reqData_, padClock().now());
    return SendCommand(kCmdReSign, PadRight(seed_, kSeedSize));
}

// Resets the picture, the answer record and all forms of the signature. The key, pad identity,
// chip data and key input stay; ResetTransaction clears all of those but the identity.
void TzorvVTR::ClearSign() {
    picture_.clear(panelSize_);
    emit PictureChanged();
    ansData_.clear();
    dropSignature();
    bmpData_.clear();
}

// Decrypts with seed_ padded to 32 bytes; a negative result means failure. bmpData_ is emptied
// first, so after a failure BmpStr gives nothing, while picture_ still shows what it did before.
bool TzorvVTR::DecodeSign(const QByteArray& signature) {
    bmpData_.clear();
    QByteArray bmp;
    if (DecryptSign(PadRight(seed_, kSeedSize), signature, &bmp) < 0)
        return false;
    bmpData_ = bmp;
    picture_.loadBmp(bmp);
    emit PictureChanged();
    return true;
}

bool TzorvVTR::SaveSignBmp(const QString& path) {
    return picture_.saveMonoBmp(path);
}

bool TzorvVTR::PrintCommand(const QByteArray& data, const QByteArray& option, const QString& path,
                            const QByteArray& parameter) {
    QByteArray text;
    if (!PrintText(data, option, path, parameter, &text))
        return false;
    // Only a result of 1 counts as printed. False therefore covers both a text that could not be
    // built and a command that did not return 1.
    return SendRawCommand(kCodePrint, text) == 1;
}

} // namespace zorvpad
