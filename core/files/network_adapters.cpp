/*
 * Turns Qt's interface list into plain records, keeping the system's order and also interfaces
 * that have no address.
 */
#include "core/files/network_adapters.h"

#include <QNetworkInterface>

QList<NetworkAdapter> networkAdapters() {
    QList<NetworkAdapter> out;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack) || nic.type() == QNetworkInterface::Loopback)
            continue;
        // fromHex skips the separators, so "00:1A:2B:3C:4D:5E" becomes six bytes, and an empty
        // text becomes an empty array.
        NetworkAdapter adapter{nic.name(), QByteArray::fromHex(nic.hardwareAddress().toLatin1()), QString()};
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                adapter.ipv4Address = entry.ip().toString();
                break;
            }
        }
        out.append(adapter);
    }
    return out;
}
