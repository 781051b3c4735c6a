#pragma once
// The editors' address search dialog: a dong or road picked from the area table, a detail line
// from its map file, handed to the editor named by the caller key. One for the program, kept
// hidden between uses.
#include "core/ui/address_search_dialog.h"
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmp011.h"

#include <QDialog>
#include <QPointer>

class Tfrm_CMP011 : public QDialog, public Ui::Tfrm_CMP011, public FeatureWindow, public AddressSearchDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMP011(QWidget* owner = nullptr);

    void setCallerKey(const QString& key) override { callerKey_ = key; }
    const QString& callerKey() const { return callerKey_; }

    // Key release in the dong field.
    void proc_DongSearch();
    // Entering the detail field: the chosen place's map file into the dialog's set.
    void proc_MapLoad();
    // Key release in the detail field.
    void proc_DetailSearch();
    void chooseDong(int row);
    void chooseDetail(int row);
    // 입력: true when the address was handed over.
    bool btnInputClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList(bool detail);
    void handBack();

    QString callerKey_;
};

extern QPointer<Tfrm_CMP011> frm_CMP011;
