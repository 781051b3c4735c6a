#pragma once
// The rider card (Tfrm_WOR17) as the windows that open it fill it. The card belongs to
// riders/, which implements this; a caller opens it through the window registry
// ("Tfrm_WOR17") and fills it through this interface.
#include <QString>

class RiderCard {
public:
    virtual ~RiderCard() = default;
    virtual void setRiderCode(const QString& riderCode) = 0;
    // The rider's record, cash and settings; then the rider's orders of the day.
    virtual void proc_WorkerInfoLoad() = 0;
    virtual void proc_WorkerOrderLoad() = 0;
};
