/*
 * Lists serial port names from the installed enumerator or, without one, from Qt, and lets a
 * configured port that the enumeration misses join them when its device path exists. The
 * enumerator is shared state that stays until it is set again.
 */
#include "devices/serial_port_list.h"

#include "platform/serial_port_name.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

SerialPortEnumerator& enumerator() {
    static SerialPortEnumerator e;
    return e;
}

QStringList systemPorts() {
    QStringList paths;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        paths.append(port.systemLocation());
    return paths;
}

} // namespace

QStringList serialPortListNames() {
    QStringList names;
    for (const QString& path : enumerator() ? enumerator()() : systemPorts())
        names.append(serialPortListName(path));
    // Plain text order, so COM10 comes before COM2.
    names.sort();
    return names;
}

QStringList serialPortChoices(const QStringList& configured) {
    QStringList names = serialPortListNames();
    for (const QString& port : configured) {
        const QString name = port.trimmed();
        // Case is ignored, so a configured "com3" does not repeat a listed COM3.
        if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
            continue;
        const QString path = serialDevicePath(name);
        if (!path.isEmpty() && QFileInfo::exists(path))
            names.append(name);
    }
    names.sort();
    return names;
}

void setSerialPortEnumerator(SerialPortEnumerator e) { enumerator() = std::move(e); }
