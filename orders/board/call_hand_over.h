#pragma once
// The board's side of caller ID: the connection icon imgCID, the registered 050 numbers in
// lb050Number, and the hand-over of a ringing call to a new order-window tab.
#include "core/session/hosts.h"
#include "core/ui/cid_control_host.h"

#include <QPixmap>
#include <QString>
#include <array>

class Tfrm_JON03;
class TfrmJON01;
struct ServerCallPlan;

class CallHandOver : public CallerIdBoardHost, public CidControlHost {
public:
    explicit CallHandOver(Tfrm_JON03& board);

    void showCidIcon(CidIcon icon) override;
    void clear050Numbers() override;
    void add050Number(const QString& number) override;
    bool ringFromServer(const QString& dialledNo, const QString& callingNo) override;
    void incomingCall(const QString& callingNo) override;
    void placeCidControl(QWidget* control) override;

    // cxCIDImgList: 0 registered, 1 connect failure, 2 unused, 3 disconnected.
    std::array<QPixmap, 4> cxCIDImgList;

private:
    void bringBoardForward();
    // The call's tab, or nullptr when the board opened none: all fifteen order windows busy
    // (the board has said so) or the user without the right to open one.
    TfrmJON01* openCallTab(int serviceKind, const QString& callingNo, const QString& dialledNo);
    static void logCallNotOpened(const QString& callText);
    void presetWindow(TfrmJON01& window, const ServerCallPlan& plan, const QString& dialledNo,
                      const QString& callingNo);
    void searchBranchCall(const QString& callingNo);

    Tfrm_JON03& board_;
    HostRegistration<CallerIdBoardHost> host_{this};
    HostRegistration<CidControlHost> controlHost_{this};
};

// One line of the monthly caller-ID log ("CIDLOG_Store"), which also feeds the received-calls panel.
void writeCallLog(const QString& message);
