#pragma once
// The service-kind choice at the top of the order window: the desk's three kinds
// (pnlVelmGubun: 주문대행, 배달대행, 퀵서비스) and a store user's two (pnlGamang: 주문대행,
// 배달대행). Only this region touches its radios: the window asks it which panel shows,
// which radio is checked and how a store user's two are laid out, and it tells each click
// by the radio's number (1–5).
#include "ui_order_service_region.h"

#include <QFrame>

class OrderDraft;
struct ServiceButtonsLayout;

class OrderServiceRegion : public QFrame, public Ui::OrderServiceRegion {
    Q_OBJECT
public:
    explicit OrderServiceRegion(QWidget* parent = nullptr);

    // The radio of a number 1–5; nullptr out of range.
    QRadioButton* radio(int number) const;
    // The desk's and the store user's radios sit on two panels, so one of each may be checked.
    bool isChecked(int number) const;
    void check(int number);
    // The checked radio follows the draft's kind and the draft follows a checked radio.
    void bindDraft(OrderDraft& draft);

    // A store user chooses on pnlGamang, everyone else on pnlVelmGubun.
    void showForStoreUser(bool storeUser);
    // A loaded order keeps its kind: the panel is disabled while it is shown.
    void setDeskChoiceEnabled(bool enabled);
    bool deskChoiceEnabled() const;
    void setStoreChoiceEnabled(bool enabled);
    // Which of a store user's two kinds its stores offer, and where they sit.
    void layoutStoreButtons(const ServiceButtonsLayout& layout);

signals:
    void radioClicked(int number);
};
