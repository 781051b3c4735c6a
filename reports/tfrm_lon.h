#pragma once
// The store loan window: loans against card sales and their history.
#include "core/ui/feature_window.h"
#include "ui_tfrm_lon.h"
#include <QPointer>
#include <QWidget>

class TfrmLON : public QWidget, public Ui::TfrmLON, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmLON(QWidget* owner = nullptr);

    void applyMenuRights() override;
};

extern QPointer<TfrmLON> frmLON;
