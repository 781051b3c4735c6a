/*
 * Builds the two forms for editing a rule of a rider group, commission bands or scheduled
 * deductions, and converts between stored rows and controls. Each panel gives the columns and
 * cells of its rule grid, fills its controls in ruleSelected and hands them back as named values
 * from ruleValues. The number of the selected rule travels in a hidden edit, which is emptied when
 * a group is selected. The field names read from a row and those returned must stay in step.
 */
#include "riders/group_rule_panels.h"

#include "core/session/message_box.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Swallows a typed minus before the amount editor sees it.
class MinusKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Keeps a value with the form without showing it; both panels store the rule number this way.
QLineEdit* hiddenEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setVisible(false);
    return edit;
}

// Only the texts go into the list, in the order of the items. The codes are found again by index,
// so the list must not be sorted or filtered.
QComboBox* itemList(const QString& name, const QList<CodedItem>& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const CodedItem& item : items)
        combo->addItem(item.text);
    return combo;
}

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

// Makes the editor for amounts and percentages alike, differing in the decimals. The key filter is
// a child of the editor and is destroyed with it; keyHandler only becomes the filter's object
// name.
QDoubleSpinBox* makeAmountEdit(const QString& name, int decimals, const QString& keyHandler, QWidget* parent) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setDecimals(decimals);
    // A value set by code is held to this range as well, so a negative one would turn into 0. The
    // range does not limit a percentage; ruleValues of the commission panel checks that.
    edit->setRange(0, 999999999.0);
    edit->setGroupSeparatorShown(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* filter = new MinusKeyFilter(edit);
    filter->setObjectName(keyHandler);
    edit->installEventFilter(filter);
    return edit;
}

// Anything but Deduction gets the commission panel. The new panel belongs to the parent.
GroupRulePanel* GroupRulePanel::create(const GroupWindowConfig& config, QWidget* parent) {
    if (config.rules == GroupRules::Deduction)
        return new DeductionRulePanel(config, parent);
    return new CommissionRulePanel(config, parent);
}

// ---- Commission bands ----

CommissionRulePanel::CommissionRulePanel(const GroupWindowConfig& config, QWidget* parent)
    : GroupRulePanel(parent), config_(config) {
    ruleNumber = hiddenEdit(config.ruleNumberEdit, this);
    edtFromDelivery = makeAmountEdit(QStringLiteral("edtFromDelivery"), 0, config.keyHandler, this);
    edtToDelivery = makeAmountEdit(QStringLiteral("edtToDelivery"), 0, config.keyHandler, this);
    edtDDeliveryMoney = makeAmountEdit(QStringLiteral("edtDDeliveryMoney"), 0, config.keyHandler, this);
    edtDDeliveryPercent = makeAmountEdit(QStringLiteral("edtDDeliveryPercent"), 2, config.keyHandler, this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(config.bandLabel, this), 0, 0);
    grid->addWidget(edtFromDelivery, 0, 1);
    grid->addWidget(label(QStringLiteral("이상~"), this), 0, 2);
    grid->addWidget(edtToDelivery, 0, 3);
    grid->addWidget(label(QStringLiteral("이하"), this), 0, 4);
    grid->addWidget(label(QStringLiteral("수수료정액"), this), 1, 0);
    grid->addWidget(edtDDeliveryMoney, 1, 1);
    grid->addWidget(label(QStringLiteral("원"), this), 1, 2);
    grid->addWidget(label(QStringLiteral("수수료정률"), this), 2, 0);
    grid->addWidget(edtDDeliveryPercent, 2, 1);
    grid->addWidget(label(QStringLiteral("(%)"), this), 2, 2);
    grid->addWidget(ruleNumber, 3, 0);
}

ListGridSpec CommissionRulePanel::ruleGridSpec() const {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(config_.bandColumn, 110), ListColumn::text(QStringLiteral("수수료정액"), 80),
                    ListColumn::text(QStringLiteral("수수료정률"), 80)};
    // The three shown cells are a digest; ruleSelected reads five fields of the row, among them
    // the rule number, which no column shows.
    spec.rawColumns = 5;
    return spec;
}

// Joins the two band limits into one cell, so 3000 and 5000 appear as 3000~5000; the cells follow
// the order of ruleGridSpec.
QStringList CommissionRulePanel::ruleCells(const WireRow& row) const {
    return {row["fromFee"] + QLatin1Char('~') + row["toFee"], row["fixedFee"], row["percent"]};
}

void CommissionRulePanel::clearFields() {
    ruleNumber->clear();
    for (QDoubleSpinBox* edit : {edtFromDelivery, edtToDelivery, edtDDeliveryMoney, edtDDeliveryPercent})
        edit->setValue(0);
}

void CommissionRulePanel::groupSelected() { clearFields(); }

// Loads the stored rule for editing. The rule number is taken along, so an empty ruleNumber means
// that no stored rule is loaded.
void CommissionRulePanel::ruleSelected(const WireRow& row) {
    edtFromDelivery->setValue(storedNumber(row["fromFee"]));
    edtToDelivery->setValue(storedNumber(row["toFee"]));
    edtDDeliveryMoney->setValue(storedNumber(row["fixedFee"]));
    edtDDeliveryPercent->setValue(storedNumber(row["percent"]));
    ruleNumber->setText(row["ruleNo"]);
}

// The percentage is checked before anything is collected; if it is refused, the user has seen the
// box and the caller gets nothing to save.
std::optional<RuleValues> CommissionRulePanel::ruleValues() {
    const double percent = edtDDeliveryPercent->value();
    if (!commissionPercentAllowed(percent)) {
        ShowMessageBox(group_text::kPercentOver, kBoxError);
        return std::nullopt;
    }
    return RuleValues{{QStringLiteral("fromFee"), commissionAmountText(edtFromDelivery->value())},
                      {QStringLiteral("toFee"), commissionAmountText(edtToDelivery->value())},
                      {QStringLiteral("fixedFee"), commissionAmountText(edtDDeliveryMoney->value())},
                      {QStringLiteral("percent"), commissionPercentText(percent)}};
}

// ---- Scheduled deductions ----

DeductionRulePanel::DeductionRulePanel(const GroupWindowConfig& config, QWidget* parent) : GroupRulePanel(parent) {
    ruleNumber = hiddenEdit(config.ruleNumberEdit, this);
    edtScheduleName = new QLineEdit(this);
    edtScheduleName->setObjectName(QStringLiteral("edtScheduleName"));
    edtScheduleName->setMaxLength(100);
    cboTime = itemList(QStringLiteral("cboTime"), deductionSchedules(), this);
    // The two directions have no codes: item 0 is the deduction and item 1 the credit, as
    // ruleSelected expects, while ruleValues compares the text.
    cboAutoCashAdd = itemList(QStringLiteral("cboAutoCashAdd"), {{kDeductText, {}}, {kCreditText, {}}}, this);
    edtAutoMoney = makeAmountEdit(QStringLiteral("edtAutoMoney"), 0, config.keyHandler, this);
    cboReason = itemList(QStringLiteral("cboReason"), deductionReasons(), this);
    edtReason = new QLineEdit(this);
    edtReason->setObjectName(QStringLiteral("edtReason"));
    edtReason->setMaxLength(100);
    // These starting choices last only until a group is selected, when groupSelected moves both
    // lists to their first item.
    cboTime->setCurrentIndex(4);     // 매주목요일
    cboReason->setCurrentIndex(3);   // 오토바이리스비
    cboAutoCashAdd->setCurrentIndex(0);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("스 케 줄 명"), this), 0, 0);
    grid->addWidget(edtScheduleName, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("시         간"), this), 1, 0);
    grid->addWidget(cboTime, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("금         액"), this), 2, 0);
    grid->addWidget(cboAutoCashAdd, 2, 1);
    grid->addWidget(edtAutoMoney, 2, 2);
    grid->addWidget(label(QStringLiteral("원"), this), 2, 3);
    grid->addWidget(label(QStringLiteral("항         목"), this), 3, 0);
    grid->addWidget(cboReason, 3, 1, 1, 3);
    grid->addWidget(edtReason, 4, 1, 1, 3);
    grid->addWidget(ruleNumber, 5, 0);
}

ListGridSpec DeductionRulePanel::ruleGridSpec() const {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("스케줄명"), 100), ListColumn::text(QStringLiteral("시간"), 80),
                    ListColumn::text(QStringLiteral("금액"), 70), ListColumn::text(QStringLiteral("메모"), 100)};
    spec.rawColumns = 7;
    return spec;
}

// The schedule code is turned into its text, while the amount is shown just as stored; only the
// form splits it into direction and figure.
QStringList DeductionRulePanel::ruleCells(const WireRow& row) const {
    return {row["scheduleName"], scheduleTextOfCode(row["scheduleCode"]), row["amount"], row["memo"]};
}

// Leaves the three lists alone; groupSelected resets two of them itself.
void DeductionRulePanel::clearFields() {
    ruleNumber->clear();
    edtScheduleName->clear();
    edtReason->clear();
    edtAutoMoney->setValue(0);
}

// The direction stays as the user left it.
void DeductionRulePanel::groupSelected() {
    clearFields();
    cboTime->setCurrentIndex(0);
    cboReason->setCurrentIndex(0);
}

void DeductionRulePanel::ruleSelected(const WireRow& row) {
    // The test asks whether an item was found, not whether its index is nonzero, so item 0 counts
    // too. Without a match the list keeps its present choice.
    if (const std::optional<int> item = scheduleItemOfCode(row["scheduleCode"]))
        cboTime->setCurrentIndex(*item);
    // One stored amount holds both direction and figure. They are separated here because the
    // editor accepts nothing below 0, and ruleValues joins them again through deductionAmountText.
    const ShownDeduction shown = shownDeduction(row["amount"]);
    cboAutoCashAdd->setCurrentIndex(shown.credit ? 1 : 0);
    edtAutoMoney->setValue(shown.amount);
    if (const std::optional<int> item = reasonItemOfCode(row["reasonCode"]))
        cboReason->setCurrentIndex(*item);
    edtReason->setText(row["memo"]);
    edtScheduleName->setText(row["scheduleName"]);
    ruleNumber->setText(row["ruleNo"]);
}

// Always returns values, unlike the commission panel, which can refuse. Codes are looked up by
// list position, and the two free texts lose their outer spaces.
std::optional<RuleValues> DeductionRulePanel::ruleValues() {
    const bool credit = cboAutoCashAdd->currentText() == kCreditText;
    return RuleValues{{QStringLiteral("scheduleName"), edtScheduleName->text().trimmed()},
                      {QStringLiteral("scheduleCode"), codeOfItem(deductionSchedules(), cboTime->currentIndex())},
                      {QStringLiteral("amount"), deductionAmountText(edtAutoMoney->value(), credit)},
                      {QStringLiteral("reasonCode"), codeOfItem(deductionReasons(), cboReason->currentIndex())},
                      {QStringLiteral("memo"), edtReason->text().trimmed()}};
}
