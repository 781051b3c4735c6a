#pragma once
// The receipt printer: the slips of one order, from the board's row of the order, its goods
// and card data on the server, onto the serial printer of the print settings. The board's
// receipt entry, its automatic printing and the alert window print through it.
#include "core/session/hosts.h"
#include "core/ui/cash_drawer_host.h"
#include "devices/slip_builder.h"

#include <QHash>
#include <QSerialPort>
#include <QString>
#include <functional>

class ReceiptPrinter : public ReceiptPrintHost, public CashDrawerHost {
public:
    // The drawer on the printer's serial port or on the parallel port, one pulse per call.
    void proc_SafeCash_Open() override;
    // The parallel device the drawer opens instead of "LPT1"'s; empty restores it.
    static void setParallelDevicePath(const QString& path);

    void printReceipt(const QString& orderNo) override { proc_PrintReceipt(orderNo); }

    // Always false once the run ends, whatever it did: no caller reads it.
    bool proc_PrintReceipt(const QString& orderNo);
    // The order's card company and masked card number; both empty when none came back.
    static void proc_OrderCardInfo(const QString& orderNo, const QString& approvalNo, QString& company,
                                   QString& cardNumber);
    // One write to the printer: the bytes, then the printer's pause.
    void proc_SerialWrite(const QByteArray& bytes);

    // What follows each write: the printer's pace of 25 ms. Tests put their own in (no
    // pause, or a device that fails); an empty one restores the 25 ms.
    using WritePause = std::function<void()>;
    static void setWritePause(WritePause pause);

private:
    void printOrder(const QString& orderNo, const QHash<QString, QString>& row);
    bool openPort();

    QSerialPort ComPort1;
};
