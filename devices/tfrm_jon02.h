#pragma once
// The caller-ID history: the call log, and the unanswered calls that the networked caller-ID
// box would report, asked again every ten seconds while 자동조회 is ticked.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon02.h"

#include <QPointer>

class CidLink;
class GridModel;
class QTimer;

class Tfrm_JON02 : public ToolWindow<QDialog>, public Ui::Tfrm_JON02 {
    Q_OBJECT
public:
    static constexpr int kCountdown = 10;

    // link: the program's caller-ID link unless one is given.
    explicit Tfrm_JON02(QWidget* owner = nullptr, CidLink* link = nullptr);

    void proc_CidHistoryLoad();
    void proc_MissedCallLoad();
    void cxButton1Click();
    void cxPageControl1Change();
    void Timer1Timer();
    void cxCheckBox1Click();
    void cxGridMissingCellDblClick(int row);

    QTimer* Timer1;   // the countdown lives in its tag
    GridModel* cidLogModel;
    GridModel* missingModel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCountdown(int seconds);

    CidLink& link_;
};

extern QPointer<Tfrm_JON02> frm_JON02;
