#pragma once
// The caller-ID connection dialog: extension and caller-ID server.
#include "core/session/hosts.h"
#include "devices/cid_link.h"
#include "ui_tfrm_cid01.h"
#include <QDialog>
#include <QPointer>

class TfrmCID01 : public QDialog, public Ui::TfrmCID01, public CidSettingsDialog {
    Q_OBJECT
public:
    explicit TfrmCID01(QWidget* owner = nullptr);
    // Filled and shown by the link when it could not connect by itself.
    void showSettings(const QString& extension, const QString& address, int serverIndex) override;

private:
    HostRegistration<CidSettingsDialog> settingsHost_{this};
};

extern QPointer<TfrmCID01> frmCID01;
