#include "app/program_entry.h"

#include "core/files/daily_log.h"
#include "core/session/clock.h"
#include "core/session/program_end.h"
#include "core/ui/input_method_keeper.h"
#include "core/ui/key_release_guard.h"
#include "core/ui/window_registry.h"
#include "core/settings/ini_file.h"
#include "core/files/log.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "app/feature_registration.h"
#include "app/program_look.h"
#include "core/files/messenger.h"
#include "core/settings/paths.h"
#include "core/link/server_link.h"
#include "core/ui/tfrm_box.h"
#include "core/ui/tfrm_login.h"
#include "app/tfrm_main.h"
#include "core/ui/tfrm_one.h"
#include "core/ui/tfrm_web.h"
#include "devices/cid_link.h"
#include "app/velmor_application.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <memory>

namespace {

const QString kMutexFailure =
    QStringLiteral("프로그램 초기화(Mutex) 에러! 프로그램 사용 가능하나 중복실행은 불가함!\r\n");

void installSystemQuestion() {
    setSystemQuestion([](const QString& title, const QString& message, bool yesNo) {
        if (!yesNo) {
            QMessageBox::information(nullptr, title, message, QMessageBox::Yes);
            return true;
        }
        return QMessageBox::question(nullptr, title, message, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    });
}

void installEndProgram() {
    setEndProgramHandler([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        QCoreApplication::exit(0);
    });
}

void traceStart() {
    try {
        WriteLog(QStringLiteral("START g_FirstInstance=") + QString::number(g_FirstInstance), g_DailyLogPath,
                 0);
    } catch (const LogWriteError&) {
    }
}

} // namespace

// The forms of the program, in the order they are created. An error while creating
// them stops the creation of the ones after it; the program goes on.
void createProgramForms() {
    // Fields of every window move the focus on as a key is pressed: the key's release is not
    // the next field's key, from the first form on.
    GuardKeyReleases();
    // Hangul from the input method stays whole in a grid's cells and in the field it was typed
    // in when the keys move on.
    KeepInputMethodCompositions();
    try {
        dm = new Tdm();
        setRequestSender(dm);
        new Tfrm_Main();
        new Tfrm_ONE();
        createFeatureWindow(QStringLiteral("Tfrm_JON03"), frm_Main);
        createFeatureWindow(QStringLiteral("TfrmCID01"), frm_Main);
        if (!frmBox) {
            frmBox = new TfrmBox();
            frmBox->setObjectName(QStringLiteral("frmBox"));
        }
        createFeatureWindow(QStringLiteral("TfrmProcessAlarm"), frm_Main);
        createFeatureWindow(QStringLiteral("TfrmCash"), frm_Main);
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("createProgramForms:") + QString::fromUtf8(e.what()));
    }
}

namespace {

bool anyWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

int RunProgram(int argc, char* argv[], const std::function<void()>& started) {
    prepareWebEngine();
    VelmorApplication app(argc, argv);
    if (started)
        started();
    const QString programPath = programFolder();
    installSystemQuestion();
    installEndProgram();
    installBoxForm();
    const bool koreanDialogs = installProgramLook();

    auto instance = std::make_unique<SingleInstance>(QStringLiteral("VELMOR"), programPath);
    g_FirstInstance = instance->state() == SingleInstance::State::First ? 1 : 0;
    if (instance->state() == SingleInstance::State::Failed)
        AskSystem(QStringLiteral("벨모르"), kMutexFailure, false);

    QApplication::setApplicationName(QStringLiteral("벨모르"));
    QApplication::setApplicationDisplayName(QStringLiteral("벨모르"));
    setPathGlobals(programPath);
    traceStart();
    if (!koreanDialogs)
        WriteDailyLog(QStringLiteral("Qt's Korean translations are missing: standard dialogs speak English"));
    installSocketLogin();
    registerFeatureWindows();
    installCallerId();
    createProgramForms();
    // The main window switches boxes and requests on itself when it is created.
    if (frm_Main && !programEnding())
        frm_Main->show();

    int code = 0;
    try {
        // With no window up there is nothing for a message loop to wait for.
        if (anyWindowShown() && !programEnding())
            code = app.exec();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("RunProgram:") + QString::fromUtf8(e.what()));
    }
    delete frm_Main;
    delete dm;
    dm = nullptr;
    setRequestSender(nullptr);
    delete frmBox;
    frmBox = nullptr;
    delete frm_ONE;
    delete g_IniFile;
    g_IniFile = nullptr;
    return code;
}
