#include "orders/reception/wrap_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

QRect WrapPushButton::captionRect() const {
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    return rect().adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2);
}

void WrapPushButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(captionRect(), kTextFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}
