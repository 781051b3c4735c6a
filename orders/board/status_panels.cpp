#include "orders/board/status_panels.h"

#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"

#include <QTableView>

namespace {

GridModel* gridOf(QTableView* view, QList<GridColumn> columns) {
    auto* model = new GridModel(std::move(columns), view);
    setupGridView(view, model);
    return model;
}

} // namespace

RiderStatusPanel::RiderStatusPanel(QWidget* page) : QWidget(page) {
    setupUi(this);
    using C = GridColumn;
    riderModel =
        gridOf(tvWkConnect, {C::text(QStringLiteral("기사명")), C::text(QStringLiteral("상태")),
                             C::money(QStringLiteral("완료건수")), C::money(QStringLiteral("배차건수")),
                             C::money(QStringLiteral("픽업건수")), C::money(QStringLiteral("기사캐쉬")),
                             C::money(QStringLiteral("잔액"))});
}

// The riders' state and counts come from a server request the client does not send yet;
// until it does, the panel stays empty rather than show rows nobody reported.
void RiderStatusPanel::loadPanel() {}
