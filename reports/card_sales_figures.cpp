#include "reports/card_sales_figures.h"

#include <cmath>

namespace cardsales {

namespace {

constexpr int kReplyColumns = 7;

QString wholeAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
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
    spec.rawColumns = kReplyColumns;
    return spec;
}

QStringList depositRow(const QStringList& reply) {
    // Reply column 5 carries nothing the grid shows.
    return {reply.value(0), wholeAmount(reply.value(1)), wholeAmount(reply.value(2)), wholeAmount(reply.value(3)),
            wholeAmount(reply.value(4)), wholeAmount(reply.value(6))};
}

} // namespace cardsales
