// The cash receipt of an order loaded for editing, against the demo server: issued from
// "영수증" (red, kept in the slot and back with the next load of the order), cancelled
// (green), a quick-service order's party, the server's refusal in its words, an answer for an
// order the slot no longer holds, and the debug dumps that never show the number in clear.
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/ui/vcl_color_qt.h"
#include "orders/reception/cash_receipt.h"
#include "orders/reception/tfrm_cash.h"
#include "tests/orders/loaded_row.h"
#include "tests/support/order_edit_demo.h"
#include "tests/support/recording_sender.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

class CashReceiptDemo : public OrderEditDemoTest {
protected:
    // The first row of the kind, of an order on its way (status below 10) other than the one
    // named and without a receipt, its cash amount made 12,000 when it has none; -1 when the
    // board shows none.
    int cashRow(const QString& kind, const QString& besides = {}) {
        for (int row = 0; row < board->boardModel->rowCount(); ++row) {
            const QString orderNo = orderAt(row);
            if (boardValue(row, "접수구분코드") != kind || boardValue(row, "상태코드").toInt() >= 10 ||
                boardValue(row, "공유콜") == QLatin1String("Y") || orderNo == besides ||
                !receiptOf(orderNo).isEmpty())
                continue;
            if (orderColumn(orderNo, QStringLiteral("cash_amt")).toLongLong() <= 0)
                setOrderColumn(orderNo, QStringLiteral("cash_amt"), QStringLiteral("12000"));
            return row;
        }
        return -1;
    }
    // The receipt the server keeps for the order: number, amount, customer type.
    QStringList receiptOf(const QString& orderNo) const {
        return session
            .query(QStringLiteral("SELECT id_no, amount, cust_type FROM cash_receipts WHERE order_no = ?"),
                   {orderNo})
            .value(0);
    }
    // The order of the row in a "수정" window.
    TfrmJON01* edit(int row) {
        TfrmJON01* window = row < 0 ? nullptr : doubleClick(row);
        EXPECT_TRUE(window && window->windowTitle() == kEdit) << boxes.shownText().toStdString();
        return window && window->windowTitle() == kEdit ? window : nullptr;
    }
    // Branch30's board with the first order of the kind in a "수정" window (cashRow; its number
    // in orderNo) and the dialog opened by its "영수증"; null when a step failed.
    TfrmJON01* dialogOnOrder(const QString& kind) {
        open(QStringLiteral("branch30"));
        if (HasFatalFailure())
            return nullptr;
        const int row = cashRow(kind);
        EXPECT_GE(row, 0) << "no order of kind " << kind.toStdString();
        orderNo = row < 0 ? QString() : orderAt(row);
        TfrmJON01* window = edit(row);
        if (!window)
            return nullptr;
        boxes.clear();
        window->pnlPayment->ButtonCashPaper->click();
        EXPECT_TRUE(frmCash && frmCash->isVisible());
        return frmCash && frmCash->isVisible() ? window : nullptr;
    }
    // The window closed and its order opened again.
    TfrmJON01* reload(TfrmJON01* window, const QString& orderNo) {
        window->btnCmdExitClick();
        settle();
        return edit(rowOfOrder(orderNo));
    }
    static bool red(const TfrmJON01* window) { return colourOf(window) == vclColorToQColor(kReceiptRed); }
    static bool green(const TfrmJON01* window) { return colourOf(window) == vclColorToQColor(kReceiptGreen); }
    static QColor colourOf(const TfrmJON01* window) {
        return window->pnlPayment->ButtonCashPaper->palette().color(QPalette::Active, QPalette::Button);
    }
    QStringList kept(int slot) const {
        const TORDER_MOD& mod = board->orderTabs().OrderMod[size_t(slot)];
        return {mod.s2[0], mod.s2[1], mod.s2[2]};
    }
    static qint64 cashOf(const TfrmJON01* window) { return qint64(window->pnlPayment->cxCash->value()); }

    QString orderNo;   // of the order dialogOnOrder opened
};

// The "Done when" walk: the receipt issued from a loaded order turns "영수증" red, is kept in
// the slot, comes back with the next load, opens the dialog in cancel mode, and the cancel
// turns the button green.
TEST_F(CashReceiptDemo, AnIssuedReceiptTurnsTheButtonRedComesBackWithTheOrderAndIsCancelled) {
    TfrmJON01* window = dialogOnOrder(QStringLiteral("2"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->pnlPayment->ButtonCashPaper->isEnabled());
    EXPECT_TRUE(green(window));
    const qint64 cash = cashOf(window);
    EXPECT_TRUE(frmCash->RadioOK->isChecked());
    EXPECT_FALSE(frmCash->RadioOK->isEnabled());
    EXPECT_TRUE(frmCash->RadioPersonal->isChecked());
    EXPECT_TRUE(frmCash->EditMemo->isEnabled());
    EXPECT_EQ(frmCash->EditMemo->text(), window->pnlCustomer->cxtCallTelNum->text().remove(QLatin1Char('-')));
    EXPECT_EQ(qint64(frmCash->EditCharge->value()), cash);

    frmCash->EditMemo->setText(QStringLiteral("010-9876-5432"));
    frmCash->RadioLicensee->setChecked(true);
    frmCash->ButtonCash->click();
    EXPECT_TRUE(boxes.sawMessage(kReceiptIssued)) << boxes.shownText().toStdString();
    EXPECT_FALSE(frmCash->isVisible());
    EXPECT_TRUE(red(window));
    const QStringList issued{QStringLiteral("01098765432"), QStringLiteral("1"), QString::number(cash)};
    EXPECT_EQ(kept(window->slot()), issued);
    EXPECT_EQ(receiptOf(orderNo), (QStringList{issued[0], issued[2], issued[1]}));

    window = reload(window, orderNo);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(red(window)) << "the load brings the receipt back";
    EXPECT_EQ(kept(window->slot()), issued);

    boxes.clear();
    window->pnlPayment->ButtonCashPaper->click();
    ASSERT_TRUE(frmCash->isVisible());
    EXPECT_TRUE(frmCash->RadioCancel->isChecked());
    EXPECT_TRUE(frmCash->RadioLicensee->isChecked());
    EXPECT_EQ(frmCash->EditMemo->text(), issued[0]);
    EXPECT_EQ(qint64(frmCash->EditCharge->value()), cash);
    for (QWidget* input : std::initializer_list<QWidget*>{frmCash->RadioPersonal, frmCash->RadioLicensee,
                                                          frmCash->EditMemo, frmCash->EditCharge})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    frmCash->ButtonCash->click();
    EXPECT_TRUE(boxes.sawMessage(kReceiptCancelled)) << boxes.shownText().toStdString();
    EXPECT_TRUE(green(window));
    EXPECT_EQ(kept(window->slot()), (QStringList{QString(), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_TRUE(receiptOf(orderNo).isEmpty());
}

TEST_F(CashReceiptDemo, AQuickServiceReceiptGoesOutWithoutAStoreAndWithPaymentTypeZero) {
    TfrmJON01* window = dialogOnOrder(QStringLiteral("3"));
    ASSERT_NE(window, nullptr);
    frmCash->EditMemo->setText(QStringLiteral("01055556666"));

    RequestSender* const link = requestSender();
    RecordingSender recording(link);
    setRequestSender(&recording);
    frmCash->ButtonCash->click();
    setRequestSender(link);
    ASSERT_EQ(recording.requests.size(), 1);
    pugi::xml_document doc;
    const QByteArray sent = recording.requests.first().toUtf8();
    ASSERT_TRUE(doc.load_buffer(sent.constData(), size_t(sent.size())));
    const pugi::xml_node accept = doc.child("Mirelo").child("Service").child("Data").child("Accept");
    EXPECT_STREQ(accept.attribute("ord_no").value(), orderNo.toUtf8().constData());
    EXPECT_EQ(QString::fromUtf8(accept.attribute("br_code").value()),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"brCode"))));
    EXPECT_STREQ(accept.attribute("st_code").value(), "");
    EXPECT_STREQ(accept.attribute("pay_type").value(), "0");
    EXPECT_STREQ(accept.attribute("card_type").value(), "K");
    EXPECT_TRUE(boxes.sawMessage(kReceiptIssued)) << boxes.shownText().toStdString();
    EXPECT_TRUE(red(window));
}

TEST_F(CashReceiptDemo, AnAmountTheServerRefusesIsShownInItsWordsAndTheDialogStays) {
    TfrmJON01* window = dialogOnOrder(QStringLiteral("2"));
    ASSERT_NE(window, nullptr);
    frmCash->EditCharge->setValue(0);
    boxes.clear();
    frmCash->ButtonCash->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message,
              QStringLiteral("-1 : 현금영수증 금액은 0보다 큰 정수여야 합니다: 0"));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I")) << "an information box (QMLXI)";
    EXPECT_TRUE(frmCash->isVisible());
    EXPECT_TRUE(green(window));
    EXPECT_EQ(kept(window->slot()).first(), QString());
    EXPECT_TRUE(receiptOf(orderNo).isEmpty());
}

// The dialog is modeless: its slot may be closed and opened with another order before the
// answer comes; the receipt then stays with the order it was sent for.
TEST_F(CashReceiptDemo, AnAnswerForAnOrderTheSlotNoLongerHoldsLeavesTheSlotAlone) {
    TfrmJON01* window = dialogOnOrder(QStringLiteral("2"));
    ASSERT_NE(window, nullptr);
    const QString sentFor = orderNo;
    const int slot = frmCash->orderSlot();

    window->btnCmdExitClick();
    settle();
    const int second = cashRow(QStringLiteral("2"), sentFor);
    ASSERT_GE(second, 0);
    const QString other = orderAt(second);
    TfrmJON01* reopened = edit(second);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->slot(), slot) << "the same slot holds the other order";
    boxes.clear();

    frmCash->ButtonCash->click();
    EXPECT_FALSE(receiptOf(sentFor).isEmpty()) << "the receipt is the order's the dialog showed";
    EXPECT_TRUE(receiptOf(other).isEmpty());
    EXPECT_EQ(kept(slot), (QStringList{QString(), QString(), QString()}))
        << "the other order's state untouched";
    EXPECT_TRUE(green(reopened));
    EXPECT_FALSE(boxes.sawMessage(kReceiptIssued));
}

// The identification number reaches the request dump masked; the receipt state's reply is
// never dumped.
TEST_F(CashReceiptDemo, TheDumpsNeverShowTheIdentificationNumber) {
    QTemporaryDir debug;
    ASSERT_TRUE(debug.isValid());
    const QByteArray before = qgetenv("VELMOR_DEBUG_DIR");
    qputenv("VELMOR_DEBUG_DIR", debug.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("VELMOR_DEBUG_DIR", before); });
    const auto dump = [&](const char* name) {
        QFile file(debugDumpPath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    };

    TfrmJON01* window = dialogOnOrder(QStringLiteral("2"));
    ASSERT_NE(window, nullptr);
    frmCash->EditMemo->setText(QStringLiteral("800101-1234567"));
    frmCash->ButtonCash->click();
    ASSERT_TRUE(boxes.sawMessage(kReceiptIssued)) << boxes.shownText().toStdString();

    const QString request = dump("card_receipt");
    EXPECT_TRUE(request.contains(QStringLiteral("memo=\"**********4567\""))) << request.toStdString();
    EXPECT_FALSE(request.contains(QStringLiteral("1234567")));
    EXPECT_TRUE(dump("card_receipt_recv").contains(kReceiptAccepted));

    ASSERT_NE(reload(window, orderNo), nullptr);
    EXPECT_TRUE(dump("cash_receipt_info").contains(kCardInfoProc)) << "the request is dumped";
    EXPECT_FALSE(QFile::exists(debugDumpPath(QStringLiteral("cash_receipt_info_recv"))));
    for (const QString& name : QDir(debug.path()).entryList(QDir::Files)) {
        QFile file(debug.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QString::fromLocal8Bit(file.readAll()).contains(QStringLiteral("80010112345")))
            << name.toStdString();
    }
}

} // namespace
