#pragma once
// The period menu of the rider window's dated pages, of the profit detail and of the cash
// history: "오늘", "어제", "최근일주일", "최근한달", "1일~말일" (the items MenuItem1 to MenuItem5).
#include "riders/rider_dates.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAction;
class QDateEdit;
class QMenu;
class QWidget;
struct ListValue;

// The menu, named as the form names it, owned by the form; each item hands its preset to the
// form's apply. The form says where the menu opens.
class RiderDateMenu : public QObject {
public:
    RiderDateMenu(QWidget* owner, const QString& name, std::function<void(RiderDatePreset)> apply);

    QMenu* menu() const { return menu_; }
    QAction* item(RiderDatePreset preset) const { return items_.at(size_t(preset)); }

    // A right click in each box opens the menu where it was clicked.
    void opensOnRightClickIn(std::initializer_list<QWidget*> boxes);
    // Any mouse button pressed on each button opens the menu where it was pressed.
    void opensOnPressOf(std::initializer_list<QWidget*> buttons);
    // A click of the button opens the menu at the pointer.
    void opensOnClickOf(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* menu_;
    std::array<QAction*, 5> items_{};
};

// A list's search value of a date box: its day's bound, read from the date itself, never the
// box's text, whose form follows the locale.
ListValue riderDayValue(const QDateEdit* box);
// Both days checked before a search, the user told of the first one refused.
bool riderDaysOrTell(const QDateEdit* from, const QDateEdit* to);
