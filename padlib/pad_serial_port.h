#pragma once
// The pad's serial line on a terminal device (termios): 8 data bits, no parity, 1 stop bit, no
// flow control, raw bytes. Input is announced as the number of bytes waiting, on the thread
// that opened the port, as the pad link expects of its port component.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace zorvpad {

inline constexpr int kInputBufferSize = 16384;
inline constexpr int kOutputBufferSize = 8192;

// Port numbers stay numbers as on the pad's first platform: Option.ini [SET] "COM<n>" names
// the device of port n, else the n-th serial device /dev/ttyS<n-1>.
QString PortDevicePath(int port, const QString& optionsFile);

class PadSerialPort : public QObject {
    Q_OBJECT
public:
    explicit PadSerialPort(QObject* parent = nullptr);
    ~PadSerialPort() override;

    bool open(const QString& device, int baud);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    int bytesAvailable() const;
    QByteArray read(int maxBytes);
    // Writes every byte or fails; never pumps events.
    bool write(const QByteArray& bytes);
    bool outputEmpty() const;

signals:
    void triggerAvail(int count);

private:
    void onReadable();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zorvpad
