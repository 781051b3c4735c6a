#pragma once
// The order board's place for the caller-ID control (Multicid1), which the caller-ID devices
// make: the board takes it on, hidden, and the devices show it when it is connected.
class QWidget;

class CidControlHost {
public:
    virtual ~CidControlHost() = default;
    virtual void placeCidControl(QWidget* control) = 0;
};
