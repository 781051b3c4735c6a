#pragma once
// The login window: takes an id and a password, remembers them when asked,
// connects, and closes once the socket login has been accepted.
#include "core/session/hosts.h"
#include "ui_tfrm_login.h"

#include <QDialog>

class Tfrm_login : public QDialog, public Ui::Tfrm_login, public LoginFormHost {
    Q_OBJECT
public:
    static constexpr int kAccepted = 1;
    static constexpr int kCancelled = 2;

    explicit Tfrm_login(QWidget* parent = nullptr);
    ~Tfrm_login() override;

    void btnLoginTck77Click();
    void proc_ServerConnect(bool repeat);

    QString typedUserId() const override;
    QString typedPassword() const override;
    void showDistributorList() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void rememberLogin();
    void readRememberedLogin();
    void Label4Click();

    HostRegistration<LoginFormHost> loginForm_{this};
};

extern Tfrm_login* frm_login;


// Shows the login window modally; its result: Tfrm_login::kAccepted when a user was logged
// in, kCancelled when the user cancelled, anything else when it closed otherwise.
int runLoginWindow(QWidget* owner);
