#pragma once
// The SMS composer: one message from templates, symbols and insertion tags, expanded for the
// recipients of a bulk list (read from a spreadsheet on its second tab), with a per-branch
// count and cost, the PC's refusal list and the result tabs. It stores no SMS request: the
// SMS send dialog is the one writer of those.
#include "core/ui/feature_window.h"
#include "customers/sms_preview.h"
#include "ui_tfrm_sms.h"

#include <QPointer>
#include <QWidget>

class BulkSmsWizard;
class ListGrid;
class SmsPalette;
class SmsRefusalPage;
class SmsResultPages;

class TfrmSMS : public QWidget, public Ui::TfrmSMS, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSMS(QWidget* owner = nullptr);
    ~TfrmSMS() override;

    void branchSelectionRefresh() override { proc_BranchRefresh(); }
    // The two "소속" labels from the selected branch.
    void proc_BranchRefresh();

    // "미리보기".
    void btn_previewClick();
    // The recipients and their senders, as the spreadsheet tab hands them over.
    void setRecipients(const QList<sms::Recipient>& recipients, const QList<sms::SenderCount>& senders);
    const QList<sms::Recipient>& recipients() const { return recipients_; }
    const QList<sms::SendRow>& sendRows() const { return sendRows_; }
    const QList<sms::BranchRow>& branchRows() const { return branches_; }
    // The branch list from the sender list, its names from the main branch lists.
    void proc_BranchListRebuild();
    // The status panel's text.
    void setStatus(const QString& text);

    QList<QPlainTextEdit*> templateBoxes() const;
    QList<QPushButton*> templateButtons() const;
    // The message as the box holds it, its line breaks as CR LF.
    QString messageText() const;

    ListGrid* branchGrid() const { return branchGrid_; }
    ListGrid* messageGrid() const { return messageGrid_; }
    BulkSmsWizard* wizard() const { return wizard_; }
    SmsRefusalPage* refusalPage() const { return refusalPage_; }
    SmsResultPages* resultPages() const { return resultPages_; }
    SmsPalette* pnl_special = nullptr;

signals:
    // Every text the status panel takes, in turn, also the ones a long step replaces at once.
    void statusShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupComposer();
    void setupGrids();
    void toggleTag(const QString& tag, bool on);
    void updateByteCount();
    void saveTemplates() const;
    void showBranches();
    void showMessages();

    QList<sms::Recipient> recipients_;
    QList<sms::SenderCount> senders_;
    QList<sms::BranchRow> branches_;
    QList<sms::SendRow> sendRows_;
    ListGrid* branchGrid_ = nullptr;
    ListGrid* messageGrid_ = nullptr;
    BulkSmsWizard* wizard_ = nullptr;
    SmsRefusalPage* refusalPage_ = nullptr;
    SmsResultPages* resultPages_ = nullptr;
};

extern QPointer<TfrmSMS> frmSMS;
