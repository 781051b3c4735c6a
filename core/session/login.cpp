#include "core/session/login.h"

#include "core/files/daily_log.h"
#include "core/text/codepage.h"
#include "core/session/program_end.h"
#include "core/link/envelope.h"
#include "core/files/log.h"
#include "core/session/box_wait.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/session/hosts.h"
#include "core/session/session.h"
#include "core/session/user_info.h"

#include <pugixml.hpp>

namespace {

LoginFormHost* loginForm() { return host<LoginFormHost>(); }

constexpr int kLoginTimeoutMs = 20000;
int g_loginTimeoutMs = kLoginTimeoutMs;

QStringList firstRow(const pugi::xml_document& doc) {
    const pugi::xml_node list = doc.child("Mirelo").child("Service").child("Data").child("List");
    return SplitText(kFieldSep, QString::fromUtf8(list.attribute("Value").value()));
}

// Sends one login-flagged request and returns its first page ("" when none came).
QString loginFlaggedRequest(ProcCall call, const QString& dumpName, const QString& recvDumpName) {
    const ProcResult result =
        RunProc(call.login().timeout(g_loginTimeoutMs).dump(dumpName, recvDumpName).rawPages());
    return result.pageTexts.value(0);
}

// Returns false only when storing the rebuilt rights was refused.
bool checkMenuVersion(const QString& serverMenuVer, const QString& rightsText) {
    if (serverMenuVer == g_UserInfo.MenuVer)
        return true;
    try {
        const QString menuPage = loginFlaggedRequest(
            ProcCall(QStringLiteral("SP_SYS_0201_V_20131028")).set(u"editionCode", g_EditionCode),
            QStringLiteral("MenuAuth"), QStringLiteral("MenuAuth_recv"));
        QString newText;
        proc_MenuAuthMake(menuPage, rightsText, newText);
        if (newText.isEmpty())
            return true;
        ProcCall store(QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH"));
        store.set(u"userId", g_UserInfo.UserId).set(u"menuVer", serverMenuVer).set(u"rightsText", newText);
        const ProcResult stored = RunProc(
            store.login().timeout(g_loginTimeoutMs).dump(QStringLiteral("Menu_Auth_Set"), QStringLiteral("Menu_Auth_Set_Recv")).rawPages());
        if (!stored.sent)
            return true;
        const QString code = GetXmlErrorCode(stored.pageTexts.value(0));
        if (code != QLatin1String("1")) {
            ShowMessageBox(kReceiveError + code, kBoxError);
            return false;
        }
        // The user's version stays the one the login reply gave; the main window keeps that.
        emit session().menuVersionStored(g_UserInfo.MenuVer);
    } catch (const std::exception& e) {
        // The login goes on with the rights of the reply.
        WriteDailyLog(QStringLiteral("menu rights not stored: ") + QString::fromUtf8(e.what()));
    }
    return true;
}

const QString kLoginAgainChoice =
    QStringLiteral("\r\n\r\n확인을 누르면 다시 로그인하고, 취소를 누르면 프로그램을 종료합니다.");

bool g_loginChoiceWaiting = false;

// The user's answer to a refused login: log in again, or end the program. The desk stays open
// meanwhile, on a link that sends nothing but the login.
void askLoginAgain(const QString& refusal) {
    g_loginChoiceWaiting = false;
    if (!dm || !dm->loginRefused() || programEnding())
        return;
    if (ShowMessageBox(refusal + kLoginAgainChoice, kBoxQuestion) != 0) {
        EndProgram();
        return;
    }
    dm->LoginAgain();
}

// A reconnect's login: the user stays as logged in unless the server now refuses it. A refusal
// may be lifted (an account stopped for a while), so the desk is not closed on it: the user
// hears the server's words once, from the event loop, where no other box is open.
void checkRelogin(const QString& page) {
    pugi::xml_document doc;
    if (page.isEmpty() || !ParseXmlPage(page, doc))
        return;
    QString code;
    try {
        code = GetDocReturnCode(doc);
    } catch (const XmlReadError&) {
        return;
    }
    if (code == QLatin1String("1")) {
        if (dm)
            dm->setLoginRefused(false);
        return;
    }
    if (dm)
        dm->setLoginRefused(true);
    const QString refusal = kReceiveError + code;
    emit session().loginRefused(refusal);
    if (g_loginChoiceWaiting)
        return;
    g_loginChoiceWaiting = true;
    RunWhenNoBoxOpen([refusal] { askLoginAgain(refusal); });
}

} // namespace

int loginTimeoutMs() { return g_loginTimeoutMs; }
void setLoginTimeoutMs(int ms) { g_loginTimeoutMs = ms > 0 ? ms : kLoginTimeoutMs; }

QString reservedAdminId() { return QStringLiteral(VELMOR_CSC_ADMIN_ID); }

bool func_LoginReply(const QString& page) {
    pugi::xml_document doc;
    // Without a word the user would only see the login window stay, with no cause.
    if (!ParseXmlPage(page, doc)) {
        ShowMessageBox(kMalformedReply, kBoxInfo);
        return false;
    }
    QString code;
    try {
        code = GetDocReturnCode(doc);
    } catch (const XmlReadError&) {
        ShowMessageBox(kMalformedReply, kBoxInfo);
        return false;
    }
    if (code != QLatin1String("1")) {
        ShowMessageBox(kReceiveError + code, kBoxError);
        emit session().loginRefused(kReceiveError + code);
        return false;
    }
    const QStringList cols = firstRow(doc);
    const WireRow row(procSchema(u"SP_CSC_0101_V_20140602"), cols);
    if (g_UserInfo.UserId.isEmpty() && loginForm())
        g_UserInfo.UserId = loginForm()->typedUserId();
    if (g_UserInfo.Password.isEmpty() && loginForm())
        g_UserInfo.Password = loginForm()->typedPassword();
    g_UserInfo.ReplyCol0 = row[u"result"].left(3);
    g_UserInfo.ReplyCol3 = row[u"replyCol3"];
    g_UserInfo.HdCode = row[u"hdCode"];
    g_UserInfo.BrCode = row[u"brCode"];
    g_UserInfo.StCode = row[u"stCode"];
    g_UserInfo.UserType = row[u"userType"];
    g_UserInfo.MenuVer = row[u"menuVer"];
    g_UserInfo.CallCenterCode = row[u"callCenterCode"];
    g_UserInfo.CidHost = row[u"cidHost"];
    g_UserInfo.CidPort = row[u"cidPort"];
    g_UserInfo.SenderTel = row[u"senderTel"];
    const QString serverMenuVer = row[u"serverMenuVer"];
    const QString rightsText = row[u"rightsText"];

    if (isBranchLevel(g_UserInfo.UserType)) {
        g_SelBrNo.HdCode = g_UserInfo.HdCode.left(5);
        g_SelBrNo.BrCode = g_UserInfo.BrCode.left(5);
        g_SelBrNo.CallCenterCode = g_UserInfo.CallCenterCode.left(5);
    }
    g_UserInfo.StoreLevel = isStoreLevel(g_UserInfo.UserType) ? QStringLiteral("1") : QStringLiteral("0");
    g_MenuRights = QString(kMenuRightCount, g_UserInfo.storeUser() ? QLatin1Char('1')
                                                                                      : QLatin1Char('0'));
    proc_MenuRightsApply(rightsText);
    g_UserInfo.BranchUserFlag = g_UserInfo.UserType == QLatin1String("30") ? QStringLiteral("1")
                                                                           : QStringLiteral("0");
    if (!checkMenuVersion(serverMenuVer, rightsText))
        return false;
    if (dm)
        dm->tmPing->start();
    emit session().loggedIn();
    return true;
}

bool SocketLogin(int index) {
    if (g_UserInfo.UserId.isEmpty() || g_UserInfo.Password.isEmpty()) {
        ShowMessageBox(QStringLiteral("아이디 또는 비밀번호 정보가 없습니다."), kBoxInfo);
        return false;
    }
    if (g_EditionCode == QLatin1String("CSC") && g_UserInfo.UserId == reservedAdminId()) {
        if (loginForm())
            loginForm()->showDistributorList();
        return false;
    }
    if (index != 0)
        return false;
    bool first = false;
    try {
        ProcCall call(QStringLiteral("SP_CSC_0101_V_20140602"));
        call.set(u"userId", g_UserInfo.UserId)
            .setSecret(u"password", g_UserInfo.Password)
            .set(u"clientVersion", kClientVersion)
            .set(u"editionCode", g_EditionCode)
            .set(u"loginKind", QStringLiteral("1,"));
        SecretScope secrets({g_UserInfo.Password});
        const QString page = loginFlaggedRequest(call, QStringLiteral("Login"), QStringLiteral("LoginRecv"));
        if (g_UserInfo.LoginState == QLatin1String("0")) {
            if (dm && dm->TCPClient->state() != QAbstractSocket::ConnectedState) {
                // The link failed under the login (a slow server's time-out): the same words as
                // a failed connect, and the window stays for another try.
                ShowMessageBox(kConnectFailed, kBoxInfo);
            } else if (func_LoginReply(page)) {
                g_UserInfo.LoginState = QStringLiteral("1");
                first = true;
                if (dm)
                    dm->setLoginRefused(false);
            }
        } else {
            checkRelogin(page);
        }
        g_UserInfo.StoreLevel = isStoreLevel(g_UserInfo.UserType) ? QStringLiteral("1") : QStringLiteral("0");
    } catch (const std::exception&) {
        if (dm)
            dm->ReconnectServer(0);
        return false;
    }
    return first;
}

void installSocketLogin() {
    Tdm::setSocketLogin([](int index) { SocketLogin(index); });
}

QString EncodeLoginText(const QString& text) {
    QByteArray b64 = cp949::encode(text).toBase64();
    b64.replace('=', '[');
    return QString::fromLatin1(b64);
}

QString DecodeLoginText(const QString& stored) {
    QByteArray b64 = stored.toLatin1();
    b64.replace('[', '=');
    return cp949::decode(QByteArray::fromBase64(b64));
}
