#pragma once
// The board's timed refresh: the refresh choice cb_UpDate, the count cxCEdt it shows and its
// three timers. tmr_dis counts down and asks for the search at 0; tmr_dis_check gets a
// stopped count going again for the levels that want it; tmr_search gives 검색 back after
// a search and counts on. The frame lends the controls and runs the search it asks for.
#include <QObject>

class BoardFilterBar;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTimer;
class QWidget;

class TimedRefresh : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QComboBox& choice;        // cb_UpDate: 수동 first, then the intervals
        QLineEdit& count;         // cxCEdt
        QAbstractButton& search;  // rb_Search, held while a search runs
        QWidget& orderTabs;       // pnlJon00: while it shows, the count stands
        BoardFilterBar& filters;  // the dates a timed refresh holds on the business day
    };
    TimedRefresh(const Controls& controls, QObject* parent);

    // The user's choice of cb_UpDate.
    void cb_UpDateClick();
    void tmr_disTimer();
    void tmr_dis_checkTimer();
    void tmr_searchTimer();

    bool timedRefresh() const;
    // The choice as a search finds it: a timed refresh holds the dates on the business day and
    // shows its count, 수동 frees them; the count runs or stops accordingly.
    void applyRefreshChoice();
    // The count again, when a timed refresh is chosen.
    void resume();
    // Every timer stops (the link lost, the user gone, the board closing).
    void stop();

    QTimer* tmr_dis;
    QTimer* tmr_dis_check;
    QTimer* tmr_search;
    int disCheckTag = 0;             // tmr_dis_check's count of checks
    bool alertSoundsPlaying = false; // the timers wait while the alert sounds play

signals:
    // The count reached 0: the board searches.
    void searchDue();

private:
    void showRefreshCount(int count);

    Controls c_;
};
