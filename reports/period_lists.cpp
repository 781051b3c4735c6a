/*
 * Fills the year and month boxes and builds the preset menu, whose items pass their tag to a
 * callback that does the actual date setting.
 */
#include "reports/period_lists.h"

#include "core/text/date_text.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>

void FillYearList(QComboBox* box, bool emptyLast) {
    for (int year = 2013; year <= 2035; ++year)
        box->addItem(QString::number(year));
    if (emptyLast)
        box->addItem(QString());
}

void FillMonthList(QComboBox* box) {
    for (int month = 1; month <= 12; ++month)
        box->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
}

QMenu* NewDatePresetMenu(QWidget* owner, const std::function<void(int tag)>& apply) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, int> items[] = {
        {"오늘", 0}, {"어제", 1}, {"최근일주일", 7}, {"최근한달", 31}, {"1일~말일", 35}};
    int n = 0;
    for (const auto& [caption, tag] : items) {
        // Both the callback and the tag are copied into the item's handler, because it runs after
        // this function has returned.
        QAction* item = menu->addAction(QString::fromUtf8(caption), menu, [apply, tag = tag] { apply(tag); });
        item->setObjectName(QStringLiteral("MenuItem%1").arg(++n));
        item->setData(tag);
    }
    return menu;
}

void SetLastBusinessWeek(QDateEdit* from, QDateEdit* to) {
    // The text is parsed back with "MM", since Qt reads lower-case "mm" as minutes.
    const QDate day = QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
    from->setDate(day.addDays(-7));
    to->setDate(day);
}
