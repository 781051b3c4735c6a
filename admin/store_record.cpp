#include "admin/store_record.h"

#include "core/link/envelope.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/text/phone_text.h"

#include <QLocale>
#include <cmath>

namespace store {

namespace {

constexpr int kAddressFields = 9;
constexpr int kRegisterRight = 30301;

RequestValue plain(const QString& text) { return {text, RequestValue::Plain}; }

Refusal refuse(const QString& text, const QString& category = kBoxError) { return {text, category}; }


QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString residentNumber(const StoreForm& f) { return f.residentFront.trimmed() + f.residentRear.trimmed(); }

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

// The checks the save and the card-terminal request share, each the same words in both.
Refusal bizNoRefusal(const StoreForm& f) {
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

Refusal mapRefusal(const StoreForm& f) {
    if (f.mapX.trimmed().isEmpty() || f.mapY.trimmed().isEmpty())
        return refuse(QStringLiteral("주소는 반드시 입력 해야합니다."));
    return {};
}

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

bool hasRight(const QString& rights, int code) {
    const int position = menuPositionOf(code);
    return position > 0 && position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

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

QString wholeAmountText(const QString& text) { return QString::number(std::llround(amountOf(text))); }

QString percentAmountText(const QString& text) { return QString::number(amountOf(text), 'f', 1); }

QString groupedAmountText(const QString& text) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(amountOf(text))));
}

QString daysOffValue(const std::array<bool, 7>& daysOff) {
    QString days;
    for (bool off : daysOff)
        days += off ? QLatin1Char('0') : QLatin1Char('1');
    return days;
}

QString hoursValue(int from, int to) {
    return twoDigits(from) + QStringLiteral("00") + twoDigits(to) + QStringLiteral("59");
}

QString storeGroupValue(const StoreForm& form) {
    if (!form.order)
        return {};
    return form.mart ? kMartGroup : form.tickedKinds.join(QString());
}

QString addressValue(const QString& addrAllParam, const QString& addrDetail) {
    const QString chosen = addrAllParam.isEmpty() ? QString(kAddressFields - 2, kFieldSep.at(0)) : addrAllParam;
    return chosen + kFieldSep + addrDetail.trimmed();
}

QString addressValue(const StoreForm& form) { return addressValue(form.addrAllParam, form.addrDetail); }

QString minutesValue(const QString& comboText) {
    return comboText == kNotUsed ? QStringLiteral("0") : comboText.trimmed();
}

QString commaItemsValue(const QStringList& items) {
    QString joined;
    for (const QString& item : items)
        joined += item.trimmed().remove(QLatin1Char(',')) + QLatin1Char(',');
    return joined;
}

QString statusValue(int statusIndex) {
    static const QStringList codes = {QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};
    return codes.value(statusIndex, QStringLiteral("N"));
}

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
    if (residentNumber(f).size() != 13)
        return refuse(kResidentLength);
    const QString tel = withoutDashes(f.tel);
    if (tel.isEmpty())
        return refuse(kNoTel);
    if (tel.size() > 15)
        return refuse(QStringLiteral("연락처는 - 부호를 제외하고 15자리까지 입력됩니다."));
    if (addressValue(f).split(kFieldSep).size() != kAddressFields)
        return refuse(kBadAddress);
    if (f.order && f.vanCode == kNoVan)
        return refuse(QStringLiteral("가맹점종류가 주문을 포함하며 카드밴사가 반드시 선택되야 합니다."));
    if (f.order && f.terminalId.trimmed().isEmpty())
        return refuse(QStringLiteral("가맹점종류가 주문을 포함하며 터미널ID가 반드시 입력되야 합니다."));
    if (Refusal r = placeRefusal(f))
        return r;
    if (f.order && !f.mart && f.tickedKinds.isEmpty())
        return refuse(QStringLiteral("맛집이 하나도 선택되지 않았습니다."), kBoxInfo);
    return {};
}

RequestValues storeSaveValues(const StoreForm& f) {
    const bool change = f.stored();
    RequestValues v;
    if (change)
        v << plain(f.stCode);
    v << plain(f.stName.trimmed()) << plain(withoutDashes(f.bizNo)) << plain(f.ceo.trimmed())
      << plain(f.email.trimmed()) << plain(withoutDashes(f.mobile)) << plain(withoutDashes(f.tel))
      << plain(withoutDashes(f.fax))
      // The dispatch server reads the memo escaped once more than the envelope escapes it.
      << plain(XmlEscape(f.memo.trimmed()));
    if (!change)
        v << plain(f.operatorId);
    v << plain(yesNo(f.order)) << plain(yesNo(f.delivery)) << plain(daysOffValue(f.daysOff))
      << plain(hoursValue(f.hourFrom, f.hourTo)) << plain(f.mapX.trimmed()) << plain(f.mapY.trimmed());
    if (change)
        v << plain(statusValue(f.statusIndex));
    v << plain(f.brCode) << RequestValue{addressValue(f), RequestValue::Fields} << plain(minutesValue(f.cancelMinutes))
      << plain(minutesValue(f.cookMinutes)) << plain(f.grade.trimmed()) << plain(wholeAmountText(f.minMoney))
      << plain(f.vanCode) << plain(f.terminalId.trimmed());
    const auto fee = [](bool shown, const QString& text, bool percent) {
        if (!shown)
            return plain(percent ? QStringLiteral("0.0") : QStringLiteral("0"));
        return plain(percent ? percentAmountText(text) : wholeAmountText(text));
    };
    v << fee(f.orderFeeShown, f.orderOneMoney, false) << fee(f.orderFeeShown, f.orderOnePercent, true)
      << fee(f.orderFeeShown, f.orderOneMonth, false) << fee(f.deliveryFeeShown, f.deliveryOneMoney, false)
      << fee(f.deliveryFeeShown, f.deliveryOnePercent, true) << fee(f.deliveryFeeShown, f.deliveryOneMonth, false);
    if (!change)
        v << plain(f.hdCode);
    v << plain(f.workAddrDetail.trimmed()) << plain(f.orderSettle) << plain(f.deliverySettle)
      << plain(f.payCash ? QStringLiteral("1") : QStringLiteral("2")) << plain(withoutDashes(f.tel050))
      << plain(yesNo(f.orderOpen)) << plain(yesNo(f.autoDelivery));
    if (change)
        v << plain(f.operatorId);
    v << plain(yesNo(f.surchargeUse)) << plain(yesNo(f.surchargeNow)) << plain(QString())
      << plain(f.bankChosen ? f.outBankCode : QString()) << plain(f.bankChosen ? withoutDashes(f.outAccount) : QString())
      << plain(f.bankChosen ? f.outOwner : QString()) << plain(f.bizCon) << plain(f.bizType)
      << RequestValue{residentNumber(f), RequestValue::Secret} << plain(storeGroupValue(f))
      << plain(QString(f.minServiceCharge).remove(QLatin1Char(',')))
      << plain(commaItemsValue({f.bizName, f.limitCash, f.depositCash, f.addCookTime, f.addDeliveryCharge,
                                f.addDeliveryChargeRate}));
    return v;
}

ProcCall callOf(const QString& proc, int placeholders, const RequestValues& values) {
    ProcCall call(proc, placeholders);
    for (const RequestValue& value : values) {
        switch (value.kind) {
        case RequestValue::Plain:
            call.add(value.text);
            break;
        case RequestValue::Fields:
            call.addFields(value.text.split(kFieldSep));
            break;
        case RequestValue::Secret:
            call.addSecret(value.text);
            break;
        }
    }
    return call;
}

ProcCall storeSaveCall(const StoreForm& form) {
    const bool change = form.stored();
    return callOf(change ? QStringLiteral("SP_CSC_0315_V_20140306") : QStringLiteral("SP_CSC_0313_V_20140306"),
                  change ? 62 : 61, storeSaveValues(form));
}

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
    return ProcCall(QStringLiteral("SP_SYS_0214_V_20140325"), 15)
        .add(QStringLiteral("3"))
        .add(QStringLiteral("1"))
        .add(vanRequestTitle(brName, f))
        .addSecret(vanRequestBody(brName, f, addressShown))
        .add(f.operatorId)
        .add(f.hdCode)
        .add(f.brCode)
        .add(f.stCode)
        .add(QString())
        .add(QStringLiteral("B0000"))
        .add(QStringLiteral("N,"))
        .dump(QStringLiteral("st_van_auto_request"));
}

int hourFromIndex(const QString& hours) {
    if (hours.size() < 2)
        return 0;
    return qBound(0, hours.left(2).toInt(), 23);
}

int hourToIndex(const QString& hours) {
    if (hours.size() < 6)
        return 23;
    return qBound(0, hours.mid(4, 2).toInt(), 23);
}

std::optional<int> settlementIndexOf(const QString& code) {
    bool number = false;
    const int n = code.trimmed().toInt(&number);
    const qsizetype i = kSettlementCodes.indexOf(number ? QString::number(n) : QStringLiteral("1"));
    if (i < 0)
        return std::nullopt;
    return int(i);
}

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

StoreGroup storeGroupOf(const QString& group) {
    StoreGroup g;
    if (group.isEmpty() || group == kMartGroup)
        return g;
    g.mart = false;
    for (int i = 0; i + 1 < group.size(); i += 2)
        g.kinds.append(group.mid(i, 2));
    return g;
}

QString minutesText(const QString& value) { return value == QLatin1String("0") ? kNotUsed : value; }

QString addressShownText(const QStringList& row) {
    const auto c = [&row](int i) { return row.value(i); };
    return c(21) + QLatin1Char(' ') + c(22) + QLatin1Char(' ') + c(26) + QLatin1Char(' ') + c(27) + QStringLiteral(" (") +
           c(23) + QLatin1Char(' ') + c(25) + QStringLiteral(", ") + c(28) + QStringLiteral(") ");
}

QString addressParamText(const QStringList& row) { return row.mid(21, 8).join(kFieldSep); }

bool isMaskedResidentPart(const QString& rear) { return rear.contains(QLatin1Char('*')); }

bool isCategoryKind(const QString& code) {
    return !code.isEmpty() && code != QLatin1String("00") && code != QLatin1String("01");
}

} // namespace store
