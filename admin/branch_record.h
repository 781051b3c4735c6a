#pragma once
// The branch editor's record as a plain form, and what the editor makes of it without a
// window: the save's checks, the values of the register and modify requests, and the readings
// of a branch-list row that loading needs. Shares the store editor's value rules.
#include "admin/store_record.h"

#include <array>

namespace branch {

using store::Refusal;
using store::RequestValues;

// The branch editor's fields as typed, every text as the box shows it.
struct BranchForm {
    QString hdCode;                      // the distributor combo's code
    QString brCode;                      // empty for a new branch
    QString brName;                      // sent as typed
    bool direct = false;                 // the distributor's direct branch (지사)
    QString bizNo, ceo, email, mobile, tel, fax, cyberAccount;
    QString operatorId;
    int statusIndex = 0;                 // 정상, 정지, 종료
    QString mapX, mapY;
    QString vanCode = store::kNoVan;
    QString terminalId;
    std::array<QString, 5> ratios;       // the branch's own column of the ratio table
    bool deliverySurcharge = true;       // 배달대행료할증
    QString addrAllParam, addrDetail;
    bool quickSurcharge = true;          // 퀵봉사료할증
    bool bankChosen = false;             // a bank other than 선택없음
    QString outBankCode, outAccount, outOwner;
    QString bizCon, bizType;             // sent as typed
    QString addDeliveryCharge;           // sent as the box shows it
    QString roadFactor = QStringLiteral("1.3");
    QString bizName;
    bool nearDispatch = false;           // 근거리배차설정 예
    QString nearRange = QStringLiteral("500M");
    QString nearTime = QStringLiteral("30초");
    QString masterId, masterPassword;

    bool stored() const { return !brCode.isEmpty(); }
};

// A dispatch time as the combo shows it in seconds: "분" counts times 60; a number that
// cannot be read counts as 1.
int dispatchSeconds(const QString& timeText);
// The combo text of a stored time in seconds (30 when it is no number): below a minute in
// 초, else whole minutes.
QString dispatchTimeText(const QString& seconds);
// The business name without ",", then "N," or "Y," + metres + "," + seconds + ",".
QString extraSettingsValue(const QString& bizName, bool nearDispatch, const QString& rangeText,
                           const QString& timeText);
// A stored road factor as the combo shows it: "1" is "1.0".
QString roadFactorText(const QString& stored);

// The save's checks in order; the first failure, or nothing. rights: the 96 menu flags.
Refusal branchSaveRefusal(const BranchForm& form, const QString& rights);
// The values of the register (34) or modify (32) request.
RequestValues branchSaveValues(const BranchForm& form);
// SP_CSC_0304_V_20140306 (46 "?") or SP_CSC_0306_V_20140306 (44 "?").
ProcCall branchSaveCall(const BranchForm& form);

// ---- readings of a branch-list row (loading)

// The direct branch is its own call centre.
bool isDirectBranch(const WireRow& row);
// The eight address fields of the row joined by "│".
QString addressParamText(const WireRow& row);
// The address box: 시도, 시군구, 읍면동, 리, 번지 and 세부지명 separated by blanks.
QString addressShownText(const WireRow& row);
// The wire names of the five ratios of a column of the table (0 head office, 1 distributor,
// 2 branch), in the table's row order.
QStringList ratioNames(int tableColumn);
// The five ratios of a column of the table.
std::array<QString, 5> ratiosOf(const WireRow& row, int tableColumn);
// Whether the operator may not see or change the master's password: the master's level is
// not below the operator's and the master is someone else. A level that is no number reads 10.
bool masterPasswordLocked(const QString& masterLevel, const QString& masterId, const QString& operatorLevel,
                          const QString& operatorId);

} // namespace branch
