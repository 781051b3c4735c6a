#include "admin/branch_record.h"

#include "core/link/envelope.h"
#include "core/session/message_box.h"

namespace branch {

namespace {

constexpr int kRegisterRight = 30101;
constexpr int kModifyRight = 30102;
constexpr int kRatioColumn = 24;

store::RequestValue plain(const QString& text) { return {text, store::RequestValue::Plain}; }

Refusal refuse(const QString& text, const QString& category = kBoxError) { return {text, category}; }

Refusal requiredRefusal(const QString& text, const QString& message) {
    return text.trimmed().isEmpty() ? refuse(message) : Refusal{};
}

int numberOr(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

QString column(const QStringList& row, int i) { return row.value(i); }

} // namespace

int dispatchSeconds(const QString& timeText) {
    QString text = timeText.trimmed();
    const bool minutes = text.endsWith(QStringLiteral("분"));
    text.remove(QStringLiteral("분")).remove(QStringLiteral("초"));
    const int n = numberOr(text, 1);
    return minutes ? n * 60 : n;
}

QString dispatchTimeText(const QString& seconds) {
    const int n = numberOr(seconds, 30);
    return n < 60 ? QString::number(n) + QStringLiteral("초") : QString::number(n / 60) + QStringLiteral("분");
}

QString extraSettingsValue(const QString& bizName, bool nearDispatch, const QString& rangeText,
                           const QString& timeText) {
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
    if (bizNo.size() > 12)
        return refuse(QStringLiteral("사업장번호는 - 부호를 제외하고 12자리까지 입력됩니다."));
    if (Refusal r = requiredRefusal(f.bizCon, QStringLiteral("업태는 반드시 입력 해야합니다.")))
        return r;
    if (Refusal r = requiredRefusal(f.bizType, QStringLiteral("업종은 반드시 입력 해야합니다.")))
        return r;
    if (Refusal r = requiredRefusal(f.email, QStringLiteral("이메일은 반드시 입력 해야합니다.")))
        return r;
    if (f.direct && f.statusIndex != 0)
        return refuse(QStringLiteral("대표지사는 상태를 사용외로 변경할 수 없습니다."));
    return {};
}

RequestValues branchSaveValues(const BranchForm& f) {
    using store::withoutDashes;
    using store::yesNo;
    const bool change = f.stored();
    RequestValues v;
    v << plain(change ? f.brCode : f.hdCode) << plain(f.brName);
    if (!change)
        v << plain(yesNo(f.direct));
    v << plain(withoutDashes(f.bizNo)) << plain(f.ceo.trimmed()) << plain(f.email.trimmed())
      << plain(withoutDashes(f.mobile)) << plain(withoutDashes(f.tel)) << plain(withoutDashes(f.fax))
      << plain(f.cyberAccount.trimmed());
    if (!change)
        v << plain(QString()) << plain(f.operatorId);
    v << plain(store::statusValue(f.statusIndex)) << plain(f.mapX.trimmed()) << plain(f.mapY.trimmed())
      << plain(f.vanCode) << plain(f.terminalId.trimmed());
    for (const QString& ratio : f.ratios)
        v << plain(ratio);
    if (change)
        v << plain(f.operatorId);
    v << plain(yesNo(f.deliverySurcharge)) << plain(QString())
      << store::RequestValue{store::addressValue(f.addrAllParam, f.addrDetail), store::RequestValue::Fields}
      << plain(yesNo(f.quickSurcharge)) << plain(f.bankChosen ? f.outBankCode : QString())
      << plain(f.bankChosen ? QString(f.outAccount).remove(QLatin1Char('-')) : QString())
      << plain(f.bankChosen ? f.outOwner : QString()) << plain(f.bizCon) << plain(f.bizType)
      << plain(f.addDeliveryCharge) << plain(f.roadFactor)
      << plain(extraSettingsValue(f.bizName, f.nearDispatch, f.nearRange, f.nearTime));
    return v;
}

ProcCall branchSaveCall(const BranchForm& form) {
    const bool change = form.stored();
    return store::callOf(change ? QStringLiteral("SP_CSC_0306_V_20140306") : QStringLiteral("SP_CSC_0304_V_20140306"),
                         change ? 44 : 46, branchSaveValues(form));
}

bool isDirectBranch(const QStringList& row) { return column(row, 2) == column(row, 18); }

QString addressParamText(const QStringList& row) {
    QStringList fields;
    for (int i = 41; i <= 48; ++i)
        fields.append(column(row, i));
    return fields.join(kFieldSep);
}

QString addressShownText(const QStringList& row) {
    QStringList parts;
    for (int i : {41, 42, 43, 44, 45, 48})
        parts.append(column(row, i));
    return parts.join(QLatin1Char(' '));
}

std::array<QString, 5> ratiosOf(const QStringList& row, int tableColumn) {
    std::array<QString, 5> ratios;
    for (int i = 0; i < 5; ++i)
        ratios[size_t(i)] = column(row, kRatioColumn + tableColumn * 5 + i);
    return ratios;
}

bool masterPasswordLocked(const QString& masterLevel, const QString& masterId, const QString& operatorLevel,
                          const QString& operatorId) {
    return numberOr(masterLevel, 10) >= numberOr(operatorLevel, 10) && masterId != operatorId;
}

} // namespace branch
