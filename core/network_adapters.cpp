/*
 * Turns each remaining interface's address text into raw bytes; fromHex skips the colons, so
 * "00:1A:2B" gives three bytes.
 */
#include "core/network_adapters.h"

#include <QNetworkInterface>

QList<QByteArray> adapterHardwareAddresses() {
    QList<QByteArray> out;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack) || nic.type() == QNetworkInterface::Loopback)
            continue;
        out.append(QByteArray::fromHex(nic.hardwareAddress().toLatin1()));
    }
    return out;
}
