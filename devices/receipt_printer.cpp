/*
 * Prints the slips of an order on a serial printer and sends the pulse that opens the cash drawer.
 * A print takes the order's row from the board, loads its goods from the server, gathers the slip
 * values, and only then opens the port and sends the chunks built by slip::printRun. Printing and
 * the serial drawer pulse share ComPort1, and the port is set up from g_StartupSettings at every
 * opening, so saved changes count from the next run. A failed write travels as an exception to the
 * entry method, which logs it while a guard closes the port.
 */
#include "devices/receipt_printer.h"

#include "core/text/number_text.h"

#include "core/files/log.h"
#include "core/files/daily_log.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/text/date_text.h"
#include "platform/serial_port_name.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <exception>
#include <pugixml.hpp>

namespace {

// Rest after each chunk sent by proc_SerialWrite, used while no other pause is set.
constexpr int kWritePauseMs = 25;
// Shared by proc_SerialWrite and drawerWait: once set, it replaces the fixed sleeps of both.
ReceiptPrinter::WritePause g_writePause;
// Limit for a single wait on the port, not for a whole print run.
constexpr int kWriteWaitMs = 5000;
constexpr int kStoreSearchRows = 1000;

const QString kNoGoods = QStringLiteral("상품을 불러오는데 실패하였습니다.");
// ESC p 0 1 1: the stand-alone drawer pulse.
const QByteArray kDrawerPulse("\x1b\x70\x30\x31\x31", 5);
constexpr int kDrawerWaitMs = 100;
QString g_parallelPath;

// Override cursors form a stack, so each construction needs exactly one restore. Copying is
// deleted because a copy would restore a second time.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The port is closed however the run ends: a port left open would refuse every later print.
class OpenPort {
public:
    // Keeps a reference only and opens nothing; the port must outlive the guard.
    explicit OpenPort(QSerialPort& port) : port_(port) {}
    ~OpenPort() {
        // The check lets the guard stand before the port is opened, and lets printOrder close the
        // port itself on success.
        if (port_.isOpen())
            port_.close();
    }
    OpenPort(const OpenPort&) = delete;
    OpenPort& operator=(const OpenPort&) = delete;

private:
    QSerialPort& port_;
};

// Thrown at the first write that fails or times out, which ends the run with the remaining chunks
// unsent.
class PrinterWriteError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

// Strips blanks and thousands separators, so " 12,000 " becomes "12000" and hasAmount can compare
// with a plain "0".
QString amountText(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t;
}

// The store record's short text and representative, for the stores of the download.
void storeHeader(const QString& storeCode, slip::OrderValues& values) {
    if (storeCode.isEmpty())
        return;
    // Stops at the end of the list, after 1000 rows or at the first row without a code, whichever
    // comes first. If nothing matches, the header values stay as they were.
    for (int row = 0; row < kStoreSearchRows && row < g_StoreList.count(); ++row) {
        const QString code = g_StoreList.text(row, StoreSchema::StCode);
        if (code.isEmpty())
            return;
        if (code == storeCode) {
            values.storeText = g_StoreList.text(row, StoreSchema::Col3);
            values.storeRepresentative = g_StoreList.text(row, StoreSchema::Col4);
            return;
        }
    }
}

// Compares text, not a number: only the empty text and exactly "0" count as no amount.
bool hasAmount(const QString& text) { return !text.isEmpty() && text != QLatin1String("0"); }

// The order's goods as the slips take them; false after a failure was shown.
bool loadSlipGoods(const QString& orderNo, const QString& acceptTime, const QString& storeCode,
                   slip::GoodsList& goods) {
    // The acceptance time chooses the procedure: an order of the current business day uses the
    // first, an older one or one without a time uses the "_2" variant.
    const bool today = !acceptTime.trimmed().isEmpty() && func_IsBusinessToday(acceptTime);
    ProcCall call(today ? QStringLiteral("SP_CSC_0211_V_20140321") : QStringLiteral("SP_CSC_0211_V_20140321_2"));
    // Each part of userStore ends with a comma, the last one too: user U1 and store S1 are sent as
    // "U1,S1,".
    call.set(u"orderNo", orderNo)
        .set(u"userStore", g_UserInfo.UserId + QLatin1Char(',') + storeCode + QLatin1Char(','))
        .pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("order_good_list"));
    // Pages are read here: a refused page ends the run, where reading on would print the
    // missing goods as free goods.
    int pages = 0;
    // Once either flag is set, later pages are counted but not read, so the first bad page decides
    // the outcome.
    bool malformed = false;
    bool refused = false;
    QList<QStringList> rows;
    // Runs while RunProc works and captures by reference, so the counters, flags and rows must
    // live until that call returns.
    call.eachPage([&](const ParsedPage& page) {
        ++pages;
        if (malformed || refused)
            return;
        QString code;
        try {
            // A page without a document and one whose return code cannot be read both leave the
            // code empty, and so both count as malformed.
            code = page.doc ? GetDocReturnCode(*page.doc) : QString();
        } catch (const XmlReadError&) {
        }
        if (code.isEmpty()) {
            malformed = true;
            return;
        }
        if (code != QLatin1String("1")) {
            refused = true;
            return;
        }
        // page.doc cannot be null here, since a page without a document has already left through
        // the empty code.
        const pugi::xml_node data = page.doc->child("Mirelo").child("Service").child("Data");
        for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List"))
            rows.append(SplitText(kFieldSep, QString::fromUtf8(list.attribute("Value").value())));
    });
    // Declared outside the block so that the wait cursor is gone before a message box appears.
    ProcResult result;
    {
        BusyCursor busy;
        result = RunProc(call);
    }
    // The order of the checks matters: a request that was not sent also has no pages, and would
    // otherwise be reported as missing goods.
    if (!result.sent) {
        ShowMessageBox(kReceiveError, kBoxError);
        return false;
    }
    if (pages == 0) {
        ShowMessageBox(kNoGoods + QStringLiteral("\r\n"), kBoxError);
        return false;
    }
    if (malformed) {
        ShowMessageBox(kMalformedReply, kBoxInfo);
        return false;
    }
    if (refused) {
        ShowMessageBox(kNoGoods, kBoxError);
        return false;
    }
    // Goods are added only after the last page has passed, so a failed load leaves the caller's
    // list untouched.
    slip::addGoodsRows(goods, WireRows(*call.schema(), rows));
    return true;
}

} // namespace

// Passing an empty pause brings the built-in sleeps back.
void ReceiptPrinter::setWritePause(WritePause pause) { g_writePause = std::move(pause); }

void ReceiptPrinter::proc_OrderCardInfo(const QString& orderNo, const QString& approvalNo, QString& company,
                                        QString& cardNumber) {
    // Cleared before anything can return, so a skipped or failed lookup leaves both empty, which
    // printOrder takes as no card data found.
    company.clear();
    cardNumber.clear();
    if (orderNo.isEmpty() || approvalNo.isEmpty() || approvalNo == QLatin1String("0"))
        return;
    ProcCall call(QStringLiteral("SP_CSC_0225_GET_CARD_INFO"));
    call.set(u"orderNo", orderNo)
        .set(u"approvalNo", approvalNo)
        .set(u"shape", QStringLiteral("S,"))
        .pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("get_order_card_info"))
        // The reply carries the whole card number.
        .noReplyDump()
        .collectFailures(QStringLiteral("해당주문의 카드정보가 없거나 가져오는데 실패하였습니다."));
    BusyCursor busy;
    const ProcResult result = RunProc(call);
    // The card data's shape: the company, then the card number.
    for (const WireRow row : result.named()) {
        // With several rows the last one wins. The number is masked before it leaves this method,
        // so the slip values never hold it whole.
        company = row[u"companyOrOrderNo"];
        cardNumber = slip::maskCardNumber(row[u"cardOrIdNo"]);
    }
}

void ReceiptPrinter::proc_SerialWrite(const QByteArray& bytes) {
    // Catches an error result as well as a write that took only part of the chunk.
    if (ComPort1.write(bytes) != bytes.size())
        throw PrinterWriteError(QStringLiteral("프린터 쓰기 실패: ") + ComPort1.errorString());
    // write() may only queue the bytes, and one wait may send just some of them, so the loop runs
    // until the queue is empty. Each round gets the full time limit.
    while (ComPort1.bytesToWrite() > 0)
        if (!ComPort1.waitForBytesWritten(kWriteWaitMs))
            throw PrinterWriteError(QStringLiteral("프린터 쓰기 시간 초과: ") + ComPort1.errorString());
    if (g_writePause)
        g_writePause();
    else
        QThread::msleep(kWritePauseMs);
}

void ReceiptPrinter::setParallelDevicePath(const QString& path) { g_parallelPath = path; }

namespace {
// Holds the port or device open for a moment after the pulse; callers close it only afterwards.
void drawerWait() {
    if (g_writePause)
        g_writePause();
    else
        QThread::msleep(kDrawerWaitMs);
}
} // namespace

// Kind 0 sends the pulse through the serial port, kind 1 through the parallel device, and other
// kinds do nothing. On the serial path a port that does not open ends the call without a message;
// the parallel path shows one.
void ReceiptPrinter::proc_SafeCash_Open() {
    const int kind = g_StartupSettings.printerKind;   // none while Print Use is not "y"
    if (kind == 0) {
        if (!openPort())
            return;
        // Closes the port on leaving this branch, after drawerWait or after a caught write error.
        OpenPort closing(ComPort1);
        try {
            if (ComPort1.write(kDrawerPulse) != kDrawerPulse.size() || !ComPort1.waitForBytesWritten(kWriteWaitMs))
                throw PrinterWriteError(QStringLiteral("서랍 명령 쓰기 실패: ") + ComPort1.errorString());
            drawerWait();
        } catch (const std::exception& e) {
            WriteDailyLog(QStringLiteral("Err[proc_SafeCash_Open]:") + QString::fromUtf8(e.what()));
        }
        return;
    }
    if (kind != 1)
        return;
    // A path set through setParallelDevicePath takes precedence over LPT1.
    QFile lpt(g_parallelPath.isEmpty() ? serialDevicePath(QStringLiteral("LPT1")) : g_parallelPath);
    // The chain stops at the first step that fails, and lpt.errorString() below then tells the
    // reason.
    const bool written = lpt.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         lpt.write(kDrawerPulse) == kDrawerPulse.size() && lpt.flush();
    if (!written) {
        ShowMessageBox(QStringLiteral("프린터기를 연결하세요"), QStringLiteral("I"));
        WriteDailyLog(QStringLiteral("Err[proc_SafeCash_Open]:") + lpt.errorString());
        return;
    }
    drawerWait();
    lpt.close();
}

bool ReceiptPrinter::openPort() {
    const StartupSettings& s = g_StartupSettings;
    ComPort1.setPortName(serialDevicePath(s.printerPort));
    const int rate = baudRateOfIndex(s.printerBaudIndex);
    // A result of 0 or less is not passed on; the port then keeps the rate it had.
    if (rate > 0)
        ComPort1.setBaudRate(rate);
    ComPort1.setDataBits(QSerialPort::Data8);
    ComPort1.setParity(QSerialPort::NoParity);
    ComPort1.setStopBits(QSerialPort::OneStop);
    ComPort1.setFlowControl(QSerialPort::NoFlowControl);
    // Reports failure without a message, leaving that to the caller: printOrder shows a box, the
    // drawer stays silent. The port is opened for writing only, so nothing is read back from the
    // printer.
    return !ComPort1.portName().isEmpty() && ComPort1.open(QIODevice::WriteOnly);
}

bool ReceiptPrinter::proc_PrintReceipt(const QString& orderNo) {
    if (orderNo.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 주문이 없습니다."), kBoxError);
        return false;
    }
    // Without a registered board, or when it has no row for the order, the call ends quietly
    // before any request is sent.
    BoardOrderRowHost* board = host<BoardOrderRowHost>();
    const QHash<QString, QString> row = board ? board->selectOrderRow(orderNo) : QHash<QString, QString>();
    if (row.isEmpty())
        return false;
    // Stands outside the try block, so the port is closed on a normal end, an early return and an
    // exception alike.
    OpenPort closing(ComPort1);
    try {
        printOrder(orderNo, row);
    } catch (const std::exception& e) {
        // Writing the log can itself throw; the inner try keeps that from escaping the handler.
        try {
            WriteLog(QStringLiteral("proc_PrintReceipt : ") + QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        } catch (const LogWriteError&) {
            // Nothing more can be told of a print that failed.
        }
    }
    return false;
}

// The steps run from data to device: store, goods, fees, slip values, card data, and the port
// last. A run that lacks its goods therefore ends before the printer is touched.
void ReceiptPrinter::printOrder(const QString& orderNo, const QHash<QString, QString>& row) {
    const QString kind = row.value(QStringLiteral("접수구분코드")).trimmed();
    // Kinds "1" and "4" take the performing store, kind "2" the ordering store's name with the
    // agency code.
    const bool orderAgency = kind == QLatin1String("1") || kind == QLatin1String("4");
    const bool deliveryAgency = kind == QLatin1String("2");
    slip::OrderValues values;
    QString storeCode;
    if (orderAgency) {
        values.storeName = row.value(QStringLiteral("수행가맹점명"));
        storeCode = row.value(QStringLiteral("수행가맹점코드"));
    } else if (deliveryAgency) {
        values.storeName = row.value(QStringLiteral("발주가맹점명"));
        storeCode = row.value(QStringLiteral("대행점코드"));
    } else {
        // The board keeps no branch code of the ordering side, and no store record has one.
        values.storeName = row.value(QStringLiteral("발주지사명"));
    }
    slip::GoodsList goods;
    if (!loadSlipGoods(orderNo, row.value(QStringLiteral("오리지날접수시간")),
                       orderAgency || deliveryAgency ? storeCode : QStringLiteral("S000000"), goods))
        return;
    const StartupSettings& settings = g_StartupSettings;
    // Must come before the fees are added, because fee entries would make an order without goods
    // look filled.
    if (goods.entries.isEmpty() && settings.printNoList == QLatin1String("N"))
        return;
    // A fee that cannot be read as a whole number counts as 0.
    slip::addFeeEntries(goods, boundedWhole(row.value(QStringLiteral("요금"))).value_or(0),
                        boundedWhole(row.value(QStringLiteral("봉사료"))).value_or(0));

    values.status = row.value(QStringLiteral("상태"));
    values.seqNo = row.value(QStringLiteral("순번"));
    values.changeCount = row.value(QStringLiteral("수정횟수"));
    values.storeTel = row.value(QStringLiteral("가맹점전화"));
    values.start = row.value(QStringLiteral("출발지"));
    values.customerTel = row.value(QStringLiteral("고객번호1"));
    values.destination = row.value(QStringLiteral("도착지"));
    values.notes = row.value(QStringLiteral("특이사항"));
    values.cash = amountText(row.value(QStringLiteral("현금")));
    values.card = amountText(row.value(QStringLiteral("카드")));
    values.approvalNo = row.value(QStringLiteral("카드승인번호"));
    values.printedAt = Clock::now();
    // For kinds other than "1", "2" and "4" the code is empty and the call returns without
    // searching.
    storeHeader(storeCode, values);
    // The lookup needs both a card amount and an approval number, so cash orders cost no extra
    // request.
    if (hasAmount(values.card) && hasAmount(values.approvalNo)) {
        proc_OrderCardInfo(orderNo, values.approvalNo, values.cardCompany, values.cardNumber);
        // Either the company or the number is enough to count as found.
        values.cardDataFound = !values.cardCompany.isEmpty() || !values.cardNumber.isEmpty();
    }

    if (settings.printerKind != 0)
        return;
    if (!openPort()) {
        ShowMessageBox(QStringLiteral("프린터에 연결할 수 없습니다."), kBoxInfo);
        return;
    }
    // The slip switches are compared with a capital "Y" and the printer type with a small "y",
    // matching what savePrintSettings stores.
    const slip::PrintOptions options{settings.printOrder == QLatin1String("Y"),
                                     settings.printStore == QLatin1String("Y"),
                                     settings.printCook == QLatin1String("Y"),
                                     settings.printType == QLatin1String("y")};
    // An exception from a write leaves the loop at once, and the guard in proc_PrintReceipt closes
    // the port.
    for (const QByteArray& chunk : slip::printRun(values, goods, options))
        proc_SerialWrite(chunk);
    // Reached only when all chunks are out; the guard then finds the port closed and does nothing.
    ComPort1.close();
}
