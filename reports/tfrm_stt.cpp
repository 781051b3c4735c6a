#include "reports/tfrm_stt.h"

#include "core/session/user_info.h"
#include "reports/stat_page.h"
#include "reports/stat_pages.h"

#include <QTabWidget>

QPointer<TfrmSTT> frmSTT;

namespace {
bool storeLevel() {
    return g_UserInfo.StoreLevel == QLatin1String("1");
}
} // namespace

TfrmSTT::TfrmSTT(QWidget* owner) : ListWindow(QStringLiteral("frmSTT"), owner) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("frmSTT"));
    setWindowTitle(QStringLiteral("통계"));
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    pages()->setObjectName(QStringLiteral("cxPageControl1"));
    for (const statpages::PageDef& def : statpages::pages()) {
        ListPane* pane = addPane(paneSpec(def.index));
        pages_.at(size_t(def.index)) = new StatPage(def, pane);
    }
    // Store-level users see the store pages, everybody else the branch pages.
    for (StatPage* page : pages_)
        if (page->def().store == storeLevel())
            page->prepare();
    applyMenuRights();
    frmSTT = this;
}

ListPaneSpec TfrmSTT::paneSpec(int index) {
    const statpages::PageDef& def = statpages::pages().at(index);
    ListPaneSpec spec;
    spec.name = def.name;
    spec.caption = def.caption;
    const ProcSchema& schema = procSchema(def.proc);
    spec.call.proc = def.proc;
    spec.call.placeholders = schema.placeholders;
    // Each of the schema's inputs is read from the page by its name.
    for (const QString& input : schema.inputs)
        spec.call.values.append(
            ListValue::computed([this, index, input] { return page(index)->value(input); }).input(input));
    spec.call.dumpName = def.dumpName;
    spec.call.collected = true;
    spec.call.collectedNoData = def.noDataText;
    spec.rowRule.skipBelow = 2;
    spec.readRow = [this, index](const Row& row) { return page(index)->gridRow(row); };
    spec.grid = statpages::gridSpec(def.layout);
    spec.levelRule = [store = def.store](const QString&) { return store == storeLevel(); };
    return spec;
}

StatPage* TfrmSTT::currentPage() const {
    for (StatPage* page : pages_)
        if (page->pane() == currentPane())
            return page;
    return nullptr;
}

void TfrmSTT::proc_BranchRefresh() {
    // Every page keeps the scope chosen on it; the main window's branch does not override it.
}

void TfrmSTT::branchSelectionRefresh() {
    proc_BranchRefresh();
}
