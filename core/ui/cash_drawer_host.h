#pragma once
// The cash drawer that the store sale screen opens: devices/ registers it, so the screen
// includes nothing of devices/. Without a registered drawer the call does nothing.
#include "core/session/hosts.h"

class CashDrawerHost {
public:
    virtual ~CashDrawerHost() = default;
    virtual void proc_SafeCash_Open() = 0;
};

inline void OpenCashDrawer() {
    if (CashDrawerHost* drawer = host<CashDrawerHost>())
        drawer->proc_SafeCash_Open();
}
