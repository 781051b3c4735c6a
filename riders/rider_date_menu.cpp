/*
 * Offers five date presets in a popup menu and reads date boxes as search bounds. Choosing an item
 * calls the form's apply function with its preset; the opensOn functions connect the widgets that
 * show the menu. The date helpers below pass the boxes' dates to riderDayBound as text in one
 * fixed format.
 */
#include "riders/rider_date_menu.h"

#include "core/grid/list_search.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QDateEdit>
#include <QMenu>
#include <QMouseEvent>

RiderDateMenu::RiderDateMenu(QWidget* owner, const QString& name, std::function<void(RiderDatePreset)> apply)
    : QObject(owner), menu_(new QMenu(owner)) {
    menu_->setObjectName(name);
    const struct {
        const char* caption;
        RiderDatePreset preset;
    } entries[] = {{"오늘", RiderDatePreset::Today},
                   {"어제", RiderDatePreset::Yesterday},
                   {"최근일주일", RiderDatePreset::LastWeek},
                   {"최근한달", RiderDatePreset::LastMonth},
                   {"1일~말일", RiderDatePreset::ThisMonth}};
    static_assert(std::size(entries) == std::tuple_size_v<decltype(items_)>);
    for (const auto& entry : entries) {
        QAction* action = menu_->addAction(QString::fromUtf8(entry.caption));
        // Name and slot come from the preset's value, not its place in the table, because item()
        // looks up by that value.
        const size_t place = size_t(entry.preset);
        action->setObjectName(QStringLiteral("MenuItem%1").arg(place + 1));
        const RiderDatePreset preset = entry.preset;
        // Each action keeps its own copy of apply, so whatever apply refers to must live as long
        // as the menu.
        connect(action, &QAction::triggered, menu_, [apply, preset] { apply(preset); });
        items_.at(place) = action;
    }
}

// Qt emits this signal only for widgets with the custom context menu policy, which is not set
// here, so the form must set it. The position is relative to the box and needs mapping to the
// screen.
void RiderDateMenu::opensOnRightClickIn(std::initializer_list<QWidget*> boxes) {
    for (QWidget* box : boxes)
        connect(box, &QWidget::customContextMenuRequested, menu_,
                [this, box](const QPoint& at) { menu_->popup(box->mapToGlobal(at)); });
}

void RiderDateMenu::opensOnPressOf(std::initializer_list<QWidget*> buttons) {
    for (QWidget* button : buttons)
        button->installEventFilter(this);
}

void RiderDateMenu::opensOnClickOf(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, menu_, [this] { menu_->popup(QCursor::pos()); });
}

bool RiderDateMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    // The type test above makes this cast valid.
    menu_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    // Consumes the press, so the button itself does not go down or emit clicked for it.
    return true;
}

namespace {
QString dayText(const QDateEdit* box) { return box->date().toString(QStringLiteral("yyyy-MM-dd")); }
} // namespace

// Keeps the pointer, so the box must outlive the value. A refused date yields an empty text.
ListValue riderDayValue(const QDateEdit* box) {
    return ListValue::computed([box] { return riderDayBound(dayText(box)).value_or(QString()); });
}

// The second day is not checked once the first is refused, so the user sees one message at most.
bool riderDaysOrTell(const QDateEdit* from, const QDateEdit* to) {
    return riderDayBoundOrTell(dayText(from)) && riderDayBoundOrTell(dayText(to));
}
