#pragma once
// The rider group windows without widgets: what each of the three group windows differs in,
// the deduction rules' schedule and reason codes, and the amounts as the server keeps them.
#include <QList>
#include <QString>
#include <optional>

// Which rule half a group window carries.
enum class GroupRules { Commission, Deduction };

// One group window's data; the class behind the three windows reads everything that
// differs from here.
struct GroupWindowConfig {
    const char* className;        // "Tfrm_WOR11"
    QString objectName;           // "frm_WOR11"
    QString caption;              // also the membership window's title
    QString kind;                 // the group kind: "2", "3", "4"
    GroupRules rules;
    // Control names that differ by window.
    QString nameEdit;             // "edtGrpDName"
    QString numberEdit;           // "edtGrpDNo"
    QString ruleNumberEdit;       // "edtGrpDRuleNo"
    QString groupView;            // "cxViewWorkDGrp"
    QString ruleView;             // "cxViewWorkDGrpRule"
    QString keyHandler;           // the amount edits' key handler
    QString nameLabel;            // the label before the group name
    QString bandLabel;            // commission windows: the band's label and first rule column
    QString bandColumn;
    // Procedures, in the order list, rules, add group, change group, add rule, change rule.
    QString groupListProc;
    QString ruleListProc;
    QString addGroupProc;
    QString modGroupProc;
    QString addRuleProc;
    QString modRuleProc;
    // Dump stems of the same four exchanges (lists, then changes).
    QString groupListStem;
    QString ruleListStem;
    QString groupChangeStem;
    QString ruleChangeStem;
    QString noGroupMessage;       // a rule change with no group chosen
    QString groupChangeCategory;  // the box category of a refused group change
};

extern const GroupWindowConfig kDeliveryFeeGroups;   // Tfrm_WOR11
extern const GroupWindowConfig kServiceFeeGroups;    // Tfrm_WOR12
extern const GroupWindowConfig kDeductionGroups;     // Tfrm_WOR13

// The group list procedure of a kind; empty for a kind without groups to list ("1").
QString groupListProcOfKind(const QString& kind);

// The messages every group window shares.
namespace group_text {
inline const QString kNoBranch = QStringLiteral("지사는 반드시 선택해야 합니다.");
inline const QString kDefaultLocked = QStringLiteral("기본그룹은 삭제하거나 변경할 수 없습니다.");
inline const QString kNoGroup = QStringLiteral("그룹이 선태되지 않았습니다.");
inline const QString kNoBranchChosen = QStringLiteral("지사가 선태되지 않았습니다.");
inline const QString kSaved = QStringLiteral("저장하였습니다.");
inline const QString kPercentOver = QStringLiteral("수수료의 퍼센트는 100이상 입력할 수 없습니다.");
inline const QString kNoRiderChecked = QStringLiteral("선택된 기사정보가 없습니다.\r\n");
} // namespace group_text

// Tag of the pressed button: 1 add, 2 change, 3 delete; the change's use flag.
inline QString useFlagOfTag(int tag) { return tag == 3 ? QStringLiteral("N") : QStringLiteral("Y"); }

// ---- Commission rules ----

// Amounts go out as whole numbers, the percent with two decimals.
QString commissionAmountText(double value);
QString commissionPercentText(double percent);
// 100 itself is a valid percent; only what lies above it is refused.
bool commissionPercentAllowed(double percent);
// A stored value read into an edit: 0 when it is not a number.
double storedNumber(const QString& text);

// ---- Deduction rules ----

struct CodedItem {
    QString text;
    QString code;
};
const QList<CodedItem>& deductionSchedules();   // cboTime
const QList<CodedItem>& deductionReasons();     // cboReason
inline const QString kDeductText = QStringLiteral("차감");
inline const QString kCreditText = QStringLiteral("충전");

// The code of a list's item, empty when no item is chosen.
QString codeOfItem(const QList<CodedItem>& items, int index);
// The item a stored schedule code selects (read as a whole number, 0 when not numeric), or
// none for a code outside the table.
std::optional<int> scheduleItemOfCode(const QString& stored);
// The schedule's text for the rule grid, empty for a code outside the table.
QString scheduleTextOfCode(const QString& stored);
// The reason item of a stored code, compared as text.
std::optional<int> reasonItemOfCode(const QString& stored);

// The amount sent for the edit's value: its size, negative unless the direction credits.
QString deductionAmountText(double editValue, bool credit);
// What selecting a stored amount shows: the size, and whether it credits (above 0 only).
struct ShownDeduction {
    double amount = 0;
    bool credit = false;
};
ShownDeduction shownDeduction(const QString& stored);
