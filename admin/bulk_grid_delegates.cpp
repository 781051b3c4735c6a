/*
 * Supplies two kinds of in-cell editing for a table view. The radio pair draws both choices from
 * the cell's edit value and writes a new value straight to the model on a mouse release. The
 * choice list follows the usual delegate cycle, in which the view creates a combo, fills it from
 * the model and writes the chosen text back.
 */
#include "admin/bulk_grid_delegates.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

RadioPairDelegate::RadioPairDelegate(QStringList captions, QStringList values, QObject* parent)
    : QStyledItemDelegate(parent), captions_(std::move(captions)), values_(std::move(values)) {}

void RadioPairDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString value = index.data(Qt::EditRole).toString();
    const int half = option.rect.width() / 2;
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton radio;
        radio.rect = QRect(option.rect.left() + i * half, option.rect.top(), half, option.rect.height());
        radio.text = captions_.value(i);
        // A value equal to neither stored text leaves both radios off.
        radio.state = QStyle::State_Enabled | (value == values_.value(i) ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_RadioButton, &radio, painter);
    }
}

bool RadioPairDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() != Qt::LeftButton)
        return false;
    // The split matches the one in paint: for a cell starting at 100 and 120 wide, x 159 picks the
    // first value and x 160 the second.
    const bool second = release->position().x() >= option.rect.left() + option.rect.width() / 2;
    model->setData(index, values_.value(second ? 1 : 0), Qt::EditRole);
    return true;
}

ChoiceListDelegate::ChoiceListDelegate(QStringList choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QWidget* ChoiceListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->addItems(choices_);
    return combo;
}

void ChoiceListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A text missing from the choices selects nothing new, so the combo stays on its first entry.
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
}

void ChoiceListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}
