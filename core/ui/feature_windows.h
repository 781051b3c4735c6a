#pragma once
// The main window's table of the window classes of the other subsystems: the ones it and
// its start-up sequence create, open as MDI children, reload after a re-sync, refresh for
// a branch selection and close at shut-down. Through it the main window and the program
// entry reach every feature window by class name or Tag without a feature header.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct FeatureWindowClass {
    // How the main window finds an open MDI child of the class again.
    enum class Key { Reference, Caption, Name };

    QString className; // "Tfrm_WOR"
    int tag = 0;       // set on every window the table creates; 0: the class carries none
    bool mdi = false;  // shown as an MDI child of the main window
    Key key = Key::Reference;
    QString keyText;                                // the caption, or the component name, that Key compares
    std::function<QWidget*(QWidget* owner)> create; // also sets the class's global reference
    std::function<QWidget*()> instance;             // the global reference; null once the window is gone
    std::function<void(QWidget* window)> branchRefresh; // empty: a branch selection changes nothing
};

const QList<FeatureWindowClass>& featureWindowClasses();
const FeatureWindowClass* featureWindowClass(const QString& className);
const FeatureWindowClass* featureWindowClassByTag(int tag);

// Creates a window of the class with its Tag (owner as the original's owner: the main
// window, or none); null for a class that is not in the table.
QWidget* createFeatureWindow(const QString& className, QWidget* owner);
// The window of the class that exists now, or null.
QWidget* featureWindow(const QString& className);
// True when the widget of an MDI child is a window of the class: its caption compared
// exactly or its component name compared without regard to case, as the class's key says.
bool isFeatureWindow(const QString& className, const QWidget* widget);

// The branch selector's refresh of the active MDI child, chosen by the child's Tag.
void refreshForBranchSelection(QWidget* activeWindow);
// After the re-sync download: the reload routine of each of these windows that exists, in
// the re-sync's order (store users get the store combos of the customer window).
void reloadAfterResync();
// The standing and feature windows the close sequence closes after the MDI children, each
// only when it exists, in that order.
QStringList shutdownCloseOrder();
void closeWindowsAtShutdown();
