#pragma once
// The board's two 검색 buttons (rb_Search on the board, btnJon03Search on the filter bar) and
// their popup pop_search with 초기화조회, offered on a right click on either.
#include <QObject>

class BoardFilterBar;
class QAction;
class QMenu;
class QPushButton;
class QWidget;

class BoardSearchButtons : public QObject {
    Q_OBJECT
public:
    // accept: 접수, which keeps its room with 검색 while order tabs hide them, so the buttons
    // beside them stay where the user expects.
    BoardSearchButtons(QPushButton& search, QPushButton& accept, BoardFilterBar& filters, QWidget* board);

    QMenu* pop_search;
    QAction* pmm_search;

signals:
    void searchClicked();
    void resetSearchClicked(); // 초기화조회
};
