#include "tests/support/text_fit.h"

#include "orders/reception/wrap_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <climits>

namespace {

// The room a control leaves its text: a box's indicator, a button's frame and icon.
int textRoom(const QWidget* control) {
    const QStyle* style = control->style();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
    const auto* button = static_cast<const QAbstractButton*>(control);
    int room = control->width();
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    else
        room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return QString(label->text()).remove(QLatin1Char('\r'));
    QString text = static_cast<const QAbstractButton*>(control)->text();
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
}

} // namespace

QStringList captionMisfits(const QWidget* window) {
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!qobject_cast<const QLabel*>(control) && !qobject_cast<const QAbstractButton*>(control))
            continue;
        const QString text = captionOf(control);
        // A control folded to no width (the main window's board buttons while no board is up)
        // shows nothing.
        if (text.trimmed().isEmpty() || !control->isVisibleTo(window) || control->width() == 0 ||
            Qt::mightBeRichText(text))
            continue;
        const QFontMetrics metrics(control->font());
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        if (button && wrapsCaption(button)) {
            // Each line fits the width, the lines fit the height, and no syllable stands alone
            // on a line of its own under a fuller one.
            const QRect room = captionRect(button);
            const QStringList lines = captionLines(button);
            int widest = 0;
            for (const QString& line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
            const int height = int(lines.size()) * metrics.height();
            if (widest > room.width() || height > room.height())
                found.append(QStringLiteral("%1 \"%2\": wraps to %3 x %4 px, has %5 x %6")
                                 .arg(control->objectName(), text)
                                 .arg(widest)
                                 .arg(height)
                                 .arg(room.width())
                                 .arg(room.height()));
            if (lines.size() > 1 && QString(lines.last()).remove(QLatin1Char(' ')).size() == 1)
                found.append(QStringLiteral("%1 \"%2\": leaves \"%3\" alone on its last line")
                                 .arg(control->objectName(), text, lines.last()));
            continue;
        }
        const int room = textRoom(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        int need = 0;
        if (label && label->wordWrap()) {
            // Every word fits a line, and the lines fit the height.
            for (const QString& word :
                 text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                need = qMax(need, metrics.horizontalAdvance(word));
            const int height =
                metrics.boundingRect(QRect(0, 0, qMax(room, 1), INT_MAX), Qt::TextWordWrap, text).height();
            if (height > label->contentsRect().height())
                found.append(QStringLiteral("%1 \"%2\": %3 px high, has %4")
                                 .arg(control->objectName(), text)
                                 .arg(height)
                                 .arg(label->contentsRect().height()));
        } else {
            // A caption of several lines (the vertical "도\n착\n지") needs the height of them all.
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString& line : lines)
                need = qMax(need, metrics.horizontalAdvance(line));
            const int height = int(lines.size() - 1) * metrics.lineSpacing() + metrics.height();
            if (label && lines.size() > 1 && height > label->contentsRect().height())
                found.append(QStringLiteral("%1 \"%2\": %3 lines need %4 px, has %5")
                                 .arg(control->objectName(), QString(text).replace(QLatin1Char('\n'), QLatin1Char('/')))
                                 .arg(lines.size())
                                 .arg(height)
                                 .arg(label->contentsRect().height()));
        }
        if (need > room)
            found.append(QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                             .arg(control->objectName(), text)
                             .arg(need)
                             .arg(room));
    }
    return found;
}

// Each tab or stacked widget on each of its pages, one widget at a time, the others as the
// window left them.
QStringList misfitsOnEveryPage(QWidget& window) {
    QStringList found;
    QSet<QString> seen;
    const auto note = [&](const QString& page) {
        QCoreApplication::processEvents();
        for (const QString& misfit : captionMisfits(&window))
            if (!seen.contains(misfit)) {
                seen.insert(misfit);
                found.append(page + misfit);
            }
    };
    note(QString());
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            note(QStringLiteral("[%1] ").arg(tabs->tabText(i)));
        }
        tabs->setCurrentIndex(was);
    }
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        if (!stack->isVisibleTo(&window) || qobject_cast<QTabWidget*>(stack->parentWidget()))
            continue;
        const int was = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            note(QStringLiteral("[%1 %2] ").arg(stack->objectName()).arg(i));
        }
        stack->setCurrentIndex(was);
    }
    return found;
}

NanumFont::NanumFont() : saved_(QApplication::font()) {
    installed_ = QFontDatabase::families().contains(QStringLiteral("NanumGothic"));
    QFont nanum = saved_;
    nanum.setFamily(QStringLiteral("NanumGothic"));
    QApplication::setFont(nanum);
}

NanumFont::~NanumFont() {
    QApplication::setFont(saved_);
}
