#pragma once
// The board's filters: the status toggles and 전체, the service kinds (the four kinds, or a
// store user's 주문대행 and 배달대행), 본인, 카드 and 외상, the date range with its presets,
// the eight search edits with the condition search, and the region combos. It builds the
// values the board's search sends and asks for the search; the refresh choice and the
// search itself stay the board's.
#include "orders/board/order_search.h"
#include "ui_board_filter_bar.h"

#include <QDate>
#include <QWidget>
#include <array>

struct BoardDateRange;
struct TSEL_BRNO;
struct TUSER_INFO;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QMenu;

class BoardFilterBar : public QWidget, public Ui::BoardFilterBar {
    Q_OBJECT
public:
    // The background of a search field whose text narrows the board.
    static constexpr const char* kSearchInUseColour = "#ffe680";

    explicit BoardFilterBar(QWidget* parent = nullptr);

    // The search the filters ask for, or the message that says which filter is missing or
    // wrong (values then incomplete). The user's and the selected branch's codes go with it;
    // the change stamp is the board's.
    struct Search {
        OrderSearchValues values;
        QString refusal;
    };
    Search searchValues(const TUSER_INFO& user, const TSEL_BRNO& selected) const;
    // Whether a search's refusal is to be told: once for a choice of the filters. The refreshes
    // after it (the countdown's, another window's) stop without a word until a toggle is
    // chosen anew or a search passes (an empty refusal).
    bool takeRefusalToTell(const QString& refusal);

    // The toggles as they stand, 전체 last.
    std::array<QAbstractButton*, 12> statusToggleButtons() const;
    std::array<QLineEdit*, 8> searchEdits() const;

    // What a fresh board shows: every toggle down, the dates on the business day; a store
    // user does without the edits for rider number, store name, store telephone and start.
    void resetFilters(bool storeUser);
    // The service boxes and date presets by the user's kind.
    void layoutForUser(bool storeUser);
    // A store user's board offers the services the user's stores take, each shown and checked.
    void showServiceBoxes(bool orderAgency, bool deliveryAgency);
    // From the start date to the day after.
    void setDateRange(const QDate& start);
    void setDatesEnabled(bool enabled);
    // A search by one entry of cb_Search, the other search texts emptied.
    void setConditionSearch(int entry, const QString& text);
    void fillCities(const QStringList& items);

    // Empties the eight search edits and ed_Condition.
    void advEdtPart01Enter();
    // Whether a search edit or ed_Condition holds a text that narrows the board.
    bool narrowedByText() const;
    void statusToggleClick(QAbstractButton* toggle);
    void cb_AAClick();
    // Refuses to uncheck the last service kind of the user's boxes.
    void kindBoxClick(QCheckBox* box);
    // The date popups' entries by Tag, and the rule after the start date changed.
    void pop_dateClick(int tag);
    void pop_date2Click(int tag);
    void de_stDateChange();

    QMenu* pop_date;
    QMenu* pop_date2;

signals:
    // Enter in a search edit or 검색 of the bar.
    void searchRequested();
    // A right click on the bar's 검색 (the board offers its search popup there).
    void searchMenuRequested(const QPoint& globalPos);
    // A date preset that needs the refresh choice 수동.
    void manualRefreshNeeded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupFilters();
    void setupDateMenus();
    void setupInUseMarks();
    QMenu* makeDateMenu(const QList<std::pair<QString, int>>& entries, void (BoardFilterBar::*click)(int));
    void applyDateRange(const BoardDateRange& range);
    void setToggleDown(QAbstractButton* toggle, bool down);
    QString statusSet() const;

    QString toldRefusal_;
};
