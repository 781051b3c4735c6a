// The board's selected order: the record filled from a row by field name, the click
// dispatch rule, the row click on the window, the store user's hidden columns and the
// Excel download of the board as shown.
#include "core/grid/grid_export.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "orders/board/board_setup.h"
#include "orders/board/board_popup.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/core/xls_reader.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A visible record with the given fields set by name, the others empty.
QStringList record(const QList<std::pair<const char*, QString>>& fields) {
    // One empty string per field, so the record is as long as a board row and a field's number can
    // be used directly as an index below.
    QStringList r;
    for (int i = 0; i < BoardModel::fieldNames().size(); ++i)
        r.append(QString());
    // The fields are written in list order, so a name given twice would keep its last value.
    for (const auto& [name, value] : fields)
        r[BoardModel::field(QString::fromUtf8(name))] = value;
    return r;
}

// The status code is also written as the status text. Price, destination and rider are the same in
// every order made here, so tests tell rows apart by number, status, kind and customer.
QStringList order(const QString& orderNo, const QString& status, const QString& kind, const QString& customer) {
    return record({{"접수번호", orderNo}, {"상태코드", status}, {"상태", status}, {"접수구분코드", kind},
                   {"고객번호1", customer}, {"공유콜", QStringLiteral("N")}, {"상품요금", QStringLiteral("15000")},
                   {"도착지X", QStringLiteral("127.01")}, {"기사명", QStringLiteral("김기사")}});
}

TEST(OrderInfo, FilledFromTheRowShownByFieldNameAndCutToWidth) {
    BoardModel model;
    // The first number has 21 digits and the second 20. They first differ at the 20th character, 0
    // against 2, so in descending order the longer number comes second, as row 1.
    model.appendVisible({order(QStringLiteral("202403100000000000001"), QStringLiteral("2"), QStringLiteral("2"),
                               QStringLiteral("010-****-5678")),
                         order(QStringLiteral("20240310000000000002"), QStringLiteral("113"), QStringLiteral("3"),
                               QStringLiteral("0212345678"))});
    // Sorted descending by order number, the second record is the first row.
    model.sort(BoardModel::field(QStringLiteral("접수번호")), Qt::DescendingOrder);
    TORDERINFO info;
    // A value set beforehand shows whether filling from a row overwrites a field that does not
    // come from the board.
    info.HisOrderNo = QStringLiteral("kept");
    ASSERT_TRUE(fillOrderInfo(model, 1, QStringLiteral("dispatcher"), info));
    EXPECT_EQ(info.OrderNo, QStringLiteral("20240310000000000000"));   // 21 digits cut to 20
    EXPECT_EQ(info.CustomerNo, QStringLiteral("010-****-5678"));        // stored masked, as shown
    EXPECT_EQ(info.GoodsPrice, QStringLiteral("15000"));
    EXPECT_EQ(info.DestX, QStringLiteral("127.01"));
    EXPECT_EQ(info.UserId, QStringLiteral("dispatcher"));
    EXPECT_EQ(info.HisOrderNo, QStringLiteral("kept"));   // the past-orders window's fields stay

    // The same record is filled again from the other row, so what row 1 left behind must be
    // replaced. Status 113 is cut to 11 here.
    ASSERT_TRUE(fillOrderInfo(model, 0, QString(), info));
    EXPECT_EQ(info.OrderNo, QStringLiteral("20240310000000000002"));
    EXPECT_EQ(info.Status, QStringLiteral("11"));   // 2 characters at most
    EXPECT_EQ(info.ServiceKind, QStringLiteral("3"));

    // With two rows, -1 and 2 are the nearest numbers outside the valid range on either side. The
    // copy is taken first because a refused row must leave the record as it was.
    const TORDERINFO before = info;
    for (int row : {-1, 2})
        EXPECT_FALSE(fillOrderInfo(model, row, QStringLiteral("x"), info));
    EXPECT_EQ(info.OrderNo, before.OrderNo);
    EXPECT_EQ(info.UserId, before.UserId);
}

// With kind 2, 3 or 4, statuses 1, 4, 5, 6 and 14 dispatch, and 4/3/123 shows that a card approval
// does not stop them. Status 2 dispatches while the approval is empty or 0, and 777 refuses it.
// Status 13 passes with 0 and fails with 777. Statuses 3, 9 and 11 refuse, as does status 1 with
// kind 1, x or an empty kind.
TEST(OrderInfo, ClickDispatchByStatusKindAndCardApproval) {
    const struct {
        const char *status, *kind, *card;
        bool dispatch;
    } cases[] = {
        {"1", "2", "", true},   {"4", "3", "123", true}, {"5", "4", "", true},   {"6", "2", "", true},
        {"14", "2", "", true},  {"1", "1", "", false},   {"1", "x", "", false},  {"1", "", "", false},
        {"2", "2", "", true},   {"2", "2", "0", true},   {"2", "2", "777", false}, {"13", "2", "777", false},
        {"13", "2", "0", true}, {"3", "2", "", false},   {"9", "2", "", false},  {"11", "2", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wantsClickDispatch(QString::fromLatin1(c.status), QString::fromLatin1(c.kind),
                                     QString::fromLatin1(c.card)),
                  c.dispatch)
            << c.status << "/" << c.kind << "/" << c.card;
}

// A board whose popup, popup rights and click dispatch record what the selection asks of them.
class ActingBoard : public Tfrm_JON03 {
public:
    // Stands in for the board's own setting through clickDispatchOn, so a test can switch click
    // dispatch on between two clicks.
    bool dispatchBoxChecked = false;
    int rightsAsked = 0;
    QList<QPoint> popups;
    QList<int> dispatched;

protected:
    // The base version is not called, so the rights in force stay the ones a test wrote into
    // g_MenuRights.
    void proc_PopupRights() override { ++rightsAsked; }
    void showCounselPopup(const QPoint& globalPos) override { popups.append(globalPos); }
    bool clickDispatchOn() const override { return dispatchBoxChecked; }
    // Keeps the status it was given and goes no further. The order number is not passed, so the
    // test reads it from DispatchOrderNo.
    void proc_DispatchWorker(int status) override { dispatched.append(status); }
};

// Constructing one is enough to make it the receipt printer, since its registration member is
// given the object itself.
class RecordingReceiptPrinter : public ReceiptPrintHost {
public:
    void printReceipt(const QString& orderNo) override { printed.append(orderNo); }
    QStringList printed;

private:
    // Declared after the list, so the list exists before the object is registered and is destroyed
    // after the registration.
    HostRegistration<ReceiptPrintHost> registration_{this};
};

class BoardSelection : public ::testing::Test {
protected:
    // The user, the rights and the selected order are globals that would carry over from an
    // earlier test, so they are reset before the board is built. A failed home check ends the
    // setup, and the test body is then not run.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        actAs(UserKind::Counsellor, {.id = "desk1"});
        // One character per menu right, all 0, so a test starts with no right granted and sets the
        // single character it needs.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));
        g_OrderInfo = TORDERINFO{};
        board = std::make_unique<ActingBoard>();
        board->resize(1280, 800);
    }
    // Destroys the board while the program home, its ini file and the box responder still exist.
    void TearDown() override { board.reset(); }
    // Both orders have status 1 and differ in kind: row 0 is kind 2 and can be dispatched by a
    // click, row 1 is kind 1 and cannot.
    void fill() {
        board->boardModel->appendVisible(
            {order(QStringLiteral("20240310000000000001"), QStringLiteral("1"), QStringLiteral("2"),
                   QStringLiteral("010-****-5678")),
             order(QStringLiteral("20240310000000000002"), QStringLiteral("1"), QStringLiteral("1"),
                   QStringLiteral("0311112222"))});
    }
    QModelIndex cell(int row, const char* field) const {
        return board->boardModel->index(row, BoardModel::field(QString::fromUtf8(field)));
    }

    // Must stay the first member, because the ini pointer below is taken from it during
    // construction. The board comes last, so it would also be destroyed first.
    ProgramHome home;
    IniFile* const ini = home.ini.get();
    BoxResponder boxes;
    std::unique_ptr<ActingBoard> board;
};

TEST_F(BoardSelection, RowClickFillsTheRecordAndDispatchesWhenTheBoxIsChecked) {
    // References rather than copies, so each later check sees what the clicks have added since.
    const QList<int>& dispatched = board->dispatched;
    const int& rightsAsked = board->rightsAsked;

    board->sg_counselCellClick(QModelIndex(), false, QPoint());   // an empty board changes nothing
    EXPECT_TRUE(g_OrderInfo.OrderNo.isEmpty());
    EXPECT_EQ(rightsAsked, 0);

    fill();
    board->sg_counselCellClick(cell(0, "고객번호1"), false, QPoint());
    EXPECT_EQ(g_OrderInfo.OrderNo, QStringLiteral("20240310000000000001"));
    EXPECT_EQ(g_OrderInfo.CustomerNo, QStringLiteral("010-****-5678"));
    // The clicked cell's own text and column are kept beside the row's fields, which is why the
    // customer number appears twice.
    EXPECT_EQ(g_OrderInfo.ClickedText, QStringLiteral("010-****-5678"));
    EXPECT_EQ(g_OrderInfo.ClickedColumn, BoardModel::field(QStringLiteral("고객번호1")));
    EXPECT_EQ(g_OrderInfo.SelectedRecord, 0);
    EXPECT_EQ(g_OrderInfo.UserId, QStringLiteral("desk1"));
    EXPECT_EQ(rightsAsked, 1);
    // Row 0 could be dispatched, but the box is not checked, so the click just selects.
    EXPECT_TRUE(dispatched.isEmpty());
    EXPECT_TRUE(board->refresh().tmr_dis->isActive());
    EXPECT_TRUE(board->refresh().tmr_dis_check->isActive());

    board->dispatchBoxChecked = true;
    board->sg_counselCellClick(cell(1, "기사명"), false, QPoint());   // order agency: never
    EXPECT_EQ(g_OrderInfo.OrderNo, QStringLiteral("20240310000000000002"));
    EXPECT_TRUE(dispatched.isEmpty());
    // Same column and status as the click before, but kind 2. Comparing with the whole list also
    // proves that the three clicks on rows led to a single dispatch.
    board->sg_counselCellClick(cell(0, "기사명"), false, QPoint());
    EXPECT_EQ(dispatched, QList<int>{1});
    EXPECT_EQ(board->actions().DispatchOrderNo, QStringLiteral("20240310000000000001"));
    EXPECT_EQ(board->SelectFailed, 0);
}

TEST_F(BoardSelection, RightClickOpensThePopupOnlyWithTheRightOrForAStoreUserAndNeverOnSharedCalls) {
    fill();
    // Marks the second row as a shared call, leaving the first as the ordinary one to compare
    // with.
    board->boardModel->setValue(1, BoardModel::field(QStringLiteral("공유콜")), QStringLiteral("Y"));
    const auto popups = [this] { return board->popups.size(); };
    // No right is granted yet, so even a right click opens nothing.
    board->sg_counselCellClick(cell(0, "기사명"), true, QPoint(40, 50));
    EXPECT_EQ(popups(), 0);
    // Menu positions count from 1 and the string from 0, hence the minus one.
    g_MenuRights[menuPositionOf(20106) - 1] = QLatin1Char('1');
    // The right is now there but this is a left click, so the count must stay at 0.
    board->sg_counselCellClick(cell(0, "기사명"), false, QPoint());
    EXPECT_EQ(popups(), 0);
    board->sg_counselCellClick(cell(0, "기사명"), true, QPoint(40, 50));
    ASSERT_EQ(popups(), 1);
    EXPECT_EQ(board->popups.first(), QPoint(40, 50));
    // The right that opened the popup on row 0 does not help on the shared call.
    board->sg_counselCellClick(cell(1, "기사명"), true, QPoint());
    EXPECT_EQ(popups(), 1);
    // The right is taken away again, so the next popup can come from nothing but the store user
    // kind.
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));
    changeUser(UserKind::Store);
    board->sg_counselCellClick(cell(0, "기사명"), true, QPoint());
    EXPECT_EQ(popups(), 2);
    // Five clicks, two popups: the three that opened nothing asked for the rights as well.
    EXPECT_EQ(board->rightsAsked, 5);   // every click asks for the rights before any popup
}

TEST_F(BoardSelection, ReceiptPrintsTheFocusedOrderOnly) {
    board->popup().N17Click();   // no slip printer yet: nothing happens
    RecordingReceiptPrinter printer;
    const QStringList& printed = printer.printed;
    // A printer is registered now, but the board is empty and has no current row, so nothing may
    // be printed.
    board->popup().N17Click();
    EXPECT_TRUE(printed.isEmpty());
    fill();
    // Sets the current cell without a click on the board. The second row is used so that printing
    // the first row by default would fail.
    board->sg_counsel->setCurrentIndex(cell(1, "기사명"));
    board->popup().N17Click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("20240310000000000002")});
}

TEST_F(BoardSelection, FirstShowingCreatesTheRiderPickAndClosingKeepsTheDongWindowsPlace) {
    EXPECT_EQ(board->findChildren<Tfrm_COM01*>().size(), 0);
    board->show();
    board->hide();
    // Shown a second time, because the rider pick must be created once and not again on each
    // showing.
    board->show();
    EXPECT_EQ(board->findChildren<Tfrm_COM01*>().size(), 1);

    // Created by the test and not by the board, yet closing the board must hide it and store its
    // place.
    Tfrm_JON30 dongs;
    dongs.setGeometry(30, 40, 520, 480);
    dongs.show();
    // Moved off the first entry so that the return to 0 after closing can be seen.
    board->cb_UpDate->setCurrentIndex(2);
    board->close();
    EXPECT_EQ(board->cb_UpDate->currentIndex(), 0);
    EXPECT_FALSE(dongs.isVisible());
    // The default of -1 differs from the expected number, so a key that was not written fails the
    // check.
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("FRMJON30"), QStringLiteral("LEFT"), -1), 30);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("FRMJON30"), QStringLiteral("TOP"), -1), 40);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("FRMJON30"), QStringLiteral("WIDTH"), -1), 520);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("FRMJON30"), QStringLiteral("HEIGHT"), -1), 480);
}

TEST_F(BoardSelection, StoreUserBoardLacksTheElevenColumnsEvenWhenTheSavedLayoutListsThem) {
    changeUser(UserKind::Store);
    board->sg_counsel->proc_Set_grid();   // writes the whole layout, every column listed with its width
    // As many saved entries as there are fields, so the layout read back also names the columns a
    // store user must not see.
    ASSERT_EQ(ini->ReadSection(QStringLiteral("Accept_Title_NameG")).size(), BoardModel::fieldNames().size());
    // A second board starts from the saved file and carries over no column state from the first.
    auto fresh = std::make_unique<Tfrm_JON03>();
    fresh->sg_counsel->proc_Set_grid();
    // Runs after the saved layout has been applied, so the columns hidden for the user kind stay
    // hidden whatever the file lists.
    fresh->setup().proc_UserTypeLayout();
    const QHeaderView* header = fresh->sg_counsel->horizontalHeader();
    for (const char* name : {"발주지사명", "발주가맹점명", "대행점코드", "상품상태", "수행지사명", "수행가맹점명",
                             "접수번호", "상담원", "출발지", "가맹점전화", "복수콜수"})
        EXPECT_TRUE(header->isSectionHidden(BoardModel::field(QString::fromUtf8(name)))) << name;
    // A column outside the list stays visible, so hiding everything would not pass.
    EXPECT_FALSE(header->isSectionHidden(BoardModel::field(QStringLiteral("고객명"))));
    // This board is never shown, so isVisible would be false for both panels. isVisibleTo tells
    // whether a panel would appear if the board were shown.
    EXPECT_FALSE(fresh->filterBar->pnlNoGamang->isVisibleTo(fresh.get()));
    EXPECT_TRUE(fresh->filterBar->pnlGamang->isVisibleTo(fresh.get()));

    // The opposite case on the first board: the order number column is visible and the two panels
    // change places.
    changeUser(UserKind::Counsellor);
    board->setup().proc_UserTypeLayout();
    EXPECT_FALSE(board->sg_counsel->horizontalHeader()->isSectionHidden(BoardModel::field(QStringLiteral("접수번호"))));
    EXPECT_TRUE(board->filterBar->pnlNoGamang->isVisibleTo(board.get()));
    EXPECT_FALSE(board->filterBar->pnlGamang->isVisibleTo(board.get()));
}

TEST_F(BoardSelection, ExcelDownloadHoldsTheShownColumnsInTheirOrderAndTheRowsAsSorted) {
    fill();
    QHeaderView* header = board->sg_counsel->horizontalHeader();
    // moveSection works with positions on screen, so the field number is first turned into its
    // visual index. The rider column is moved to the front.
    header->moveSection(header->visualIndex(BoardModel::field(QStringLiteral("기사명"))), 0);
    board->sg_counsel->sg_counselColumnHeaderClick(BoardModel::field(QStringLiteral("접수번호")));
    board->sg_counsel->sg_counselColumnHeaderClick(BoardModel::field(QStringLiteral("접수번호")));   // descending
    QStringList asked;
    const QString file = home.filePath(QStringLiteral("board.xls"));
    // Answers in place of the save dialog and notes the suggested name. The second download gets
    // another path, so it cannot overwrite the file that is read below.
    setGridSaveDialog([&](const QString& name, quintptr) {
        asked.append(name);
        return asked.size() == 1 ? file : home.filePath(QStringLiteral("popup.xls"));
    });
    // Does nothing, so a finished download does not start a program to open the file.
    setGridFileOpener([](const QString&, quintptr) {});
    // The two ways to download, the button and the popup menu entry, each suggest a file name of
    // their own.
    board->ButtonOrderListExcelSave->click();
    board->popup().pm_ExcelClick();
    setGridSaveDialog(nullptr);
    setGridFileOpener(nullptr);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("접수현황리스트.xls"), QStringLiteral("접수현황.xls")}));

    const QJsonObject reading = readXlsWorkbook(file);
    ASSERT_EQ(readFaults(reading), QString());
    const QJsonObject sheet = reading[QStringLiteral("sheets")][0].toObject();
    // One heading row and the two orders.
    EXPECT_EQ(sheet[QStringLiteral("nrows")].toInt(), 3);
    int shown = 0;
    // Counts the visible columns from the header itself, so the check holds whatever columns the
    // layout hides by default.
    for (int c = 0; c < header->count(); ++c)
        shown += header->isSectionHidden(c) ? 0 : 1;
    EXPECT_EQ(sheet[QStringLiteral("ncols")].toInt(), shown);
    const QJsonArray cells = sheet[QStringLiteral("cells")].toArray();
    // A cell is read as a pair of type and value, which is why the later checks take element 1 for
    // the text.
    EXPECT_EQ(cells[0][0].toArray(), (QJsonArray{kXlrdText, QStringLiteral("기사명")}));
    EXPECT_EQ(cells[1][0].toArray(), (QJsonArray{kXlrdText, QStringLiteral("김기사")}));
    // Stays -1 when no heading matches, and the check after the loop then stops the test before it
    // is used as an index.
    int orderColumn = -1;
    for (int c = 0; c < cells[0].toArray().size(); ++c)
        if (cells[0][c][1].toString() == QStringLiteral("접수번호"))
            orderColumn = c;
    ASSERT_GE(orderColumn, 0);
    // The orders were added in ascending order, so finding number 2 first shows that the rows
    // follow the sort on screen.
    EXPECT_EQ(cells[1][orderColumn][1].toString(), QStringLiteral("20240310000000000002"));
    EXPECT_EQ(cells[2][orderColumn][1].toString(), QStringLiteral("20240310000000000001"));
}

} // namespace
