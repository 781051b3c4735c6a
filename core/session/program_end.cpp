#include "core/session/program_end.h"

#include <QCoreApplication>

namespace {
EndProgramHandler g_endHandler;
bool g_ending = false;
} // namespace

void setEndProgramHandler(EndProgramHandler handler) { g_endHandler = std::move(handler); }
bool programEnding() { return g_ending; }
void resetProgramEnding() { g_ending = false; }

void EndProgram() {
    g_ending = true;
    if (g_endHandler) {
        g_endHandler();
        return;
    }
    // exit() leaves every running event loop of the thread, the modal ones included,
    // and makes later ones return at once, so no window can refuse the end.
    QCoreApplication::exit(0);
}
