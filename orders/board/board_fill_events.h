#pragma once
// What a refresh of the board tells the desk about other people's work: the alert events and
// their sounds, and the orders that print by themselves. Decided row by row while the grid
// fills, acted on once the fill is over.
#include "orders/board/order_grid_fill.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class BoardModel;
struct StartupSettings;

// The alert kinds, numbered as the alert window and the ALARM keys number them.
enum BoardEvent {
    kEventNewOrder = 1,
    kEventChanged = 2,
    kEventDispatched = 3,
    kEventCancelled = 4,
    kEventCompleted = 5,
    kEventWaiting = 6,
    kEventOwnDelivery = 7,
};

struct BoardAlert {
    QStringList row; // the order's reply row
    int event = 0;
};

class BoardFillEvents : public BoardFillSteps {
public:
    // Nothing is raised or printed unless the load is incremental: a full load brings every
    // order at once and none of them is news.
    BoardFillEvents(const StartupSettings& settings, const QString& userId, bool incremental,
                    std::array<bool, 7>& soundFlags);

    void rowFilled(const QStringList& row, bool newToView, int oldChangeCount) override;
    bool wantsRows() const override { return incremental_; }

    // Order numbers to print, in the order the rows came.
    const QStringList& printList() const { return printList_; }
    // Alerts for the alert window, in the order raised.
    const QList<BoardAlert>& alerts() const { return alerts_; }

private:
    void queuePrints(const QStringList& row, int status, bool newToView, bool changedAgain);
    void raise(const QStringList& row, int event, int kind, bool newToView);
    void raiseOwnDelivery(const QStringList& row);

    const StartupSettings& settings_;
    QString userId_;
    bool incremental_;
    std::array<bool, 7>& soundFlags_;
    QStringList printList_;
    QList<BoardAlert> alerts_;
};

// The status event of a row (1 and 3 to 7), 0 when its status raises none; the row's own
// 가맹점확인 and 수정횟수 decide a new order.
int statusEventOf(const QStringList& row, int status);

// The visible record's status: the number in 상태, 1 when it holds none.
int boardStatusOf(const QString& text);

// count[1..19] orders per status and count[20] completed orders paid by card (kept by the
// model as orders come and go).
std::array<int, 21> recountBoard(const BoardModel& model);

// The counts line of the status bar; store users see their own deliveries too.
QString countsLineText(const std::array<int, 21>& count, bool storeUser);
