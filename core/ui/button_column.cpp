/*
 * Draws a push button in the cells of a column and turns a left-button release on one into the
 * pressed signal. No widget exists per cell: paint only draws the look, and editorEvent does the
 * clicking.
 */
#include "core/ui/button_column.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

ButtonColumnDelegate::ButtonColumnDelegate(const QString& caption, QObject* parent)
    : QStyledItemDelegate(parent), caption_(caption) {}

void ButtonColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    Q_UNUSED(index);
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = caption_;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // An option may come without a widget; the application's style then draws the button.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool ButtonColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
            // The row becomes current only when the delegate's parent is the view. It does so
            // before the signal, so a slot that reads the view's current row finds the clicked
            // one.
            if (auto* view = qobject_cast<QAbstractItemView*>(parent()))
                view->setCurrentIndex(index);
            emit pressed(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
