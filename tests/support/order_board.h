#pragma once
// The order board as the main window shows it, and the counsellor the order-window tests
// take the calls as.
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "tests/support/acting_user.h"

#include <memory>

// A counsellor of the call centre with no right but opening an order window (position 8),
// whose new orders are delivery-agency orders.
inline void useCounsellor() {
    actAs(UserKind::Counsellor);
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));
    g_MenuRights[7] = QLatin1Char('1');
    g_DefaultServiceKind = QStringLiteral("2");
}

// The board with no order window open yet, the order-window slots made and room for the tabs.
inline std::unique_ptr<Tfrm_JON03> openOrderBoard() {
    auto board = std::make_unique<Tfrm_JON03>();
    board->resize(1280, 800);
    createOrderSlots(0, 14);
    return board;
}
