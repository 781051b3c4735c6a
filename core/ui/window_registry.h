#pragma once
// The window classes of the feature folders, registered by each folder at start
// (registerRiderWindows(WindowRegistry&) and the like, called by the program shell), and the
// short menu commands that open them. Through it the main window, the start-up and the
// close sequence create, find, refresh and close every feature window by class name or Tag
// without a feature header.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QDate;
class QWidget;

struct FeatureWindowClass {
    // How the main window finds an open MDI child of the class again.
    enum class Key { Reference, Caption, Name };

    QString className; // "Tfrm_WOR"
    int tag = 0;       // set on every window the registry creates; 0: the class carries none
    bool mdi = false;  // shown as an MDI child of the main window
    Key key = Key::Reference;
    QString keyText;                                // the caption, or the component name, that Key compares
    std::function<QWidget*(QWidget* owner)> create; // also sets the class's global reference
    std::function<QWidget*()> instance;             // the global reference; null once the window is gone
};

// A short menu code ("402", "1201") and what it opens: a window class of the registry with
// one of its pages, or a routine of the folder that registered it. With a toolbar button's
// name, the command is also an item of that button's drop-down menu.
struct MenuCommand {
    QString code;
    QString caption;        // the drop-down item's text
    QString className;      // opened through the registry; empty when routine is set
    QString page;           // object name of the page to bring forward; may be empty
    int pageIndex = -1;     // or the index of the page in the window's page control; -1: none
    std::function<void()> routine;
    QString toolbarButton;  // "btnMainWorker"; empty: reached by code only
    // Run on the class's window once it is shown, in place of bringing page forward.
    std::function<void(QWidget* window)> opened;
    // Whether the drop-down offers the item to the user logged in now; empty: always.
    std::function<bool()> offered;
};

// The content of a side panel of the main window that a feature folder provides (the
// board's rider and call-status panels, the administration's bulk settings): the main
// window creates it into the panel's page and loads it when the panel's tab is clicked.
class SidePanelContent {
public:
    virtual ~SidePanelContent() = default;
    virtual void loadPanel() = 0;
    // The main window is created: dates start at the business day.
    virtual void resetPanel([[maybe_unused]] const QDate& businessDay) {}
    // The branch table was downloaded: selectors built on it are filled again.
    virtual void reloadBranches() {}
    // The branch selector picked a row; brCode is empty for a distributor or "all" row.
    virtual void branchSelected([[maybe_unused]] const QString& brCode) {}
};

struct SidePanelClass {
    int index = -1; // the panel's place on the main window's side tab
    std::function<QWidget*(QWidget* page)> create;
};

class WindowRegistry {
public:
    void add(FeatureWindowClass windowClass);
    void addMenuCommand(MenuCommand command);
    void addSidePanel(SidePanelClass panel);

    const QList<FeatureWindowClass>& classes() const { return classes_; }
    const FeatureWindowClass* find(const QString& className) const;
    const FeatureWindowClass* findByTag(int tag) const;
    const MenuCommand* menuCommand(const QString& code) const;
    QList<MenuCommand> menuCommandsOf(const QString& toolbarButton) const;
    const SidePanelClass* sidePanel(int index) const;
    void clear();

private:
    QList<FeatureWindowClass> classes_;
    QList<MenuCommand> commands_;
    QList<SidePanelClass> sidePanels_;
};

// The program's one registry.
WindowRegistry& windowRegistry();

// A class whose windows set a global reference of their own when created (the system's
// frm_XXX pointers) and carry the Tag.
template <class Window>
FeatureWindowClass windowClass(const char* className, QPointer<Window>& reference, int tag = 0) {
    FeatureWindowClass c;
    c.className = QString::fromLatin1(className);
    c.tag = tag;
    c.create = [tag](QWidget* owner) -> QWidget* {
        auto* window = new Window(owner);
        if (tag != 0)
            window->setProperty("Tag", tag);
        return window;
    };
    c.instance = [&reference]() -> QWidget* { return reference.data(); };
    return c;
}

// One C++ class behind several of the system's window classes that differ only in data (the
// rider group windows, say): each registered name creates the class with its own table of
// differences and keeps its own global reference. The table must outlive the registry.
template <class Window, class Config>
FeatureWindowClass configuredWindowClass(const char* className, QPointer<Window>& reference, const Config& config,
                                         int tag = 0) {
    FeatureWindowClass c;
    c.className = QString::fromLatin1(className);
    c.tag = tag;
    const Config* table = &config;
    c.create = [tag, table, &reference](QWidget* owner) -> QWidget* {
        auto* window = new Window(*table, owner);
        reference = window;
        if (tag != 0)
            window->setProperty("Tag", tag);
        return window;
    };
    c.instance = [&reference]() -> QWidget* { return reference.data(); };
    return c;
}

template <class Window>
FeatureWindowClass mdiWindowClass(const char* className, QPointer<Window>& reference, int tag,
                                  FeatureWindowClass::Key key, const QString& keyText) {
    FeatureWindowClass c = windowClass(className, reference, tag);
    c.mdi = true;
    c.key = key;
    c.keyText = keyText;
    return c;
}

const QList<FeatureWindowClass>& featureWindowClasses();
const FeatureWindowClass* featureWindowClass(const QString& className);
const FeatureWindowClass* featureWindowClassByTag(int tag);

// Creates a window of the class with its Tag (owner as the original's owner: the main
// window, or none); null for a class that is not registered.
QWidget* createFeatureWindow(const QString& className, QWidget* owner);
// The window of the class that exists now, or null.
QWidget* featureWindow(const QString& className);
// True when the widget of an MDI child is a window of the class: its caption compared
// exactly or its component name compared without regard to case, as the class's key says.
bool isFeatureWindow(const QString& className, const QWidget* widget);

// The branch selector's refresh of the active MDI child, chosen by the child's Tag.
void refreshForBranchSelection(QWidget* activeWindow);
// After the re-sync download: the reload of each of these windows that exists, in the
// re-sync's order.
QStringList resyncReloadOrder();
void reloadAfterResync();
// The standing and feature windows the close sequence closes after the MDI children, each
// only when it exists, in that order.
QStringList shutdownCloseOrder();
void closeWindowsAtShutdown();
