#pragma once
// The fixed and the hand barcode scanner of the counter: their serial ports, given name and
// speed at start-up and never opened here, the input paths that received bytes feed, and the
// routing of a scan to the store sale screen.
#include "devices/barcode_input.h"

#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QTimer>

class QMdiArea;
class QWidget;
struct SerialSetting;

class BarcodeScanners : public QObject {
    Q_OBJECT
public:
    // mdi: the main window's children, among which the goods window silences scans; owner:
    // the owner of a sale screen created anew.
    BarcodeScanners(QMdiArea* mdi, QWidget* owner);

    // A scanner in use gets its port's name and speed; the port stays closed.
    static void setupPort(QSerialPort& port, const SerialSetting& setting);

    void cpFixBarCodeRxChar(const QByteArray& received);
    void tmrFixBCodeTimer();
    void cdpHandBarcodeRxChar(const QByteArray& received);
    void cdpHandBarcodePacket(const QString& text);
    virtual void proc_BarcodeInput(const QString& code);

    QSerialPort cpFixBarCode;
    QSerialPort cpHandBarCode;
    QTimer tmrFixBCode;

private:
    FixedScanBuffer fixPending_;
    BarcodePacketSplitter cdpHandBarcode_;
    QPointer<QMdiArea> mdi_;
    QPointer<QWidget> owner_;
};
