#pragma once
// The main window's toolbar windows, as the road tests open them: the button, the window's
// class, and the window a click brought up.
#include "app/tfrm_main.h"
#include "core/ui/window_registry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

struct ToolbarWindow {
    const char* button;
    const char* className;
};

// Left to right as the toolbar shows them.
inline const ToolbarWindow kToolbarWindows[] = {
    {"btnMainNotice", "Tfrm_WEB"},    {"btnMainOrder", "Tfrm_JON03"}, {"btnMainCompany", "TfrmCMP"},
    {"btnMainWorker", "Tfrm_WOR"},    {"btnMainUser", "Tfrm_USR"},    {"btnMainCustomer", "Tfrm_CUT"},
    {"btnMainGoods", "TfrmGDS"},      {"btnMainSales", "TfrmSEL"},    {"btnMainLocalSet", "Tfrm_SET"},
    {"btnMainStatistics", "TfrmSTT"}, {"ButtonMainLoan", "TfrmLON"},
};

// The window a toolbar click brought up: an MDI class's active child, else the class's own.
inline QWidget* shownToolbarWindow(const char* className) {
    const FeatureWindowClass* c = featureWindowClass(QString::fromLatin1(className));
    if (c && !c->mdi)
        return featureWindow(c->className);
    QMdiSubWindow* active = frm_Main->mdiArea->activeSubWindow();
    return active ? active->widget() : nullptr;
}
