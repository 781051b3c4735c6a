#pragma once
// The server's own names of the order status codes, as the board's 상태 column shows them
// (16 예약해제, 17 강제배차, 18 자체), for the replies that carry a status as its name.
#include <QString>

// The name of a status code 1 to 19; empty for any other code.
QString boardStatusWord(int code);
