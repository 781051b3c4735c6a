#include "core/ui/mdi_child.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QMdiSubWindow* mdiChildOf(QMdiArea* area, QWidget* window) {
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() == window)
            return sub;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    window->show();
    return sub;
}

void showMdiChild(QMdiArea* area, QWidget* window) {
    if (!area) {
        window->show();
        window->raise();
        return;
    }
    QMdiSubWindow* sub = mdiChildOf(area, window);
    sub->show();
    area->setActiveSubWindow(sub);
    sub->raise();
}
