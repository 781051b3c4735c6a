#pragma once
// Serial port names as the settings file keeps them ("COM3") and the devices this machine
// opens: every serial device of the client (receipt printer, caller-ID boxes, drawer,
// scanners) goes through this one mapping.
#include <QString>

// "COMn" is /dev/ttyS(n-1) and the parallel "LPTn" /dev/lp(n-1); a name beginning with "/" is a device path as it stands; any
// other name is looked up under /dev/. Empty for an empty name, or "COM" or "LPT" without a
// number.
QString serialDevicePath(const QString& portName);

// How a port the system reports is listed for the settings file: /dev/ttyS<k> as "COM<k+1>",
// the name serialDevicePath maps back; any other port by its path.
QString serialPortListName(const QString& devicePath);
