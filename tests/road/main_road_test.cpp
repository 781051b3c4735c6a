// The main road of the dispatch desk, end to end: the real start-up offscreen on a fresh
// program folder and a fresh demo database, a ring from the caller-ID stand-in, the order
// window filled and saved, the board's refresh, a dispatch, and the slips read back from the
// far end of the printer's pseudo-terminal. Every refresh is the test's own (the board stays
// on 수동), so each check reads the reply of a refresh it asked for. A failure names its step.
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/link/server_link.h"
#include "core/master/map_updater.h"
#include "core/session/login.h"
#include "core/session/program_end.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/text/number_text.h"
#include "core/ui/list_grid.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/tfrm_one.h"
#include "demo/cid_server/cid_server.h"
#include "demo/printer_sim/printer_simulator.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "devices/cid_link.h"
#include "devices/receipt_printer.h"
#include "orders/board/board_model.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_board.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "orders/board/board_popup.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "platform/secret_store.h"
#include "platform/single_instance.h"
#include "tests/core/desk_stand_ins.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/program_start_test.h"
#include "tests/support/recording_sound.h"
#include "tests/support/text_entry.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

// A failed comparison shows the texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace demo_org;

const QString kCounsellor = QStringLiteral("counsel10");
const QString kExtension = QStringLiteral("7000");
const QString kDong = QStringLiteral("역삼동");
const QString kDongFile = QStringLiteral("1168010100.dong");   // 역삼동 in the demo city
const int kCustomer = 1;

QStringList tabCaptions(const QTabBar* tabs) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

// The road's fixture: its own program folder and servers, the settings file as a desk of the
// call centre has it, and the program's forms torn down again after the test.
class MainRoad : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        db.open(server.dbPath());
        const QString failed = standIns.start(kCounsellor, kDemoPassword);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        ASSERT_TRUE(printer.isReady());

        programFolder();
        writeSettings();
        setUpdaterPollInterval(20);
        ReceiptPrinter::setWritePause([] {});
    }
    void TearDown() override {
        instance.reset();
        ProgramStartTest::TearDown();
        ReceiptPrinter::setWritePause({});
        setUpdaterPollInterval(500);
        qunsetenv("VELMOR_SERVER");
    }

    // The folder the program runs from: the utility library and the updater under the names
    // the client starts them by.
    void programFolder() {
        const QString updater = g_ProgramPath + mapUpdaterFileName();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOR_MAP_UPDATER_PATH), updater));
        QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(QStringLiteral(UTILBOX_PATH), g_UtilLibPath));
    }
    void writeSettings() {
        IniFile ini(g_IniPath);
        const auto set = [&ini](const char* section, const char* key, const QString& value) {
            ini.WriteString(QString::fromLatin1(section), QString::fromLatin1(key), value);
        };
        set("AREA", "FILE_USE01", QStringLiteral("Y"));
        set("Print", "Use", QStringLiteral("y"));
        set("Print", "Gubun", QStringLiteral("0"));
        set("Print", "Name", printer.devicePath());
        for (const char* slip : {"PrintOrder", "PrintStore", "PrintCook"})
            set("Print", slip, QStringLiteral("Y"));
        DeskStandIns::answerCallsOn(kExtension);
    }

    // The real start-up, the login window answered as the counsellor would.
    void startUp() { startAs(kCounsellor, kDemoPassword); }

    // A delivery-agency store of 강남 with a number of its own, and its organisation.
    struct Store {
        QString code, name, tel, hdCode, hdName, brCode, brName;
    };
    Store deliveryStore() {
        const QStringList row =
            db.query(QStringLiteral(
                         "SELECT s.st_code, s.name, t.tel, b.hd_code, h.name, b.br_code, b.name FROM stores s "
                         "JOIN store_tels t ON t.st_code = s.st_code AND t.kind = '02' JOIN branches b ON "
                         "b.br_code = s.br_code JOIN distributors h ON h.hd_code = b.hd_code WHERE s.br_code = ? "
                         "AND s.delivery_yn = 'Y' ORDER BY s.st_code, t.tel LIMIT 1"),
                     {kBrGangnam})
                .value(0);
        if (row.size() < 7)
            return {};
        return {row[0], row[1], row[2], row[3], row[4], row[5], row[6]};
    }
    // A place of the dong as the updater wrote it: its name and its two coordinates.
    QStringList mapPlace() const {
        QFile file(g_ProgramPath + QStringLiteral("map/") + kDongFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QStringList f = cp949::decode(line.trimmed()).split(QStringLiteral("│"));
            if (f.size() == 9 && !f[4].isEmpty() && !f[4].contains(QLatin1Char(' ')))
                return {f[4], f[7], f[8]};
        }
        return {};
    }

    // Typed as the user does, Hangul a syllable at a time from the input method; the search
    // pause is waited out.
    static void type(TfrmJON01* window, QLineEdit* edit, const QString& text) {
        edit->setFocus();
        text_entry::commitSyllables(edit, text);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->tmr_area->isActive(); }, 3000)) << "the search pause ran on";
    }

    // The board's fields of one order by their names, as the grid shows them ("" for none).
    QString boardField(const QString& orderNo, const char* name) const {
        const BoardModel& m = *frm_JON03->boardModel;
        const int row = m.rowOfRecord(m.visibleIndexOf(orderNo));
        return row < 0 ? QStringLiteral("<not on the board>")
                       : m.data(m.index(row, BoardModel::field(QString::fromUtf8(name)))).toString();
    }
    std::string boardFields(const QString& orderNo, std::initializer_list<const char*> names) const {
        QStringList values;
        for (const char* name : names)
            values.append(boardField(orderNo, name));
        return joined(values);
    }
    static std::string joined(const QStringList& values) { return values.join(QStringLiteral(" | ")).toStdString(); }
    // The board's refresh, as its countdown would run it: in a later second than the refresh
    // before. A reply stamped with the same second as the previous one counts as unchanged,
    // so a change made within that second would wait for the refresh after.
    void refreshBoard() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return QDateTime::currentSecsSinceEpoch() > lastRefreshSecond; }, 2000));
        lastRefreshSecond = QDateTime::currentSecsSinceEpoch();
        frm_JON03->rb_SearchClick();
    }

    // The right button on the order's row: the board selects it and shows pm_Counsel.
    CounselPopup* openPopupOn(const QString& orderNo) {
        const BoardModel& m = *frm_JON03->boardModel;
        const QModelIndex index = m.index(m.rowOfRecord(m.visibleIndexOf(orderNo)), 1);
        frm_JON03->sg_counsel->setCurrentIndex(index);
        frm_JON03->sg_counselCellClick(index, true, QPoint(20, 20));
        return frm_JON03->popup().pm_Counsel;
    }

    // The program as the desk's only instance, started up and rung as startUpAndRing does: the
    // order window the ring opened, or null once a step failed.
    TfrmJON01* startAsTheOnlyDeskAndRing(const Store& store, const QString& customerMobile) {
        instance.emplace(QStringLiteral("VELMOR"), home.path());
        EXPECT_EQ(instance->state(), SingleInstance::State::First);
        if (instance->state() != SingleInstance::State::First)
            return nullptr;
        g_FirstInstance = 1;
        startUpAndRing(store, customerMobile);
        return HasFatalFailure() ? nullptr : frm_JON03->orderTabs().OrderWin[0];
    }

    // Steps 1 to 3 of the road: the start-up as the counsellor, the board on 수동 and the
    // ring of the customer's mobile on the store's number, whose tab opens in slot 0.
    void startUpAndRing(const Store& store, const QString& customerMobile) {
        // 1. Log in, download, the map files and the caller-ID registration.
        QSignalSpy registered(&standIns.cid, &cidserver::CidServer::deskRegistered);
        startUp();
        ASSERT_EQ(g_UserInfo.UserId, kCounsellor) << "road step 1, the login: " << boxes.shownText().toStdString();
        ASSERT_TRUE(frm_JON03) << "road step 1, the start-up: no board";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !registered.isEmpty(); }, 10000))
            << "road step 1, the caller-ID registration: the stand-in heard no desk";
        EXPECT_EQ(registered.first().value(0).toString(), kExtension) << "road step 1, the caller-ID registration";
        place = mapPlace();
        ASSERT_EQ(place.size(), 3) << "road step 1, the map files: the updater left no " << kDongFile.toStdString();
        EXPECT_EQ(ended, 0) << "road step 1, the start-up ended the program: " << boxes.shownText().toStdString();

        // 2. The board on 수동: only the test refreshes it.
        Tfrm_JON03* board = frm_JON03;
        board->cb_UpDate->setCurrentIndex(0);
        board->refresh().cb_UpDateClick();
        refreshBoard();
        ASSERT_FALSE(board->refresh().tmr_dis->isActive()) << "road step 2, the board on 수동: its countdown runs";

        // 3. The ring opens the caller's tab in 배달대행 with the store preset.
        ASSERT_TRUE(standIns.cid.ring(kExtension, customerMobile, store.tel));
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->cxTabControl1->count() > 0; }, 5000))
            << "road step 3, the ring: no tab opened; " << boxes.shownText().toStdString();
        ASSERT_EQ(joined(tabCaptions(board->cxTabControl1)), joined({"C0-" + customerMobile})) << "road step 3, the tab";
        ASSERT_TRUE(board->orderTabs().OrderWin[0]) << "road step 3, the tab: no order window in slot 0";
    }
    // The goods the store sells first, as the goods search lists it: name and price.
    QStringList firstGoods(const Store& store) {
        return db.query(QStringLiteral("SELECT name, price FROM goods WHERE st_code = ? AND sell_yn = 'Y' AND "
                                       "search_yn = 'Y' ORDER BY sort_no LIMIT 1"),
                        {store.code})
            .value(0);
    }

    QStringList place; // the map place of the road: name, X, Y

    std::optional<SingleInstance> instance;
    Db db;
    DeskStandIns standIns;
    escpos::PrinterSimulator printer;
    RecordingSound sounds;
    qint64 lastRefreshSecond = 0;
};

TEST_F(MainRoad, ARingBecomesADispatchedOrderWithItsSlipsPrinted) {
    const Store store = deliveryStore();
    ASSERT_FALSE(store.code.isEmpty()) << "road step 0, the demo data: no delivery-agency store of 강남 with a number";
    const QString customerMobile = customerTel(kBrGangnam, kCustomer);
    TfrmJON01* window = startAsTheOnlyDeskAndRing(store, customerMobile);
    if (!window)
        return;
    Tfrm_JON03* board = frm_JON03;
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton2->isChecked())
        << "road step 3, the service kind: not 배달대행";
    EXPECT_EQ(window->Panel1->cboStoreCode->currentText(), store.code) << "road step 3, the store preset";
    EXPECT_EQ(window->Panel1->cboStore->currentText(), store.name) << "road step 3, the store preset";
    EXPECT_EQ(window->pnlCustomer->cxtCuTel2->text(), customerMobile) << "road step 3, the caller's number";

    // 4. Enter in the customer's number looks the customer up.
    window->pnlCustomer->cxtCuTel2->setFocus();
    QTest::keyClick(window->pnlCustomer->cxtCuTel2, Qt::Key_Return);
    EXPECT_EQ(window->record.CustNo, customerNo(kBrGangnam, kCustomer))
        << "road step 4, the customer lookup: " << boxes.shownText().toStdString();

    // 5. The dong and a place name from the map files; distance and fee from the server.
    window->pnlDelivery->cxedDong->clear();
    window->pnlDelivery->cxedDeatil->clear();
    type(window, window->pnlDelivery->cxedDong, kDong);
    EXPECT_TRUE(window->pnlDelivery->lblEndAreaName->text().endsWith(kDong))
        << "road step 5, the dong: " << window->pnlDelivery->lblEndAreaName->text().toStdString();
    type(window, window->pnlDelivery->cxedDeatil, place[0]);
    EXPECT_TRUE(window->pnlDelivery->lblEndDetailName->text().contains(place[0]))
        << "road step 5, the place: " << window->pnlDelivery->lblEndDetailName->text().toStdString();
    EXPECT_EQ(joined({window->pnlDelivery->cxtEndXval->text(), window->pnlDelivery->cxtEndYval->text()}), joined(place.mid(1)))
        << "road step 5, the place's coordinates";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Panel16->curKm->value() > 0 && window->Panel16->cxDelivery->value() > 0; }, 3000))
        << "road step 5, distance and fee: " << window->Panel16->curKm->text().toStdString() << " km, fee "
        << window->Panel16->cxDelivery->text().toStdString() << "; " << boxes.shownText().toStdString();

    // 6. A goods name typed, the item double-clicked.
    const QStringList goods = firstGoods(store);
    ASSERT_EQ(goods.size(), 2) << "road step 6, the demo data: the store sells nothing";
    type(window, window->pnlGoods->cxedGoodsName, goods[0]);
    QTableWidget* hits = window->pnlGoods->cxVelmorGoods;
    int hit = -1;
    for (int row = 0; row < hits->rowCount() && hit < 0; ++row)
        if (hits->item(row, kHitName) && hits->item(row, kHitName)->text() == goods[0] &&
            hits->item(row, kHitStoreCode) && hits->item(row, kHitStoreCode)->text() == store.code)
            hit = row;
    ASSERT_GE(hit, 0) << "road step 6, the goods search: " << hits->rowCount() << " rows, none "
                      << goods[0].toStdString();
    hits->setCurrentCell(hit, 0);
    QTest::mouseDClick(hits->viewport(), Qt::LeftButton, {}, hits->visualItemRect(hits->item(hit, 0)).center());
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1) << "road step 6, the goods grid";
    EXPECT_EQ(window->pnlGoods->cxGrid2->item(0, kGoodsName)->text(), goods[0]) << "road step 6, the goods grid";

    // 7. 배달요청 saves and closes the window.
    const qint64 lastOrder = db.scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM orders")).toLongLong();
    boxes.clear();
    window->pnlBtnBottom->cxButton17->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << "road step 7, 배달요청: " << boxes.shownText().toStdString();
    EXPECT_EQ(board->cxTabControl1->count(), 0) << "road step 7, 배달요청: the tab stayed";
    const DbRows saved = db.query(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ?"),
                                  {QString::number(lastOrder)});
    ASSERT_EQ(saved.size(), 1) << "road step 7, 배달요청: orders stored";
    const QString orderNo = saved[0][0];

    // 8. The next refresh shows the order as 접수 with its parties.
    refreshBoard();
    EXPECT_EQ(boardFields(orderNo, {"상태"}), joined({QStringLiteral("접수")})) << "road step 8, the refresh";
    EXPECT_EQ(boardFields(orderNo, {"발주총판코드", "총판명", "발주매장코드", "발주지사명", "대행점코드", "발주가맹점명"}),
              joined({store.hdCode, store.hdName, store.brCode, store.brName, store.code, store.name}))
        << "road step 8, the refresh: fields 14 to 19";
    EXPECT_EQ(boardFields(orderNo, {"수행총판코드", "수행총판명", "수행지사코드", "수행지사명", "수행가맹점코드",
                                    "수행가맹점명"}),
              joined({store.hdCode, store.hdName, store.brCode, store.brName, QString(), QString()}))
        << "road step 8, the refresh: fields 71 to 76";

    // 9. 강제배차: the pick dialog lists the riders of the order's branch and dispatches.
    CounselPopup* popup = openPopupOn(orderNo);
    ASSERT_EQ(g_OrderInfo.OrderNo, orderNo) << "road step 9, the row's selection";
    ASSERT_TRUE(popup->pm_Recon->isVisible()) << "road step 9, the popup offers no 강제배차";
    popup->hide();
    popup->pm_Recon->trigger();
    ASSERT_TRUE(frm_COM01 && frm_COM01->isVisible()) << "road step 9, 강제배차: no pick dialog";
    Tfrm_COM01* pick = frm_COM01;
    EXPECT_EQ(pick->Mode, Tfrm_COM01::ModeForced) << "road step 9, 강제배차: the pick dialog's mode";
    ListGridModel* riders = pick->riderList()->model();
    QStringList riderCodes;
    for (int row = 0; row < riders->rowCount(); ++row)
        riderCodes.append(riders->value(riders->recordOfRow(row), riders->column(PickCode)));
    ASSERT_FALSE(riderCodes.isEmpty()) << "road step 9, the rider list: empty; " << boxes.shownText().toStdString();
    for (const QString& code : riderCodes)
        EXPECT_TRUE(code.startsWith(riderCode(store.brCode, 1).left(3)))
            << "road step 9, the rider list: " << riderCodes.join(u' ').toStdString();
    pick->stg_WkList_View->setCurrentIndex(pick->stg_WkList_View->model()->index(0, 0));
    pick->cxButton1Click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << "road step 9, 배차하기: " << boxes.shownText().toStdString();
    EXPECT_EQ(db.query(QStringLiteral("SELECT status, rider_code FROM orders WHERE order_no = ?"), {orderNo}).value(0),
              (QStringList{QStringLiteral("4"), riderCodes.first()}))
        << "road step 9, 배차하기: the order as stored";

    // 10. The next refresh shows 강제 with the rider.
    refreshBoard();
    const QString rider = riderCodes.first();
    const QString riderName =
        db.scalar(QStringLiteral("SELECT name FROM riders WHERE rider_code = ?"), {rider});
    EXPECT_EQ(boardFields(orderNo, {"상태", "기사코드", "기사명"}), joined({QStringLiteral("강제"), rider, riderName}))
        << "road step 10, the refresh after the dispatch";

    // 11. 영수증출력 prints the order's three slips.
    popup = openPopupOn(orderNo);
    ASSERT_TRUE(popup->N17->isVisible()) << "road step 11, the popup offers no 영수증출력";
    popup->hide();
    popup->N17->trigger();
    printer.readAvailable();
    const QList<escpos::Slip>& slips = printer.reader().slips();
    QStringList printed;
    for (const escpos::Slip& slip : slips)
        printed += slip.texts() + QStringList{QStringLiteral("====")};
    const std::string slipText = printed.join(u'\n').toStdString();
    ASSERT_EQ(slips.size(), 3) << "road step 11, 영수증출력: " << slipText << boxes.shownText().toStdString();
    const QStringList numbers = db.query(QStringLiteral("SELECT seq_no, edit_count FROM orders WHERE order_no = ?"),
                                         {orderNo})
                                    .value(0);
    const QString number = numbers.value(0) + QLatin1Char('-') + numbers.value(1);
    const char* const titles[] = {"영수증", "주문서", "주방"};
    for (int i = 0; i < 3; ++i) {
        const QStringList lines = slips.at(i).texts();
        EXPECT_EQ(lines.value(0).trimmed(), QString::fromUtf8(titles[i]) + "[ " + number + " ]")
            << "road step 11, the slip's title: " << slipText;
        EXPECT_TRUE(lines.contains("고객연락처 : " + boardField(orderNo, "고객번호1")))
            << "road step 11, the customer line: " << slipText;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(goods[0]) || l.startsWith(QLatin1Char('*') + goods[0]);
        })) << "road step 11, the goods line: " << slipText;
    }
    const qint64 fee = boardField(orderNo, "요금").remove(QLatin1Char(',')).toLongLong();
    const QString total = QString(20, QLatin1Char(' ')) + "합    계 : " + groupedNumber(fee).rightJustified(11);
    const QStringList receipt = slips.at(0).texts();
    EXPECT_TRUE(receipt.value(2).startsWith(store.name)) << "road step 11, the store's header: " << slipText;
    EXPECT_TRUE(std::any_of(receipt.begin(), receipt.end(), [&](const QString& l) { return l.startsWith(total); }))
        << "road step 11, the receipt's 합계 (" << total.toStdString() << "): " << slipText;
}

// The desk's keyboard: each key pressed and released through the window that holds the
// keyboard, as the window system delivers them (the release goes to where the focus is by
// then, and a shortcut sees the press first); Hangul comes from the input method. Every key is
// counted and the focus after it kept, for the failure's message.
class DeskKeyboard {
public:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_TRUE(window) << "no window takes the keys after" << walked();
        QTest::keyPress(window, key, modifiers);
        QTest::keyRelease(window, key, modifiers);
        QCoreApplication::processEvents();
        ++keys_;
        walk_ += ' ' + QKeySequence(int(modifiers) | key).toString().toStdString() + ">" + focused();
    }
    void type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no widget holds the focus after" << walked();
        text_entry::commitSyllables(focus, text);
        walk_ += " \"" + text.toStdString() + "\"";
    }
    static std::string focused() { return x_keys::keysAt(); }
    int keys() const { return keys_; }
    std::string walked() const { return walk_; }

private:
    int keys_ = 0;
    std::string walk_;
};

// The keys of a whole order after a ring, with the customer, the address, one goods line and
// the save; the README quotes it.
constexpr int kKeysForAnOrder = 9;

// The same order from the keyboard alone: after the ring no widget is clicked or focused by
// hand. Enter moves through the form as the order window leads it (from the customer's number
// to the dong, the place, the free detail, the request memo, the goods search, its list and the
// quantity), and F9 saves from the field the last goods line left the focus in.
TEST_F(MainRoad, AnOrderTakenFromTheKeyboardAlone) {
    const Store store = deliveryStore();
    ASSERT_FALSE(store.code.isEmpty()) << "the demo data: no delivery-agency store of 강남 with a number";
    const QString customerMobile = customerTel(kBrGangnam, kCustomer);
    TfrmJON01* window = startAsTheOnlyDeskAndRing(store, customerMobile);
    if (!window)
        return;
    Tfrm_JON03* board = frm_JON03;
    // The desk's window is the one the user works in when the call comes.
    QApplication::setActiveWindow(window->window());
    DeskKeyboard keyboard;
    const auto focused = [] { return DeskKeyboard::focused(); };
    const auto typeIn = [&](const QString& text) {
        keyboard.type(text);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->tmr_area->isActive(); }, 3000)) << "the search pause ran on";
    };

    // The ring looked the dialled store up by the store's number; the customer's number beside
    // it is the next to enter, and its Enter looks the customer up and moves on to the dong.
    ASSERT_EQ(focused(), "cxtCuTel2") << "after the ring";
    keyboard.press(Qt::Key_Return);
    EXPECT_EQ(window->record.CustNo, customerNo(kBrGangnam, kCustomer)) << boxes.shownText().toStdString();
    ASSERT_EQ(focused(), "cxedDong") << "after the customer:" << keyboard.walked();

    // The dong, then the place; Enter after each.
    ASSERT_TRUE(window->pnlDelivery->cxedDong->text().isEmpty());
    typeIn(kDong);
    EXPECT_TRUE(window->pnlDelivery->lblEndAreaName->text().endsWith(kDong))
        << window->pnlDelivery->lblEndAreaName->text().toStdString();
    keyboard.press(Qt::Key_Return);
    ASSERT_EQ(focused(), "cxedDeatil") << "after the dong:" << keyboard.walked();
    typeIn(place[0]);
    EXPECT_TRUE(window->pnlDelivery->lblEndDetailName->text().contains(place[0]))
        << window->pnlDelivery->lblEndDetailName->text().toStdString();
    keyboard.press(Qt::Key_Return);
    ASSERT_EQ(focused(), "cxedEtc") << "after the place:" << keyboard.walked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Panel16->cxDelivery->value() > 0; }, 3000))
        << "the fee: " << boxes.shownText().toStdString();
    keyboard.press(Qt::Key_Return);
    ASSERT_EQ(focused(), "meoBigo") << "after the free detail:" << keyboard.walked();
    keyboard.press(Qt::Key_Return);
    ASSERT_EQ(focused(), "cxedGoodsName") << "after the request memo:" << keyboard.walked();

    // The goods: typed, Down into the list until the store's goods, Enter to the quantity,
    // Enter adds it.
    const QStringList goods = firstGoods(store);
    ASSERT_EQ(goods.size(), 2) << "the demo data: the store sells nothing";
    typeIn(goods[0]);
    QTableWidget* hits = window->pnlGoods->cxVelmorGoods;
    ASSERT_TRUE(QTest::qWaitFor([&] { return hits->rowCount() > 0; }, 3000)) << "the goods search lists nothing";
    const auto onGoods = [&] {
        const int row = hits->currentRow();
        return row >= 0 && hits->item(row, kHitName) && hits->item(row, kHitName)->text() == goods[0] &&
               hits->item(row, kHitStoreCode) && hits->item(row, kHitStoreCode)->text() == store.code;
    };
    keyboard.press(Qt::Key_Down);
    ASSERT_EQ(focused(), hits->objectName().toStdString()) << "Down in the goods name:" << keyboard.walked();
    for (int i = 0; i < hits->rowCount() && !onGoods(); ++i)
        keyboard.press(Qt::Key_Down);
    ASSERT_TRUE(onGoods()) << hits->rowCount() << " rows, none " << goods[0].toStdString();
    keyboard.press(Qt::Key_Return);
    ASSERT_EQ(focused(), window->pnlGoods->cxCurrencyEdit3->objectName().toStdString())
        << "Enter in the goods list:" << keyboard.walked();
    keyboard.press(Qt::Key_Return);
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1) << "Enter in the quantity: " << boxes.shownText().toStdString();
    EXPECT_EQ(window->pnlGoods->cxGrid2->item(0, kGoodsName)->text(), goods[0]);
    EXPECT_EQ(focused(), "cxedGoodsName") << "after the goods were added:" << keyboard.walked();

    // F9 saves and the tab closes.
    const qint64 lastOrder = db.scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM orders")).toLongLong();
    boxes.clear();
    keyboard.press(Qt::Key_F9);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "F9: " << boxes.shownText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->cxTabControl1->count() == 0; }, 3000))
        << "F9: the tab stayed:" << keyboard.walked();
    const DbRows saved = db.query(QStringLiteral("SELECT order_no, dest_x, dest_y FROM orders WHERE rowid > ?"),
                                  {QString::number(lastOrder)});
    ASSERT_EQ(saved.size(), 1) << "F9: orders stored";
    EXPECT_EQ(joined(saved[0].mid(1)), joined(place.mid(1))) << "the place's coordinates";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM order_goods WHERE order_no = ?"), {saved[0][0]}),
              QStringLiteral("1"));
    EXPECT_EQ(keyboard.keys(), kKeysForAnOrder) << keyboard.walked();
}

} // namespace
