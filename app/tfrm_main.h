#pragma once
// The main window: the MDI frame with the feature toolbar, the board's toolbar buttons,
// the side-panel tab on the left and the twelve-panel status bar. Its first showing runs
// the start-up: settings, login, download, permissions, the board and the standing windows.
#include "core/session/hosts.h"
#include "core/ui/notice_window_host.h"
#include "ui_tfrm_main.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <utility>

class GridModel;
class PhotoUploader;
class QMdiSubWindow;
class QTimer;
class SidePanelContent;
class BulkSettingsPanel;

// One sliding panel of the side-panel tab.
struct SidePanel {
    QWidget* page = nullptr;
    QLabel* caption = nullptr;         // also the text of the panel's tab
    QToolButton* lockImage = nullptr;  // pins the panel open
    QToolButton* closeImage = nullptr; // unpins and slides it closed
    QWidget* content = nullptr;        // what a feature folder registered for the panel, if any
    bool locked = false;
};

class Tfrm_Main : public QMainWindow, public Ui::Tfrm_Main, public MainWindowHost, public NoticeWindowHost {
    Q_OBJECT
public:
    static constexpr int kStatusPanels = 12;
    static constexpr int kSidePanels = 8;
    enum SidePanelIndex {
        kPanelBranch = 0,
        kPanelRiders = 1,
        kPanelBranchCalls = 2,
        kPanelStoreCalls = 3,
        kPanelTransfers = 4,
        kPanelSharedCalls = 5,
        kPanelBulkSettings = 6,
        kPanelReceivedCalls = 7
    };

    explicit Tfrm_Main(QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // What core and the board ask of the main window.
    void showStoreSwitchPanel(bool visible) override;
    void riderBoardLoad() override;
    void orderBoardButtons(bool show) override;
    void gridFontSize() override;
    int sidePanelTabWidth() const override;
    void setStatusText(int panel, const QString& text) override;
    void setStatusColour(int panel, qint32 vclColour) override;
    void stopMessagePoll() override;
    void restartMessagePoll() override;
    void refreshStoreFeeStatus() override;
    void setCidButtonEnabled(bool enabled) override;
    void orderHistoryLoad(const QString& orderNo, const QString& acceptTime) override;
    int toolBarHeight() const override;
    void showNoticeWindow() override;
    // The lists and caches the main window's creation made, freed by the close sequence.
    void freeSharedLists();

    // Start-up.
    bool Proc_Initialization();
    bool proc_LoginFlow();
    static void proc_UserInfoClear();
    void proc_DownloadRun(const QString& stepFlags);

    // Frame.
    void proc_UserPermission();
    void Proc_Statubar();
    void SetLeftMenuGrid();
    void proc_OrderBoardButtons(bool show);
    void proc_GridFontSize();
    void proc_MenuVersion(int kind);
    void proc_BrCombosReload();
    void AdvTPTabTabLeftClick(int index);
    void btnMainSetInitClick();
    void cxBtnSearchClick();
    void cxBtnJoinClick();
    void cxButton17Click();
    void suiBtnPrintClick();
    void suiImageButton1Click();
    // The store user's own open and rest switch: the pressed button gives way to the other.
    void btnBusinessClick();
    void btnRestClick();
    // Opens the window of a feature class from the toolbar, or brings the open one to the front.
    QWidget* openFeatureWindow(const QString& className);
    // Screens ask for a window by menu code: a registered short code opens its window and
    // page or runs its routine; any other code opens the window of its area's toolbar button.
    void Proc_Menu_Click(const QString& menuCode);

    // Branch selector.
    void pnl_Set();
    void cxGridBrListCellClick(int row, Qt::MouseButton button = Qt::LeftButton);
    QString cxGridBrListColumn5GetCellHint(int row) const;
    void proc_ActiveWindowRefresh();
    void proc_stab_ref(QString& cash);
    void proc_stab_ref();

    // Side panels.
    bool sidePanelShown(int index) const;
    bool sidePanelOpen() const;
    int openSidePanel() const;
    void slidePanelClosed(int index);
    // A call of the received-calls panel opened again: a new order for its number, or the
    // rider's card for a rider's call.
    void cxGridCidUseListCellDblClick(int row);
    // The content a feature folder registered for the panel, or null.
    QWidget* sidePanelContent(int index) const { return sidePanels[size_t(index)].content; }
    QString statusPanelText(int index) const;
    void setToolbarButtonVisible(QWidget* button, bool visible);
    bool toolbarButtonShown(QWidget* button) const;
    QLabel* statusPanel(int index) const { return statusPanels[size_t(index)]; }

    std::array<SidePanel, kSidePanels> sidePanels;
    GridModel* brListModel;
    GridModel* bankModel;
    GridModel* shareCallModel;
    BulkSettingsPanel* bulkPanel;
    GridModel* cidUseModel;

    QTimer* tmrMsg;
    PhotoUploader* photoUploader;
    bool StartedOnce = false; // the once-only flag of the first showing

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void fitRestoredFrame();
    void fitFrameInto(const QRect& wanted, int refitsLeft);
    // A window just restored from maximised is fitted to the work area once the window manager
    // gives it its restored size.
    bool restoreFitPending_ = false;
    QSize maximisedSize_;
    static constexpr int kRestoredFrameRefits = 3;
    static constexpr int kRestoredFrameWaitMs = 300;
    void setupToolbar();
    void setupMenuCommands();
    void setupStatusBar();
    void fixStatusPanelHeights();
    void setupSidePanels();
    void setupTestPanel();
    void prepareFolders();
    void createAuxiliaryWindows();
    void createStandingWindows();
    bool createGuarded(const QString& className, const QString& failureText);
    void showOrderBoard();
    void startWebStep(void (*step)());
    void connectSession();
    void installGridSeams();
    void loadSidePanel(int index);
    QList<SidePanelContent*> sidePanelContents() const;
    void fillReceivedCalls();
    QMdiSubWindow* findSubWindow(const QString& className) const;
    QWidget* showFeatureWindow(const QString& className);
    void toolbarOpen(const QString& className, bool hideBoardButtons, bool hideHint,
                     const QString& failureText, const QString& category);
    void btnMainLocalSetClick();
    void btnMainRemoteClick();
    void applyPanelColours(bool storeLevel, bool delayAlert, bool surchargeAlert);

    std::array<QLabel*, kStatusPanels> statusPanels{};
    bool statusPanelsFixed_ = false;
    // The board's toolbar buttons with the widths the form gives them while shown.
    std::array<std::pair<QPushButton*, int>, 6> boardButtonWidths_{};
    HostRegistration<MainWindowHost> mainHost_{this};
    HostRegistration<NoticeWindowHost> noticeHost_{this};
};

extern QPointer<Tfrm_Main> frm_Main;
