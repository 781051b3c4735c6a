#include "utilbox/library_clock.h"

#include "utilbox/utilbox.h"

#include <atomic>

namespace utilbox {

namespace {
std::atomic<qint64> g_offsetMs{0};
std::atomic<qint64> g_fixedMachineMs{0};

qint64 machineUtcMs() {
    const qint64 fixed = g_fixedMachineMs.load();
    return fixed != 0 ? fixed : QDateTime::currentMSecsSinceEpoch();
}
} // namespace

QDateTime clockUtc() {
    return QDateTime::fromMSecsSinceEpoch(machineUtcMs() + g_offsetMs.load(), Qt::UTC);
}

QDateTime clockLocal() {
    return clockUtc().toLocalTime();
}

void setClockUtc(const QDateTime& serverUtc) {
    // Server 5000 against machine 3000 stores 2000; a later call replaces the offset.
    g_offsetMs = serverUtc.toMSecsSinceEpoch() - machineUtcMs();
}

void fixMachineTime(qint64 utcMsecs) {
    g_fixedMachineMs = utcMsecs;
}

} // namespace utilbox

extern "C" void UtilboxFixMachineTime(int64_t utcMsecs) {
    utilbox::fixMachineTime(utcMsecs);
}
