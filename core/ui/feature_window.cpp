/*
 * Null-tolerant helpers that reach a widget's feature side by dynamic cast and show or pick its
 * tab pages.
 */
#include "core/ui/feature_window.h"

#include <QTabWidget>
#include <QWidget>

FeatureWindow* featureWindowOf(QWidget* widget) { return dynamic_cast<FeatureWindow*>(widget); }

void setPageVisible(QTabWidget* pages, QWidget* page, bool visible) {
    const int i = pages ? pages->indexOf(page) : -1;
    if (i >= 0)
        pages->setTabVisible(i, visible);
}

void firstVisiblePage(QTabWidget* pages, int lastIndex) {
    if (!pages)
        return;
    // With 3 pages, -1 gives 2 and 7 is cut to 2.
    const int last = lastIndex < 0 ? pages->count() - 1 : qMin(lastIndex, pages->count() - 1);
    for (int i = 0; i <= last; ++i)
        if (pages->isTabVisible(i)) {
            pages->setCurrentIndex(i);
            return;
        }
}
