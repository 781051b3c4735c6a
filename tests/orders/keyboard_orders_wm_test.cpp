// Whole orders taken from the keyboard alone, under a window manager (openbox on an X display of
// the test's own, at a desk's 1366x768), against the demo server: a ring of each kind and 접수
// without a ring. Every key goes through the X server (xdotool) to the window the window manager
// gave the keys to, digits are typed there too, and Hangul comes from the input method into the
// field that has the keys; nothing is clicked but the toolbar's 접수, which no key opens. The order stored is read back from the demo
// database, every column of it and of its goods lines.
#include "demo/server/db.h"
#include "tests/orders/counsel_desk_wm.h"
#include "tests/support/desk_map_area.h"
#include "tests/support/stored_order.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Named: the window-manager tests are compiled together, and their helpers must not meet.
namespace keyboard_orders {

// What the desk does next: a key (an X key name), digits typed, or Hangul from the input method.
struct Step {
    enum class Way { Key, Digits, Hangul } way;
    const char* text;
};
Step key(const char* name) { return {Step::Way::Key, name}; }
Step digits(const char* text) { return {Step::Way::Digits, text}; }
Step hangul(const char* text) { return {Step::Way::Hangul, text}; }

// The columns the server sets for each order alone (its number, serials and group, the times of
// its acceptance and changes, the row's version, the edit lock) and the caller's count of
// orders, which every order of the customer moves on.
const QStringList kSetBySystem = {"order_no",   "seq_no",      "daily_serial", "store_group", "first_accept_at",
                                  "accept_at",  "last_update", "changed_at",   "row_version", "lock_holder",
                                  "lock_session", "cust_count"};

class KeyboardOrdersUnderWindowManager : public CounselDeskUnderWindowManager {
protected:
    void SetUp() override {
        writeDeskMapArea();
        CounselDeskUnderWindowManager::SetUp();
        if (HasFatalFailure())
            return;
        db.open(server.dbPath());
    }

    // The road walked; each step's place of the keys after it is kept for a failure's message.
    void walk(const std::vector<Step>& steps, TfrmJON01* order) {
        for (const Step& step : steps) {
            switch (step.way) {
            case Step::Way::Key:
                x_keys::press(step.text);
                walked_ += std::string(" ") + step.text;
                break;
            case Step::Way::Digits:
                x_keys::typeKeys(QString::fromLatin1(step.text));
                walked_ += std::string(" '") + step.text + "'";
                break;
            case Step::Way::Hangul: {
                QObject* target = QGuiApplication::focusObject();
                ASSERT_TRUE(target) << "no field has the keys for " << step.text << " after" << walked_;
                for (const QChar syllable : QString::fromUtf8(step.text)) {
                    QInputMethodEvent commit;
                    commit.setCommitString(QString(syllable));
                    QCoreApplication::sendEvent(target, &commit);
                }
                walked_ += std::string(" \"") + step.text + "\"";
                break;
            }
            }
            // The address and goods searches run after a pause in the typing; the desk reads the
            // goods found before it goes down into them.
            if (order) {
                EXPECT_TRUE(QTest::qWaitFor([order] { return !order->tmr_area->isActive(); }, 3000))
                    << "the search pause ran on after" << walked_;
                if (step.way == Step::Way::Hangul && QApplication::focusWidget() == order->pnlGoods->cxedGoodsName)
                    EXPECT_TRUE(QTest::qWaitFor([order] { return order->pnlGoods->cxVelmorGoods->rowCount() > 0; }, 5000))
                        << "no goods found after" << walked_;
            }
            QTest::qWait(100);
            walked_ += ">" + x_keys::keysAt();
        }
    }
    std::string walked() const { return walked_; }
    void restartWalk() { walked_.clear(); }

    Db db;

private:
    std::string walked_;
};

int keysOf(const std::vector<Step>& steps) {
    int keys = 0;
    for (const Step& s : steps)
        keys += s.way == Step::Way::Key ? 1 : 0;
    return keys;
}

using Columns = std::map<QString, QString>;

// One road: the ring (none for 접수, which the desk opens by the toolbar's button: no key opens
// it), the desk's steps from there to the save, the keys among them as the README counts them,
// and the stored columns that set this order apart from the others.
struct KeyboardOrder {
    const char* road;
    QString calling, dialled;
    std::vector<Step> steps;
    int keys;
    Columns stored;
};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The goods typed into 상품명, Down into the list onto its first row, Enter to the quantity,
// Enter adds the line; F9 stores the order.
const std::vector<Step> kGoodsAndSave = {hangul("김치찌개"), key("Down"), key("Return"), key("Return"), key("F9")};

// What every order here stores alike: taken by counsel10 of the call centre for 강남지사, a new
// order (접수) of the desk's, not a seed, without a reservation, a rider, a card or a cancel, one
// call, paid in cash.
const Columns kEveryOrder = {
    {"order.cancel_at", ""},        {"order.cancel_memo", ""},      {"order.cancel_reason", ""},
    {"order.card_amt", "0"},        {"order.card_approval", ""},    {"order.card_company", ""},
    {"order.card_no", ""},          {"order.cc_code", "40001"},     {"order.complete_at", ""},
    {"order.counsellor", "counsel10"}, {"order.credit_amt", "0"},   {"order.cust_group", "1"},
    {"order.cust_kind", "01"},      {"order.cust_tel2", ""},        {"order.dest1", "서울특별시"},
    {"order.dest2", "강남구"},      {"order.dest4", ""},            {"order.dispatch_at", ""},
    {"order.edit_count", "0"},      {"order.fee_flag", "N"},        {"order.installment", ""},
    {"order.mileage_amt", "0"},     {"order.modifier", "counsel10"}, {"order.multi_calls", "1"},
    {"order.multi_seq", "0"},       {"order.ord_br_code", "20001"}, {"order.ord_br_name", "강남지사"},
    {"order.ord_hd_code", "10001"}, {"order.ord_hd_name", "벨모르총판"}, {"order.partner_code", ""},
    {"order.perf_br_code", "20001"}, {"order.perf_br_name", "강남지사"}, {"order.perf_hd_code", "10001"},
    {"order.perf_hd_name", "벨모르총판"}, {"order.pickup_at", ""},  {"order.ready_code", "01"},
    {"order.real_dispatch", "N"},   {"order.remark", ""},           {"order.reserve_at", ""},
    {"order.reserve_yn", "N"},      {"order.rider_br_code", ""},    {"order.rider_br_name", ""},
    {"order.rider_code", ""},       {"order.rider_hd_code", ""},    {"order.rider_hd_name", ""},
    {"order.rider_memo", ""},       {"order.rider_name", ""},       {"order.rider_no", ""},
    {"order.rider_pay_kind", "1"},  {"order.rider_tel", ""},        {"order.show_at", ""},
    {"order.sms_yn", "Y"},          {"order.start1", "서울특별시"}, {"order.start2", "강남구"},
    {"order.start4", ""},           {"order.status", "1"},          {"order.store_confirm", "N"},
    {"order.accept_at2", ""},       {"order.seeded", "0"},
};

// The goods line of 김치찌개, the first goods of 강남 한식당.
Columns kimchiStew(const char* sortWeight) {
    return {{"goods0.agency_value", "0"}, {"goods0.barcode", "8801010000001"}, {"goods0.flag21", "Y"},
            {"goods0.goods_code", "G00001"}, {"goods0.goods_name", "김치찌개"}, {"goods0.line_no", "1"},
            {"goods0.print_yn", "Y"},       {"goods0.quantity", "1"},           {"goods0.sort_weight", sortWeight},
            {"goods0.st_code", "3000001"},  {"goods0.text18", ""},              {"goods0.unit_price", "8000"},
            {"goods0.zero_flag", "0"},      {"goods0.seeded", "0"},             {"order.goods_amt", "8000"},
            {"order.goods_summary", "김치찌개"}};
}

// The customer of 강남지사 with the number given, as the customers' records hold them.
Columns customer(const char* number, const char* name, const char* grade, const char* sex, const char* ageBand,
                 const char* memo) {
    return {{"order.cust_tel1", QStringLiteral("0103010000") + QLatin1String(number)},
            {"order.cust_serial", QStringLiteral("10100") + QLatin1String(number)},
            {"order.cust_name", QString::fromUtf8(name)},
            {"order.cust_grade", grade},
            {"order.sex", sex},
            {"order.age_band", ageBand},
            {"order.cust_memo", QString::fromUtf8(memo)}};
}

// A caller with no record: the popup's defaults (no name, grade 3, 남성, 10대), no free detail.
const Columns kUnknownCaller = {{"order.cust_tel1", "01030100008"}, {"order.cust_serial", "0"},
                                {"order.cust_name", ""},            {"order.cust_grade", "03"},
                                {"order.sex", "M"},                 {"order.age_band", "1"},
                                {"order.cust_memo", ""},            {"order.dest9", ""}};

// A place of 역삼동 as the map files have it.
Columns place(const char* row, const char* lot, const char* road, const char* number, const char* name,
              const char* x, const char* y) {
    const QString r = QLatin1String(row);
    return {{r + "3", "역삼동"}, {r + "5", lot}, {r + "6", QString::fromUtf8(road)}, {r + "7", number},
            {r + "8", QString::fromUtf8(name)}, {r + "_x", x}, {r + "_y", y}};
}
Columns office(const char* row) { return place(row, "26", "테헤란로", "152", "역삼빌딩", "127.0366", "37.5006"); }
Columns tower(const char* row) { return place(row, "25", "영동대로", "209", "대림타워", "127.0590", "37.5080"); }

// The start of an order of 강남 한식당: the store's own address.
const Columns kFromTheStore = {
    {"order.start3", "역삼동"},     {"order.start5", "612-38"},    {"order.start6", "언주로"},
    {"order.start7", "172"},        {"order.start8", "역삼프라자"}, {"order.start9", "1층"},
    {"order.start_memo", "서울특별시 강남구 언주로 172"}, {"order.start_x", "127.032888"},
    {"order.start_y", "37.497660"}};

// A 배달대행 order of 강남 한식당 at its delivery fee for the distance.
Columns deliveryOf(const char* repTel, const char* fee, const char* surcharge, const char* distance, const char* cash) {
    return {{"order.kind", "2"},           {"order.agency_mark", "2"},   {"order.agency_st_code", "3000001"},
            {"order.agency_st_name", "강남 한식당"}, {"order.perf_st_code", ""}, {"order.perf_st_name", ""},
            {"order.rep_tel", repTel},     {"order.store_tel1", repTel}, {"order.store_tel2", repTel},
            {"order.store_field", ""},     {"order.agency_fee", fee},    {"order.goods_surcharge", surcharge},
            {"order.service_fee", "0"},    {"order.distance", distance}, {"order.cash_amt", cash},
            {"order.pay_code", "01"},      {"order.cook_min", "20"},     {"order.auto_cancel_min", "60"}};
}

// A 주문대행 order rung on 강남지사's number: the goods bought at 강남 한식당, 봉사료 5,000.
Columns orderAgency(const char* distance) {
    return {{"order.kind", "1"},           {"order.agency_mark", "1"},   {"order.agency_st_code", ""},
            {"order.agency_st_name", ""},  {"order.perf_st_code", "3000001"}, {"order.perf_st_name", "강남 한식당"},
            {"order.rep_tel", "025550101"}, {"order.store_tel1", "025550101"}, {"order.store_tel2", "025550101"},
            {"order.store_field", "02-500-1000"}, {"order.agency_fee", "0"}, {"order.goods_surcharge", "0"},
            {"order.service_fee", "5000"}, {"order.distance", distance}, {"order.cash_amt", "13000"},
            {"order.pay_code", "01"},      {"order.cook_min", "10"},     {"order.auto_cancel_min", "60"}};
}

Columns operator+(Columns a, const Columns& b) {
    for (const auto& [column, value] : b)
        a[column] = value;
    return a;
}

const KeyboardOrder kRoads[] = {
    // Enter looks the customer up and moves on to 도착지's dong; the place, its free detail
    // (the customer's), the request memo, then 상품명.
    {"a 배달대행 ring on 02-502-0000", QStringLiteral("01030100003"), QStringLiteral("025020000"),
     std::vector<Step>{key("Return"), hangul("역삼동"), key("Return"), hangul("역삼빌딩"), key("Return"), key("Return"),
                       key("Return")} + kGoodsAndSave,
     9,
     customer("3", "박지호", "01", "M", "5", "벨 누르지 말고 전화") + office("order.dest") + kFromTheStore +
         kimchiStew("0.00") + deliveryOf("025020000", "4500", "1000", "0.6", "8000") +
         Columns{{"order.dest9", "104동 403호"}}},
    // A known customer's address is the destination at once: Enter leaves the keys in its 상세,
    // Enter past it, past the free detail and the request memo into 상품명.
    {"a 주문대행 ring on 02-555-0101, to the customer's own address", QStringLiteral("01030100004"),
     QStringLiteral("025550101"),
     std::vector<Step>{key("Return"), key("Return"), key("Return"), key("Return")} + kGoodsAndSave, 8,
     customer("4", "최하은", "02", "F", "6", "") + kFromTheStore + kimchiStew("1") + orderAgency("3.2") +
         Columns{{"order.dest3", "삼성동"}, {"order.dest5", "774-18"}, {"order.dest6", "선릉로"},
                 {"order.dest7", "280"}, {"order.dest8", "삼성아파트"}, {"order.dest9", "105동 504호"},
                 {"order.dest_x", "127.052517"}, {"order.dest_y", "37.513646"}}},
    // Another dong: Shift+Tab from 상세 back to the dong.
    {"a 주문대행 ring on 02-555-0101, to another dong", QStringLiteral("01030100005"), QStringLiteral("025550101"),
     std::vector<Step>{key("Return"), key("shift+Tab"), hangul("역삼동"), key("Return"), hangul("역삼빌딩"),
                       key("Return"), key("Return"), key("Return")} + kGoodsAndSave,
     10,
     customer("5", "정도윤", "03", "M", "2", "벨 누르지 말고 전화") + office("order.dest") + kFromTheStore +
         kimchiStew("1") + orderAgency("0.6") + Columns{{"order.dest9", "101동 605호"}}},
    // A caller with no record: no address, so Enter goes on to the dong, as after a 배달대행 ring.
    {"a 주문대행 ring on 02-555-0101 from a caller with no record", QStringLiteral("01030100008"),
     QStringLiteral("025550101"),
     std::vector<Step>{key("Return"), hangul("역삼동"), key("Return"), hangul("역삼빌딩"), key("Return"), key("Return"),
                       key("Return")} + kGoodsAndSave,
     9, kUnknownCaller + office("order.dest") + kFromTheStore + kimchiStew("1") + orderAgency("0.6")},
    // The customer's address is the start: Enter leaves the keys in its 상세, Enter past it and
    // past its free detail into 도착지's dong; the place, Enter, F9.
    {"a 퀵 ring on 02-555-7979", QStringLiteral("01030100006"), QStringLiteral("025557979"),
     {key("Return"), key("Return"), key("Return"), hangul("역삼동"), key("Return"), hangul("대림타워"), key("Return"),
      key("F9")},
     6,
     customer("6", "강서준", "01", "F", "3", "") + tower("order.dest") +
         Columns{{"order.kind", "3"},          {"order.agency_mark", "1"},      {"order.agency_st_code", ""},
                 {"order.agency_st_name", ""}, {"order.perf_st_code", ""},      {"order.perf_st_name", ""},
                 {"order.rep_tel", "025557979"}, {"order.store_tel1", "025557979"}, {"order.store_tel2", "025557979"},
                 {"order.store_field", ""},    {"order.agency_fee", "0"},       {"order.goods_surcharge", "0"},
                 {"order.service_fee", "8000"}, {"order.distance", "4.9"},      {"order.cash_amt", "8000"},
                 {"order.pay_code", "04"},     {"order.cook_min", "0"},         {"order.auto_cancel_min", "0"},
                 {"order.goods_amt", "0"},     {"order.goods_summary", ""},     {"order.dest9", ""},
                 {"order.start3", "신사동"},   {"order.start5", "880-6"},       {"order.start6", "영동대로"},
                 {"order.start7", "136"},      {"order.start8", "신사아파트"},  {"order.start9", "102동 706호"},
                 {"order.start_memo", ""},     {"order.start_x", "127.023849"}, {"order.start_y", "37.526954"}}},
    // 가맹점조회 has the keys on its first store; Enter picks it and the keys go to the
    // customer's number beside the store's; from there as after a ring, for a caller with no
    // record.
    {"접수 without a ring", {}, {},
     std::vector<Step>{key("Return"), digits("01030100008"), key("Return"), hangul("역삼동"), key("Return"),
                       hangul("대림타워"), key("Return"), key("Return"), key("Return")} + kGoodsAndSave,
     10,
     kUnknownCaller + tower("order.dest") + kFromTheStore + kimchiStew("0.00") +
         deliveryOf("025020000", "6000", "1000", "3.3", "8000")},
};

// The columns stored that differ from those expected, one a line; a column stored without an
// expectation, or expected and not stored, is one too.
QString differences(const StoredOrder& stored, const Columns& expected) {
    QStringList out;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        const auto e = expected.find(it.key());
        if (e == expected.end())
            out.append(it.key() + QStringLiteral(": stored '") + it.value() + QStringLiteral("', nothing expected"));
        else if (e->second != it.value())
            out.append(it.key() + QStringLiteral(": stored '") + it.value() + QStringLiteral("', expected '") +
                       e->second + QLatin1Char('\''));
    }
    for (const auto& [column, value] : expected)
        if (!stored.contains(column))
            out.append(column + QStringLiteral(": not stored, expected '") + value + QLatin1Char('\''));
    return out.join(QLatin1Char('\n'));
}

// Each road from the ring (or 접수) to the save by keys alone; the order it stores, every
// column of it and of its goods lines but those the server sets for each order alone.
TEST_F(KeyboardOrdersUnderWindowManager, AnOrderOfEveryRingKindAndOf접수TakenByKeysAloneStoresWhatWasTyped) {
    Tfrm_JON03* board = frm_JON03;
    for (const KeyboardOrder& road : kRoads) {
        SCOPED_TRACE(road.road);
        EXPECT_EQ(keysOf(road.steps), road.keys) << "the README's count";
        TfrmJON01* order = nullptr;
        if (road.dialled.isEmpty()) {
            ASSERT_TRUE(boardInFront());
            x_keys::click(frm_Main->cxBtnJoin);
            ASSERT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 1; }, 10000))
                << "접수 opened no tab: " << boxes.shownText().toStdString();
            order = board->orderTabs().current();
        } else {
            order = ringFrom(road.calling, road.dialled);
        }
        ASSERT_TRUE(order) << "no order tab: " << boxes.shownText().toStdString();
        QTest::qWait(500); // what the window manager does with the windows shown, done
        const qint64 last = lastStoredRow(db);
        boxes.clear();
        restartWalk();
        walk(road.steps, order);
        EXPECT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 0; }, 10000))
            << "the tab stayed after" << walked() << "\n" << boxes.shownText().toStdString();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        const QStringList stored = ordersStoredAfter(db, last);
        EXPECT_EQ(stored.size(), 1) << "orders stored after" << walked();
        if (stored.size() == 1) {
            const QString wrong = differences(storedOrder(db, stored.first(), kSetBySystem), kEveryOrder + road.stored);
            EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString() << "\nafter" << walked();
        }
        // What the road left open goes before the next.
        for (int i = 0; i < 3 && board->cxTabControl1->count() > 0; ++i) {
            x_keys::press("Escape");
            x_keys::press("F8");
            QTest::qWait(300);
        }
        ASSERT_EQ(board->cxTabControl1->count(), 0) << "the tab of " << road.road << " stays";
    }
}

// The dong's last syllable committed and Enter at once, before the search's pause after the
// typing is over: Enter acts on the dong typed, as after the pause — a quick desk's Enter, and an
// input method's (ibus-hangul takes the press to finish the syllable and passes on the release
// alone). Before, Enter judged the dong by the search of the text before the last syllable:
// "찾을 수 없는 동입니다", and the keys stayed.
TEST_F(KeyboardOrdersUnderWindowManager, EnterRightAfterTheLastSyllableActsOnTheDongTyped) {
    const struct {
        const char* way;
        std::function<void()> enter;
    } enters[] = {
        {"Enter pressed and released through the X server", [] { x_keys::xdotool({"key", "Return"}); }},
        {"the release alone, as the input method passes it on",
         [] {
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
         }},
    };
    Tfrm_JON03* board = frm_JON03;
    for (const auto& e : enters) {
        SCOPED_TRACE(e.way);
        TfrmJON01* order = ringFrom(QStringLiteral("01030100003"), QStringLiteral("025020000"));
        ASSERT_TRUE(order) << "no order tab: " << boxes.shownText().toStdString();
        QTest::qWait(500);
        restartWalk();
        walk({key("Return"), hangul("역삼")}, order);
        QLineEdit* dong = order->pnlDelivery->cxedDong;
        ASSERT_EQ(QApplication::focusWidget(), dong) << walked();
        QInputMethodEvent last;
        last.setCommitString(QStringLiteral("동"));
        QCoreApplication::sendEvent(dong, &last);
        e.enter();
        QTest::qWait(300);
        EXPECT_EQ(QApplication::focusWidget(), order->pnlDelivery->cxedDeatil) << "Enter: the keys in " << x_keys::keysAt();
        EXPECT_TRUE(order->pnlDelivery->lblEndAreaName->text().endsWith(QStringLiteral("역삼동")))
            << order->pnlDelivery->lblEndAreaName->text().toStdString();
        x_keys::press("F8");
        ASSERT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 0; }, 5000));
    }
}

} // namespace keyboard_orders
