#include "core/ui/tab_order.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QChildEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

bool takesTab(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) != 0; }

// The widgets of the area that Tab stops at, outermost only.
QList<QWidget*> controlsOf(QWidget* area) {
    QList<QWidget*> controls;
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (widget->isWindow() || !takesTab(widget))
            continue;
        bool inner = false;
        for (const QWidget* up = widget->parentWidget(); up && up != area && !inner; up = up->parentWidget())
            inner = takesTab(up);
        if (!inner)
            controls.append(widget);
    }
    return controls;
}

struct Placed {
    QWidget* widget;
    QRect rect; // in the area
};

// Two controls stand in one row when each one's top lies above the other's middle.
bool oneRow(const QRect& a, const QRect& b) { return b.top() < a.center().y() && a.top() < b.center().y(); }

QList<QWidget*> readingOrder(QWidget* area) {
    QList<Placed> placed;
    for (QWidget* widget : controlsOf(area))
        placed.append({widget, QRect(widget->mapTo(area, QPoint(0, 0)), widget->size())});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });
    QList<QWidget*> order;
    while (!placed.isEmpty()) {
        const QRect first = placed.first().rect;
        QList<Placed> row{placed.takeFirst()};
        for (auto it = placed.begin(); it != placed.end();) {
            if (oneRow(first, it->rect)) {
                row.append(*it);
                it = placed.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(row.begin(), row.end(),
                         [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
        for (const Placed& p : row)
            order.append(p.widget);
    }
    return order;
}

bool canTakeFocus(const QWidget* control) {
    return control->isEnabled() && control->isVisibleTo(control->window());
}

// The first or the last section of the header that is shown, as a logical index; -1 for none.
int endSection(const QHeaderView* header, bool last) {
    const int count = header->count();
    for (int i = 0; i < count; ++i) {
        const int logical = header->logicalIndex(last ? count - 1 - i : i);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

// Whether Tab (next) or Shift+Tab from the current cell would wrap round the view.
bool atTheEnd(const QAbstractItemView* view, bool next) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return true;
    const auto* table = qobject_cast<const QTableView*>(view);
    if (!table)
        return true;
    return current.row() == endSection(table->verticalHeader(), next) &&
           current.column() == endSection(table->horizontalHeader(), next);
}

class TabLeavesAtTheEnds : public QObject {
public:
    explicit TabLeavesAtTheEnds(QAbstractItemView* view) : QObject(view), view_(view) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_->viewport() && event->type() == QEvent::ChildAdded) {
            watchEditor(static_cast<QChildEvent*>(event)->child());
            return QObject::eventFilter(watched, event);
        }
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!plain || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return QObject::eventFilter(watched, event);
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool end = atTheEnd(view_, next);
        if (watched == view_) {
            // Without cell navigation the view passes the key on to its form's order.
            view_->setTabKeyNavigation(!end);
        } else if (end) {
            leaveFromEditor(static_cast<QWidget*>(watched), *key);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A cell's editor: the view's delegate takes its Tab for the next cell, round to the first
    // after the last. The delegate watches the editor once the view has set it up, and the
    // filter installed last is asked first, so this one comes after it.
    void watchEditor(QObject* child) {
        QPointer<QObject> editor(child);
        QTimer::singleShot(0, this, [this, editor] {
            if (editor && editor->isWidgetType())
                editor->installEventFilter(this);
        });
    }
    // At the last cell (the first for Shift+Tab) the editor keeps what was typed and closes,
    // and the key goes on from the view as if no editor had been open.
    void leaveFromEditor(QWidget* editor, const QKeyEvent& key) {
        if (QAbstractItemDelegate* delegate = view_->itemDelegateForIndex(view_->currentIndex())) {
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        view_->setFocus(Qt::TabFocusReason);
        QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers());
        QCoreApplication::sendEvent(view_, &again);
    }

    QAbstractItemView* view_;
};

} // namespace

void LetTabLeaveAtTheEnds(QAbstractItemView* view) { new TabLeavesAtTheEnds(view); }

QList<QWidget*> ControlsAsSeen(const QList<QWidget*>& areas) {
    QList<QWidget*> order;
    for (QWidget* area : areas)
        order += readingOrder(area);
    return order;
}

QWidget* NextControlAsSeen(const QList<QWidget*>& areas, const QWidget* from, bool next) {
    const QList<QWidget*> order = ControlsAsSeen(areas);
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size() && at < 0; ++i)
        if (order.at(i) == from || (from && order.at(i)->isAncestorOf(from)))
            at = i;
    if (at < 0)
        return nullptr;
    const qsizetype count = order.size();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* control = order.at(((next ? at + step : at - step) % count + count) % count);
        if (canTakeFocus(control))
            return control;
    }
    return nullptr;
}

void LetMemosPassTab(QWidget* area) {
    for (QPlainTextEdit* memo : area->findChildren<QPlainTextEdit*>())
        memo->setTabChangesFocus(true);
    for (QTextEdit* memo : area->findChildren<QTextEdit*>())
        memo->setTabChangesFocus(true);
}
