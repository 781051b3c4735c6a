/*
 * Fetches the user's waiting messages from the server, adds them to the message window one by one
 * with a sound, then selects record 0 and acknowledges it. A tick enters through tmrMsgTimer,
 * which keeps the timer stopped while proc_MessagePoll works. The sound's pause runs the event
 * loop in mid-poll, so g_polling turns away a second poll until the first has finished. Once the
 * close sequence has run, no new poll begins.
 */
#include "app/message_poll.h"
#include "platform/sound_player.h"

#include "core/files/daily_log.h"
#include "core/session/program_end.h"
#include "core/ui/widget_routines.h"
#include "core/ui/window_registry.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "app/close_sequence.h"
#include "app/post_login.h"
#include "app/tfrm_main.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/session/user_info.h"
#include "customers/tfrm_msg01.h"
#include "core/ui/board_frame_host.h"

#include <QApplication>
#include <QFileInfo>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <exception>

QString g_MessageSoundUse = QStringLiteral("Y");
QString g_MessageSoundFile;
QString g_MessengerAutoUse = QStringLiteral("n");

namespace {

const QString kRevokedAccess = QStringLiteral("사용자 접속권한이 비정상이므로 프로그램이 종료됩니다.");

int g_soundPauseMs = 200;
bool g_polling = false;

QTimer* pollTimer() { return frm_Main ? frm_Main->tmrMsg : nullptr; }

// The created widget is not used directly: the result is whatever frm_MSG01 holds after the
// creation.
Tfrm_MSG01* messageWindow() {
    if (!frm_MSG01)
        createFeatureWindow(QStringLiteral("Tfrm_MSG01"), frm_Main);
    return frm_MSG01;
}

// Only an exact "Y" with an existing file plays; otherwise the pause is skipped too, and the rows
// follow each other at once.
void playPollSound() {
    if (g_MessageSoundUse != QLatin1String("Y") || !QFileInfo::exists(g_MessageSoundFile))
        return;
    QCoreApplication::processEvents();
    PlayMessageSound(g_MessageSoundFile);
    if (g_soundPauseMs > 0)
        pumpEventsFor(g_soundPauseMs);
}

void endForRevokedAccess() {
    AskSystem(QStringLiteral("벨모르"), kRevokedAccess, false);
    EndProgram();
}

// The poll's reading of the reply: rows of the good pages, then what ended the reading.
void runMessagePoll(int& counted, bool& allRead) {
    ProcCall call(QStringLiteral("SP_SYS_0207_V_20131219"));
    call.set(u"userId", g_UserInfo.UserId).dump(QStringLiteral("message_send")).quiet().stopAtBadPage();
    const ProcResult result = RunProc(call);
    if (!result.sent || (result.pages == 0 && !result.malformed))
        return;
    Tfrm_MSG01* window = nullptr;
    for (const WireRow row : result.named()) {
        if (row.size() <= 1 || row[u"msgNo"] == QLatin1String("0"))
            continue;
        // The window is asked for at the first real message, so a poll without news creates
        // nothing.
        if (!window)
            window = messageWindow();
        // Counted through the caller's reference and before the insertion, so messages already
        // taken in are still shown and acknowledged if a later step throws.
        ++counted;
        window->insertMessage(row);
        playPollSound();
    }
    // The blank belongs to the test: "2 text" ends the program, "20 text" does not. Rows of
    // earlier good pages are already in the window by then.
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

} // namespace

void LoadMessagePollSettings(const IniFile& ini) {
    g_MessageSoundUse = ini.ReadString(QStringLiteral("ALARM"), QStringLiteral("USE8"), QStringLiteral("Y"));
    g_MessageSoundFile = ini.ReadString(QStringLiteral("ALARM"), QStringLiteral("PLAY08"),
                                        g_ProgramPath + QStringLiteral("dll/상담원_메시지_디폴트.wav"));
    g_MessengerAutoUse =
        ini.ReadString(QStringLiteral("GS_MSN_AUTO"), QStringLiteral("USEYN"), QStringLiteral("n"));
}

void setMessageSoundPauseMs(int ms) {
    g_soundPauseMs = ms;
}

void PlayMessageSound(const QString& file) {
    if (BoardFrameHost* board = host<BoardFrameHost>())
        board->playSound(file);
}

void tmrMsgTimer() {
    // Leaving here does not touch the timer, so a blocked tick is simply tried again at the next
    // one.
    if (!g_MessageEnabled || g_polling || closeSequenceRan())
        return;
    QTimer* timer = pollTimer();
    if (timer)
        timer->stop();
    proc_MessagePoll();
    // start() without a value keeps the interval set at start-up and counts it anew from here.
    if (timer && !closeSequenceRan() && !programEnding())
        timer->start();
}

void proc_MessagePoll() {
    if (g_polling || closeSequenceRan())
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
    // A separate try, so that a failure while reading does not keep the messages already counted
    // from being shown.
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
    // One call acknowledges record 0 alone, even when the poll brought several messages; its reply
    // is not examined.
    const QString articleNo = frm_MSG01->messageModel->value(0, Tfrm_MSG01::ArticleNo);
    if (articleNo.isEmpty())
        return;
    ProcCall call(QStringLiteral("SP_SYS_0208_V_20131219"));
    call.set(u"msgNo", articleNo)
        .set(u"userId", g_UserInfo.UserId)
        .dump(QStringLiteral("message_certain"))
        .quiet()
        .stopAtBadPage();
    RunProc(call);
}
