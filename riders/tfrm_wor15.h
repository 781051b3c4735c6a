#pragma once
// The members of one rider group: which riders of the branch are in the chosen group of a
// kind and which are not, and moving the checked ones in or out. One window serves the
// three group windows; each opens it with its kind, branch and title.
#include "core/ui/feature_window.h"
#include "ui_tfrm_wor15.h"

#include <QDialog>
#include <QPointer>

class ListGrid;
class QCheckBox;

class Tfrm_WOR15 : public QDialog, public Ui::Tfrm_WOR15, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR15(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    void FormCreate();
    void FormShow();
    void proc_BrCombosReload();
    void proc_GrpSearch();
    void proc_GrpWkSearch();
    void proc_GrpWkCheckAll(ListGrid* list, bool state);
    void proc_GrpWkSave(ListGrid* list, const QString& groupNo, const QString& action);
    void proc_GrpScreenClear();
    void btnInsertClick();
    void btnDeleteClick();

    ListGrid* groupGrid() const { return groupGrid_; }
    ListGrid* okList() const { return okList_; }
    ListGrid* nkList() const { return nkList_; }

    QString GrpKind;
    QCheckBox* CheckBox1 = nullptr;   // over the unregistered list
    QCheckBox* CheckBox2 = nullptr;   // over the registered list

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboBrNamePropertiesChange();
    void groupDoubleClicked(int record);
    // A click in a list (row or check box) enables its own button and disables the other.
    void listChosen(ListGrid* list);
    bool listRowClick(ListGrid* list, QEvent* event);

    ListGrid* groupGrid_ = nullptr;
    ListGrid* okList_ = nullptr;
    ListGrid* nkList_ = nullptr;
};

extern QPointer<Tfrm_WOR15> frm_WOR15;

// 적용기사 of a group window: the one membership window, created under the opener when
// missing, set to the kind, branch and title, shown with the kind's groups and no riders.
void openGroupMembership(QWidget* opener, const QString& kind, int branchIndex, const QString& title);
