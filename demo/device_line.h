#pragma once
// The line of a simulated serial device: a raw pseudo-terminal pair. The host opens the
// slave by its path; the device reads and writes the master. The slave stays open on the
// device's side too, so the line neither hangs up while no host listens nor loses what a
// host wrote just before it closed its port.
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// False, with both ends -1, when no pseudo-terminal could be had. speed 0 leaves the line's
// speed as it comes.
inline bool openDeviceLine(speed_t speed, int& master, int& slave, QString& path) {
    termios raw{};
    cfmakeraw(&raw);
    if (speed != 0) {
        cfsetispeed(&raw, speed);
        cfsetospeed(&raw, speed);
    }
    char name[256] = {};
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        master = slave = -1;
        return false;
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    path = QString::fromLocal8Bit(name);
    return true;
}

inline void closeDeviceLine(int& master, int& slave) {
    for (int* fd : {&master, &slave})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

// Everything the host has written that the master holds now.
inline QByteArray readDeviceLine(int master) {
    QByteArray got;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n > 0) {
            got.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return got;
    }
}
