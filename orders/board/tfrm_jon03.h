#pragma once
// The order board: the dispatch desk's main screen, created once at program start and
// kept until the end. It hosts the fifteen order windows as tabs on its right-hand side.
#include "core/ui/feature_window.h"
#include "core/ui/board_order_search_host.h"
#include "core/session/hosts.h"
#include "core/ui/order_board_host.h"
#include "core/ui/order_slot.h"
#include "core/ui/rider_panel_host.h"
#include "core/ui/settings_board_host.h"
#include "orders/board/order_search.h"
#include "orders/board/order_slots.h"
#include "orders/board/order_tabs.h"
#include "orders/board/order_tabs_link.h"
#include "orders/board/store_panels.h"
#include "orders/board/popup_rights.h"
#include "ui_tfrm_jon03.h"

#include <QDate>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class BoardActionLink;
class BoardFrameLink;
class BoardActionSite;
class BoardActions;
class BoardLegend;
class BoardModel;
struct TORDERINFO;
class CallHandOver;
class CounselPopup;
struct CashMoveRow;
class QAbstractButton;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;
class QMenu;
class QLineEdit;
class QModelIndex;
class SoundPlayer;
class QTabBar;
class QTimer;
class OrderWindow;
class TfrmJON01;
class TfrmJON011;

// Hides the board's cell hints after a pause.
struct HintController {
    int hidePause = 20000; // ms
    void hideHint();
};

class Tfrm_JON03 : public QWidget,
                   public Ui::Tfrm_JON03,
                   public FeatureWindow,
                   public OrderWindowHost,
                   public BoardHost,
                   public BoardOrderRowHost,
                   public OrderBoardHost,
                   public BoardOrderSearchHost,
                   public SettingsBoardHost,
                   public RiderPanelBoardHost {
    Q_OBJECT
public:
    static constexpr int kBoardTag = 403;

    explicit Tfrm_JON03(QWidget* owner = nullptr);
    ~Tfrm_JON03() override;

    void branchSelectionRefresh() override;

    // What the login, the download and the region loader ask of the board.
    void createOrderSlots(int first, int last) override;
    void layoutOrderWindows(const ServiceButtonsLayout& layout) override;
    QString storeNameLabel() const override;
    void setStoreNameLabel(const QString& text) override;
    void showBoardServices(bool orderAgency, bool deliveryAgency) override;
    void fillCityCombo(const QStringList& items) override;
    // The slip printer's row: selected as the receipt entry selects it.
    QHash<QString, QString> selectOrderRow(const QString& orderNo) override;

    // What its order windows ask of the board about its orders (their tabs ask orderTabs()).
    SelectedOrder selectedOrder() const override;
    void changeOrderStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                           int notify) override;
    void showRiderPickFor(QWidget* orderWindow) override;
    void refreshBoard() override;
    void resumeTimedRefresh() override;
    void searchTodayByOrderNo(const QString& orderNo) override;

    // A call from a rider's telephone (g_RiderCache): the rider's card and the board searched
    // by that telephone; false when the number is no rider's.
    bool showCallingRider(const QString& telephone);
    // The rider card beside the board, and the board searched by 기사연락처.
    void showRiderCard(const QString& riderCode, const QString& telephone) override;
    // A rider clicked on the rider status panel: the selected order to that rider.
    void dispatchSelectedOrderTo(const QString& riderCode) override;

    // The refresh every window that changes an order calls; failures go to the daily log.
    void rb_SearchClick();
    // 초기화조회 of the search buttons' popup: the next search loads everything again.
    void pmm_searchClick();
    // False without visible orders; otherwise stops the countdown.
    bool func_BoardHasRows();
    void proc_OrderSearch();
    void proc_config();
    // Plays the sounds the grid fill flagged, in the order of their kinds; a flag stays on
    // while the alert window shows, so its sound comes again with the next refresh.
    void proc_AlertSound();
    // An order the refresh raised an event for, to the alert window when there is one.
    void proc_AlertAdd(const QStringList& row, int event);
    void rb_AcceptClick();
    // Opens an order of the board in an order window: mode "수정" edits it (in the edit tab
    // when one is open), "추가접수" takes a new order modelled on it. row: the board row.
    void AcceptFromCreate(const QString& orderNo, int serviceKind, const QString& mode, int row);
    // 수정 and 추가접수 of the selected order (the menu, the 수정 buttons, the double click).
    void pm_EditClick();
    void pm_Add_InsertClick();
    // A double click on a row (not with the right button) edits its order.
    void sg_counselCellDblClick(const QModelIndex& index);
    void N17Click();
    // Fills the selected order record from a row of the grid (the view's row); a failure
    // raises SelectFailed.
    void proc_Order_Set(int row);
    // A click on a cell: the record, the popup rights and, with the right button, the popup.
    void sg_counselCellClick(const QModelIndex& index, bool rightButton, const QPoint& globalPos);
    void ButtonOrderListExcelSaveClick();
    void pm_ExcelClick();
    void pm_StartEndViewClick();
    // The refresh choice, the countdown and its two timers.
    void cb_UpDateClick();
    void tmr_disTimer();
    void tmr_dis_checkTimer();
    void tmr_searchTimer();
    void proc_UserTypeLayout();
    void proc_BoardPanelsLayout();
    void Proc_Initialization();
    void btn_ToStringGridClick();
    void proc_BoardPermission();
    // The settings window's goods-menu rebuild and sample sound.
    void rebuildGoodsMenu() override;
    void playSample(const QString& file) override;

    // The order windows of the fifteen slots, with what the board keeps for each.
    OrderTabs& orderTabs() { return tabs_; }
    const OrderTabs& orderTabs() const { return tabs_; }
    // The store panels behind the deliverable-dong window.
    StorePanels& storePanels() { return storePanels_; }

    QTabBar* cxTabControl1;
    BoardLegend* pnlColorSet;
    QMenu* pop_search;   // the popup of both 검색 buttons
    QAction* pmm_search; // its 초기화조회
    int disCheckTag = 0;   // tmr_dis_check's count of checks
    QTimer* tmr_search;
    QTimer* tmr_dis;
    QTimer* tmr_dis_check;
    SoundPlayer* MediaPlayer1;
    int alertSoundPauseMs = 200;     // after each alert sound, while other events run
    bool alertSoundsPlaying = false; // the board's timers wait meanwhile
    HintController cxHintStyleController1;

    int SelectFailed = 0;      // 1 after proc_Order_Set failed; the actions check it

    BoardModel* boardModel;
    BoardState boardState;
    // The AcceptWin colours the order windows paint their headers with (VCL colours); the
    // legend's colours are pnlColorSet's.
    std::array<qint32, 4> acceptWinColours{};

    // The order popup pm_Counsel; its entries call the actions with the selected order.
    CounselPopup* pm_Counsel = nullptr;
    void proc_PopupRights(const QString& status, const QString& serviceKind);
    void proc_SetPopupItems(const PopupFlags& flags);
    void pm_ResetClick();

    // The main window's "클릭즉시배차사용".
    virtual bool clickDispatchOn() const;
    // Hands the pending order to the pending rider, when the click dispatch is on and both are set.
    virtual void proc_DispatchWorker(int status);

    // The actions on one order, and the board as their site.
    BoardActions& actions() { return *actions_; }
    BoardActionSite& actionSite();
    // The order the selection copied from its row, which the actions and dialogs work on.
    const TORDERINFO& selectedOrderInfo() const;
    // After a cancel: 취소후추가접수 models a new order on the selected one; the grid is given back.
    void afterCancel(bool modelNewOrder);

protected:
    // The steps of a row selection that the order actions own; tests replace them.
    // proc_PopupRights for the selected order.
    virtual void proc_PopupRights();
    // pm_Counsel at the cursor.
    virtual void showCounselPopup(const QPoint& globalPos);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BoardActionLink;
    // While the cancel dialog shows, the order actions are refused and the dialog comes forward.
    bool cancelDialogRefuses();
    void connectSession();
    void createCompanions();
    void setupGrid();
    void setupCounselPopup();
    void stopTimers();
    void applyRefreshChoice();
    bool timedRefresh() const;
    void readBoardColours();
    bool readSearchValues(OrderSearchValues& v);
    bool mergePages(const QList<QByteArray>& pages, const QString& statusSet);
    void fillGrid(const OrderSearchValues& v);
    void setStatusText(const QString& text);
    void setupSearchButtons();
    void setupRefresh();
    void setupLegend();
    void showRefreshCount(int count);

    bool riderPickCreated_ = false; // the first showing creates the rider pick dialog
    HostRegistration<OrderWindowHost> orderHost_{this};
    HostRegistration<BoardHost> boardHost_{this};
    HostRegistration<BoardOrderRowHost> boardOrderRowHost_{this};
    HostRegistration<OrderBoardHost> orderBoardHost_{this};
    HostRegistration<BoardOrderSearchHost> orderSearchHost_{this};
    HostRegistration<SettingsBoardHost> settingsBoardHost_{this};
    HostRegistration<RiderPanelBoardHost> riderPanelBoardHost_{this};
    OrderTabsLink tabsLink_{*this};
    OrderTabs tabs_{tabsLink_};
    StorePanels storePanels_{tabs_};
    std::unique_ptr<CallHandOver> callHandOver_;
    std::unique_ptr<BoardActionLink> actionLink_;
    std::unique_ptr<BoardActions> actions_;
    std::unique_ptr<BoardFrameLink> frameLink_;
};

extern QPointer<Tfrm_JON03> frm_JON03;
