/*
 * Asks for the user number and password, starts the server connection and stays open until the
 * session reports a login. The button handler stores the remembered login, checks both fields,
 * fills g_UserInfo, drops the old links and connects. A successful connection does not end the
 * dialog; the session's loggedIn signal does, or the cancel button. The user number is remembered
 * in the INI file and the password in the desktop's secret store, under keys that depend on the
 * edition.
 */
#include "core/ui/tfrm_login.h"

#include "core/ui/check_required.h"
#include "core/session/program_end.h"
#include "core/settings/ini_file.h"
#include "core/files/daily_log.h"
#include "core/files/log.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/server_link.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/ui/tfrm_one.h"
#include "core/files/util_library.h"
#include "core/settings/web_settings.h"
#include "core/ui/window_place.h"
#include "platform/secret_store.h"
#include "ui_tfrm_login.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

Tfrm_login* frm_login = nullptr;

namespace {

const QString kSection = QStringLiteral("LOGIN");

// The INI keys of one edition: a flag and a value each for the user number and the password.
struct LoginKeys {
    QString idFlag, id, pwFlag, pw;
};

// The remembered login's keys by edition; other editions remember nothing.
std::optional<LoginKeys> loginKeys() {
    if (g_EditionCode == QLatin1String("CSC"))
        return LoginKeys{QStringLiteral("ID_SAVE"), QStringLiteral("ID"), QStringLiteral("PW_SAVE"),
                         QStringLiteral("PW")};
    if (g_EditionCode == QLatin1String("ZOD"))
        return LoginKeys{QStringLiteral("ID_SAVEG"), QStringLiteral("IDG"), QStringLiteral("PW_SAVEG"),
                         QStringLiteral("PWG")};
    return std::nullopt;
}

// The edition code is part of the name, so editions on one desktop keep separate passwords.
QString passwordKey() { return QStringLiteral("login-password-") + g_EditionCode; }

} // namespace

Tfrm_login::Tfrm_login(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setupUi(this);
    setObjectName(QStringLiteral("frm_login"));
    // Lets other code reach the open dialog; the destructor takes it back only if it still names
    // this one.
    frm_login = this;

    if (OrderWindowHost* orders = host<OrderWindowHost>())
        orders->createOrderSlots(OrderSlotGroup::Login);
    setWindowTitle(QStringLiteral("벨모르-") + windowTitle());
    Label4->setText(WebBaseUrl());
    g_UserInfo.LocalIp = CallGetIP(g_UtilLibPath);
    const bool callCentre = g_EditionCode == QLatin1String("CSC");
    img_bg->setVisible(callCentre);
    img_bg_store->setVisible(!callCentre);

    // The window has no frame, so its pictures serve as handles for dragging it. The casts give
    // the list one element type, which the braces need.
    for (QWidget* picture : {static_cast<QWidget*>(img_bg), static_cast<QWidget*>(img_bg_store),
                             static_cast<QWidget*>(imgIdIcon), static_cast<QWidget*>(imgPwIcon)})
        installWindowDrag(picture, this);
    Label4->installEventFilter(this);
    ed_UserId->installEventFilter(this);
    cxEdt_Passwd->installEventFilter(this);
    connect(btnLoginTck77, &QPushButton::clicked, this, &Tfrm_login::btnLoginTck77Click);
    connect(btnLoginTck277, &QPushButton::clicked, this, [this] { done(kCancelled); });
    // The login's success arrives as a signal, possibly long after the button handler has
    // returned.
    connect(&session(), &Session::loggedIn, this, [this] { done(kAccepted); });
    centreOnScreen(this);
}

Tfrm_login::~Tfrm_login() {
    if (frm_login == this)
        frm_login = nullptr;
}

QString Tfrm_login::typedUserId() const { return ed_UserId->text(); }
QString Tfrm_login::typedPassword() const { return cxEdt_Passwd->text(); }
// The leading colons call the free function; without them the method would call itself for ever.
void Tfrm_login::showDistributorList() { ::showDistributorList(); }

void Tfrm_login::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Brings the fields to a known state at every show. They are emptied before the remembered login
// is read, because a stored password is filled in only while its field is empty.
void Tfrm_login::FormShow() {
    Label2->setText(QStringLiteral("Ver ") + kClientVersion);
    QApplication::restoreOverrideCursor();
    ed_UserId->setEnabled(true);
    cxEdt_Passwd->setEnabled(true);
    ed_UserId->clear();
    cxEdt_Passwd->clear();
    readRememberedLogin();
}

void Tfrm_login::readRememberedLogin() {
    const auto keys = loginKeys();
    // Editions without keys, or a program without its INI file, leave the fields and ticks as they
    // are.
    if (!keys || !g_IniFile)
        return;
    const bool rememberId = g_IniFile->ReadString(kSection, keys->idFlag, QStringLiteral("0")) == QLatin1String("1");
    cxCheckBox1->setChecked(rememberId);
    // The user number is stored encoded, and rememberLogin writes it with the matching function.
    if (rememberId)
        ed_UserId->setText(DecodeLoginText(g_IniFile->ReadString(kSection, keys->id, QString())));
    const bool rememberPw = g_IniFile->ReadString(kSection, keys->pwFlag, QStringLiteral("0")) == QLatin1String("1");
    cxCheckBox2->setChecked(rememberPw);
    if (!rememberPw)
        return;
    // The desktop's store may take seconds; waiting here would run queued clicks before
    // the dialog's own loop, and a login finished that early leaves exec() waiting for ever.
    secretStore().readLater(passwordKey(), this, [this](std::optional<QString> secret) {
        // The answer may come late: a password typed meanwhile is kept, and a tick removed
        // meanwhile is respected.
        if (secret && cxEdt_Passwd->text().isEmpty() && cxCheckBox2->isChecked())
            cxEdt_Passwd->setText(*secret);
    });
}

// Stores or clears both values according to the ticks. The old password flag is read before the
// new one is written, since it tells whether the store holds something to remove.
void Tfrm_login::rememberLogin() {
    const auto keys = loginKeys();
    if (!keys || !g_IniFile)
        return;
    const bool rememberId = cxCheckBox1->isChecked();
    g_IniFile->WriteString(kSection, keys->idFlag, rememberId ? QStringLiteral("1") : QStringLiteral("0"));
    // Without the tick an empty text replaces a number remembered earlier.
    g_IniFile->WriteString(kSection, keys->id, rememberId ? EncodeLoginText(ed_UserId->text()) : QString());
    // The password itself goes to the desktop's secret store; the INI keeps its flag only.
    // The store is asked to forget only what it was given: reaching it starts a process.
    const bool wasRemembered = g_IniFile->ReadString(kSection, keys->pwFlag, QStringLiteral("0")) == QLatin1String("1");
    bool rememberPw = cxCheckBox2->isChecked();
    if (rememberPw && !secretStore().write(passwordKey(), cxEdt_Passwd->text())) {
        WriteDailyLog(QStringLiteral("login: no secret store answered; the password is not remembered"));
        // Unticked, so the user hears of it once and not at every try.
        cxCheckBox2->setChecked(false);
        rememberPw = false;
        ShowMessageBox(QStringLiteral("비밀번호를 저장할 수 없습니다.\r\n이 컴퓨터의 비밀번호 보관소가 응답하지 않습니다."),
                       QStringLiteral("QMLXI"));
    }
    // Also reached when the write above failed, so a password kept from an earlier login is
    // removed then too.
    if (!rememberPw && wasRemembered)
        secretStore().remove(passwordKey());
    g_IniFile->WriteString(kSection, keys->pwFlag, rememberPw ? QStringLiteral("1") : QStringLiteral("0"));
    // Written empty in every case, which blanks any value the INI file held under this key.
    g_IniFile->WriteString(kSection, keys->pw, QString());
}

void Tfrm_login::btnLoginTck77Click() {
    // Comes before the checks, so the ticks are kept even when the try stops at an empty field.
    rememberLogin();
    if (!CheckRequired(ed_UserId, QStringLiteral("사용자번호"), QStringLiteral("QMLXI")))
        return;
    if (!CheckRequired(cxEdt_Passwd, QStringLiteral("비밀번호"), QStringLiteral("QMLXI")))
        return;
    g_UserInfo.UserId = ed_UserId->text();
    g_UserInfo.Password = cxEdt_Passwd->text();
    g_UserInfo.LoginState = QStringLiteral("0");
    if (dm) {
        // Both handlers are replaced by empty ones before the links are dropped, so that closing
        // them here does not run the handlers set earlier.
        dm->OnLinkConnected = [](QTcpSocket*, int) {};
        dm->OnLinkDisconnected = [](QTcpSocket*) {};
        dm->AutoReconnect[0] = false;
        dm->AutoReconnect[1] = false;
        for (int i = 0; i < Tdm::kClients; ++i)
            dm->disconnectClient(i);
    }
    proc_ServerConnect(false);
}

void Tfrm_login::proc_ServerConnect(bool) {
    // Only a failure is reported here. After a success the dialog simply goes on waiting for the
    // login signal.
    if (!dm || !dm->ConnectServer(0, Tdm::kConnectTimeoutMs))
        ShowMessageBox(QStringLiteral("서버접속에 실패했습니다."), QStringLiteral("QMLXI"));
}

void Tfrm_login::Label4Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The label's text is both what the user sees and the address that is opened.
    const bool opened = QDesktopServices::openUrl(QUrl(Label4->text()));
    // The wait cursor goes before the message box can appear, so the box is not shown under it.
    QApplication::restoreOverrideCursor();
    if (!opened)
        ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]Error: ") + Label4->text(),
                       QStringLiteral("QMLXI"));
}

// With Escape swallowed, the dialog ends through the cancel button or the login signal.
void Tfrm_login::keyPressEvent(QKeyEvent* event) {
    // Escape must not close the window behind the login flow's back.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Makes the address label clickable and gives Enter a meaning in each field: from the user number
// it moves on, from the password it logs in. Returning true uses the key up, so the dialog does
// not also press its default button.
bool Tfrm_login::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label4 && event->type() == QEvent::MouseButtonRelease) {
        Label4Click();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ed_UserId) {
                focusNextChild();
                return true;
            }
            if (watched == cxEdt_Passwd) {
                btnLoginTck77Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the dialog ends and returns its result, kAccepted or kCancelled from the handlers
// above. The window lives on the stack, so frm_login is null again once this returns.
int runLoginWindow(QWidget* owner) {
    Tfrm_login window(owner);
    return window.exec();
}
