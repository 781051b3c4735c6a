#include "orders/reception/wrap_button.h"

#include <QEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kFrame = 2;
constexpr int kWordWrap = Qt::AlignCenter | Qt::TextWordWrap;
const char* const kWrapsProperty = "wrapsCaption";

// Draws the button's frame as its style does, then the caption wrapped.
class CaptionWrap : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        QStylePainter painter(button);
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        if (button->isDown() || button->isChecked())
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.drawItemText(captionRect(button), captionFlags(button), button->palette(), button->isEnabled(),
                             shownCaption(button), QPalette::ButtonText);
        return true;
    }
};

} // namespace

void wrapButtonCaptions(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        button->installEventFilter(new CaptionWrap(button));
        button->setProperty(kWrapsProperty, true);
    }
}

bool wrapsCaption(const QAbstractButton* button) { return button->property(kWrapsProperty).toBool(); }

QRect captionRect(const QAbstractButton* button) {
    return button->rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
}

int captionFlags(const QAbstractButton* button) {
    const QRect room = captionRect(button);
    if (button->fontMetrics().boundingRect(room, kWordWrap, shownCaption(button)).width() <= room.width())
        return kWordWrap;
    return Qt::AlignCenter | Qt::TextWrapAnywhere;
}

QString shownCaption(const QAbstractButton* button) {
    QString shown = button->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return shown.replace(QChar(1), QLatin1Char('&'));
}
