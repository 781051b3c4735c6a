#pragma once
// The organisation window: branches, order sharing, stores and multi-store mapping.
#include "core/ui/checked_rows_source.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "ui_tfrm_cmp.h"
#include <QPointer>
#include <QHash>
#include <QStringList>
#include <QWidget>

class ListPane;
struct ListPaneSpec;
class OrgMappingPage;
class OrgSharePage;
class Tfrm_CMPN02;
class Tfrm_CMPN04;
class Tfrm_CMPN21;

class TfrmCMP : public QWidget, public Ui::TfrmCMP, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmCMP(QWidget* owner = nullptr);
    ~TfrmCMP() override;

    void branchSelectionRefresh() override;
    void applyMenuRights() override;

    // Follows the main window's branch selection on the branch and store pages.
    void proc_OrgTabRefresh();
    void proc_OrgCombosFill();
    void btnBrSearchClick();
    void btnStSearchClick();
    void btnStSetupCopyClick();
    void btnSelectStoreSetClick();
    void btnBrMessageClick();
    void btnSTInfoClick();
    // The reply row kept behind a store-list record.
    QStringList storeRow(int record) const;
    void btnStMessageClick();

    // 지사 등록/수정: the branch editor with the focused branch row, or empty.
    void btnBRInfoClick();
    // The reply row kept behind a branch-list record.
    QStringList branchRow(int record) const;

    ListPane* branchList() const { return branchList_; }
    ListPane* storeList() const { return storeList_; }
    OrgSharePage* sharePage() const { return share_; }
    OrgMappingPage* mappingPage() const { return mapping_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ListPaneSpec branchSpec();
    ListPaneSpec storeSpec();
    ListPane* addList(ListPaneSpec spec, QWidget* page, const QString& searchName, const QString& excelName,
                      const QString& checkAllName);
    void connectSearchFields(const QList<QLineEdit*>& fields, void (TfrmCMP::*search)());
    void runListSearch(ListPane* list);
    void openSmsDialog(const QString& mode);
    void openMessageDialog(ListPane* list, const QString& noneChecked, const QString& mode, const QString& targetKind);
    void firstShowing();
    void enterCheckedRows();

    ListPane* branchList_ = nullptr;
    ListPane* storeList_ = nullptr;
    OrgSharePage* share_ = nullptr;
    OrgMappingPage* mapping_ = nullptr;
    CheckedRowsRegistration checkedRows_;
    // The editors' saves: the list searched again, a changed row (by its code, raw column 2
    // of both lists) chosen again.
    SavedRowsOf<Tfrm_CMPN02> branchSaves_;
    SavedRowsOf<Tfrm_CMPN04> storeSaves_;
    SavedRowsOf<Tfrm_CMPN21> storeSettingsSaves_;
    // The values of the search under way, in the order its procedure takes them.
    QHash<QString, QString> branchValues_;   // the last search's values by their inputs' names
    QHash<QString, QString> storeValues_;
};

extern QPointer<TfrmCMP> frmCMP;
