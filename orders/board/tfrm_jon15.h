#pragma once
// The dialog in which the user confirms the cancellation of one order with a reason: a plain
// cancel, or a cancel followed by a new order copied from it, by re-acceptance or by a hold.
// Made with the board and hidden between uses; while it shows, the board's other order
// actions wait.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon15.h"

#include <QPointer>

class ProcCall;
class QButtonGroup;
class BoardActionSite;
struct TORDERINFO;

class Tfrm_JON15 : public ToolWindow<QDialog>, public Ui::Tfrm_JON15 {
    Q_OBJECT
public:
    explicit Tfrm_JON15(QWidget* owner = nullptr);

    // The board's cancel entries (Tag 1, 6, 0 or 5) open it for the selected order.
    void openFor(int tag, const TORDERINFO& order, const QString& destination, const QString& customerName,
                 BoardActionSite* site);
    void rg_CancelchoiceClick();
    void proc_CancelOrder();
    // The chosen reason's list position, -1 without one.
    int reasonIndex() const;
    void setReasonIndex(int index);

    int Mode = 1;
    QString OrderNo;
    QString OrderStatus;

private:
    // One request of the cancel; false (after its box) when the routine must end.
    bool sendStep(const ProcCall& call, const QString& title);

    QButtonGroup* reasons_;
    BoardActionSite* site_ = nullptr; // the actions of the board that opened it
    QPointer<QWidget> siteOwner_;      // that board, to know whether it is still there
    bool siteHadOwner_ = false;
};

extern QPointer<Tfrm_JON15> frm_JON15;

// While the cancel dialog shows, the board's order actions are refused: the user is told to
// close it first and it comes forward.
bool cancelDialogRefuses();
