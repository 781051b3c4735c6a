#pragma once
// The settings window that writes the local INI file.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class Tfrm_SET;
}
class QTabWidget;

class Tfrm_SET : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_SET(QWidget* owner = nullptr);
    ~Tfrm_SET() override;

    void applyMenuRights() override;

    QTabWidget* cxPageControl1;
    QWidget* tabSetNormal;
    QWidget* tabSetMenu;
    QWidget* tabSetCustSMS;
    QWidget* cxTabSheet13;
    QWidget* cxTabSheet1;
    QWidget* TabSetStCID;

private:
    std::unique_ptr<Ui::Tfrm_SET> ui;
};

extern QPointer<Tfrm_SET> frm_SET;
