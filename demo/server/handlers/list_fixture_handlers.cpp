// A list of known rows for the list-window kit's tests: enough rows for several pages of
// either paging style, each value computed from its sequence number so a test can check
// every row it got without a table of its own.
#include "demo/server/handler_registry.h"

namespace {

constexpr int kFixtureRows = 1234;

// Columns: sequence, name, kind, amount, count, date, telephone, the values received joined by ",".
QStringList fixtureRow(int seq, const QString& echo) {
    static const char* const kinds[] = {"A", "B", "C"};
    return {QString::number(seq),
            QStringLiteral("항목%1").arg(seq, 4, 10, QLatin1Char('0')),
            QString::fromLatin1(kinds[seq % 3]),
            QString::number(seq * 100),
            QString::number(seq % 7),
            QStringLiteral("202612%1").arg(seq % 28 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("0101234%1").arg(seq, 4, 10, QLatin1Char('0')),
            echo};
}

// Values: paging kind ("O" by offset, "S" after a sequence number, else every row), the offset
// or the last sequence number, the rows wanted, a kind ("" for all); further values are only
// echoed. The kind "X" is refused, so tests meet a refusal between good fetches.
ProcReply listFixture(ProcContext& ctx) {
    const QString paging = ctx.value(0).trimmed();
    const QString kind = ctx.value(3).trimmed();
    if (kind == QLatin1String("X"))
        return ProcReply::fail(QStringLiteral("-9"), QStringLiteral("조회할 수 없는 구분입니다."));
    const int start = ctx.value(1).trimmed().toInt();
    const int wanted = paging.isEmpty() ? kFixtureRows : qBound(1, ctx.value(2).trimmed().toInt(), kFixtureRows);
    const QString echo = ctx.values.join(QLatin1Char(','));
    DbRows rows;
    int skipped = 0;
    for (int seq = 1; seq <= kFixtureRows && int(rows.size()) < wanted; ++seq) {
        if (!kind.isEmpty() && fixtureRow(seq, QString()).at(2) != kind)
            continue;
        if (paging == QLatin1String("S") && seq <= start)
            continue;
        if (paging == QLatin1String("O") && skipped++ < start)
            continue;
        rows.append(fixtureRow(seq, echo));
    }
    return ProcReply::rowsOf(rows);
}

} // namespace

void registerListFixtureHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_DEMO_LIST_FIXTURE"), AccessRule::loggedIn(), listFixture);
}
