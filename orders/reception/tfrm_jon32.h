#pragma once
// The customer list lookup of the order windows: the stored customers of a branch by name or
// telephone number, whose address goes to the active order window as its departure, arrival
// or note, or whose number the order window looks up.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon32.h"

#include <QDialog>
#include <QPointer>

class GridModel;
class TfrmJON01;

class Tfrm_Jon32 : public ToolWindow<QDialog>, public Ui::Tfrm_Jon32 {
    Q_OBJECT
public:
    explicit Tfrm_Jon32(QWidget* owner = nullptr);

    void ButtonCustomSearchClick();
    void advEdtPart01Enter();   // either search edit: both emptied
    void cxGridCustomColumn6PropertiesButtonClick();    // 출발지입력
    void cxGridCustomColumn7PropertiesButtonClick();    // 도착지입력
    void cxGridCustomColumn22PropertiesButtonClick();   // 특이사항입력
    void cxGridCustomCellDblClick();
    void ButtonCustomInsertClick();

    GridModel* customers() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int focusedRecord() const;
    TfrmJON01* orderWindow() const;
    // The focused record and the order window a hand-back writes into; false without either.
    bool handBackTarget(int& record, TfrmJON01*& window) const;
    void putAddress(bool departure);

    GridModel* model_ = nullptr;
    bool insertHidden_ = false;   // once hidden, the registration button stays hidden
};

extern QPointer<Tfrm_Jon32> frm_Jon32;
