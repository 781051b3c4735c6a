#pragma once
// The store editor's record as a plain form, and what the editor makes of it without a
// window: the save's checks, the values of the register and modify requests, the card-terminal
// request, and the readings of a store-list row that loading needs.
#include "core/link/request.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace store {

// Card VAN codes in the order of the VAN combo: KSNET, NICE, KOCES, 없음.
inline const QStringList kVanCodes = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("99")};
inline const QString kNoVan = QStringLiteral("99");
// Settlement-day codes in the order of both settlement combos; 사용안함 last.
inline const QStringList kSettlementCodes = {QStringLiteral("1"),  QStringLiteral("5"),  QStringLiteral("10"),
                                             QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                                             QStringLiteral("35"), QStringLiteral("0")};
inline const QString kMartGroup = QStringLiteral("01");
inline const QString kNotUsed = QStringLiteral("사용안함");

// The store editor's fields as typed, every text as the box shows it.
struct StoreForm {
    QString stCode;                  // empty for a new store
    QString stName, bizNo, ceo, email, mobile, tel, fax, memo;
    QString operatorId;
    bool order = false;
    bool delivery = true;
    std::array<bool, 7> daysOff{};   // Monday first; ticked is a day off
    int hourFrom = 0;
    int hourTo = 23;
    QString mapX, mapY;
    int statusIndex = 0;             // 정상, 정지, 종료
    QString hdCode, brCode;
    QString addrAllParam;            // the address dialog's eight fields joined by "│"
    QString addrDetail;
    QString cancelMinutes = QStringLiteral("60");   // combo text: 사용안함 or minutes
    QString cookMinutes = QStringLiteral("10");
    QString grade = QStringLiteral("0");
    QString minMoney;
    QString vanCode = kNoVan;
    QString terminalId;
    bool orderFeeShown = false;      // the order-store fee row is showing
    QString orderOneMoney, orderOnePercent, orderOneMonth;
    bool deliveryFeeShown = true;
    QString deliveryOneMoney, deliveryOnePercent, deliveryOneMonth;
    QString workAddrDetail;
    QString orderSettle = QStringLiteral("0"), deliverySettle = QStringLiteral("0");
    bool payCash = true;             // 현금, else 캐쉬
    QString tel050;
    bool orderOpen = true;
    bool autoDelivery = false;
    bool surchargeUse = false;
    bool surchargeNow = false;
    bool bankChosen = false;         // a bank other than 선택없음
    QString outBankCode, outAccount, outOwner;
    QString bizCon, bizType;         // sent as typed
    QString residentFront, residentRear;
    bool mart = false;               // 마트, else 맛집
    QStringList tickedKinds;         // codes of the ticked category boxes, in box order
    QString minServiceCharge;
    QString bizName, limitCash, depositCash, addCookTime = QStringLiteral("10"), addDeliveryCharge,
                                               addDeliveryChargeRate;
    QString masterId, masterPassword;
    bool idChecked = false;          // 중복 passed for the master id typed

    bool stored() const { return !stCode.isEmpty(); }
};

// A value of a request by its wire name: plain text, the address's fields (text joined by "│",
// sent to the address inputs), or a secret masked in dumps.
struct RequestValue {
    enum Kind { Plain, Fields, Secret };
    QString text;
    Kind kind = Plain;
    QString name;   // the input it is sent as; the address fields go by their own names
};
using RequestValues = QList<RequestValue>;

struct Refusal {
    QString text;
    QString category;
    explicit operator bool() const { return !text.isEmpty(); }
};

// Whether the rights text (the 96 menu flags) grants the menu code.
bool hasRight(const QString& rights, int code);
QString yesNo(bool yes);   // "Y" or "N"
// The digits of a typed number: every "-" removed, trimmed.
QString withoutDashes(const QString& text);
// An amount box's text as a number ("1,234" reads 1234); 0 when it is not one.
double amountOf(const QString& text);
// Whether the text reads as an amount: digits with their thousands separators and at most one
// decimal part, or nothing. "12abc" and "3e5" do not: a number reader would take them as 0
// and 300,000.
bool readsAsAmount(const QString& text);
inline const QString kAmountNotNumber = QStringLiteral("금액과 건수는 숫자로만 입력할 수 있습니다.\r\n");
QString wholeAmountText(const QString& text);     // format "0"
QString percentAmountText(const QString& text);   // format "0.0"
// Shown with thousands separators ("#,##0"); 0 when the text is not a number.
QString groupedAmountText(const QString& text);

// Seven characters Monday to Sunday: "0" for a day off, "1" otherwise.
QString daysOffValue(const std::array<bool, 7>& daysOff);
// From-hour, "00", to-hour, "59".
QString hoursValue(int from, int to);
// Empty without 주문; "01" for 마트; the ticked codes for 맛집.
QString storeGroupValue(const StoreForm& form);
// The eight fields and the detail joined by "│"; eight "│" and the detail when none was chosen.
QString addressValue(const StoreForm& form);
QString addressValue(const QString& addrAllParam, const QString& addrDetail);
// 사용안함 reads "0"; anything else is sent as shown.
QString minutesValue(const QString& comboText);
// Each item trimmed and without ",", each followed by ",".
QString commaItemsValue(const QStringList& items);
QString statusValue(int statusIndex);   // "Y", "S", "E", then "N"

// The save's checks in order; the first failure, or nothing. rights: the 96 menu flags.
Refusal storeSaveRefusal(const StoreForm& form, const QString& rights);
// The values of the register (49) or modify (50) request.
RequestValues storeSaveValues(const StoreForm& form);
// The values made into the call: SP_CSC_0313_V_20140306 (61 "?") or SP_CSC_0315_V_20140306 (62 "?").
ProcCall storeSaveCall(const StoreForm& form);
// The procedure's call with each value set by its name.
ProcCall callOf(const QString& proc, const RequestValues& values);
// The names of the address's nine fields on the wire, in the order the address text joins them.
const QStringList& addressInputs();

// The card-terminal request's checks in order.
Refusal vanRequestRefusal(const StoreForm& form);
QString vanRequestTitle(const QString& brName, const StoreForm& form);
// addressShown: the text of the address box.
QString vanRequestBody(const QString& brName, const StoreForm& form, const QString& addressShown);
ProcCall vanRequestCall(const QString& brName, const StoreForm& form, const QString& addressShown);

// ---- readings of a store-list row (loading)

// The combo entries of the two hours (0 to 23): characters 1-2 and 5-6 of the hours text.
int hourFromIndex(const QString& hours);
int hourToIndex(const QString& hours);
// The settlement combo's entry for a code; a text that is no number reads "1"; nothing for a
// code outside the list.
std::optional<int> settlementIndexOf(const QString& code);
// 정상, 정지, 종료 for "Y", "S", "E"; nothing for any other status.
std::optional<int> statusIndexOf(const QString& code);
std::optional<int> vanIndexOf(const QString& code);
// 마트 for an empty group or "01"; otherwise 맛집 with the group's two-character codes.
struct StoreGroup {
    bool mart = true;
    QStringList kinds;
};
StoreGroup storeGroupOf(const QString& group);
// "0" shows 사용안함; any other value is shown unchanged.
QString minutesText(const QString& value);
// The address box: road address first, the parcel address in brackets.
QString addressShownText(const WireRow& row);
// The eight address fields of the row joined by "│".
QString addressParamText(const WireRow& row);
// A resident number that the server sent masked, which the card-terminal request cannot use.
bool isMaskedResidentPart(const QString& rear);

// The category boxes: the goods kinds whose code is neither empty, "00" nor "01".
bool isCategoryKind(const QString& code);

} // namespace store
