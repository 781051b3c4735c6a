/*
 * Carries a store form to the dispatch server and turns stored codes back into what the form
 * shows. A save runs storeSaveRefusal first, then storeSaveCall, which gathers named values in
 * storeSaveValues and lets callOf put them into the procedure call; the card-terminal request
 * follows the same pattern with vanRequestRefusal and vanRequestCall. The builders check nothing
 * themselves, so the refusal has to come back empty before a call is built. Most of the value
 * writers have a reader further down that must stay its exact inverse.
 */
#include "admin/store_record.h"

#include "core/link/envelope.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/text/phone_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace store {

namespace {

// Eight parts from the address search plus the typed detail; it must equal the number of names in
// addressInputs.
constexpr int kAddressFields = 9;
constexpr int kRegisterRight = 30301;

RequestValue plain(const char* name, const QString& text) { return {text, RequestValue::Plain, QLatin1String(name)}; }

Refusal refuse(const QString& text, const QString& category = kBoxError) { return {text, category}; }


QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Joined without removing dashes, so a dash typed in either box counts towards the 13 characters
// the checks ask for.
QString residentNumber(const StoreForm& f) { return f.residentFront.trimmed() + f.residentRear.trimmed(); }

// Empty text gives false, so callers need no separate check for it.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

// The checks the save and the card-terminal request share, each the same words in both.
Refusal bizNoRefusal(const StoreForm& f) {
    // The length limit applies to what is sent, without dashes: "123-45-67890" counts as 10.
    const QString bizNo = withoutDashes(f.bizNo);
    if (bizNo.isEmpty())
        return refuse(QStringLiteral("사업자등록번호는 반드시 입력 해야합니다."));
    if (bizNo.size() > 12)
        return refuse(QStringLiteral("사업장번호는 - 부호를 제외하고 12자리까지 입력됩니다."));
    return {};
}

Refusal bizKindRefusal(const StoreForm& f) {
    if (f.bizCon.trimmed().isEmpty())
        return refuse(QStringLiteral("업태는 반드시 입력 해야합니다."));
    if (f.bizType.trimmed().isEmpty())
        return refuse(QStringLiteral("업종은 반드시 입력 해야합니다."));
    return {};
}

Refusal placeRefusal(const StoreForm& f) {
    if (f.hdCode.isEmpty())
        return refuse(QStringLiteral("총판은 반드시 선택해야 합니다."));
    if (f.brCode.isEmpty())
        return refuse(QStringLiteral("지사는 반드시 선택해야 합니다."));
    return {};
}

// The address is judged by its map coordinates: when either is blank, the user is told to enter
// the address.
Refusal mapRefusal(const StoreForm& f) {
    if (f.mapX.trimmed().isEmpty() || f.mapY.trimmed().isEmpty())
        return refuse(QStringLiteral("주소는 반드시 입력 해야합니다."));
    return {};
}

// Text made only of spaces counts as missing.
Refusal requiredRefusal(const QString& text, const QString& message) {
    return text.trimmed().isEmpty() ? refuse(message) : Refusal{};
}

const QString kNoName = QStringLiteral("가맹점명은 반드시 입력 해야합니다.");
const QString kNoCeo = QStringLiteral("대표자명은 반드시 입력 해야합니다.");
const QString kNoEmail = QStringLiteral("이메일은 반드시 입력 해야합니다.");
const QString kNoMobile = QStringLiteral("휴대폰번호는 반드시 입력 해야합니다.");
const QString kNoTel = QStringLiteral("연락처는 반드시 입력 해야합니다.");
const QString kResidentLength = QStringLiteral("대표자주민번호는 13자리를 입력해야 합니다.");
const QString kBadAddress = QStringLiteral("주소가 잘못되었습니다.");

} // namespace

// The rights are a string with one character per menu position, counted from 1, so position 3
// reads index 2 and "0010" grants it. A code without a position, or one beyond the end of the
// string, is denied.
bool hasRight(const QString& rights, int code) {
    const int position = menuPositionOf(code);
    return position > 0 && position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

// Trimmed after the dashes go, so spaces at the ends vanish while spaces between digits stay and
// count towards length limits.
QString withoutDashes(const QString& text) {
    QString s = text;
    return s.remove(QLatin1Char('-')).trimmed();
}

double amountOf(const QString& text) {
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Stricter than amountOf: a sign, an exponent or a bare trailing point fails, so "-5" and "12."
// are refused while "1,200.5" passes. Empty text passes and stands for 0.
bool readsAsAmount(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^([0-9]+(\\.[0-9]+)?)?$"));
    return amount.match(QString(text).remove(QLatin1Char(',')).trimmed()).hasMatch();
}

// Rounds halves away from zero: "1,234.5" is sent as "1235", without separators.
QString wholeAmountText(const QString& text) { return QString::number(std::llround(amountOf(text))); }

// One decimal is written in every case: "12.34" gives "12.3" and an empty box "0.0".
QString percentAmountText(const QString& text) { return QString::number(amountOf(text), 'f', 1); }

// The English locale fixes the comma as separator whatever the system's settings, and the comma is
// what amountOf strips when the text is read again.
QString groupedAmountText(const QString& text) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(amountOf(text))));
}

// The flags are inverted on the way out: a day off is written as 0 and a working day as 1. With
// the first and last flags set the result is "0111110".
QString daysOffValue(const std::array<bool, 7>& daysOff) {
    QString days;
    for (bool off : daysOff)
        days += off ? QLatin1Char('0') : QLatin1Char('1');
    return days;
}

// The closing hour runs to its last minute: 9 and 21 give "09002159". hourFromIndex and
// hourToIndex read the hours back from offsets 0 and 4, so the layout must change in all three
// together.
QString hoursValue(int from, int to) {
    return twoDigits(from) + QStringLiteral("00") + twoDigits(to) + QStringLiteral("59");
}

// A store without orders has no group. The ticked kinds are joined without a separator, so each
// code must be two characters long for storeGroupOf to cut them apart again.
QString storeGroupValue(const StoreForm& form) {
    if (!form.order)
        return {};
    return form.mart ? kMartGroup : form.tickedKinds.join(QString());
}

QString addressValue(const QString& addrAllParam, const QString& addrDetail) {
    // With no address chosen, seven separators stand for eight empty parts; the detail then
    // becomes the ninth, so the field count holds in this case too. This relies on the separator
    // being one character.
    const QString chosen = addrAllParam.isEmpty() ? QString(kAddressFields - 2, kFieldSep.at(0)) : addrAllParam;
    return chosen + kFieldSep + addrDetail.trimmed();
}

QString addressValue(const StoreForm& form) { return addressValue(form.addrAllParam, form.addrDetail); }

QString minutesValue(const QString& comboText) {
    return comboText == kNotUsed ? QStringLiteral("0") : comboText.trimmed();
}

// Commas inside an item are dropped because a comma ends each item, the last one included: "a" and
// "1,000" give "a,1000,". An empty item still leaves its comma, which keeps the later ones in
// their positions.
QString commaItemsValue(const QStringList& items) {
    QString joined;
    for (const QString& item : items)
        joined += item.trimmed().remove(QLatin1Char(',')) + QLatin1Char(',');
    return joined;
}

// An index outside the three codes, -1 included, gives "N". The order of the codes must match the
// list in statusIndexOf.
QString statusValue(int statusIndex) {
    static const QStringList codes = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};
    return codes.value(statusIndex, QStringLiteral("N"));
}

// The first failing check decides the message, so the order of the checks is the order in which
// the user is led through the form. An empty Refusal lets the save go on. The register right, the
// ID check and the password are asked for only when the store is new.
Refusal storeSaveRefusal(const StoreForm& f, const QString& rights) {
    if (!f.stored() && !hasRight(rights, kRegisterRight))
        return refuse(QStringLiteral("등록 권한이 없습니다."), kBoxInfo);
    if (!f.stored() && !f.idChecked)
        return refuse(QStringLiteral("ID를 중복체크해주시기 바랍니다."));
    if (f.masterId.trimmed().isEmpty())
        return refuse(QStringLiteral("아이디는 반드시 입력 해야합니다."));
    // A stored store's empty password box keeps the master's password.
    if (!f.stored() && f.masterPassword.isEmpty())
        return refuse(QStringLiteral("비밀번호는 반드시 입력 해야합니다."));
    if (Refusal r = mapRefusal(f))
        return r;
    if (Refusal r = requiredRefusal(f.ceo, kNoCeo))
        return r;
    if (Refusal r = bizNoRefusal(f))
        return r;
    if (Refusal r = bizKindRefusal(f))
        return r;
    if (Refusal r = requiredRefusal(f.stName, kNoName))
        return r;
    if (Refusal r = requiredRefusal(f.email, kNoEmail))
        return r;
    const QString mobile = withoutDashes(f.mobile);
    if (mobile.isEmpty())
        return refuse(kNoMobile);
    if (mobile.size() > 15)
        return refuse(QStringLiteral("휴대폰번호는 - 부호를 제외하고 15자리까지 입력됩니다."));
    // Only the length is checked, so a masked rear part of seven characters passes here, whereas
    // vanRequestRefusal insists on digits.
    if (residentNumber(f).size() != 13)
        return refuse(kResidentLength);
    const QString tel = withoutDashes(f.tel);
    if (tel.isEmpty())
        return refuse(kNoTel);
    if (tel.size() > 15)
        return refuse(QStringLiteral("연락처는 - 부호를 제외하고 15자리까지 입력됩니다."));
    // A separator typed into the detail would add a tenth part and shift the named inputs, so any
    // count but nine is refused.
    if (addressValue(f).split(kFieldSep).size() != kAddressFields)
        return refuse(kBadAddress);
    // The card company and the terminal ID are demanded only from stores that take orders.
    if (f.order && f.vanCode == kNoVan)
        return refuse(QStringLiteral("가맹점종류가 주문을 포함하며 카드밴사가 반드시 선택되야 합니다."));
    if (f.order && f.terminalId.trimmed().isEmpty())
        return refuse(QStringLiteral("가맹점종류가 주문을 포함하며 터미널ID가 반드시 입력되야 합니다."));
    if (Refusal r = placeRefusal(f))
        return r;
    // A mart sends its own fixed group, so only an order store that is no mart needs a ticked
    // kind.
    if (f.order && !f.mart && f.tickedKinds.isEmpty())
        return refuse(QStringLiteral("맛집이 하나도 선택되지 않았습니다."), kBoxInfo);
    return {};
}

// A new store and a change send different sets: stCode and status go only with a change, hdCode
// only with a new store, and operatorId goes with both but at a different place in the list.
// callOf adds the inputs in the order built here.
RequestValues storeSaveValues(const StoreForm& f) {
    const bool change = f.stored();
    RequestValues v;
    if (change)
        v << plain("stCode", f.stCode);
    v << plain("stName", f.stName.trimmed()) << plain("bizNo", withoutDashes(f.bizNo))
      << plain("ceoName", f.ceo.trimmed()) << plain("email", f.email.trimmed())
      << plain("mobile", withoutDashes(f.mobile)) << plain("tel", withoutDashes(f.tel))
      << plain("fax", withoutDashes(f.fax))
      // The dispatch server reads the memo escaped once more than the envelope escapes it.
      << plain("memo", XmlEscape(f.memo.trimmed()));
    if (!change)
        v << plain("operatorId", f.operatorId);
    v << plain("orderStore", yesNo(f.order)) << plain("deliveryStore", yesNo(f.delivery))
      << plain("daysOff", daysOffValue(f.daysOff)) << plain("hours", hoursValue(f.hourFrom, f.hourTo))
      << plain("mapX", f.mapX.trimmed()) << plain("mapY", f.mapY.trimmed());
    if (change)
        v << plain("status", statusValue(f.statusIndex));
    // The address goes in without a name, because callOf splits it into the nine inputs of
    // addressInputs.
    v << plain("brCode", f.brCode) << RequestValue{addressValue(f), RequestValue::Fields}
      << plain("cancelMinutes", minutesValue(f.cancelMinutes)) << plain("cookMinutes", minutesValue(f.cookMinutes))
      << plain("grade", f.grade.trimmed()) << plain("minOrderAmount", wholeAmountText(f.minMoney))
      << plain("vanCode", f.vanCode) << plain("terminalId", f.terminalId.trimmed());
    // A fee whose boxes are hidden is sent as zero, so text left in them never reaches the server.
    // The zero is written in the form the visible fee would have, "0.0" for a percentage and "0"
    // for won.
    const auto fee = [](const char* name, bool shown, const QString& text, bool percent) {
        if (!shown)
            return plain(name, percent ? QStringLiteral("0.0") : QStringLiteral("0"));
        return plain(name, percent ? percentAmountText(text) : wholeAmountText(text));
    };
    v << fee("orderFeeWon", f.orderFeeShown, f.orderOneMoney, false)
      << fee("orderFeePercent", f.orderFeeShown, f.orderOnePercent, true)
      << fee("orderFeeMonthly", f.orderFeeShown, f.orderOneMonth, false)
      << fee("deliveryFeeWon", f.deliveryFeeShown, f.deliveryOneMoney, false)
      << fee("deliveryFeePercent", f.deliveryFeeShown, f.deliveryOnePercent, true)
      << fee("deliveryFeeMonthly", f.deliveryFeeShown, f.deliveryOneMonth, false);
    if (!change)
        v << plain("hdCode", f.hdCode);
    v << plain("startAddress", f.workAddrDetail.trimmed()) << plain("orderSettleDay", f.orderSettle)
      << plain("deliverySettleDay", f.deliverySettle)
      << plain("payMethod", f.payCash ? QStringLiteral("1") : QStringLiteral("2"))
      << plain("tel050", withoutDashes(f.tel050)) << plain("orderOpen", yesNo(f.orderOpen))
      << plain("autoDelivery", yesNo(f.autoDelivery));
    if (change)
        v << plain("operatorId", f.operatorId);
    // Without a chosen bank the three account values go out empty, whatever the form still holds.
    // The resident number is marked Secret so that callOf hands it to setSecret. The minimum
    // service charge only loses its commas, so an empty box stays empty instead of becoming 0. The
    // items of storeExtras carry no names and are told apart by position, so their order must not
    // change.
    v << plain("surchargeUse", yesNo(f.surchargeUse)) << plain("surchargeNow", yesNo(f.surchargeNow))
      << plain("reserved", QString()) << plain("outBankCode", f.bankChosen ? f.outBankCode : QString())
      << plain("outAccount", f.bankChosen ? withoutDashes(f.outAccount) : QString())
      << plain("outOwner", f.bankChosen ? f.outOwner : QString()) << plain("bizCondition", f.bizCon)
      << plain("bizType", f.bizType)
      << RequestValue{residentNumber(f), RequestValue::Secret, QStringLiteral("residentNo")}
      << plain("storeGroup", storeGroupValue(f))
      << plain("minServiceCharge", QString(f.minServiceCharge).remove(QLatin1Char(',')))
      << plain("storeExtras", commaItemsValue({f.bizName, f.limitCash, f.depositCash, f.addCookTime,
                                               f.addDeliveryCharge, f.addDeliveryChargeRate}));
    return v;
}

// The order is the wire order of the address parts, with the detail last. addressValue builds its
// text in this order and addressParamText takes the first eight names, so a new or moved name
// affects both.
const QStringList& addressInputs() {
    static const QStringList names = {
        QStringLiteral("addrSido"),  QStringLiteral("addrSigungu"),  QStringLiteral("addrDong"),
        QStringLiteral("addrRi"),    QStringLiteral("addrBunji"),    QStringLiteral("addrRoad"),
        QStringLiteral("addrBuilding"), QStringLiteral("addrPlace"), QStringLiteral("addrDetail")};
    return names;
}

ProcCall callOf(const QString& proc, const RequestValues& values) {
    ProcCall call(proc);
    for (const RequestValue& value : values) {
        switch (value.kind) {
        case RequestValue::Plain:
            call.set(value.name, value.text);
            break;
        case RequestValue::Fields:
            // Names and parts are paired by position, which is why storeSaveRefusal insists on
            // exactly nine parts beforehand.
            call.setFields(addressInputs(), value.text.split(kFieldSep));
            break;
        case RequestValue::Secret:
            call.setSecret(value.name, value.text);
            break;
        }
    }
    return call;
}

ProcCall storeSaveCall(const StoreForm& form) {
    const bool change = form.stored();
    // The procedure is chosen by the same stored() test that storeSaveValues uses, so the
    // procedure and its set of inputs always match.
    return callOf(change ? QStringLiteral("SP_CSC_0315_V_20140306") : QStringLiteral("SP_CSC_0313_V_20140306"),
                  storeSaveValues(form));
}

// Shares most checks with the save but runs them in its own order and with its own limits. It asks
// for no ID, password, card company or terminal ID.
Refusal vanRequestRefusal(const StoreForm& f) {
    if (Refusal r = bizNoRefusal(f))
        return r;
    if (Refusal r = requiredRefusal(f.stName, kNoName))
        return r;
    if (Refusal r = requiredRefusal(f.ceo, kNoCeo))
        return r;
    // The head office needs the real number; the list only carries it masked.
    if (residentNumber(f).size() != 13 || !allDigits(f.residentRear.trimmed()))
        return refuse(kResidentLength);
    if (Refusal r = bizKindRefusal(f))
        return r;
    if (Refusal r = mapRefusal(f))
        return r;
    if (Refusal r = requiredRefusal(withoutDashes(f.tel), kNoTel))
        return r;
    const QString mobile = withoutDashes(f.mobile);
    if (mobile.isEmpty())
        return refuse(kNoMobile);
    // Tighter than the save, which accepts 15 digits: here 12 pass and 13 are refused.
    if (mobile.size() >= 13)
        return refuse(QStringLiteral("휴대폰번호는 - 부호를 제외하고 12자리까지 입력됩니다."));
    if (Refusal r = requiredRefusal(f.email, kNoEmail))
        return r;
    if (Refusal r = placeRefusal(f))
        return r;
    if (addressValue(f).split(kFieldSep).size() != kAddressFields)
        return refuse(kBadAddress);
    return {};
}

QString vanRequestTitle(const QString& brName, const StoreForm& f) {
    return brName.trimmed() + QLatin1Char(' ') + f.stName.trimmed() + QStringLiteral(" 카드등록요청");
}

// Builds the message as HTML lines. The resident number is cut after six characters and the next
// seven follow the dash, so it must already have the 13 digits vanRequestRefusal asks for.
QString vanRequestBody(const QString& brName, const StoreForm& f, const QString& addressShown) {
    const QString br = QStringLiteral("<br><br>");
    const QString resident = residentNumber(f);
    return QStringLiteral("지사명 : ") + brName.trimmed() + br + QStringLiteral(" 1. 사업자번호 : ") +
           withoutDashes(f.bizNo) + br + QStringLiteral(" 2. 사업자명: ") + f.stName.trimmed() + br +
           QStringLiteral(" 3. 대표자명: ") + f.ceo.trimmed() + br + QStringLiteral(" 4. 주민등록번호: ") +
           resident.left(6) + QLatin1Char('-') + resident.mid(6, 7) + br + QStringLiteral(" 5. 업태: ") + f.bizCon +
           br + QStringLiteral(" 6. 업종: ") + f.bizType + br + QStringLiteral(" 7. 주소: ") + addressShown + br +
           QStringLiteral(" 8. 사업장 전화번호: ") + FormatPhoneNumber(withoutDashes(f.tel)) + br +
           QStringLiteral(" 9. 휴대폰번호 : ") + FormatPhoneNumber(withoutDashes(f.mobile)) + br +
           QStringLiteral("10. 이메일 : ") + f.email.trimmed() + QStringLiteral("<br>") +
           QStringLiteral("(이메일은 세금계산서발급시 필요한 사항임)");
}

ProcCall vanRequestCall(const QString& brName, const StoreForm& f, const QString& addressShown) {
    // The body carries the resident number, so no dump may show it.
    return ProcCall(QStringLiteral("SP_SYS_0214_V_20140325"))
        .set(u"kind", QStringLiteral("3"))
        .set(u"targetKind", QStringLiteral("1"))
        .set(u"title", vanRequestTitle(brName, f))
        .setSecret(u"content", vanRequestBody(brName, f, addressShown))
        .set(u"writerId", f.operatorId)
        .set(u"hdCode", f.hdCode)
        .set(u"brCode", f.brCode)
        .set(u"stCode", f.stCode)
        .set(u"spare8", QString())
        .set(u"senderCode", QStringLiteral("B0000"))
        .set(u"flags", QStringLiteral("N,"))
        .dump(QStringLiteral("st_van_auto_request"));
}

// Reads the opening hour from the first two characters: "09002159" gives 9. Text that is too short
// or unreadable gives 0, and the bound keeps the index within the 24 hours, so "24" becomes 23.
int hourFromIndex(const QString& hours) {
    if (hours.size() < 2)
        return 0;
    return qBound(0, hours.left(2).toInt(), 23);
}

// The closing hour stands at offset 4: "09002159" gives 21. Text too short to hold it gives 23, so
// a store without hours shows as open from 0 to 23.
int hourToIndex(const QString& hours) {
    if (hours.size() < 6)
        return 23;
    return qBound(0, hours.mid(4, 2).toInt(), 23);
}

std::optional<int> settlementIndexOf(const QString& code) {
    bool number = false;
    const int n = code.trimmed().toInt(&number);
    // Going through the number drops leading zeros, so "01" is found as "1". Empty or unreadable
    // text is looked up as "1"; a readable number that is not in the list gives no index.
    const qsizetype i = kSettlementCodes.indexOf(number ? QString::number(n) : QStringLiteral("1"));
    if (i < 0)
        return std::nullopt;
    return int(i);
}

// "N" and unknown codes give no index, leaving the caller to decide what to show.
std::optional<int> statusIndexOf(const QString& code) {
    static const QStringList codes = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};
    const qsizetype i = codes.indexOf(code);
    if (i < 0)
        return std::nullopt;
    return int(i);
}

std::optional<int> vanIndexOf(const QString& code) {
    const qsizetype i = kVanCodes.indexOf(code);
    if (i < 0)
        return std::nullopt;
    return int(i);
}

// Empty text and the mart group return the StoreGroup as constructed. Anything else is cut into
// pairs, so "0203" gives "02" and "03"; a single character left over at the end is ignored.
StoreGroup storeGroupOf(const QString& group) {
    StoreGroup g;
    if (group.isEmpty() || group == kMartGroup)
        return g;
    g.mart = false;
    for (int i = 0; i + 1 < group.size(); i += 2)
        g.kinds.append(group.mid(i, 2));
    return g;
}

// Inverse of minutesValue; only the exact text "0" turns into the unused entry.
QString minutesText(const QString& value) { return value == QLatin1String("0") ? kNotUsed : value; }

// Empty parts are not skipped, so their spaces, the brackets and the comma remain, as does the
// space at the end.
QString addressShownText(const WireRow& c) {
    return c[u"addrSido"] + QLatin1Char(' ') + c[u"addrSigungu"] + QLatin1Char(' ') + c[u"addrRoad"] + QLatin1Char(' ') +
           c[u"addrBuilding"] + QStringLiteral(" (") + c[u"addrDong"] + QLatin1Char(' ') + c[u"addrBunji"] +
           QStringLiteral(", ") + c[u"addrPlace"] + QStringLiteral(") ");
}

// Leaves out the ninth name, the detail, so the result can serve as the addrAllParam to which
// addressValue appends the detail.
QString addressParamText(const WireRow& row) {
    QStringList fields;
    for (const QString& name : addressInputs().mid(0, 8))
        fields.append(row[name]);
    return fields.join(kFieldSep);
}

// A single asterisk anywhere is enough to count as masked.
bool isMaskedResidentPart(const QString& rear) { return rear.contains(QLatin1Char('*')); }

bool isCategoryKind(const QString& code) {
    return !code.isEmpty() && code != QLatin1String("00") && code != QLatin1String("01");
}

} // namespace store
