/*
 * Decides, from an order's fields alone, what the board's popup actions may do: the numbers for a
 * customer text, the possible cash moves, and the addressing of messages to riders, branches and
 * stores. Nothing is sent or shown here. Where an action can't go ahead, the result carries a
 * refusal text that the caller has to check first, because the other fields are filled in
 * regardless.
 */
#include "orders/board/order_action_rules.h"

namespace {

// Works on a copy, so the order keeps its number as written.
QString withoutDashes(const QString& text) { return QString(text).remove(QLatin1Char('-')); }

QString senderBranch(const QString& userBrCode) {
    return userBrCode.isEmpty() ? QStringLiteral("B0000") : userBrCode;
}

struct Party {
    QString code, name;
};

} // namespace

CustomerSmsNumbers customerSmsNumbers(const TORDERINFO& order) {
    CustomerSmsNumbers n;
    n.receiver = withoutDashes(order.CustomerNo).trimmed();
    n.sender = withoutDashes(order.RepresentativeNo);
    // The first matching reason wins, so the order matters: a masked number such as "010****1234"
    // is reported as another company's call before the test for a mobile number can reject it.
    if (n.receiver.isEmpty())
        n.refusal = QStringLiteral("고객 연락처가 없습니다.");
    else if (n.receiver.contains(QLatin1Char('*')))
        n.refusal = QStringLiteral("타사콜이어서 문자를 보낼 수 없습니다.");
    else if (!n.receiver.startsWith(QLatin1String("01")) || (n.receiver.size() != 11 && n.receiver.size() != 12))
        n.refusal = QStringLiteral("고객번호가 핸드폰이 아닙니다.\r\n문자메세지를 보낼수 없습니다.");
    else if (n.receiver == n.sender)
        n.refusal = QStringLiteral("고객번호가 가맹점 번호이거나, 대표번호와 동일합니다.");
    return n;
}

QList<CashMoveRow> cashMoveCandidates(int userLevel, const TORDERINFO& o) {
    // The code that goes with OrdBrName is read from OrdStCode, as it is in branchMessageFields.
    const Party ordBr{o.OrdStCode.trimmed(), o.OrdBrName.trimmed()};
    const Party perfBr{o.PerfBrCode.trimmed(), o.PerfBrName.trimmed()};
    const Party perfSt{o.PerfStCode.trimmed(), o.PerfStName.trimmed()};
    const Party agency{o.AgencyCode.trimmed(), o.OrdStName.trimmed()};
    const Party rider{o.RiderCode.trimmed(), o.RiderName.trimmed()};
    const Party riderBr{o.RiderBrCode.trimmed(), o.RiderBrName.trimmed()};
    const auto row = [](const Party& from, const Party& to, int kind) {
        return CashMoveRow{from.code, from.name, to.code, to.name, kind};
    };
    // A service kind that is no number becomes 0 and falls to the default cases, which offer no
    // moves.
    const int kind = o.ServiceKind.trimmed().toInt();
    const bool branchSide = (userLevel >= 30 && userLevel <= 32) || (userLevel >= 40 && userLevel <= 42) ||
                            userLevel == 70 || userLevel == 71;
    const bool storeSide = userLevel >= 20 && userLevel <= 22;
    // On the branch side the sender is the ordering branch in every row, and the service kind
    // decides who can receive. Level 31 with kind 2 gets two rows: to the agency as move 3 and to
    // the rider as move 4.
    if (branchSide) {
        switch (kind) {
        case 1: return {row(ordBr, perfBr, 7), row(ordBr, perfSt, 6)};
        case 2: return {row(ordBr, agency, 3), row(ordBr, rider, 4)};
        case 3: return {row(ordBr, riderBr, 5), row(ordBr, rider, 4)};
        case 4: return {row(ordBr, perfBr, 7), row(ordBr, perfSt, 6), row(ordBr, rider, 4)};
        default: return {};
        }
    }
    // On the store side the sender is the agency for kind 2 and the performing store for kinds 1
    // and 4; kind 3 offers nothing. Level 21 with kind 2 gets the agency to the ordering branch as
    // move 1 and to the rider as move 2.
    if (storeSide) {
        switch (kind) {
        case 1: return {row(perfSt, ordBr, 8), row(perfSt, perfBr, 10)};
        case 2: return {row(agency, ordBr, 1), row(agency, rider, 2)};
        case 4: return {row(perfSt, ordBr, 8), row(perfSt, perfBr, 10), row(perfSt, rider, 9)};
        default: return {};
        }
    }
    return {};
}

bool cashMoveAllowed(const CashMoveRow& row, bool storeCashRight) {
    // Candidates are made without looking at whether their codes are filled in, so a row lacking
    // either party is dropped here.
    if (row.senderCode.trimmed().isEmpty() || row.receiverCode.trimmed().isEmpty())
        return false;
    switch (row.kind) {
    // These are exactly the moves the store side produces, and they need the store's cash right.
    // Moves 3 to 7 come from the branch side and pass without it.
    case 1: case 2: case 8: case 9: case 10:
        return storeCashRight;
    default:
        return true;
    }
}

OrderMessageFields riderMessageFields(const TORDERINFO& o) {
    OrderMessageFields f;
    if (o.OrderNo.trimmed().isEmpty())
        f.refusal = QStringLiteral("선택된 주문번호가 없어 문자를 보낼 수 없습니다.");
    else if (o.RiderCode.isEmpty())
        f.refusal = QStringLiteral("지정된 기사가 없어 문자를 보낼 수 없습니다.");
    // The mode and codes are set even after a refusal, so filled fields do not mean that the
    // message may go out.
    f.mode = QStringLiteral("1");
    f.orderNo = o.OrderNo;
    f.riderCode = o.RiderCode;
    f.orderSeq = o.SeqNo;
    f.orderSerial = o.DailySerial;
    f.senderCode = o.CallCenterCode;
    return f;
}

OrderMessageFields branchMessageFields(const TORDERINFO& o, int tag, const QString& userBrCode) {
    OrderMessageFields f;
    // Tag 3 takes the ordering side; any other value takes the performing side.
    const bool ordering = tag == 3;
    f.hdCode = ordering ? o.OrdHdCode : o.PerfHdCode;
    f.brCode = ordering ? o.OrdStCode : o.PerfBrCode;
    // The distributor is checked first, so when both codes are missing only that reason is given.
    if (f.hdCode.isEmpty())
        f.refusal = QStringLiteral("총판 정보가 없어 문자를 보낼 수 없습니다.");
    else if (f.brCode.isEmpty())
        f.refusal = QStringLiteral("지사 정보가 없어 문자를 보낼 수 없습니다.");
    f.mode = QString::number(tag);
    f.targetKind = QStringLiteral("2");
    f.stCode = QStringLiteral("S000000");
    f.senderCode = senderBranch(userBrCode);
    return f;
}

OrderMessageFields storeMessageFields(const TORDERINFO& o, const QString& userBrCode) {
    OrderMessageFields f;
    // The agency has priority: when an order has both an agency and a performing store, the
    // message goes to the agency with the ordering side's codes. With neither, all three codes
    // stay empty and the first refusal below applies.
    if (!o.AgencyCode.isEmpty()) {
        f.hdCode = o.OrdHdCode;
        f.brCode = o.OrdStCode;
        f.stCode = o.AgencyCode;
    } else if (!o.PerfStCode.isEmpty()) {
        f.hdCode = o.PerfHdCode;
        f.brCode = o.PerfBrCode;
        f.stCode = o.PerfStCode;
    }
    if (f.hdCode.isEmpty())
        f.refusal = QStringLiteral("총판디 선택되지 않아 문자를 보낼 수 없습니다.");
    else if (f.brCode.isEmpty())
        f.refusal = QStringLiteral("지사가 선택되지 않아 문자를 보낼 수 없습니다.");
    else if (f.stCode.isEmpty())
        f.refusal = QStringLiteral("가맹점이 선택되지 않아 문자를 보낼 수 없습니다.");
    f.mode = QStringLiteral("2");
    f.targetKind = QStringLiteral("3");
    f.senderCode = senderBranch(userBrCode);
    return f;
}
