#pragma once
// The rider rating window (TfrmWOR19) as the order board fills it. The window belongs to
// riders/, which implements this; the board finds it through the window registry
// ("TfrmWOR19") and fills it through this interface, never through its header.
#include <QString>

class RiderRating {
public:
    virtual ~RiderRating() = default;
    // The rider and the order to rate, then the rating stored for them.
    virtual void setRatedOrder(const QString& riderCode, const QString& orderNo) = 0;
    virtual void proc_WorkerRateLoad() = 0;
};
