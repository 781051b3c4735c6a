#pragma once
// The board's order popup pm_Counsel at work: its entries wired to the actions with the
// selected order, which entries the selected order offers, and the entries that act on the
// board itself (the receipt, the Excel download, the route page, the columns reset).
#include "orders/board/popup_rights.h"

#include <QString>

class CounselPopup;
class Tfrm_JON03;

class BoardPopup {
public:
    explicit BoardPopup(Tfrm_JON03& board);

    CounselPopup* pm_Counsel;

    // The entries shown for an order of this status and service kind (the other fields of
    // the selected order and the user's rights decide the rest).
    void proc_PopupRights(const QString& status, const QString& serviceKind);
    void proc_SetPopupItems(const PopupFlags& flags);

    // 영수증: the slip of the focused order.
    void N17Click();
    void pm_ExcelClick();
    // 출발/도착지보기: the selected order's start and arrival on the map page.
    void pm_StartEndViewClick();
    // 타이틀초기화: the columns as they were first laid out.
    void pm_ResetClick();

private:
    void connectEntries();

    Tfrm_JON03& board_;
};
