#pragma once
// The store loan window: loans against card sales not yet paid out, and their history. It
// stays for the rest of the program: closing it only minimises it.
#include "core/ui/list_window.h"

#include <QPointer>

class CardSalesPage;
class LoanRequestPage;
class QMenu;
class TfrmLON01;
class TfrmLON02;

class TfrmLON : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmLON(QWidget* owner = nullptr);

    void applyMenuRights() override;
    void reloadAfterResync() override;

    LoanRequestPage* requestPage() const { return request_; }
    CardSalesPage* historyPage() const { return history_; }
    QMenu* presetMenu() const { return presets_; }

    // "대출신청": the ticked sales into the request dialog, with the store's cash balance.
    void ButtonLoanRequestClick();
    // The store's cash balance as the server gives it; "" after a failure.
    QString proc_LoanStoreCash(const QString& hdCode, const QString& brCode, const QString& stCode);
    // The loan detail of a history record, or of the page's choice for -1.
    void ButtonLoanDetailClick(int record);

    // The dialogs once opened; null before.
    TfrmLON01* requestDialog() const;
    TfrmLON02* detailDialog() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reloadCombos();

    LoanRequestPage* request_ = nullptr;
    CardSalesPage* history_ = nullptr;
    QMenu* presets_ = nullptr;
    QPointer<TfrmLON01> requestDialog_;
    QPointer<TfrmLON02> detailDialog_;
    bool programClosing_ = false;
};

extern QPointer<TfrmLON> frmLON;
