#pragma once
// The order window in which one order is taken while the caller is on the telephone.
// Fifteen live for the whole run in the board's slots; a slot is free while its window's
// caption is empty. This class is the frame: opening, reset, close and exit, the function
// keys, the actions of the bottom buttons, the busy state, the stacking of the panels and the
// side buttons. Each panel of the order is a region widget of its own that shows and edits the
// order draft: the header (pnlOrderInfoView, OrderHeaderRegion), the bottom buttons
// (pnlBtnBottom, OrderButtonsRegion), the service-kind radios (pnlServiceKind,
// OrderServiceRegion), the customer's telephones (pnlCustomer, OrderCustomerRegion), the start
// point (Panel1, OrderStartRegion), the memo (Panel12, OrderMemoRegion), the address rows
// (pnlDelivery with pnlAddr2, Panel22 and pnlAreaSearch, OrderAddressRegion), the goods
// (pnlGoods, OrderGoodsRegion), the fees (Panel16, OrderFeesRegion), the payment (pnlPayment,
// OrderPaymentRegion) and the reservation (Panel19, OrderReservationRegion). The kind, save and
// edit regions work on the draft and ask the region widgets through their operations; what one
// region tells the others goes through the frame's connections.
#include "core/session/hosts.h"
#include "core/ui/order_slot.h"
#include "core/ui/form_state.h"
#include "orders/reception/order_address_region.h"
#include "orders/reception/order_buttons_region.h"
#include "orders/reception/order_edit_region.h"
#include "orders/reception/order_fees_region.h"
#include "orders/reception/order_goods_region.h"
#include "orders/reception/order_header_region.h"
#include "orders/reception/order_kind_region.h"
#include "orders/reception/order_memo_region.h"
#include "orders/reception/order_payment_region.h"
#include "orders/reception/order_record.h"
#include "orders/reception/order_reservation_region.h"
#include "orders/reception/order_save_region.h"
#include "orders/reception/order_service_region.h"
#include "orders/reception/order_start_region.h"
#include "orders/reception/order_window.h"
#include "ui_tfrm_jon01.h"

#include <QPointer>
#include <optional>
#include <QWidget>

class QRadioButton;
class QTimer;
class TfrmJON011;
struct BranchChoice;
struct CallerStores;
struct CashReceipt;

class TfrmJON01 : public QWidget,
                  public Ui::TfrmJON01,
                  public OrderWindow,
                  private OrderFeesHost,
                  private OrderPaymentHost,
                  private OrderStartHost {
    Q_OBJECT
public:
    explicit TfrmJON01(QWidget* owner = nullptr);

    int slot() const; // the Tag the board gives the window

    // What the board and the caller-ID hand-over ask of the window (order_window_calls.cpp).
    void startBlank() override;
    // What the last startBlank could not put back as the window and its popup were made (a line
    // each, see FormState::notPutBack); empty while the reset is whole.
    const QStringList& blankMisses() const { return blankMisses_; }
    void showReservation(bool visible) override;
    void selectServiceKind(OrderService kind) override;
    void showEditButtons() override;
    void clearForNewOrder() override;
    void resetCustomerPopup() override;
    void showForState(bool newOrder) override;
    void openForEdit(const QString& orderNo, const QString& dayMode, const QString& state, bool settled,
                     bool withGoods) override;
    void releaseEditLock() override;
    QString unsavedEditOf() const override;
    void lookUpCaller(const QString& telNo) override;
    void lookUpOrderer(const QString& telNo) override;
    void setCallNumbers(const QString& dialledNo, const QString& callingNo) override;
    void takeCall(const QString& callingNo, const QString& dialledNo) override;
    void fillStoreChoices(const StoreChoices& choices) override;
    QString currentStoreCode() const override;
    bool storeChoiceShown() const override;
    bool storeOrderAgencyChosen() const override;
    int orderPanelHeight() const override;
    // How far down the window its save buttons reach, for the host that fits it on screen.
    int saveButtonsBottom() const;
    void layoutServiceButtons(const ServiceButtonsLayout& layout) override;
    void restoreDong(const QString& dong) override;
    bool hasDestinationDong() const override;
    QString destinationDong() const override;
    void setDestination(const DestinationSpot& spot) override;
    void clearForcedRider() override;

    // The marks that the window's parts pass to each other: the draft's header, which the
    // header and the bottom buttons show as hint texts.
    bool callerIdMark() const;           // "CID" on cxLblCIDUseFlg: the call number came from caller ID
    void setCallerIdMark(bool on);
    bool keepOrderNumberMark() const;    // "CONFSLIP" on cxLblConfSlipUseFlg: a reset keeps cxtJoinNum
    void setKeepOrderNumberMark(bool on);
    bool copyMark() const;               // "JOINCOPY" on btnCmdJoinCopy: a save keeps the window open
    void setCopyMark(bool on);
    QString openingState() const;        // btnCmdUpdSave's hint: how the window was opened
    void setOpeningState(const QString& state);
    QString lookedUpTelNo() const;       // the draft's: the number last looked up (cxtCuTel's hint)
    void setLookedUpTelNo(const QString& number);

    void FormCreate();
    void FormShow();
    void proc_ScreenClear(bool keepFields, bool rebuildCombos);
    void proc_FocusEditClear();
    void proc_CustomerStateClear();
    void btnCmdExitClick();
    void proc_OrderWinClose();
    // The function keys of the form, from any of its fields: a key presses its button of the
    // bottom region.
    void proc_FunctionKey(int key);
    // What a bottom button (or its key) asks: the save region's actions, the update, the exit
    // and the edit region's service-kind changes.
    void runButtonAction(OrderButtonsRegion::Action action);
    // 수정(F7): an order of an earlier business day is refused.
    void updateSave();
    void proc_SaveButtonsEnable(bool enabled);
    void proc_BusyState(bool busy, bool restoreCallNumber);
    void proc_SideButtons(bool customerInfo, bool dongAndGoodsMenu, bool store, bool customerList,
                          bool errandMenu);
    void proc_KindPanels(bool startStore, bool secondAddress, bool goodsSearch, bool goodsGrid,
                         bool riderPayment, bool moveButtons, bool quickPayment);
    void proc_PanelHeights(int payment, int price, int goodsGrid);
    void proc_PanelStack();
    void btnCuInfoClick();
    void btnOldContClick();
    void proc_PastOrdersShow();
    // The customer found: its past orders beside the window (loaded but not shown while
    // editing an order), for the chosen branch and store.
    void proc_PastOrdersLoad(const QString& custNo);
    void proc_StoreSummaryShow();
    void ButtonBusinessUserClick();
    void ButtonBrServiceClick();
    void proc_ErrandMenuShow(bool force);
    // "영수증": the cash-receipt dialog for the order loaded into the window.
    void ButtonCashPaperClick();
    // The cash receipt the slot keeps for its loaded order, and keeping a new state there,
    // which also colours "영수증" (red with a receipt, green without).
    CashReceipt cashReceipt() const;
    void keepCashReceipt(const CashReceipt& receipt);
    // The telephone number of the branch chosen in cboBranch, for the past orders' SMS.
    QString func_SelBranchTelNo();
    QString func_SelBranchCode();
    QString func_SelBranchTel();
    // The branches (and a caller's stores) a customer lookup offers, under the branch list's
    // busy Tag so that its change handler waits for the whole list.
    void offerLookupBranches(const BranchChoice& choice);
    // 주문대행 (the desk's or a store user's): the caller is the customer.
    bool orderAgencyChosen() const;
    // The store picked in 가맹점조회 for an order agency order: the goods are bought there and
    // the rider starts there; the caller, the customer and the destination stay as they are.
    void pickOrderAgencyStore(const QString& storeCode);
    // A delivery's store is its goods' store: a store picked while goods of another are in the
    // grid is the desk's choice, asked before anything changes. True when the pick may go on
    // (the other goods then gone); false when the desk keeps the goods and the store. An opened
    // order with goods of another store (in the grid or as stored) refuses the pick with a word.
    bool storePickAgreed(const QString& storeCode, const QString& storeName);
    // After a store picked in 가맹점조회 the keys are in the form again, as after its lookup.
    void takeKeysAfterStorePick();
    void offerCallerStores(const CallerStores& found);
    void focusMemo();
    // The focus leaves every entry for the hidden edit.
    void parkFocus();
    // The goods found by the last search emptied (entering a dong edit).
    void emptyGoodsHits();
    void proc_PanelColor(int index);
    // Where the address rows' result panel lies over the form, above the row that searched.
    QPoint areaSearchOrigin() const;
    // The pause after the last key in an address or goods edit has passed: the edit named in
    // the record searches.
    void tmr_areaTimer();
    // Ends the window after a save or a refused load, while tmFormClose's Tag is 99.
    void tmFormCloseTimer();
    // The customer popup's fields bound to the draft, once the window has its popup.
    void bindCustomerPopup();
    // What one region asks of another goes through the frame.
    void proc_DistanceCharge() { Panel16->proc_DistanceCharge(); }
    void cboBranchClick() { Panel16->cboBranchClick(); }
    void proc_TotalsRefresh() { pnlPayment->proc_TotalsRefresh(); }
    bool func_ServiceFeeCheck() { return kind.func_ServiceFeeCheck(); }
    void proc_CustomerSelect(int type, bool clear) { pnlCustomer->proc_CustomerSelect(type, clear); }

    // The service kind of the radio, which is checked first.
    void cxRadioButton1Click(QRadioButton* radio);

    // The customer popup of the same slot, paired with the window when the board creates both.
    QPointer<TfrmJON011> customerPopup;

    // What the board keeps for this window (its loaded order, receipt and chosen dong).
    OrderSlot orderSlot;

    QTimer* tmr_area;    // the pause after the last key in an address or goods edit
    QTimer* tmFormClose; // ends the window after a save, while its Tag is 99

    // The order the window takes: its regions show and edit it, the save plans from it.
    OrderDraft draft;
    OrderRecord& record = draft.record;
    OrderKindRegion kind{*this, draft};
    OrderSaveRegion save{*this, draft};
    OrderEditRegion edit{*this, draft};

    // An order opened from the board for 수정.
    bool openedForChange() const override;

protected:
    void showEvent(QShowEvent* event) override;
    // Focus on a money edit refreshes the totals.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab walk the form as it is seen and stay in it: the order's fields, then
    // the side buttons.
    bool focusNextPrevChild(bool next) override;

private:
    void pressNewOrderKey(OrderButtonsRegion::Action action);
    // What the fee panel and the payment ask of the window.
    bool serviceKindLocked() const override;
    bool editingLoadedOrder() const override;
    QString editedOrderMileage() const override;
    int startSlot() const override;
    void connectRegions();
    void connectButtons();
    void connectFunctionKeys();
    void connectAddressRows();
    void connectGoods();
    void clearEntryFields();
    void clearAlways();
    void rebuildCombos();
    void placeLookupWindowsOnce();
    void layoutForStoreUser();

    // The window as it was made, with its customer popup before the popup's first opening:
    // what each opening of the slot starts from.
    struct Blank {
        DraftSnapshot order;
        FormState form;
        std::optional<FormState> popup;
    };
    Blank blank_;
    QStringList blankMisses_;
    // The board's layout of the store users' service buttons, which is the desk's, not the order's.
    std::optional<ServiceButtonsLayout> serviceButtons_;

    // The showing of the window runs once for each opening of its slot: the window shows
    // again whenever its tab, the board or the main window comes back, and the order typed
    // meanwhile must stay as the form shows it.
    bool shownForSlot_ = false;
};
