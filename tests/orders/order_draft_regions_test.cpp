// The order window's regions against its draft: a control the user or the code changes is
// in the draft at once, and a change of the draft shows in the control, for every control the
// save reads, the customer popup's included.
#include "orders/reception/lookup_rows.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/support/order_window_slot.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The guard is declared first, so it is destroyed last, after both windows are gone. The popup has
// its own controls but no draft of its own here: bindCustomerPopup must run after makeSlotWindows
// has filled both pointers, and from then on the popup's edits land in window->draft.
class DraftRegions : public ::testing::Test {
protected:
    ProgramStateGuard guard;
    std::unique_ptr<TfrmJON01> window;
    std::unique_ptr<TfrmJON011> popup;
    void SetUp() override {
        makeSlotWindows(window, popup, 2);
        window->bindCustomerPopup();
    }
};

// One row of the table tests both directions of a binding. The check inDraft sees only the draft
// and shown sees only the windows, so neither side can confirm its own write.
struct Binding {
    const char* control;
    std::function<void(TfrmJON01&, TfrmJON011&)> edit; // the user or the code writes the control
    std::function<bool(const OrderDraft&)> inDraft;     // the draft holds what was written
    std::function<void(OrderDraft&)> change;            // the draft changes
    std::function<bool(TfrmJON01&, TfrmJON011&)> shown; // the control shows the change
};

TEST_F(DraftRegions, EveryBoundControlWritesTheDraftAndShowsItsChange) {
    // The two numbers differ so that each direction is a real change: a is typed into the control,
    // and b then comes from the draft.
    const QString a = QStringLiteral("010-3010-0001");
    const QString b = QStringLiteral("02-555-4000");
    const Binding bindings[] = {
        {"cxtCuTel", [&](TfrmJON01& w, TfrmJON011&) { w.pnlCustomer->cxtCuTel->setText(a); },
         [&](const OrderDraft& d) { return d.customer().tel == a; },
         [&](OrderDraft& d) { d.editCustomer([&](DraftCustomer& c) { c.tel = b; }); },
         [&](TfrmJON01& w, TfrmJON011&) { return w.pnlCustomer->cxtCuTel->text() == b; }},
        {"cxtCallTelNum", [&](TfrmJON01& w, TfrmJON011&) { w.pnlCustomer->cxtCallTelNum->setText(a); },
         [&](const OrderDraft& d) { return d.customer().callTel == a; },
         [&](OrderDraft& d) { d.editCustomer([&](DraftCustomer& c) { c.callTel = b; }); },
         [&](TfrmJON01& w, TfrmJON011&) { return w.pnlCustomer->cxtCallTelNum->text() == b; }},
        {"edtCuName", [](TfrmJON01&, TfrmJON011& p) { p.edtCuName->setText(QStringLiteral("김민준")); },
         [](const OrderDraft& d) { return d.customer().name == QStringLiteral("김민준"); },
         [](OrderDraft& d) { d.editCustomer([](DraftCustomer& c) { c.name = QStringLiteral("이서연"); }); },
         [](TfrmJON01&, TfrmJON011& p) { return p.edtCuName->text() == QStringLiteral("이서연"); }},
        {"meoCuWorMemo",
         [](TfrmJON01&, TfrmJON011& p) { p.meoCuWorMemo->setPlainText(QStringLiteral("벨")); },
         [](const OrderDraft& d) { return d.customer().riderMemo == QStringLiteral("벨"); },
         [](OrderDraft& d) {
             // The draft replaces 벨 with 문앞, so the memo has to follow a second value and not
             // merely keep what was typed.
             d.editCustomer([](DraftCustomer& c) { c.riderMemo = QStringLiteral("문앞"); });
         },
         [](TfrmJON01&, TfrmJON011& p) { return p.meoCuWorMemo->toPlainText() == QStringLiteral("문앞"); }},
        {"chkCuSmsNo", [](TfrmJON01&, TfrmJON011& p) { p.chkCuSmsNo->setChecked(true); },
         [](const OrderDraft& d) { return d.customer().smsRefused; },
         [](OrderDraft& d) { d.editCustomer([](DraftCustomer& c) { c.smsRefused = false; }); },
         [](TfrmJON01&, TfrmJON011& p) { return !p.chkCuSmsNo->isChecked(); }},
        {"cboCuLevel",
         [](TfrmJON01&, TfrmJON011& p) { p.cboCuLevel->setCurrentIndex(p.cboCuLevel->count() - 1); },
         [&](const OrderDraft& d) { return d.customer().gradeIndex == popup->cboCuLevel->count() - 1; },
         [](OrderDraft& d) { d.editCustomer([](DraftCustomer& c) { c.gradeIndex = 0; }); },
         [](TfrmJON01&, TfrmJON011& p) { return p.cboCuLevel->currentIndex() == 0; }},
        {"cxtEndXval2", [](TfrmJON01& w, TfrmJON011&) { w.pnlAddr2->cxtEndXval2->setText(QStringLiteral("127.1")); },
         [](const OrderDraft& d) { return d.route().row2.x == QStringLiteral("127.1"); },
         [](OrderDraft& d) { d.editRoute([](DraftRoute& r) { r.row2.x = QStringLiteral("127.2"); }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.pnlAddr2->cxtEndXval2->text() == QStringLiteral("127.2"); }},
        {"cxedEtc", [](TfrmJON01& w, TfrmJON011&) { w.pnlDelivery->cxedEtc->setText(QStringLiteral("1층")); },
         [](const OrderDraft& d) { return d.route().row1.detail == QStringLiteral("1층"); },
         [](OrderDraft& d) { d.editRoute([](DraftRoute& r) { r.row1.detail = QStringLiteral("2층"); }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.pnlDelivery->cxedEtc->text() == QStringLiteral("2층"); }},
        {"lbStartAreaFront",
         [](TfrmJON01& w, TfrmJON011&) {
             // This label is not typed into; putStoredAddress writes it. The three parts are
             // joined with a bar after each one, the last included, which gives 서울│서초구│서초동│ in the
             // draft.
             StoredAddress stored;
             stored.parts = {QStringLiteral("서울"), QStringLiteral("서초구"), QStringLiteral("서초동")};
             w.pnlDelivery->putStoredAddress(1, stored, RouteEnd::Start);
         },
         [](const OrderDraft& d) { return d.route().startFront == QStringLiteral("서울│서초구│서초동│"); },
         [](OrderDraft& d) {
             // The draft's value is the finished label text, closing bar included, and the label
             // shows it unchanged.
             d.editRoute([](DraftRoute& r) { r.startFront = QStringLiteral("서울│강남구│역삼동│"); });
         },
         [](TfrmJON01& w, TfrmJON011&) {
             return w.pnlDelivery->lbStartAreaFront->text() == QStringLiteral("서울│강남구│역삼동│");
         }},
        {"pnlAddr2", [](TfrmJON01& w, TfrmJON011&) { w.pnlAddr2->show(); },
         [](const OrderDraft& d) { return d.route().twoRows; }, [](OrderDraft&) {},
         [](TfrmJON01& w, TfrmJON011&) { return !w.pnlAddr2->isHidden(); }},
        {"curRate", [](TfrmJON01& w, TfrmJON011&) { w.Panel16->curRate->setValue(15000); },
         [](const OrderDraft& d) { return d.fees().goodsPrice == 15000; },
         [](OrderDraft& d) { d.editFees([](DraftFees& f) { f.goodsPrice = 12000; }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.Panel16->curRate->value() == 12000; }},
        {"cxDelivery red",
         [](TfrmJON01& w, TfrmJON011&) { w.Panel16->cxDelivery->setStyleSheet(QStringLiteral("color: red;")); },
         [](const OrderDraft& d) { return d.fees().feeRed; },
         [](OrderDraft& d) { d.editFees([](DraftFees& f) { f.feeRed = false; }); },
         [](TfrmJON01& w, TfrmJON011&) {
             // The colour is the state here: a style sheet with red in it sets feeRed, and
             // clearing feeRed must take red out of the sheet again.
             return !w.Panel16->cxDelivery->styleSheet().contains(QStringLiteral("red"));
         }},
        {"cxCard", [](TfrmJON01& w, TfrmJON011&) { w.pnlPayment->cxCard->setValue(3000); },
         [](const OrderDraft& d) { return d.payment().amounts.card == 3000; },
         [](OrderDraft& d) { d.editPayment([](DraftPayment& p) { p.amounts.card = 500; }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.pnlPayment->cxCard->value() == 500; }},
        {"RadioPayFirst", [](TfrmJON01& w, TfrmJON011&) { w.pnlPayment->RadioPayFirst->setChecked(true); },
         [](const OrderDraft& d) { return d.payment().payFirst; },
         [](OrderDraft& d) { d.editPayment([](DraftPayment& p) { p.payFirst = false; }); },
         [](TfrmJON01& w, TfrmJON011&) { return !w.pnlPayment->RadioPayFirst->isChecked(); }},
        {"chkResv", [](TfrmJON01& w, TfrmJON011&) { w.Panel19->chkResv->setChecked(true); },
         [](const OrderDraft& d) { return d.reservation().reserved; },
         [](OrderDraft& d) { d.editReservation([](DraftReservation& r) { r.time = QTime(14, 30); }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.Panel19->dtpResvTime->time() == QTime(14, 30); }},
        {"cxRadioButton3",
         [](TfrmJON01& w, TfrmJON011&) { w.pnlServiceKind->cxRadioButton3->setChecked(true); },
         [](const OrderDraft& d) { return d.kind().radio == 3; },
         [](OrderDraft& d) { d.editKind([](DraftKind& k) { k.radio = 2; }); },
         [](TfrmJON01& w, TfrmJON011&) {
             // Both buttons are checked because the draft holds one number for the whole group:
             // going from 3 to 2 has to tick the second button and release the third.
             return w.pnlServiceKind->cxRadioButton2->isChecked() &&
                    !w.pnlServiceKind->cxRadioButton3->isChecked();
         }},
        {"cboCookTm", [](TfrmJON01& w, TfrmJON011&) { w.Panel16->cboCookTm->setCurrentText(QStringLiteral("20")); },
         [](const OrderDraft& d) { return d.kind().cook == QStringLiteral("20"); },
         [](OrderDraft& d) { d.editKind([](DraftKind& k) { k.cook = QStringLiteral("35"); }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.Panel16->cboCookTm->currentText() == QStringLiteral("35"); }},
        {"meoBigo", [](TfrmJON01& w, TfrmJON011&) { w.Panel12->meoBigo->setPlainText(QStringLiteral("A&B")); },
         [](const OrderDraft& d) { return d.kind().memo == QStringLiteral("A&B"); },
         [](OrderDraft& d) { d.editKind([](DraftKind& k) { k.memo = QStringLiteral("빨리"); }); },
         [](TfrmJON01& w, TfrmJON011&) { return w.Panel12->meoBigo->toPlainText() == QStringLiteral("빨리"); }},
    };
    // The rows share one pair of windows and one draft, so what a row leaves behind is still there
    // for the next. A new row should therefore write a value its control does not already hold, or
    // the first half of its test proves nothing.
    for (const Binding& c : bindings) {
        SCOPED_TRACE(c.control);
        // The control is written first and the draft changed second. The flags need this order:
        // the edit ticks a box or sets the red colour, and the change then has something to undo.
        c.edit(*window, *popup);
        // No event loop runs between the edit and this check, so a binding that waited for a
        // queued signal or a timer would fail here. A save started straight after an edit reads
        // the same draft.
        EXPECT_TRUE(c.inDraft(window->draft));
        // Two rows differ from the rest. For chkResv the draft changes the time and not the tick,
        // so the time edit is what must follow. For pnlAddr2 the change is empty and shown looks
        // again at the panel, through isHidden, since isVisible stays false as long as the parent
        // window is not on screen.
        c.change(window->draft);
        EXPECT_TRUE(c.shown(*window, *popup));
    }
}

// The popup shows the customer's mileage balance; the payment reads it from the draft, which
// loses it with every emptying of the popup: the window's reset and the user closing it.
TEST_F(DraftRegions, TheMileageBalanceLeavesTheDraftWithThePopupsEmptying) {
    // The balance is text with its thousands separator, and the label shows the draft's text as it
    // is.
    const QString balance = QStringLiteral("2,000");
    // Both ways have to end in the same state, so they share one loop body; the lambdas capture
    // the fixture to reach its windows.
    const std::pair<const char*, std::function<void()>> emptyings[] = {
        {"reset", [this] { window->resetCustomerPopup(); }},
        {"closed by the user", [this] { popup->hide(); }},
    };
    popup->setWindowTitle(QStringLiteral("신규-2"));
    for (const auto& [how, empty] : emptyings) {
        SCOPED_TRACE(how);
        // Qt sends a hide event only to a widget that was shown, so the popup is opened in each
        // pass before it is emptied.
        popup->show();
        // The first pass leaves the balance at 0, so it is put back here for the second way of
        // emptying.
        window->draft.editCustomer([&](DraftCustomer& c) { c.mileage = balance; });
        // The test stops here if the balance did not reach the label, because the 0 expected below
        // would then say nothing about the emptying.
        ASSERT_EQ(popup->lblCuMile->text(), balance);
        empty();
        // Emptied means the text 0 and not a blank, in the label and in the draft alike.
        EXPECT_EQ(popup->lblCuMile->text(), QStringLiteral("0"));
        EXPECT_EQ(window->draft.customer().mileage, QStringLiteral("0"));
    }
}

TEST_F(DraftRegions, TheGoodsGridAndTheDraftsGoodsLinesAreOne) {
    QTableWidget* grid = window->pnlGoods->cxGrid2;
    // Just two cells of this row get an item. The others have none, so reading the grid into the
    // draft has to cope with missing items.
    grid->setRowCount(1);
    grid->setItem(0, kGoodsName, new QTableWidgetItem(QStringLiteral("김밥")));
    auto* sale = new QTableWidgetItem;
    // The amount goes in as a double under EditRole, so the cell holds a number; saveRow turns it
    // into 3000, with no decimals.
    sale->setData(Qt::EditRole, 3000.0);
    grid->setItem(0, kGoodsSale, sale);
    ASSERT_EQ(window->draft.goods().size(), 1);
    EXPECT_EQ(window->draft.goods()[0].saveRow().name, QStringLiteral("김밥"));
    EXPECT_EQ(window->draft.goods()[0].saveRow().sale, QStringLiteral("3000"));

    // goods() is copied, so appending does not touch the draft until setGoods hands the whole list
    // back.
    DraftGoods lines = window->draft.goods();
    lines.append(priceRestLine(2, 1500));
    // Filling the grid changes its cells, and cell changes are what write the draft. The list must
    // come through that unchanged, with two lines and not a half-filled or doubled set, which the
    // comparison with lines below proves.
    window->draft.setGoods(lines);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, kGoodsName)->text(), QStringLiteral("임의상품"));
    // Text in this cell would compare as text when sorted, putting 9000 above 15000, so the type
    // is checked and not just the shown value.
    EXPECT_EQ(grid->item(1, kGoodsSale)->data(Qt::EditRole).typeId(), QMetaType::Double) << "numbers stay numbers";
    EXPECT_EQ(window->draft.goods(), lines) << "the grid read back is the draft";

    // Removing the first row must remove the first line, not just shorten the list: the line left
    // at index 0 is the one that was second.
    grid->removeRow(0);
    ASSERT_EQ(window->draft.goods().size(), 1);
    EXPECT_EQ(window->draft.goods()[0].cell(kGoodsName), QStringLiteral("임의상품"));
}

} // namespace
