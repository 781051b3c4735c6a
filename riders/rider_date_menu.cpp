#include "riders/rider_date_menu.h"

#include "core/grid/list_search.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>

void buildRiderDateMenu(QWidget* owner, const QString& name, QMenu*& menu,
                        const std::array<QAction**, 5>& items,
                        const std::function<void(RiderDatePreset)>& apply) {
    menu = new QMenu(owner);
    menu->setObjectName(name);
    const struct {
        const char* caption;
        RiderDatePreset preset;
    } entries[] = {{"오늘", RiderDatePreset::Today},
                   {"어제", RiderDatePreset::Yesterday},
                   {"최근일주일", RiderDatePreset::LastWeek},
                   {"최근한달", RiderDatePreset::LastMonth},
                   {"1일~말일", RiderDatePreset::ThisMonth}};
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu->addAction(QString::fromUtf8(entries[i].caption));
        action->setObjectName(QStringLiteral("MenuItem%1").arg(i + 1));
        const RiderDatePreset preset = entries[i].preset;
        QObject::connect(action, &QAction::triggered, menu, [apply, preset] { apply(preset); });
        *items[i] = action;
    }
}

namespace {
QString dayText(const QDateEdit* box) { return box->date().toString(QStringLiteral("yyyy-MM-dd")); }
} // namespace

ListValue riderDayValue(const QDateEdit* box) {
    return ListValue::computed([box] { return riderDayBound(dayText(box)).value_or(QString()); });
}

bool riderDaysOrTell(const QDateEdit* from, const QDateEdit* to) {
    return riderDayBoundOrTell(dayText(from)) && riderDayBoundOrTell(dayText(to));
}
