#pragma once
// The board as the host of what the start-up, the download and the region loader ask of it:
// the order-window slots made available group by group, the windows' service buttons, the
// store name label, the service boxes and the province combo. Registered while the board lives.
#include "core/session/hosts.h"

class Tfrm_JON03;

class BoardStartLink : public OrderWindowHost, public BoardHost {
public:
    explicit BoardStartLink(Tfrm_JON03& board) : board_(board) {}

    void createOrderSlots(OrderSlotGroup group) override;
    void layoutOrderWindows(const ServiceButtonsLayout& layout) override;
    QString storeNameLabel() const override;
    void setStoreNameLabel(const QString& text) override;
    void showBoardServices(bool orderAgency, bool deliveryAgency) override;
    void fillCityCombo(const QStringList& items) override;

private:
    Tfrm_JON03& board_;
    HostRegistration<OrderWindowHost> orderWindowHost_{this};
    HostRegistration<BoardHost> boardHost_{this};
};
