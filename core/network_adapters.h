#pragma once
// The machine's network adapters, loopback left out, in the order the system lists them.
#include <QByteArray>
#include <QList>

// Each adapter's hardware address as bytes (empty for an adapter without one).
QList<QByteArray> adapterHardwareAddresses();
