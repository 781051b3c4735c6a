/*
 * Opens a pseudo-terminal and passes what arrives on it to the ESC/POS reader, whenever the
 * notifier fires or a caller asks. If the line cannot be opened there is no notifier and isReady
 * stays false.
 */
#include "demo/printer_sim/printer_simulator.h"

#include "demo/device_line.h"

#include <QSocketNotifier>

#include <algorithm>

namespace escpos {

namespace {

int cutSlips(const Reader& reader) {
    return int(std::count_if(reader.slips().begin(), reader.slips().end(), [](const Slip& s) { return s.cut; }));
}

} // namespace

PrinterSimulator::PrinterSimulator(QObject* parent) : QObject(parent) {
    if (!openDeviceLine(0, master_, slave_, devicePath_))
        return;
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PrinterSimulator::readAvailable);
}

PrinterSimulator::~PrinterSimulator() {
    // The notifier goes first, so that it never watches a closed descriptor.
    delete notifier_;
    closeDeviceLine(master_, slave_);
}

void PrinterSimulator::readAvailable() {
    if (master_ < 0)
        return;
    const QByteArray got = readDeviceLine(master_);
    if (got.isEmpty())
        return;
    // Comparing the counts gives one signal per read, even when that read completes two slips.
    const int cutBefore = cutSlips(reader_);
    received_ += got;
    reader_.feed(got);
    if (cutSlips(reader_) > cutBefore)
        emit slipCut();
}

} // namespace escpos
