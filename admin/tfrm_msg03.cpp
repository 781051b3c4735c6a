/*
 * Lets the user edit a prepared title and content and pick a reason, then hands the three back
 * through getters. compose fills the form and blocks until it is closed; btnOKClick accepts only
 * when title, content and reason are all present. The editor works with LF line breaks, so CR LF
 * is converted on the way in and restored by content().
 */
#include "admin/tfrm_msg03.h"

#include "core/session/message_box.h"

namespace {
constexpr int kMaxContent = 2000;
}

TfrmMSG03::TfrmMSG03(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMSG03::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(MemoWriteContext, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = MemoWriteContext->toPlainText();
        // Setting the text fires textChanged again; that second pass finds 2000 characters, not
        // more, and stops.
        if (text.size() > kMaxContent)
            MemoWriteContext->setPlainText(text.left(kMaxContent));
    });
}

bool TfrmMSG03::compose(const QString& title, const QString& content) {
    EditTitle->setText(title);
    MemoWriteContext->setPlainText(QString(content).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    radReason1->setChecked(true);
    EditEtcReason->clear();
    // The dialog can be used again, so a reason from an earlier confirmation must not outlive a
    // cancel.
    reasonText_.clear();
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    return exec() == QDialog::Accepted;
}

QString TfrmMSG03::content() const {
    return MemoWriteContext->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString TfrmMSG03::reason() const {
    if (radReason6->isChecked())
        return EditEtcReason->text().trimmed();
    for (QRadioButton* r : {radReason1, radReason2, radReason3, radReason4, radReason5})
        if (r->isChecked())
            return r->text();
    return QString();
}

void TfrmMSG03::btnOKClick() {
    if (EditTitle->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("제목을 입력해야 합니다."), kBoxInfo);
        return;
    }
    if (MemoWriteContext->toPlainText().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("내용을 입력해야 합니다."), kBoxInfo);
        return;
    }
    const QString why = reason();
    // Empty when the sixth choice is ticked and its edit is blank or only spaces.
    if (why.isEmpty()) {
        ShowMessageBox(QStringLiteral("기타 사유에 이유를 입력해야 합니다."), kBoxInfo);
        return;
    }
    reasonText_ = QStringLiteral("사유 : ") + why;
    accept();
}
