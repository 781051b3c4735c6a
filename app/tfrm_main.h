#pragma once
// The main window: the MDI frame with the feature toolbar, the board's toolbar buttons,
// the side-panel tab on the left and the twelve-panel status bar. Its first showing runs
// the start-up: settings, login, download, permissions, the board and the standing windows.
#include "core/session/hosts.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class GridModel;
class PhotoUploader;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;

// One sliding panel of the side-panel tab.
struct SidePanel {
    QWidget* page = nullptr;
    QToolButton* lockImage = nullptr;  // pins the panel open
    QToolButton* closeImage = nullptr; // unpins and slides it closed
    bool locked = false;
};

class Tfrm_Main : public QMainWindow, public MainWindowHost {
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
    // Opens the window of a feature class from the toolbar, or brings the open one to the front.
    QWidget* openFeatureWindow(const QString& className);
    // Screens ask for a window by menu code; the same window and page as the toolbar's.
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
    QString statusPanelText(int index) const;
    void setToolbarButtonVisible(QWidget* button, bool visible);
    bool toolbarButtonShown(QWidget* button) const;
    QLabel* statusPanel(int index) const { return statusPanels[size_t(index)]; }

    QMdiArea* mdiArea;
    QToolBar* AdvToolBar1;
    QToolButton* btnMainNotice;
    QToolButton* btnMainOrder;
    QToolButton* btnMainCompany;
    QToolButton* btnMainWorker;
    QToolButton* btnMainUser;
    QToolButton* btnMainCustomer;
    QToolButton* btnMainGoods;
    QToolButton* btnMainSales;
    QToolButton* btnMainLocalSet;
    QToolButton* btnMainCidConn;
    QToolButton* btnMainStatistics;
    QToolButton* btnMainRemote;
    QToolButton* btnMainSetInit;
    QToolButton* ButtonMainLoan;
    QPushButton* cxBtnSearch;
    QPushButton* cxBtnJoin;
    QPushButton* cxButton17;
    QPushButton* suiImageButton1;
    QPushButton* suiBtnPrint;
    QPushButton* btnBusiness;
    QPushButton* btnRest;
    QLabel* cxLabel1;
    QFrame* PanelTestMessage;
    QFrame* pnlRefuse;

    QTabBar* AdvTPTab;
    QStackedWidget* sidePanelStack;
    std::array<SidePanel, kSidePanels> sidePanels;
    QTableView* cxGridBrList;
    GridModel* brListModel;
    QTableView* tvWkConnect;
    GridModel* riderModel;
    QTableView* cxSgBrOrder;
    GridModel* brOrderModel;
    QTableView* cxSgStOrder;
    GridModel* stOrderModel;
    QTableView* cxgVBank;
    GridModel* bankModel;
    QTableView* cxShareCall;
    GridModel* shareCallModel;
    QTableView* cxGridStOneParamChange;
    GridModel* paramChangeModel;
    QTableView* cxGridCidUseList;
    GridModel* cidUseModel;
    QComboBox* cboStCallBrName;
    QComboBox* cboStCallBrCode;
    QComboBox* cboStAllChangeBrName;
    QComboBox* cboStAllChangeBrCode;
    QDateEdit* cxBrDate;
    QDateEdit* cxStDate;
    QDateEdit* cxDateEdit2;

    QTimer* tmrMsg;
    PhotoUploader* photoUploader;
    bool StartedOnce = false; // the once-only flag of the first showing

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void buildToolbar();
    void buildStatusBar();
    void buildSidePanels();
    void buildTestPanel();
    void prepareFolders();
    void createAuxiliaryWindows();
    void createStandingWindows();
    bool createGuarded(const QString& className, const QString& failureText);
    void showOrderBoard();
    void connectSession();
    void installGridSeams();
    void loadSidePanel(int index);
    void fillReceivedCalls();
    QMdiSubWindow* findSubWindow(const QString& className) const;
    QWidget* showFeatureWindow(const QString& className);
    void toolbarOpen(const QString& className, bool hideBoardButtons, bool hideHint,
                     const QString& failureText, const QString& category);
    void btnMainLocalSetClick();
    void btnMainRemoteClick();
    void applyPanelColours(bool storeLevel, bool delayAlert, bool surchargeAlert);

    std::array<QLabel*, kStatusPanels> statusPanels{};
    HostRegistration<MainWindowHost> mainHost_{this};
};

extern QPointer<Tfrm_Main> frm_Main;
