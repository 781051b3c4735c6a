#pragma once
// The bottom of the order window: the desk's save buttons (pnlBtnNormal), the store user's
// delivery request (pnlBtnGamangDelivery) and edit (pnlBtnGamangEdit) buttons, and the update
// button of an order opened for a change. Only this region touches its buttons: the window
// asks it which panel to show and what to enable, and it tells each press as an action. A
// pressed button stays disabled while its action runs, so a second click cannot start the
// action again. The copy mark and the opening state are the draft's; the buttons show them as
// their hints.
#include "orders/reception/service_kinds.h"
#include "ui_order_buttons_region.h"

#include <QFrame>
#include <QString>

class OrderDraft;

class OrderButtonsRegion : public QFrame, public Ui::OrderButtonsRegion {
    Q_OBJECT
public:
    enum class Action {
        Accept,           // 접수(F9), 배달요청
        AcceptCopy,       // 접수후복사
        Wait,             // 대기(F10)
        WaitCopy,         // 대기후복사
        Question,         // 문의(F12), 문의등록
        RefuseSms,        // 수신거부
        OwnDelivery,      // 자체배달
        DeliveryCopy,     // 배달요청후복사
        Update,           // 수정(F7)
        Exit,             // 종료(F8)
        ChangeToDelivery, // 배달대행요청
        ChangeToOrder,    // 주문대행변경
    };
    Q_ENUM(Action)

    explicit OrderButtonsRegion(QWidget* parent = nullptr);

    // The panel of a service kind; the other two hide.
    void showPanel(OrderButtonPanel panel);
    // An order opened for a change: the edit panel over the desk's buttons.
    void showEditPanel();
    void hideDeskPanel();
    // The height the board's order panel leaves for the buttons.
    int panelHeight() const;

    // A function key: the action's first button is pressed when it is enabled, shown or not.
    // False when the button was disabled and nothing ran.
    bool press(Action action);
    // The desk's six save buttons, disabled while a save waits for its reply.
    void setSavesEnabled(bool enabled);
    // 접수 is disabled while an accept runs, so 자체배달 does not save beside it.
    bool acceptEnabled() const;
    void setAcceptEnabled(bool enabled);

    // The update button: shown for an order opened for 수정 (enabled unless the order is of
    // an earlier business day), hidden for an order opened as a model for a new one.
    void showUpdate(bool shown);
    bool updateShown() const;
    void setSettled(bool settled);
    // 배달대행요청 and 주문대행변경, offered by the loaded order's kind and status.
    void showKindChanges(bool toDelivery, bool toOrder);

    // Shows the draft's copy mark and opening state as the buttons' hints, where the system
    // has always kept them; the window calls it once.
    void bindDraft(OrderDraft& draft);

signals:
    void actionPressed(OrderButtonsRegion::Action action);

private:
    void connectButton(QPushButton* button, Action action, bool holdWhileRunning = true);
    QPushButton* firstButtonOf(Action action) const;
    void run(QPushButton* button, Action action, bool holdWhileRunning);
    void showMarks(const OrderDraft& draft);
};
