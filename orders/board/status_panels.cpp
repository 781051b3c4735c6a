#include "orders/board/status_panels.h"

#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/ui/grid_view.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QTableView>

namespace {

GridModel* gridOf(QTableView* view, QList<GridColumn> columns) {
    auto* model = new GridModel(std::move(columns), view);
    setupGridView(view, model);
    return model;
}

} // namespace

BranchCallPanel::BranchCallPanel(QWidget* page) : QWidget(page) {
    setupUi(this);
    using C = GridColumn;
    brOrderModel =
        gridOf(cxSgBrOrder, {C::text(QStringLiteral("서비스종류")), C::text(QStringLiteral("지사명")),
                             C::money(QStringLiteral("접수")), C::money(QStringLiteral("완료")),
                             C::money(QStringLiteral("취소")), C::text(QStringLiteral("취소율"))});
}

// The branches' call counts come from a server request the client does not send yet; until
// it does, the panel stays empty.
void BranchCallPanel::loadPanel() {}

void BranchCallPanel::resetPanel(const QDate& businessDay) {
    cxBrDate->setDate(businessDay);
}

StoreCallPanel::StoreCallPanel(QWidget* page) : QWidget(page) {
    setupUi(this);
    // The code combo is the hidden twin of the name combo, one item for one.
    connect(cboStCallBrName, &QComboBox::currentIndexChanged, cboStCallBrCode, &QComboBox::setCurrentIndex);
    using C = GridColumn;
    stOrderModel =
        gridOf(cxSgStOrder, {C::text(QStringLiteral("서비스종류")), C::text(QStringLiteral("가맹점명")),
                             C::money(QStringLiteral("접수")), C::money(QStringLiteral("완료")),
                             C::money(QStringLiteral("취소")), C::text(QStringLiteral("취소율")),
                             C::text(QStringLiteral("월관리건수"))});
}

// The stores' call counts come from a server request the client does not send yet; until it
// does, the panel stays empty.
void StoreCallPanel::loadPanel() {}

void StoreCallPanel::resetPanel(const QDate& businessDay) {
    cxStDate->setDate(businessDay);
}

// One item per branch code, in the branch table's order.
void StoreCallPanel::reloadBranches() {
    cboStCallBrName->clear();
    cboStCallBrCode->clear();
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i) {
        const QString code = g_BranchList.text(i, BranchSchema::BrCode);
        if (cboStCallBrCode->findText(code) >= 0)
            continue;
        cboStCallBrName->addItem(g_BranchList.text(i, BranchSchema::BrName));
        cboStCallBrCode->addItem(code);
    }
    for (QComboBox* c : {cboStCallBrName, cboStCallBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
}

// A distributor or "all" row leaves the branch shown as it was.
void StoreCallPanel::branchSelected(const QString& brCode) {
    const int index = brCode.isEmpty() ? -1 : cboStCallBrCode->findText(brCode);
    if (index < 0)
        return;
    cboStCallBrName->setCurrentIndex(index);
    cboStCallBrCode->setCurrentIndex(index);
}
