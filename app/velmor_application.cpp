/*
 * Runs each event's delivery inside a try block and turns an exception that gets out of it into a
 * notice box or one daily log line, so that the event loop can go on.
 */
#include "app/velmor_application.h"

#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"

#include <typeinfo>

void proc_AppException(const StrayException& error, bool inputFormat) {
    try {
        if (inputFormat) {
            ShowMessageBox(QStringLiteral("입력형식이 잘못 되었습니다\r\n입력취소는 [ESC]키을(를) 누르세요"),
                           kBoxInfo);
            return;
        }
        WriteLog(QStringLiteral("CN:") + error.className + QStringLiteral(" /Msg:") + error.message,
                 g_DailyLogPath, 0);
        // Qt keeps override cursors on a stack and one restore pops only one, so two nested wait
        // cursors take two passes.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } catch (const LogWriteError&) {
        // The handler of last resort has nowhere left to report its own failure.
    }
}

VelmorApplication::VelmorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelmorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const InputFormatError& e) {
        proc_AppException({QStringLiteral("EDBEditError"), QString::fromUtf8(e.what())}, true);
    } catch (const std::exception& e) {
        proc_AppException({QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what())}, false);
    } catch (...) {
        proc_AppException({QStringLiteral("Exception"), QString()}, false);
    }
    // Reached only after a caught exception: false tells Qt the event was not handled.
    return false;
}
