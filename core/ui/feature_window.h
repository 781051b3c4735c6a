#pragma once
// What every feature window answers to, whether it is a page of the main window or a
// dialog of its own: the branch selection, the re-sync's reload and the user's rights.
// A window mixes it in beside its Qt base (QWidget or QDialog) and its form:
//     class Tfrm_WOR : public QWidget, public Ui::Tfrm_WOR, public FeatureWindow
class QTabWidget;
class QWidget;

class FeatureWindow {
public:
    virtual ~FeatureWindow() = default;

    // The main window's branch selector picked a branch while this window was active.
    virtual void branchSelectionRefresh() {}
    // The re-sync downloaded the master data again; combos built on it are refilled.
    virtual void reloadAfterResync() {}
    // Run once when the main window creates the window: which pages the user may see.
    virtual void applyMenuRights() {}
};

// The window's FeatureWindow side, or null for any other widget.
FeatureWindow* featureWindowOf(QWidget* widget);

// Page helpers of the rights rules.
void setPageVisible(QTabWidget* pages, QWidget* page, bool visible);
// Shows the first page whose tab is visible, looking no further than lastIndex (-1: all).
void firstVisiblePage(QTabWidget* pages, int lastIndex = -1);
