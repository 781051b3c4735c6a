/*
 * Sends a text message, one request for each receiver. A caller names the kind of sending with
 * setSendFields, and btn_sendClick goes by it: proc_SendOne takes the number in ed_receiver,
 * proc_SendChecked the checked rows of the list that checkedRowsSource finds. Both return true
 * only when no request failed; the dialog then clears its send fields and closes, and otherwise
 * stays open with them. Templates are loaded at construction and saved when their box loses the
 * focus or by the save button.
 */
#include "customers/tfrm_sms01.h"

#include "core/files/util_library.h"
#include "core/grid/list_grid_model.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/checked_rows_source.h"
#include "core/ui/digit_keys.h"
#include "core/ui/plain_text_limit.h"
#include "core/ui/window_place.h"
#include "customers/sms_palette.h"
#include "customers/sms_reservation_boxes.h"
#include "customers/sms_templates.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTableView>

QPointer<Tfrm_SMS01> frm_SMS01;

namespace {

constexpr int kMessageLimit = 80;
constexpr int kTemplateLimit = 90;
const QString kProc = QStringLiteral("SP_SYS_0206_PUT_SMS_INFO");

// Works on its own copy, so the caller's text keeps its dashes: "010-1234-5678" gives
// "01012345678".
QString withoutDashes(QString text) {
    return text.remove(QLatin1Char('-'));
}

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both have to
// count.
bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The nine values of one request.
ProcCall smsRequest(const QString& reservation, const QString& receiver, const QString& sender,
                    const QString& message, const QString& storeFlag, const QString& orgCode) {
    ProcCall call(kProc);
    call.set(u"spare00", QStringLiteral("1"))
        .set(u"spare01", QStringLiteral("2"))
        .set(u"reservation", reservation)
        .set(u"receiver", receiver)
        .set(u"sender", sender)
        .set(u"message", message)
        .set(u"spare06", QStringLiteral("12"))
        .set(u"storeFlag", storeFlag)
        .set(u"orgCode", orgCode);
    call.pageSize(500).timeout(20000);
    return call;
}

} // namespace

Tfrm_SMS01::Tfrm_SMS01(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setFixedSize(719, 394);
    // prepareMessage fills this list with the recipients, but it is not shown to the user.
    ls_sms->hide();
    frm_SMS01 = this;

    LimitPlainTextLength(mm_message, kMessageLimit);
    for (QPlainTextEdit* box : templateBoxes()) {
        LimitPlainTextLength(box, kTemplateLimit);
        box->installEventFilter(this);
    }
    loadTemplates();
    pnl_special = new SmsPalette(this);
    // The palette also serves the template boxes, which have no counter, so only an insertion into
    // the message updates it.
    connect(pnl_special, &SmsPalette::inserted, this, [this](QPlainTextEdit* box) {
        if (box == mm_message)
            updateByteCount();
    });

    // eventFilter needs these boxes for F5 in the message, Enter in the two number boxes and the
    // key check of the reservation boxes.
    for (QWidget* box :
         std::initializer_list<QWidget*>{mm_message, ed_send, ed_receiver, dt_reserve, se_hour, se_minute})
        box->installEventFilter(this);
    GuardDigits(ed_send);
    GuardDigits(ed_receiver);
    SetupReservationBoxes(chk_reserve, dt_reserve, se_hour, se_minute);
    connect(mm_message, &QPlainTextEdit::textChanged, this, &Tfrm_SMS01::updateByteCount);
    const QList<QPushButton*> buttons = templateButtons();
    for (int i = 0; i < buttons.size(); ++i)
        connect(buttons.at(i), &QPushButton::clicked, this, [this, i] {
            mm_message->setPlainText(templateBoxes().at(i)->toPlainText());
            updateByteCount();
        });
    connect(btn_send, &QPushButton::clicked, this, &Tfrm_SMS01::btn_sendClick);
    connect(btn_special, &QPushButton::clicked, this, [this] { pnl_special->showFor(mm_message); });
    connect(btn_save, &QPushButton::clicked, this, &Tfrm_SMS01::btn_saveClick);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_SMS01::btn_closeClick);
    updateByteCount();
}

// The position is the store index for loading, saving and the focus-out save, and the index of the
// button in templateButtons. Keep the order of both lists; the names skip 4 and 8, so index 3 is
// mm_memo5.
QList<QPlainTextEdit*> Tfrm_SMS01::templateBoxes() const {
    return {mm_memo1, mm_memo2, mm_memo3, mm_memo5, mm_memo6, mm_memo7, mm_memo9, mm_memo10, mm_memo11};
}

QList<QPushButton*> Tfrm_SMS01::templateButtons() const {
    return {btn_memo1, btn_memo2, btn_memo3,  btn_memo5, btn_memo6,
            btn_memo7, btn_memo9, btn_memo10, btn_memo11};
}

// A new store for each use follows the current g_DatabasePath.
SmsTemplateStore Tfrm_SMS01::templateStore() const {
    return SmsTemplateStore(g_DatabasePath);
}

void Tfrm_SMS01::loadTemplates() {
    const SmsTemplateStore store = templateStore();
    const QList<QPlainTextEdit*> boxes = templateBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setPlainText(store.read(i));
}

void Tfrm_SMS01::btn_saveClick() {
    const SmsTemplateStore store = templateStore();
    const QList<QPlainTextEdit*> boxes = templateBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        store.write(i, boxes.at(i)->toPlainText());
}

// Call this before each sending: a successful one and the close button both empty these fields,
// and with an empty mode btn_sendClick sends nothing.
void Tfrm_SMS01::setSendFields(const QString& mode, const QString& storeFlag, const QString& orgCode) {
    SendMode = mode;
    SendStoreFlag = storeFlag;
    SendOrgCode = orgCode;
}

void Tfrm_SMS01::setReceiverVisible(bool visible) {
    cxLbRcv->setVisible(visible);
    ed_receiver->setVisible(visible);
}

// The sender is shown as given, dashes included; they are taken out only when a request is built.
void Tfrm_SMS01::prepareMessage(const QString& sender, const QStringList& recipients) {
    mm_message->clear();
    ed_send->setText(sender);
    ls_sms->clear();
    ls_sms->addItems(recipients);
}

void Tfrm_SMS01::setReceiver(const QString& number) { ed_receiver->setText(number); }

// The message starts empty at each showing, so text put into it beforehand is lost, while the
// sender and receiver set by the caller stay.
void Tfrm_SMS01::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    mm_message->clear();
    centreOnOwner(this);
    raise();
}

QString Tfrm_SMS01::messageText() const {
    return mm_message->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void Tfrm_SMS01::updateByteCount() {
    lb_byte->setText(QString::number(sms::sentByteCount(messageText())));
}

// Check valid before using the text of the result, as both send methods do. The date goes in as
// eight digits, year first.
sms::Reservation Tfrm_SMS01::reservation() const {
    return sms::reservationTime(chk_reserve->isChecked(),
                                dt_reserve->date().toString(QStringLiteral("yyyyMMdd")), se_hour->value(),
                                se_minute->value());
}

bool Tfrm_SMS01::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // For anything but a template box the index is -1: the cast gives null for other widgets,
        // and mm_message is not in the list. Returning false lets the box handle the loss of focus
        // as well.
        const int index = int(templateBoxes().indexOf(qobject_cast<QPlainTextEdit*>(watched)));
        if (index >= 0)
            templateStore().write(index, templateBoxes().at(index)->toPlainText());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F5) {
        auto* box = qobject_cast<QPlainTextEdit*>(watched);
        if (box) {
            pnl_special->showFor(box);
            return true;
        }
        return false;
    }
    // Taking the key matters here: passed on, Enter would reach QDialog, which can press its
    // default button.
    if (watched == ed_receiver && isEnter(key)) {
        ed_send->setFocus();
        return true;
    }
    if (watched == ed_send && isEnter(key)) {
        // The answer 0 sends; with another one the dialog stays as it was. The key is taken either
        // way.
        if (ShowMessageBox(QStringLiteral(" 전송 하시겠습니까?"), kBoxQuestion) == 0)
            btn_sendClick();
        return true;
    }
    // The filter returns true to block a key, hence the negation.
    if (watched == se_hour || watched == se_minute)
        return !digitKeyAllowed(key);
    // The date box also lets the dash through, as its separator.
    if (watched == dt_reserve)
        return key->text() != QLatin1String("-") && !digitKeyAllowed(key);
    return false;
}

// The checks run from the message to the sender, and the first that fails ends the click before a
// request is made. An unknown mode, or a list that is not open, leaves sent false, so the dialog
// stays open.
void Tfrm_SMS01::btn_sendClick() {
    if (messageText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("전송메세지를 입력하세요"), kBoxInfo);
        return;
    }
    // What goes out is what the counter counted: one-number sending trims the message first.
    const QString refusal =
        sms::messageRefusal(SendMode == QLatin1String("JON03_CUST") ? messageText().trimmed() : messageText());
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, kBoxInfo);
        return;
    }
    if (!CallNumericCheck(g_UtilLibPath, QStringLiteral("보내는이"), ed_send->text()))
        return;
    bool sent = false;
    // Kept outside the branches because the check-all box of the list is cleared only after the
    // sending has succeeded.
    std::optional<CheckedRowsSource> source;
    if (SendMode == QLatin1String("JON03_CUST")) {
        sent = proc_SendOne();
    } else if (SendMode == QLatin1String("CUT") || SendMode == QLatin1String("CMP_BR") ||
               SendMode == QLatin1String("CMP_ST") || SendMode == QLatin1String("WOR")) {
        source = checkedRowsSource(SendMode);
        // A list that is not open has no rows to send to.
        if (source)
            sent = proc_SendChecked(*source);
    }
    if (!sent)
        return;
    // Clearing the list's check-all box runs the list's own handler, which unchecks every row.
    if (source && source->checkAll)
        source->checkAll->setChecked(false);
    proc_SendReset();
    close();
}

bool Tfrm_SMS01::proc_SendOne() {
    const sms::Reservation reserve = reservation();
    if (!reserve.valid) {
        ShowMessageBox(QStringLiteral("예약날짜가 잘못되었습니다."), kBoxInfo);
        return false;
    }
    // Removing the dashes before the empty check means that a box holding only "--" is refused as
    // empty.
    const QString sender = withoutDashes(ed_send->text().trimmed());
    const QString message = messageText().trimmed();
    const QString receiver = withoutDashes(ed_receiver->text().trimmed());
    if (sender.isEmpty()) {
        ShowMessageBox(QStringLiteral("보내는이가 없습니다."), kBoxInfo);
        return false;
    }
    if (message.isEmpty()) {
        ShowMessageBox(QStringLiteral("보내는 내용이 없습니다."), kBoxInfo);
        return false;
    }
    if (receiver.isEmpty()) {
        ShowMessageBox(QStringLiteral("받는이가 없습니다."), kBoxInfo);
        return false;
    }
    // The store flag comes from the signed-in user here, while proc_SendChecked uses
    // SendStoreFlag; the organisation code is SendOrgCode in both.
    ProcCall call =
        smsRequest(reserve.text, receiver, sender, message,
                   g_UserInfo.storeUser() ? QStringLiteral("1") : QStringLiteral("0"), SendOrgCode);
    call.dump(QStringLiteral("cust_sms_send"))
        .malformedNotice(kMalformedReply, kBoxError)
        .refusalPrefix(QStringLiteral("SMS 전송을 실패했습니다.\r\n"))
        .refusalCategory(kBoxError);
    const ProcResult r = RunDeskProc(call);
    if (!r.sent)
        return false;
    // A reply without a page counts as a failure even if the request went out. A malformed one is
    // left out of this test because the call already carries a notice for it.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("문자전송에 실패하였습니다."), kBoxError);
        return false;
    }
    if (!r.ok)
        return false;
    ShowMessageBox(QStringLiteral("정상적으로 SMS를 보냈습니다."), kBoxError);
    return true;
}

// Sends the same message to each checked row with a mobile number, one request after another. One
// failure does not stop the rest; the outcome is told once at the end.
bool Tfrm_SMS01::proc_SendChecked(const CheckedRowsSource& source) {
    const sms::Reservation reserve = reservation();
    if (!reserve.valid) {
        ShowMessageBox(QStringLiteral("예약날짜가 잘못되었습니다."), kBoxInfo);
        return false;
    }
    const QString sender = withoutDashes(ed_send->text()).trimmed();
    const QString message = messageText();
    QString refusal;
    // The length is taken without dashes: 15 characters pass, 16 are refused.
    if (sender.size() >= 16)
        refusal = QStringLiteral("보내는이의 전화번호는 15자리까지 입니다.");
    else if (sender.isEmpty())
        refusal = QStringLiteral("보내는이가 없습니다.");
    else if (message.isEmpty())
        refusal = QStringLiteral("보내는 내용이 없습니다.");
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, kBoxInfo);
        return false;
    }
    ListGridModel* model = source.model;
    int tried = 0;
    int sent = 0;
    QStringList failed;
    {
        const BusyCursor busy;
        // Each row is unchecked in the loop below; with updates off the view is not repainted for
        // every one of them.
        source.view->setUpdatesEnabled(false);
        for (int record = 0; record < model->recordCount(); ++record) {
            if (!model->isChecked(record))
                continue;
            // The check goes before the number is examined, so a row that is skipped or fails ends
            // unchecked too. A second click therefore does not send again to those already
            // reached.
            model->setChecked(record, false);
            const QString number = withoutDashes(model->value(record, source.numberColumn));
            // Skipped rows do not count as tried: of 5 checked rows with 2 numbers that are not
            // mobile, tried ends at 3.
            if (!sms::isMobileNumber(number))
                continue;
            ++tried;
            ProcCall call = smsRequest(reserve.text, number, sender, message, SendStoreFlag, SendOrgCode);
            call.dump(QStringLiteral("form_list_send_sms")).quiet();
            const ProcResult r = RunProc(call);
            // A row counts as sent only if the request went out, the reply was good and it held at
            // least one page; otherwise its number goes into the report.
            if (r.sent && r.ok && r.pages > 0)
                ++sent;
            else
                failed.append(number);
        }
        source.view->setUpdatesEnabled(true);
    }
    if (tried == 0) {
        // Nothing went out: saying it was sent would hide that no row had a mobile number.
        ShowMessageBox(QStringLiteral("받는이가 없습니다."), kBoxInfo);
        return false;
    }
    // With 3 tried and 2 sent, the report below names the one failed number, and the false result
    // keeps the dialog open.
    if (tried == sent) {
        ShowMessageBox(QStringLiteral("정상적으로 SMS를 보냈습니다."), kBoxInfo);
        return true;
    }
    ShowMessageBox(sms::partialSendReport(tried, sent, sms::failedNumberList(failed)), kBoxInfo);
    return false;
}

// Runs after a successful sending and on the close button. The receiver box keeps its text; the
// message is cleared at the next showing.
void Tfrm_SMS01::proc_SendReset() {
    SendMode.clear();
    SendOrgCode.clear();
    SendStoreFlag.clear();
    ed_send->clear();
    chk_reserve->setChecked(false);
}

void Tfrm_SMS01::btn_closeClick() {
    proc_SendReset();
    close();
}
