// The benches' desks save as the program saves: the order window itself, on a counsellor's
// board, saves an opened order unchanged and a new delivery order with its goods line through a
// relay that keeps every call it passes; the calls of each save, marked as desk_calls.txt keeps
// them, must be that file's edit_save and new_save lines, in their order, which the desk-room
// benchmark's desks send. A call the program's save adds or changes fails here.
#include "bench/desk_calls.h"
#include "demo/server/reply_page.h"
#include "tests/support/faulty_relay.h"
#include "tests/support/order_edit_demo.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

const QString kCounsellor = QStringLiteral("counsel10");
const QString kLoadProc = QStringLiteral("SP_CSC_0207_V_20140123");
const QString kNewOrderProc = QStringLiteral("SP_CSC_0203_V_20140124");
const QStringList kEditSaveProcs = {kLoadProc, QStringLiteral("SP_CSC_0206_V_20140124"),
                                    QStringLiteral("SP_CSC_0212_MOD_ORDER_GOODS"),
                                    QStringLiteral("SP_CSC_0205_PUT_ORDER_GOODS"),
                                    QStringLiteral("SP_CSC_0202_PUT_ORDER_LOCK")};
const QStringList kNewSaveProcs = {kNewOrderProc, QStringLiteral("SP_CSC_0205_PUT_ORDER_GOODS")};

QStringList linesOf(const QList<DeskCall>& calls) {
    QStringList lines;
    for (const DeskCall& c : calls)
        lines.append(c.line());
    return lines;
}

class DeskSaves : public OrderEditDemoTest {
protected:
    // The save's calls among those the relay passed since `from`, marked with the save's words:
    // the order a load or a new order's reply names, the status it was loaded at and its row.
    QList<DeskCall> saveCalls(const FaultyRelay& relay, qsizetype from, const QString& phase, const QStringList& procs) {
        const QList<FaultyRelay::Passed> passed = relay.passed().mid(from);
        DeskWords words{kCounsellor, QString(), QString(), QString(), QString()};
        for (const FaultyRelay::Passed& p : passed) {
            RequestEnvelope r;
            if (!parseRequestEnvelope(p.request, r))
                continue;
            if (r.procName == kLoadProc && words.orderNo.isEmpty()) {
                const ProcSchema& load = procSchema(kLoadProc);
                words.orderNo = r.values.value(load.input(u"orderNo"));
                words.status = r.values.value(load.input(u"status"));
                words.loadedRow = deskFirstRow(p.reply.value(0));
            }
            if (r.procName == kNewOrderProc)
                words.orderNo = deskFirstRow(p.reply.value(0)).value(0);
        }
        QList<DeskCall> calls;
        for (const FaultyRelay::Passed& p : passed) {
            RequestEnvelope r;
            if (parseRequestEnvelope(p.request, r) && procs.contains(r.procName))
                calls.append(markedDeskCall(phase, QString::fromLatin1(p.code), r.procName,
                                            int(r.procCall.count(QLatin1Char('?'))), r.paging, r.values, words));
        }
        return calls;
    }
};

TEST_F(DeskSaves, TheBenchDesksSaveAsTheProgramSaves) {
    QString failure;
    const QList<DeskCall> kept = readDeskCalls(deskCallsPath(), &failure);
    ASSERT_FALSE(kept.isEmpty()) << failure.toStdString();
    QList<DeskCall> keptEdit, keptNew;
    for (const DeskCall& c : kept) {
        if (c.phase == kEditSavePhase)
            keptEdit.append(c);
        if (c.phase == kNewSavePhase)
            keptNew.append(c);
    }

    FaultyRelay relay(qEnvironmentVariable("VELMOR_SERVER").section(QLatin1Char(':'), 1).toUShort());
    ASSERT_NE(relay.port(), 0);
    relay.exportAddress();
    open(kCounsellor);
    ASSERT_FALSE(HasFatalFailure());

    // An accepted delivery order with goods, opened from the board and saved unchanged (F7): the
    // first such order by number that the board shows, so that the file keeps one order's goods.
    int row = -1;
    for (const QStringList& order :
         session.query(QStringLiteral("SELECT DISTINCT o.order_no FROM orders o JOIN order_goods g ON g.order_no = "
                                      "o.order_no WHERE o.kind = '2' AND o.status = '1' ORDER BY o.order_no"))) {
        row = rowOfOrder(order.value(0));
        if (row >= 0)
            break;
    }
    ASSERT_GE(row, 0);
    qsizetype from = relay.passed().size();
    TfrmJON01* opened = doubleClick(row);
    ASSERT_EQ(opened->windowTitle(), kEdit) << boxes.shownText().toStdString();
    opened->proc_FunctionKey(kVkF7);
    if (opened->tmFormClose->isActive())
        opened->tmFormCloseTimer();
    settle();
    ASSERT_TRUE(opened->windowTitle().isEmpty()) << boxes.shownText().toStdString();
    const QList<DeskCall> edit = saveCalls(relay, from, kEditSavePhase, kEditSaveProcs);

    // A new delivery order of the branch's first delivery store, its price one goods line.
    const DbRows store = session.query(QStringLiteral("SELECT st_code, name FROM stores WHERE br_code = '20001' AND "
                                                      "delivery_yn = 'Y' ORDER BY st_code LIMIT 1"));
    ASSERT_EQ(store.size(), 1);
    from = relay.passed().size();
    board->orderTabs().Proc_JoinFromView(2, QString(), QString());
    TfrmJON01* fresh = board->orderTabs().current();
    ASSERT_NE(fresh, nullptr);
    fresh->pnlServiceKind->cxRadioButton2->setChecked(true);
    fresh->record.BranchCodes = {QStringLiteral("20001")};
    fresh->Panel1->cboBranch->clear();
    fresh->Panel1->cboBranch->addItem(QStringLiteral("강남지사"));
    fresh->Panel1->cboBranch->setCurrentIndex(0);
    fresh->Panel1->cboStore->clear();
    fresh->Panel1->cboStore->addItem(store[0][1]);
    fresh->Panel1->cboStoreCode->clear();
    fresh->Panel1->cboStoreCode->addItem(store[0][0]);
    fresh->pnlCustomer->cxtCuTel->setText(QStringLiteral("01055550123"));
    fresh->record.DialledNo = QStringLiteral("02-1588-0000");
    {
        const auto quiet = fresh->pnlDelivery->holdPointSignals();
        fresh->draft.editRoute([](DraftRoute& r) {
            r.row1.x = QStringLiteral("127.0366");
            r.row1.y = QStringLiteral("37.5006");
        });
    }
    fresh->Panel16->cxService->setValue(0);
    fresh->Panel16->edtDeliveryTotal->setValue(0);
    fresh->Panel16->curRate->setValue(15000);
    fresh->pnlPayment->cxCash->setValue(15000);
    fresh->pnlPayment->cxPoint->setValue(0);
    fresh->pnlPayment->cxCard->setValue(0);
    fresh->pnlBtnBottom->btnCmdJoin->click();
    if (fresh->tmFormClose->isActive())
        fresh->tmFormCloseTimer();
    settle();
    ASSERT_TRUE(fresh->windowTitle().isEmpty()) << boxes.shownText().toStdString();
    const QList<DeskCall> made = saveCalls(relay, from, kNewSavePhase, kNewSaveProcs);

    const QString now = QStringLiteral("the program's saves now (phase, frame code, procedure, placeholders, paging, "
                                       "value):\n") +
                        linesOf(edit).join(QLatin1Char('\n')) + QLatin1Char('\n') + linesOf(made).join(QLatin1Char('\n'));
    ASSERT_GE(edit.size(), 5) << now.toStdString();
    EXPECT_EQ(edit.first().proc, kLoadProc);
    EXPECT_EQ(edit.last().proc, kEditSaveProcs.last());
    ASSERT_GE(made.size(), 2) << now.toStdString();
    EXPECT_EQ(linesOf(edit).join(QLatin1Char('\n')).toStdString(), linesOf(keptEdit).join(QLatin1Char('\n')).toStdString())
        << "the opened order's save differs\n" << now.toStdString();
    EXPECT_EQ(linesOf(made).join(QLatin1Char('\n')).toStdString(), linesOf(keptNew).join(QLatin1Char('\n')).toStdString())
        << "the new order's save differs\n" << now.toStdString();
}

} // namespace
