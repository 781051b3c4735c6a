#pragma once
// The order board: the dispatch desk's main screen, created once at program start and
// kept until the end. It hosts the fifteen order windows as tabs on its right-hand side.
#include "core/ui/feature_window.h"
#include "orders/board/order_search.h"
#include "orders/board/paged_merge.h"
#include "orders/board/order_slots.h"
#include "orders/board/order_tabs.h"
#include "orders/board/order_tabs_link.h"
#include "orders/board/store_panels.h"
#include "ui_tfrm_jon03.h"

#include <QDate>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class BoardActionLink;
class BoardFrameLink;
class BoardOrderLink;
class BoardPopup;
class BoardSearchButtons;
class BoardSetup;
class BoardStartLink;
class SettingsBoardLink;
class TimedRefresh;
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
class QScrollArea;
class OrderWindow;
class TfrmJON01;
class TfrmJON011;

// Hides the board's cell hints after a pause.
struct HintController {
    int hidePause = 20000; // ms
    void hideHint();
};

class Tfrm_JON03 : public QWidget, public Ui::Tfrm_JON03, public FeatureWindow {
    Q_OBJECT
public:
    static constexpr int kBoardTag = 403;

    explicit Tfrm_JON03(QWidget* owner = nullptr);
    ~Tfrm_JON03() override;

    void branchSelectionRefresh() override;

    // The refresh every window that changes an order calls; failures go to the daily log.
    void rb_SearchClick();
    // 초기화조회 of the search buttons' popup: the next search loads everything again.
    void pmm_searchClick();
    // False without visible orders; otherwise stops the countdown.
    bool func_BoardHasRows();
    void proc_OrderSearch();
    // Plays the sounds the grid fill flagged, in the order of their kinds; a flag stays on
    // while the alert window shows, so its sound comes again with the next refresh.
    void proc_AlertSound();
    // An order the refresh raised an event for, to the alert window when there is one.
    void proc_AlertAdd(const QStringList& row, int event);
    void rb_AcceptClick();
    // Opens an order of the board in an order window: mode "수정" edits it (in the edit tab
    // when one is open), "추가접수" takes a new order modelled on it. row: the board row.
    // replacesCancelled: the model was just cancelled for the new order (오더취소+추가접수), which
    // takes its goods with their stores, so that it stores as the cancelled one did.
    void AcceptFromCreate(const QString& orderNo, int serviceKind, const QString& mode, int row,
                          bool replacesCancelled = false);
    // 수정 and 추가접수 of the selected order (the menu, the 수정 buttons, the double click).
    void pm_EditClick();
    void pm_Add_InsertClick();
    // A double click on a row (not with the right button) edits its order.
    void sg_counselCellDblClick(const QModelIndex& index);
    // Fills the selected order record from a row of the grid (the view's row); a failure
    // raises SelectFailed.
    void proc_Order_Set(int row);
    // A click on a cell: the record, the popup rights and, with the right button, the popup.
    void sg_counselCellClick(const QModelIndex& index, bool rightButton, const QPoint& globalPos);
    void ButtonOrderListExcelSaveClick();

    // The parts the frame composes.
    OrderTabs& orderTabs() { return tabs_; }
    const OrderTabs& orderTabs() const { return tabs_; }
    StorePanels& storePanels() { return storePanels_; }
    TimedRefresh& refresh() { return *refresh_; }
    BoardPopup& popup() { return *popup_; }
    BoardSetup& setup() { return *setup_; }
    BoardActions& actions() { return *actions_; }
    BoardActionSite& actionSite();
    BoardOrderLink& orderLink() { return *orderLink_; }

    QTabBar* cxTabControl1;
    BoardLegend* pnlColorSet;
    SoundPlayer* MediaPlayer1;
    int alertSoundPauseMs = 200;     // after each alert sound, while other events run
    HintController cxHintStyleController1;

    int SelectFailed = 0;      // 1 after proc_Order_Set failed; the actions check it

    BoardModel* boardModel;
    BoardState boardState;

    // The main window's "클릭즉시배차사용".
    virtual bool clickDispatchOn() const;
    // Hands the pending order to the pending rider, when the click dispatch is on and both are set.
    virtual void proc_DispatchWorker(int status);

    // The order the selection copied from its row, which the actions and dialogs work on.
    const TORDERINFO& selectedOrderInfo() const;

protected:
    // The steps of a row selection that the order actions own; tests replace them.
    // proc_PopupRights for the selected order.
    virtual void proc_PopupRights();
    // pm_Counsel at the cursor.
    virtual void showCounselPopup(const QPoint& globalPos);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BoardActionLink;
    void connectSession();
    // A search reply's pages merged as they come in; what a failure shows waits for the end.
    struct ReplyMerge {
        ReplyMerge(BoardModel& model, BoardState& state, const QString& statusSet);
        void take(const ParsedPage& page);
        OrderMerge merge;
        PagedMerge pages;          // the rows of a page may enter while the next is read
        int received = 0;          // pages the link handed over
        int attempted = 0;         // pages handed to the merge: the first failure is the last
        OrderMerge::Outcome outcome = OrderMerge::Outcome::Failed;
        bool anyMerged = false;
        bool stopped = false;
        QByteArray keptPage;       // a page that is not XML, as it came
    };
    bool finishMerge(ReplyMerge& reply);
    void fillGrid(const OrderSearchValues& v);
    void setStatusText(const QString& text);

    bool riderPickCreated_ = false; // the first showing creates the rider pick dialog
    std::vector<QScrollArea*> barScrollers_; // the top bar's and the filter bar's
    OrderTabsLink tabsLink_{*this};
    OrderTabs tabs_{tabsLink_};
    StorePanels storePanels_{tabs_};
    TimedRefresh* refresh_;
    BoardSearchButtons* searchButtons_;
    std::unique_ptr<BoardSetup> setup_;
    std::unique_ptr<BoardPopup> popup_;
    std::unique_ptr<CallHandOver> callHandOver_;
    std::unique_ptr<BoardActionLink> actionLink_;
    std::unique_ptr<BoardActions> actions_;
    std::unique_ptr<BoardFrameLink> frameLink_;
    std::unique_ptr<BoardOrderLink> orderLink_;
    std::unique_ptr<BoardStartLink> startLink_;
    std::unique_ptr<SettingsBoardLink> settingsLink_;
};

extern QPointer<Tfrm_JON03> frm_JON03;

// The board's start for a user: no order selected (the selection's own reset of g_OrderInfo).
void clearSelectedOrder();
