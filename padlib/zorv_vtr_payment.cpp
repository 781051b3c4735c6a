// The payment message of the pad link: built from the request record and what the pad
// delivered, carried by the card firm's network library, and its answer read back.
#include "padlib/zorv_vtr.h"

#include "padlib/net_library.h"
#include "padlib/pad_clock.h"
#include "padlib/pad_text.h"
#include "padlib/payment_message.h"

#include <exception>

namespace zorvpad {

namespace {

// The running number lives in the current folder, as every terminal of the card firm keeps it.
const QString kNumberFile = QStringLiteral("Zorv.ini");
constexpr int kMinRequestSize = 140;
constexpr int kSignRequiredAt = 142; // 0-based: field 18
// Higher than the 20 bytes that decoding asks for: a signature of 20 to 22 bytes can be shown as a
// picture yet is refused where one is required.
constexpr int kMinSignForExchange = 23;
constexpr int kShortAnswerMax = 6;
constexpr int kAnswered = 800;

QByteArray linkMode(TxCommType type) {
    switch (type) {
    case TxCommType::TCP:
        return "TT+";
    case TxCommType::DES3:
        return "TD+";
    default:
        return "RR+";
    }
}

} // namespace

QByteArray TzorvVTR::MakeReqMessage() {
    RequestParts parts;
    parts.number = NextMessageNumber(kNumberFile);
    parts.time = padClock().now().toString(QStringLiteral("hhmmss")).toLatin1();
    parts.seed = seed_;
    parts.catSeqNo = catSeqNo_;
    parts.sign = signData_;
    parts.chip = chipData_;
    const QByteArray framed = MakeRequestMessage(reqData_, parts);
    message("VTR V40 Request Message Create");
    return framed;
}

void TzorvVTR::ParseAnsMessage(const QByteArray& answer) {
    const AnswerMessage parsed = ParseAnswer(answer);
    // ResetTransaction has emptied chipData_ before the exchange, so afterwards it holds the
    // answer's chip data or nothing.
    if (parsed.hasChip)
        chipData_ = parsed.chipData;
    ansData_ = AnswerRecord(parsed.fields);
    message(Cp949(QStringLiteral("VTR V4.0 응답전문 분석 ")));
}

int TzorvVTR::ExchangeMessage(const QByteArray& kind) {
    ansData_.clear();
    if (reqData_.size() < kMinRequestSize) {
        message(Cp949(QStringLiteral("정확한 요청 전문이 대입 되지 않았습니다.")));
        return -1;
    }
    // A record of 140 to 142 bytes ends before this field; mid then returns an empty text and no
    // signature is demanded. Both refusals return before the reset, so key and signature survive
    // for another try.
    if (reqData_.mid(kSignRequiredAt, 1) == "Y" && signData_.size() < kMinSignForExchange) {
        message(Cp949(QStringLiteral("고객 싸인이 입력 되지 않았습니다 ")));
        return -1;
    }
    // The request must be built before the reset, which clears the key, chip data and signature
    // that go into it. Resetting before the call means they are gone whatever the outcome.
    const QByteArray request = MakeReqMessage();
    ResetTransaction();
    try {
        notify("FF", HexText(request));
        const auto answer =
            CallZorvVTR(request, zorvIp_, QByteArray::number(zorvPort_), linkMode(commType_), kind);
        if (!answer) {
            message("Occurrence Exception ..");
            return 0;
        }
        // A result of 300 is parsed and returned as 800. A result of 4 gives the
        // transmission-error record and returns 4; 0 or below gives the communication-error record
        // and is returned unchanged.
        if (answer->result > kShortAnswerMax) {
            ParseAnsMessage(answer->bytes);
            message("Success Communication VTR Message ");
            return kAnswered;
        }
        ansData_ =
            FailureRecord(Cp949(answer->result > 0 ? QStringLiteral(" = 전송 오류 =    전문확인요망")
                                                   : QStringLiteral(" = 통신 오류 =    재시도 요망 ")));
        message("Communication Error Please Retry");
        return answer->result;
    } catch (const std::exception&) {
        ansData_.clear();
        message("Occurrence Exception ..");
        return 0;
    }
}

int TzorvVTR::ConfirmTransaction(const QByteArray& kind) {
    CallConfirm(kind);
    message("Complete VTR Transactions ");
    return 1;
}

// Clears what belongs to one transaction; the request record and pad identity stay. signKind_
// falls back to skA7, so skA6 has to be chosen again for the next one. ClearSign also empties
// ansData_, so an answer may be stored only after this call.
void TzorvVTR::ResetTransaction() {
    amount_ = 0;
    seed_.clear();
    keyInput_.clear();
    vak_.clear();
    chipData_.clear();
    signKind_ = TxSignKind::skA7;
    receiver_.reset();
    ClearSign();
}

} // namespace zorvpad
