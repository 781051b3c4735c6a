#include "app/tfrm_main.h"

#include "app/order_history.h"
#include "admin/store_work_status.h"

#include "core/files/daily_log.h"
#include "core/session/branch_selector.h"
#include "core/session/program_end.h"
#include "core/ui/feature_window.h"
#include "core/ui/mdi_child.h"
#include "core/ui/vcl_color_qt.h"
#include "core/ui/web_browser.h"
#include "core/ui/window_registry.h"
#include "core/grid/grid_export.h"
#include "core/grid/grid_model.h"
#include "core/ui/combo_fillers.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/files/log.h"
#include "core/session/login.h"
#include "app/close_sequence.h"
#include "app/web_window.h"
#include "core/session/session.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "app/message_poll.h"
#include "core/session/object_tag.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "core/settings/startup_settings.h"
#include "core/ui/tfrm_initialization.h"
#include "core/session/user_info.h"
#include "goods/tfrm_gds.h"
#include "devices/tfrm_set.h"
#include "core/ui/board_frame_host.h"
#include "platform/desktop_open.h"
#include "reports/tfrm_lon.h"
#include "reports/tfrm_sel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

QPointer<Tfrm_Main> frm_Main;

namespace {

const QString kRemoteSupportPage = QStringLiteral("https://support.velmor.co.kr/remote");
const QString kWorkbookNotOpened =
    QStringLiteral("엑셀 파일을 열 수 있는 프로그램이 없습니다.\r\n파일은 다음 위치에 저장되었습니다.\r\n");


// A toolbar keeps its widgets through actions: showing or hiding goes through the action.
void setToolVisible(QToolBar* bar, QWidget* widget, bool visible) {
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == widget) {
            action->setVisible(visible);
            return;
        }
    widget->setVisible(visible);
}

} // namespace

Tfrm_Main::Tfrm_Main(QWidget* parent) : QMainWindow(parent) {
    frm_Main = this;
    setupUi(this);
    // A closed window hands the focus back to the one the user had before it (the board under
    // the notice page), not to whichever window was created first.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    keepKeysThroughSwitches(mdiArea);
    // A window larger than the area (the sale screen, drawn for 1600 pixels) scrolls in it;
    // without scroll bars the area would take every window's size as its own least size and
    // hold the main window wider than a smaller screen.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setupToolbar();
    setupMenuCommands();
    setupSidePanels();
    setupStatusBar();
    setupTestPanel();
    prepareWebSurface(this);
    tmrMsg = new QTimer(this);
    tmrMsg->setObjectName(QStringLiteral("tmrMsg"));
    connect(tmrMsg, &QTimer::timeout, this, &tmrMsgTimer);
    connectSession();
    installGridSeams();
    FormCreate();
}

Tfrm_Main::~Tfrm_Main() {
    setGridSaveDialog(nullptr);
    setGridFileOpener(nullptr);
}

void Tfrm_Main::connectSession() {
    Session& s = session();
    connect(&s, &Session::requestStarting, this, [this] { statusPanels[4]->clear(); });
    connect(&s, &Session::linkLost, tmrMsg, &QTimer::stop);
    connect(&s, &Session::loggingOut, tmrMsg, &QTimer::stop);
    connect(&s, &Session::mainMalformedReply, tmrMsg, &QTimer::stop);
    connect(&s, &Session::loggedIn, this, &Tfrm_Main::Proc_Statubar);
    connect(&s, &Session::menuVersionStored, this, [this] { proc_MenuVersion(2); });
}

void Tfrm_Main::installGridSeams() {
    setGridSaveDialog([this](const QString& defaultName, quintptr) {
        // SaveDialog1: a name typed without an extension is saved as ".xls"; the export
        // itself asks before it replaces a file.
        QFileDialog dialog(this, QString(), defaultName, QStringLiteral("*.xls"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("xls"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });
    setGridFileOpener([](const QString& path, quintptr) {
        // Without a spreadsheet program the file is still there: say where.
        if (!OpenWithDesktop(QUrl::fromLocalFile(path)))
            ShowMessageBox(kWorkbookNotOpened + QDir::toNativeSeparators(path), kBoxInfo);
    });
}

// The switch lives in the toolbar, whose action both shows it and lets it be pressed.
void Tfrm_Main::showStoreSwitchPanel(bool visible) {
    for (QAction* action : AdvToolBar1->actions())
        if (AdvToolBar1->widgetForAction(action) == pnlRefuse)
            action->setEnabled(visible);
    setToolVisible(AdvToolBar1, pnlRefuse, visible);
}

void Tfrm_Main::btnBusinessClick() {
    if (!proc_StoreWorkStatus(QStringLiteral("Y")))
        return;
    btnBusiness->setVisible(false);
    btnRest->setVisible(true);
}

void Tfrm_Main::btnRestClick() {
    if (!proc_StoreWorkStatus(QStringLiteral("N")))
        return;
    btnRest->setVisible(false);
    btnBusiness->setVisible(true);
}

void Tfrm_Main::riderBoardLoad() { loadSidePanel(kPanelRiders); }

void Tfrm_Main::orderBoardButtons(bool show) { proc_OrderBoardButtons(show); }

void Tfrm_Main::gridFontSize() { proc_GridFontSize(); }

int Tfrm_Main::sidePanelTabWidth() const { return AdvTPTab->width(); }

void Tfrm_Main::setStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < kStatusPanels)
        statusPanels[size_t(panel)]->setText(text);
}

void Tfrm_Main::setStatusColour(int panel, qint32 vclColour) {
    if (panel < 0 || panel >= kStatusPanels)
        return;
    // A style sheet, as the panel colours of the store levels are painted, so the last one wins.
    const QColor colour = vclColorToQColor(vclColour);
    statusPanels[size_t(panel)]->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

void Tfrm_Main::stopMessagePoll() { tmrMsg->stop(); }

void Tfrm_Main::restartMessagePoll() {
    if (!tmrMsg->isActive())
        tmrMsg->start(kMessagePollMs);
}

void Tfrm_Main::refreshStoreFeeStatus() { proc_stab_ref(); }

void Tfrm_Main::setCidButtonEnabled(bool enabled) { btnMainCidConn->setEnabled(enabled); }

void Tfrm_Main::orderHistoryLoad(const QString& orderNo, const QString& acceptTime) {
    proc_OrderHistoryLoad(orderNo, acceptTime);
}

int Tfrm_Main::toolBarHeight() const { return AdvToolBar1->height(); }

void Tfrm_Main::showNoticeWindow() { btnMainNoticeClick(); }

void Tfrm_Main::freeSharedLists() {
    ClearMasterData();
    g_MenuOkList.clear();
    g_MenuNoList.clear();
    g_FavoriteList.clear();
}

void Tfrm_Main::setupToolbar() {
    auto clicked = [this](QAbstractButton* b, auto&& handler) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    clicked(btnMainNotice, [this] {
        proc_OrderBoardButtons(false);
        try {
            btnMainNoticeClick();
        } catch (const std::exception& e) {
            ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]:") + QString::fromUtf8(e.what()),
                           kBoxInfo);
        }
    });
    clicked(btnMainOrder, [this] {
        proc_OrderBoardButtons(true);
        if (BoardFrameHost* board = host<BoardFrameHost>()) {
            board->hideHint();
            showOrderBoard();
        }
    });
    const QString info = kBoxInfo;
    const QString error = kBoxError;
    clicked(btnMainCompany, [=, this] {
        toolbarOpen(QStringLiteral("TfrmCMP"), true, false, QStringLiteral("frmMain[btnMainCompanyClick]:"),
                    info);
    });
    clicked(btnMainWorker, [=, this] {
        toolbarOpen(QStringLiteral("Tfrm_WOR"), true, true, QStringLiteral("frmMain[btnMainWorker]:"), info);
    });
    clicked(btnMainUser, [=, this] {
        toolbarOpen(QStringLiteral("Tfrm_USR"), true, true, QStringLiteral("frmMain[btnMainUser]Error:"),
                    error);
    });
    clicked(btnMainCustomer, [=, this] {
        toolbarOpen(QStringLiteral("Tfrm_CUT"), true, true,
                    QStringLiteral("frmMain[btnMainCustomerClick]Error:"), error);
    });
    clicked(btnMainGoods, [=, this] {
        toolbarOpen(QStringLiteral("TfrmGDS"), true, true, QStringLiteral("frmMain[btnMainGoodsClick]Error:"),
                    error);
    });
    clicked(btnMainSales, [=, this] {
        toolbarOpen(QStringLiteral("TfrmSEL"), true, true, QStringLiteral("frmMain[btnMainSalesClick]Error:"),
                    error);
    });
    clicked(btnMainLocalSet, [this] { btnMainLocalSetClick(); });
    clicked(btnMainCidConn, [] {
        if (CallerIdHost* callerId = host<CallerIdHost>())
            callerId->connectNow();
    });
    clicked(btnMainStatistics, [=, this] {
        toolbarOpen(QStringLiteral("TfrmSTT"), false, true,
                    QStringLiteral("frmMain[btnMainStatisticsClick]:"), info);
    });
    clicked(btnMainRemote, [this] { btnMainRemoteClick(); });
    clicked(btnMainSetInit, [this] { btnMainSetInitClick(); });
    clicked(ButtonMainLoan, [=, this] {
        toolbarOpen(QStringLiteral("TfrmLON"), true, true, QStringLiteral("frmMain[btnMainLoanClick]Error:"),
                    error);
    });

    clicked(cxBtnSearch, [this] { cxBtnSearchClick(); });
    clicked(cxBtnJoin, [this] { cxBtnJoinClick(); });
    clicked(cxButton17, [this] { cxButton17Click(); });
    clicked(suiImageButton1, [this] { suiImageButton1Click(); });
    clicked(suiBtnPrint, [this] { suiBtnPrintClick(); });
    clicked(btnBusiness, [this] { btnBusinessClick(); });
    clicked(btnRest, [this] { btnRestClick(); });
    btnBusiness->setVisible(false);
    // The board's buttons are hidden by narrowing them to nothing; shown, they take the
    // widths of the form again.
    boardButtonWidths_ = {{{cxBtnSearch, cxBtnSearch->maximumWidth()},
                           {cxButton17, cxButton17->maximumWidth()},
                           {suiImageButton1, suiImageButton1->maximumWidth()},
                           {btnBusiness, btnBusiness->maximumWidth()},
                           {suiBtnPrint, suiBtnPrint->maximumWidth()},
                           {btnRest, btnRest->maximumWidth()}}};
}

// A toolbar button that registered menu commands name opens its window as before and drops
// down those commands; the menu runs them as Proc_Menu_Click does for any screen.
void Tfrm_Main::setupMenuCommands() {
    for (QToolButton* button : AdvToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QList<MenuCommand> commands = windowRegistry().menuCommandsOf(button->objectName());
        if (commands.isEmpty())
            continue;
        auto* menu = new QMenu(button);
        for (const MenuCommand& command : commands) {
            QAction* item = menu->addAction(command.caption);
            // Who may see an item is known only after the login: asked at each opening.
            if (command.offered)
                connect(menu, &QMenu::aboutToShow, item, [item, offered = command.offered] {
                    item->setVisible(offered());
                });
            if (command.code.isEmpty()) {
                connect(item, &QAction::triggered, this, command.routine);
                continue;
            }
            const QString code = command.code;
            connect(item, &QAction::triggered, this, [this, code] { Proc_Menu_Click(code); });
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// uic lays the status bar's labels out as its children but leaves them out of the bar's
// own row, which only QStatusBar::addWidget fills; they go there in the form's order.
void Tfrm_Main::setupStatusBar() {
    const QList<QLabel*> panels = sbar_Message->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    Q_ASSERT(panels.size() == kStatusPanels);
    for (int i = 0; i < kStatusPanels && i < panels.size(); ++i) {
        sbar_Message->addWidget(panels.at(i));
        statusPanels[size_t(i)] = panels.at(i);
    }
    // The panels' designed widths add up to some 1,500 pixels: on a smaller screen the last
    // panels are cut at the window's edge, each keeping its width, rather than the bar holding
    // the main window wider than the screen.
    sbar_Message->setMinimumWidth(1);
}

// Each refresh rewrites panels, mostly with what they showed (a request empties panel 4, the
// store charge writes it again). A panel free to take its text's height made the bar lay
// itself out and draw all twelve for every text; fixed at the height the bar's row gave it at
// the window's first showing (its width is the designed one already), a new text draws its
// own panel alone.
void Tfrm_Main::fixStatusPanelHeights() {
    if (QLayout* bar = sbar_Message->layout())
        bar->activate();
    for (QLabel* panel : statusPanels)
        if (!panel->isHidden() && panel->height() > 0)
            panel->setFixedHeight(panel->height());
}

QString Tfrm_Main::statusPanelText(int index) const {
    return statusPanels[size_t(index)]->text();
}

// Finds the open MDI child of a class: by its key, or for the order board by its reference.
QMdiSubWindow* Tfrm_Main::findSubWindow(const QString& className) const {
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (sub->widget() && isFeatureWindow(className, sub->widget()))
            return sub;
    return nullptr;
}

QWidget* Tfrm_Main::showFeatureWindow(const QString& className) {
    if (QMdiSubWindow* sub = findSubWindow(className)) {
        sub->showNormal();
        mdiArea->setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    QWidget* window = createFeatureWindow(className, this);
    if (!window)
        return nullptr;
    if (FeatureWindow* feature = featureWindowOf(window))
        feature->applyMenuRights();
    QMdiSubWindow* sub = mdiChildOf(mdiArea, window);
    sub->showMaximized();
    mdiArea->setActiveSubWindow(sub);
    return window;
}

QWidget* Tfrm_Main::openFeatureWindow(const QString& className) {
    return showFeatureWindow(className);
}

void Tfrm_Main::toolbarOpen(const QString& className, bool hideBoardButtons, bool hideHint,
                            const QString& failureText, const QString& category) {
    try {
        if (hideBoardButtons)
            proc_OrderBoardButtons(false);
        BoardFrameHost* board = host<BoardFrameHost>();
        if (hideHint && board)
            board->hideHint();
        showFeatureWindow(className);
    } catch (const std::exception& e) {
        ShowMessageBox(failureText + QString::fromUtf8(e.what()), category);
    }
    QApplication::restoreOverrideCursor();
}

void Tfrm_Main::btnMainLocalSetClick() {
    // The local settings' page rule holds at every opening, not only the first.
    if (FeatureWindow* settings = featureWindowOf(showFeatureWindow(QStringLiteral("Tfrm_SET"))))
        settings->applyMenuRights();
}

void Tfrm_Main::btnMainRemoteClick() {
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QDesktopServices::openUrl(QUrl(kRemoteSupportPage));
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]Error: ") +
                           QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

namespace {

// Brings forward the page of that object name in the window's page controls, unless the
// user's rights hide its tab.
void showPage(QWidget* window, const QString& pageName) {
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->objectName() == pageName) {
                if (pages->isTabVisible(i) && pages->isTabEnabled(i))
                    pages->setCurrentIndex(i);
                return;
            }
}

// Brings forward the page at that index of the window's (outermost) page control; an index
// the control does not have, or a page the user's rights hide, is left alone.
void showPageAt(QWidget* window, int index) {
    QTabWidget* pages = window->findChild<QTabWidget*>();
    if (pages && index < pages->count() && pages->isTabVisible(index) && pages->isTabEnabled(index))
        pages->setCurrentIndex(index);
}

} // namespace

void Tfrm_Main::Proc_Menu_Click(const QString& menuCode) {
    if (const MenuCommand* found = windowRegistry().menuCommand(menuCode)) {
        // The routine may register or replace commands; the command is copied first.
        const MenuCommand command = *found;
        try {
            if (!command.className.isEmpty()) {
                QWidget* window = showFeatureWindow(command.className);
                if (window && command.opened)
                    command.opened(window);
                else if (window && !command.page.isEmpty())
                    showPage(window, command.page);
                if (window && command.pageIndex >= 0)
                    showPageAt(window, command.pageIndex);
            } else if (command.routine) {
                command.routine();
            }
        } catch (const std::exception& e) {
            ShowMessageBox(QStringLiteral("frmMain[Proc_Menu_Click]:") + QString::fromUtf8(e.what()),
                           kBoxInfo);
        }
        return;
    }
    // Any other code opens the window its toolbar button opens: the code's first two digits
    // name the area.
    static const QList<std::pair<QString, QToolButton* Tfrm_Main::*>> areas = {
        {QStringLiteral("02"), &Tfrm_Main::btnMainOrder},
        {QStringLiteral("03"), &Tfrm_Main::btnMainCompany},
        {QStringLiteral("04"), &Tfrm_Main::btnMainWorker},
        {QStringLiteral("05"), &Tfrm_Main::btnMainUser},
        {QStringLiteral("06"), &Tfrm_Main::btnMainCustomer},
        {QStringLiteral("07"), &Tfrm_Main::btnMainGoods},
        {QStringLiteral("08"), &Tfrm_Main::btnMainSales},
        {QStringLiteral("09"), &Tfrm_Main::btnMainStatistics},
        {QStringLiteral("10"), &Tfrm_Main::ButtonMainLoan},
    };
    for (const auto& [prefix, member] : areas)
        if (menuCode.startsWith(prefix)) {
            QToolButton* button = this->*member;
            if (button->isVisible() && button->isEnabled())
                button->click();
            return;
        }
}

void Tfrm_Main::proc_UserPermission() {
    try {
        const bool store = g_UserInfo.storeUser();
        btnMainCompany->setEnabled(!store);
        setToolVisible(AdvToolBar1, ButtonMainLoan,
                       store ? g_StoreCardServiceFlag == QLatin1String("Y") : menuRight(96));
        const int level = g_UserInfo.level(20);
        setToolVisible(AdvToolBar1, btnMainUser, !(level >= 20 && level <= 22));
        AdvTPTab->setVisible(false);
        btnMainWorker->setEnabled(true);
        for (int i = 0; i < kPanelReceivedCalls; ++i)
            AdvTPTab->setTabVisible(i, false);
        const bool notStoreLevel = !isStoreLevel(g_UserInfo.UserType);
        AdvTPTab->setTabVisible(kPanelRiders, !store);
        AdvTPTab->setTabVisible(kPanelBranch, notStoreLevel);
        AdvTPTab->setTabVisible(kPanelStoreCalls, menuRight(94));
        if (notStoreLevel) {
            AdvTPTab->setTabVisible(kPanelBulkSettings, true);
            AdvTPTab->setTabVisible(kPanelBranchCalls, menuRight(93));
        }
        AdvTPTab->setVisible(true);
        if (g_UserInfo.UserType == QLatin1String("70"))
            btnMainCompany->setEnabled(true);
        if (BoardFrameHost* board = host<BoardFrameHost>())
            board->applyPermissions();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("frmMain[proc_UserPermission]:") + QString::fromUtf8(e.what()));
    }
}

void Tfrm_Main::Proc_Statubar() {
    try {
        statusPanels[6]->setText(g_UserInfo.UserId);
        const int level = g_UserInfo.level(0);
        statusPanels[7]->setText(levelName(QString::number(level)));
        if (level == 31 || level == 32)
            statusPanels[4]->setText(QStringLiteral("가상계좌:") + BranchVAccountByCode(g_UserInfo.BrCode));
        statusPanels[8]->setText(g_UserInfo.HdCode);
        statusPanels[9]->setText(g_UserInfo.BrCode);
        statusPanels[10]->setText(g_UserInfo.CallCenterCode);
        if (!g_CidExtension.isEmpty())
            statusPanels[11]->setText(QLatin1Char('[') + g_CidExtension +
                                      QLatin1Char(']'));
        if (isVisible())
            proc_stab_ref();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMAIN[Proc_Statubar]예외처리 발생:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

void Tfrm_Main::proc_stab_ref() {
    QString cash;
    proc_stab_ref(cash);
}

void Tfrm_Main::proc_stab_ref(QString& cash) {
    try {
        StoreChargeInfo info;
        if (requestStoreCharge(cash, info)) {
            for (int i = 0; i < info.panels.size() && i < kStatusPanels; ++i)
                statusPanels[size_t(i)]->setText(info.panels.at(i));
            applyPanelColours(info.storeLevel, info.delayAlert, info.surchargeAlert);
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("frmMain[proc_stab_ref]Error:") + QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
}

void Tfrm_Main::setToolbarButtonVisible(QWidget* button, bool visible) {
    setToolVisible(AdvToolBar1, button, visible);
}

bool Tfrm_Main::toolbarButtonShown(QWidget* button) const {
    for (QAction* action : AdvToolBar1->actions())
        if (AdvToolBar1->widgetForAction(action) == button)
            return action->isVisible();
    return !button->isHidden();
}

void Tfrm_Main::applyPanelColours(bool storeLevel, bool delayAlert, bool surchargeAlert) {
    auto paint = [](QLabel* panel, bool alert) {
        // Orange with black bold text for an alert, dark grey with white text otherwise.
        panel->setStyleSheet(
            alert ? QStringLiteral("background-color: rgb(255,152,0); color: black; font-weight: bold;")
                  : QStringLiteral("background-color: rgb(65,65,65); color: white;"));
    };
    if (!storeLevel) {
        statusPanels[5]->setStyleSheet(QString());
        statusPanels[6]->setStyleSheet(QString());
        return;
    }
    paint(statusPanels[5], delayAlert);
    paint(statusPanels[6], surchargeAlert);
}

void Tfrm_Main::proc_DownloadRun(const QString& stepFlags) {
    RunInitialization(this, stepFlags);
}

void Tfrm_Main::btnMainSetInitClick() {
    hide();
    proc_DownloadRun(QStringLiteral("1111111111"));
    reloadAfterResync();
    // The goods window's two selector quartets are refilled here, as the goods window's own
    // creation fills them.
    if (frmGDS) {
        FillHdBrCombos(frmGDS->ComboStoreArrayHdCode, frmGDS->ComboStoreArrayHdName,
                       frmGDS->ComboStoreArrayBrCode, frmGDS->ComboStoreArrayBrName, QStringLiteral("N"),
                       QStringLiteral("N"));
        FillHdBrCombos(frmGDS->comboStoreGoodsHdCode, frmGDS->comboStoreGoodsHdName,
                       frmGDS->comboStoreGoodsBrCode, frmGDS->comboStoreGoodsBrName, QStringLiteral("N"),
                       QStringLiteral("N"));
    }
    show();
}

void Tfrm_Main::proc_OrderBoardButtons(bool show) {
    for (const auto& [button, width] : boardButtonWidths_)
        button->setFixedWidth(show ? width : 0);
    for (const auto& [button, width] : boardButtonWidths_)
        button->repaint();
}

void Tfrm_Main::cxBtnSearchClick() {
    if (BoardFrameHost* board = host<BoardFrameHost>())
        board->search();
}

void Tfrm_Main::cxBtnJoinClick() {
    BoardFrameHost* board = host<BoardFrameHost>();
    if (!board)
        return;
    board->accept();
    showOrderBoard();
    proc_OrderBoardButtons(true);
}

void Tfrm_Main::cxButton17Click() {
    if (BoardFrameHost* board = host<BoardFrameHost>())
        board->editFocusedOrder();
}

void Tfrm_Main::suiBtnPrintClick() {
    if (BoardFrameHost* board = host<BoardFrameHost>())
        board->printFocusedOrder();
}

void Tfrm_Main::suiImageButton1Click() {
    if (QWidget* printer = featureWindow(QStringLiteral("Tfrm_PRT")))
        printer->show();
}

void Tfrm_Main::proc_GridFontSize() {
    if (g_UserInfo.UserType != QLatin1String("40"))
        return;
    int size = 9, height = 24;
    if (g_StartupSettings.fontSize == 1) {
        size = 12;
        height = 35;
    } else if (g_StartupSettings.fontSize == 2) {
        size = 15;
        height = 45;
    }
    if (BoardFrameHost* board = host<BoardFrameHost>())
        board->setGridFontSize(size, height);
}

void Tfrm_Main::proc_MenuVersion(int kind) {
    if (!g_IniFile)
        return;
    if (kind == 2)
        g_IniFile->WriteString(QStringLiteral("USER"), QStringLiteral("MENU_VER"), g_UserInfo.MenuVer);
    else
        g_IniFile->ReadString(QStringLiteral("USER"), QStringLiteral("MENU_VER"), QStringLiteral("0"));
}

void Tfrm_Main::showOrderBoard() {
    BoardFrameHost* host = ::host<BoardFrameHost>();
    QWidget* board = host ? host->boardWindow() : nullptr;
    if (!board)
        return;
    QMdiSubWindow* sub = lastingMdiChildOf(mdiArea, board);
    board->show();
    sub->showMaximized();
    mdiArea->setActiveSubWindow(sub);
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
