// The stand-alone drawer pulse on the receipt printer's pseudo-terminal, on a file standing in
// for the parallel port and on a parallel device that cannot be opened, with the print
// settings read as the start-up reads them.
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/ui/cash_drawer_host.h"
#include "demo/printer_sim/printer_simulator.h"
#include "devices/receipt_printer.h"
#include "platform/serial_port_name.h"
#include "tests/support/box_responder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sends the drawer pulse, the five bytes ESC p 0 1 1, through OpenCashDrawer() and checks where it
// lands. Each test first writes print settings that end up in the global g_StartupSettings, then
// opens the drawer, then compares the simulator's bytes, the parallel file and the message boxes.
// The last test covers only the mapping of port names to device paths.
const QByteArray kPulse("\x1b\x70\x30\x31\x31", 5);
const QString kConnect = QStringLiteral("프린터기를 연결하세요");

class CashDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printer.isReady());
        ASSERT_TRUE(home.isValid());
        // An empty pause keeps the writes from waiting. This and the device path are static,
        // shared by every ReceiptPrinter in the process.
        ReceiptPrinter::setWritePause([] {});
        ReceiptPrinter::setParallelDevicePath(home.filePath(QStringLiteral("lp0")));
    }
    void TearDown() override {
        // Both statics are cleared, or a later test would inherit a path inside a temporary folder
        // that is already gone.
        ReceiptPrinter::setWritePause({});
        ReceiptPrinter::setParallelDevicePath(QString());
    }
    // The Print section as the settings window writes it, read as the start-up reads it.
    void printSettings(const char* use, const char* gubun) {
        // In these tests Gubun 0 selects the serial port, 1 the parallel device, and 2 neither;
        // Use must be y for a pulse to go out.
        IniFile ini(home.filePath(QStringLiteral("env.ini")));
        ini.WriteString(QStringLiteral("Print"), QStringLiteral("Use"), QString::fromLatin1(use));
        ini.WriteString(QStringLiteral("Print"), QStringLiteral("Gubun"), QString::fromLatin1(gubun));
        ini.WriteString(QStringLiteral("Print"), QStringLiteral("Name"), printer.devicePath());
        ini.WriteString(QStringLiteral("Print"), QStringLiteral("BaudRate"), QStringLiteral("1"));
        // The global outlives the test, so a test calls this before its first OpenCashDrawer() and
        // does not rely on what an earlier one left.
        readStartupSettings(ini, g_StartupSettings);
    }
    QByteArray parallelBytes() const {
        QFile f(home.filePath(QStringLiteral("lp0")));
        // SetUp only names the file and does not create it, so a missing file reads as no bytes
        // sent.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    escpos::PrinterSimulator printer;
    QTemporaryDir home;
    BoxResponder boxes;
    ReceiptPrinter drawer;
    // Declared after the drawer whose address it holds, so it is destroyed first and no
    // registration points to a dead printer.
    HostRegistration<CashDrawerHost> registered{&drawer};
};

TEST_F(CashDrawerTest, TheSerialPulseArrivesAndThePortIsFreeAgain) {
    printSettings("y", "0");
    OpenCashDrawer();
    printer.readAvailable();
    EXPECT_EQ(printer.received(), kPulse);
    OpenCashDrawer();
    // readAvailable() has to run before received() is compared; received() accumulates, hence two
    // pulses here.
    printer.readAvailable();
    EXPECT_EQ(printer.received(), kPulse + kPulse) << "the port was closed after the first pulse";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(CashDrawerTest, NothingWithoutThePrinterOrForAnotherKind) {
    for (const char* gubun : {"0", "1"}) {
        printSettings("n", gubun);
        OpenCashDrawer();
    }
    printSettings("y", "2");
    OpenCashDrawer();
    printer.readAvailable();
    EXPECT_TRUE(printer.received().isEmpty());
    EXPECT_TRUE(parallelBytes().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());

    printSettings("y", "0");
    // Changed after printSettings(), which would overwrite it with the simulator's path.
    g_StartupSettings.printerPort = home.filePath(QStringLiteral("no-such-tty"));
    OpenCashDrawer();
    EXPECT_TRUE(boxes.shown().isEmpty()) << "a serial port that does not open is silent";
}

TEST_F(CashDrawerTest, TheParallelPulseOrOneMessagePerCall) {
    printSettings("y", "1");
    OpenCashDrawer();
    EXPECT_EQ(parallelBytes(), kPulse);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The folder missing does not exist, so the device cannot be opened. Unlike the serial port,
    // this failure is reported, once for each of the two calls.
    ReceiptPrinter::setParallelDevicePath(home.filePath(QStringLiteral("missing/lp0")));
    OpenCashDrawer();
    OpenCashDrawer();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().first().message, kConnect);
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
}

TEST(ParallelPortName, LptNamesTheParallelDevices) {
    // Device numbers start at zero, so LPT1 becomes lp0 and COM2 becomes ttyS1. Case does not
    // matter, and a name without a number gives an empty path.
    EXPECT_EQ(serialDevicePath(QStringLiteral("LPT1")), QStringLiteral("/dev/lp0"));
    EXPECT_EQ(serialDevicePath(QStringLiteral("lpt3")), QStringLiteral("/dev/lp2"));
    EXPECT_EQ(serialDevicePath(QStringLiteral("LPT")), QString());
    EXPECT_EQ(serialDevicePath(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS1"));
}

} // namespace
