#pragma once
// pm_Counsel, the board's right-button menu for one order. Its entries carry the system's
// names, captions and Tags; the board connects them and decides which show.
#include "orders/board/popup_rights.h"

#include <QMenu>
#include <array>

class QAction;

class CounselPopup : public QMenu {
    Q_OBJECT
public:
    explicit CounselPopup(QWidget* parent);

    QAction* pm_Cancel;
    QAction* N19;
    QAction* pm_CanReAcc;
    QAction* pm_CanReRes;
    QAction* pm_Panelty;
    QAction* pm_Edit;
    QAction* pm_Add_Insert;
    QAction* pm_ReAccept;
    QAction* pm_reservation;
    QAction* pm_cancellation;
    QAction* N18;
    QAction* pm_complete;
    QAction* N29;
    QAction* pm_R_termination;
    QAction* pm_StartEndView;
    QAction* pm_Recon;
    QAction* pm_smsRecon;
    QAction* N42;
    QAction* N14;
    QMenu* N10;
    QAction* PopupOrdBrMessage;
    QAction* PopupPerBrMessage;
    QAction* PopupStoreMessage;
    QAction* PopupWorkerMessage;
    QAction* N9;
    QAction* N17;
    QAction* N44;
    QAction* N12;
    QAction* pm_Excel;
    QAction* pm_Reset;

    // The entry of each flag of proc_SetPopupItems; null for the flag without one.
    std::array<QAction*, kPopupItemCount> items() const;
    static int tagOf(const QAction* entry);

private:
    QAction* entry(QMenu* menu, const char* name, const QString& caption, int tag = 0);
    QAction* separatorBefore_ = nullptr; // the hidden separators
    QAction* separatorReset_ = nullptr;
};
