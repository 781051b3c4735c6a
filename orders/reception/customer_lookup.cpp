/*
 * Works out which branches or stores a telephone number belongs to, builds the requests of the
 * customer popup and reads their replies into plain structs. The matching reads the shared g_
 * tables as they stand at the moment of the call and keeps nothing between calls. The call
 * builders return a request without sending it and check none of the values they are given. The
 * refusal functions hold those checks and return the text to show, so a caller asks them first and
 * builds the request only on an empty answer.
 */
#include "orders/reception/customer_lookup.h"

#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"
#include "core/text/text_routines.h"

namespace {

const QString kDash = QStringLiteral("-");

// Blank text, text that is no whole number and a value beyond int all give the fallback: " 12 "
// reads as 12, "1,200" as notANumber.
int intOr(const QString& text, int notANumber) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : notANumber;
}

// The tables are read from the first row up to the first empty one.
template <class Table, class Field>
int filledRows(const Table& table, Field key) {
    int rows = 0;
    // One cap serves both telephone tables, and a blank key in the middle hides every row after
    // it.
    while (rows < table.count() && rows < kStoreTelRows && !table.text(rows, key).isEmpty())
        ++rows;
    return rows;
}

// An empty code is turned away before the search, so a blank entry in g_BranchCodes can never
// match it.
int branchRow(const QString& brCode) { return brCode.isEmpty() ? -1 : int(g_BranchCodes.indexOf(brCode)); }

// The branch of a telephone-table row, added once.
void addBranch(BranchChoice& choice, const QString& brCode) {
    // The position in g_BranchCodes is used as the row of g_BranchList, so the two must keep the
    // same order. The range test covers a code whose row the list does not have. Code and name are
    // appended together, which keeps the choice's lists parallel.
    const int row = branchRow(brCode);
    if (row < 0 || row >= g_BranchList.count() || choice.codes.contains(brCode))
        return;
    choice.codes.append(brCode);
    choice.names.append(g_BranchList.at(row).BrName());
}

} // namespace

// Numbers are compared without their dashes: the table may keep them either way.
QString dialledBranch(const QString& dialledNo) {
    // Input that is empty or only dashes ends here, before it could equal a blank number in the
    // table.
    const QString number = RemoveChar(kDash, dialledNo);
    if (number.isEmpty())
        return QString();
    const int rows = filledRows(g_BranchTelList, TelSchema::Tel);
    // The number comes from g_BranchTelNumbers and the branch code from the same row of
    // g_BranchTelList, so the loop stays inside both. The first match wins when a number is listed
    // twice.
    for (int row = 0; row < rows && row < g_BranchTelNumbers.size(); ++row)
        if (RemoveChar(kDash, g_BranchTelNumbers.at(row)) == number)
            return g_BranchTelList.text(row, TelSchema::Code);
    return QString();
}

namespace {

// The kind of a number is two characters ("01"), or one where the table drops the zero.
bool numberOfKind(int row, int kind) {
    bool ok = false;
    // "01" and "1" both read as 1. The ok test comes after the conversion and keeps text that is
    // no number, which converts to 0, from passing as kind 0.
    return g_BranchTelList.text(row, TelSchema::Kind).trimmed().toInt(&ok) == kind && ok;
}

// Gives the row in g_StoreList, or -1. The scan ends at the first blank code, and because that
// test comes before the comparison an empty stCode finds nothing.
int storeRow(const QString& stCode) {
    for (int row = 0; row < g_StoreList.count(); ++row) {
        const QString code = g_StoreList.text(row, StoreSchema::StCode);
        if (code.isEmpty())
            break;
        if (code == stCode)
            return row;
    }
    return -1;
}

} // namespace

bool telephoneCharKept(QChar c) {
    const ushort code = c.unicode();
    // The explicit range admits only the ASCII digits; QChar's own digit test would also let
    // digits of other scripts through. A typed "-" is dropped as well.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || code == 3 || code == 8 || code == 10 || code == 13 ||
           code == 22;
}

BranchChoice chooseCallBranches(bool quickService, const QString& dialledNo) {
    BranchChoice choice;
    const int kind = quickService ? 3 : 1;
    const QString ofDialled = dialledBranch(dialledNo);
    // For order agency the dialled branch stands alone. addBranch adds nothing for an empty or
    // unknown code, so the list then stays empty and the search by kind below takes over.
    if (!quickService)
        addBranch(choice, ofDialled);
    // Quick service always gets here with an empty list, since the step above is skipped for it.
    if (choice.codes.isEmpty()) {
        const int rows = filledRows(g_BranchTelList, TelSchema::Tel);
        for (int row = 0; row < rows; ++row)
            if (numberOfKind(row, kind))
                addBranch(choice, g_BranchTelList.text(row, TelSchema::Code));
        // indexOf gives -1 when the dialled branch has no number of kind 3, which is the same as
        // no choice.
        if (quickService && !ofDialled.isEmpty())
            choice.selected = int(choice.codes.indexOf(ofDialled));
    }
    // Row 0 is the dialled branch when it was found, otherwise the first branch of the search by
    // kind.
    if (!quickService && !choice.codes.isEmpty())
        choice.selected = 0;
    return choice;
}

// Only the table's side is stripped of dashes, so number must arrive without them: a stored
// "02-123-4567" matches "021234567" but not "02-123-4567".
CallerStores matchCallerStores(const QString& number, const QString& lastPickedStore) {
    CallerStores found;
    bool pickedListed = false;
    const int rows = filledRows(g_StoreTelList, TelSchema::Tel);
    for (int entry = 0; entry < rows; ++entry) {
        if (RemoveChar(kDash, g_StoreTelList.text(entry, TelSchema::Tel)) != number)
            continue;
        const int row = storeRow(g_StoreTelList.text(entry, TelSchema::StCode));
        // A telephone entry whose store is not in g_StoreList is passed over, as there would be no
        // name or address to show.
        if (row < 0)
            continue;
        const TST_NO_LIST store = g_StoreList.at(row);
        found.stores.append({store.BrCode(), store.BrName(), store.StName(), store.StCode(), store.StAddr()});
        // With matches A, B and C and B picked last, A sets selected to 0, B sets it to 1 and
        // raises pickedListed, and C then leaves it alone. Without the flag C would put it back to
        // 0.
        if (!lastPickedStore.isEmpty() && store.StCode() == lastPickedStore) {
            found.selected = int(found.stores.size()) - 1;
            pickedListed = true;
        } else if (!pickedListed) {
            found.selected = 0;
        }
    }
    return found;
}

ProcCall customerLookupCall(const QString& telephone, const QString& hdCode, const QString& brCode,
                            const QString& stCode, const QString& kindWord) {
    ProcCall call(QStringLiteral("SP_CSC_0602_V_20140205"));
    // The values go out as passed; a telephone with dashes is not stripped here.
    call.set(u"telephone", telephone)
        .set(u"hdCode", hdCode)
        .set(u"brCode", brCode)
        .set(u"stCode", stCode)
        .set(u"lookupKind", kindWord);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("cust_info_telno_base"),
                                           QStringLiteral("cust_info_telno_recv"));
    return call;
}

QString CustomerFound::countsText() const {
    // Seven completed and three cancelled orders give "10/7".
    return QString::number(completed + cancelled) + QLatin1Char('/') + QString::number(completed);
}

QString CustomerFound::cancelRateText() const {
    const int total = completed + cancelled;
    // A customer without orders would divide by zero, so the rate is a plain "0%". Otherwise it
    // has one decimal: 1 cancelled of 3 gives "33.3%".
    if (total <= 0)
        return QStringLiteral("0%");
    return QString::number(double(cancelled) * 100.0 / double(total), 'f', 1) + QLatin1Char('%');
}

CustomerFound readCustomerRow(const WireRow& row) {
    CustomerFound c;
    // Such a row carries no customer, so everything but the label keeps the defaults of
    // CustomerFound and registered stays false.
    if (row.size() < 2) {
        c.memberLabel = QStringLiteral("비회원");
        return c;
    }
    c.registered = true;
    c.name = row[u"custName"];
    c.kind = row[u"custKind"];
    // Grades count from 1 and the index from 0: "01" gives 0 and "06" gives 5. A grade that is no
    // number counts as 3 and gives 2, the field's default, and "09" is held at 5.
    c.gradeIndex = qBound(0, intOr(row[u"grade"], 3) - 1, 5);
    c.completed = intOr(row[u"completedOrders"], 0);
    c.cancelled = intOr(row[u"cancelledOrders"], 0);
    c.mileage = groupedNumber(qint64(intOr(row[u"mileage"], 0)));
    c.counsellorMemo = row[u"counsellorMemo"];
    c.smsConsent = row[u"smsConsent"];
    c.sex = row[u"sex"];
    // Unlike the grade, this is taken as the index itself, without the shift by one; 2 stands in
    // for text that is no number.
    c.ageIndex = intOr(row[u"ageBand"], 2);
    c.custNo = row[u"custNo"];
    c.riderMemo = row[u"riderMemo"];
    c.address = storedAddressOf(row, u"addr", u"addrDetail", u"x", u"y");
    c.member = row[u"member"] == QLatin1String("Y");
    // The recommender's number goes through MaskPhoneNumber before it enters the label. Any member
    // value other than exactly "Y" gets the non-member label.
    c.memberLabel = c.member ? QStringLiteral("회원(ID:") + row[u"memberId"] + QStringLiteral(" 추천인:") +
                                   MaskPhoneNumber(row[u"recommenderTel"]) + QLatin1Char(')')
                             : QStringLiteral("비회원");
    return c;
}

CustomerFound readCustomerRow(const ProcResult& reply) {
    // A reply without rows is read through this empty row, which fails the two-column test and
    // comes back unregistered. It is static so that it outlives the WireRow built on it.
    static const Row none;
    return readCustomerRow(reply.rows.isEmpty() ? WireRow(reply.wireSchema(), none) : reply.named().first());
}

ProcCall customerSaveCall(const CustomerRecord& c) {
    // An existing customer number decides both the procedure and the last parameters, so the two
    // choices must stay in step.
    const bool known = !c.custNo.isEmpty();
    ProcCall call(known ? QStringLiteral("SP_CSC_0603_V_20130923_2") : QStringLiteral("SP_CSC_0601_V_20130923_2"));
    // The memos travel escaped inside the value, which the envelope escapes once more.
    call.set(u"hdCode", c.hdCode)
        .set(u"brCode", c.brCode)
        .set(u"custName", c.name)
        .set(u"custKind", c.kind)
        .set(u"grade", c.grade)
        .set(u"userId", c.userId)
        .set(u"counsellorMemo", XmlEscape(c.counsellorMemo))
        .set(u"telephone", c.telephone)
        .set(u"smsConsent", c.sms)
        .set(u"sex", c.sex)
        .set(u"ageBand", c.ageIndex)
        .set(u"serviceKind", c.serviceKind)
        .set(u"stCode", c.stCode)
        .set(u"riderMemo", XmlEscape(c.riderMemo));
    // A known customer is addressed by number and sends no mileage, while a new one starts with
    // mileage "0" and also sends the telephone as it was typed.
    if (known)
        call.set(u"custNo", c.custNo).set(u"custGroup", QStringLiteral("0"));
    else
        call.set(u"mileage", QStringLiteral("0")).set(u"telephoneAsEntered", c.telephoneAsEntered);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("custom_info_saveNupdate"),
                                           QStringLiteral("custom_info_saveNupdate_recv"));
    return call;
}

QString savedCustomerNo(const ProcResult& reply) {
    return reply.rows.isEmpty() ? QString() : reply.named().first()[u"custNo"];
}

QString customerSaveRefusal(const CustomerRecord& c, bool storeUser) {
    // Either form of the telephone is enough; only a record with neither is refused.
    if (c.telephone.isEmpty() && c.telephoneAsEntered.isEmpty())
        return QStringLiteral("고객전화번호가 없습니다.");
    // A store user is asked only for the store, everyone else for both distributor and branch, so
    // a missing branch does not stop a store user.
    if (storeUser && c.stCode.isEmpty())
        return QStringLiteral("가맹점 정보가가 없습니다.");
    if (!storeUser && (c.hdCode.isEmpty() || c.brCode.isEmpty()))
        return QStringLiteral("총판 또는 지사 정보가가 없습니다.");
    return QString();
}

ProcCall mileageChargeCall(const MileageCharge& m) {
    ProcCall call(QStringLiteral("SP_CSC_0606_PUT_CUST_MILE_INFO"));
    // The amount loses its grouping commas, "1,500" going out as "1500"; nothing here tests that
    // it is a number.
    call.set(u"custNo", m.custNo)
        .set(u"telephone", m.telephone)
        .set(u"spare02", QStringLiteral("02"))
        .set(u"amount", RemoveChar(QStringLiteral(","), m.amount))
        .set(u"orderNo", m.orderNo)
        .set(u"memo", m.memo)
        .set(u"userId", m.userId)
        .set(u"spare07", QStringLiteral("1"))
        .set(u"hdCode", m.hdCode)
        .set(u"brCode", m.brCode);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("cu_mile_add"), QStringLiteral("cu_mile_add_recv"));
    return call;
}

QString mileageChargeRefusal(const QString& custNo, const QString& callNumber, const QString& lookedUpNumber) {
    if (custNo.isEmpty())
        return QStringLiteral("고객 일련번호가 없습니다. 고객정보를 조회 한 다음 [지급] 하세요!");
    if (callNumber.trimmed().isEmpty())
        return QStringLiteral("고객 전화번호가 없습니다. 고객정보를 조회 한 다음 [지급] 하세요!");
    // The customer number belongs to the last lookup, so a telephone changed since then would
    // credit the earlier customer. Only the call number is trimmed, and dashes count: "010-1234"
    // differs from "0101234".
    if (callNumber.trimmed() != lookedUpNumber)
        return QStringLiteral("마일리지 지급할 고객 전화번호가 조회한 전화번호와 다릅니다. 고객정보를 재조회 한 다음 "
                              "[지급] 처리 하세요!");
    return QString();
}

namespace {
// The request and its refusal text both ask this function, so the code sent and the organisation
// named in the message follow the same rule.
bool storeLevelType(const QString& userType) {
    const int level = UserLevel(userType, 10);
    return level >= 20 && level <= 22;
}
} // namespace

InviteRequest inviteRequest(const QString& senderTel, const QString& callNumber, const QString& userType,
                            const QString& stCode, const QString& brCode) {
    // One flag picks both code and kind, so a store code never travels with the branch kind.
    const bool store = storeLevelType(userType);
    return {RemoveChar(kDash, senderTel), RemoveChar(kDash, callNumber), store ? stCode : brCode,
            store ? QStringLiteral("1") : QStringLiteral("0")};
}

QString inviteRefusal(const InviteRequest& invite, const QString& userType) {
    // The limit applies to the number without dashes when the request comes from inviteRequest:
    // "010-1234-5678" counts as 11.
    if (invite.sender.isEmpty() || invite.sender.size() > 15)
        return QStringLiteral("사용자의 관리자 단말기 연락처가 잘못되었습니다.");
    if (invite.target.isEmpty() || invite.target.size() > 15)
        return QStringLiteral("보낼 대상의 연락처가 잘못되었습니다.\r\n보내는대상은 접수창의 발신번호 입니다.");
    // userType must be the one given to inviteRequest, or the text names the wrong organisation.
    if (invite.code.isEmpty())
        return QStringLiteral("사용자의 ") + (storeLevelType(userType) ? QStringLiteral("가맹점") : QStringLiteral("지사")) +
               QStringLiteral(" 정보가 없습니다.");
    return QString();
}

ProcCall inviteCall(const InviteRequest& invite) {
    ProcCall call(QStringLiteral("SP_CSC_0611_PUT_CUST_INVITE"));
    call.set(u"senderTel", invite.sender)
        .set(u"spare01", QStringLiteral("1"))
        .set(u"targets", invite.target + QLatin1Char(','))
        .set(u"orgCode", invite.code)
        .set(u"orgKind", invite.kind)
        .set(u"spare05", QStringLiteral("12"));
    call.pageSize(500).timeout(20000).dump(QStringLiteral("user_recommand_send"),
                                           QStringLiteral("user_recommand_send_recv"));
    return call;
}

ProcCall mileageHistoryCall(const QString& custNo, const QString& userKind) {
    ProcCall call(QStringLiteral("SP_CSC_0605_GET_CUST_MILE_HIS"));
    call.set(u"custNo", custNo).set(u"userKind", userKind).pageSize(500).timeout(20000).dump(QStringLiteral("cu_mile_info"),
                                                                     QStringLiteral("cu_mile_info_recv"));
    return call;
}

QStringList mileageHistoryRecord(const WireRow& reply, int position) {
    // An amount out of any order's range shows as a non-number does.
    const auto amount = [](const QString& text) {
        return QString::number(boundedAmount(text.trimmed()).value_or(0));
    };
    // The list has no column names, so a value inserted here shifts the later ones for whoever
    // reads them by position.
    return {QString::number(position), reply[u"moveKind"], reply[u"movedAt"], amount(reply[u"amount"]),
            amount(reply[u"balance"]), reply[u"memo"]};
}
