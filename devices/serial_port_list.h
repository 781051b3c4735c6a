#pragma once
// The serial ports the PC reports, as the settings window lists them ("COM3" for /dev/ttyS2),
// sorted by name. Tests fill the list through the enumeration seam.
#include <QStringList>
#include <functional>

QStringList serialPortListNames();

// The ports the settings window offers: those the PC reports, and each configured port whose
// device exists although the enumeration misses it (pseudo-terminals, some USB adapters), so
// a window opened and saved unchanged keeps what the settings file names.
QStringList serialPortChoices(const QStringList& configured);

// The device paths of the ports (/dev/ttyS0 ...); null puts the system's enumeration back.
using SerialPortEnumerator = std::function<QStringList()>;
void setSerialPortEnumerator(SerialPortEnumerator enumerator);
