#pragma once
// The store loans and the card-sales day detail without their windows: the grids' columns and
// the reading of reply rows into them, amounts kept in whole hundredths so that sums of ticked
// rows stay exact, the three texts of a loan request, and the more-rows paging of the two
// detail dialogs with their checks and the reading of their reply pages.
#include "core/grid/list_grid_model.h"
#include "core/link/request.h"

#include <QList>
#include <QString>
#include <QStringList>

// 1 "주문대행", 2 "배달대행", 3 "퀵서비스", 4 "주문+배달".
extern const QStringList g_ServiceKindNames;

namespace loans {

// The name of a service-kind code; an empty or non-numeric code counts as 1, a number outside
// 1 to 4 has no name and shows an empty cell.
QString serviceKindName(const QString& code);
// "순번": the order's number alone when its sub-number is "0", else both joined by "-".
QString orderNumberText(const QString& number, const QString& subNumber);

// A decimal text in whole hundredths (half away from zero), 0 when it is not a number.
qint64 hundredthsOf(const QString& text);
// Whole hundredths rounded to whole won, half away from zero.
qint64 wonOf(qint64 hundredths);
// "1234.50", the request's form; grouped: "1,234.50", the screens' ",0.00".
QString hundredthsText(qint64 hundredths, bool grouped = false);

// The replies the grids below read.
const ProcSchema& approvalSchema();     // the approvals of card sales
const ProcSchema& lendableSaleSchema(); // the sales a store may borrow on
const ProcSchema& loanDaySchema();      // the loans by card-sales day
const ProcSchema& loanDetailSchema();   // the loans one by one

// TfrmSEL22: the approvals behind one day of card sales.
ListGridSpec approvalGridSpec();
QStringList approvalRow(const WireRow& reply);

// TfrmLON's request page: the lendable card sales, ticked by the user. The store, log number,
// fee, loan amount and interest stay hidden in the reply row kept after the shown columns.
ListGridSpec requestGridSpec();
QStringList requestRow(const WireRow& reply);

// TfrmLON's history page: the loans by card-sales day.
ListGridSpec historyGridSpec();
QStringList historyRow(const WireRow& reply);

// TfrmLON02: the loans order by order.
ListGridSpec loanDetailGridSpec();
QStringList loanDetailRow(const WireRow& reply);

// The ticked rows of the request grid: the sum the loanable amount shows, and the three texts
// the request sends, every item followed by ",".
qint64 loanableHundredths(const ListGridModel& model);
struct LoanRequestTexts {
    QString logNos;
    QString fees;
    QString amounts;
    int count = 0;
};
LoanRequestTexts loanRequestTexts(const ListGridModel& model);

// The more-rows paging of the day detail and the loan detail. The message that stops a search
// ("" when none), from the grid's row count, the chosen store and the two date texts: a row
// count that is no whole number of pages before a missing store before a wrong date.
QString detailRefusal(int rowCount, const QString& store, const QString& fromText,
                      const QString& toText);

class DetailPaging {
public:
    // The offset to send for a search at the grid's row count: 0 and a restart when the
    // criteria changed since the last request or the count is 0, the count otherwise.
    struct Start {
        int offset = 0;
        bool restart = true;
    };
    Start begin(const QString& store, const QString& from, const QString& to, int rowCount);
    const QString& LastSearchKey() const { return lastSearchKey_; }

private:
    QString lastSearchKey_;
};

// The pages of one detail request, read with one message slot: an empty reply list, a page
// that does not parse or a refused page puts its text in the slot and the next page is read;
// a good page without a row ends the reading with noMoreRows; a row of at most one column
// ends its page.
struct DetailPages {
    bool sent = false;
    bool noMoreRows = false;
    Rows rows;
    QString collected;
};
DetailPages readDetailPages(const QStringList& pages, const ProcCall& call, const QString& noDataText);
DetailPages RunDetailProc(const ProcCall& call, const QString& noDataText);

// The pages of a request that writes: one slot, the empty-list text when no page came, a page
// that does not parse or is refused leaves its text, a good page the success text; the last
// page met wins.
struct GrantReply {
    bool sent = false;
    bool granted = false;
    QString slot;
};
GrantReply readGrantPages(const QStringList& pages, const ProcCall& call, const QString& noDataText,
                          const QString& successText);
GrantReply RunGrantProc(const ProcCall& call, const QString& noDataText, const QString& successText);

} // namespace loans
