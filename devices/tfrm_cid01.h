#pragma once
// The caller-ID connection dialog: the desk's extension and the caller-ID server, or for a
// store user's serial box or caller-ID control the connection of the device. It also
// carries the toolbar's CID연결, which connects a store user at once.
#include "core/session/hosts.h"
#include "core/ui/tool_window.h"
#include "devices/cid_devices.h"
#include "devices/cid_link.h"
#include "ui_tfrm_cid01.h"

#include <QPointer>

class TfrmCID01 : public ToolWindow<QDialog>, public Ui::TfrmCID01, public CidSettingsDialog {
    Q_OBJECT
public:
    // link: the program's caller-ID link unless one is given.
    explicit TfrmCID01(QWidget* owner = nullptr, CidLink* link = nullptr);

    // Filled and shown by the link when it could not connect by itself.
    void showSettings(const QString& extension, const QString& address, int serverIndex) override;
    void btnMainCidConnClick() override;
    void proc_CidDialogShow();

    void cboBrNamePropertiesChange();
    void rchkCidServerAutoClick();
    void btnSvrConnClick();
    void btnExitClick() { hide(); }
    void proc_CidSettingSave();

    // The address of "수도권1" (1) or "수도권2" (2); empty for "직접입력".
    static QString presetAddress(int serverIndex);

    CidDevices devices;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Step 1 of the filling: the stored extension, address and server, or empty fields.
    void fillStored(bool withServerAuto);
    void setServerIndex(int index);
    void setControlsEnabled(bool enabled);
    void connectServer();

    CidLink& link_;
    HostRegistration<CidSettingsDialog> settingsHost_{this};
};

extern QPointer<TfrmCID01> frmCID01;
