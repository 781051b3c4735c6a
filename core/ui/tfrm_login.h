#pragma once
// The login window: takes an id and a password, remembers them when asked,
// connects, and closes once the socket login has been accepted.
#include <QDialog>
#include <functional>

namespace Ui {
class Tfrm_login;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrm_login : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAccepted = 1;
    static constexpr int kCancelled = 2;

    explicit Tfrm_login(QWidget* parent = nullptr);
    ~Tfrm_login() override;

    void btnLoginTck77Click();
    void proc_ServerConnect(bool repeat);

    QLineEdit* ed_UserId;
    QLineEdit* cxEdt_Passwd;
    QCheckBox* cxCheckBox1;
    QCheckBox* cxCheckBox2;
    QPushButton* btnLoginTck77;
    QPushButton* btnLoginTck277;
    QLabel* img_bg;
    QLabel* img_bg_store;
    QLabel* Label2;
    QLabel* Label4;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void rememberLogin();
    void readRememberedLogin();
    void Label4Click();

    Ui::Tfrm_login* ui;
};

extern Tfrm_login* frm_login;

// Hooks the windows of the main window's issues fill: the order-window slots the
// login window creates, and the login-cancelled flag.
struct LoginWindowHooks {
    std::function<void(int firstSlot, int lastSlot)> createOrderSlots;
    std::function<void()> loginCancelled;
};
extern LoginWindowHooks g_LoginWindowHooks;

// Shows the login window modally; true when a user was logged in.
bool runLoginWindow(QWidget* owner);
