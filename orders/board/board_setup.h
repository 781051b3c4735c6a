#pragma once
// The board's set-up for the user logged in: the filters and search state reset, the colours
// read (the legend's and the order windows' header colours), the grid's columns, the panels
// laid out for the user's kind and the buttons the rights allow; also the region loader that
// the download starts from the board.
#include <QtGlobal>
#include <array>

class Tfrm_JON03;

class BoardSetup {
public:
    // Places the colour legend pnlColorSet under the board's top buttons.
    explicit BoardSetup(Tfrm_JON03& board);

    void Proc_Initialization();
    void proc_config();
    // The store columns hidden or shown, then the panels.
    void proc_UserTypeLayout();
    void proc_BoardPanelsLayout();
    void proc_BoardPermission();
    void btn_ToStringGridClick();

    // The AcceptWin colours the order windows paint their headers with (VCL colours); the
    // legend's colours are pnlColorSet's.
    std::array<qint32, 4> acceptWinColours{};

private:
    void readBoardColours();

    Tfrm_JON03& board_;
};
