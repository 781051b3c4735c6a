/*
 * Describes the deposit grid and turns a reply row into its texts; the values of depositRow must
 * stay in the column order of depositGridSpec, the mark column not counted.
 */
#include "reports/card_sales_figures.h"

#include <cmath>

namespace cardsales {

namespace {

QString wholeAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
    // Halves round away from zero: 1234.5 gives 1235 and -2.5 gives -3.
    return QString::number(qint64(std::llround(value)));
}

} // namespace

ListGridSpec depositGridSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {C::text(QStringLiteral("카드매출승인일자"), 110), C::money(QStringLiteral("카드승인금액"), 100),
                    C::money(QStringLiteral("가맹점수수료"), 100), C::money(QStringLiteral("카드승인금액입금예정액"), 150),
                    C::money(QStringLiteral("카드승인금액입금액"), 130),
                    C::money(QStringLiteral("카드승인금액미입금액"), 140)};
    // The raw width follows the declared reply, which has more columns than are shown.
    spec.rawColumns = int(procSchema(u"PKG_ZOD_03_LOAN.SP_GET_CARD_DPST_DAY").columns.size());
    return spec;
}

QStringList depositRow(const WireRow& reply) {
    // The count of approvals is not shown.
    return {reply[u"approvalDay"],           wholeAmount(reply[u"amount"]),     wholeAmount(reply[u"fee"]),
            wholeAmount(reply[u"dueAmount"]), wholeAmount(reply[u"paidAmount"]), wholeAmount(reply[u"unpaidAmount"])};
}

} // namespace cardsales
