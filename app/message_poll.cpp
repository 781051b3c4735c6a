// Part of the main window: its message poll, post-login set-up and close sequence.
#include "app/message_poll.h"

#include "core/files/daily_log.h"
#include "core/session/code_lists.h"
#include "core/session/core_hooks.h"
#include "core/ui/feature_windows.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "app/main_hooks.h"
#include "core/session/main_lists.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/session/server_session.h"
#include "core/ui/tfrm_flash.h"
#include "core/session/user_info.h"
#include "customers/tfrm_msg01.h"
#include "orders/board/tfrm_jon03.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QMediaPlayer>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <exception>

MainRoutineHooks g_MainRoutineHooks;
QString g_MessageSoundUse = QStringLiteral("Y");
QString g_MessageSoundFile;
QString g_MessengerAutoUse = QStringLiteral("n");

namespace {

const QString kRevokedAccess = QStringLiteral("사용자 접속권한이 비정상이므로 프로그램이 종료됩니다.");
const QString kCloseQuestion = QStringLiteral("벨모르를 종료하시겠습니까?");
const QString kLogoutFailed = QStringLiteral("로그아웃 실패 하였습니다.\r\n인터넷 연결 상태를 확인 하세요!");
constexpr int kInitializationPauseMs = 100;

int g_soundPauseMs = 200;
bool g_polling = false;
bool g_closed = false; // the close sequence has freed the link: no poll runs any more

// Lets the other timers and handlers of the client run meanwhile.
void pumpFor(int ms) {
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, qMax(1, int(deadline.remainingTime())));
    } while (!deadline.hasExpired());
}

QTimer* pollTimer() {
    QWidget* main = mainWindowWidget();
    return main ? main->findChild<QTimer*>(QStringLiteral("tmrMsg")) : nullptr;
}

Tfrm_MSG01* messageWindow() {
    if (!frm_MSG01)
        createFeatureWindow(QStringLiteral("Tfrm_MSG01"), mainWindowWidget());
    return frm_MSG01;
}

void playPollSound() {
    if (g_MessageSoundUse != QLatin1String("Y") || !QFileInfo::exists(g_MessageSoundFile))
        return;
    QCoreApplication::processEvents();
    PlayMessageSound(g_MessageSoundFile);
    if (g_soundPauseMs > 0)
        pumpFor(g_soundPauseMs);
}

void endForRevokedAccess() {
    AskSystem(QStringLiteral("벨모르"), kRevokedAccess, false);
    EndProgram();
}

// The poll's reading of the reply: rows of the good pages, then what ended the reading.
void runMessagePoll(int& counted, bool& allRead) {
    ProcCall call(QStringLiteral("SP_SYS_0207_V_20131219"), 5);
    call.add(g_UserInfo.UserId).dump(QStringLiteral("message_send")).quiet().stopAtBadPage();
    const ProcResult result = RunProc(call);
    if (!result.sent || (result.pages == 0 && !result.malformed))
        return;
    Tfrm_MSG01* window = nullptr;
    for (const Row& row : result.rows) {
        if (row.size() <= 1 || row.at(0) == QLatin1String("0"))
            continue;
        if (!window)
            window = messageWindow();
        ++counted;
        window->insertMessage(row);
        playPollSound();
    }
    if (result.failure.startsWith(QLatin1String("2 "))) {
        endForRevokedAccess();
        return;
    }
    allRead = result.ok;
}

void showNewestMessage() {
    Tfrm_MSG01* window = messageWindow();
    window->proc_MessageShow(0);
    if (window->messageModel->recordCount() > 0)
        window->cxGridMessage->setCurrentIndex(
            window->messageModel->index(window->messageModel->rowOfRecord(0), 0));
    proc_MessageAck();
}

void closeStandingWindows() {
    if (QWidget* main = mainWindowWidget())
        if (auto* area = main->findChild<QMdiArea*>())
            area->closeAllSubWindows();
    closeWindowsAtShutdown();
    for (QWidget* overlay : {static_cast<QWidget*>(frmFlash), static_cast<QWidget*>(frmFlash3)})
        if (overlay)
            overlay->close();
}

// False when the user keeps the program running.
bool closeSteps() {
    if (g_UserInfo.LoginState == QLatin1String("1")) {
        if (ShowMessageBox(kCloseQuestion, QStringLiteral("QMLXQ")) != 0)
            return false;
        proc_LogoutWithNotice();
    }
    callHook(g_MainRoutineHooks.messengerClose);
    callHook(g_MainRoutineHooks.stopCallerId);
    callHook(g_MainRoutineHooks.freeSharedLists);
    closeStandingWindows();
    g_closed = true;
    callHook(g_CoreHooks.stopMessagePoll);
    if (dm)
        dm->DataModuleDestroy();
    return true;
}

} // namespace

void LoadMessagePollSettings(const IniFile& ini) {
    g_MessageSoundUse = ini.ReadString(QStringLiteral("ALARM"), QStringLiteral("USE8"), QStringLiteral("Y"));
    g_MessageSoundFile = ini.ReadString(QStringLiteral("ALARM"), QStringLiteral("PLAY08"),
                                        g_ProgramPath + QStringLiteral("dll/상담원_메시지_디폴트.wav"));
    g_MessengerAutoUse =
        ini.ReadString(QStringLiteral("GS_MSN_AUTO"), QStringLiteral("USEYN"), QStringLiteral("n"));
}

QWidget* mainWindowWidget() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frm_Main"))
            return widget;
    return nullptr;
}

void setMessageSoundPauseMs(int ms) {
    g_soundPauseMs = ms;
}
void resetCloseState() {
    g_closed = false;
}

void PlayMessageSound(const QString& file) {
    if (!frm_JON03 || !frm_JON03->MediaPlayer1)
        return;
    QMediaPlayer* player = frm_JON03->MediaPlayer1;
    player->stop();
    player->setSource(QUrl::fromLocalFile(file));
    player->play();
}

void tmrMsgTimer() {
    if (!g_MessageEnabled || g_polling || g_closed)
        return;
    QTimer* timer = pollTimer();
    if (timer)
        timer->stop();
    proc_MessagePoll();
    if (timer && !g_closed && !programEnding())
        timer->start();
}

void proc_MessagePoll() {
    if (g_polling || g_closed)
        return;
    g_polling = true;
    int counted = 0;
    try {
        bool allRead = false;
        runMessagePoll(counted, allRead);
        if (counted > 0 && allRead)
            messageWindow()->show();
    } catch (const std::exception& e) {
        WriteDailyLog(QString::fromLocal8Bit(e.what()));
    }
    try {
        if (counted > 0)
            showNewestMessage();
    } catch (const std::exception& e) {
        WriteDailyLog(QString::fromLocal8Bit(e.what()));
    }
    g_polling = false;
}

void proc_MessageAck() {
    if (!frm_MSG01 || frm_MSG01->messageModel->recordCount() == 0)
        return;
    const QString articleNo = frm_MSG01->messageModel->value(0, Tfrm_MSG01::ArticleNo);
    if (articleNo.isEmpty())
        return;
    ProcCall call(QStringLiteral("SP_SYS_0208_V_20131219"), 6);
    call.add(articleNo)
        .add(g_UserInfo.UserId)
        .dump(QStringLiteral("message_certain"))
        .quiet()
        .stopAtBadPage();
    RunProc(call);
}

void tmr_InitializationTimer() {
    try {
        callHook(g_MainRoutineHooks.branchPanelSet);
        callHook(g_MainRoutineHooks.cidAutoConnect);
        if (frm_JON03) {
            QComboBox* combo = frm_JON03->cb_branch_Name2;
            combo->clear();
            combo->addItems(g_MainBranchNames);
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
        if (!featureWindow(QStringLiteral("Tfrm_WOR01")))
            createFeatureWindow(QStringLiteral("Tfrm_WOR01"), mainWindowWidget());
        pumpFor(kInitializationPauseMs);
        ApplyServerTime(func_sysdate());
        if (g_MessengerAutoUse == QLatin1String("y"))
            callHook(g_MainHooks.messengerStart);
    } catch (const ServerTimeError& e) {
        ShowMessageBox(
            QStringLiteral("frmMain[111111111tmr_InitializationTimer]:'%1' is not a valid server time")
                .arg(e.text),
            QStringLiteral("QMLXI"));
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[111111111tmr_InitializationTimer]:") +
                           QString::fromLocal8Bit(e.what()),
                       QStringLiteral("QMLXI"));
    }
}

bool proc_LogoutWithNotice() {
    if (!proc_Logout())
        ShowMessageBox(kLogoutFailed, QStringLiteral("QMLXI"));
    return true;
}

bool proc_FormCloseInitial() {
    try {
        return closeSteps();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[proc_FormCloseInitial]Error:") +
                           QString::fromLocal8Bit(e.what()),
                       QStringLiteral("QMLXI"));
    }
    return true;
}

bool FormCloseQuery() {
    return proc_FormCloseInitial();
}

void FormClose() {
    if (QWidget* main = mainWindowWidget())
        main->setAttribute(Qt::WA_DeleteOnClose);
    EndProgram();
}

void installMessagePoll() {
    g_MainHooks.initializationTimer = tmr_InitializationTimer;
    g_MainHooks.messagePollTick = tmrMsgTimer;
    g_MainHooks.goodsKindLoad = proc_GoodsKindLoad;
    g_MainHooks.goodsDetailKindLoad = proc_GoodsDetailKindLoad;
    g_MainHooks.closeQuery = FormCloseQuery;
    g_MainHooks.formClose = FormClose;
}
