#pragma once
// The rider group windows of a branch: the delivery-fee and service-fee commission groups
// and the automatic cash-deduction groups. One class, three tables of differences
// (riders/rider_groups.h): the group half is the same in all three, the rule half is the
// window's GroupRulePanel.
#include "core/ui/feature_window.h"
#include "riders/group_rule_panels.h"
#include "riders/rider_groups.h"

#include <QDialog>
#include <QPointer>

class ListGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class Tfrm_WORGroups : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WORGroups(const GroupWindowConfig& config, QWidget* owner = nullptr);

    const GroupWindowConfig& config() const { return config_; }
    void reloadAfterResync() override;

    void FormCreate();
    void FormShow();
    void proc_BrCombosReload();
    void proc_GrpSearch();
    void proc_GrpRuleSearch(const QString& groupNo);
    void proc_GrpSave(int tag);
    void proc_GrpRuleSave(int tag);
    void proc_GrpScreenClear();
    void cboBrNameClick();
    void cxButton5Click();

    ListGrid* groupGrid() const { return groupGrid_; }
    ListGrid* ruleGrid() const { return ruleGrid_; }
    GroupRulePanel* rulePanel() const { return rules_; }

    QLabel* lbCaption = nullptr;
    QComboBox* cboBrName = nullptr;
    QComboBox* cboBrCode = nullptr;
    QLineEdit* edtGrpName = nullptr;   // edtGrpDName, edtGrpSName, edtGrpAName
    QLineEdit* edtGrpNo = nullptr;     // edtGrpDNo, ...
    QLineEdit* edtDefault = nullptr;
    QTableView* grpView = nullptr;     // cxViewWorkDGrp, ...
    QTableView* ruleView = nullptr;    // cxViewWorkDGrpRule, ...
    QPushButton* btnInsert = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRuleInsert = nullptr;
    QPushButton* btnRuleUpdate = nullptr;
    QPushButton* btnRuleDelete = nullptr;
    QPushButton* cxButton5 = nullptr;
    QPushButton* cxButton4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void groupClicked(int record);
    void groupDoubleClicked(int record);
    void ruleClicked(int record);
    QPushButton* tagButton(const QString& name, const QString& caption, int tag);

    const GroupWindowConfig& config_;
    GroupRulePanel* rules_ = nullptr;
    ListGrid* groupGrid_ = nullptr;
    ListGrid* ruleGrid_ = nullptr;
};

extern QPointer<Tfrm_WORGroups> frm_WOR11;
extern QPointer<Tfrm_WORGroups> frm_WOR12;
extern QPointer<Tfrm_WORGroups> frm_WOR13;
