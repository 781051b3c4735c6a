#pragma once
// The store loan window: loans against card sales and their history.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmLON;
}
class QTabWidget;

class TfrmLON : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmLON(QWidget* owner = nullptr);
    ~TfrmLON() override;

    void applyMenuRights() override;

    QTabWidget* cxPageControl1;
    QWidget* TabSheetLoanRequest;
    QWidget* TabSheetLoanList;

private:
    std::unique_ptr<Ui::TfrmLON> ui;
};

extern QPointer<TfrmLON> frmLON;
