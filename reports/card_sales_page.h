#pragma once
// A store's card sales by day from the store-loan package, one row marked at a time, each
// row opening the day's detail: the settlement window's card-sales tab (the deposits of the
// card companies) and the loan window's history page (the loans taken on those sales).
#include "reports/card_detail_dialog.h"
#include "reports/store_day_panel.h"

#include <functional>

struct CardSalesDef {
    QString paneName;
    QString caption;
    StoreDayNames names;
    QString proc;
    QString dumpName;
    QString replyDumpName;
    QString noDataText;
    int toDayShift = 0;            // days added to the to-date sent
    int dayColumn = 0;             // declared column of the day a row's detail opens on
    bool explainRefusal = false;   // a request the link refused says so
    ListGridSpec grid;
    std::function<QStringList(const WireRow& reply)> readRow;
};

class CardSalesPage : public StoreDayPanel {
    Q_OBJECT
public:
    // The settlement window's tab and the loan window's history page.
    static CardSalesDef deposits();
    static CardSalesDef loanHistory();
    static ListPaneSpec paneSpec(const CardSalesDef& def);

    CardSalesPage(ListPane* pane, CardSalesDef def);

    // ButtonCardOKSearchClick.
    void search() override;
    // cxGridCardStoreUseListCellClick: one row marked at a time; the marked row stays so.
    void markRow(int record);
    int markedCardRow() const { return markedCardRow_; }
    // The day of a record, as received.
    QString dayOf(int record) const;
    // Where the day detail of a record (or -1) opens.
    DayDetailOrigin detailOrigin(int record) const;

signals:
    // The day detail, of a record or -1 for none focused.
    void dayDetailRequested(int record);

private:
    ProcCall searchCall() const;

    CardSalesDef def_;
    int markedCardRow_ = -1;
};
