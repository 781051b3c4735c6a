/*
 * Keeps the program's window classes, menu commands and side panels, and finds, creates, refreshes
 * and closes windows through them. The free functions all work on the one registry and reach a
 * window through its class's create and instance functions, so a class has to be added before its
 * windows can be found. Lookups hand out pointers into the registry's lists: use them at once,
 * since a later add or clear can leave them dangling.
 */
#include "core/ui/window_registry.h"

#include "core/session/object_tag.h"
#include "core/ui/feature_window.h"

#include <QWidget>

// A name registered again replaces the earlier class in its place, so the order of the list, which
// decides between equal tags, stays the same.
void WindowRegistry::add(FeatureWindowClass windowClass) {
    for (FeatureWindowClass& c : classes_)
        if (c.className == windowClass.className) {
            c = std::move(windowClass);
            return;
        }
    classes_.append(std::move(windowClass));
}

void WindowRegistry::addMenuCommand(MenuCommand command) {
    // Only commands with a code replace one another; those without are all kept, since an empty
    // code identifies nothing.
    for (MenuCommand& c : commands_)
        if (!command.code.isEmpty() && c.code == command.code) {
            c = std::move(command);
            return;
        }
    commands_.append(std::move(command));
}

const FeatureWindowClass* WindowRegistry::find(const QString& className) const {
    for (const FeatureWindowClass& c : classes_)
        if (c.className == className)
            return &c;
    return nullptr;
}

// Zero means no Tag and would otherwise match the first class without one. Where classes share a
// Tag, the first registered wins.
const FeatureWindowClass* WindowRegistry::findByTag(int tag) const {
    if (tag == 0)
        return nullptr;
    for (const FeatureWindowClass& c : classes_)
        if (c.tag == tag)
            return &c;
    return nullptr;
}

const MenuCommand* WindowRegistry::menuCommand(const QString& code) const {
    // Without this, an empty code would find the first command registered without one.
    if (code.isEmpty())
        return nullptr;
    for (const MenuCommand& c : commands_)
        if (c.code == code)
            return &c;
    return nullptr;
}

// Copies in the order of registration, which later changes to the registry do not touch. The
// offered condition is not asked here, so the list includes items it would hold back.
QList<MenuCommand> WindowRegistry::menuCommandsOf(const QString& toolbarButton) const {
    QList<MenuCommand> items;
    for (const MenuCommand& c : commands_)
        if (!toolbarButton.isEmpty() && c.toolbarButton == toolbarButton)
            items.append(c);
    return items;
}

// The index is the panel's identity: a second panel with the same index takes the first one's
// place.
void WindowRegistry::addSidePanel(SidePanelClass panel) {
    for (SidePanelClass& p : sidePanels_)
        if (p.index == panel.index) {
            p = std::move(panel);
            return;
        }
    sidePanels_.append(std::move(panel));
}

const SidePanelClass* WindowRegistry::sidePanel(int index) const {
    for (const SidePanelClass& p : sidePanels_)
        if (p.index == index)
            return &p;
    return nullptr;
}

// Forgets the registrations only; windows already created stay open, but can no longer be found by
// class name.
void WindowRegistry::clear() {
    classes_.clear();
    commands_.clear();
    sidePanels_.clear();
}

WindowRegistry& windowRegistry() {
    // Built at the first call, so registration does not depend on the order in which global
    // objects are initialised.
    static WindowRegistry registry;
    return registry;
}

const QList<FeatureWindowClass>& featureWindowClasses() { return windowRegistry().classes(); }

const FeatureWindowClass* featureWindowClass(const QString& className) { return windowRegistry().find(className); }

const FeatureWindowClass* featureWindowClassByTag(int tag) { return windowRegistry().findByTag(tag); }

QWidget* createFeatureWindow(const QString& className, QWidget* owner) {
    const FeatureWindowClass* c = featureWindowClass(className);
    // A registered class must have create set, as calling an empty std::function throws;
    // featureWindow needs instance in the same way.
    return c ? c->create(owner) : nullptr;
}

QWidget* featureWindow(const QString& className) {
    const FeatureWindowClass* c = featureWindowClass(className);
    return c ? c->instance() : nullptr;
}

bool isFeatureWindow(const QString& className, const QWidget* widget) {
    const FeatureWindowClass* c = featureWindowClass(className);
    if (!c || !widget)
        return false;
    // Caption and name are read from the widget as it is now, so a window whose title has changed
    // no longer matches a Caption key. Those two keys can match several windows, a Reference key
    // just the one the class refers to.
    switch (c->key) {
    case FeatureWindowClass::Key::Caption:
        return widget->windowTitle() == c->keyText;
    case FeatureWindowClass::Key::Name:
        return widget->objectName().compare(c->keyText, Qt::CaseInsensitive) == 0;
    case FeatureWindowClass::Key::Reference:
        return widget == c->instance();
    }
    return false;
}

void refreshForBranchSelection(QWidget* activeWindow) {
    // The Tag decides, as it always has: a window whose Tag names another class is left alone.
    // A class configured from a shared C++ class is known by its window, not its C++ name.
    const FeatureWindowClass* c = activeWindow ? featureWindowClassByTag(tagOf(activeWindow)) : nullptr;
    // The null test comes first because c is null whenever activeWindow is, and the rest reads
    // both. A C++ class shared by several registered names fails the name test, so the class's own
    // reference decides; an empty instance function must not be called.
    if (!c || (c->className != QLatin1String(activeWindow->metaObject()->className()) &&
               !(c->instance && c->instance() == activeWindow)))
        return;
    if (FeatureWindow* window = featureWindowOf(activeWindow))
        window->branchSelectionRefresh();
}

// A name that is not registered or has no window now is passed over, so the list may name more
// than is open.
QStringList resyncReloadOrder() {
    return {QStringLiteral("Tfrm_CMPN02"), QStringLiteral("Tfrm_CMPN04"), QStringLiteral("Tfrm_CMPN18"),
            QStringLiteral("Tfrm_COM01"),  QStringLiteral("Tfrm_CUT"),    QStringLiteral("Tfrm_CUT10"),
            QStringLiteral("TfrmGDS"),     QStringLiteral("TfrmJON019"),  QStringLiteral("TfrmSEL"),
            QStringLiteral("TfrmSEL20"),   QStringLiteral("Tfrm_USR"),    QStringLiteral("Tfrm_USR10"),
            QStringLiteral("Tfrm_WOR"),    QStringLiteral("Tfrm_WOR01"),  QStringLiteral("Tfrm_WOR11"),
            QStringLiteral("Tfrm_WOR12"),  QStringLiteral("Tfrm_WOR13"),  QStringLiteral("Tfrm_WOR15")};
}

void reloadAfterResync() {
    for (const QString& className : resyncReloadOrder())
        if (FeatureWindow* window = featureWindowOf(featureWindow(className)))
            window->reloadAfterResync();
}

QStringList shutdownCloseOrder() {
    return {QStringLiteral("Tfrm_JON07"), QStringLiteral("Tfrm_JON02"), QStringLiteral("Tfrm_JON31"),
            QStringLiteral("Tfrm_MSG01"), QStringLiteral("Tfrm_MSG02"), QStringLiteral("Tfrm_COM02"),
            QStringLiteral("Tfrm_SMS01"), QStringLiteral("Tfrm_SMS06"), QStringLiteral("Tfrm_WOR01"),
            QStringLiteral("Tfrm_WOR16"), QStringLiteral("Tfrm_PRT"),   QStringLiteral("TfrmSEL"),
            QStringLiteral("TfrmSel01"),  QStringLiteral("TfrmGDS"),    QStringLiteral("TfrmCID01"),
            QStringLiteral("Tfrm_CUT"),   QStringLiteral("Tfrm_WEB"),   QStringLiteral("TfrmSTT")};
}

void closeWindowsAtShutdown() {
    for (const QString& className : shutdownCloseOrder())
        if (QWidget* window = featureWindow(className))
            window->close();
}
