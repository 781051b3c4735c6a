#pragma once
// The names of the order status codes. Three screens name codes 16 to 18 differently, so
// there are three tables; each reader picks the one of its own screen.
#include <QString>

enum class StatusNames {
    Board,     // the board's 상태 column: 16 예약해제, 17 강제배차, 18 자체
    Messages,  // status-change messages and the alert window: 17 즉시/재배차, 18 자체배달
    History,   // the change history: 17 즉시배차, 18 자체
};

// The name of a status code (1 to 19); empty for any other code.
QString orderStatusName(int code, StatusNames table);
