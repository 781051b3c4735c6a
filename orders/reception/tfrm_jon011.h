#pragma once
// The customer popup of an order window: a small stay-on-top window beside the order
// form, one per slot; its Tag is the slot and its caption that of its window while the
// slot is open.
#include "ui_tfrm_jon011.h"
#include <QDialog>

class TfrmJON011 : public QDialog, public Ui::TfrmJON011 {
    Q_OBJECT
public:
    explicit TfrmJON011(QWidget* owner = nullptr);

    // "닫기": hides the popup; while its slot's tab is open the popup keeps its caption so
    // the tab can bring it back.
    void btnCloseClick();
};
