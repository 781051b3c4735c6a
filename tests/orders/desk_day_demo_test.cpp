// A day at the desk through the real program against the demo server: each target road (a
// ring of each service kind the user has, with and without a lookup, unchanged edits of each
// kind, a destination change, a goods change, and a store user's own roads) stores the same
// order whether it runs in a fresh program or in one that has done other work before it.
// The other work is a prefix of random steps made from a seed: rings saved or closed unsaved,
// lookups, edits of other orders, a second 수정, popups, tabs and windows switched. The rows
// the two runs store are compared column by column, leaving out only what the server sets for
// each order. A failure names its seed; VELMOR_DESK_SEED=<seed> runs that prefix alone again,
// and VELMOR_DESK_STEPS sets the prefix's length. scripts/desk_day runs a long day.
// The days with an oracle (at the end) check every save of a random day against what the window
// showed when the save was pressed, and against the rules that follow from it.
#include "core/grid/grid_model.h"
#include "core/session/hosts.h"
#include "core/text/distance.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/order_tariffs.h"
#include "demo/server/server_clock.h"
#include "orders/board/board_filter_bar.h"
#include "orders/board/board_model.h"
#include "orders/board/board_popup.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_jon15.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "core/ui/form_state.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/support/box_responder.h"
#include "tests/support/desk_program.h"
#include "tests/support/order_typing.h"
#include "tests/support/store_lookup_pick.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

namespace {

using namespace demo_org;
using Action = OrderButtonsRegion::Action;

const QString kCounsellor = QStringLiteral("counsel10");
const QString kStoreUser = QStringLiteral("store20");
const QString kDong = QStringLiteral("역삼동");
const QString kTower = QStringLiteral("대림타워");
const QString kOffice = QStringLiteral("역삼빌딩");
const QString kEdit = QStringLiteral("수정");
constexpr int kVkF8 = 119; // 종료(F8)

// Set by the server for each order alone: its number, serials and group, the times of its
// acceptance and of each change, the row's version, and the edit lock's session (a session
// is the run's own).
const QStringList kSetByServer = {"order_no",  "seq_no",      "daily_serial", "store_group", "first_accept_at",
                                  "accept_at", "last_update", "changed_at",   "row_version", "lock_session"};

// An order as stored, column by column, with its goods lines; the server's own columns left out.
using Stored = std::map<std::string, std::string>;

struct Road;
// What a road needs of the run it is in.
class Desk {
public:
    Desk(DeskProgram& program, BoxResponder& boxes) : p(program), boxes(boxes) {}

    DeskProgram& p;
    BoxResponder& boxes;
    QString miss; // why the last order asked for did not open

    static Tfrm_JON03& board() { return *frm_JON03; }
    static TfrmJON01* current() {
        if (board().cxTabControl1->count() == 0)
            return nullptr;
        return board().orderTabs().OrderWin.built(board().orderTabs().g_CurOrderWin);
    }
    static int tabs() { return board().cxTabControl1->count(); }

    QString one(const QString& sql, const QStringList& values = {}) const { return p.db.scalar(sql, values); }
    qint64 lastRow() const { return one(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM orders")).toLongLong(); }
    QString orderAfter(qint64 row) const {
        return one(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ? ORDER BY rowid DESC LIMIT 1"),
                   {QString::number(row)});
    }

    Stored stored(const QString& orderNo) const {
        Stored out;
        if (orderNo.isEmpty())
            return out;
        for (const QStringList& column : p.db.query(QStringLiteral("SELECT name FROM pragma_table_info('orders')"))) {
            if (kSetByServer.contains(column[0]))
                continue;
            out[column[0].toStdString()] =
                one(QStringLiteral("SELECT IFNULL(%1, '') FROM orders WHERE order_no = ?").arg(column[0]), {orderNo})
                    .toStdString();
        }
        for (const QStringList& column :
             p.db.query(QStringLiteral("SELECT name FROM pragma_table_info('order_goods') WHERE name <> 'order_no'")))
            for (const QStringList& line : p.db.query(
                     QStringLiteral("SELECT line_no, IFNULL(%1, '') FROM order_goods WHERE order_no = ?").arg(column[0]),
                     {orderNo}))
                out["goods " + line[0].toStdString() + " " + column[0].toStdString()] = line[1].toStdString();
        return out;
    }

    // The window's close timer after a save, when the save's own waits have not run it.
    static void settle(TfrmJON01* window) {
        if (window && window->tmFormClose->isActive())
            window->tmFormCloseTimer();
        QCoreApplication::processEvents();
    }
    static void focusIn(TfrmJON01* window) { QApplication::setActiveWindow(window->window()); }
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void closeFrontLookups() {
        if (frmJON012 && frmJON012->isVisible())
            frmJON012->btnClose->click();
    }
    // The destination typed as the desk types it: the dong, Enter, the building, Enter.
    static void destination(TfrmJON01* window, const QString& place, bool secondRow = false,
                            text_entry::HangulWay way = text_entry::HangulWay::Syllables) {
        QLineEdit* dong = secondRow ? window->pnlAddr2->cxedDong2 : window->pnlDelivery->cxedDong;
        QLineEdit* detail = secondRow ? window->pnlAddr2->cxedDeatil2 : window->pnlDelivery->cxedDeatil;
        typeInOrder(window, dong, kDong, way);
        QTest::keyClick(dong, Qt::Key_Return);
        typeInOrder(window, detail, place, way);
        QTest::keyClick(detail, Qt::Key_Return);
    }
    // The store's goods named so, else its first, added as the goods search adds it.
    static bool addGoods(TfrmJON01* window, const QString& storeCode, bool listA, const QString& name = {}) {
        const GoodsTable& table = listA ? g_GoodsListA() : g_GoodsListB();
        int first = -1;
        for (int row = 0; row < table.count(); ++row) {
            if (table.at(row).StCode() != storeCode)
                continue;
            if (first < 0)
                first = row;
            if (!name.isEmpty() && table.at(row).GoodsName() == name) {
                first = row;
                break;
            }
        }
        if (first < 0)
            return false;
        window->pnlGoods->proc_GoodsAdd(table.at(first), 1, listA ? 2 : 1, QStringLiteral("1"));
        return true;
    }
    // The order the button stores; empty when none was stored.
    QString save(TfrmJON01* window, Action action) {
        const qint64 before = lastRow();
        window->runButtonAction(action);
        settle(window);
        return orderAfter(before);
    }
    QString deliveryRequest(TfrmJON01* window) {
        const qint64 before = lastRow();
        window->pnlBtnBottom->cxButton17->click();
        settle(window);
        return orderAfter(before);
    }
    static void exit(TfrmJON01* window) {
        window->proc_FunctionKey(kVkF8);
        settle(window);
    }

    TfrmJON01* ring(const QString& dialled, const QString& caller) {
        if (!host<CallerIdBoardHost>()->ringFromServer(dialled, caller))
            return nullptr;
        TfrmJON01* window = current();
        if (window)
            focusIn(window);
        return window;
    }
    // A store user's caller-ID box reports the caller.
    TfrmJON01* boxRing(const QString& caller) {
        const int before = tabs();
        host<CallerIdBoardHost>()->incomingCall(caller);
        if (tabs() == before)
            return nullptr;
        TfrmJON01* window = current();
        focusIn(window);
        closeFrontLookups();
        return window;
    }
    TfrmJON01* accept() {
        const int before = tabs();
        if (g_UserInfo.storeUser())
            frm_Main->cxBtnJoin->click();
        else
            board().rb_AcceptClick();
        if (tabs() == before)
            return nullptr;
        TfrmJON01* window = current();
        focusIn(window);
        return window;
    }
    // The order opened from the board into "수정"; nullptr when the board does not show it.
    // The board's row of the order, with no filter of a ring narrowing it; -1 when it does not show it.
    static void showWholeDay() {
        BoardFilterBar* filter = board().filterBar;
        for (QLineEdit* field : {filter->advEdtPart01, filter->advEdtPart02, filter->advEdtPart03, filter->advEdtPart04,
                                 filter->advEdtPart05, filter->advEdtPart06, filter->advEdtPart07, filter->advEdtPart08})
            field->clear();
        board().rb_SearchClick();
    }
    static int rowOnBoard(const QString& orderNo) {
        showWholeDay();
        const int record = orderNo.isEmpty() ? -1 : board().boardModel->visibleIndexOf(orderNo);
        return record < 0 ? -1 : board().boardModel->rowOfRecord(record);
    }
    TfrmJON01* edit(const QString& orderNo) {
        const int row = rowOnBoard(orderNo);
        if (row < 0) {
            miss = QStringLiteral("%1 not on the board of %2 rows").arg(orderNo).arg(board().boardModel->rowCount());
            return nullptr;
        }
        board().sg_counselCellDblClick(board().boardModel->index(row, 0));
        TfrmJON01* window = current();
        if (!window || window->windowTitle() != kEdit) {
            miss = QStringLiteral("%1 opened no 수정: %2").arg(orderNo, boxes.shownText());
            return nullptr;
        }
        focusIn(window);
        return window;
    }
    // F7 on the opened order; the order's row as stored after it.
    QString updateSave(TfrmJON01* window) {
        const QString orderNo = window->orderSlot.orderNo();
        window->proc_FunctionKey(kVkF7);
        settle(window);
        return orderNo;
    }

    // Telephones and stores of the demo, read from its database.
    QStringList deliveryStores() const {
        QStringList out;
        for (const QStringList& row :
             p.db.query(QStringLiteral("SELECT s.st_code || '|' || MIN(t.tel) FROM stores s JOIN store_tels t ON "
                                       "t.st_code = s.st_code AND t.kind = '02' AND t.use_yn = 'Y' AND t.tel050 = '' "
                                       "WHERE s.br_code = ? AND s.delivery_yn = 'Y' GROUP BY s.st_code ORDER BY s.st_code"),
                        {kBrGangnam}))
            out.append(row[0]);
        return out;
    }
    QString branchTel(int kind) const {
        return QString(one(QStringLiteral("SELECT tel FROM branch_tels WHERE br_code = ? AND CAST(kind AS INTEGER) = ? "
                                          "ORDER BY sort_no LIMIT 1"),
                           {kBrGangnam, QString::number(kind)}))
            .remove(QLatin1Char('-'));
    }
    // The orders of the kind that the board shows and the user may change: seeded, of the day,
    // neither cancelled nor reserved, in the order of their numbers.
    QStringList editable(const QString& kind) const {
        QStringList out;
        showWholeDay();
        const BoardModel& m = *board().boardModel;
        QStringList shown;
        for (int row = 0; row < m.rowCount(); ++row)
            shown.append(m.value(m.recordOfRow(row), BoardModel::field(QStringLiteral("접수번호"))));
        for (const QStringList& row : p.db.query(
                 QStringLiteral("SELECT order_no FROM orders WHERE seeded = 1 AND kind = ? AND status NOT IN ('9', '14') "
                                "AND IFNULL(lock_holder, '') = '' ORDER BY order_no"),
                 {kind}))
            if (shown.contains(row[0]))
                out.append(row[0]);
        return out;
    }
};

// A road the day compares: it returns the orders it stored or changed, in its own order.
struct Road {
    const char* name;
    std::function<QStringList(Desk&)> run;
};

// The orders each target works on, kept out of the prefixes' reach: target orders are the
// first orders of their kind the board shows, target callers are customers 1 to 3 of 강남 and
// numbers the prefixes never ring.
struct Reserved {
    QStringList orders;
    QStringList callers;
};

// ---- the counsellor's roads ----

QStringList deliveryRing(Desk& d, const QString& caller, bool lookUp) {
    const QStringList store = d.deliveryStores().value(0).split(QLatin1Char('|'));
    TfrmJON01* w = d.ring(store.value(1).remove(QLatin1Char('-')), caller);
    if (!w)
        return {};
    if (lookUp) {
        w->pnlCustomer->cxtCuTel2->setFocus();
        QTest::keyClick(w->pnlCustomer->cxtCuTel2, Qt::Key_Return);
    }
    Desk::closeFrontLookups();
    Desk::destination(w, kTower);
    Desk::addGoods(w, store.value(0), true, QStringLiteral("김치찌개"));
    return {d.deliveryRequest(w)};
}

QStringList orderAgencyRing(Desk& d, const QString& caller) {
    TfrmJON01* w = d.ring(d.branchTel(1), caller);
    if (!w)
        return {};
    Desk::closeFrontLookups();
    const QStringList store = d.deliveryStores().value(0).split(QLatin1Char('|'));
    QString orderStore = d.one(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ? AND order_yn = 'Y' "
                                              "ORDER BY st_code LIMIT 1"),
                               {kBrGangnam});
    Desk::addGoods(w, orderStore.isEmpty() ? store.value(0) : orderStore, false);
    return {d.save(w, Action::Accept)};
}

QStringList quickRing(Desk& d, const QString& caller) {
    TfrmJON01* w = d.ring(d.branchTel(3), caller);
    if (!w)
        return {};
    Desk::closeFrontLookups();
    Desk::destination(w, kTower);
    Desk::destination(w, kOffice, true);
    return {d.save(w, Action::Accept)};
}

QStringList unchangedEdits(Desk& d, const QStringList& kinds) {
    QStringList out;
    for (const QString& kind : kinds) {
        const QString orderNo = d.editable(kind).value(0);
        TfrmJON01* w = d.edit(orderNo);
        if (!w) {
            out.append(QString());
            continue;
        }
        out.append(d.updateSave(w));
    }
    return out;
}

QStringList destinationChange(Desk& d) {
    TfrmJON01* w = d.edit(d.editable(QStringLiteral("2")).value(1));
    if (!w)
        return {};
    Desk::destination(w, kOffice);
    return {d.updateSave(w)};
}

QStringList goodsChange(Desk& d) {
    const QString orderNo = d.editable(QStringLiteral("1")).value(1);
    TfrmJON01* w = d.edit(orderNo);
    if (!w)
        return {};
    const QString store = d.one(QStringLiteral("SELECT perf_st_code FROM orders WHERE order_no = ?"), {orderNo});
    Desk::addGoods(w, store, false);
    return {d.updateSave(w)};
}

// ---- the store user's roads ----

QStringList boxRingNewCaller(Desk& d, const QString& caller) {
    TfrmJON01* w = d.boxRing(caller);
    if (!w || !frm_JON30 || !frm_JON30->isVisible())
        return {};
    QTableWidget* tiles = frm_JON30->grd_dongView;
    const QTableWidgetItem* tile = tiles->item(0, 0);
    if (!tile)
        return {};
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, tiles->visualItemRect(tile).center());
    Desk::addGoods(w, w->currentStoreCode(), true);
    return {d.deliveryRequest(w)};
}

QStringList boxRingKnownCaller(Desk& d, const QString& caller) {
    TfrmJON01* w = d.boxRing(caller);
    if (!w)
        return {};
    Desk::addGoods(w, w->currentStoreCode(), true);
    return {d.deliveryRequest(w)};
}

QStringList storeOrderEdits(Desk& d) { return unchangedEdits(d, {"1", "2", "4"}); }

// An order-agency order of the store, still accepted, passed on to delivery agency.
QStringList passOn(Desk& d) {
    const QString orderNo = d.one(QStringLiteral("SELECT order_no FROM orders WHERE seeded = 1 AND kind = '1' AND "
                                                 "status = '1' AND perf_st_code = (SELECT st_code FROM users WHERE "
                                                 "user_id = ?) ORDER BY order_no LIMIT 1"),
                                  {kStoreUser});
    TfrmJON01* w = d.edit(orderNo);
    if (!w)
        return {};
    w->pnlBtnBottom->btnChangeDelive->click();
    Desk::settle(w);
    return {orderNo};
}

// A known caller's delivery saved, then opened again: another destination and another goods.
QStringList storeDeliveryChange(Desk& d) {
    const QString orderNo = boxRingKnownCaller(d, QStringLiteral("0105000032")).value(0);
    TfrmJON01* w = d.edit(orderNo);
    if (!w)
        return {};
    Desk::destination(w, kOffice);
    Desk::addGoods(w, w->currentStoreCode(), true);
    return {d.updateSave(w)};
}

// The store user's store takes orders for 역삼동, the dong the desk types and taps.
// One of its order-agency orders of the day is still accepted, as one a store passes on.
void storeServesTheDong(Db& db) {
    const QString store = db.scalar(QStringLiteral("SELECT st_code FROM users WHERE user_id = ?"), {kStoreUser});
    db.run(QStringLiteral("DELETE FROM store_areas WHERE st_code = ?"), {store});
    db.run(QStringLiteral("INSERT INTO store_areas(st_code, sort_no, dong, sigungu, sido) VALUES(?, 1, ?, '강남구', "
                          "'서울특별시')"),
           {store, kDong});
    db.run(QStringLiteral("UPDATE orders SET status = '1' WHERE order_no = (SELECT order_no FROM orders WHERE seeded = 1 "
                          "AND kind = '1' AND perf_st_code = ? AND order_no LIKE '900%' ORDER BY order_no LIMIT 1 "
                          "OFFSET 1)"),
           {store});
}

// ---- the prefixes ----

// Callers the prefixes ring and look up: 강남's customers 4 to 7 and numbers nobody has.
QString prefixCaller(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 6);
    const int n = pick(rng);
    return n < 4 ? customerTel(kBrGangnam, 4 + n) : QStringLiteral("0107700%1").arg(4000 + n);
}

// Callers of the oracle's day: 김민준, who lives nearer 서초지사 than 강남지사 and whose past orders
// a 서초지사 store performed, 강남's customers 4 to 7 and numbers nobody has.
QString dayCaller(std::mt19937& rng) {
    const int n = std::uniform_int_distribution<int>(0, 7)(rng);
    if (n == 0)
        return customerTel(kBrGangnam, 1);
    return n < 5 ? customerTel(kBrGangnam, 3 + n) : QStringLiteral("0107700%1").arg(4000 + n);
}

template <class T> const T& pickOf(std::mt19937& rng, const QList<T>& list) {
    return list.at(std::uniform_int_distribution<int>(0, int(list.size()) - 1)(rng));
}
bool chance(std::mt19937& rng, int percent) { return std::uniform_int_distribution<int>(1, 100)(rng) <= percent; }

// Hangul typed as the desk's input method sends it: a commit a syllable, each syllable composed
// key by key before its commit, or a key event a character.
text_entry::HangulWay pickHangulWay(std::mt19937& rng) {
    constexpr text_entry::HangulWay ways[] = {text_entry::HangulWay::Syllables, text_entry::HangulWay::Composed,
                                              text_entry::HangulWay::Keys};
    return ways[std::uniform_int_distribution<int>(0, 2)(rng)];
}

const char* nameOf(text_entry::HangulWay way) {
    switch (way) {
    case text_entry::HangulWay::Syllables:
        return "Hangul a syllable a commit";
    case text_entry::HangulWay::Composed:
        return "Hangul composed key by key";
    case text_entry::HangulWay::Keys:
        return "Hangul as key events";
    }
    return "";
}

// One random step of other work; returns what it did, for the failure's account.
QString prefixStep(Desk& d, std::mt19937& rng, const Reserved& reserved) {
    const bool store = g_UserInfo.storeUser();
    // Three tabs at most stay open, as a desk keeps them.
    if (Desk::tabs() >= 3) {
        Desk::exit(Desk::current());
        return QStringLiteral("close the tab");
    }
    const auto otherOrder = [&](const QString& kind) {
        QStringList orders = d.editable(kind);
        for (const QString& r : reserved.orders)
            orders.removeAll(r);
        return orders.isEmpty() ? QString() : pickOf(rng, orders);
    };
    const auto finish = [&](TfrmJON01* w, bool delivery) -> QString {
        if (!w)
            return QStringLiteral(" (no window)");
        const int way = std::uniform_int_distribution<int>(0, 2)(rng);
        if (way == 0) {
            Desk::exit(w);
            return QStringLiteral(", closed unsaved");
        }
        if (way == 1) {
            const QString orderNo = delivery ? d.deliveryRequest(w) : d.save(w, Action::Accept);
            return QStringLiteral(", saved ") + orderNo;
        }
        return QStringLiteral(", left open");
    };
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    switch (kind) {
    case 0:
    case 1: { // a ring of some kind
        const QString caller = prefixCaller(rng);
        if (store) {
            TfrmJON01* w = d.boxRing(caller);
            if (w && chance(rng, 50))
                Desk::destination(w, chance(rng, 50) ? kTower : kOffice);
            if (w && chance(rng, 60))
                Desk::addGoods(w, w->currentStoreCode(), true);
            return QStringLiteral("box ring from ") + caller + finish(w, true);
        }
        const int service = std::uniform_int_distribution<int>(1, 3)(rng);
        const QStringList stores = d.deliveryStores();
        const QStringList st = pickOf(rng, stores).split(QLatin1Char('|'));
        const QString dialled = service == 2 ? QString(st.value(1)).remove(QLatin1Char('-')) : d.branchTel(service == 1 ? 1 : 3);
        TfrmJON01* w = d.ring(dialled, caller);
        Desk::closeFrontLookups();
        if (w && service == 2 && chance(rng, 50)) {
            w->pnlCustomer->cxtCuTel2->setFocus();
            QTest::keyClick(w->pnlCustomer->cxtCuTel2, Qt::Key_Return);
            Desk::closeFrontLookups();
        }
        if (w && service != 1 && chance(rng, 70))
            Desk::destination(w, chance(rng, 50) ? kTower : kOffice);
        if (w && service == 3 && chance(rng, 70))
            Desk::destination(w, chance(rng, 50) ? kTower : kOffice, true);
        if (w && service != 3 && chance(rng, 60))
            Desk::addGoods(w, st.value(0), service == 2);
        return QStringLiteral("ring %1 on %2 from %3").arg(service).arg(dialled, caller) + finish(w, service == 2);
    }
    case 2: { // 접수 and a lookup
        TfrmJON01* w = d.accept();
        if (!w)
            return QStringLiteral("접수 (no window)");
        const QString caller = store ? QStringLiteral("0105000033") : prefixCaller(rng);
        Desk::type(w->pnlCustomer->cxtCuTel, caller);
        Desk::closeFrontLookups();
        return QStringLiteral("접수, lookup of ") + caller + finish(w, store);
    }
    case 3:
    case 4: { // an edit of another order: unchanged, changed or closed
        const QString orderNo = otherOrder(pickOf(rng, store ? QList<QString>{"1", "2", "4"} : QList<QString>{"1", "2", "3", "4"}));
        TfrmJON01* w = orderNo.isEmpty() ? nullptr : d.edit(orderNo);
        if (!w)
            return QStringLiteral("edit of ") + orderNo + QStringLiteral(" (not opened)");
        const int way = std::uniform_int_distribution<int>(0, 3)(rng);
        if (way == 0) {
            Desk::exit(w);
            return QStringLiteral("edit of ") + orderNo + QStringLiteral(", closed");
        }
        if (way == 1) {
            w->Panel12->meoBigo->setFocus();
            w->Panel12->meoBigo->moveCursor(QTextCursor::End);
            text_entry::typeHangul(w->Panel12->meoBigo, QStringLiteral(" 확인"), pickHangulWay(rng));
        }
        if (way == 3)
            return QStringLiteral("edit of ") + orderNo + QStringLiteral(", left open");
        d.updateSave(w);
        return QStringLiteral("edit of ") + orderNo + (way == 1 ? QStringLiteral(", memo changed, F7") : QStringLiteral(", F7"));
    }
    case 5: { // a second 수정 over the first
        const QString first = otherOrder(QStringLiteral("2"));
        const QString second = otherOrder(QStringLiteral("1"));
        if (first.isEmpty() || second.isEmpty() || first == second)
            return QStringLiteral("second 수정 (no orders)");
        TfrmJON01* w = d.edit(first);
        if (!w)
            return QStringLiteral("second 수정 (not opened)");
        TfrmJON01* w2 = d.edit(second);
        if (w2 && chance(rng, 50))
            Desk::exit(w2);
        return QStringLiteral("수정 of %1 then of %2").arg(first, second);
    }
    case 6: { // the customer popup opened and closed
        TfrmJON01* w = Desk::current();
        if (!w)
            return QStringLiteral("popup (no tab)");
        w->btnCuInfo->click();
        if (w->customerPopup)
            w->customerPopup->btnClose->click();
        return QStringLiteral("popup opened and closed");
    }
    case 7: { // another tab
        QTabBar* tabs = Desk::board().cxTabControl1;
        if (tabs->count() < 2)
            return QStringLiteral("tab switch (one tab)");
        const int to = std::uniform_int_distribution<int>(0, tabs->count() - 1)(rng);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(to).center());
        return QStringLiteral("tab %1").arg(to);
    }
    case 8: // another window of the main window and back
        frm_Main->btnMainCustomer->click();
        frm_Main->btnMainOrder->click();
        return QStringLiteral("customer window and back");
    default: { // the tab in front closed unsaved
        TfrmJON01* w = Desk::current();
        if (!w)
            return QStringLiteral("close (no tab)");
        Desk::exit(w);
        return QStringLiteral("close the tab");
    }
    }
}

// The prefix's length: at least 20 steps, or what VELMOR_DESK_STEPS asks.
int prefixSteps() {
    const int asked = qEnvironmentVariableIntValue("VELMOR_DESK_STEPS");
    return asked > 0 ? asked : 20;
}

struct Target {
    const char* name;
    const char* user;
    Road road;
};

void PrintTo(const Target& t, std::ostream* out) { *out << t.name; }

Reserved reservedFor(Desk& d) {
    Reserved r;
    for (const QString kind : {"1", "2", "3", "4"})
        r.orders += d.editable(kind).mid(0, 2);
    return r;
}

// The road's orders as stored after it runs in a program of its own, after the prefix given;
// the account tells what the run did, for a failure's message. prepare: what else the server's
// database holds before the program starts.
using Prefix = std::function<void(Desk&, QStringList&)>;
std::vector<Stored> runRoad(const QString& user, const Road& road, const Prefix& prefix, BoxResponder& boxes,
                            QStringList& account, const std::function<void(Db&)>& prepare = {}) {
    DeskProgram program(user, [&user, &prepare](Db& db) {
        if (user == kStoreUser)
            storeServesTheDong(db);
        if (prepare)
            prepare(db);
    });
    if (!program.started())
        return {};
    Desk desk(program, boxes);
    frm_Main->btnMainOrder->click();
    if (prefix)
        prefix(desk, account);
    boxes.clear();
    const QStringList orders = road.run(desk);
    account.append(QStringLiteral("target: ") + QString::fromLatin1(road.name) + QStringLiteral(" stored ") +
                   orders.join(QLatin1Char(',')));
    if (!boxes.shown().isEmpty())
        account.append(QStringLiteral("boxes: ") + boxes.shownText());
    std::vector<Stored> rows;
    for (const QString& orderNo : orders)
        rows.push_back(desk.stored(orderNo));
    return rows;
}

void expectFreshRows(const std::vector<Stored>& fresh, const QStringList& account) {
    ASSERT_FALSE(fresh.empty()) << account.join(QLatin1Char('\n')).toStdString();
    for (std::size_t i = 0; i < fresh.size(); ++i)
        ASSERT_FALSE(fresh[i].empty()) << "the fresh program stored no order " << i << "\n"
                                       << account.join(QLatin1Char('\n')).toStdString();
}

// Every column of each order the road stored after the prefix as the fresh program stored it.
void expectSameRows(const std::vector<Stored>& fresh, const std::vector<Stored>& after, const std::string& replay) {
    ASSERT_EQ(after.size(), fresh.size()) << replay;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_FALSE(after[i].empty()) << "order " << i << " not stored\n" << replay;
        for (const auto& [column, value] : fresh[i]) {
            const auto it = after[i].find(column);
            EXPECT_EQ(it == after[i].end() ? std::string("(none)") : it->second, value)
                << "order " << i << " column " << column << "\n" << replay;
        }
        EXPECT_EQ(after[i].size(), fresh[i].size()) << replay;
    }
}

class DeskDay : public ::testing::TestWithParam<Target> {
protected:
    BoxResponder boxes;
};

// The seeds of the five prefixes each target runs after in scripts/test; VELMOR_DESK_SEED
// replays one.
std::vector<unsigned> seeds(const char* target) {
    if (const QByteArray asked = qgetenv("VELMOR_DESK_SEED"); !asked.isEmpty())
        return {asked.toUInt()};
    const unsigned base = unsigned(qHash(QByteArray(target)) % 100000);
    return {base + 1, base + 2, base + 3, base + 4, base + 5};
}

TEST_P(DeskDay, StoresTheSameAfterOtherWorkAsInAFreshProgram) {
    const Target& t = GetParam();
    const QString user = QString::fromLatin1(t.user);
    QStringList freshAccount;
    const std::vector<Stored> fresh = runRoad(user, t.road, {}, boxes, freshAccount);
    ASSERT_FALSE(HasFatalFailure());
    expectFreshRows(fresh, freshAccount);
    ASSERT_FALSE(HasFatalFailure());
    for (const unsigned seed : seeds(t.name)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QStringList account;
        const Prefix prefix = [seed](Desk& desk, QStringList& out) {
            const Reserved reserved = reservedFor(desk);
            std::mt19937 rng(seed);
            for (int step = 0; step < prefixSteps(); ++step)
                out.append(QString::number(step + 1) + QStringLiteral(". ") + prefixStep(desk, rng, reserved));
        };
        const std::vector<Stored> after = runRoad(user, t.road, prefix, boxes, account);
        ASSERT_FALSE(HasFatalFailure());
        const std::string replay = "replay: VELMOR_DESK_SEED=" + std::to_string(seed) +
                                   " orders_desk_day_demo_test --gtest_filter='*DeskDay*/" + t.name + "'\n" +
                                   account.join(QLatin1Char('\n')).toStdString();
        expectSameRows(fresh, after, replay);
    }
}

const Target kTargets[] = {
    {"CounsellorDeliveryRing", "counsel10",
     {"ring on a store's number, no lookup", [](Desk& d) { return deliveryRing(d, customerTel(kBrGangnam, 1), false); }}},
    {"CounsellorDeliveryRingLookedUp", "counsel10",
     {"ring on a store's number, the caller looked up",
      [](Desk& d) { return deliveryRing(d, customerTel(kBrGangnam, 2), true); }}},
    {"CounsellorOrderAgencyRing", "counsel10",
     {"ring on the branch's number", [](Desk& d) { return orderAgencyRing(d, customerTel(kBrGangnam, 3)); }}},
    {"CounsellorQuickRing", "counsel10",
     {"ring on the branch's quick number", [](Desk& d) { return quickRing(d, QStringLiteral("01077770011")); }}},
    {"CounsellorUnchangedEdits", "counsel10",
     {"unchanged 수정(F7) of each kind", [](Desk& d) { return unchangedEdits(d, {"1", "2", "3", "4"}); }}},
    {"CounsellorDestinationChange", "counsel10", {"destination changed", destinationChange}},
    {"CounsellorGoodsChange", "counsel10", {"goods changed", goodsChange}},
    {"StoreBoxRingNewCaller", "store20",
     {"caller-ID box, a new caller, 배달가능동", [](Desk& d) { return boxRingNewCaller(d, QStringLiteral("01077770031")); }}},
    {"StoreBoxRingKnownCaller", "store20",
     {"caller-ID box, the store's customer", [](Desk& d) { return boxRingKnownCaller(d, QStringLiteral("0105000032")); }}},
    {"StoreUnchangedEdits", "store20", {"unchanged 수정(F7) of each kind", storeOrderEdits}},
    {"StorePassOn", "store20", {"주문대행 passed on to 배달대행", passOn}},
    {"StoreDeliveryChange", "store20", {"destination and goods changed", storeDeliveryChange}},
};

INSTANTIATE_TEST_SUITE_P(Targets, DeskDay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

// ---- what one order left for the next ----

// A road after the one piece of other work that spoiled it, against the road in a fresh program.
struct LeftOver {
    const char* name;
    const char* user;
    std::function<void(Desk&)> before;
    Road road;
};

void PrintTo(const LeftOver& c, std::ostream* out) { *out << c.name; }

class NothingOfOneOrderReachesTheNext : public ::testing::TestWithParam<LeftOver> {
protected:
    BoxResponder boxes;
};

TEST_P(NothingOfOneOrderReachesTheNext, TheNextOrderStoresAsInAFreshProgram) {
    const LeftOver& c = GetParam();
    const QString user = QString::fromLatin1(c.user);
    QStringList freshAccount;
    const std::vector<Stored> fresh = runRoad(user, c.road, {}, boxes, freshAccount);
    ASSERT_FALSE(HasFatalFailure());
    expectFreshRows(fresh, freshAccount);
    ASSERT_FALSE(HasFatalFailure());
    QStringList account;
    const std::vector<Stored> after =
        runRoad(user, c.road, [&c](Desk& d, QStringList&) { c.before(d); }, boxes, account);
    ASSERT_FALSE(HasFatalFailure());
    expectSameRows(fresh, after, account.join(QLatin1Char('\n')).toStdString());
}

// A registered customer's order opened for 수정, and closed or saved.
void editClosed(Desk& d) { Desk::exit(d.edit(d.editable(QStringLiteral("2")).value(2))); }
void editSaved(Desk& d) { d.updateSave(d.edit(d.editable(QStringLiteral("2")).value(2))); }
// A ring on the quick number closed unsaved.
void quickRingClosed(Desk& d) { Desk::exit(d.ring(d.branchTel(3), QStringLiteral("01077770001"))); }

const Road kRingUnlooked{"ring on a store's number, no lookup",
                         [](Desk& d) { return deliveryRing(d, customerTel(kBrGangnam, 1), false); }};
const Road kDeliveryEdit{"unchanged 수정(F7) of a delivery order",
                         [](Desk& d) { return unchangedEdits(d, {"2"}); }};

INSTANTIATE_TEST_SUITE_P(
    Faults, NothingOfOneOrderReachesTheNext,
    ::testing::Values(LeftOver{"RingAfterAnEditClosed", "counsel10", editClosed, kRingUnlooked},
                      LeftOver{"RingAfterAnEditSaved", "counsel10", editSaved, kRingUnlooked},
                      LeftOver{"EditAfterAQuickRingClosed", "counsel10", quickRingClosed, kDeliveryEdit}),
    [](const ::testing::TestParamInfo<LeftOver>& info) { return std::string(info.param.name); });

// Each program of a test is a fresh one though they share the test's process: the next one's
// server numbers its orders anew, and the numbers the earlier server gave are nothing to it.
TEST(DeskPrograms, TheNextProgramStoresTheNumbersAnEarlierServerGave) {
    BoxResponder boxes;
    // Both servers' clocks stopped at one second: each gives its first order the same number.
    const QString second = QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(kServerStampFormat);
    const auto stopClock = [&second](Db& db) {
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {second});
    };
    QStringList firstAccount;
    const std::vector<Stored> first = runRoad(kCounsellor, kRingUnlooked, {}, boxes, firstAccount, stopClock);
    ASSERT_FALSE(HasFatalFailure());
    expectFreshRows(first, firstAccount);
    ASSERT_FALSE(HasFatalFailure());
    QStringList nextAccount;
    const std::vector<Stored> next = runRoad(kCounsellor, kRingUnlooked, {}, boxes, nextAccount, stopClock);
    ASSERT_FALSE(HasFatalFailure());
    const std::string account = nextAccount.join(QLatin1Char('\n')).toStdString();
    expectSameRows(first, next, account);
    // The same number stored twice, one by each server.
    EXPECT_EQ(nextAccount.filter(QStringLiteral("target: ")), firstAccount.filter(QStringLiteral("target: ")))
        << account;
}

// ---- a reused window against a new one ----

// What an opened window holds: every control of the window and of its customer popup, and the
// order beside them. The slot's caption, which the window also shows, names its slot.
struct WindowHolds {
    FormState form;
    FormState popup;
    DraftSnapshot order;
};

QStringList recordDifferences(const OrderRecord& a, const OrderRecord& b) {
    QStringList out;
    const auto text = [&out](const char* name, const auto& x, const auto& y) {
        if (x != y)
            out.append(QString::fromLatin1(name) + QStringLiteral(": ") + QVariant::fromValue(x).toString() +
                       QStringLiteral(" | ") + QVariant::fromValue(y).toString());
    };
    text("BranchNames", a.BranchNames, b.BranchNames);
    text("BranchCodes", a.BranchCodes, b.BranchCodes);
    text("StoreNames", a.StoreNames, b.StoreNames);
    text("StoreCodes", a.StoreCodes, b.StoreCodes);
    text("LastTelNo", a.LastTelNo, b.LastTelNo);
    text("CustNo", a.CustNo, b.CustNo);
    text("DialledNo", a.DialledNo, b.DialledNo);
    text("ServiceKind", a.ServiceKind, b.ServiceKind);
    text("HdCode", a.HdCode, b.HdCode);
    text("HdName", a.HdName, b.HdName);
    text("BrCode", a.BrCode, b.BrCode);
    text("BrName", a.BrName, b.BrName);
    text("AddrSigungu", a.AddrSigungu, b.AddrSigungu);
    text("AddrDong", a.AddrDong, b.AddrDong);
    text("AddrPlace", a.AddrPlace, b.AddrPlace);
    text("AreaSido", a.AreaSido, b.AreaSido);
    text("AreaSigungu", a.AreaSigungu, b.AreaSigungu);
    text("AreaDong", a.AreaDong, b.AreaDong);
    text("SearchEditName", a.SearchEditName, b.SearchEditName);
    text("LastSearchText", a.LastSearchText, b.LastSearchText);
    text("CloseAction", a.CloseAction, b.CloseAction);
    text("DongStoreCode", a.DongStoreCode, b.DongStoreCode);
    text("DelayMinutes", a.DelayMinutes, b.DelayMinutes);
    text("Goods", a.Goods.size(), b.Goods.size());
    return out;
}

QStringList differences(const WindowHolds& reused, const WindowHolds& fresh) {
    QStringList out;
    // The slot's caption names the slot; the reservation offered is of the opening's time.
    for (const QString& line : reused.form.differences(fresh.form))
        if (!line.contains(QLatin1String("/lbSlotCaption:")) && !line.contains(QLatin1String("/dtpResvDate:")) &&
            !line.contains(QLatin1String("/dtpResvTime:")))
            out.append(QStringLiteral("window ") + line);
    for (const QString& line : reused.popup.differences(fresh.popup))
        out.append(QStringLiteral("popup ") + line);
    const DraftSnapshot& a = reused.order;
    const DraftSnapshot& b = fresh.order;
    const auto part = [&out](const char* name, bool same) {
        if (!same)
            out.append(QStringLiteral("draft ") + QString::fromLatin1(name));
    };
    part("customer", a.customer == b.customer);
    part("route", a.route == b.route);
    part("fees", a.fees == b.fees);
    part("goods", a.goods == b.goods);
    part("payment", a.payment == b.payment);
    part("reservation", a.reservation.reserved == b.reservation.reserved &&
                            a.reservation.showMinutes == b.reservation.showMinutes &&
                            a.reservation.forced == b.reservation.forced &&
                            a.reservation.forcedRider == b.reservation.forcedRider);
    part("kind", a.kind == b.kind);
    // The loaded row as the server gave it, but for what the server sets at each load.
    for (qsizetype i = 0; i < qMax(a.loaded.row.size(), b.loaded.row.size()); ++i) {
        const QString column = orderFieldColumns().value(i + 1);
        if (a.loaded.row.value(i) != b.loaded.row.value(i) && !kSetByServer.contains(column))
            out.append(QStringLiteral("loaded %1: %2 | %3").arg(column, a.loaded.row.value(i), b.loaded.row.value(i)));
    }
    part("loaded goods", a.loaded.goods == b.loaded.goods);
    part("header", a.header == b.header);
    for (const QString& field : recordDifferences(a.record, b.record))
        out.append(QStringLiteral("record ") + field);
    return out;
}

WindowHolds holdsOf(TfrmJON01* window) {
    WindowHolds h{FormState::of(*window), window->customerPopup ? FormState::of(*window->customerPopup) : FormState{},
                  window->draft.state()};
    return h;
}

// An opening of a tab, and an order of some kind taken in a tab and finished.
struct Opening {
    const char* name;
    std::function<TfrmJON01*(Desk&)> open;
};
struct Order {
    const char* name;
    std::function<void(Desk&)> take;
};

class ReusedOrderWindow : public ::testing::TestWithParam<const char*> {
protected:
    BoxResponder boxes;
};

// The reservation's date and time are the opening's own; the time edit shows seconds.
void dropOpeningTime(WindowHolds& h) {
    h.order.reservation.date = QDate();
    h.order.reservation.time = QTime();
}

TEST_P(ReusedOrderWindow, EqualsANewOneAfterEachKindOfOrder) {
    const QString user = QString::fromLatin1(GetParam());
    const bool store = user == kStoreUser;
    // Each opening's caller is one no order before rings.
    std::vector<Opening> openings;
    std::vector<Order> orders;
    if (!store) {
        openings = {
            {"ring on a store's number",
             [](Desk& d) {
                 return d.ring(d.deliveryStores().value(1).section(QLatin1Char('|'), 1).remove(QLatin1Char('-')),
                               customerTel(kBrGangnam, 5));
             }},
            {"ring on the branch's number", [](Desk& d) { return d.ring(d.branchTel(1), customerTel(kBrGangnam, 6)); }},
            {"quick ring", [](Desk& d) { return d.ring(d.branchTel(3), QStringLiteral("01077770012")); }},
            {"접수", [](Desk& d) { return d.accept(); }},
            {"수정", [](Desk& d) { return d.edit(d.editable(QStringLiteral("2")).value(3)); }},
            {"추가접수",
             [](Desk& d) {
                 const QString orderNo = d.editable(QStringLiteral("1")).value(3);
                 const int row = Desk::rowOnBoard(orderNo);
                 if (row < 0)
                     return static_cast<TfrmJON01*>(nullptr);
                 Desk::board().sg_counselCellClick(Desk::board().boardModel->index(row, 0), false, {});
                 Desk::board().AcceptFromCreate(orderNo, 1, QStringLiteral("추가접수"), row);
                 return Desk::current();
             }},
        };
        orders = {
            {"a delivery ring looked up and saved",
             [](Desk& d) { deliveryRing(d, customerTel(kBrGangnam, 2), true); }},
            {"an order-agency ring saved", [](Desk& d) { orderAgencyRing(d, customerTel(kBrGangnam, 3)); }},
            {"a quick ring with its destination, closed unsaved",
             [](Desk& d) {
                 TfrmJON01* w = d.ring(d.branchTel(3), QStringLiteral("01077770013"));
                 Desk::closeFrontLookups();
                 Desk::destination(w, kTower);
                 Desk::destination(w, kTower, true);
                 Desk::exit(w);
             }},
            {"an edit of a delivery order, closed",
             [](Desk& d) { Desk::exit(d.edit(d.editable(QStringLiteral("2")).value(0))); }},
            {"접수 with a lookup, closed",
             [](Desk& d) {
                 TfrmJON01* w = d.accept();
                 Desk::type(w->pnlCustomer->cxtCuTel, customerTel(kBrGangnam, 4));
                 Desk::closeFrontLookups();
                 Desk::exit(w);
             }},
            {"an unchanged edit of an order-agency order",
             [](Desk& d) { d.updateSave(d.edit(d.editable(QStringLiteral("1")).value(0))); }},
        };
    } else {
        openings = {
            {"caller-ID box", [](Desk& d) { return d.boxRing(QStringLiteral("01077770032")); }},
            {"접수", [](Desk& d) { return d.accept(); }},
            {"수정", [](Desk& d) { return d.edit(d.editable(QStringLiteral("2")).value(0)); }},
        };
        orders = {
            {"a known caller's delivery saved", [](Desk& d) { boxRingKnownCaller(d, QStringLiteral("0105000032")); }},
            {"an edit of an order-agency order, closed",
             [](Desk& d) { Desk::exit(d.edit(d.editable(QStringLiteral("1")).value(0))); }},
            {"a new caller's delivery on a dong tile, closed",
             [](Desk& d) {
                 TfrmJON01* w = d.boxRing(QStringLiteral("01077770033"));
                 Desk::destination(w, kTower);
                 Desk::exit(w);
             }},
        };
    }

    // Each opening in a window of its own that nothing opened before.
    std::vector<WindowHolds> fresh;
    {
        DeskProgram program(user, store ? std::function<void(Db&)>(storeServesTheDong) : std::function<void(Db&)>());
        ASSERT_TRUE(program.started());
        Desk desk(program, boxes);
        frm_Main->btnMainOrder->click();
        // The first window the board docks shows before its kind is laid out, every later one
        // after: a tab of its own keeps the first slot, so that each opening here is docked as
        // the reused window is below.
        ASSERT_TRUE(desk.accept());
        for (const Opening& o : openings) {
            TfrmJON01* window = o.open(desk);
            ASSERT_TRUE(window) << o.name << ": " << desk.miss.toStdString() << boxes.shownText().toStdString();
            fresh.push_back(holdsOf(window));
            dropOpeningTime(fresh.back());
        }
    }
    // Each opening again after an order of each kind, in the first slot, which took them all.
    DeskProgram program(user, store ? std::function<void(Db&)>(storeServesTheDong) : std::function<void(Db&)>());
    ASSERT_TRUE(program.started());
    Desk desk(program, boxes);
    frm_Main->btnMainOrder->click();
    for (const Order& order : orders) {
        for (std::size_t i = 0; i < openings.size(); ++i) {
            SCOPED_TRACE(std::string(openings[i].name) + " after " + order.name);
            order.take(desk);
            while (Desk::tabs() > 0)
                Desk::exit(Desk::current());
            TfrmJON01* window = openings[i].open(desk);
            ASSERT_TRUE(window) << boxes.shownText().toStdString();
            EXPECT_EQ(window, Desk::board().orderTabs().OrderWin.built(0));
            // Nothing of the window is beyond what its opening puts back.
            EXPECT_EQ(window->blankMisses().join(QLatin1Char('\n')).toStdString(), "");
            WindowHolds reused = holdsOf(window);
            dropOpeningTime(reused);
            const QStringList diff = differences(reused, fresh[i]);
            EXPECT_TRUE(diff.isEmpty()) << diff.join(QLatin1Char('\n')).toStdString();
            Desk::exit(window);
            // The next order starts where a desk would: nothing of it was taken before.
            program.db.run(QStringLiteral("UPDATE orders SET lock_holder = '', lock_session = ''"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CounsellorAndStoreUser, ReusedOrderWindow, ::testing::Values("counsel10", "store20"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---- what an edit keeps ----

// The store changed how its riders are paid after a delivery order was taken; the desk opens
// the order, types a new destination (the dong, Enter, the building, Enter) and saves: the
// route and its fee move, the rider's payment stays the order's own.
TEST(OpenedDeliveryOrder, ANewDestinationTypedKeepsTheOrdersRiderPayment) {
    BoxResponder boxes;
    QString orderNo;
    DeskProgram program(kCounsellor, [&orderNo](Db& db) {
        orderNo = db.scalar(QStringLiteral("SELECT order_no FROM orders WHERE seeded = 1 AND kind = '2' AND status = '1' "
                                           "AND agency_st_code IN (SELECT st_code FROM stores WHERE br_code = ?) "
                                           "ORDER BY order_no LIMIT 1"),
                            {kBrGangnam});
        db.run(QStringLiteral("UPDATE stores SET rider_pay_kind = CASE (SELECT rider_pay_kind FROM orders WHERE "
                              "order_no = ?1) WHEN '2' THEN '1' ELSE '2' END WHERE st_code = (SELECT agency_st_code "
                              "FROM orders WHERE order_no = ?1)"),
               {orderNo});
    });
    ASSERT_TRUE(program.started());
    ASSERT_FALSE(orderNo.isEmpty());
    Desk desk(program, boxes);
    frm_Main->btnMainOrder->click();
    const Stored before = desk.stored(orderNo);
    TfrmJON01* window = desk.edit(orderNo);
    ASSERT_NE(window, nullptr) << desk.miss.toStdString();
    Desk::destination(window, kTower);
    desk.updateSave(window);
    Stored after = desk.stored(orderNo);
    EXPECT_EQ(after["dest8"], kTower.toStdString()) << "the place typed was taken";
    // What the new route explains, and what the edit itself writes.
    for (const char* moves : {"dest1", "dest2", "dest3", "dest4", "dest5", "dest6", "dest7", "dest8", "dest9",
                              "dest_x", "dest_y", "distance", "agency_fee", "fee_flag", "modifier", "edit_count",
                              "lock_holder"})
        after[moves] = before.at(moves);
    for (const auto& [column, value] : before)
        EXPECT_EQ(after[column], value) << column;
}

// The one edit tab takes a second order (수정 of another order, the first unchanged), and the
// slot, saved and free again, opens the next 수정: each time the tab starts from the blank
// order, and its caption, in the tab and in the form's corner, says it is an edit.
TEST(SecondEdit, TheTabTakingAnotherOrderIsCaptionedAsAnEdit) {
    BoxResponder boxes;
    DeskProgram program(kCounsellor);
    ASSERT_TRUE(program.started());
    Desk desk(program, boxes);
    frm_Main->btnMainOrder->click();
    const QStringList orders = desk.editable(QStringLiteral("2"));
    ASSERT_GE(orders.size(), 2);
    TfrmJON01* first = desk.edit(orders[0]);
    ASSERT_NE(first, nullptr) << desk.miss.toStdString();
    EXPECT_EQ(first->pnlOrderInfoView->lbSlotCaption->text(), kEdit);
    TfrmJON01* second = desk.edit(orders[1]);
    ASSERT_NE(second, nullptr) << desk.miss.toStdString();
    EXPECT_EQ(second->orderSlot.orderNo(), orders[1]);
    EXPECT_EQ(second->pnlOrderInfoView->lbSlotCaption->text(), kEdit);
    desk.updateSave(second);
    // The slot, free again, opened for the next 수정.
    TfrmJON01* next = desk.edit(orders[0]);
    ASSERT_NE(next, nullptr) << desk.miss.toStdString();
    EXPECT_EQ(next->pnlOrderInfoView->lbSlotCaption->text(), kEdit);
    Desk::exit(next);
}

// A store user's edit tab takes one order after another, of the store's two kinds: each is laid
// out as the store's own tab is, the store's kind radios shown (not the desk's three) and the
// order's kind checked.
TEST(SecondEdit, AStoreUsersTabTakingAnotherOrderShowsTheStoresKinds) {
    BoxResponder boxes;
    DeskProgram program(kStoreUser, storeServesTheDong);
    ASSERT_TRUE(program.started());
    Desk desk(program, boxes);
    frm_Main->btnMainOrder->click();
    const QString delivery = desk.editable(QStringLiteral("2")).value(0);
    const QString orderAgency = desk.editable(QStringLiteral("1")).value(0);
    ASSERT_FALSE(delivery.isEmpty() || orderAgency.isEmpty());
    const std::pair<QString, int> opened[] = {{delivery, 5}, {orderAgency, 4}, {delivery, 5}};
    for (const auto& [orderNo, storeRadio] : opened) {
        SCOPED_TRACE(orderNo.toStdString());
        TfrmJON01* window = desk.edit(orderNo);
        ASSERT_NE(window, nullptr) << desk.miss.toStdString();
        const OrderServiceRegion& kinds = *window->pnlServiceKind;
        EXPECT_TRUE(kinds.radio(storeRadio)->isChecked());
        EXPECT_TRUE(kinds.radio(storeRadio)->isVisibleTo(window));
        EXPECT_FALSE(kinds.radio(storeRadio - 3)->isVisibleTo(window)) << "the desk's kind radios";
    }
}

// ---- the day with an oracle ----
//
// A random day of 30 steps as a desk works it (rings of each kind, 접수 without a ring, edits,
// 추가접수, popups, tabs, keys, pasted text), and after every save the order as stored is
// compared with what the window showed when the save was pressed, and with what follows by
// rule: a ring's order belongs to the dialled number's branch or store (a 퀵 errand to the
// branch nearest its start), F10 stores a 대기 order wherever its button is enabled, a
// delivery's fee is its store's tariff for the distance stored and the hour of its acceptance,
// the summary names the goods lines, and a tab closed unsaved stores nothing. An order agency's store is picked
// in 가맹점조회 now and then before its goods are taken, and now and then after; a delivery's
// store is changed by 가   맹   점 (Enter or a double click in 가맹점조회) before its goods, after
// them and in 수정, the desk letting the goods go or keeping them. An order is one store's: the
// store, start, distance, fee and numbers stored are those of the store the form showed. A
// 오더취소+추가접수 of each kind stores its new order; 접수 follows a ring; and after a save that
// closes its tab the board lists the order with the keys on it.

// One goods line as the grid shows it.
struct ShownLine {
    QString name;
    qint64 unitPrice = 0;
    qint64 quantity = 0;
    bool operator==(const ShownLine&) const = default;
};

// An address row as the form shows it: its area and detail labels, its point, its free detail.
struct ShownRow {
    QString area, detail, x, y, etc;
};

// What the window and its popup showed when a save was pressed.
struct Shown {
    int kind = 0; // 1 order agency, 2 delivery agency, 3 quick service
    QString custName, grade, sex, ageBand, custMemo, riderMemo, sms, custKind;
    QString tel, tel2, callTel, remark;
    QString startMemo; // the pickup memo, as the field holds it
    QString storeCode;  // a delivery's store, as the form holds it
    QStringList lineStores; // the stores of the goods lines, in their order
    bool twoRows = false;
    ShownRow row1, row2;
    qint64 goodsPrice = 0, serviceFee = 0, deliveryFee = 0, surcharge = 0, deliveryTotal = 0;
    double km = 0;
    QList<ShownLine> lines;
    qint64 cash = 0, card = 0, mileage = 0, credit = 0;
    bool workPayCash = false, workPayShown = false, payFirst = false, reserved = false;
    QString orderCount;
};

qint64 whole(const QDoubleSpinBox* box) { return qRound64(box->value()); }
qint64 cellWhole(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? qRound64(item->data(Qt::EditRole).toString().remove(QLatin1Char(',')).toDouble()) : 0;
}

Shown shownOf(TfrmJON01* w) {
    Shown s;
    const OrderServiceRegion& kinds = *w->pnlServiceKind;
    for (int radio = 1; radio <= 5; ++radio)
        if (kinds.radio(radio) && kinds.radio(radio)->isChecked() && kinds.radio(radio)->isVisibleTo(w))
            s.kind = radio > 3 ? radio - 3 : radio;
    if (const TfrmJON011* popup = w->customerPopup) {
        s.custName = popup->edtCuName->text();
        s.grade = QStringLiteral("%1").arg(popup->cboCuLevel->currentIndex() + 1, 2, 10, QLatin1Char('0'));
        s.sex = popup->cxchM->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
        s.ageBand = QString::number(popup->cxcbAge->currentIndex());
        s.custMemo = popup->meoCuCCMemo->toPlainText().trimmed();
        s.riderMemo = popup->meoCuWorMemo->toPlainText().trimmed();
        s.sms = popup->chkCuSmsNo->isChecked() ? QStringLiteral("N") : QStringLiteral("Y");
        s.custKind = popup->rdoCuGb2->isChecked() ? QStringLiteral("02") : QStringLiteral("01");
    }
    const auto digits = [](const QLineEdit* edit) { return edit->text().trimmed().remove(QLatin1Char('-')); };
    s.tel = digits(w->pnlCustomer->cxtCuTel);
    s.tel2 = digits(w->pnlCustomer->cxtCuTel2);
    s.callTel = digits(w->pnlCustomer->cxtCallTelNum);
    s.remark = w->Panel12->meoBigo->toPlainText();
    s.startMemo = w->Panel1->cxMemoStartAddr->toPlainText();
    s.twoRows = w->pnlAddr2->isVisibleTo(w);
    const OrderAddressRegion& a = *w->pnlDelivery;
    s.row1 = {a.lblEndAreaName->text(), a.lblEndDetailName->text(), a.cxtEndXval->text(), a.cxtEndYval->text(),
              a.cxedEtc->text()};
    s.row2 = {w->pnlAddr2->lblEndAreaName2->text(), w->pnlAddr2->lblEndDetailName2->text(),
              w->pnlAddr2->cxtEndXval2->text(), w->pnlAddr2->cxtEndYval2->text(), w->pnlAddr2->cxedEtc2->text()};
    const OrderFeesRegion& f = *w->Panel16;
    s.goodsPrice = whole(f.curRate);
    s.serviceFee = whole(f.cxService);
    s.deliveryFee = whole(f.cxDelivery);
    s.surcharge = whole(f.edtDeliveryAddGoods);
    s.deliveryTotal = whole(f.edtDeliveryTotal);
    s.km = f.curKm->value();
    s.orderCount = f.cboMultiRecv->currentText();
    const QTableWidget* grid = w->pnlGoods->cxGrid2;
    for (int row = 0; row < grid->rowCount(); ++row) {
        s.lines.append({grid->item(row, kGoodsName) ? grid->item(row, kGoodsName)->text() : QString(),
                        cellWhole(grid, row, kGoodsUnitPrice), cellWhole(grid, row, kGoodsQuantity)});
        const QString store = grid->item(row, kGoodsStoreCode) ? grid->item(row, kGoodsStoreCode)->text().trimmed() : QString();
        if (!store.isEmpty() && !s.lineStores.contains(store))
            s.lineStores.append(store);
    }
    s.storeCode = w->draft.kind().storeCode.trimmed();
    const OrderPaymentRegion& p = *w->pnlPayment;
    s.cash = whole(p.cxCash);
    s.card = whole(p.cxCard);
    s.mileage = whole(p.cxPoint);
    s.credit = whole(p.EditCredit);
    s.workPayCash = p.radWorkPayCash->isChecked();
    s.workPayShown = p.pnlPayWork->isVisibleTo(w);
    s.payFirst = p.RadioPayFirst->isChecked();
    s.reserved = w->Panel19->chkResv->isChecked();
    return s;
}

// How a save was asked for, and what the step knows besides the window.
struct SaveAsked {
    QString status;  // the status the action stores; empty for an update
    QString dialled; // the number a ring came on (or of the store chosen since); empty without a ring
    bool update = false;
    bool feeTyped = false; // the desk typed the delivery fee: the fee is the desk's, not the tariff's
    QString caller;        // an order agency or 퀵 ring's calling number: the customer's; empty otherwise
    bool storeChanged = false; // a delivery's store picked anew in the step: its numbers are the new store's
    QString model;             // the order a 추가접수 (or the new order on a cancelled one) is modelled on
};

// The goods summary as the lines make it: the first line's name, and how many more follow.
bool summaryNamesLines(const QString& summary, const QStringList& names) {
    if (names.isEmpty())
        return summary.isEmpty();
    if (!summary.startsWith(names.first().left(40)))
        return false;
    return names.size() == 1 ? summary == names.first().left(47)
                             : summary.contains(QStringLiteral(" 외 %1").arg(names.size() - 1));
}

class Oracle {
public:
    explicit Oracle(Desk& desk) : d(desk) {}

    // The columns of the stored order that differ from what the window showed and from the rules.
    QStringList differences(const Shown& s, const SaveAsked& asked, const QString& orderNo) const {
        QStringList out;
        const Stored row = d.stored(orderNo);
        if (row.empty())
            return {QStringLiteral("no order stored")};
        const auto col = [&row](const char* name) {
            const auto it = row.find(name);
            return it == row.end() ? QStringLiteral("(no column)") : QString::fromStdString(it->second);
        };
        const auto same = [&out, &col](const char* name, const QString& shown) {
            if (col(name) != shown)
                out.append(QStringLiteral("%1: stored '%2', shown '%3'").arg(QLatin1String(name), col(name), shown));
        };
        const auto amount = [&out, &col](const char* name, qint64 shown) {
            if (col(name).toDouble() != double(shown))
                out.append(QStringLiteral("%1: stored '%2', shown %3").arg(QLatin1String(name), col(name)).arg(shown));
        };
        same("cust_name", s.custName);
        same("cust_grade", s.grade);
        same("sex", s.sex);
        same("age_band", s.ageBand);
        same("cust_memo", s.custMemo);
        same("rider_memo", s.riderMemo);
        same("sms_yn", s.sms);
        same("cust_kind", s.custKind);
        same("remark", s.remark);
        // The pickup is the one shown: an order agency's is its store's address, sent as the form
        // holds it; the other kinds' memo is sent trimmed.
        same("start_memo", s.kind == 1 ? s.startMemo : s.startMemo.trimmed());
        // The destination is the second row in quick service, the first otherwise.
        const ShownRow& dest = s.twoRows ? s.row2 : s.row1;
        same("dest_x", dest.x.trimmed());
        same("dest_y", dest.y.trimmed());
        same("dest9", dest.etc);
        if (!dest.x.trimmed().isEmpty()) {
            if (!dest.area.isEmpty() && col("dest2") + QLatin1Char(' ') + col("dest3") != dest.area)
                out.append(QStringLiteral("dest2 dest3: stored '%1 %2', shown '%3'").arg(col("dest2"), col("dest3"), dest.area));
            if (!col("dest8").isEmpty() && !dest.detail.contains(col("dest8")))
                out.append(QStringLiteral("dest8: stored '%1', shown '%2'").arg(col("dest8"), dest.detail));
        }
        if (s.twoRows) {
            same("start_x", s.row1.x.trimmed());
            same("start_y", s.row1.y.trimmed());
            same("start9", s.row1.etc);
        }
        if (!asked.update || s.kind != 1)
            amount("goods_amt", s.goodsPrice);
        amount("service_fee", s.serviceFee);
        amount("agency_fee", s.deliveryTotal);
        if (s.kind == 2)
            amount("goods_surcharge", s.surcharge);
        // The distance of a delivery's route (quick service stores the distance without the
        // branch's road factor, which the form shows it with).
        if (s.kind == 2 && s.km > 0 && qAbs(col("distance").toDouble() - s.km) > 0.051)
            out.append(QStringLiteral("distance: stored '%1', shown %2").arg(col("distance")).arg(s.km));
        same("reserve_yn", s.reserved ? QStringLiteral("Y") : QStringLiteral("N"));
        same("multi_calls", s.orderCount);
        // A new order's riders are paid from the cash balance only where the form offers it (an
        // opened order keeps what it was loaded with).
        same("rider_pay_kind", s.workPayCash && (s.workPayShown || asked.update) ? QStringLiteral("2") : QStringLiteral("1"));
        if (s.kind == 3)
            same("pay_code", s.credit > 0 || s.payFirst ? QStringLiteral("04") : QStringLiteral("03"));
        else
            same("pay_code", QStringLiteral("01"));
        // One order: the cash, the mileage and the card each pay what they can of the total.
        qint64 total = (asked.update && s.kind == 1 ? col("goods_amt").toLongLong() : s.goodsPrice) +
                       s.deliveryTotal + s.serviceFee;
        for (const auto& [name, given] : {std::pair{"cash_amt", s.cash}, std::pair{"mileage_amt", s.mileage},
                                          std::pair{"card_amt", s.card}}) {
            const qint64 part = qMin(total, given);
            amount(name, part);
            total -= part;
        }
        if (!asked.status.isEmpty())
            same("status", asked.status);
        out += storeDifferences(s, asked, col);
        out += lineDifferences(s, asked, orderNo, col("goods_summary"));
        out += ruleDifferences(s, asked, orderNo, row);
        return out;
    }

private:
    // The order is one store's, the one the form shows: a delivery's store with its start and
    // its numbers (a new order's, or one whose store the desk picked anew); an order agency's
    // store of its goods, with the goods store's start.
    template <class Col>
    QStringList storeDifferences(const Shown& s, const SaveAsked& asked, const Col& col) const {
        QStringList out;
        QString store;
        const char* storeColumn = nullptr;
        if (s.kind == 2) {
            store = s.storeCode;
            storeColumn = "agency_st_code";
        } else if (s.kind == 1 && !asked.update && s.lineStores.size() == 1) {
            store = s.lineStores.first();
            storeColumn = "perf_st_code";
        }
        if (!storeColumn || store.isEmpty())
            return out;
        if (col(storeColumn) != store)
            out.append(QStringLiteral("%1: stored '%2', the form's store '%3'").arg(QLatin1String(storeColumn), col(storeColumn), store));
        const QStringList point = d.p.db.query(QStringLiteral("SELECT map_x, map_y FROM stores WHERE st_code = ?"), {store}).value(0);
        if (point.size() == 2 && (col("start_x") != point[0] || col("start_y") != point[1]))
            out.append(QStringLiteral("start: stored %1,%2, the store %3's %4,%5")
                           .arg(col("start_x"), col("start_y"), store, point[0], point[1]));
        if (s.kind == 2 && (!asked.update || asked.storeChanged))
            for (const char* tel : {"rep_tel", "store_tel1"})
                if (d.one(QStringLiteral("SELECT COUNT(*) FROM store_tels WHERE st_code = ? AND REPLACE(tel, '-', '') = ?"),
                          {store, col(tel)}) == QLatin1String("0"))
                    out.append(QStringLiteral("%1: stored '%2', no number of the form's store '%3'")
                                   .arg(QLatin1String(tel), col(tel), store));
        return out;
    }

    // The goods lines: the grid's, with the line the goods price leaves over; the summary names them.
    QStringList lineDifferences(const Shown& s, const SaveAsked& asked, const QString& orderNo,
                                const QString& summary) const {
        QStringList out;
        QList<ShownLine> stored;
        QStringList names;
        for (const QStringList& line :
             d.p.db.query(QStringLiteral("SELECT goods_name, unit_price, quantity FROM order_goods WHERE order_no = ? "
                                         "ORDER BY line_no"),
                          {orderNo})) {
            stored.append({line[0], qRound64(line[1].toDouble()), qRound64(line[2].toDouble())});
            names.append(line[0]);
        }
        if (!summaryNamesLines(summary, names))
            out.append(QStringLiteral("goods_summary: stored '%1', lines '%2'").arg(summary, names.join(QLatin1Char(','))));
        if (s.kind == 3)
            return out;
        // An update with no goods rows leaves the stored lines as they were.
        if (asked.update && s.lines.isEmpty())
            return out;
        // A new order stores the lines its grid shows (a 추가접수's goods price among them); an
        // update adds the line of what the goods price leaves over, as the order was loaded.
        QList<ShownLine> shown = s.lines;
        qint64 sum = 0;
        for (const ShownLine& line : shown)
            sum += line.unitPrice * line.quantity;
        if (asked.update && s.goodsPrice > sum)
            shown.append({QStringLiteral("임의상품"), s.goodsPrice - sum, 1});
        if (stored != shown) {
            QStringList a, b;
            for (const ShownLine& l : stored)
                a.append(QStringLiteral("%1 %2x%3").arg(l.name).arg(l.unitPrice).arg(l.quantity));
            for (const ShownLine& l : shown)
                b.append(QStringLiteral("%1 %2x%3").arg(l.name).arg(l.unitPrice).arg(l.quantity));
            out.append(QStringLiteral("goods lines: stored [%1], shown [%2]").arg(a.join(QStringLiteral("; ")),
                                                                                  b.join(QStringLiteral("; "))));
        }
        return out;
    }

    // What follows by rule: a delivery, an order agency's goods and a 퀵 errand go to a place
    // (the errand from one too), the dialled number's branch or store, and a delivery's tariff.
    QStringList ruleDifferences(const Shown& s, const SaveAsked& asked, const QString& orderNo, const Stored& row) const {
        QStringList out;
        const auto col = [&row](const char* name) { return QString::fromStdString(row.at(name)); };
        if (!asked.update) {
            if ((s.twoRows ? s.row2 : s.row1).x.trimmed().isEmpty())
                out.append(QStringLiteral("stored though the form showed no destination"));
            if (s.kind == 3 && s.row1.x.trimmed().isEmpty())
                out.append(QStringLiteral("stored though the form showed no start"));
        }
        if (!asked.caller.isEmpty() && !asked.update && col("cust_tel1") != asked.caller)
            out.append(QStringLiteral("cust_tel1: stored '%1', the caller '%2'").arg(col("cust_tel1"), asked.caller));
        if (!asked.dialled.isEmpty() && !asked.update) {
            if (col("rep_tel") != asked.dialled)
                out.append(QStringLiteral("rep_tel: stored '%1', dialled '%2'").arg(col("rep_tel"), asked.dialled));
            if (s.kind == 2) {
                const QString store = d.one(QStringLiteral("SELECT st_code FROM store_tels WHERE REPLACE(tel, '-', '') = ? "
                                                           "ORDER BY st_code LIMIT 1"),
                                            {asked.dialled});
                if (!store.isEmpty() && col("agency_st_code") != store)
                    out.append(QStringLiteral("agency_st_code: stored '%1', the dialled store's '%2'")
                                   .arg(col("agency_st_code"), store));
            }
        }
        // A new order on a model is the model's branch's, with the model's number (unless the
        // desk picked another store for it).
        const bool onModel = !asked.model.isEmpty() && asked.dialled.isEmpty();
        if (onModel) {
            const QStringList model = d.p.db.query(QStringLiteral("SELECT ord_br_code, rep_tel, kind FROM orders WHERE order_no = ?"),
                                                   {asked.model}).value(0);
            if (model.size() == 3 && col("ord_br_code") != model[0])
                out.append(QStringLiteral("ord_br_code: stored '%1', the model's '%2'").arg(col("ord_br_code"), model[0]));
            if (model.size() == 3 && model[2] == QLatin1String("3") && col("rep_tel") != model[1])
                out.append(QStringLiteral("rep_tel: stored '%1', the model's '%2'").arg(col("rep_tel"), model[1]));
        }
        // An order-agency ring belongs to the dialled branch; a 퀵 errand to the branch with a 퀵
        // number nearest its start, whatever was dialled, and without a ring it carries that
        // branch's 퀵 number.
        if (!asked.update && !onModel && s.kind == 1) {
            const QString branch = d.one(
                QStringLiteral("SELECT br_code FROM branch_tels WHERE REPLACE(tel, '-', '') = ? LIMIT 1"), {asked.dialled});
            if (!branch.isEmpty() && col("ord_br_code") != branch)
                out.append(QStringLiteral("ord_br_code: stored '%1', the dialled branch's '%2'").arg(col("ord_br_code"), branch));
        }
        if (!asked.update && !onModel && s.kind == 3) {
            const QString branch = nearestQuickBranch(s.row1);
            if (col("ord_br_code") != branch)
                out.append(QStringLiteral("ord_br_code: stored '%1', the branch nearest the start '%2'")
                               .arg(col("ord_br_code"), branch));
            if (asked.dialled.isEmpty()) {
                const QString quickNumber = d.one(QStringLiteral("SELECT REPLACE(tel, '-', '') FROM branch_tels WHERE "
                                                                 "br_code = ? AND CAST(kind AS INTEGER) = 3 ORDER BY sort_no "
                                                                 "LIMIT 1"),
                                                  {branch});
                if (col("rep_tel") != quickNumber)
                    out.append(QStringLiteral("rep_tel: stored '%1', the branch's 퀵 number '%2'")
                                   .arg(col("rep_tel"), quickNumber));
            }
        }
        // A new delivery is priced by its store's tariff for the distance stored at the hour it
        // was taken.
        if (s.kind == 2 && !asked.update && !asked.feeTyped && !col("dest_x").isEmpty()) {
            const QString taken =
                d.one(QStringLiteral("SELECT first_accept_at FROM orders WHERE order_no = ?"), {orderNo});
            const TariffQuery query{QDateTime::fromString(taken, kServerStampFormat).time().hour(),
                                    col("distance").toDouble(), col("dest3"), col("dest8")};
            if (const std::optional<TariffFee> fee = deliveryTariff(d.p.db, col("agency_st_code"), query)) {
                const qint64 expected = fee->fee + col("goods_surcharge").toLongLong();
                if (col("agency_fee").toLongLong() != expected)
                    out.append(QStringLiteral("agency_fee: stored '%1', the tariff for %2 km %3")
                                   .arg(col("agency_fee"), col("distance"))
                                   .arg(expected));
            }
        }
        return out;
    }
    // Of the branches with a 퀵 number, the one whose point lies nearest the start by road (a
    // branch without a point counts as far away; of two alike, the first).
    QString nearestQuickBranch(const ShownRow& start) const {
        QString nearest;
        double best = 99999.0;
        for (const QStringList& b : d.p.db.query(QStringLiteral(
                 "SELECT br_code, map_x, map_y, road_factor FROM branches WHERE br_code IN (SELECT br_code FROM "
                 "branch_tels WHERE CAST(kind AS INTEGER) = 3) ORDER BY br_code"))) {
            const bool placed = !b[1].isEmpty() && !b[2].isEmpty() && b[1] != QLatin1String("0") &&
                                b[2] != QLatin1String("0");
            const double km = placed ? GetRoadDistanceKm(b[1], b[2], start.x, start.y, b[3]) : 9999.0;
            if (km < best) {
                best = km;
                nearest = b[0];
            }
        }
        return nearest;
    }
    Desk& d;
};

// The text given comes into the field by Ctrl+V, as a desk pastes a number or an address.
void pasteInto(QWidget* field, const QString& text) {
    field->setFocus();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A random day at the desk, each save checked by the oracle as it is made.
class OracleDay {
public:
    OracleDay(Desk& desk, unsigned seed) : d(desk), oracle(desk), rng(seed), store(g_UserInfo.storeUser()) {}

    QStringList steps;  // what the day did, step by step
    QStringList faults; // what the oracle found, each with its step

    void run(int count) {
        for (int i = 0; i < count; ++i) {
            typing = pickHangulWay(rng);
            const QString done = step();
            steps.append(QString::number(i + 1) + QStringLiteral(". ") + done + QStringLiteral(" [") +
                         QString::fromLatin1(nameOf(typing)) + QLatin1Char(']'));
        }
    }

private:
    void fault(const QString& what) { faults.append(QStringLiteral("step %1: %2").arg(steps.size() + 1).arg(what)); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return ::chance(rng, percent); }

    // The key given, as the window system delivers it to the window that holds the focus.
    static void key(TfrmJON01* w, Qt::Key k) {
        Desk::focusIn(w);
        QTest::keyClick(w->windowHandle() ? w->windowHandle() : w->window()->windowHandle(), k);
    }

    // A save pressed: the form as it showed, then what the save stored, checked.
    QString saved(TfrmJON01* w, const std::function<void()>& press, SaveAsked asked, const QString& how) {
        const Shown shown = shownOf(w);
        const QString editing = asked.update ? w->orderSlot.orderNo() : QString();
        const qint64 before = d.lastRow();
        d.boxes.clear();
        press();
        Desk::settle(w);
        if (asked.update && d.lastRow() != before)
            fault(how + QStringLiteral(" of ") + editing + QStringLiteral(" stored a new order"));
        const QString orderNo = asked.update ? editing : d.orderAfter(before);
        // A new order may be refused for what the form lacks (no goods of a store, say); an
        // opened order of the day, changed or not, is stored.
        if (asked.update && Desk::tabs() > 0 && Desk::current() == w && w->windowTitle() == kEdit) {
            fault(how + QStringLiteral(" of ") + editing + QStringLiteral(" stored nothing: ") +
                  d.boxes.shownText().simplified());
            return QStringLiteral(", ") + how + QStringLiteral(" stored nothing");
        }
        // A new order refused says why; a key or button that stores nothing without a word
        // leaves the desk believing the order taken.
        if (orderNo.isEmpty() && d.boxes.shown().isEmpty())
            fault(how + QStringLiteral(" stored nothing and said nothing"));
        if (orderNo.isEmpty())
            return QStringLiteral(", ") + how + QStringLiteral(" stored nothing ") + d.boxes.shownText().simplified();
        for (const QString& diff : oracle.differences(shown, asked, orderNo))
            fault(QStringLiteral("%1 stored %2: %3").arg(how, orderNo, diff));
        // The tab closed on the save: the desk goes on from the board, on the order just stored.
        if (w->windowTitle().isEmpty()) {
            const BoardModel& board = *Desk::board().boardModel;
            if (board.rowOfOrder(orderNo) < 0)
                fault(QStringLiteral("%1 stored %2, which the board does not list (고객전화 '%3')")
                          .arg(how, orderNo, Desk::board().filterBar->advEdtPart06->text()));
            else if (board.cell(Desk::board().sg_counsel->currentIndex().row(), QStringLiteral("접수번호")) != orderNo)
                fault(QStringLiteral("%1 stored %2, the board's keys are on another order").arg(how, orderNo));
        }
        return QStringLiteral(", ") + how + QStringLiteral(" stored ") + orderNo;
    }

    // The tab closed unsaved by F8: no order is stored and the opened one stays as it was.
    QString closedUnsaved(TfrmJON01* w) {
        const QString editing = w->windowTitle() == kEdit ? w->orderSlot.orderNo() : QString();
        Stored before = d.stored(editing);
        const qint64 last = d.lastRow();
        Desk::exit(w);
        if (d.lastRow() != last)
            fault(QStringLiteral("a tab closed unsaved stored order ") + d.orderAfter(last));
        Stored after = d.stored(editing);
        // The lock taken and let go is the server's record of the opening.
        for (Stored* row : {&before, &after})
            row->erase("lock_holder");
        if (after != before)
            fault(QStringLiteral("order %1 changed though its tab closed unsaved").arg(editing));
        return QStringLiteral(", closed unsaved");
    }

    // A key of a new order's save pressed in an opened order stores no second order from it.
    QString newOrderKey(TfrmJON01* w, Qt::Key k, const char* name) {
        const qint64 last = d.lastRow();
        key(w, k);
        Desk::settle(w);
        if (d.lastRow() != last)
            fault(QStringLiteral("%1 stored order %2 from an opened order").arg(QLatin1String(name), d.orderAfter(last)));
        return QStringLiteral(", ") + QLatin1String(name);
    }

    // The customer popup closed by its 닫기, or by its title bar's close or Escape.
    QString closePopup(TfrmJON01* w) {
        TfrmJON011* popup = w->customerPopup;
        if (!popup || !popup->isVisible())
            return QString();
        switch (pick(3)) {
        case 1:
            popup->close();
            return QStringLiteral(", popup closed by its title bar");
        case 2:
            QApplication::setActiveWindow(popup);
            QTest::keyClick(popup, Qt::Key_Escape);
            return QStringLiteral(", popup closed by Escape");
        default:
            popup->btnClose->click();
            return QStringLiteral(", popup closed by 닫기");
        }
    }

    // The destination typed or pasted: the dong, Enter, the place, Enter; pasted text is
    // searched as typed text is, so the dong and the place are found either way.
    QString destination(TfrmJON01* w, bool secondRow) {
        const QString place = chance(50) ? kTower : kOffice;
        if (!chance(30)) {
            Desk::destination(w, place, secondRow, typing);
            return QStringLiteral(", ") + place;
        }
        QLineEdit* dong = secondRow ? w->pnlAddr2->cxedDong2 : w->pnlDelivery->cxedDong;
        QLineEdit* detail = secondRow ? w->pnlAddr2->cxedDeatil2 : w->pnlDelivery->cxedDeatil;
        QLabel* area = secondRow ? w->pnlAddr2->lblEndAreaName2 : w->pnlDelivery->lblEndAreaName;
        pasteInto(dong, kDong);
        if (w->tmr_area->isActive())
            w->tmr_areaTimer();
        QTest::keyClick(dong, Qt::Key_Return);
        if (area->text().isEmpty()) {
            fault(QStringLiteral("역삼동 pasted into the dong was not found"));
            return QStringLiteral(", 역삼동 pasted (not found)");
        }
        pasteInto(detail, place);
        if (w->tmr_area->isActive())
            w->tmr_areaTimer();
        QTest::keyClick(detail, Qt::Key_Return);
        return QStringLiteral(", ") + place + QStringLiteral(" pasted");
    }

    // A goods line of the store: added as the list adds it, or its name pasted into 상품명 and
    // the first goods the list offers taken.
    QString goods(TfrmJON01* w, const QString& storeCode, bool listA) {
        if (storeCode.isEmpty())
            return QString();
        if (chance(70)) {
            Desk::addGoods(w, storeCode, listA);
            return QStringLiteral(", goods");
        }
        const GoodsTable& table = listA ? g_GoodsListA() : g_GoodsListB();
        QString name;
        for (int row = 0; row < table.count() && name.isEmpty(); ++row)
            if (table.at(row).StCode() == storeCode)
                name = table.at(row).GoodsName();
        if (name.isEmpty())
            return QString();
        pasteInto(w->pnlGoods->cxedGoodsName, name);
        if (w->tmr_area->isActive())
            w->tmr_areaTimer();
        if (w->pnlGoods->cxVelmorGoods->rowCount() == 0) {
            // The store's goods may be out of the destination's reach: typed, the name finds as
            // little, and a paste must find what typing finds.
            QLineEdit* edit = w->pnlGoods->cxedGoodsName;
            edit->clear();
            text_entry::typeKeys(edit, name);
            if (w->tmr_area->isActive())
                w->tmr_areaTimer();
            if (w->pnlGoods->cxVelmorGoods->rowCount() > 0)
                fault(QStringLiteral("the goods name pasted into 상품명 opened no list, typed it does"));
            return QStringLiteral(", goods name pasted (no list, typed neither)");
        }
        w->pnlGoods->proc_GoodsAddFromSearch(0, 1);
        return QStringLiteral(", goods name pasted and its first goods taken");
    }

    // The customer popup opened by 고 객 정 보: a line added to its 기사메모 and its 수신거부
    // turned over, then closed; the order saved next carries both as the popup showed them.
    QString customerTerms(TfrmJON01* w) {
        w->btnCuInfo->click();
        TfrmJON011* popup = w->customerPopup;
        if (!popup || !popup->isVisible())
            return QStringLiteral(", popup did not open");
        QPlainTextEdit* memo = popup->meoCuWorMemo;
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        text_entry::commitSyllables(memo, QStringLiteral(" 경비실"));
        popup->chkCuSmsNo->click();
        return QStringLiteral(", 기사메모 added and 수신거부 %1").arg(popup->chkCuSmsNo->isChecked() ? QStringLiteral("checked")
                                                                                                  : QStringLiteral("unchecked")) +
               closePopup(w);
    }

    // The request memo, typed or pasted.
    QString memo(TfrmJON01* w) {
        QPlainTextEdit* memo = w->Panel12->meoBigo;
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        if (chance(50)) {
            text_entry::typeHangul(memo, QStringLiteral(" 문앞"), typing);
            return QStringLiteral(", memo typed");
        }
        QApplication::clipboard()->setText(QStringLiteral(" 벨 누르지 마세요"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral(", memo pasted");
    }

    // How a new order's tab ends: saved by its button or its key (F10 stores a 대기 order while
    // its button is enabled, on the delivery panel too, which shows no 대기), closed unsaved, or
    // left open.
    QString finishNew(TfrmJON01* w, int kind, const QString& dialled, bool feeTyped = false,
                      const QString& caller = {}) {
        SaveAsked asked{QStringLiteral("1"), dialled, false, feeTyped, caller};
        const bool deliveryPanel = w->pnlBtnBottom->pnlBtnGamangDelivery->isVisibleTo(w);
        QString out;
        if (deliveryPanel && chance(20)) {
            asked.status = QStringLiteral("6");
            return out + saved(w, [w] { key(w, Qt::Key_F10); }, asked, QStringLiteral("F10"));
        }
        switch (pick(5)) {
        case 0:
            return out + closedUnsaved(w);
        case 1:
            return out + QStringLiteral(", left open");
        case 2:
            return out + saved(w, [w] { key(w, Qt::Key_F9); }, asked, QStringLiteral("F9"));
        default:
            break;
        }
        if (deliveryPanel)
            return out + saved(w, [w] { w->pnlBtnBottom->cxButton17->click(); }, asked, QStringLiteral("배달요청"));
        if (kind != 2 && chance(30)) {
            asked.status = QStringLiteral("6");
            return out + saved(w, [w] { w->pnlBtnBottom->btnCmdWait->click(); }, asked, QStringLiteral("대기"));
        }
        return out + saved(w, [w] { w->pnlBtnBottom->btnCmdJoin->click(); }, asked, QStringLiteral("접수"));
    }

    QString ring() {
        const QString caller = dayCaller(rng);
        if (store) {
            TfrmJON01* w = d.boxRing(caller);
            if (!w)
                return QStringLiteral("box ring from ") + caller + QStringLiteral(" (no window)");
            QString out = QStringLiteral("box ring from ") + caller;
            if (chance(60))
                out += destination(w, false);
            if (chance(70))
                out += goods(w, w->currentStoreCode(), true);
            if (chance(30))
                out += memo(w);
            return out + finishNew(w, 2, QString());
        }
        const int kind = 1 + pick(3);
        const QStringList stores = d.deliveryStores();
        const QStringList st = pickOf(rng, stores).split(QLatin1Char('|'));
        const QString dialled = kind == 2 ? QString(st.value(1)).remove(QLatin1Char('-')) : d.branchTel(kind == 1 ? 1 : 3);
        TfrmJON01* w = d.ring(dialled, caller);
        QString out = QStringLiteral("ring %1 on %2 from %3").arg(kind).arg(dialled, caller);
        if (!w)
            return out + QStringLiteral(" (no window)");
        Desk::closeFrontLookups();
        if (kind == 2 && chance(50)) {
            w->pnlCustomer->cxtCuTel2->setFocus();
            QTest::keyClick(w->pnlCustomer->cxtCuTel2, Qt::Key_Return);
            Desk::closeFrontLookups();
            out += QStringLiteral(", caller looked up");
        }
        if (chance(40))
            out += closePopup(w);
        // An order agency's destination is the caller's address the ring found, or typed.
        if ((kind != 1 || w->pnlDelivery->cxtEndXval->text().isEmpty()) && chance(80))
            out += destination(w, false);
        if (kind == 3 && chance(80))
            out += destination(w, true);
        QString dialledNow = dialled;
        QStringList storeNow = st;
        bool feeTyped = false;
        int kindNow = kind;
        if (kind == 2 && chance(15)) {
            out += quickInstead(w);
            kindNow = 3;
        } else if (kind == 2 && chance(30)) {
            out += changeStore(w, stores, storeNow, dialledNow, feeTyped);
        }
        QString orderStore;
        if (kind == 1 && chance(30))
            out += pickOrderStore(w, orderStore);
        if (kindNow != 3 && chance(70)) {
            QString storeCode = storeNow.value(0);
            if (kind == 1)
                storeCode = !orderStore.isEmpty()
                                ? orderStore
                                : d.one(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ? AND order_yn = 'Y' "
                                                       "ORDER BY st_code LIMIT 1"),
                                        {kBrGangnam});
            out += goods(w, storeCode, kind == 2);
            // Now and then another store is picked after the goods were taken: the order still
            // goes out from the goods' store, and the pickup shown must be the one stored.
            if (kind == 1 && w->pnlGoods->cxGrid2->rowCount() > 0 && chance(20)) {
                QString laterStore;
                out += pickOrderStore(w, laterStore, storeCode);
            }
        }
        // A delivery's store changed after its goods were taken.
        if (kindNow == 2 && w->pnlGoods->cxGrid2->rowCount() > 0 && chance(25))
            out += QStringLiteral(", after the goods") + changeStore(w, stores, storeNow, dialledNow, feeTyped);
        if (chance(30))
            out += memo(w);
        return out + finishNew(w, kindNow, dialledNow, feeTyped, kindNow == 2 ? QString() : caller);
    }

    // The delivery turned into a 퀵 errand by its radio after its destination: the store's number
    // dialled names no branch, so no lookup gives a start; the desk types one now and then (an
    // errand without it is refused), and the destination.
    QString quickInstead(TfrmJON01* w) {
        w->pnlServiceKind->cxRadioButton3->click();
        Desk::closeFrontLookups();
        QString out = QStringLiteral(", kind changed to 퀵");
        if (chance(50))
            out += destination(w, false);
        return out + destination(w, true);
    }

    // The delivery's store changed after its destination, by 가   맹   점 and Enter or a double
    // click in 가맹점조회; now and then after the desk typed the fee, which then stays the desk's.
    // The order belongs to the store chosen: its number stands for the dialled one. With goods
    // of the store before in the grid the desk is asked first: it lets them go, or keeps them
    // and the store.
    QString changeStore(TfrmJON01* w, const QStringList& stores, QStringList& st, QString& dialled, bool& feeTyped) {
        QString out;
        if (chance(30)) {
            QDoubleSpinBox* fee = w->Panel16->cxDelivery;
            fee->setFocus();
            fee->selectAll();
            QTest::keyClicks(fee, QStringLiteral("7000"));
            feeTyped = true;
            out += QStringLiteral(", fee 7000 typed");
        }
        QStringList other = st;
        for (int i = 0; i < 8 && other.value(0) == st.value(0); ++i)
            other = pickOf(rng, stores).split(QLatin1Char('|'));
        if (other.value(0) == st.value(0))
            return out;
        w->cxButton13->click();
        if (!frmJON019 || !frmJON019->isVisible())
            return out + QStringLiteral(", 가맹점조회 did not open");
        const int record = storeLookupRecord(other.value(0));
        if (record < 0) {
            frmJON019->hide();
            return out + QStringLiteral(", ") + other.value(0) + QStringLiteral(" not in 가맹점조회");
        }
        // An opened order keeps the goods it was stored with: its pick is refused with a word.
        const bool openedGoods = w->openedForChange() && !w->draft.loaded().goods.isEmpty();
        const bool otherGoods = !openedGoods && !w->pnlGoods->otherStoresOf(other.value(0)).isEmpty();
        const bool letGo = chance(70);
        const bool byEnter = chance(50);
        out += byEnter ? QStringLiteral(", 가맹점조회 Enter") : QStringLiteral(", 가맹점조회 double click");
        d.boxes.clear();
        if (otherGoods)
            d.boxes.setNextAnswer(letGo ? 0 : 1);
        const QString before = w->draft.kind().storeCode;
        const int lines = w->pnlGoods->cxGrid2->rowCount();
        pickStoreLookupRecord(record, byEnter);
        Desk::focusIn(w);
        if (openedGoods) {
            if (w->draft.kind().storeCode != before || w->pnlGoods->cxGrid2->rowCount() != lines)
                fault(QStringLiteral("the opened order's store changed to %1 over its goods").arg(other.value(0)));
            if (frmJON019 && frmJON019->isVisible())
                frmJON019->hide();
            return out + QStringLiteral(", refused (the opened order's goods)");
        }
        if (otherGoods) {
            bool asked = false;
            for (const ShownBox& box : d.boxes.shown())
                asked = asked || box.kind == QLatin1String("Q");
            if (!asked)
                fault(QStringLiteral("%1 picked over the goods of %2 without a word").arg(other.value(0), before));
            if (!letGo) {
                if (w->draft.kind().storeCode != before || w->pnlGoods->cxGrid2->rowCount() != lines)
                    fault(QStringLiteral("the pick of %1 refused changed the form").arg(other.value(0)));
                if (frmJON019 && frmJON019->isVisible())
                    frmJON019->hide();
                return out + QStringLiteral(", the goods kept (store unchanged)");
            }
            if (!w->pnlGoods->otherStoresOf(other.value(0)).isEmpty())
                fault(QStringLiteral("the goods of %1 stayed after the pick of %2").arg(before, other.value(0)));
            out += QStringLiteral(", the goods let go");
        }
        if (w->draft.kind().storeCode != other.value(0)) {
            fault(QStringLiteral("the store double-clicked in 가맹점조회 (%1) is not the order's (%2)")
                      .arg(other.value(0), w->draft.kind().storeCode));
            return out + QStringLiteral(", store change failed");
        }
        st = other;
        dialled = QString(other.value(1)).remove(QLatin1Char('-'));
        return out + QStringLiteral(", store changed to ") + other.value(0);
    }

    // An order agency's store picked in 가맹점조회 by Enter on its row or a double click: the
    // caller stays the customer, whom the oracle finds in the order stored. A store given as
    // `other` is passed over, so that the pick names a store the goods do not come from.
    QString pickOrderStore(TfrmJON01* w, QString& storeCode, const QString& other = {}) {
        w->cxButton13->click();
        if (!frmJON019 || !frmJON019->isVisible())
            return QStringLiteral(", 가맹점조회 did not open");
        const GridModel* list = frmJON019->storeModel();
        if (list->recordCount() == 0)
            return QStringLiteral(", 가맹점조회 empty");
        QList<int> records;
        for (int r = 0; r < list->recordCount() && records.size() < 5; ++r)
            if (list->value(r, StoreLookupColumn::StoreCode) != other)
                records.append(r);
        if (records.isEmpty()) {
            frmJON019->hide();
            return QStringLiteral(", 가맹점조회 lists no other store");
        }
        const int record = records.at(pick(int(records.size())));
        storeCode = list->value(record, StoreLookupColumn::StoreCode);
        const bool byEnter = chance(50);
        pickStoreLookupRecord(record, byEnter);
        Desk::focusIn(w);
        return QStringLiteral(", store %1 picked by %2").arg(storeCode, byEnter ? QStringLiteral("Enter")
                                                                                : QStringLiteral("a double click"));
    }

    // 접수 without a ring, the customer's number typed or pasted and looked up.
    QString acceptWithoutRing() {
        TfrmJON01* w = d.accept();
        if (!w)
            return QStringLiteral("접수 (no window)");
        const QString caller = store ? QStringLiteral("0105000033") : dayCaller(rng);
        QLineEdit* tel = w->pnlCustomer->cxtCuTel;
        QString out = QStringLiteral("접수, ") + caller;
        // The desk's 접수 takes an order-agency or a quick call: its radio first.
        const int kind = store ? 2 : chance(30) ? 3 : 1;
        if (!store)
            w->pnlServiceKind->radio(kind)->click();
        if (chance(50)) {
            pasteInto(tel, caller);
            QTest::keyClick(tel, Qt::Key_Return);
            out += QStringLiteral(" pasted");
        } else {
            Desk::type(tel, caller);
        }
        Desk::closeFrontLookups();
        if (kind == 3) {
            // The start is the customer's own address, or one the desk types.
            out += QStringLiteral(", quick");
            if (chance(50))
                out += destination(w, false);
            out += destination(w, true);
            return out + finishNew(w, kind, QString());
        }
        if (chance(60))
            out += goods(w, store ? w->currentStoreCode()
                                  : d.one(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ? AND order_yn = 'Y' "
                                                         "ORDER BY st_code LIMIT 1"),
                                          {kBrGangnam}),
                         store);
        if ((store || w->pnlDelivery->cxtEndXval->text().isEmpty()) && chance(60))
            out += destination(w, false);
        return out + finishNew(w, kind, QString());
    }

    // An order of the day opened for 수정: saved unchanged, with a memo, a new destination or the
    // customer's 기사메모 and 수신거부 changed in the popup, after the keys of a new order's save
    // (which store nothing there), or closed unsaved.
    QString edit() {
        const QList<QString> kinds = store ? QList<QString>{"1", "2", "4"} : QList<QString>{"1", "2", "3", "4"};
        const QStringList orders = d.editable(pickOf(rng, kinds));
        if (orders.isEmpty())
            return QStringLiteral("수정 (no order)");
        const QString chosen = pickOf(rng, orders);
        TfrmJON01* w = d.edit(chosen);
        QString out = QStringLiteral("수정 of ") + chosen;
        if (!w)
            return out + QStringLiteral(" (not opened: ") + d.miss + QLatin1Char(')');
        out += closePopup(w);
        Desk::closeFrontLookups();
        if (chance(20)) {
            QLineEdit* tel = w->pnlCustomer->cxtCuTel;
            tel->setFocus();
            QTest::keyClick(tel, Qt::Key_Return);
            Desk::closeFrontLookups();
            out += QStringLiteral(", Enter in 고객전화") + closePopup(w);
        }
        if (chance(30))
            out += newOrderKey(w, pickOf(rng, QList<Qt::Key>{Qt::Key_F9, Qt::Key_F10, Qt::Key_F12}), "a save key");
        if (chance(30))
            out += customerTerms(w);
        if (chance(30))
            out += memo(w);
        if (w->pnlDelivery->cxedDong->isVisibleTo(w) && chance(20))
            out += destination(w, w->pnlAddr2->isVisibleTo(w));
        SaveAsked asked{QString(), QString(), true};
        // An opened delivery moved to another store (its goods, of the store before, asked about);
        // not one paid by card, whose amounts the goods let go would change.
        if (!store && w->pnlServiceKind->cxRadioButton2->isChecked() && w->pnlPayment->cxCard->value() == 0 &&
            chance(25)) {
            QStringList st{w->draft.kind().storeCode};
            QString dialled;
            out += changeStore(w, d.deliveryStores(), st, dialled, asked.feeTyped);
            asked.storeChanged = st.value(0) != w->orderSlot.loadedRow().value(17);
        }
        if (chance(25))
            return out + closedUnsaved(w);
        return out + saved(w, [w] { key(w, Qt::Key_F7); }, asked, QStringLiteral("F7"));
    }

    // 추가접수 of an order of the day: a new order on its model, saved.
    QString moreOrder() {
        const QStringList orders = d.editable(pickOf(rng, QList<QString>{"1", "2"}));
        if (orders.isEmpty())
            return QStringLiteral("추가접수 (no order)");
        const QString model = pickOf(rng, orders);
        const int row = Desk::rowOnBoard(model);
        if (row < 0)
            return QStringLiteral("추가접수 of ") + model + QStringLiteral(" (not on the board)");
        Desk::board().sg_counselCellClick(Desk::board().boardModel->index(row, 0), false, {});
        const int kind = d.one(QStringLiteral("SELECT kind FROM orders WHERE order_no = ?"), {model}).toInt();
        Desk::board().AcceptFromCreate(model, kind, QStringLiteral("추가접수"), row);
        TfrmJON01* w = Desk::current();
        QString out = QStringLiteral("추가접수 of ") + model;
        if (!w || w->windowTitle() == kEdit)
            return out + QStringLiteral(" (no window)");
        Desk::focusIn(w);
        out += closePopup(w);
        Desk::closeFrontLookups();
        const bool deliveryPanel = w->pnlBtnBottom->pnlBtnGamangDelivery->isVisibleTo(w);
        return out + saved(w, [w, deliveryPanel] {
            (deliveryPanel ? w->pnlBtnBottom->cxButton17 : w->pnlBtnBottom->btnCmdJoin)->click();
        }, SaveAsked{QStringLiteral("1"), QString(), false, false, QString(), false, model}, QStringLiteral("접수"));
    }

    // 오더취소 of an order of the day from the board's menu, a reason chosen: the order is stored
    // cancelled with the reason and text the dialog showed, and nothing else of it changes. With
    // 오더취소+추가접수 the new order on its model (its store changed now and then) is saved and
    // checked as every save is.
    QString cancel() {
        // Of each kind the user's board offers: a store user's 주문대행 has no 오더취소+추가접수.
        const QList<QString> kinds = store ? QList<QString>{"1", "2", "4"} : QList<QString>{"1", "2", "3", "4"};
        const QStringList orders = d.editable(pickOf(rng, kinds));
        if (orders.isEmpty())
            return QStringLiteral("오더취소 (no order)");
        const QString chosen = pickOf(rng, orders);
        const bool more = chance(50);
        QString out = (more ? QStringLiteral("오더취소+추가접수 of ") : QStringLiteral("오더취소 of ")) + chosen;
        const int row = Desk::rowOnBoard(chosen);
        if (row < 0)
            return out + QStringLiteral(" (not on the board)");
        Tfrm_JON03& board = Desk::board();
        board.sg_counselCellClick(board.boardModel->index(row, 0), false, {});
        QAction* action = more ? board.popup().pm_Counsel->N19 : board.popup().pm_Counsel->pm_Cancel;
        if (!action->isVisible() || !action->isEnabled())
            return out + QStringLiteral(" (not offered)");
        const Stored before = d.stored(chosen);
        action->trigger();
        if (!frm_JON15 || !frm_JON15->isVisible())
            return out + QStringLiteral(" (no dialog: ") + d.boxes.shownText().simplified() + QLatin1Char(')');
        QRadioButton* reason = frm_JON15->findChild<QRadioButton*>(QStringLiteral("rbReason%1").arg(pick(10)));
        reason->click();
        if (frm_JON15->ed_WhyCancel->text().isEmpty())
            text_entry::typeHangul(frm_JON15->ed_WhyCancel, QStringLiteral("고객 요청"), typing);
        const QString reasonShown = reason->text().mid(2).trimmed();
        const QString textShown = frm_JON15->ed_WhyCancel->text();
        d.boxes.clear();
        frm_JON15->sb_Cancel_comm->click();
        QCoreApplication::processEvents();
        Stored after = d.stored(chosen);
        const std::pair<const char*, QString> cancelled[] = {
            {"status", QStringLiteral("9")}, {"cancel_reason", reasonShown}, {"cancel_memo", textShown}};
        for (const auto& [column, shown] : cancelled)
            if (QString::fromStdString(after[column]) != shown)
                fault(QStringLiteral("오더취소 of %1 stored %2 '%3', the dialog showed '%4'")
                          .arg(chosen, QLatin1String(column), QString::fromStdString(after[column]), shown));
        // What the cancel itself sets: its time and user, and the edit lock's record.
        for (const char* own : {"status", "cancel_reason", "cancel_memo", "cancel_at", "modifier", "lock_holder"})
            after.erase(own);
        for (const auto& [column, value] : before)
            if (after.count(column) && after.at(column) != value)
                fault(QStringLiteral("오더취소 of %1 changed %2: '%3' -> '%4'")
                          .arg(chosen, QString::fromStdString(column), QString::fromStdString(value),
                               QString::fromStdString(after.at(column))));
        out += QStringLiteral(", reason ") + reasonShown;
        if (!more)
            return out;
        TfrmJON01* w = Desk::current();
        if (!w || !w->windowTitle().startsWith(QStringLiteral("신규-")))
            return out + QStringLiteral(" (no new order: ") + d.boxes.shownText().simplified() + QLatin1Char(')');
        Desk::focusIn(w);
        out += closePopup(w);
        Desk::closeFrontLookups();
        const bool deliveryPanel = w->pnlBtnBottom->pnlBtnGamangDelivery->isVisibleTo(w);
        SaveAsked asked{QStringLiteral("1"), QString(), false};
        asked.model = chosen;
        if (!store && w->pnlServiceKind->cxRadioButton2->isChecked() && chance(50)) {
            QStringList st{w->draft.kind().storeCode};
            QString dialled;
            out += changeStore(w, d.deliveryStores(), st, dialled, asked.feeTyped);
            asked.dialled = dialled;
        }
        out += saved(w, [w, deliveryPanel] {
            (deliveryPanel ? w->pnlBtnBottom->cxButton17 : w->pnlBtnBottom->btnCmdJoin)->click();
        }, asked, QStringLiteral("접수"));
        // The new order on the cancelled one stores as the cancelled one did.
        if (out.contains(QStringLiteral("접수 stored nothing")))
            fault(QStringLiteral("the new order on the cancelled %1 stored nothing: %2")
                      .arg(chosen, d.boxes.shownText().simplified()));
        return out;
    }

    // Ctrl+Tab to the main window's other window and back, as the keys switch them.
    QString ctrlTab() {
        frm_Main->btnMainCustomer->click();
        frm_Main->btnMainOrder->click();
        for (int i = 0; i < 2; ++i) {
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : frm_Main.data();
            QTest::keyPress(focus, Qt::Key_Control);
            QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Control);
            QCoreApplication::processEvents();
        }
        return QStringLiteral("Ctrl+Tab away and back");
    }

    // A ring (saved, closed or left open), then 접수 of another customer's order: the ring's
    // caller in the board's 고객전화 does not hide the order 접수 stores.
    QString ringThenAccept() {
        QString out = ring();
        if (Desk::tabs() >= 3)
            return out;
        return out + QStringLiteral("; then ") + acceptWithoutRing();
    }

    QString step() {
        if (Desk::tabs() >= 3)
            return QStringLiteral("close the tab") + closedUnsaved(Desk::current());
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            return ring();
        case 3:
            return acceptWithoutRing();
        case 4:
        case 5:
            return edit();
        case 6:
            return moreOrder();
        case 7: {
            TfrmJON01* w = Desk::current();
            if (!w)
                return QStringLiteral("popup (no tab)");
            w->btnCuInfo->click();
            return QStringLiteral("popup opened") + closePopup(w);
        }
        case 8:
            return ctrlTab();
        case 9:
            return cancel();
        case 10:
            return ringThenAccept();
        default: {
            TfrmJON01* w = Desk::current();
            if (!w)
                return QStringLiteral("close (no tab)");
            if (w->windowTitle() == kEdit)
                return QStringLiteral("the open 수정 saved") +
                       saved(w, [w] { key(w, Qt::Key_F7); }, SaveAsked{QString(), QString(), true}, QStringLiteral("F7"));
            return QStringLiteral("the tab in front closed") + closedUnsaved(w);
        }
        }
    }

    Desk& d;
    Oracle oracle;
    std::mt19937 rng;
    text_entry::HangulWay typing = text_entry::HangulWay::Syllables; // how this step types Hangul
    bool store;
};

struct DaySeed {
    const char* user;
    unsigned seed;
};

void PrintTo(const DaySeed& s, std::ostream* out) { *out << s.user << " seed " << s.seed; }

class DeskDayOracle : public ::testing::TestWithParam<DaySeed> {
protected:
    BoxResponder boxes;
};

// The length of a day: 30 steps, or what VELMOR_DESK_STEPS asks.
int daySteps() {
    const int asked = qEnvironmentVariableIntValue("VELMOR_DESK_STEPS");
    return asked > 0 ? asked : 30;
}

TEST_P(DeskDayOracle, EverySaveStoresWhatTheWindowShowed) {
    const DaySeed& param = GetParam();
    const QString user = QString::fromLatin1(param.user);
    const QByteArray asked = qgetenv("VELMOR_DESK_SEED");
    const unsigned seed = asked.isEmpty() ? param.seed : asked.toUInt();
    DeskProgram program(user, user == kStoreUser ? std::function<void(Db&)>(storeServesTheDong)
                                                 : std::function<void(Db&)>());
    ASSERT_TRUE(program.started());
    Desk desk(program, boxes);
    frm_Main->btnMainOrder->click();
    OracleDay day(desk, seed);
    day.run(daySteps());
    EXPECT_TRUE(day.faults.isEmpty()) << "seed " << seed << " as " << param.user << "; replay: VELMOR_DESK_SEED=" << seed
                                      << " orders_desk_day_demo_test --gtest_filter='*DeskDayOracle*" << param.user
                                      << "*'\n"
                                      << day.faults.join(QLatin1Char('\n')).toStdString() << "\nthe day:\n"
                                      << day.steps.join(QLatin1Char('\n')).toStdString();
}

std::vector<DaySeed> daySeeds() {
    std::vector<DaySeed> out;
    for (const char* user : {"counsel10", "store20"})
        for (unsigned seed = 1; seed <= 10; ++seed)
            out.push_back({user, seed});
    return out;
}

INSTANTIATE_TEST_SUITE_P(TenSeedsEach, DeskDayOracle, ::testing::ValuesIn(daySeeds()),
                         [](const ::testing::TestParamInfo<DaySeed>& info) {
                             return std::string(info.param.user) + "_seed" + std::to_string(info.param.seed);
                         });

} // namespace
