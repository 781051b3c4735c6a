/*
 * Lets the program shell drive the order board through the BoardFrameHost interface without
 * knowing the board's class. The link holds a reference to the board and registers itself as the
 * host for as long as it exists, so its lifetime decides when the shell can reach the board.
 */
#pragma once
// The board as the program shell's host: registered while the board lives.
#include "core/ui/board_frame_host.h"

class Tfrm_JON03;

class BoardFrameLink : public BoardFrameHost {
public:
    explicit BoardFrameLink(Tfrm_JON03& board) : board_(board) {}

    QWidget* boardWindow() override;
    bool createFirstOrderWindows() override;
    void setHintPause(int ms) override;
    void hideHint() override;
    void loadRegions() override;
    void applyUserLayout() override;
    void startForUser(bool exportAllowed) override;
    void buildGoodsMenu() override;
    void applyPermissions() override;
    void fillBranchNames(const QStringList& names) override;
    void search() override;
    void accept() override;
    void editFocusedOrder() override;
    void printFocusedOrder() override;
    void setGridFontSize(int pointSize, int rowHeight) override;
    void playSound(const QString& file) override;
    bool showCallingRider(const QString& telephone) override;
    bool hasFreeOrderWindow() const override;
    bool hasOpenOrderTab() const override;
    void fillOpenedOrderFromCall(int kind, const QString& calling, const QString& dialled) override;

private:
    // The board's focused order, unless it is a shared call.
    bool focusedOrderSelected() const;

    // Not owned: the board must outlive this link.
    Tfrm_JON03& board_;
    // Declared after board_ on purpose: members are built in this order and destroyed in reverse,
    // so board_ is bound before the registration starts and the registration ends first.
    HostRegistration<BoardFrameHost> registration_{this};
};
