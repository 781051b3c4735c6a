#include "customers/tfrm_msg01.h"

#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"
#include "customers/message_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

QPointer<Tfrm_MSG01> frm_MSG01;

namespace {

// A kind "5" message takes no reply.
const QString kNoReplyKind = QStringLiteral("5");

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
    frm_MSG01 = this;
}

void Tfrm_MSG01::insertMessage(const QStringList& columns) {
    QStringList record = columns.mid(0, ColumnCount);
    while (record.size() < ColumnCount)
        record.append(QString());
    QList<QStringList> records{record};
    for (int i = 0; i < messageModel->recordCount(); ++i)
        records.append(messageModel->record(i));
    messageModel->setRecords(std::move(records));
}

void Tfrm_MSG01::proc_MessageShow(int record) {
    if (record < 0 || record >= messageModel->recordCount())
        return;
    const auto value = [&](Column column) { return messageModel->value(record, column); };
    lblArticleNo->setText(QStringLiteral("No. ") + value(ArticleNo));
    edtTitle->setText(value(Title));
    edtWriter->setText(value(Writer));
    edtDate->setText(value(Date));
    memContent->setPlainText(MessageBodyText(value(Content)));
    const bool canReply = value(Kind) != kNoReplyKind;
    btnReply->setEnabled(canReply);
    btnReply->setToolTip(canReply ? value(ReplyLink) : QString());
    btnDetail->setToolTip(value(DetailLink));
    btnDetail->setEnabled(false);
    ShownArticleNo = value(ArticleNo);
}
