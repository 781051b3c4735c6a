/*
 * Supplies the loan variant of the card detail dialog: the names, texts, procedure and grid go
 * into one definition, and CardDetailDialog does the work with it.
 */
#include "reports/tfrm_lon02.h"

namespace {

CardDetailDef loanDetailDef() {
    CardDetailDef d;
    d.objectName = QStringLiteral("frmLON02");
    d.caption = QStringLiteral("대출내역 상세보기");
    d.heading = QStringLiteral("대 출 내 역 상 세");
    d.branchName = QStringLiteral("ComboBrNameLoanDetail");
    d.branchCode = QStringLiteral("ComboBrCodeLoanDetail");
    d.storeName = QStringLiteral("EditLoanDetailStoreName");
    d.storeCode = QStringLiteral("EditLoanDetailStoreCode");
    d.storeFilter = QStringLiteral("EditLoanDetailSearch");
    d.storeFilterButton = QStringLiteral("ButtonLoanDetailStoreSearch");
    d.storeList = QStringLiteral("cxGridLoanDetailStoreList");
    d.grid = QStringLiteral("cxGridLoanDetail");
    d.search = QStringLiteral("ButtonLoanDetailSearch");
    d.more = QStringLiteral("ButtonLoanDetailMoreSearch");
    d.close = QStringLiteral("ButtonClose");
    d.presets = QStringLiteral("cxButton1");
    d.proc = QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN");
    d.dumpName = QStringLiteral("store_loan_breakdown_detail");
    d.noDataText = QStringLiteral("대출내역상세가 없거나 가져오는데 실패하였습니다.");
    d.explainRefusal = true;
    // The grid's columns and the function that reads a server row into them belong together; a
    // change to the columns of one has to be matched in the other.
    d.gridSpec = loans::loanDetailGridSpec();
    d.readRow = loans::loanDetailRow;
    return d;
}

} // namespace

// The definition comes from a free function because it is needed before any part of this object
// exists.
TfrmLON02::TfrmLON02(QWidget* owner) : CardDetailDialog(loanDetailDef(), owner) {}
