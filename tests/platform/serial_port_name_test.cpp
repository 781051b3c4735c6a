// The settings file's serial port names and the devices this machine opens for them.
#include "platform/serial_port_name.h"

#include <gtest/gtest.h>

TEST(SerialPortName, SettingsNamesMapToDevices) {
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "/dev/ttyS0"},       {"COM12", "/dev/ttyS11"},    {"com3", "/dev/ttyS2"},
        {"/dev/pts/7", "/dev/pts/7"}, {"ttyUSB0", "/dev/ttyUSB0"}, {" COM2 ", "/dev/ttyS1"},
        {"COM0", ""},                 {"COM", ""},                 {"", ""},
    };
    for (const auto& [name, device] : cases)
        EXPECT_EQ(serialDevicePath(QString::fromUtf8(name)), QString::fromUtf8(device)) << name;
}
