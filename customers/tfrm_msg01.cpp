/*
 * Lists messages in a grid and shows the text of the one clicked. insertMessage() adds a record on
 * top, a click in the grid passes through eventFilter() to proc_MessageShow(), and that fills the
 * detail area from the record's visible and hidden columns. The link addresses are kept in the
 * tooltips of the reply and detail buttons, and btnDetailClick() reads its address back from
 * there. Removing works on the focused row of the list, which is separate from the message shown.
 */
#include "customers/tfrm_msg01.h"

#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "core/ui/grid_view.h"
#include "core/ui/mdi_child.h"
#include "core/ui/notice_window_host.h"
#include "core/ui/tfrm_web.h"
#include "core/ui/web_browser.h"
#include "core/ui/window_place.h"
#include "customers/message_text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

QPointer<Tfrm_MSG01> frm_MSG01;

namespace {

// Only a kind "5" message takes a reply, at its reply address.
const QString kReplyKind = QStringLiteral("5");

// The order must match the Column enum, whose values index these columns. The last four are hidden
// and only carry data for the detail area.
QList<GridColumn> messageColumns() {
    return {GridColumn::text(QStringLiteral("게시글번호"), 80), GridColumn::text(QStringLiteral("제목"), 300),
            GridColumn::text(QStringLiteral("작성자"), 90),     GridColumn::text(QStringLiteral("일자"), 120),
            GridColumn::hidden(QStringLiteral("내용")),         GridColumn::hidden(QStringLiteral("답글")),
            GridColumn::hidden(QStringLiteral("상세")),         GridColumn::hidden(QStringLiteral("구분"))};
}

} // namespace

Tfrm_MSG01::Tfrm_MSG01(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    messageModel = new GridModel(messageColumns(), this);
    setupGridView(cxGridMessage, messageModel);
    setFixedWidth(648);
    // A table view gets its mouse events on the viewport, so a filter on the view itself would
    // miss the clicks.
    cxGridMessage->viewport()->installEventFilter(this);
    connect(btnRemove, &QPushButton::clicked, this, &Tfrm_MSG01::btnRemoveClick);
    connect(btnReply, &QPushButton::clicked, this, &Tfrm_MSG01::btnReplyClick);
    connect(btnDetail, &QPushButton::clicked, this, &Tfrm_MSG01::btnDetailClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    frm_MSG01 = this;
}

void Tfrm_MSG01::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner(this);
}

// Only the detail area is emptied; the list and ShownArticleNo outlast the closing.
void Tfrm_MSG01::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    proc_DetailClear();
}

// Every button but the right one shows the row under the pointer. The event is passed on
// afterwards, so the grid still handles the click itself.
bool Tfrm_MSG01::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGridMessage->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = cxGridMessage->indexAt(mouse->position().toPoint());
        // The view's row is translated to a record number, because proc_MessageShow() and the
        // model's value() count records, not rows.
        if (mouse->button() != Qt::RightButton && index.isValid())
            proc_MessageShow(messageModel->recordOfRow(index.row()));
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the whole list with the new record in front: with three messages listed, the new one
// becomes record 0 and the old 0 to 2 become 1 to 3. Record numbers kept from before the call are
// therefore out of date. Article numbers are not compared, so a message inserted twice is listed
// twice.
void Tfrm_MSG01::insertMessage(const WireRow& message) {
    QStringList record(ColumnCount);
    record[ArticleNo] = message[u"msgNo"];
    record[Title] = message[u"title"];
    record[Writer] = message[u"writer"];
    record[Date] = message[u"postedAt"];
    record[Content] = message[u"content"];
    record[ReplyLink] = message[u"replyLink"];
    record[DetailLink] = message[u"detailLink"];
    record[Kind] = message[u"msgKind"];
    QList<QStringList> records{record};
    for (int i = 0; i < messageModel->recordCount(); ++i)
        records.append(messageModel->record(i));
    messageModel->setRecords(std::move(records));
}

// A record number outside the list is ignored and the detail area keeps what it shows.
void Tfrm_MSG01::proc_MessageShow(int record) {
    if (record < 0 || record >= messageModel->recordCount())
        return;
    const auto value = [&](Column column) { return messageModel->value(record, column); };
    lblArticleNo->setText(QStringLiteral("No. ") + value(ArticleNo));
    edtTitle->setText(value(Title));
    edtWriter->setText(value(Writer));
    edtDate->setText(value(Date));
    memContent->setPlainText(MessageBodyText(value(Content)));
    const bool canReply = value(Kind) == kReplyKind;
    btnReply->setEnabled(canReply);
    // A message that takes no reply clears the tooltip, so the address of the message shown before
    // does not linger.
    btnReply->setToolTip(canReply ? value(ReplyLink) : QString());
    btnDetail->setToolTip(value(DetailLink));
    btnDetail->setEnabled(false);
    ShownArticleNo = value(ArticleNo);
}

void Tfrm_MSG01::proc_DetailClear() {
    lblArticleNo->clear();
    edtTitle->clear();
    edtWriter->clear();
    edtDate->clear();
    memContent->clear();
}

// Gives -1 when the grid has no current row; callers test for that before they touch the model.
int Tfrm_MSG01::focusedRecord() const {
    const QModelIndex current = cxGridMessage->currentIndex();
    return current.isValid() ? messageModel->recordOfRow(current.row()) : -1;
}

bool Tfrm_MSG01::proc_ListRemove() {
    const int record = focusedRecord();
    if (record < 0)
        return false;
    messageModel->removeRecord(record);
    return true;
}

void Tfrm_MSG01::btnRemoveClick() {
    // Without a focused row the button does nothing, and no message box appears.
    if (focusedRecord() < 0)
        return;
    if (!proc_ListRemove())
        ShowMessageBox(QStringLiteral("확인메세지 전송에 실패하였습니다"), kBoxInfo);
}

namespace {

// The web window forward when it exists, else opened by the main window's notice button.
void bringWebWindowForward() {
    if (!frm_WEB) {
        // Without a host for the notice window nothing opens, and frm_WEB can still be null when
        // this returns.
        if (NoticeWindowHost* notice = host<NoticeWindowHost>())
            notice->showNoticeWindow();
        return;
    }
    bringWindowForward(frm_WEB.data());
}

} // namespace

// Unlike btnDetailClick(), this leaves the web window on the page it shows.
void Tfrm_MSG01::btnReplyClick() {
    bringWebWindowForward();
}

void Tfrm_MSG01::btnDetailClick() {
    bringWebWindowForward();
    // Tested again because the call above does not guarantee that the window exists.
    if (frm_WEB)
        LoadWebPage(frm_WEB->WebBrowser1, QUrl(btnDetail->toolTip()));
}
