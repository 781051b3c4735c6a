/*
 * Draws push button captions over several lines. wrapButtonCaptions puts a paint filter on each
 * button; the filter lets the style draw an empty button and then writes the lines from
 * captionLines, centred in captionRect. The lines are computed at each paint, so a changed text,
 * font or size needs no further call.
 */
#include "orders/reception/wrap_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// Pixels kept free on each side: a button 60 wide leaves 56 for its caption.
constexpr int kFrame = 2;
const char* const kWrapsProperty = "wrapsCaption";

// The pieces the caption breaks between and what joins two pieces on one line.
struct Pieces {
    QStringList pieces;
    QString joint;
};

// Each line takes as many pieces as fit the width; a piece wider than the width is a line
// of its own.
QStringList greedyLines(const Pieces& p, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& piece : p.pieces) {
        const QString longer = line.isEmpty() ? piece : line + p.joint + piece;
        // The test for an empty line lets a piece that is too wide start a line; without it an
        // empty line would be added before such a piece.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = piece;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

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
        // The option's text is never set, so the style draws the button without a caption. The
        // pressed or raised state is added by hand below, because initFrom knows only what holds
        // for any widget.
        option.initFrom(button);
        option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
        if (button->isDown() || button->isChecked())
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect room = captionRect(button);
        const QStringList lines = captionLines(button);
        const int lineHeight = button->fontMetrics().height();
        QRect line(room.left(), room.center().y() - int(lines.size()) * lineHeight / 2, room.width(), lineHeight);
        for (const QString& text : lines) {
            painter.drawItemText(line, Qt::AlignCenter, button->palette(), button->isEnabled(), text,
                                 QPalette::ButtonText);
            line.translate(0, lineHeight);
        }
        // Ends the event here; otherwise the button would paint its one-line caption over this.
        return true;
    }
};

} // namespace

void wrapButtonCaptions(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        // The button is the filter's parent, so the filter is deleted with it. Call this once per
        // button, as each call adds another filter.
        button->installEventFilter(new CaptionWrap(button));
        button->setProperty(kWrapsProperty, true);
    }
}

bool wrapsCaption(const QAbstractButton* button) { return button->property(kWrapsProperty).toBool(); }

QRect captionRect(const QAbstractButton* button) {
    return button->rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
}

QString shownCaption(const QAbstractButton* button) {
    QString shown = button->text();
    // Doubled marks are set aside as character 1 before the single ones are removed, and come back
    // as one mark: "A&&B(&C)" becomes "A&B(C)".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return shown.replace(QChar(1), QLatin1Char('&'));
}

QStringList captionLines(const QAbstractButton* button) {
    const QFontMetrics metrics = button->fontMetrics();
    const int room = captionRect(button).width();
    const QString caption = shownCaption(button);
    Pieces p{caption.split(QLatin1Char(' '), Qt::SkipEmptyParts), QStringLiteral(" ")};
    const bool wordFits = std::all_of(p.pieces.cbegin(), p.pieces.cend(),
                                      [&](const QString& word) { return metrics.horizontalAdvance(word) <= room; });
    if (!wordFits) {
        p = Pieces{{}, QString()};
        // Blanks become pieces of their own here, so the joint is empty and no character is lost.
        for (const QChar c : caption)
            p.pieces.append(QString(c));
    }
    // The narrowest width that still takes no more lines than the button's own width.
    const qsizetype fewest = greedyLines(p, metrics, room).size();
    // Halves the range between 1 and the full width, which works because a wider line never needs
    // more lines. Four characters 10 wide in a room of 35 would break 3 and 1; the search goes 18,
    // 27, 23, 21, 20, 19 and ends at 20, which breaks them 2 and 2.
    int low = 1;
    int high = room;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (greedyLines(p, metrics, mid).size() <= fewest)
            high = mid;
        else
            low = mid + 1;
    }
    return greedyLines(p, metrics, high);
}
