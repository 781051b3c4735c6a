#pragma once
// Hosts that record what core asks of the board, its order windows and the main window,
// registered for the lifetime of the object.
#include "core/session/hosts.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <utility>

class RecordingBoard : public OrderWindowHost, public BoardHost {
public:
    void createOrderSlots(int first, int last) override { slotRequests.append({first, last}); }
    void layoutOrderWindows(const ServiceButtonsLayout& layout) override { layouts.append(layout); }
    QString storeNameLabel() const override { return label; }
    void setStoreNameLabel(const QString& text) override { label = text; }
    void showBoardServices(bool orderAgency, bool deliveryAgency) override {
        services = {orderAgency, deliveryAgency};
    }
    void fillCityCombo(const QStringList& items) override { cityCombo = items; }

    QList<QPair<int, int>> slotRequests;
    QList<ServiceButtonsLayout> layouts;
    QString label;
    std::pair<bool, bool> services{false, false};
    QStringList cityCombo;

private:
    HostRegistration<OrderWindowHost> orders_{this};
    HostRegistration<BoardHost> board_{this};
};

class RecordingMainWindow : public MainWindowHost {
public:
    void showStoreSwitchPanel(bool visible) override { storeSwitchPanel = visible ? 1 : 0; }
    void riderBoardLoad() override { ++riderBoardLoads; }
    void orderBoardButtons(bool show) override { boardButtons.append(show); }
    void gridFontSize() override { ++gridFontSizes; }
    int sidePanelTabWidth() const override { return 0; }
    void setStatusText(int panel, const QString& text) override { statusTexts.append({panel, text}); }
    void stopMessagePoll() override { ++pollStops; }
    void restartMessagePoll() override { ++pollRestarts; }
    void refreshStoreFeeStatus() override { ++storeFeeRefreshes; }

    int storeSwitchPanel = -1; // -1 never asked
    int riderBoardLoads = 0;
    QList<bool> boardButtons;
    int gridFontSizes = 0;
    QList<QPair<int, QString>> statusTexts;
    int pollStops = 0;
    int pollRestarts = 0;
    int storeFeeRefreshes = 0;

private:
    HostRegistration<MainWindowHost> main_{this};
};
