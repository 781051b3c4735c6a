/*
 * Describes the daily card-sales detail to the shared CardDetailDialog, which does the searching
 * and showing; only the names, texts, call and grid are given here.
 */
#include "reports/tfrm_sel22.h"

namespace {

CardDetailDef dayDetailDef() {
    CardDetailDef d;
    d.objectName = QStringLiteral("frmSEL22");
    d.caption = QStringLiteral("카드매출 일별상세보기");
    d.heading = QStringLiteral("카드매출일별상세");
    // The control names are plain strings that the compiler cannot check against code looking the
    // controls up by name.
    d.branchName = QStringLiteral("ComboBrNameCardOkDayDetail");
    d.branchCode = QStringLiteral("ComboBrCodeCardOkDayDetail");
    d.storeName = QStringLiteral("EditCardOkDayDetailStoreName");
    d.storeCode = QStringLiteral("EditCardOkDayDetailStoreCode");
    d.storeFilter = QStringLiteral("EditCardOkDayDetail");
    d.storeFilterButton = QStringLiteral("ButtonCardOkDayDetailStoreSearch");
    d.storeList = QStringLiteral("cxGridCardOkDayDetailStoreList");
    d.grid = QStringLiteral("cxGridCardOkDayDetail");
    d.search = QStringLiteral("ButtonCardOkDayDetailSearch");
    d.more = QStringLiteral("ButtonCardOkDayDetailMoreSearch");
    d.close = QStringLiteral("ButtonClose");
    d.presets = QStringLiteral("cxButton1");
    d.proc = QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_DPST");
    d.dumpName = QStringLiteral("store_loan_breakdown_detail");
    d.noDataText = QStringLiteral("대출내역상세가 없거나 가져오는데 실패하였습니다.");
    // Columns and row reader belong together: a change to one needs the matching change in the
    // other.
    d.gridSpec = loans::approvalGridSpec();
    d.readRow = loans::approvalRow;
    return d;
}

} // namespace

TfrmSEL22::TfrmSEL22(QWidget* owner) : CardDetailDialog(dayDetailDef(), owner) {}
