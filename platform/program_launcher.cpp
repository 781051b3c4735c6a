#include "platform/program_launcher.h"

#include <QProcess>

namespace {

ProgramStarter& starter() {
    static ProgramStarter s;
    return s;
}

} // namespace

bool StartProgram(const QString& program, const QString& workingFolder) {
    if (starter())
        return starter()(program, workingFolder);
    return QProcess::startDetached(program, {}, workingFolder);
}

void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }
