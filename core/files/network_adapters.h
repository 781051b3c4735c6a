#pragma once
// The machine's network adapters, loopback left out, in the order the system lists them.
#include <QByteArray>
#include <QList>
#include <QString>

struct NetworkAdapter {
    QString name;
    QByteArray hardwareAddress; // empty for an adapter without one
    QString ipv4Address;        // the first IPv4 address, "" when it has none
};

QList<NetworkAdapter> networkAdapters();
