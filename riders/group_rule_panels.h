#pragma once
// The rule half of a rider group window: the commission bands of the fee windows or the
// scheduled deductions. The group half asks it for its grid, its fields and the values of
// a rule change, and tells it when a group or a rule was chosen.
#include "core/grid/list_grid_model.h"
#include "core/wire/wire_row.h"
#include "riders/rider_groups.h"

#include <QWidget>
#include <optional>
#include <utility>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// A rule change's values by the names its procedures give them.
using RuleValues = QList<std::pair<QString, QString>>;

class GroupRulePanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual ListGridSpec ruleGridSpec() const = 0;
    // The visible values of a rule row of the reply.
    virtual QStringList ruleCells(const WireRow& reply) const = 0;
    // Fields back to their empty state (the screen clear).
    virtual void clearFields() = 0;
    virtual void groupSelected() = 0;
    virtual void ruleSelected(const WireRow& reply) = 0;
    // The rule's values besides the group or rule number and the use flag; none after a message.
    virtual std::optional<RuleValues> ruleValues() = 0;

    QLineEdit* ruleNumber = nullptr;   // hidden: the chosen rule's number

    static GroupRulePanel* create(const GroupWindowConfig& config, QWidget* parent);
};

class CommissionRulePanel : public GroupRulePanel {
    Q_OBJECT
public:
    CommissionRulePanel(const GroupWindowConfig& config, QWidget* parent);

    ListGridSpec ruleGridSpec() const override;
    QStringList ruleCells(const WireRow& reply) const override;
    void clearFields() override;
    void groupSelected() override;
    void ruleSelected(const WireRow& reply) override;
    std::optional<RuleValues> ruleValues() override;

    QDoubleSpinBox* edtFromDelivery = nullptr;
    QDoubleSpinBox* edtToDelivery = nullptr;
    QDoubleSpinBox* edtDDeliveryMoney = nullptr;
    QDoubleSpinBox* edtDDeliveryPercent = nullptr;

private:
    const GroupWindowConfig& config_;
};

class DeductionRulePanel : public GroupRulePanel {
    Q_OBJECT
public:
    DeductionRulePanel(const GroupWindowConfig& config, QWidget* parent);

    ListGridSpec ruleGridSpec() const override;
    QStringList ruleCells(const WireRow& reply) const override;
    void clearFields() override;
    void groupSelected() override;
    void ruleSelected(const WireRow& reply) override;
    std::optional<RuleValues> ruleValues() override;

    QLineEdit* edtScheduleName = nullptr;
    QComboBox* cboTime = nullptr;
    QComboBox* cboAutoCashAdd = nullptr;
    QDoubleSpinBox* edtAutoMoney = nullptr;
    QComboBox* cboReason = nullptr;
    QLineEdit* edtReason = nullptr;
};

// The amount edits take no "-": amounts are never typed negative.
QDoubleSpinBox* makeAmountEdit(const QString& name, int decimals, const QString& keyHandler, QWidget* parent);
