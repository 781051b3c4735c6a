/*
 * Joins the search button, the filter bar and a small popup into two signals, one for a plain
 * search and one for a search from a clean start; the search itself is left to whoever listens.
 */
#include "orders/board/board_search_buttons.h"

#include "orders/board/board_filter_bar.h"

#include <QMenu>
#include <QPushButton>

BoardSearchButtons::BoardSearchButtons(QPushButton& search, QPushButton& accept, BoardFilterBar& filters,
                                       QWidget* board)
    : QObject(board) {
    pop_search = new QMenu(board);
    pop_search->setObjectName(QStringLiteral("pop_search"));
    pmm_search = pop_search->addAction(QStringLiteral("초기화조회"));
    pmm_search->setObjectName(QStringLiteral("pmm_search"));
    connect(pmm_search, &QAction::triggered, this, &BoardSearchButtons::resetSearchClicked);
    connect(&search, &QPushButton::clicked, this, &BoardSearchButtons::searchClicked);
    // Without this policy Qt does not send customContextMenuRequested. Its position is relative to
    // the button and must be mapped, while the filter bar's signal already brings a global one.
    search.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&search, &QWidget::customContextMenuRequested, this,
            [this, &search](const QPoint& pos) { pop_search->popup(search.mapToGlobal(pos)); });
    connect(&filters, &BoardFilterBar::searchRequested, this, &BoardSearchButtons::searchClicked);
    connect(&filters, &BoardFilterBar::searchMenuRequested, pop_search,
            [this](const QPoint& globalPos) { pop_search->popup(globalPos); });
    // A layout normally gives away the room of a hidden widget. sizePolicy() returns a copy, so
    // the changed policy has to be set back.
    for (QPushButton* button : {&search, &accept}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
}
