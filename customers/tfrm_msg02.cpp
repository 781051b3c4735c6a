/*
 * Sends a typed message to a rider, to one organisation unit or to the checked rows of a list. The
 * caller first sets the mode and target through setMessageMode() or setOrderTarget(), and
 * btnOKClick() picks the sending method by MsgMode. The Msg fields are shared state:
 * proc_SendToOrg() addresses its request from them, and proc_SendToChecked() rewrites them for
 * each checked row before calling it. A failed send leaves the dialog open with its text, a
 * successful one closes it.
 */
#include "customers/tfrm_msg02.h"

#include "core/grid/list_grid_model.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/checked_rows_source.h"
#include "core/ui/plain_text_limit.h"
#include "core/ui/window_place.h"

#include <QTableView>

QPointer<Tfrm_MSG02> frm_MSG02;

namespace {

constexpr int kContentLimit = 2000;
const QString kNoTitle = QStringLiteral("제목을 입력하세요.");
const QString kNoContent = QStringLiteral("내용을 입력하세요.");
const QString kOrgSent = QStringLiteral("메세지를 정상적으로 전송하였습니다.");
const QString kOrgFailed = QStringLiteral("메세지를 전송하는데 실패하였습니다.");

// The reply as one outcome: "1" when the server took the message, else the failure's text.
QString outcomeText(const ProcResult& r, const QString& noReply, const QString& malformed) {
    // A request the link refused never reached the server: it failed like an empty reply.
    if (!r.sent || (r.pages == 0 && !r.malformed))
        return noReply;
    // Tested before r.ok, and reached even without pages: 0 pages with malformed set gives this
    // text, while 0 pages without it gave noReply above.
    if (r.malformed)
        return malformed;
    return r.ok ? QStringLiteral("1") : r.failure;
}

} // namespace

Tfrm_MSG02::Tfrm_MSG02(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    resize(475, height());
    // Equal minimum and maximum fix the width, while the height can still be changed.
    setMinimumWidth(475);
    setMaximumWidth(475);
    LimitPlainTextLength(mm_content, kContentLimit);
    frm_MSG02 = this;
    connect(btnOK, &QPushButton::clicked, this, &Tfrm_MSG02::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, &Tfrm_MSG02::btnCloseClick);
}

void Tfrm_MSG02::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner(this);
    raise();
    // The dialog stands between uses and would give the focus back to 닫기, the last button
    // pressed, where the first space typed closes it and loses the text: a message starts
    // with its title.
    ed_title->setFocus(Qt::OtherFocusReason);
}

// Clears the target along with the text. With MsgMode empty, btnOKClick() matches no branch, so
// nothing can be sent until a caller sets a mode again.
void Tfrm_MSG02::proc_MessageReset() {
    ed_title->clear();
    mm_content->clear();
    for (QString* field : {&MsgMode, &MsgRiderCode, &MsgOrderNo, &MsgOrderSeq, &MsgOrderSerial,
                           &MsgTargetKind, &MsgHdCode, &MsgBrCode, &MsgStCode, &MsgSenderCode})
        field->clear();
}

// Leaves the order and organisation codes as they are. Modes "5" and "6" don't need them set here,
// as proc_SendToChecked() takes them from the rows.
void Tfrm_MSG02::setMessageMode(const QString& mode, const QString& targetKind) {
    MsgMode = mode;
    MsgTargetKind = targetKind;
}

// Overwrites all ten fields that proc_MessageReset() clears, so nothing of an earlier target
// remains.
void Tfrm_MSG02::setOrderTarget(const OrderMessageTarget& t) {
    MsgMode = t.mode;
    MsgOrderNo = t.orderNo;
    MsgRiderCode = t.riderCode;
    MsgOrderSeq = t.orderSeq;
    MsgOrderSerial = t.orderSerial;
    MsgTargetKind = t.targetKind;
    MsgHdCode = t.hdCode;
    MsgBrCode = t.brCode;
    MsgStCode = t.stCode;
    MsgSenderCode = t.senderCode;
}

// Returns 0 when both texts are usable, 1 for a missing title and 2 for missing content; with both
// missing the title is reported first. Blanks alone count as missing, but the callers send the
// text untrimmed.
int Tfrm_MSG02::proc_CheckInput(const QString& title, const QString& content) {
    if (title.trimmed().isEmpty())
        return 1;
    if (content.trimmed().isEmpty())
        return 2;
    return 0;
}

void Tfrm_MSG02::btnOKClick() {
    if (MsgMode == QLatin1String("1")) {
        proc_SendToRider();
    } else if (MsgMode == QLatin1String("2") || MsgMode == QLatin1String("3") ||
               MsgMode == QLatin1String("4")) {
        QString result;
        // The result is not needed here: with single set, proc_SendToOrg() shows the outcome and
        // closes the dialog itself.
        proc_SendToOrg(result, true);
    } else if (MsgMode == QLatin1String("5") || MsgMode == QLatin1String("6")) {
        // The organisation window enters its branch list as "5" and its store list as "6".
        if (const std::optional<CheckedRowsSource> source = checkedRowsSource(MsgMode))
            proc_SendToChecked(*source,
                               MsgMode == QLatin1String("5") ? QStringLiteral("2") : QStringLiteral("3"));
    }
}

void Tfrm_MSG02::btnCloseClick() {
    // Resets before closing, so the next opening starts with empty boxes and no target.
    proc_MessageReset();
    close();
}

void Tfrm_MSG02::proc_SendToRider() {
    // A rider message needs both an order and a rider; without either nothing is sent and nothing
    // is shown.
    if (MsgOrderNo.isEmpty() || MsgRiderCode.isEmpty())
        return;
    const QString title = ed_title->text();
    const QString content = mm_content->toPlainText();
    switch (proc_CheckInput(title, content)) {
    case 1:
        ShowMessageBox(kNoTitle, kBoxInfo);
        return;
    case 2:
        ShowMessageBox(kNoContent, kBoxInfo);
        return;
    default:
        break;
    }
    ProcCall call(QStringLiteral("SP_SYS_0212_PUT_CS_WK_BOARD"));
    call.set(u"riderCode", MsgRiderCode).set(u"orderNo", MsgOrderNo).set(u"title", title).set(u"content", content);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("work message send")).quiet();
    const ProcResult r = RunProc(call);
    // Stays empty on success. Each kind of failure has its own fixed text here, and the server's
    // own r.failure is not shown, unlike in outcomeText().
    QString failure;
    if (!r.sent || (r.pages == 0 && !r.malformed))
        failure = QStringLiteral("기사메세지를 전송하는데 실패하였습니다.");
    else if (r.malformed)
        failure = QStringLiteral("전문 Error 입니다.");
    else if (!r.ok)
        failure = QStringLiteral("기사메세지를 보내는데 실패하였습니다.");
    if (!failure.isEmpty()) {
        ShowMessageBox(failure, kBoxInfo);
        return;
    }
    ShowMessageBox(QStringLiteral("기사메세지를 정상적으로 전송하였습니다."), kBoxInfo);
    close();
}

// Sends one message to the target in the Msg fields. resultText becomes "1" on success and
// otherwise the text to show, also when the input check fails. With single set the method shows
// the outcome and closes on success; without it the caller must do both, which lets a batch run
// without a box for each row.
void Tfrm_MSG02::proc_SendToOrg(QString& resultText, bool single) {
    const QString title = ed_title->text();
    const QString content = mm_content->toPlainText();
    const int input = proc_CheckInput(title, content);
    if (input != 0) {
        resultText = input == 1 ? kNoTitle : kNoContent;
        if (single)
            ShowMessageBox(resultText, kBoxInfo);
        return;
    }
    ProcCall call(QStringLiteral("SP_SYS_0214_V_20140325"));
    call.set(u"kind", QStringLiteral("5"))
        .set(u"targetKind", MsgTargetKind)
        .set(u"title", title)
        .set(u"content", content)
        .set(u"writerId", g_UserInfo.UserId)
        .set(u"hdCode", MsgHdCode)
        .set(u"brCode", MsgBrCode)
        .set(u"stCode", MsgStCode)
        .set(u"spare8", QString())
        .set(u"senderCode", MsgSenderCode)
        .set(u"flags", QStringLiteral("Y,"));
    call.pageSize(500).timeout(20000).dump(QStringLiteral("message_from_BrOrSt")).quiet();
    {
        // The block ends the busy cursor before a message box can open.
        const BusyCursor busy;
        resultText = outcomeText(RunProc(call), kOrgFailed, kMalformedReply);
    }
    if (!single)
        return;
    if (resultText == QLatin1String("1")) {
        ShowMessageBox(kOrgSent, kBoxInfo);
        close();
    } else {
        ShowMessageBox(resultText, kBoxError);
    }
}

// Sends the same text to each checked row in record order and stops at the first failure. The
// target fields are overwritten on the way and afterwards hold the last row tried.
void Tfrm_MSG02::proc_SendToChecked(const CheckedRowsSource& source, const QString& targetKind) {
    ListGridModel* model = source.model;
    if (model->recordCount() == 0)
        return;
    const bool branches = targetKind == QLatin1String("2");
    // The column numbers used below go through rawColumn(), so they are not positions in the model
    // itself.
    const auto raw = [model](int record, int column) {
        return model->value(record, model->rawColumn(column));
    };
    // Painting is off during the loop. A failure leaves it by break, not return, so that updates
    // are switched on again below.
    source.view->setUpdatesEnabled(false);
    QString failure;
    for (int record = 0; record < model->recordCount(); ++record) {
        if (!model->isChecked(record))
            continue;
        MsgTargetKind = targetKind;
        // The two lists place their codes differently: column 2 is the branch in the branch list
        // but the store in the store list, whose branch is column 0 and distributor column 70. A
        // branch target has no store of its own and gets the fixed code "S000000"; a store target
        // gets the fixed sender "B0000".
        MsgHdCode = raw(record, branches ? 0 : 70);
        MsgBrCode = raw(record, branches ? 2 : 0);
        MsgStCode = branches ? QStringLiteral("S000000") : raw(record, 2);
        MsgSenderCode = branches ? raw(record, 18) : QStringLiteral("B0000");
        QString result;
        proc_SendToOrg(result, false);
        if (result != QLatin1String("1")) {
            // The failing row and the rows after it stay checked for another try.
            failure = result;
            break;
        }
        // Unchecked only once the server took the message. With A, B and C checked and B failing,
        // A is unchecked and B and C stay, so the next press does not send to A twice.
        model->setChecked(record, false);
    }
    source.view->setUpdatesEnabled(true);
    // The dialog stays open with its text, ready for the rows still checked.
    if (!failure.isEmpty()) {
        ShowMessageBox(failure, kBoxInfo);
        return;
    }
    ShowMessageBox(kOrgSent, kBoxInfo);
    close();
}
