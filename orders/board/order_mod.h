#pragma once
// The state the board keeps per order-window slot for the order loaded into it.
#include <QString>
#include <array>

struct TORDER_MOD {
    std::array<QString, 201> s1; // field i of the order row loaded for editing; s1[200] its order number
    std::array<QString, 10> s2;  // s2[0..2]: the cash receipt's number, customer type and amount

    // A new order, and every slot whose window opens for an edit or closes, starts empty.
    void clear() {
        s1.fill(QString());
        s2.fill(QString());
    }
};
