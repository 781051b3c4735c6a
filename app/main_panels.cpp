// The main window's side panels: the branch selector, the received calls and the panels
// whose contents other subsystems load.
#include "core/session/branch_selector.h"
#include "core/session/program_end.h"
#include "core/text/date_text.h"
#include "core/ui/window_registry.h"
#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"
#include "core/files/log.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/text/phone_text.h"
#include "app/tfrm_main.h"
#include "admin/bulk_settings_panel.h"
#include "core/session/user_info.h"
#include "core/ui/board_frame_host.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

namespace {

GridColumn textColumn(const QString& caption, bool visible = true) {
    GridColumn c = GridColumn::text(caption);
    c.visible = visible;
    return c;
}

GridColumn moneyColumn(const QString& caption) {
    return GridColumn::money(caption);
}

GridColumn boolColumn(const QString& caption) {
    GridColumn c = GridColumn::text(caption, 60);
    c.alignment = Qt::AlignCenter;
    return c;
}

// A column list: text except the currency and Boolean captions named.
QList<GridColumn> columnsOf(const QStringList& captions, const QStringList& money = {},
                            const QStringList& flags = {}) {
    // Captions are matched by their text, money before flags: a caption in both lists becomes a
    // money column, one in neither plain text. A renamed caption has to be renamed in those lists
    // too.
    QList<GridColumn> columns;
    for (const QString& caption : captions)
        columns.append(money.contains(caption)   ? moneyColumn(caption)
                       : flags.contains(caption) ? boolColumn(caption)
                                                 : textColumn(caption));
    return columns;
}

} // namespace

void Tfrm_Main::setupSidePanels() {
    // One index names a panel throughout: its entry in this array, its page in sidePanelStack, its
    // tab, its place in the window registry and the kPanel constants that AdvTPTabTabLeftClick
    // switches on. Moving an entry therefore means moving the page in the form and the constant as
    // well.
    sidePanels = {{{advTPTPna1, panelCaption0, lockImage0, closeImage0},
                   {advTPTPna2, panelCaption1, lockImage1, closeImage1},
                   {advTPTPna3, panelCaption2, lockImage2, closeImage2},
                   {advTPTPna6, panelCaption3, lockImage3, closeImage3},
                   {AdvToolPanel1, panelCaption4, lockImage4, closeImage4},
                   {AdvToolPanel2, panelCaption5, lockImage5, closeImage5},
                   {AdvToolPanel3, panelCaption6, lockImage6, closeImage6},
                   {advPnlCidCall, panelCaption7, lockImage7, closeImage7}}};
    for (int i = 0; i < kSidePanels; ++i) {
        SidePanel& panel = sidePanels[size_t(i)];
        Q_ASSERT(sidePanelStack->widget(i) == panel.page);
        // A form cannot give a QTabBar its tabs: each panel's tab shows its caption.
        AdvTPTab->addTab(panel.caption->text());
        if (const SidePanelClass* registered = windowRegistry().sidePanel(i)) {
            panel.content = registered->create(panel.page);
            panel.page->layout()->addWidget(panel.content);
        }
        // Marker 0 while pinned open, marker 1 while not.
        connect(panel.lockImage, &QToolButton::clicked, this, [this, i](bool checked) {
            sidePanels[size_t(i)].locked = checked;
            sidePanels[size_t(i)].lockImage->setText(checked ? QStringLiteral("●") : QStringLiteral("○"));
        });
        connect(panel.closeImage, &QToolButton::clicked, this, [this, i] {
            SidePanel& p = sidePanels[size_t(i)];
            // Unpinning comes first because slidePanelClosed leaves a locked panel open.
            // setChecked does not emit clicked, so the lock button's own handler does not run and
            // the flag and the mark are set here by hand.
            p.locked = false;
            p.lockImage->setChecked(false);
            p.lockImage->setText(QStringLiteral("○"));
            slidePanelClosed(i);
        });
        panel.page->installEventFilter(this);
    }
    auto grid = [](QTableView* view, QList<GridColumn> columns) {
        auto* model = new GridModel(std::move(columns), view);
        setupGridView(view, model);
        return model;
    };
    // The hidden columns remain part of each record: a click on a row reads the branch code from
    // there though the grid does not show it.
    brListModel =
        grid(cxGridBrList,
             {textColumn(QStringLiteral("본사코드"), false), textColumn(QStringLiteral("총판명"), false),
              textColumn(QStringLiteral("지사코드"), false), textColumn(QStringLiteral("IMG")),
              textColumn(QStringLiteral("매장명")), textColumn(QStringLiteral("매장연락처"), false),
              textColumn(QStringLiteral("좌표_X"), false), textColumn(QStringLiteral("좌표_Y"), false),
              textColumn(QStringLiteral("콜센터코드"))});
    // Mouse and tooltip events of an item view arrive at its viewport, so the filter has to sit
    // there and not on the view.
    cxGridBrList->viewport()->installEventFilter(this);

    bankModel = grid(
        cxgVBank, columnsOf({QStringLiteral("입금일시"), QStringLiteral("입금자"), QStringLiteral("입금액")},
                            {QStringLiteral("입금액")}));
    shareCallModel =
        grid(cxShareCall,
             columnsOf({QStringLiteral("접수시간"), QStringLiteral("가맹점명"), QStringLiteral("상태")}));

    // The code combo follows the name combo by position, so both must hold the same branches in
    // the same order; proc_BrCombosReload fills them in pairs.
    connect(cboStAllChangeBrName, &QComboBox::currentIndexChanged, cboStAllChangeBrCode,
            &QComboBox::setCurrentIndex);
    // The bulk-settings panel takes over the page's branch combos and store grid.
    bulkPanel = new BulkSettingsPanel(cboStAllChangeBrName, cboStAllChangeBrCode, cxGridStOneParamChange,
                                      AdvToolPanel3);
    layAdvToolPanel3->addWidget(bulkPanel);

    cidUseModel =
        grid(cxGridCidUseList, columnsOf({QStringLiteral("전화시간"), QStringLiteral("발신번호"),
                                          QStringLiteral("수신번호"), QStringLiteral("서비스종류")}));

    // tabBarClicked also comes for the tab that is already current, so a click on it brings back a
    // stack that was hidden. The index is -1 when the click hits no tab.
    connect(AdvTPTab, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        sidePanelStack->setCurrentIndex(index);
        sidePanelStack->setVisible(true);
        AdvTPTabTabLeftClick(index);
    });
    connect(cxGridCidUseList, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!(QGuiApplication::mouseButtons() & Qt::RightButton))
            cxGridCidUseListCellDblClick(index.row());
    });
    // clicked does not tell the button, so left is passed; eventFilter has already swallowed the
    // right presses.
    connect(cxGridBrList, &QTableView::clicked, this,
            [this](const QModelIndex& index) { cxGridBrListCellClick(index.row(), Qt::LeftButton); });
}

// Leaves out panels whose content is missing or is not a SidePanelContent, because the cast gives
// null for both; callers can use each entry unchecked.
QList<SidePanelContent*> Tfrm_Main::sidePanelContents() const {
    QList<SidePanelContent*> contents;
    for (const SidePanel& panel : sidePanels)
        if (auto* content = dynamic_cast<SidePanelContent*>(panel.content))
            contents.append(content);
    return contents;
}

bool Tfrm_Main::sidePanelShown(int index) const {
    return AdvTPTab->isTabVisible(index);
}

bool Tfrm_Main::sidePanelOpen() const {
    return sidePanelStack->isVisible();
}

int Tfrm_Main::openSidePanel() const {
    return sidePanelOpen() ? sidePanelStack->currentIndex() : -1;
}

// A panel is hidden only when it is unpinned and is the page in front; for another index the open
// panel stays.
void Tfrm_Main::slidePanelClosed(int index) {
    if (sidePanels[size_t(index)].locked)
        return;
    if (sidePanelStack->currentIndex() == index)
        sidePanelStack->setVisible(false);
}

void Tfrm_Main::setupTestPanel() {
    PanelTestMessage->installEventFilter(this);
    lblTestMessage->installEventFilter(this);
}

// Returning false passes the event on to the widget, returning true ends it here.
bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
    // The test-server notice is dragged with any mouse button.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == PanelTestMessage || watched->parent() == PanelTestMessage)) {
        // dragFrom is the distance from the panel's corner to the cursor, and each move subtracts
        // it again. A press at (500, 300) on a panel at (100, 50) stores (400, 250); a move to
        // (520, 310) then puts the panel at (120, 60).
        auto* press = static_cast<QMouseEvent*>(event);
        PanelTestMessage->setProperty("dragFrom",
                                      press->globalPosition().toPoint() - PanelTestMessage->pos());
        return false;
    }
    if (event->type() == QEvent::MouseMove &&
        (watched == PanelTestMessage || watched->parent() == PanelTestMessage)) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() != Qt::NoButton)
            PanelTestMessage->move(move->globalPosition().toPoint() -
                                   PanelTestMessage->property("dragFrom").toPoint());
        return false;
    }
    // The two corner images sit 40 and 20 pixels from the panel's right edge.
    if (event->type() == QEvent::Resize)
        for (SidePanel& panel : sidePanels)
            if (watched == panel.page) {
                panel.lockImage->setGeometry(panel.page->width() - 40, 2, 18, 18);
                panel.closeImage->setGeometry(panel.page->width() - 20, 2, 18, 18);
            }
    if (event->type() == QEvent::ToolTip && watched == cxGridBrList->viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = cxGridBrList->indexAt(help->pos());
        // Away from the name column the text is emptied, or the hint of the last branch would keep
        // showing.
        cxGridBrList->setToolTip(index.isValid() && index.column() == kSelName
                                     ? cxGridBrListColumn5GetCellHint(index.row())
                                     : QString());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == cxGridBrList->viewport()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton)
            return true; // a right click selects nothing and applies nothing
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_Main::SetLeftMenuGrid() {
    try {
        brListModel->clear();
        shareCallModel->clear();
        // BusinessDate takes mm for the month, but Qt reads mm as minutes, so the parse needs MM.
        const QDate day =
            QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
        cxDateEdit2->setDate(day);
        for (SidePanelContent* content : sidePanelContents())
            content->resetPanel(day);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[SetLeftMenuGrid]Error : ") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

// A panel's content that a feature folder registered loads itself; the others have none yet.
void Tfrm_Main::loadSidePanel(int index) {
    if (auto* content = dynamic_cast<SidePanelContent*>(sidePanels[size_t(index)].content))
        content->loadPanel();
}

void Tfrm_Main::AdvTPTabTabLeftClick(int index) {
    // The branch list is filled by pnl_Set, not by opening its tab; the return also skips the
    // width nudge below.
    if (index == kPanelBranch)
        return;
    try {
        switch (index) {
        case kPanelRiders:
        case kPanelBranchCalls:
        case kPanelStoreCalls:
            loadSidePanel(index);
            break;
        case kPanelBulkSettings:
            bulkPanel->proc_BranchSettingLoad();
            break;
        case kPanelReceivedCalls:
            fillReceivedCalls();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[AdvTPTabLEFTCLick]:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
    // A one-pixel nudge of the open width forces the panel to lay itself out again.
    QWidget* page = sidePanels[size_t(index)].page;
    // An unset Tag reads as 0, so a page's first click narrows the stack by one and the next
    // widens it again: 300, 299, 300. Tag belongs to the page, so each page undoes its own nudge
    // and the width does not drift.
    const int tag = page->property("Tag").toInt();
    if (tag < 6) {
        sidePanelStack->setFixedWidth(sidePanelStack->width() - 1);
        page->setProperty("Tag", 10);
    } else {
        sidePanelStack->setFixedWidth(sidePanelStack->width() + 1);
        page->setProperty("Tag", 0);
    }
}

void Tfrm_Main::fillReceivedCalls() {
    // The list is built anew from g_RecentLog at every opening. word1 goes under the calling
    // number and word0 under the dialled one; cxGridCidUseListCellDblClick reads the fields by
    // these positions, so the order must hold.
    cidUseModel->clear();
    QList<QStringList> rows;
    for (const TRecentEvent& e : g_RecentLog)
        if (!e.word1.isEmpty())
            rows.append({e.time, FormatPhoneNumber(e.word1), FormatPhoneNumber(e.word0), e.word2});
    cidUseModel->setRecords(rows);
    cidUseModel->sort(0, Qt::DescendingOrder);
    // Record 0 is the first log entry kept, and the descending sort can have moved it, so its view
    // row is looked up. With no rows there is nothing to select.
    if (!rows.isEmpty())
        cxGridCidUseList->setCurrentIndex(cidUseModel->index(cidUseModel->rowOfRecord(0), 0));
}

void Tfrm_Main::pnl_Set() {
    try {
        // Repainting is off while the rows are replaced; both the normal path and the handler must
        // switch it on, or the grid would stay frozen.
        cxGridBrList->setUpdatesEnabled(false);
        brListModel->setRecords(buildBranchSelectorRows(g_UserInfo.UserType));
        cxGridBrList->setUpdatesEnabled(true);
    } catch (const std::exception& e) {
        cxGridBrList->setUpdatesEnabled(true);
        ShowMessageBox(QStringLiteral("frmMain[pnl_Set]1:LeftMenu생성:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
    // New rows come with no branch chosen, so the previous selection is dropped, also after a
    // failure.
    g_SelBrNo.HdCode.clear();
    g_SelBrNo.BrCode.clear();
    g_SelBrNo.CallCenterCode.clear();
}

QString Tfrm_Main::cxGridBrListColumn5GetCellHint(int row) const {
    // A view row and a record number can differ once the grid is sorted; a negative record means
    // that the row has none.
    const int record = brListModel->recordOfRow(row);
    return record < 0 ? QString() : branchSelectorHint(brListModel->record(record));
}

void Tfrm_Main::cxGridBrListCellClick(int row, Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return;
    const int record = brListModel->recordOfRow(row);
    if (record < 0)
        return;
    try {
        const QStringList values = brListModel->record(record);
        // The selection is applied before the refresh because refreshForBranchSelection receives
        // only the window and no branch.
        applyBranchSelection(values);
        proc_ActiveWindowRefresh();
        slidePanelClosed(kPanelBranch);
        proc_stab_ref();
        // The combos follow the branch table one to one; the bulk-settings ones have "전체" first.
        const QString code = values.value(kSelBrCode);
        // An empty code, or one missing from the combo, ends at index 0, which is the "전체" entry.
        const int allIndex = code.isEmpty() ? -1 : cboStAllChangeBrCode->findText(code);
        for (SidePanelContent* content : sidePanelContents())
            content->branchSelected(code);
        cboStAllChangeBrName->setCurrentIndex(allIndex >= 0 ? allIndex : 0);
        cboStAllChangeBrCode->setCurrentIndex(allIndex >= 0 ? allIndex : 0);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[cxGridBrList]:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

void Tfrm_Main::proc_ActiveWindowRefresh() {
    if (mdiArea->subWindowList().isEmpty())
        return;
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active && active->widget())
        refreshForBranchSelection(active->widget());
}

void Tfrm_Main::proc_BrCombosReload() {
    cboStAllChangeBrName->clear();
    cboStAllChangeBrCode->clear();
    cboStAllChangeBrName->addItem(QStringLiteral("전체"));
    cboStAllChangeBrCode->addItem(QStringLiteral("전체"));
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i) {
        const QString code = g_BranchList.text(i, BranchSchema::BrCode);
        // A code seen before is left out of both combos, which keeps their positions equal: codes
        // 10, 11, 10 give "전체", 10, 11.
        if (cboStAllChangeBrCode->findText(code) >= 0)
            continue;
        cboStAllChangeBrName->addItem(g_BranchList.text(i, BranchSchema::BrName));
        cboStAllChangeBrCode->addItem(code);
    }
    for (QComboBox* c : {cboStAllChangeBrName, cboStAllChangeBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
    for (SidePanelContent* content : sidePanelContents())
        content->reloadBranches();
}

namespace {

// The numbers steer the double click: 5 goes to showCallingRider, 3 and 4 are closed to store
// users, and 2 takes every other word, an empty one included.
int receivedCallKind(const QString& word) {
    if (word == QStringLiteral("주문"))
        return 1;
    if (word == QStringLiteral("퀵"))
        return 3;
    if (word == QStringLiteral("배달가맹점고객"))
        return 4;
    if (word == QStringLiteral("기사"))
        return 5;
    return 2;
}

} // namespace

void Tfrm_Main::cxGridCidUseListCellDblClick(int row) {
    const int record = cidUseModel->recordOfRow(row);
    BoardFrameHost* board = host<BoardFrameHost>();
    if (record < 0 || !board)
        return;
    const QStringList& call = cidUseModel->record(record);
    // The grid's numbers went through FormatPhoneNumber, and the board gets them without hyphens.
    const QString calling = QString(call.value(1)).remove(QLatin1Char('-'));
    const QString dialled = QString(call.value(2)).remove(QLatin1Char('-'));
    const int kind = receivedCallKind(call.value(3));
    if (kind == 5) {
        board->showCallingRider(calling);
        return;
    }
    // Store users open orders only for kinds 1 and 2; kind 5 has already been dealt with above.
    const bool store = g_UserInfo.storeUser();
    if (store && kind > 2)
        return;
    // With every order window busy the board says so and no open window is touched.
    const bool busy = !board->hasFreeOrderWindow();
    // The free window is asked for before this click, because the click itself may take the last
    // one and a later answer would then be busy although an order was opened.
    cxBtnJoinClick();
    if (!busy)
        board->fillOpenedOrderFromCall(kind, calling, dialled);
}
