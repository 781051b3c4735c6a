#include "customers/sms_reservation_boxes.h"

#include "core/session/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>

void SetupReservationBoxes(QCheckBox* reserve, QDateEdit* date, QSpinBox* hour, QSpinBox* minute) {
    reserve->setChecked(false);
    date->setDate(Clock::now().date());
    const QList<QWidget*> boxes = {date, hour, minute};
    for (QWidget* w : boxes)
        w->setEnabled(false);
    QObject::connect(reserve, &QCheckBox::toggled, date, [boxes](bool on) {
        for (QWidget* w : boxes)
            w->setEnabled(on);
    });
}
