/*
 * Composes one text message and previews it for a bulk list of recipients. setRecipients only
 * stores the two lists; the preview click rebuilds the branch rows from the senders, has
 * sms::buildPreview expand the message, and fills both grids from the rows that come back. The
 * template boxes are filled from the store under g_DatabasePath when the window is built and
 * written back when it closes.
 */
#include "customers/tfrm_sms.h"

#include "core/link/server_link.h"
#include "core/session/main_lists.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "core/ui/plain_text_limit.h"
#include "customers/bulk_sms_wizard.h"
#include "customers/sms_palette.h"
#include "customers/sms_reservation_boxes.h"
#include "customers/sms_refusal_page.h"
#include "customers/sms_result_pages.h"
#include "customers/sms_rules.h"
#include "customers/sms_templates.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTableView>

QPointer<TfrmSMS> frmSMS;

namespace {

// Bounds the rows of the message grid, not the preview itself: with 250 prepared messages the grid
// shows 20, while sendRows_ holds 250 and ed_after reads 250.
constexpr int kShownMessages = 20;
const QString kNameTag = QStringLiteral("<$고객명$>");
const QString kBranchTag = QStringLiteral("<$지사명$>");
const QString kNumberTag = QStringLiteral("<$대표번호$>");
// Stands in the sender box while direct entry is off. The preview passes it on in senderBox as
// well, so directSender has to tell whether that text is a typed number.
const QString kAutoSender = QStringLiteral("자동삽입");

// showBranches hands over its values in this column order, with the branch code as the one raw
// value behind them; change both together.
ListGridSpec branchGridSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("지사"), 120),
                    ListColumn::money(QStringLiteral("지사별전송건수"), 100),
                    ListColumn::money(QStringLiteral("SMS캐쉬"), 100).inUnit(sms::kWonUnit),
                    ListColumn::money(QStringLiteral("전송후캐쉬"), 100).inUnit(sms::kWonUnit),
                    ListColumn::text(QStringLiteral("비고"), 60)};
    spec.rawColumns = 1; // the branch code
    return spec;
}

ListGridSpec messageGridSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("발신(대표)번호"), 110),
                    ListColumn::text(QStringLiteral("수신(고객)번호"), 110), ListColumn::text(QStringLiteral("메세지"), 500)};
    return spec;
}

} // namespace

TfrmSMS::TfrmSMS(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closing deletes the window. frmSMS is a QPointer and turns null by itself then, so test it
    // before each use.
    setAttribute(Qt::WA_DeleteOnClose);
    frmSMS = this;
    // This window reads no paged reply that would need the link's page hook.
    if (dm)
        dm->OnReplyPage = [](const QString&, const QString&) {};
    lblAdPrice->setText(QStringLiteral("(광고 SMS는 건당 %1원 (VAT포함))").arg(sms::kAdvertisingPrice));
    setupGrids();
    setupComposer();
    resultPages_ = new SmsResultPages(*this);
    refusalPage_ = new SmsRefusalPage(*this);
    wizard_ = new BulkSmsWizard(*this);
    proc_BranchRefresh();
    refusalPage_->load();
}

TfrmSMS::~TfrmSMS() = default;

void TfrmSMS::setupGrids() {
    branchGrid_ = new ListGrid(grd_branch, branchGridSpec());
    messageGrid_ = new ListGrid(grd_message, messageGridSpec());
}

void TfrmSMS::setupComposer() {
    const SmsTemplateStore store(g_DatabasePath);
    const QList<QPlainTextEdit*> boxes = templateBoxes();
    const QList<QPushButton*> buttons = templateButtons();
    // The index ties box, button and stored text together: 3 means mm_memo5, btn_memo5 and store
    // entry 3, because the names skip 4 and 8.
    for (int i = 0; i < boxes.size(); ++i) {
        LimitPlainTextLength(boxes.at(i), sms::kMessageBytes);
        boxes.at(i)->setPlainText(store.read(i));
        // The box is read at the click, so an edit not yet written to the store is used too.
        connect(buttons.at(i), &QPushButton::clicked, this,
                [this, i] { mm_message->setPlainText(templateBoxes().at(i)->toPlainText()); });
    }
    for (QWidget* box : std::initializer_list<QWidget*>{mm_message, mm_memo10, mm_memo11})
        box->installEventFilter(this);
    LimitPlainTextLength(mm_message, sms::kMessageBytes);
    mm_message->clear();
    connect(mm_message, &QPlainTextEdit::textChanged, this, &TfrmSMS::updateByteCount);
    pnl_special = new SmsPalette(this);
    connect(btn_special, &QPushButton::clicked, this, [this] { pnl_special->showFor(mm_message); });

    connect(chk_name, &QCheckBox::toggled, this, [this](bool on) { toggleTag(kNameTag, on); });
    connect(chk_branch, &QCheckBox::toggled, this, [this](bool on) { toggleTag(kBranchTag, on); });
    connect(chk_number, &QCheckBox::toggled, this, [this](bool on) { toggleTag(kNumberTag, on); });

    SetupReservationBoxes(chk_reserve, dt_reserve, se_hour, se_minute);
    ed_send->setText(kAutoSender);
    ed_send->setEnabled(false);
    // Switching direct entry on empties the box for a number; switching it off drops what was
    // typed and puts the placeholder back.
    connect(chk_direct, &QCheckBox::toggled, this, [this](bool on) {
        ed_send->setText(on ? QString() : kAutoSender);
        ed_send->setEnabled(on);
    });
    connect(btn_preview, &QPushButton::clicked, this, &TfrmSMS::btn_previewClick);
    // The box was cleared before its signal was connected, so the first count is set by hand.
    updateByteCount();
}

// The position in this list is the store index. Moving an entry would show a stored text in
// another box and save it under another index.
QList<QPlainTextEdit*> TfrmSMS::templateBoxes() const {
    return {mm_memo1, mm_memo2, mm_memo3, mm_memo5, mm_memo6, mm_memo7, mm_memo9, mm_memo10, mm_memo11};
}

QList<QPushButton*> TfrmSMS::templateButtons() const {
    return {btn_memo1, btn_memo2, btn_memo3, btn_memo5, btn_memo6, btn_memo7, btn_memo9, btn_memo10, btn_memo11};
}

// Each line break grows from one character to two, and the counter and the preview both work on
// this form: "ab", a break and "cd" are 5 characters in the box and 6 here.
QString TfrmSMS::messageText() const {
    return mm_message->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The counter follows every change of the message, so it never lags a key behind.
void TfrmSMS::updateByteCount() {
    lb_byte->setText(QString::number(sms::sentByteCount(messageText())));
}

// Unchecking removes every occurrence of the tag, also one typed by hand. Checking inserts it at
// the cursor, replacing a selection, and then moves the cursor to the end of the message.
void TfrmSMS::toggleTag(const QString& tag, bool on) {
    if (!on) {
        mm_message->setPlainText(mm_message->toPlainText().remove(tag));
        return;
    }
    QTextCursor cursor = mm_message->textCursor();
    cursor.insertText(tag);
    cursor.movePosition(QTextCursor::End);
    mm_message->setTextCursor(cursor);
}

void TfrmSMS::proc_BranchRefresh() {
    // With no branch chosen the window works over every branch of the user: "[] - []" said nothing.
    const bool chosen = !g_SelBrNo.HdCode.isEmpty() || !g_SelBrNo.BrCode.isEmpty();
    const QString text = chosen ? QLatin1Char('[') + g_SelBrNo.HdCode + QStringLiteral("] - [") + g_SelBrNo.BrCode +
                                      QLatin1Char(']') + g_SelBrNo.BrName
                                : QStringLiteral("전체");
    lblOrg1->setText(text);
    lblOrg2->setText(text);
}

void TfrmSMS::setStatus(const QString& text) {
    sb_status->setText(text);
    emit statusShown(text);
}

// Leaves the grids as they are. The new senders show up at the next proc_BranchListRebuild, which
// a preview runs itself.
void TfrmSMS::setRecipients(const QList<sms::Recipient>& recipients, const QList<sms::SenderCount>& senders) {
    recipients_ = recipients;
    senders_ = senders;
}

void TfrmSMS::proc_BranchListRebuild() {
    // The rows are built anew, which drops the figures an earlier preview put into them.
    branches_ = sms::branchRowsOf(senders_, g_MainBranchCodes, g_MainBranchNames);
    showBranches();
}

void TfrmSMS::btn_previewClick() {
    // Trimming makes a message of nothing but spaces and line breaks count as empty.
    if (mm_message->toPlainText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("작성한 메세지가 없습니다."), kBoxInfo);
        mm_message->setFocus();
        return;
    }
    btn_preview->setEnabled(false);
    try {
        // Emptied before the steps that can throw, so a failed preview leaves no rows of an
        // earlier message behind.
        sendRows_.clear();
        proc_BranchListRebuild();
        // This total is taken before buildPreview leaves anyone out; ed_after later shows how many
        // rows remain.
        ed_before->setText(QString::number(sms::countOf(branches_)));
        sms::PreviewInput input;
        input.message = messageText();
        input.recipients = recipients_;
        input.directSender = chk_direct->isChecked();
        input.senderBox = ed_send->text();
        // Loaded at each preview, so a refusal stored since the last one counts.
        input.refusals = sms::loadRefusalLists(g_DatabasePath, g_AdRefusalFlag == 1);
        // The maximum is at least 1 because Qt turns a bar with the range 0 to 0 into an endless
        // busy indicator, which an empty recipient list would cause.
        pb_preview->setRange(0, int(qMax<qsizetype>(1, recipients_.size())));
        const sms::PreviewResult result = sms::buildPreview(input, branches_);
        pb_preview->setValue(pb_preview->maximum());
        sendRows_ = result.rows;
        branches_ = result.branches;
        // Every recipient left out is told, as the spreadsheet tab tells the rows it drops.
        setStatus(sms::droppedRecipientsText(result.dropped));
        showBranches();
        showMessages();
        ed_after->setText(QString::number(sendRows_.size()));
        btn_send->setEnabled(true);
        pg_list->setCurrentWidget(tabMessages);
    } catch (const std::exception&) {
        // Grid and file failures end the preview without a box; the button works again.
    }
    btn_preview->setEnabled(true);
}

void TfrmSMS::showBranches() {
    QList<QStringList> records;
    // The cash after sending appears only beside a note; a row without one gets a blank cell, not
    // a 0.
    for (const sms::BranchRow& b : branches_)
        records.append(branchGrid_->model()->makeRecord(
            {b.name, QString::number(b.count), b.cash, b.note.isEmpty() ? QString() : QString::number(b.cashAfter), b.note},
            {b.code}));
    branchGrid_->model()->setRecords(records);
}

void TfrmSMS::showMessages() {
    QList<QStringList> records;
    for (const sms::SendRow& row : sendRows_.mid(0, kShownMessages))
        records.append(messageGrid_->model()->makeRecord({row.sender, row.customerNumber, sms::shownMessage(row.message)}));
    messageGrid_->model()->setRecords(records);
}

void TfrmSMS::saveTemplates() const {
    const SmsTemplateStore store(g_DatabasePath);
    const QList<QPlainTextEdit*> boxes = templateBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        store.write(i, boxes.at(i)->toPlainText());
}

// The boxes go with the window once the close is accepted, so their texts are written first.
void TfrmSMS::closeEvent(QCloseEvent* event) {
    saveTemplates();
    QWidget::closeEvent(event);
}

// F5 in a watched text box opens the symbol palette for that box. Returning true keeps the key
// from the box; other keys and events take the normal way.
bool TfrmSMS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched)) {
            pnl_special->showFor(box);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
