#include "demo/printer_sim/printer_simulator.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace escpos {

PrinterSimulator::PrinterSimulator(QObject* parent) : QObject(parent) {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    // The slave stays open here too: what the client wrote before closing its port stays on
    // the line until it is read, as a printer's buffer keeps it.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    devicePath_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PrinterSimulator::readAvailable);
}

PrinterSimulator::~PrinterSimulator() {
    delete notifier_;
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

void PrinterSimulator::readAvailable() {
    if (master_ < 0)
        return;
    char chunk[4096];
    QByteArray got;
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0) {
            got.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (got.isEmpty())
        return;
    const int cutBefore = int(std::count_if(reader_.slips().begin(), reader_.slips().end(),
                                            [](const Slip& s) { return s.cut; }));
    received_ += got;
    reader_.feed(got);
    const int cutAfter = int(std::count_if(reader_.slips().begin(), reader_.slips().end(),
                                           [](const Slip& s) { return s.cut; }));
    if (cutAfter > cutBefore)
        emit slipCut();
}

} // namespace escpos
