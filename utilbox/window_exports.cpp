// Window routines of the utility library: the host's own top-level windows and MDI children.
#include "utilbox/utilbox.h"

#include "core/ui/vcl_color_qt.h"
#include "utilbox/exported_text.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

using namespace utilbox;

namespace {

// Since listed titles are cut to this length, a wanted title of 256 characters or more can never
// match a row in GetAllWinHandle.
constexpr int kTitleCharacters = 255;
constexpr int kFirstElement = 1;
constexpr int kLastElement = 26;
constexpr int32_t kNoRgb = -20;

// Top-level widgets in the order their windows were made (the closest to the window chain).
QList<QWidget*> topLevelWindows() {
    QList<QWidget*> out;
    // The cast also fails for a plain QCoreApplication, which has no widgets, so such a host gets
    // an empty list.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return out;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    // The outer loop sets the order; a widget that has no native window yet has a null handle,
    // matches nothing and is left out.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        for (QWidget* w : widgets)
            if (w->windowHandle() == window)
                out.append(w);
    return out;
}

QMdiArea* mdiAreaOf(QWidget* mainWindow) {
    if (auto* area = qobject_cast<QMdiArea*>(mainWindow))
        return area;
    return mainWindow ? mainWindow->findChild<QMdiArea*>() : nullptr;
}

// Either the form's object name or the sub-window's own may match; an empty name matches a child
// whose form is unnamed or absent.
bool namedLike(const QMdiSubWindow* sub, const QString& name) {
    const QString form = sub->widget() ? sub->widget()->objectName() : QString();
    return form.compare(name, Qt::CaseInsensitive) == 0 ||
           (!sub->objectName().isEmpty() && sub->objectName().compare(name, Qt::CaseInsensitive) == 0);
}

} // namespace

extern "C" {

QWidget* GetAllWinHandle(const char* title, QListWidget* listBox) {
    if (!listBox)
        return nullptr;
    listBox->clear();
    // The rows are written through the model and read back below as items, text and pointer
    // together.
    GetAllWindows(listBox->model());
    const QString wanted = argText(title);
    for (int row = 0; row < listBox->count(); ++row) {
        const QListWidgetItem* item = listBox->item(row);
        if (item->text() != wanted)
            continue;
        // The row holds a bare address that nothing clears when the window dies; it is used here
        // right after the listing.
        auto* window = reinterpret_cast<QWidget*>(item->data(Qt::UserRole).value<quintptr>());
        window->showNormal();
        return window;
    }
    return nullptr;
}

void GetAllWindows(QAbstractItemModel* list) {
    for (QWidget* window : topLevelWindows())
        GetAllWindowsProc(window, list);
}

void GetAllWindowsProc(QWidget* window, QAbstractItemModel* list) {
    if (!window || !list)
        return;
    const QString title = window->windowTitle().left(kTitleCharacters);
    if (title.isEmpty() || !window->isVisible())
        return;
    // A model without columns would give an invalid index below, and the row would stay blank.
    if (list->columnCount() == 0 && !list->insertColumn(0))
        return;
    const int row = list->rowCount();
    if (!list->insertRow(row))
        return;
    const QModelIndex index = list->index(row, 0);
    list->setData(index, title, Qt::DisplayRole);
    list->setData(index, QVariant::fromValue(quintptr(window)), Qt::UserRole);
}

// The checks run in order: element 30 answers 1 even with clNone, while element 5 with clNone
// answers -20 even without a QApplication.
int32_t SetWindowsColor(int32_t element, int32_t color) {
    if (element < kFirstElement || element > kLastElement)
        return 1;
    const QColor rgb = vclColorToQColor(color);
    if (!rgb.isValid())
        return kNoRgb;
    const auto slot = systemColorSlot(element);
    if (!slot || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    // Changing a copy of the current palette keeps the other roles as they are.
    QPalette palette = QApplication::palette();
    palette.setColor(slot->group, slot->role, rgb);
    QApplication::setPalette(palette);
    return 1;
}

bool ExistFrom(const char* name, QWidget* mainWindow) {
    QMdiArea* area = mdiAreaOf(mainWindow);
    if (!area)
        return false;
    const QString wanted = argText(name);
    // With equal names, the child created first wins, whatever the stacking order.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!namedLike(sub, wanted))
            continue;
        // Only a minimised child is restored, so a maximised one keeps its size.
        if (sub->isMinimized())
            sub->showNormal();
        area->setActiveSubWindow(sub);
        sub->raise();
        return true;
    }
    return false;
}

} // extern "C"
