/*
 * Translates between the port names of the settings and Linux device paths by shifting the number
 * by one, since COM counts from 1 and ttyS from 0.
 */
#include "platform/serial_port_name.h"

QString serialDevicePath(const QString& portName) {
    const QString name = portName.trimmed();
    if (name.isEmpty())
        return QString();
    if (name.startsWith(QLatin1Char('/')))
        return name;
    if (name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = name.mid(3).toInt(&ok);
        // COM3 becomes /dev/ttyS2. COM0 and bare COM end as an empty path below, while COMX has no
        // number and goes on to /dev/COMX.
        if (ok && n >= 1)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
        if (name.size() == 3 || ok)
            return QString();
    }
    if (name.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = name.mid(3).toInt(&ok);
        if (ok && n >= 1)
            return QStringLiteral("/dev/lp%1").arg(n - 1);
        if (name.size() == 3 || ok)
            return QString();
    }
    return QStringLiteral("/dev/") + name;
}

QString serialPortListName(const QString& devicePath) {
    const QString prefix = QStringLiteral("/dev/ttyS");
    if (devicePath.startsWith(prefix)) {
        bool ok = false;
        const int k = devicePath.mid(prefix.size()).toInt(&ok);
        // /dev/ttyS2 becomes COM3; /dev/ttySAC0 fails the number test and stays a path.
        if (ok && k >= 0)
            return QStringLiteral("COM%1").arg(k + 1);
    }
    return devicePath;
}
