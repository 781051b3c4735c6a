#pragma once
// The settings window that writes the local INI file.
#include "core/ui/feature_window.h"
#include "ui_tfrm_set.h"
#include <QPointer>
#include <QWidget>

class Tfrm_SET : public QWidget, public Ui::Tfrm_SET, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_SET(QWidget* owner = nullptr);

    void applyMenuRights() override;
};

extern QPointer<Tfrm_SET> frm_SET;
