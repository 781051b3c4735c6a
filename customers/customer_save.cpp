#include "customers/customer_save.h"

#include "core/link/envelope.h"
#include "core/session/message_box.h"

namespace {
const QString kSep = QStringLiteral("│");
// The address as the save sends it: the eight parts, then the detail.
const QStringList kAddressFields = {"addrProvince", "addrDistrict", "addrDong",  "addrVillage", "addrParcel",
                                    "addrRoad",     "addrBuilding", "addrPlace", "addrDetail"};
} // namespace

bool CustomerSaveInput::registers() const {
    return customerNo.trimmed() == QLatin1String("0");
}

CustomerSaveRefusal customerSaveRefusal(const CustomerSaveInput& in, bool mayRegister, bool mayModify) {
    // "0" registers and any other number modifies: without a number the editor cannot tell
    // which, and guessing would register a second record of a customer being modified.
    if (in.customerNo.trimmed().isEmpty())
        return {QStringLiteral("고객번호 는(은)필수 입력항목입니다"), kBoxInfo};
    if (in.registers() && !mayRegister)
        return {QStringLiteral("등록 권한이 없습니다."), kBoxInfo};
    if (!in.registers() && !mayModify)
        return {QStringLiteral("수정 권한이 없습니다."), kBoxInfo};
    if (!in.storeUser && in.brCode.trimmed().isEmpty())
        return {QStringLiteral("지사를 선택해야 합니다.\r\n"), kBoxError};
    if (in.storeUser && in.stCode.trimmed().isEmpty())
        return {QStringLiteral("가맹점을 선택해야 합니다.\r\n"), kBoxError};
    const QString tel = QString(in.telephone.trimmed()).remove(QLatin1Char('-'));
    if (tel.isEmpty())
        return {QStringLiteral("고객전화번호를 입력해야 합니다.\r\n"), kBoxError};
    if (tel.size() >= 16)
        return {QStringLiteral("고객전화번호는 - 부호를 제외하고 15자리까지 입력됩니다."), kBoxError};
    return {};
}

QStringList customerAddressFields(const CustomerSaveInput& in) {
    const QString param = in.addressParam.trimmed();
    QStringList fields = param.isEmpty() ? QStringList(8, QString()) : param.split(kSep);
    fields.append(in.detail.trimmed());
    return fields;
}

ProcCall customerSaveCall(const CustomerSaveInput& in) {
    const bool registers = in.registers();
    const QString tel = QString(in.telephone.trimmed()).remove(QLatin1Char('-'));
    const QString org = in.storeUser ? QStringLiteral("2") : QStringLiteral("1");
    // The memos are escaped here and the whole value text once more by the envelope: the
    // server undoes both, so a memo keeps "&" and "<" as typed.
    const QString memo = XmlEscape(in.memo);
    const QString riderMemo = XmlEscape(in.riderMemo);
    ProcCall call(registers ? QStringLiteral("SP_CSC_0601_V_20130923") : QStringLiteral("SP_CSC_0603_V_20130923"));
    call.set(u"hdCode", in.hdCode)
        .set(u"brCode", in.brCode)
        .set(u"custName", in.name.trimmed())
        .set(u"custKind", in.kindCode)
        .set(u"grade", in.gradeCode)
        .set(u"userId", in.userId)
        .set(u"counsellorMemo", memo)
        .set(u"telephone", tel)
        .set(u"smsConsent", in.sms)
        .set(u"sex", in.sex)
        .set(u"ageBand", in.ageBand)
        .set(u"userKind", org)
        .set(u"stCode", in.stCode)
        .set(u"riderMemo", riderMemo);
    if (registers)
        call.set(u"mileage", QString(in.mileage).remove(QLatin1Char(','))).set(u"spare14", QString());
    else
        call.set(u"custNo", in.customerNo.trimmed()).set(u"custGroup", in.groupNo.trimmed());
    call.setFields(kAddressFields, customerAddressFields(in)).set(u"x", in.x.trimmed()).set(u"y", in.y.trimmed());
    call.pageSize(500).timeout(20000).dump(QStringLiteral("custom_info_saveNupdate2")).refusalPrefix(QString());
    call.stopAtBadPage();
    return call;
}
