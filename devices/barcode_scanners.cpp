/*
 * Routes the bytes of two serial scanners to one action on the sale screen. Fixed-scanner blocks
 * gather in fixPending_ until a 300 ms pause ends the code; hand-scanner blocks go through a
 * splitter, and each completed packet counts as a scan. Both paths end in proc_BarcodeInput. A
 * port tagged 1 has its input dropped, and the tag is checked anew at the timer and at each
 * packet.
 */
#include "devices/barcode_scanners.h"

#include "core/files/daily_log.h"
#include "core/session/object_tag.h"
#include "core/settings/startup_settings.h"
#include "core/ui/mdi_child.h"
#include "core/ui/sale_screen.h"
#include "core/ui/window_registry.h"
#include "platform/serial_port_name.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {
constexpr int kFlushMs = 300;
constexpr int kSilentTag = 1;
const QString kSaleScreen = QStringLiteral("TfrmSel01");
const QString kGoodsWindow = QStringLiteral("TfrmGDS");
} // namespace

BarcodeScanners::BarcodeScanners(QMdiArea* mdi, QWidget* owner) : QObject(owner), mdi_(mdi), owner_(owner) {
    tmrFixBCode.setInterval(kFlushMs);
    tmrFixBCode.setSingleShot(true);
    connect(&tmrFixBCode, &QTimer::timeout, this, &BarcodeScanners::tmrFixBCodeTimer);
    connect(&cpFixBarCode, &QSerialPort::readyRead, this, [this] { cpFixBarCodeRxChar(cpFixBarCode.readAll()); });
    connect(&cpHandBarCode, &QSerialPort::readyRead, this,
            [this] { cdpHandBarcodeRxChar(cpHandBarCode.readAll()); });
    setupPort(cpFixBarCode, g_StartupSettings.fixBarCode);
    setupPort(cpHandBarCode, g_StartupSettings.handBarCode);
}

void BarcodeScanners::setupPort(QSerialPort& port, const SerialSetting& setting) {
    // An empty name means the scanner is not in use; its port keeps its defaults.
    if (setting.name.isEmpty())
        return;
    port.setPortName(serialDevicePath(setting.name));
    // An index without a positive rate leaves the port's speed as it was.
    if (const int rate = baudRateOfIndex(setting.baudIndex); rate > 0)
        port.setBaudRate(rate);
}

void BarcodeScanners::cpFixBarCodeRxChar(const QByteArray& received) {
    if (tagOf(&cpFixBarCode) == kSilentTag)
        return;
    // Each block taken restarts the single-shot timer, so the flush comes 300 ms after the last
    // one; a dropped repeat does not prolong the wait.
    for (const QByteArray& block : scannerBlocks(received))
        if (fixPending_.take(block))
            tmrFixBCode.start();
}

void BarcodeScanners::tmrFixBCodeTimer() {
    tmrFixBCode.stop();
    if (tagOf(&cpFixBarCode) == kSilentTag)
        return;
    // Logged before flush(), which empties the pending text; the log also keeps characters that
    // the digits-only code loses.
    WriteDailyLog(QStringLiteral("FIX READ : ") + fixPending_.pending());
    proc_BarcodeInput(fixPending_.flush());
}

void BarcodeScanners::cdpHandBarcodeRxChar(const QByteArray& received) {
    if (tagOf(&cpHandBarCode) == kSilentTag)
        return;
    for (const QString& packet : cdpHandBarcode_.feed(received))
        cdpHandBarcodePacket(packet);
}

void BarcodeScanners::cdpHandBarcodePacket(const QString& text) {
    if (tagOf(&cpHandBarCode) == kSilentTag)
        return;
    WriteDailyLog(QStringLiteral("HANDREAD : ") + text);
    proc_BarcodeInput(text);
}

// The code itself goes nowhere: a scan only brings the sale screen up or closes its code panel.
void BarcodeScanners::proc_BarcodeInput(const QString&) {
    // Hand scans come through here too, so the fixed scanner's tag silences both.
    if (tagOf(&cpFixBarCode) == kSilentTag)
        return;
    const QMdiSubWindow* active = mdi_ ? mdi_->activeSubWindow() : nullptr;
    if (active && isFeatureWindow(kGoodsWindow, active->widget()))
        return;
    QWidget* sale = featureWindow(kSaleScreen);
    // Null when there is no sale screen or it offers no panels; the scan then goes on to show or
    // create the screen.
    const auto* panels = dynamic_cast<const SaleScreenPanels*>(sale);
    QWidget* codePanel = panels ? panels->codeSearchPanel() : nullptr;
    if (sale && sale->isVisible() && codePanel && codePanel->isVisible()) {
        codePanel->hide();
        return;
    }
    if (!sale)
        sale = createFeatureWindow(kSaleScreen, owner_);
    if (sale)
        showMdiChild(mdi_, sale);
}
