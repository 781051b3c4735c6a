/*
 * Checks a branch form, turns it into a register or modify request, and reads branch-list rows
 * back into texts the editor can show. Whether the form has a branch code decides the right that
 * is checked, the values and their order, and the procedure, so these must change together.
 * branchSaveRefusal has to pass before branchSaveCall is used, because building the values checks
 * nothing. ratioNames ties both directions together: loading and saving take the ratio names from
 * it in the same order.
 */
#include "admin/branch_record.h"

#include "core/link/envelope.h"
#include "core/session/message_box.h"

namespace branch {

namespace {

constexpr int kRegisterRight = 30101;
constexpr int kModifyRight = 30102;
store::RequestValue plain(const char* name, const QString& text) {
    return {text, store::RequestValue::Plain, QLatin1String(name)};
}

Refusal refuse(const QString& text, const QString& category = kBoxError) { return {text, category}; }

// Text of blanks only counts as missing. The empty Refusal tests false, which lets the save's
// checks declare and test it in one if.
Refusal requiredRefusal(const QString& text, const QString& message) {
    return text.trimmed().isEmpty() ? refuse(message) : Refusal{};
}

// Empty text, text with other characters and a number too large for int all give the fallback;
// zero and negative numbers are kept.
int numberOr(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

int dispatchSeconds(const QString& timeText) {
    QString text = timeText.trimmed();
    // The unit is read before it is removed, as the number alone no longer tells it: "3분" gives
    // 180 and "30초" gives 30. A bare "분" has no number, counts as 1 and gives 60.
    const bool minutes = text.endsWith(QStringLiteral("분"));
    text.remove(QStringLiteral("분")).remove(QStringLiteral("초"));
    const int n = numberOr(text, 1);
    return minutes ? n * 60 : n;
}

QString dispatchTimeText(const QString& seconds) {
    const int n = numberOr(seconds, 30);
    // The division drops the rest: "45" shows as 45초, "180" as 3분 and "90" as 1분.
    return n < 60 ? QString::number(n) + QStringLiteral("초") : QString::number(n / 60) + QStringLiteral("분");
}

QString extraSettingsValue(const QString& bizName, bool nearDispatch, const QString& rangeText,
                           const QString& timeText) {
    // The comma separates the parts of this value, so it may not stay in the name: "A,B" with near
    // dispatch, "500M" and "30초" gives "AB,Y,500,30,", and without near dispatch "AB,N,".
    QString value = bizName.trimmed().remove(QLatin1Char(',')) + QLatin1Char(',');
    if (!nearDispatch)
        return value + QStringLiteral("N,");
    const QString metres = QString(rangeText).remove(QLatin1Char('M')).trimmed();
    return value + QStringLiteral("Y,") + metres + QLatin1Char(',') + QString::number(dispatchSeconds(timeText)) +
           QLatin1Char(',');
}

QString roadFactorText(const QString& stored) {
    return stored == QLatin1String("1") ? QStringLiteral("1.0") : stored;
}

Refusal branchSaveRefusal(const BranchForm& f, const QString& rights) {
    // A new branch needs the register right and a stored one the modify right. These come first,
    // so a user without the right hears of that before any field, and in the information category
    // instead of the error one.
    if (!f.stored() && !store::hasRight(rights, kRegisterRight))
        return refuse(QStringLiteral("등록 권한이 없습니다."), kBoxInfo);
    if (f.stored() && !store::hasRight(rights, kModifyRight))
        return refuse(QStringLiteral("수정 권한이 없습니다."), kBoxInfo);
    if (f.hdCode.isEmpty())
        return refuse(QStringLiteral("총판은 반드시 선택해야 합니다."));
    if (Refusal r = requiredRefusal(f.brName, QStringLiteral("지사명은 반드시 입력 해야합니다.")))
        return r;
    if (Refusal r = requiredRefusal(f.masterId, QStringLiteral("아이디는 반드시 입력 해야합니다.")))
        return r;
    // A stored branch's empty password box keeps the master's password.
    if (!f.stored() && f.masterPassword.isEmpty())
        return refuse(QStringLiteral("비밀번호는 반드시 입력 해야합니다."));
    if (Refusal r = requiredRefusal(f.ceo, QStringLiteral("대표자명은 반드시 입력 해야합니다.")))
        return r;
    const QString bizNo = store::withoutDashes(f.bizNo);
    if (bizNo.isEmpty())
        return refuse(QStringLiteral("사업장번호는 반드시 입력 해야합니다."));
    // The length is taken after the dashes are removed, so "123-45-67890" counts as 10.
    if (bizNo.size() > 12)
        return refuse(QStringLiteral("사업장번호는 - 부호를 제외하고 12자리까지 입력됩니다."));
    if (Refusal r = requiredRefusal(f.bizCon, QStringLiteral("업태는 반드시 입력 해야합니다.")))
        return r;
    if (Refusal r = requiredRefusal(f.bizType, QStringLiteral("업종은 반드시 입력 해야합니다.")))
        return r;
    if (Refusal r = requiredRefusal(f.email, QStringLiteral("이메일은 반드시 입력 해야합니다.")))
        return r;
    // Index 0 is the normal status, the only one a direct branch may be saved with.
    if (f.direct && f.statusIndex != 0)
        return refuse(QStringLiteral("대표지사는 상태를 사용외로 변경할 수 없습니다."));
    return {};
}

RequestValues branchSaveValues(const BranchForm& f) {
    using store::withoutDashes;
    using store::yesNo;
    // The two requests share most values but not their order. Registering adds directBranch and
    // accountSpare, which makes 34 values against 32, and has operatorId before the status;
    // modifying has it after the ratios.
    const bool change = f.stored();
    RequestValues v;
    // A change names the branch itself, while a new branch names the distributor it belongs to.
    v << (change ? plain("brCode", f.brCode) : plain("hdCode", f.hdCode)) << plain("brName", f.brName);
    if (!change)
        v << plain("directBranch", yesNo(f.direct));
    v << plain("bizNo", withoutDashes(f.bizNo)) << plain("ceoName", f.ceo.trimmed())
      << plain("email", f.email.trimmed()) << plain("mobile", withoutDashes(f.mobile))
      << plain("tel", withoutDashes(f.tel)) << plain("fax", withoutDashes(f.fax))
      << plain("virtualAccountNo", f.cyberAccount.trimmed());
    if (!change)
        v << plain("accountSpare", QString()) << plain("operatorId", f.operatorId);
    v << plain("status", store::statusValue(f.statusIndex)) << plain("mapX", f.mapX.trimmed())
      << plain("mapY", f.mapY.trimmed()) << plain("vanCode", f.vanCode) << plain("terminalId", f.terminalId.trimmed());
    // Column 2 is the branch's own, and ratios must be in the row order of ratioNames, since value
    // and name are paired by index.
    for (size_t i = 0; i < f.ratios.size(); ++i)
        v << store::RequestValue{f.ratios.at(i), store::RequestValue::Plain, ratioNames(2).value(qsizetype(i))};
    if (change)
        v << plain("operatorId", f.operatorId);
    // With no bank chosen, its three values go out empty even if the form still holds an account
    // or owner text.
    v << plain("surchargeYn", yesNo(f.deliverySurcharge)) << plain("surchargeSpare", QString())
      << store::RequestValue{store::addressValue(f.addrAllParam, f.addrDetail), store::RequestValue::Fields}
      << plain("quickSurchargeYn", yesNo(f.quickSurcharge))
      << plain("outBankCode", f.bankChosen ? f.outBankCode : QString())
      << plain("outAccount", f.bankChosen ? QString(f.outAccount).remove(QLatin1Char('-')) : QString())
      << plain("outOwner", f.bankChosen ? f.outOwner : QString()) << plain("bizCondition", f.bizCon)
      << plain("bizType", f.bizType) << plain("extraDeliveryFee", f.addDeliveryCharge)
      << plain("roadFactor", f.roadFactor)
      << plain("branchExtras", extraSettingsValue(f.bizName, f.nearDispatch, f.nearRange, f.nearTime));
    return v;
}

ProcCall branchSaveCall(const BranchForm& form) {
    const bool change = form.stored();
    // branchSaveValues tests stored() again for itself, so the procedure and its values agree as
    // long as both read the same form.
    return store::callOf(change ? QStringLiteral("SP_CSC_0306_V_20140306") : QStringLiteral("SP_CSC_0304_V_20140306"),
                         branchSaveValues(form));
}

QStringList ratioNames(int tableColumn) {
    static const char* const sides[] = {"hq", "hd", "br"};
    QStringList names;
    for (const char* kind : {"OrderFee", "ServiceCommission", "DeliveryFee", "DeliveryCommission", "GoodsCommission"})
        names.append(QLatin1String(sides[qBound(0, tableColumn, 2)]) + QLatin1String(kind) + QStringLiteral("Ratio"));
    return names;
}

bool isDirectBranch(const WireRow& row) { return row[u"brCode"] == row[u"callCenterCode"]; }

QString addressParamText(const WireRow& row) {
    QStringList fields;
    // Only the first eight address names belong here; an empty field still keeps its place between
    // the separators.
    for (const QString& name : store::addressInputs().mid(0, 8))
        fields.append(row[name]);
    return fields.join(kFieldSep);
}

QString addressShownText(const WireRow& row) {
    QStringList parts;
    for (const char16_t* name : {u"addrSido", u"addrSigungu", u"addrDong", u"addrRi", u"addrBunji", u"addrPlace"})
        parts.append(row[name]);
    return parts.join(QLatin1Char(' '));
}

std::array<QString, 5> ratiosOf(const WireRow& row, int tableColumn) {
    const QStringList names = ratioNames(tableColumn);
    std::array<QString, 5> ratios;
    for (int i = 0; i < 5; ++i)
        ratios[size_t(i)] = row[names.at(i)];
    return ratios;
}

bool masterPasswordLocked(const QString& masterLevel, const QString& masterId, const QString& operatorLevel,
                          const QString& operatorId) {
    // A smaller number ranks higher: a master of level 5 is locked for an operator of level 3, a
    // master of level 2 is not. Equal levels lock, so two unreadable levels (10 and 10) do too,
    // unless both ids are the same.
    return numberOr(masterLevel, 10) >= numberOr(operatorLevel, 10) && masterId != operatorId;
}

} // namespace branch
