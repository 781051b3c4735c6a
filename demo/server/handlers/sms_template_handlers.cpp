// The SMS templates that the server sends on order events, per branch and per store: the
// customer templates (rows 01 to 07; a store has no row 06) and the store or branch templates
// (rows 21 to 26), each a switch and a text of at most 90 CP949 bytes. A store's row carries
// its two card alarms beside them. Every code a call names is checked against the user.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/schema.h"
#include "demo/server/sms_bytes.h"

namespace {

// Keeps one row of SMS switches and texts per branch and per store, with the same functions
// serving both tables. The Owner value picks the table, its key column and the wire field of the
// code, while column lists built from row numbers drive the CREATE TABLE, the SELECT and the
// upsert. A read or a write first passes scopeRefusal, and only then reaches the database.
// migrateSmsTemplates has to run before the handlers are called, because it creates both tables.
constexpr int kMemoBytes = 90;

enum class Owner { Branch, Store };

// The names from these three helpers go into the SQL as text, which works because they are fixed
// literals; codes and texts are bound as parameters instead.
QString table(Owner o) { return o == Owner::Branch ? QStringLiteral("branch_sms_templates") : QStringLiteral("store_sms_templates"); }
QString key(Owner o) { return o == Owner::Branch ? QStringLiteral("br_code") : QStringLiteral("st_code"); }
QString codeField(Owner o) { return o == Owner::Branch ? QStringLiteral("brCode") : QStringLiteral("stCode"); }

// Each row number gives its switch column and then its text column, padded to two digits: {1, 21}
// gives t01_yn, t01_msg, t21_yn, t21_msg.
QStringList pairColumns(const QList<int>& rows) {
    QStringList columns;
    for (int row : rows)
        columns << QStringLiteral("t%1_yn").arg(row, 2, 10, QLatin1Char('0'))
                << QStringLiteral("t%1_msg").arg(row, 2, 10, QLatin1Char('0'));
    return columns;
}

// The columns of each page in the order the reads and writes carry them.
QStringList customerColumns(Owner o) {
    // createTable builds from this list too, so the store table has no t06 columns at all and a
    // store query that named one would fail.
    if (o == Owner::Store)
        return pairColumns({1, 2, 3, 4, 5, 7});
    QStringList columns = pairColumns({1, 2, 3, 4, 5, 6});
    // Row 06 is the one row with a third column, so its time sits between the pairs of 06 and 07.
    columns << QStringLiteral("t06_time") << pairColumns({7});
    return columns;
}
QStringList senderColumns() { return pairColumns({21, 22, 23, 24, 25, 26}); }
// A branch's customer save sends row 06's send time last, after row 07.
QStringList customerWriteColumns(Owner o) {
    // The upsert names its columns, so this order need not match the table's.
    return o == Owner::Store ? customerColumns(o) : pairColumns({1, 2, 3, 4, 5, 6, 7}) << QStringLiteral("t06_time");
}

// A table column's name on the wire: t01_yn switch01, t01_msg memo01, t06_time sendTime06.
QString wireName(const QString& column) {
    // The two digits stay text, which keeps the padding: t07_msg becomes memo07. A name with
    // neither ending falls through to sendTime.
    const QString row = column.mid(1, 2);
    if (column.endsWith(QLatin1String("_yn")))
        return QStringLiteral("switch") + row;
    if (column.endsWith(QLatin1String("_msg")))
        return QStringLiteral("memo") + row;
    return QStringLiteral("sendTime") + row;
}

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// The owner the call names, when the session's user may use it.
std::optional<ProcReply> scopeRefusal(ProcContext& ctx, Owner o, const QString& code) {
    const bool store = ctx.scope.reach() == AccessScope::Reach::Stores;
    // This comes before the test for an empty code, so a store user who opens a branch page gets
    // this message whatever code was sent.
    if (o == Owner::Branch && store)
        return refused(QStringLiteral("가맹점 사용자는 지사 문자를 설정할 수 없습니다."));
    if (code.isEmpty())
        return refused(o == Owner::Branch ? QStringLiteral("지사코드가 없습니다.") : QStringLiteral("가맹점코드가 없습니다."));
    const bool allowed = o == Owner::Branch ? ctx.scope.mayUseBranch(code) : ctx.scope.mayUseStore(code);
    if (!allowed)
        return refused(o == Owner::Branch ? QStringLiteral("관할 지사가 아닙니다.") : QStringLiteral("관할 가맹점이 아닙니다."));
    return std::nullopt;
}

ProcReply readTemplates(ProcContext& ctx, Owner o) {
    const QString code = ctx.field(codeField(o)).trimmed();
    if (auto refusal = scopeRefusal(ctx, o, code))
        return *refusal;
    // Every column is selected under its wire name, the code first, then the customer rows, then
    // the sender rows.
    QStringList selected{QStringLiteral("t.%1 AS %2").arg(key(o), codeField(o))};
    for (const QString& c : customerColumns(o) + senderColumns())
        selected.append(QStringLiteral("t.%1 AS %2").arg(c, wireName(c)));
    QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", "));
    // The left join keeps a store that has no alarm row, and COALESCE then reports both of its
    // alarms as N.
    if (o == Owner::Store)
        sql += QStringLiteral(", COALESCE(a.approval_yn, 'N') AS cardApproval, COALESCE(a.cancel_yn, 'N') AS cardCancel "
                              "FROM store_sms_templates t "
                              "LEFT JOIN store_card_alarms a ON a.st_code = t.st_code WHERE t.st_code = ?");
    else
        sql += QStringLiteral(" FROM branch_sms_templates t WHERE t.br_code = ?");
    DbRows rows = ctx.namedRows(sql, {code});
    if (rows.isEmpty())
        rows.append({code}); // no templates yet: one column, which empties the page
    return ProcReply::rowsOf(rows);
}

// The (switch, memo) pairs of the columns after the code and, for a branch's customer page,
// the send time of row 06.
ProcReply writeTemplates(ProcContext& ctx, Owner o, const QStringList& columns) {
    const QString code = ctx.field(codeField(o)).trimmed();
    if (auto refusal = scopeRefusal(ctx, o, code))
        return *refusal;
    // values grows in step with columns, one entry for each. A text that is too long returns
    // before the upsert, so a save is stored whole or not at all.
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) {
        const QString value = ctx.field(wireName(columns.at(i)));
        // Only a trimmed Y switches a row on; an empty value or a lower-case y is stored as N. A
        // send time is reduced to one of two by its first characters: 16:30 becomes 16:00, while
        // 15:00 or an empty one becomes 14:00. Texts keep their outer spaces, and one of exactly
        // 90 bytes passes.
        if (columns.at(i).endsWith(QLatin1String("_yn")))
            values.append(value.trimmed() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
        else if (columns.at(i).endsWith(QLatin1String("_time")))
            values.append(value.trimmed().startsWith(QLatin1String("16")) ? QStringLiteral("16:00") : QStringLiteral("14:00"));
        else if (smsByteCount(value) > kMemoBytes)
            return refused(QStringLiteral("문자 내용은 90바이트를 넘을 수 없습니다."));
        else
            values.append(value);
    }
    // Only the listed columns are overwritten, so saving the customer page leaves the sender rows
    // as they were, and the reverse. A first save inserts the row and the table's defaults fill
    // the other page.
    QStringList updates;
    for (const QString& c : columns)
        updates.append(c + QStringLiteral(" = excluded.") + c);
    // ON CONFLICT needs the key column to be unique, which the PRIMARY KEY in createTable
    // provides. The marks are one for the code and one per column, in the order bound below.
    ctx.db.run(QStringLiteral("INSERT INTO %1(%2, %3) VALUES(?%4) ON CONFLICT(%2) DO UPDATE SET %5")
                   .arg(table(o), key(o), columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size()),
                        updates.join(QStringLiteral(", "))),
               QStringList{code} + values);
    return ProcReply::rowsOf({ctx.row().set(u"done", QStringLiteral("1")).take()});
}

// The defaults let seed and a first save name just some columns: an unnamed switch reads N, a time
// 14:00 and a text is empty.
void createTable(Db& db, Owner o) {
    QStringList defs{key(o) + QStringLiteral(" TEXT PRIMARY KEY")};
    for (const QString& c : customerColumns(o) + senderColumns())
        defs.append(c + (c.endsWith(QLatin1String("_yn")) ? QStringLiteral(" TEXT NOT NULL DEFAULT 'N'")
                         : c.endsWith(QLatin1String("_time")) ? QStringLiteral(" TEXT NOT NULL DEFAULT '14:00'")
                                                              : QStringLiteral(" TEXT NOT NULL DEFAULT ''")));
    db.exec(QStringLiteral("CREATE TABLE %1(%2)").arg(table(o), defs.join(QStringLiteral(", "))));
}

// Rows not set here, such as 03 and 22, take the table's defaults. arg(name) replaces %1 alone;
// marks such as %요금% have no digit after the percent sign and stay in the stored text.
void seed(Db& db, Owner o, const QString& code, const QString& name) {
    QStringList columns;
    QStringList values;
    auto set = [&](int row, bool on, const QString& text) {
        const QString n = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
        columns << QStringLiteral("t%1_yn").arg(n) << QStringLiteral("t%1_msg").arg(n);
        values << (on ? QStringLiteral("Y") : QStringLiteral("N")) << text;
    };
    set(1, true, QStringLiteral("[%1] %고객명%님 주문이 접수되었습니다. 요금 %요금%원").arg(name));
    set(2, true, QStringLiteral("[%1] %기사명% 기사님이 배차되었습니다. %기사연락처%").arg(name));
    set(4, false, QStringLiteral("[%1] 배달이 완료되었습니다. 마일리지 %마일리지%").arg(name));
    set(5, true, QStringLiteral("[%1] %고객명%님 주문이 취소되었습니다.").arg(name));
    set(21, o == Owner::Store, QStringLiteral("%당일순번%번 카드승인 %결제금액%원 %카드사%"));
    set(23, true, QStringLiteral("%당일순번%번 접수 %상품금액%원 %지불방식%"));
    set(25, false, QStringLiteral("%당일순번%번 완료 %기사명%"));
    db.run(QStringLiteral("INSERT INTO %1(%2, %3) VALUES(?%4)")
               .arg(table(o), key(o), columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
           QStringList{code} + values);
}

} // namespace

// Neither the CREATE TABLE nor the seed inserts allow for earlier data, so this expects a database
// without these tables. The tables must come first, as the seeds insert into them.
void migrateSmsTemplates(Db& db, const SeedOptions&) {
    createTable(db, Owner::Branch);
    createTable(db, Owner::Store);
    seed(db, Owner::Branch, demo_org::kBrGangnam, QStringLiteral("강남지사"));
    seed(db, Owner::Branch, demo_org::kBrSeocho, QStringLiteral("서초지사"));
    seed(db, Owner::Store, demo_org::kStore1, QStringLiteral("강남 한식당"));
}

// The rule asks for a login only; scopeRefusal decides per call which branch or store the user may
// touch. The two saves of an owner differ just in their column list.
void registerSmsTemplateHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0904_GET_BR_SMS_CFG"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return readTemplates(ctx, Owner::Branch); });
    registry.add(QStringLiteral("SP_CSC_0902_GET_ST_SMS_CFG"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return readTemplates(ctx, Owner::Store); });
    registry.add(QStringLiteral("SP_CSC_0903_PUT_BR_SMS_CFG"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return writeTemplates(ctx, Owner::Branch, customerWriteColumns(Owner::Branch)); });
    registry.add(QStringLiteral("SP_CSC_0901_PUT_ST_SMS_CFG"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return writeTemplates(ctx, Owner::Store, customerWriteColumns(Owner::Store)); });
    registry.add(QStringLiteral("SP_CSC_0906_PUT_BR_SMS_CFG_BR"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return writeTemplates(ctx, Owner::Branch, senderColumns()); });
    registry.add(QStringLiteral("SP_CSC_0905_PUT_ST_SMS_CFG_ST"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return writeTemplates(ctx, Owner::Store, senderColumns()); });
}
