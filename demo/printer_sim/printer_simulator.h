#pragma once
// A receipt printer on the far end of a pseudo-terminal: the client opens devicePath() as its
// serial port, and every byte it writes is read into an ESC/POS reader.
#include "demo/printer_sim/escpos_reader.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace escpos {

class PrinterSimulator : public QObject {
    Q_OBJECT
public:
    explicit PrinterSimulator(QObject* parent = nullptr);
    ~PrinterSimulator() override;

    bool isReady() const { return master_ >= 0; }
    QString devicePath() const { return devicePath_; }

    // Reads whatever the line holds now, without waiting for the event loop.
    void readAvailable();
    const Reader& reader() const { return reader_; }
    const QByteArray& received() const { return received_; }

signals:
    void slipCut();

private:
    int master_ = -1;
    int slave_ = -1;
    QString devicePath_;
    QSocketNotifier* notifier_ = nullptr;
    Reader reader_;
    QByteArray received_;
};

} // namespace escpos
