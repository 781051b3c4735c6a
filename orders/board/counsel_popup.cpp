/*
 * Builds the board's right-button menu once, in its constructor, and gives the entries to the
 * board as named actions. The helper entry() creates an action and stores its object name and Tag,
 * and tagOf() reads the Tag back. items() lines the actions up with the popup flags so that the
 * board can show or hide them by position. The order of the calls in the constructor is the order
 * on screen.
 */
#include "orders/board/counsel_popup.h"

#include <QAction>

CounselPopup::CounselPopup(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("pm_Counsel"));
    pm_Cancel = entry(this, "pm_Cancel", QStringLiteral("오 더  취 소"), 1);
    // Tags are not unique across the menu: 6 is also on pm_reservation, 7 is on both
    // pm_cancellation and pm_smsRecon, and 3 is on pm_complete and PopupOrdBrMessage. Code that
    // gets only a Tag can't tell which entry was chosen.
    N19 = entry(this, "N19", QStringLiteral("오더취소+추가접수"), 6);
    pm_CanReAcc = entry(this, "pm_CanReAcc", QStringLiteral("오더취소+재접수"), 0);
    pm_CanReRes = entry(this, "pm_CanReRes", QStringLiteral("오더취소+대기"), 5);
    // Hidden from the start, but still in items(), so its flag can bring it back.
    pm_Panelty = entry(this, "pm_Panelty", QStringLiteral("배차취소"), 8);
    pm_Panelty->setVisible(false);
    addSeparator();
    // Without a Tag argument the entry gets 0, the same value pm_CanReAcc carries.
    pm_Edit = entry(this, "pm_Edit", QStringLiteral("수          정"));
    pm_Add_Insert = entry(this, "pm_Add_Insert", QStringLiteral("추 가  접 수"));
    pm_ReAccept = entry(this, "pm_ReAccept", QStringLiteral("재   접    수"), 11);
    pm_reservation = entry(this, "pm_reservation", QStringLiteral("대          기"), 6);
    pm_cancellation = entry(this, "pm_cancellation", QStringLiteral("대 기  해 제"), 7);
    N18 = entry(this, "N18", QStringLiteral("픽          업"), 13);
    pm_complete = entry(this, "pm_complete", QStringLiteral("완          료"), 3);
    N29 = entry(this, "N29", QStringLiteral("주 문  거 절"), 19);
    pm_R_termination = entry(this, "pm_R_termination", QStringLiteral("예약해제(접수)"), 16);
    addSeparator();
    pm_StartEndView = entry(this, "pm_StartEndView", QStringLiteral("출발도착관제"));
    pm_Recon = entry(this, "pm_Recon", QStringLiteral("강 제  배 차"), 2);
    pm_smsRecon = entry(this, "pm_smsRecon", QStringLiteral("즉 시  배 차"), 7);
    N42 = entry(this, "N42", QStringLiteral("재    배   차"), 30);
    N14 = entry(this, "N14", QStringLiteral("고 객  문 자"));
    N14->setVisible(false);
    N10 = addMenu(QStringLiteral("메    세   지"));
    N10->setObjectName(QStringLiteral("N10"));
    // The submenu and the action that opens it are two objects, and both get the name, so a lookup
    // by name may meet either one.
    N10->menuAction()->setObjectName(QStringLiteral("N10"));
    // These two Tags match the tag argument of branchMessageFields, where 3 picks the ordering
    // branch and 4 the performing one.
    PopupOrdBrMessage = entry(N10, "PopupOrdBrMessage", QStringLiteral("발주지사메세지"), 3);
    PopupPerBrMessage = entry(N10, "PopupPerBrMessage", QStringLiteral("수행지사메세지"), 4);
    PopupStoreMessage = entry(N10, "PopupStoreMessage", QStringLiteral("가맹점메세지"));
    PopupWorkerMessage = entry(N10, "PopupWorkerMessage", QStringLiteral("기사메세지"));
    // The hidden separators are kept in members, since they have no name by which they could be
    // found again.
    separatorBefore_ = addSeparator();
    separatorBefore_->setVisible(false);
    N9 = entry(this, "N9", QStringLiteral("배달기사평가"));
    N9->setVisible(false);
    N17 = entry(this, "N17", QStringLiteral("영수증출력"));
    N44 = entry(this, "N44", QStringLiteral("캐 쉬  송 금"));
    N44->setVisible(false);
    N12 = entry(this, "N12", QStringLiteral("상 세  이 력"));
    pm_Excel = entry(this, "pm_Excel", QStringLiteral("엑 셀  다 운"));
    pm_Excel->setVisible(false);
    separatorReset_ = addSeparator();
    separatorReset_->setVisible(false);
    pm_Reset = entry(this, "pm_Reset", QStringLiteral("타이틀초기화"));
}

QAction* CounselPopup::entry(QMenu* menu, const char* name, const QString& caption, int tag) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // The Tag is a dynamic property, so its spelling must be the same here and in tagOf; a
    // different one would read as 0 without an error.
    action->setProperty("Tag", tag);
    return action;
}

// A null entry gives 0, just like an entry without a Tag.
int CounselPopup::tagOf(const QAction* entry) { return entry ? entry->property("Tag").toInt() : 0; }

// The position is the flag's index and differs from the screen order: N29 stands right after
// pm_complete in the menu but at index 21 here. Index 19 has no entry and is null, so callers must
// test each pointer before using it.
std::array<QAction*, kPopupItemCount> CounselPopup::items() const {
    return {pm_Cancel,   N19,       pm_CanReAcc,      pm_CanReRes, pm_Panelty,  pm_Edit,
            pm_Add_Insert, pm_ReAccept, pm_reservation, pm_cancellation, N18,   pm_complete,
            pm_R_termination, pm_Recon, pm_smsRecon,   N42,         N14,         PopupWorkerMessage,
            N12,          nullptr,    N17,              N29,         pm_StartEndView};
}
