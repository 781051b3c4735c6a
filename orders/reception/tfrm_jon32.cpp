/*
 * Finds stored customers by branch, name or telephone number and hands the focused one to the
 * active order window. A search fills the grid's model through runLookupSearch. The three button
 * columns and the double click read the focused record back, and handBackTarget stops them when no
 * row is focused or no order window is active. Addresses and the note go to the delivery panel and
 * the draft, while a double click puts the number into the draft and starts the order window's own
 * lookup. Each showing starts with an empty grid.
 */
#include "orders/reception/tfrm_jon32.h"

#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/text/phone_text.h"
#include "core/text/text_routines.h"
#include "core/ui/button_column.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/customer_editor.h"
#include "core/ui/grid_view.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/window_registry.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/tfrm_jon01.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

QPointer<Tfrm_Jon32> frm_Jon32;

namespace {

constexpr int kCustomerRegistrationRight = 62;   // menu 060101
// The code that means no branch filter: the search then leaves the branch code unset and keeps the
// user's own HdCode.
const QString kAll = QStringLiteral("전체");

// The positions must agree with the customer_list constants, which the delegates, the event filter
// and the hand-backs use as column numbers. Seven shown columns take 0 to 6, the hidden ones 7 to
// 20, and the note button comes last at 21. A column inserted in the middle shifts all that follow
// it.
QList<GridColumn> customerColumns() {
    using namespace customer_list;
    QList<GridColumn> columns;
    const auto shown = [&](const char* caption, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        GridColumn c = GridColumn::text(QString::fromUtf8(caption), width);
        c.name = c.caption;
        c.alignment = alignment;
        columns.append(c);
    };
    const auto hidden = [&](const QString& caption) {
        GridColumn c = GridColumn::hidden(caption);
        c.caption = caption;
        columns.append(c);
    };
    shown("지사명", 120);
    shown("구분", 40, Qt::AlignCenter);
    shown("고객명", 100);
    shown("전화번호", 120);
    shown("주소", 210);
    shown("출발지입력", 80);
    shown("도착지입력", 80);
    hidden(QStringLiteral("지사코드"));
    // These nine take columns 8 to 16, right after the branch code at 7.
    for (int n = 1; n <= 9; ++n)
        hidden(QStringLiteral("주소%1").arg(n));
    hidden(QStringLiteral("X좌표"));
    hidden(QStringLiteral("Y좌표"));
    hidden(QStringLiteral("고객번호"));
    hidden(QStringLiteral("구분코드"));
    shown("특이사항입력", 89);
    return columns;
}

} // namespace

Tfrm_Jon32::Tfrm_Jon32(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    frm_Jon32 = this;
    for (QWidget* title : std::initializer_list<QWidget*>{lblTitle, GradientLabel1})
        dragBy(title);
    ComboCustomBrCode->hide();
    FillBranchCombos(ComboCustomBrCode, ComboCustomBrName, QStringLiteral("Y"));
    // The search reads the hidden code combo, so a chosen name has to move it to the same index.
    // Both combos must therefore list the branches in the same order.
    connect(ComboCustomBrName, &QComboBox::currentIndexChanged, ComboCustomBrCode, &QComboBox::setCurrentIndex);

    model_ = new GridModel(customerColumns(), this);
    setupGridView(cxGridCustom, model_);
    cxGridCustom->setSortingEnabled(false);
    cxGridCustom->horizontalHeader()->setSectionsMovable(false);
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // not see the double clicks.
    cxGridCustom->viewport()->installEventFilter(this);
    using namespace customer_list;
    const QList<std::pair<int, void (Tfrm_Jon32::*)()>> buttons = {
        {DepartureButton, &Tfrm_Jon32::cxGridCustomColumn6PropertiesButtonClick},
        {ArrivalButton, &Tfrm_Jon32::cxGridCustomColumn7PropertiesButtonClick},
        {NoteButton, &Tfrm_Jon32::cxGridCustomColumn22PropertiesButtonClick}};
    for (const auto& [column, click] : buttons) {
        // The button shows its column's own caption, so renaming the column renames the button.
        auto* delegate = new ButtonColumnDelegate(model_->columns().at(column).caption, cxGridCustom);
        cxGridCustom->setItemDelegateForColumn(column, delegate);
        connect(delegate, &ButtonColumnDelegate::pressed, this, click);
    }

    for (QLineEdit* edit : {advEdtPart01, advEdtPart02})
        edit->installEventFilter(this);
    // Enter in a search edit searches; it must not also press a button of the dialog.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connect(ButtonCustomSearch, &QPushButton::clicked, this, &Tfrm_Jon32::ButtonCustomSearchClick);
    connect(ButtonCustomInsert, &QPushButton::clicked, this, &Tfrm_Jon32::ButtonCustomInsertClick);
    // Hiding sends no close event, so the search texts are kept here; closeEvent is what empties
    // them.
    connect(cxButton1, &QPushButton::clicked, this, &QWidget::hide);
}

void Tfrm_Jon32::showEvent(QShowEvent* event) {
    ToolWindow<QDialog>::showEvent(event);
    // Rows of an earlier search are dropped, so nothing can be handed back before a new search has
    // run.
    model_->clear();
    if (!menuRight(kCustomerRegistrationRight))
        insertHidden_ = true;
    ButtonCustomInsert->setVisible(!insertHidden_);
    raise();
}

void Tfrm_Jon32::closeEvent(QCloseEvent* event) {
    advEdtPart01->clear();
    advEdtPart02->clear();
    ToolWindow<QDialog>::closeEvent(event);
}

// Serves two kinds of watched objects: the search edits, whose events go on to the base class
// after the extra work, and the grid's viewport, where a double click is either consumed or left
// to the view.
bool Tfrm_Jon32::eventFilter(QObject* watched, QEvent* event) {
    if (watched == advEdtPart01 || watched == advEdtPart02) {
        // Entering either edit empties both, so a user who types in one and then moves to the
        // other searches by the second text alone.
        if (event->type() == QEvent::FocusIn)
            advEdtPart01Enter();
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return is the main key and Enter the one on the keypad; Qt reports them as different
            // keys.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ButtonCustomSearchClick();
        }
    } else if (watched == cxGridCustom->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the viewport, which is what indexAt expects.
        const QModelIndex index = cxGridCustom->indexAt(mouse->position().toPoint());
        // A right double click, or one beside the rows, is consumed so that the view does nothing
        // with it either.
        if (mouse->button() == Qt::RightButton || !index.isValid())
            return true;
        // The button columns take their own clicks.
        using namespace customer_list;
        if (index.column() == DepartureButton || index.column() == ArrivalButton || index.column() == NoteButton)
            return false;
        // The hand-back reads the grid's current index, so the clicked row has to become current
        // first.
        cxGridCustom->setCurrentIndex(index);
        cxGridCustomCellDblClick();
        return true;
    }
    return ToolWindow<QDialog>::eventFilter(watched, event);
}

void Tfrm_Jon32::advEdtPart01Enter() {
    advEdtPart01->clear();
    advEdtPart02->clear();
}

void Tfrm_Jon32::ButtonCustomSearchClick() {
    CustomerListQuery query;
    // The user's own HdCode is the starting value; a chosen branch replaces it below with the
    // HdCode of that branch.
    query.hdCode = g_UserInfo.HdCode;
    const QString brCode = ComboCustomBrCode->currentText();
    if (!brCode.isEmpty() && brCode != kAll) {
        query.brCode = brCode;
        // g_BranchCodes and g_BranchList run in parallel, so the position of a code in the one is
        // the row in the other. A code that is not found gives -1 and leaves the user's HdCode in
        // place, with the branch code still set.
        const int row = int(g_BranchCodes.indexOf(brCode));
        if (row >= 0 && row < g_BranchList.count())
            query.hdCode = g_BranchList.at(row).HdCode();
    }
    query.userId = g_UserInfo.UserId;
    query.name = advEdtPart01->text();
    query.telephone = advEdtPart02->text();
    query.individual = RadioIndividual->isChecked();
    query.userType = g_UserInfo.UserType;
    query.callCenterCode = g_UserInfo.CallCenterCode;
    LookupSearch search{customerListCall(query)};
    search.noPagesText = QStringLiteral("고객리스트를 가져오는데 실패하였습니다.");
    // The capture refers to the schema object itself and not to the search, which is moved away
    // below; the schema must outlive the run.
    search.record = [&schema = *search.call.schema()](const Row& reply) {
        return customerListRecord(WireRow(schema, reply));
    };
    search.logTag = QStringLiteral("JON32[ButtonCustomSearchClick]:");
    runLookupSearch(*model_, std::move(search));
}

// Translates the view's current row into the model's record number, or gives -1 when nothing is
// current. Callers must use this number, not the row, with record() and value().
int Tfrm_Jon32::focusedRecord() const {
    const QModelIndex current = cxGridCustom->currentIndex();
    return current.isValid() ? model_->recordOfRow(current.row()) : -1;
}

// Null when there is no host, when the host has no active order window, or when that window is of
// another class.
TfrmJON01* Tfrm_Jon32::orderWindow() const {
    OrderLookupHost* board = host<OrderLookupHost>();
    return board ? qobject_cast<TfrmJON01*>(board->activeOrderWindow()) : nullptr;
}

// Both outputs are written even when the result is false, so callers may use them only after true.
bool Tfrm_Jon32::handBackTarget(int& record, TfrmJON01*& window) const {
    record = focusedRecord();
    window = orderWindow();
    return record >= 0 && window;
}

// The departure goes into address row 1 and the start labels, the arrival into row 2 and
// the end labels.
void Tfrm_Jon32::putAddress(bool departure) {
    int record = -1;
    TfrmJON01* window = nullptr;
    if (!handBackTarget(record, window))
        return;
    const StoredAddress address = customerListAddress(model_->record(record));
    if (departure)
        window->pnlDelivery->putStoredAddress(1, address, RouteEnd::Start);
    else
        window->pnlDelivery->putStoredAddress(2, address, RouteEnd::Destination);
}

void Tfrm_Jon32::cxGridCustomColumn6PropertiesButtonClick() { putAddress(true); }

void Tfrm_Jon32::cxGridCustomColumn7PropertiesButtonClick() { putAddress(false); }

void Tfrm_Jon32::cxGridCustomColumn22PropertiesButtonClick() {
    int record = -1;
    TfrmJON01* window = nullptr;
    if (!handBackTarget(record, window))
        return;
    const StoredAddress a = customerListAddress(model_->record(record));
    // Only the two names go into row 2 here, unlike the arrival button, which hands over the whole
    // stored address.
    window->pnlDelivery->setRowNames(2, a.areaName(), a.detailName());
    const QString phone = FormatPhoneNumber(model_->value(record, customer_list::Telephone));
    // The leading blank separates the addition from a memo that already has text. The memo is
    // extended and not replaced, so a second press adds the same text again.
    const QString added = QLatin1Char(' ') + QStringLiteral("[고객연락처 : ") + phone + QStringLiteral("] ") +
                          QStringLiteral("[고객주소 : ") + a.areaName() + QLatin1Char(' ') + a.detailName() +
                          QStringLiteral("]");
    window->draft.editKind([&added](DraftKind& k) { k.memo += added; });
}

void Tfrm_Jon32::cxGridCustomCellDblClick() {
    int record = -1;
    TfrmJON01* window = nullptr;
    if (!handBackTarget(record, window))
        return;
    // The draft takes the number without its dashes: 02-123-4567 becomes 021234567.
    const QString picked = RemoveChar(QStringLiteral("-"), model_->value(record, customer_list::Telephone));
    window->draft.editCustomer([&](DraftCustomer& c) {
        // The number already in the order is kept as the second one only if that place is free.
        // With tel 111 and no second number, picking 222 leaves tel 222 and second 111; with 333
        // already second, 111 is dropped and 333 stays.
        if (c.secondTel.isEmpty())
            c.secondTel = c.tel;
        c.tel = picked;
    });
    // Must come after the edit, so that the draft already holds the picked number when the lookup
    // starts.
    window->pnlCustomer->lookUpByTel();
}

// Uses the editor window that already exists and creates one only if there is none. The customer
// is set before the window is shown, and if creation gives no window nothing happens.
void Tfrm_Jon32::ButtonCustomInsertClick() {
    const QString className = QStringLiteral("Tfrm_CUT10");
    QWidget* editor = featureWindow(className);
    if (!editor)
        editor = createFeatureWindow(className, this);
    if (auto* customer = dynamic_cast<CustomerEditor*>(editor))
        customer->setCustomer(QStringLiteral("0"), QStringLiteral("0"));
    if (editor)
        editor->show();
}
