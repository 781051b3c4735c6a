#pragma once
// What the board's row selection, popup and print entries hand to the subsystems that act on
// an order: the popup rights and the popup itself, the click dispatch and the slip printing.
// Each is filled by its own subsystem; an empty hook leaves that step out.
#include <QPoint>
#include <QString>
#include <functional>

struct BoardActionHooks {
    std::function<void()> popupRights;                         // proc_PopupRights
    std::function<void(const QPoint& globalPos)> counselPopup;  // pm_Counsel at the cursor
    std::function<bool()> clickDispatchOn;                     // the main window's "클릭즉시배차사용"
    std::function<void(int status)> dispatchWorker;            // proc_DispatchWorker
    std::function<void(const QString& orderNo)> printReceipt;  // proc_PrintReceipt
};
