/*
 * Builds and takes down the link and simulated pad that the link tests share. SetUp installs the
 * clock and the options before opening the port, then collects notifications and messages in
 * lists. Waiting runs through pumpUntil, because link and pad both need this thread's event loop
 * to move on.
 */
#include "tests/padlib/pad_link_fixture.h"

#include "padlib/sign_library.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

using namespace zorvpad;

void QuickPauseClock::pause(int ms) {
    PumpMessages();
    skipped_ += ms;
}

void VirtualClock::pause(int ms) {
    PumpMessages();
    now_ += ms;
}

void PadLinkTest::SetUp() {
    ASSERT_TRUE(pad_.isReady());
    quick_.setNow(QDateTime(QDate(2024, 3, 17), QTime(9, 5, 7, 45)));
    setPadClock(&quick_);
    // The options entry turns port number 7 into the simulator's device path, so it must be
    // written before the port opens.
    writeOptions("[SET]\r\nCOM7=" + pad_.devicePath().toLocal8Bit() + "\r\n");
    link_.setOptionsFile(dir_.filePath("Option.ini"));
    link_.setComPort(7);
    link_.setOpen(true);
    ASSERT_TRUE(link_.Open());
    // Notifications reach the tests only when they call the timer's routine.
    link_.findChild<QTimer*>(QStringLiteral("PendingTimer"))->stop();
    LoadSignLibrary(QStringLiteral(ZORV_SIGN_DIR));
    QObject::connect(&link_, &TzorvVTR::OnRcvPinData,
                     [this](const QByteArray& c, const QByteArray& d, int n) {
                         notes_.append({c, d, n});
                     });
    QObject::connect(&link_, &TzorvVTR::OnMessage, [this](const QByteArray& m) { messages_.append(m); });
}

void PadLinkTest::TearDown() {
    FreeSignLibrary();
    // The clocks are members of the fixture, so the library must let go of them before the fixture
    // is destroyed.
    setPadClock(nullptr);
}

bool PadLinkTest::pumpUntil(const std::function<bool()>& condition) {
    // This deadline runs on real time, so it still works while the library is on the virtual
    // clock.
    QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool PadLinkTest::settle() {
    return pumpUntil([this] { return pad_.idle(); });
}

void PadLinkTest::useVirtualTime() {
    setPadClock(&virtual_);
}

void PadLinkTest::writeOptions(const QByteArray& text) {
    QFile ini(dir_.filePath("Option.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}
