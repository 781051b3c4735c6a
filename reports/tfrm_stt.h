#pragma once
// The statistics window: branch and store figures by day, month, hour and weekday.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class TfrmSTT;
}
class QLabel;
class QTabWidget;

class TfrmSTT : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSTT(QWidget* owner = nullptr);
    ~TfrmSTT() override;

    void branchSelectionRefresh() override;
    void applyMenuRights() override;

    // Shows the main window's branch selection on every page.
    void proc_BranchRefresh();

    QTabWidget* cxPageControl1;
    QWidget* tabBrDayStatistics;
    QWidget* tabBrMonthStatistics;
    QWidget* tabBrHourStatistics;
    QWidget* tabBrDayOfWeekStatistics;
    QWidget* tabStDayStatistics;
    QWidget* tabStMonthStatistics;
    QWidget* tabStHourStatistics;
    QWidget* tabStDayOfWeekStatistics;
    std::array<QLabel*, 8> lblBelong;

private:
    std::unique_ptr<Ui::TfrmSTT> ui;
};

extern QPointer<TfrmSTT> frmSTT;
