#include "riders/rider_date_menu.h"

#include <QAction>
#include <QMenu>

RiderDateMenu buildRiderDateMenu(QWidget* owner, const std::function<void(RiderDatePreset)>& apply) {
    RiderDateMenu out;
    out.menu = new QMenu(owner);
    out.menu->setObjectName(QStringLiteral("pop_date"));
    const struct {
        const char* caption;
        RiderDatePreset preset;
    } items[] = {{"오늘", RiderDatePreset::Today},
                 {"어제", RiderDatePreset::Yesterday},
                 {"최근일주일", RiderDatePreset::LastWeek},
                 {"최근한달", RiderDatePreset::LastMonth},
                 {"1일~말일", RiderDatePreset::ThisMonth}};
    for (size_t i = 0; i < out.items.size(); ++i) {
        QAction* action = out.menu->addAction(QString::fromUtf8(items[i].caption));
        action->setObjectName(QStringLiteral("MenuItem%1").arg(i + 1));
        const RiderDatePreset preset = items[i].preset;
        QObject::connect(action, &QAction::triggered, out.menu, [apply, preset] { apply(preset); });
        out.items[i] = action;
    }
    return out;
}
