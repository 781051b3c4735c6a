// A list of known rows for the list-window kit's tests: enough rows for several pages of
// either paging style, each value computed from its sequence number so a test can check
// every row it got without a table of its own.
#include "demo/server/handler_registry.h"

namespace {

constexpr int kFixtureRows = 1234;

QString kindOf(int seq) {
    static const char* const kinds[] = {"A", "B", "C"};
    return QString::fromLatin1(kinds[seq % 3]);
}

// The row of a sequence number, with the values received joined by "," as its echo.
QStringList fixtureRow(const ProcContext& ctx, int seq, const QString& echo) {
    return ctx.row()
        .set(u"seq", QString::number(seq))
        .set(u"name", QStringLiteral("항목%1").arg(seq, 4, 10, QLatin1Char('0')))
        .set(u"kind", kindOf(seq))
        .set(u"amount", QString::number(seq * 100))
        .set(u"count", QString::number(seq % 7))
        .set(u"date", QStringLiteral("202612%1").arg(seq % 28 + 1, 2, 10, QLatin1Char('0')))
        .set(u"tel", QStringLiteral("0101234%1").arg(seq, 4, 10, QLatin1Char('0')))
        .set(u"echo", echo)
        .take();
}

// Values: paging kind ("O" by offset, "S" after a sequence number, else every row), the offset
// or the last sequence number, the rows wanted, a kind ("" for all); the search text is only
// echoed, as every value is. The kind "X" is refused, so tests meet a refusal between good fetches.
ProcReply listFixture(ProcContext& ctx) {
    const QString paging = ctx.field(u"pagingKind").trimmed();
    const QString kind = ctx.field(u"kind").trimmed();
    if (kind == QLatin1String("X"))
        return ProcReply::fail(QStringLiteral("-9"), QStringLiteral("조회할 수 없는 구분입니다."));
    const int start = ctx.field(u"pageStart").trimmed().toInt();
    const int wanted =
        paging.isEmpty() ? kFixtureRows : qBound(1, ctx.field(u"rowsWanted").trimmed().toInt(), kFixtureRows);
    // What arrived, as it arrived: a test checks the order its values went out in.
    const QString echo = ctx.values.join(QLatin1Char(','));
    DbRows rows;
    int skipped = 0;
    for (int seq = 1; seq <= kFixtureRows && int(rows.size()) < wanted; ++seq) {
        if (!kind.isEmpty() && kindOf(seq) != kind)
            continue;
        if (paging == QLatin1String("S") && seq <= start)
            continue;
        if (paging == QLatin1String("O") && skipped++ < start)
            continue;
        rows.append(fixtureRow(ctx, seq, echo));
    }
    return ProcReply::rowsOf(rows);
}

} // namespace

void registerListFixtureHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_DEMO_LIST_FIXTURE"), AccessRule::loggedIn(), listFixture);
}
