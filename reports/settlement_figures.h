#pragma once
// How the settlement replies become grid rows: the reply dates, the amounts read as
// decimals, the store sales sums and the "기타" (other) column of both cash grids, which
// is what the settlement total leaves after the movements the grid shows on their own.
#include "core/grid/list_grid_model.h"
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>

namespace settle {

enum class Grid { StoreSell, BranchCash, StoreCash };

// "yyyymmdd" -> "yyyy-mm-dd"; shorter -> characters 1-4, "-", characters 5-6; longer -> "".
QString replyDate(const QString& text);
// "주문" / "배달" / "주문+배달" / "" from the order-agency and delivery-agency flags.
QString storeKind(const QString& orderFlag, const QString& deliveryFlag);

// The reply of a grid's queries (the daily and the monthly one answer alike).
const ProcSchema& replySchema(Grid grid);
// The declared columns of a grid; the reply row follows as hidden raw columns, so the
// distributor, branch and store codes are read back by the reply's column names.
ListGridSpec gridSpec(Grid grid);
// The declared values of reply row `reply` at running number `position`; empty for a row
// of fewer than two columns, which adds nothing. Amounts keep their decimals exactly; the
// grid shows them in whole won and its footers round only their totals.
QStringList makeRow(Grid grid, int position, const WireRow& reply);
// Declared column of "일시" in the cash grids.
int dateColumn(Grid grid);

} // namespace settle
