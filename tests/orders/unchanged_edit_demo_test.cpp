// An unchanged edit against the demo server: an order opened from the board into "수정" and
// saved with 수정(F7) without a change stores exactly what it held. One table over the four
// service kinds, orders the window itself saved and seeded orders, a counsellor and a store
// user: every column of the order row and of its goods rows is compared, except the columns
// the edit sets by its own rules.
#include "core/session/user_info.h"
#include "demo/server/demo_org.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon32.h"
#include "orders/reception/lookup_rows.h"
#include "tests/support/order_edit_demo.h"

#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace demo_org;

const QString kCounsellor = QStringLiteral("counsel10");
const QString kStoreUser = QStringLiteral("store20");

// What an edit writes by its own rules: who changed the order last (modifier), when (the change
// stamps last_update and changed_at), how often (edit_count, and the server's row version that
// every write moves), and the edit lock while the window holds the order (lock_holder,
// lock_session; the exit releases it).
const QStringList kSetByTheEdit = {"modifier", "last_update", "changed_at", "edit_count",
                                   "row_version", "lock_holder", "lock_session"};

// A seeded order, one of them ordered through another branch than the one of the store that
// performs it, or an order the window saved.
enum class Source { Seeded, SeededOfAnotherBranch, SavedByWindow };

struct UnchangedCase {
    const char* name;
    const char* user;
    const char* kind; // the order's service kind as stored: "1" to "4"
    Source source;
};

void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

// Every column of a table's rows, by "row.column", the columns the edit sets left out.
using Stored = QMap<QString, QString>;

class UnchangedEditTest : public OrderEditDemoTest {
protected:
    Stored stored(const QString& orderNo) const {
        Stored out;
        read(out, QStringLiteral("orders"), QStringLiteral("order"), orderNo);
        read(out, QStringLiteral("order_goods"), QStringLiteral("goods"), orderNo);
        return out;
    }
    void read(Stored& out, const QString& table, const QString& label, const QString& orderNo) const {
        QStringList columns;
        for (const QStringList& c : session.query(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
            if (!kSetByTheEdit.contains(c.at(0)))
                columns.append(c.at(0));
        const DbRows rows = session.query(QStringLiteral("SELECT %1 FROM %2 WHERE order_no = ? ORDER BY rowid")
                                              .arg(columns.join(QLatin1Char(',')), table),
                                          {orderNo});
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < columns.size(); ++c)
                out[QStringLiteral("%1%2.%3").arg(label).arg(r).arg(columns.at(c))] = rows.at(r).value(c);
        out[label + QStringLiteral("s")] = QString::number(rows.size());
    }

    // A seeded order of the kind that the user may edit: of the day, not cancelled, not reserved;
    // with another branch, one whose ordering branch is not the branch of its performing store.
    QString seededOrder(const QString& kind, bool anotherBranch = false) const {
        for (int row = 0; row < board->boardModel->rowCount(); ++row) {
            const QString orderNo = orderAt(row);
            if (boardValue(row, "접수구분코드") == kind && orderColumn(orderNo, QStringLiteral("seeded")) == "1" &&
                !QStringList{"9", "14"}.contains(orderColumn(orderNo, QStringLiteral("status"))) &&
                (!anotherBranch || orderColumn(orderNo, QStringLiteral("ord_br_code")) !=
                                       orderColumn(orderNo, QStringLiteral("perf_br_code"))))
                return orderNo;
        }
        return {};
    }

    // The close timer's tick, when the save's own waits have not run it yet.
    static void closeAfterSave(TfrmJON01* window) {
        if (window->tmFormClose->isActive())
            window->tmFormCloseTimer();
    }
    TfrmJON01* newOrderWindow() {
        board->rb_AcceptClick();
        return board->orderTabs().current();
    }
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The popup's fields as the desk fills them beside the lookup's.
    static void fillPopup(TfrmJON01* window) {
        window->customerPopup->meoCuCCMemo->setPlainText(QStringLiteral("벨 누르지 말고 전화"));
        window->customerPopup->cxcbAge->setCurrentIndex(3);
    }
    // The first goods of the store in the table, added as the goods search adds them.
    static bool addGoods(TfrmJON01* window, const GoodsTable& table, const QString& stCode, int priceKind) {
        for (int row = 0; row < table.count(); ++row)
            if (table.at(row).StCode() == stCode) {
                window->pnlGoods->proc_GoodsAdd(table.at(row), 2, priceKind, QStringLiteral("1.2"));
                return true;
            }
        return false;
    }
    QString lastOrder() const {
        return session.query(QStringLiteral("SELECT order_no FROM orders ORDER BY rowid DESC LIMIT 1")).value(0).value(0);
    }
    QString save(TfrmJON01* window) {
        const QString before = lastOrder();
        window->runButtonAction(OrderButtonsRegion::Action::Accept);
        closeAfterSave(window);
        EXPECT_TRUE(window->windowTitle().isEmpty()) << "the save closes the window: " << boxes.shownText().toStdString();
        const QString orderNo = lastOrder();
        return orderNo == before ? QString() : orderNo;
    }

    // 주문대행 of the store's goods for the branch's first customer, taken by the counsellor.
    QString savedOrderAgency(const QString& stCode) {
        TfrmJON01* window = newOrderWindow();
        window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
        type(window->pnlCustomer->cxtCuTel, customerTel(kBrGangnam, 1));
        window->pnlCustomer->cxtCuTel2->setText(QStringLiteral("0255501234"));
        fillPopup(window);
        window->Panel12->meoBigo->setPlainText(QStringLiteral("문 앞에 두세요"));
        if (!addGoods(window, g_GoodsListB(), stCode, 1))
            return {};
        return save(window);
    }
    // 배달대행 of the store: a counsellor answers the store's number and types the customer's.
    QString savedDelivery(const QString& stCode) {
        TfrmJON01* window = newOrderWindow();
        if (!g_UserInfo.storeUser()) {
            window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
            const QString storeTel = session
                                         .query(QStringLiteral("SELECT tel FROM store_tels WHERE st_code = ? AND use_yn "
                                                               "= 'Y' AND tel050 = '' ORDER BY kind DESC, tel LIMIT 1"),
                                                {stCode})
                                         .value(0)
                                         .value(0);
            type(window->pnlCustomer->cxtCuTel, storeTel);
            type(window->pnlCustomer->cxtCuTel2, customerTel(kBrGangnam, 2));
        } else {
            type(window->pnlCustomer->cxtCuTel, customerTel(kBrGangnam, 2));
        }
        fillPopup(window);
        // The desk picks the destination when the lookup gave none: a delivery goes somewhere.
        if (window->pnlDelivery->cxtEndXval->text().isEmpty())
            window->setDestination({QStringLiteral("역삼빌딩"), QStringLiteral("127.0366"), QStringLiteral("37.5006"),
                                    QStringLiteral("26 역삼빌딩(테헤란로,152)"),
                                    QStringLiteral("│26│테헤란로│152│역삼빌딩")});
        window->Panel12->meoBigo->setPlainText(QStringLiteral("포장 꼼꼼히"));
        if (window->Panel1->cboStoreCode->currentText() != stCode || !addGoods(window, g_GoodsListA(), stCode, 2))
            return {};
        return save(window);
    }
    // Opens the order from the board into "수정", saves it with F7 and compares what is stored.
    void editUnchanged(const QString& orderNo) {
        board->rb_SearchClick();
        const int row = rowOfOrder(orderNo);
        ASSERT_GE(row, 0) << orderNo.toStdString() << " is not on the board";
        const Stored before = stored(orderNo);
        boxes.clear();

        TfrmJON01* window = doubleClick(row);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
        window->proc_FunctionKey(kVkF7);
        closeAfterSave(window);
        ASSERT_TRUE(window->windowTitle().isEmpty()) << "the save closes the window: " << boxes.shownText().toStdString();

        EXPECT_NE(orderColumn(orderNo, QStringLiteral("edit_count")), before.value(QStringLiteral("order0.edit_count")));
        const Stored after = stored(orderNo);
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
                << orderNo.toStdString() << " " << it.key().toStdString();
        EXPECT_EQ(after.size(), before.size());
    }

    // The branch's customer found by name in the customer list and focused there.
    static bool pickCustomer(Tfrm_Jon32& customers, int number) {
        customers.advEdtPart01->setText(customerName(number));
        customers.advEdtPart02->clear();
        customers.RadioIndividual->setChecked(true);
        customers.RadioBusiness->setChecked(false);
        customers.ButtonCustomSearchClick();
        for (int r = 0; r < customers.customers()->recordCount(); ++r)
            if (customers.customers()->value(r, customer_list::CustomerNo) == customerNo(kBrGangnam, number)) {
                const int row = customers.customers()->rowOfRecord(r);
                customers.cxGridCustom->setCurrentIndex(customers.cxGridCustom->model()->index(row, 2));
                return true;
            }
        return false;
    }
    // 퀵서비스 from one customer to another, both picked in the customer list.
    QString savedQuick() {
        TfrmJON01* window = newOrderWindow();
        window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton3);
        type(window->pnlCustomer->cxtCuTel, customerTel(kBrGangnam, 3));
        window->Panel1->cboBranch->setCurrentIndex(int(window->record.BranchCodes.indexOf(kBrGangnam)));
        Tfrm_Jon32 customers;
        window->ButtonBusinessUserClick();
        if (!pickCustomer(customers, 3) || !(customers.cxGridCustomColumn6PropertiesButtonClick(), pickCustomer(customers, 4)))
            return {};
        customers.cxGridCustomColumn7PropertiesButtonClick();
        fillPopup(window);
        window->Panel12->meoBigo->setPlainText(QStringLiteral("서류 봉투"));
        window->Panel16->curRate->setValue(5000);
        return save(window);
    }
    // The order as the window saves it, by the counsellor or, for delivery agency, by the user
    // of the case; an order passed on to delivery agency through 배달대행요청.
    QString savedByWindow(const UnchangedCase& c) {
        const QString kind = QString::fromLatin1(c.kind);
        if (kind == QLatin1String("2"))
            return savedDelivery(kStore1);
        open(kCounsellor);
        QString orderNo;
        if (kind == QLatin1String("3"))
            orderNo = savedQuick();
        else
            orderNo = savedOrderAgency(kStore1);
        if (kind == QLatin1String("4") && !orderNo.isEmpty()) {
            board->rb_SearchClick();
            TfrmJON01* window = doubleClick(rowOfOrder(orderNo));
            window->pnlBtnBottom->btnChangeDelive->click();
            if (orderColumn(orderNo, QStringLiteral("kind")) != QLatin1String("4"))
                return {};
        }
        board.reset();
        open(QString::fromLatin1(c.user));
        return orderNo;
    }
};

class UnchangedEdit : public UnchangedEditTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(UnchangedEdit, StoresEveryColumnAsLoaded) {
    const UnchangedCase& c = GetParam();
    QString orderNo;
    if (c.source != Source::SavedByWindow) {
        open(QString::fromLatin1(c.user));
        orderNo = seededOrder(QString::fromLatin1(c.kind), c.source == Source::SeededOfAnotherBranch);
    } else {
        if (QLatin1String(c.kind) == QLatin1String("2"))
            open(QString::fromLatin1(c.user));
        orderNo = savedByWindow(c);
        // The window stored what the desk typed beside the lookup's.
        EXPECT_EQ(orderColumn(orderNo, QStringLiteral("cust_memo")), QStringLiteral("벨 누르지 말고 전화"));
        EXPECT_EQ(orderColumn(orderNo, QStringLiteral("age_band")), QStringLiteral("3"));
        if (QLatin1String(c.kind) == QLatin1String("1") || QLatin1String(c.kind) == QLatin1String("4"))
            EXPECT_EQ(orderColumn(orderNo, QStringLiteral("cust_tel2")), QStringLiteral("0255501234"));
    }
    ASSERT_FALSE(orderNo.isEmpty()) << "no order to edit: " << boxes.shownText().toStdString();
    ASSERT_EQ(orderColumn(orderNo, QStringLiteral("kind")), QString::fromLatin1(c.kind));
    editUnchanged(orderNo);
}

INSTANTIATE_TEST_SUITE_P(
    EachKindSourceAndUser, UnchangedEdit,
    ::testing::Values(UnchangedCase{"CounsellorOrderAgencySeeded", "counsel10", "1", Source::Seeded},
                      UnchangedCase{"CounsellorOrderAgencySaved", "counsel10", "1", Source::SavedByWindow},
                      UnchangedCase{"CounsellorDeliverySeeded", "counsel10", "2", Source::Seeded},
                      UnchangedCase{"CounsellorDeliverySaved", "counsel10", "2", Source::SavedByWindow},
                      UnchangedCase{"CounsellorQuickSeeded", "counsel10", "3", Source::Seeded},
                      UnchangedCase{"CounsellorQuickSaved", "counsel10", "3", Source::SavedByWindow},
                      UnchangedCase{"CounsellorPassedOnSeeded", "counsel10", "4", Source::Seeded},
                      UnchangedCase{"CounsellorPassedOnSaved", "counsel10", "4", Source::SavedByWindow},
                      UnchangedCase{"StoreOrderAgencySeeded", "store20", "1", Source::Seeded},
                      UnchangedCase{"StoreOrderAgencySaved", "store20", "1", Source::SavedByWindow},
                      UnchangedCase{"StoreOrderAgencySeededOfAnotherBranch", "store20", "1",
                                    Source::SeededOfAnotherBranch},
                      UnchangedCase{"StoreDeliverySeeded", "store20", "2", Source::Seeded},
                      UnchangedCase{"StoreDeliverySaved", "store20", "2", Source::SavedByWindow},
                      UnchangedCase{"StorePassedOnSeeded", "store20", "4", Source::Seeded},
                      UnchangedCase{"StorePassedOnSaved", "store20", "4", Source::SavedByWindow}),
    [](const ::testing::TestParamInfo<UnchangedCase>& info) { return std::string(info.param.name); });

// Goods whose sale stopped after the order was taken are not in the goods tables any more; the
// order still holds them, and an unchanged edit stores them as they were, in their store's
// order with their own codes.
class WithdrawnGoodsEdit : public UnchangedEditTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WithdrawnGoodsEdit, KeepsTheOrdersGoodsLines) {
    const QString kind = QString::fromLatin1(GetParam());
    open(kCounsellor);
    const QString orderNo = seededOrder(kind);
    ASSERT_FALSE(orderNo.isEmpty());
    ASSERT_GT(goodsLines(orderNo), 0);
    session.run(QStringLiteral("UPDATE goods SET sell_yn = 'N', list_a_yn = 'N' WHERE EXISTS (SELECT 1 FROM "
                               "order_goods l WHERE l.order_no = ? AND l.st_code = goods.st_code AND l.goods_code = "
                               "goods.goods_code)"),
               {orderNo});
    board.reset();
    open(kCounsellor);
    editUnchanged(orderNo);
}

INSTANTIATE_TEST_SUITE_P(OrderAndDeliveryAgency, WithdrawnGoodsEdit, ::testing::Values("1", "2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Kind") + info.param;
                         });

} // namespace
