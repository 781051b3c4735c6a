// Slips printed from the board against the demo server onto a printer on a pseudo-terminal,
// read back byte by byte at the printer's end.
#include "core/link/request_sender.h"
#include "core/session/message_box.h"
#include "core/settings/startup_settings.h"
#include "core/text/number_text.h"
#include "demo/printer_sim/printer_simulator.h"
#include "demo/server/db.h"
#include "demo/server/server_clock.h"
#include "devices/receipt_printer.h"
#include "orders/board/board_model.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_setup.h"
#include "orders/board/board_popup.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/recording_sender.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The printer's pace for one test: none, or whatever the test puts in.
class WritePace {
public:
    // The pause is one setting shared by all ReceiptPrinters. The default does nothing, so slips
    // go out without waiting.
    explicit WritePace(ReceiptPrinter::WritePause pause = [] {}) { ReceiptPrinter::setWritePause(std::move(pause)); }
    // Sets an empty pause instead of the one that stood before, so a WritePace inside a test also
    // ends the effect of the fixture's own.
    ~WritePace() { ReceiptPrinter::setWritePause({}); }
};

// Runs the whole path: the board's popup entry asks the demo server for the order, ReceiptPrinter
// writes to the pseudo-terminal, and the simulator turns the bytes back into slips. Members are
// destroyed in reverse order, so the board goes before the printer and the session it uses.
class SlipPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(printer.isReady());
        // The database path comes from the running session, so the session has to be started
        // first.
        db.open(session.dbPath());
        ASSERT_TRUE(session.login(QStringLiteral("branch30")));
        StartupSettings& s = g_StartupSettings;
        // Kind 0 is the serial printer, the one kind these tests expect to print; its port is the
        // simulator's terminal.
        s.printerKind = 0;
        s.printerPort = printer.devicePath();
        s.printerBaudIndex = 3;
        s.printType = QStringLiteral("n");
        // With all three on, a run gives three slips, which is what the slip counts in the tests
        // rest on.
        s.printOrder = s.printStore = s.printCook = QStringLiteral("Y");
        s.printNoList = QStringLiteral("Y");
        s.printAuto = {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")};
    }

    void loadBoard() {
        board.setup().Proc_Initialization();
        board.cb_UpDate->setCurrentIndex(0);
        // Fixes the server's clock to Korean time, UTC plus nine hours: 20:00 UTC becomes 05:00 of
        // the next day. This must be stored before the search, which the server answers by its
        // clock.
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
               {QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(kServerStampFormat)});
        board.rb_SearchClick();
        ASSERT_GT(board.boardModel->rowCount(), 0);
    }
    // Looks the order up afresh by its number. visibleIndexOf gives a record index, which is what
    // value() takes; it is not a row of the table.
    QString field(const QString& orderNo, const char* name) const {
        return board.boardModel->value(board.boardModel->visibleIndexOf(orderNo),
                                       BoardModel::field(QString::fromUtf8(name)));
    }
    // The first order on the board of that kind, not cancelled, paid by card when asked.
    QString orderOfKind(const QString& kind, bool card = false) const {
        const BoardModel& m = *board.boardModel;
        for (int r = 0; r < m.recordCount(); ++r) {
            const QString no = m.value(r, BoardModel::field(QStringLiteral("접수번호")));
            // The row check matters because printFromTheBoard selects a table row, and a record
            // without one cannot be selected.
            if (field(no, "접수구분코드") == kind && field(no, "상태") != QLatin1String("9") &&
                m.rowOfRecord(r) >= 0 && (!card || field(no, "카드") != QLatin1String("0")))
                return no;
        }
        // Empty when no order fits; check for that before using the number.
        return QString();
    }
    void printFromTheBoard(const QString& orderNo) {
        // The record index has to be turned into a table row here, as the two can differ.
        const int row = board.boardModel->rowOfRecord(board.boardModel->visibleIndexOf(orderNo));
        // The row is selected first because the popup entry works on the board's current order.
        board.sg_counsel->setCurrentIndex(board.boardModel->index(row, 0));
        board.popup().N17Click();
        // Moves the bytes waiting in the terminal into the simulator; without it the slips would
        // not show up in reader().
        printer.readAvailable();
    }
    // The goods lines the slips should show, with their names as the receipt prints them.
    QStringList goodsNames(const QString& orderNo, const QString& skippedCode = QString()) {
        QStringList names;
        // A name is printed bare when its goods are marked 'Y' for tax and with a "*" in front
        // otherwise. The LEFT JOIN keeps goods that have no record of their own, and IFNULL counts
        // them as 'N', so they get the "*" too. Ordering by line_no puts the names in the order's
        // own sequence.
        for (const QStringList& g : db.query(
                 QStringLiteral("SELECT og.goods_name, IFNULL(g.tax_yn, 'N'), og.goods_code FROM order_goods og LEFT "
                                "JOIN goods g ON g.st_code = og.st_code AND g.goods_code = og.goods_code WHERE "
                                "og.order_no = ? ORDER BY og.line_no"),
                 {orderNo}))
            if (g.at(2) != skippedCode)
                names.append(g.at(1) == QLatin1String("Y") ? g.at(0) : QStringLiteral("*") + g.at(0));
        return names;
    }

    BoxResponder boxes;
    DemoSession session;
    Db db;
    escpos::PrinterSimulator printer;
    WritePace pace;
    ReceiptPrinter receiptPrinter;
    // Makes receiptPrinter the host that the popup's entry reaches. Declared after the printer, so
    // it is destroyed before it.
    HostRegistration<ReceiptPrintHost> printerHost{&receiptPrinter};
    RecordingMainWindow main;
    Tfrm_JON03 board;
};

// Compares only the start of a line, so a goods name can be found without knowing what is printed
// after it.
bool startsWithLine(const QStringList& lines, const QString& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
}

TEST_F(SlipPrinting, TheReceiptEntryPrintsEachKindsSlipsWithItsStoreAndGoods) {
    QTemporaryDir debug;
    // Set before the board loads so that the dumps of this test's requests land in the temporary
    // folder, where their names are checked at the end.
    qputenv("VELMOR_DEBUG_DIR", QDir(debug.path()).absolutePath().toUtf8() + '/');
    loadBoard();
    // Each kind takes its store from another pair of columns. Kind 3 has no store code, so no
    // goods are left off its slips and its total is the full fee.
    struct Kind {
        const char* kind;
        const char* storeColumn;   // the orders column of the store the slip names
        const char* codeColumn;    // the store code the goods request carries
    } const kinds[] = {{"1", "perf_st_name", "perf_st_code"}, {"2", "agency_st_name", "agency_st_code"},
                       {"3", "ord_br_name", ""}};
    // The simulator keeps the slips of earlier runs. Each run adds three, so this goes 0, 3, 6 and
    // ends at 9, the place of the card receipt's run.
    int slipsBefore = 0;
    for (const Kind& k : kinds) {
        const QString orderNo = orderOfKind(QString::fromLatin1(k.kind), k.kind[0] != '3');
        ASSERT_FALSE(orderNo.isEmpty()) << k.kind;
        // Column names cannot be bound as values, so they are put into the text; kind 3 selects
        // the literal '' for its missing code. The result holds store name, store code, seq_no and
        // edit_count, in that order.
        const QStringList order = db.query(QStringLiteral("SELECT %1, %2, seq_no, edit_count FROM orders WHERE "
                                                          "order_no = ?")
                                               .arg(QString::fromLatin1(k.storeColumn),
                                                    k.codeColumn[0] ? QString::fromLatin1(k.codeColumn)
                                                                    : QStringLiteral("''")),
                                           {orderNo})
                                      .value(0);
        // The user leaves one goods of the order's store off its slips: only the store code of
        // the order's kind finds that choice.
        QString skipped;
        qint64 skippedAmount = 0;
        if (!order.at(1).isEmpty()) {
            // Takes the order's first goods line and its amount, price times quantity: 4000 and 2
            // give 8000. The total on the receipt must be lower by just that.
            const QStringList first = db.query(QStringLiteral("SELECT goods_code, CAST(unit_price AS INTEGER) * "
                                                              "CAST(quantity AS INTEGER) FROM order_goods WHERE "
                                                              "order_no = ? ORDER BY line_no"),
                                               {orderNo})
                                          .value(0);
            // An order without goods gives an empty list, and at(0) would then read past its end.
            ASSERT_EQ(first.size(), 2);
            skipped = first.at(0);
            skippedAmount = first.at(1).toLongLong();
            // The choice is kept per user, store and goods, and has to be stored before the print
            // asks for the goods.
            db.run(QStringLiteral("INSERT INTO goods_print_exclusions VALUES('branch30', ?, ?)"), {order.at(1), skipped});
        }
        printFromTheBoard(orderNo);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        const QList<escpos::Slip>& slips = printer.reader().slips();
        // ASSERT, because the lines below index these three slips.
        ASSERT_EQ(slips.size(), slipsBefore + 3) << k.kind;
        // With seq_no 12 and edit_count 0 the heading shows "12-0", the same on all three slips.
        const QString number = order.at(2) + QLatin1Char('-') + order.at(3);
        const QStringList receipt = slips.at(slipsBefore).texts();
        EXPECT_EQ(receipt.first().trimmed(), "영수증[ " + number + " ]");
        EXPECT_EQ(slips.at(slipsBefore + 1).texts().first().trimmed(), "주문서[ " + number + " ]");
        EXPECT_EQ(slips.at(slipsBefore + 2).texts().first().trimmed(), "주방[ " + number + " ]");
        EXPECT_TRUE(receipt.at(2).startsWith(order.at(0))) << receipt.at(2).toStdString();
        for (const escpos::Slip& s : slips.mid(slipsBefore)) {
            EXPECT_TRUE(s.cut);
            EXPECT_TRUE(s.texts().contains("고객연락처 : " + field(orderNo, "고객번호1")));
            for (const QString& name : goodsNames(orderNo, skipped))
                EXPECT_TRUE(startsWithLine(s.texts(), name)) << name.toStdString();
            // Called without a code, goodsNames lists all goods. Its first entry is the one left
            // off, since both queries sort by line_no.
            if (!skipped.isEmpty())
                EXPECT_FALSE(startsWithLine(s.texts(), goodsNames(orderNo).first()));
        }
        // The board shows the fee with separators, so "15,000" must lose its comma before it reads
        // as 15000. The copy is needed because remove() edits in place.
        const qint64 fee = QString(field(orderNo, "요금")).remove(QLatin1Char(',')).toLongLong();
        // The sum stands right-aligned in 11 places after 20 blanks: a fee of 15,000 less 4,000
        // prints as "11,000" with five blanks before it.
        EXPECT_TRUE(startsWithLine(receipt, QString(20, QLatin1Char(' ')) + "합    계 : " +
                                                groupedNumber(fee - skippedAmount).rightJustified(11)))
            << QStringList(receipt).join(u'\n').toStdString();
        slipsBefore += 3;
    }
    // Each run pulses the drawer once, before its receipt.
    EXPECT_EQ(printer.reader().drawerPulses(), 3);
    EXPECT_TRUE(printer.reader().unknown().isEmpty());

    // The card-paid order's receipt shows the card's ends only, and its card data stays out
    // of the debug dumps.
    const QString cardOrder = orderOfKind(QStringLiteral("1"), true);
    // Clears the choices made in the loop, so this run prints the order with all its goods.
    db.run(QStringLiteral("DELETE FROM goods_print_exclusions"));
    printFromTheBoard(cardOrder);
    const QStringList cardReceipt = printer.reader().slips().at(slipsBefore).texts();
    EXPECT_TRUE(QFile::exists(debug.path() + "/order_good_list_recv.txt"));
    EXPECT_TRUE(QFile::exists(debug.path() + "/get_order_card_info.txt"));
    // The card request leaves a dump but its reply must not, because the reply carries the card
    // data.
    EXPECT_FALSE(QFile::exists(debug.path() + "/get_order_card_info_recv.txt"));
    const QString cardNo = db.query(QStringLiteral("SELECT card_no FROM orders WHERE order_no = ?"), {cardOrder})
                               .value(0)
                               .value(0);
    // The mask is built from the first and last four digits, so the test needs a full 16-digit
    // number: 1111222233334444 becomes 1111-****-****-4444.
    ASSERT_EQ(cardNo.size(), 16);
    const QString masked = "카드번호 - " + cardNo.left(4) + "-****-****-" + cardNo.right(4);
    EXPECT_TRUE(std::any_of(cardReceipt.begin(), cardReceipt.end(), [&](const QString& l) { return l.trimmed() == masked; }))
        << cardReceipt.join(u'\n').toStdString();
    // Searches everything printed so far, the loop's slips included, for the full number.
    EXPECT_FALSE(printer.reader().text().contains(cardNo));
    qunsetenv("VELMOR_DEBUG_DIR");
}

TEST_F(SlipPrinting, AnotherConnectionKindLoadsTheGoodsAndPrintsNothing) {
    loadBoard();
    g_StartupSettings.printerKind = 1;
    RequestSender* link = requestSender();
    // Wraps the real sender, so requests still reach the server while their names are noted.
    RecordingSender sender(link);
    setRequestSender(&sender);
    printFromTheBoard(orderOfKind(QStringLiteral("2")));
    // Puts the real sender back before the recording one goes out of scope, or later requests
    // would go to a destroyed object.
    setRequestSender(link);
    // The goods are asked for although nothing is printed: the kind of printer is no reason to
    // skip the request.
    EXPECT_TRUE(sender.procs.contains(QStringLiteral("SP_CSC_0211_V_20140321")));
    EXPECT_TRUE(printer.received().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The pause is called between writes, so a throw from it acts like a printer lost in mid-slip. The
// printer has to deal with the throw itself, as nothing in the test catches it, and must give the
// port back for the second run.
TEST_F(SlipPrinting, AFailedWriteLeavesThePortFreeForTheNextPrint) {
    loadBoard();
    const QString orderNo = orderOfKind(QStringLiteral("2"));
    {
        int writes = 0;
        WritePace failing([&writes] {
            // The tenth pause falls inside the first slip: something has been printed, but not yet
            // the cut.
            if (++writes == 10)
                throw std::runtime_error("the printer went away");
        });
        printFromTheBoard(orderNo);
    }
    ASSERT_EQ(printer.reader().slips().size(), 1);
    EXPECT_FALSE(printer.reader().slips().first().cut);
    // Needed because the end of the block above left an empty pause, not the fixture's no-op.
    WritePace none;
    printFromTheBoard(orderNo);
    // Covers both runs, since the boxes were not cleared in between: the broken-off print shows no
    // message either.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // The one uncut slip of the failed run plus the three of the full one.
    EXPECT_EQ(printer.reader().slips().size(), 4);
    EXPECT_TRUE(printer.reader().slips().last().cut);
}

// The board's row, for orders the board cannot show.
class FixedBoardRow : public BoardOrderRowHost {
public:
    // Gives the same row whatever number is asked for; the test sets it before printing.
    QHash<QString, QString> selectOrderRow(const QString&) override { return row; }
    QHash<QString, QString> row;

private:
    // Registers the object as the row host for as long as it lives.
    HostRegistration<BoardOrderRowHost> registration_{this};
};

TEST_F(SlipPrinting, RunsThatCannotPrintSayWhyAndSendNothing) {
    struct Case {
        const char* orderNo;
        const char* port;
        const char* message;
        const char* category;
    } const cases[] = {
        // Goods of an order outside the user's reach: refused, never printed as free goods.
        {"0000000", nullptr, "상품을 불러오는데 실패하였습니다.", "QMLXE"},
        {"", nullptr, "선택된 주문이 없습니다.", "QMLXE"},
        {"seed", "/dev/velmor-no-such-printer", "프린터에 연결할 수 없습니다.", "QMLXI"},
    };
    // The last case changes the shared port setting and nothing resets it, so cases that need the
    // working port must come before it.
    for (const Case& c : cases) {
        // Hides the fixture's board of the same name, and lives for one case only.
        FixedBoardRow board;
        QString orderNo = QString::fromLatin1(c.orderNo);
        // Stands for a real order of the user's own branch, so its goods load and the run gets as
        // far as the port, the one thing wrong in that case.
        if (orderNo == QLatin1String("seed"))
            orderNo = db.query(QStringLiteral("SELECT order_no FROM orders WHERE kind = '2' AND ord_br_code = (SELECT "
                                              "br_code FROM users WHERE user_id = 'branch30') LIMIT 1"))
                          .value(0)
                          .value(0);
        board.row = {{"접수번호", orderNo}, {"접수구분코드", "2"}, {"상태", "1"}, {"요금", "15,000"}};
        if (c.port)
            g_StartupSettings.printerPort = QString::fromLatin1(c.port);
        // The responder collects boxes over all cases; without this the count of one would fail
        // from the second case on.
        boxes.clear();
        // Called directly instead of through the popup, which needs a row on the real board.
        receiptPrinter.proc_PrintReceipt(orderNo);
        ASSERT_EQ(boxes.shown().size(), 1) << c.message << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().message, QString::fromUtf8(c.message));
        // The responder keeps the category's last letter.
        EXPECT_EQ(boxes.shown().first().kind, QString::fromLatin1(c.category).right(1));
        // Fetches whatever is waiting first, or bytes sent by mistake would stay unseen in the
        // terminal and the check would pass.
        printer.readAvailable();
        EXPECT_TRUE(printer.received().isEmpty());
    }
}

} // namespace
