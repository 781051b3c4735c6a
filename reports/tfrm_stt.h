#pragma once
// The statistics window: branch and store figures by day, month, hour and weekday, one
// page of the list kit each; branch pages for users above store level, store pages for
// store-level users.
#include "core/ui/list_window.h"

#include <QPointer>
#include <array>

class StatPage;

class TfrmSTT : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmSTT(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    // The pages' lists are filled once, at creation; a re-sync leaves them as chosen.
    void reloadAfterResync() override {}

    // The branch hook of the main window; the pages keep their own scope.
    void proc_BranchRefresh();

    StatPage* page(int index) const { return pages_.at(size_t(index)); }
    // The page whose tab is shown.
    StatPage* currentPage() const;

private:
    ListPaneSpec paneSpec(int index);

    std::array<StatPage*, 8> pages_{};
};

extern QPointer<TfrmSTT> frmSTT;
