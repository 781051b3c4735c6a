#pragma once
// The change history of one order, loaded afresh into the viewer Tfrm_JON07 and shown.
#include <QString>

// The date is accepted for the callers' sake and not used.
void proc_OrderHistoryLoad(const QString& orderNo, const QString& date);
