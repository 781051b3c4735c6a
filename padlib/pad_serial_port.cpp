/*
 * Opens a terminal device without blocking, makes it raw and turns its readable state into a
 * signal, while reads and writes go straight to the descriptor. fd_ and notifier_ are set and
 * cleared together, so isOpen() speaks for both. Incoming bytes wake onReadable(), which announces
 * their count; a handler then fetches them with read(). open() has to come first: on a closed port
 * read() gives nothing and write() fails.
 */
#include "padlib/pad_serial_port.h"

#include "padlib/profile_ini.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace zorvpad {

namespace {

// B0 marks a rate outside the table; configure() then refuses the port, since setting B0 on a
// terminal means hanging up the line.
speed_t speedConstant(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B0;
    }
}

bool configure(int fd, int baud) {
    const speed_t speed = speedConstant(baud);
    termios tio{};
    if (speed == B0 || tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever is there, even nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

constexpr int kWriteTimeoutMs = 2000;

} // namespace

QString PortDevicePath(int port, const QString& optionsFile) {
    const QString named =
        ReadProfileString(optionsFile, QStringLiteral("SET"), QStringLiteral("COM%1").arg(port));
    if (!named.isEmpty())
        return named;
    // Ports count from 1, devices from 0: port 3 with no COM3 entry, or an empty one, gives
    // /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

PadSerialPort::PadSerialPort(QObject* parent) : QObject(parent) {}

PadSerialPort::~PadSerialPort() {
    close();
}

bool PadSerialPort::open(const QString& device, int baud) {
    // An open port stays as it is, whatever device and baud are passed; changing them takes a
    // close() first.
    if (isOpen())
        return true;
    // O_NOCTTY keeps the line from becoming the controlling terminal; O_NONBLOCK lets write()
    // apply its own time limit when the output queue is full.
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (!isatty(fd) || !configure(fd, baud)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PadSerialPort::onReadable);
    return true;
}

void PadSerialPort::close() {
    if (!isOpen())
        return;
    // The port may be closed from inside its own notification; the notifier goes later.
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
    ::close(fd_);
    fd_ = -1;
}

int PadSerialPort::bytesAvailable() const {
    int count = 0;
    if (!isOpen() || ioctl(fd_, FIONREAD, &count) != 0)
        return 0;
    return qMin(count, kInputBufferSize);
}

QByteArray PadSerialPort::read(int maxBytes) {
    if (!isOpen() || maxBytes <= 0)
        return QByteArray();
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    const ssize_t got = ::read(fd_, bytes.data(), size_t(maxBytes));
    // An error (-1) counts like no data: both give an empty array.
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}

bool PadSerialPort::write(const QByteArray& bytes) {
    if (!isOpen())
        return false;
    // The limit runs from the start of the call, not from the last progress, and is checked only
    // when the device takes no bytes. A false result can follow a partial send.
    QElapsedTimer elapsed;
    elapsed.start();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const size_t chunk = size_t(qMin<qsizetype>(bytes.size() - done, kOutputBufferSize));
        const ssize_t put = ::write(fd_, bytes.constData() + done, chunk);
        if (put > 0) {
            done += put;
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (elapsed.elapsed() >= kWriteTimeoutMs)
            return false;
        pollfd pfd{fd_, POLLOUT, 0};
        ::poll(&pfd, 1, 10);
    }
    return true;
}

bool PadSerialPort::outputEmpty() const {
    int pending = 0;
    // A closed port counts as drained, so a caller waiting for the output to empty is not held up.
    if (!isOpen() || ioctl(fd_, TIOCOUTQ, &pending) != 0)
        return true;
    return pending == 0;
}

void PadSerialPort::onReadable() {
    const int count = bytesAvailable();
    if (count > 0) {
        // Handlers pump events while they work; the bytes that come meanwhile wait for the next
        // notification instead of interleaving with the ones being handled.
        notifier_->setEnabled(false);
        emit triggerAvail(count);
        // The handler may have called close(), which leaves notifier_ null.
        if (notifier_)
            notifier_->setEnabled(true);
        return;
    }
    // Readable with nothing to read: the other end hung up. Stop listening rather than spin.
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR)))
        notifier_->setEnabled(false);
}

} // namespace zorvpad
