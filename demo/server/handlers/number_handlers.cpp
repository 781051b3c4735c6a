// The representative numbers of branches and stores, the connection numbers of a store's 050
// number, and the pool of 050 numbers not yet given to a store. The number tables are the ones
// the start-up download reads: a row set to "N" leaves the download, a new one enters it.
#include "demo/server/access_rules.h"
#include "demo/server/number_holders.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/telephone_numbers.h"

#include <QRegularExpression>

namespace {

// Lists, adds and changes the telephone numbers of branches and stores through one set of
// functions, steered by a NumberTable that names the table, the owner column, the input field and
// the kinds allowed. A request first passes mayUse for its owner; a save then passes valueRefusal
// before anything is written, and answers with the row's tel_key. Input numbers are bare digits
// while stored ones go through telWithDashes, so comparisons strip the dashes. The two NumberTable
// constants also act as identities: functions compare their addresses, so pass them by reference
// and never as copies.
constexpr int kStoreNumberRight = 30304;
constexpr int kBranchNumberRight = 30102;
// The refusal text in valueRefusal spells out this limit too, so both change together.
constexpr int kMaxDigits = 15;

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

bool digitsOnly(const QString& text) {
    // Empty text matches as well. valueRefusal relies on that for the optional 050 number and
    // tests the representative number for emptiness itself.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    return digits.match(text).hasMatch();
}

// Where one kind of owner keeps its numbers.
struct NumberTable {
    // Table and column names cannot be bound as SQL values, so they are pasted into the
    // statements; they must stay constants of this code and never come from a call.
    QString table;
    QString ownerColumn;
    QString ownerInput; // the value that names the owner
    QStringList kinds;
    QString outOfScope;
};

// The kinds have two digits, the form into which migrateNumbers brings the older one-digit kinds
// of branch_tels.
const NumberTable kBranchNumbers{QStringLiteral("branch_tels"),
                                 QStringLiteral("br_code"),
                                 QStringLiteral("brCode"),
                                 {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                                 QStringLiteral("관리할 수 없는 지사입니다.")};
const NumberTable kStoreNumbers{QStringLiteral("store_tels"),
                                QStringLiteral("st_code"),
                                QStringLiteral("stCode"),
                                {QStringLiteral("01"), QStringLiteral("02")},
                                QStringLiteral("관리할 수 없는 가맹점입니다.")};

bool mayUse(const ProcContext& ctx, const NumberTable& t, const QString& owner) {
    // The two checks answer in opposite senses: a true result of branchNumbers means refusal,
    // hence the negation, while mayUseStore is true when the store is allowed.
    return &t == &kBranchNumbers ? !access_rule::branchNumbers(ctx.scope, owner) : ctx.scope.mayUseStore(owner);
}

// A number any branch or store holds, the row being changed aside.
bool numberHeld(ProcContext& ctx, const QString& digits, const NumberTable& changed, const QString& key) {
    // Both tables are searched, so a branch's number blocks a store's and the other way round.
    // use_yn is not looked at: a number set to "N" still counts as held.
    for (const NumberTable* t : {&kBranchNumbers, &kStoreNumbers}) {
        // tel_key is unique only within its table. Key 7 of the other table is another number, so
        // the exception applies to the changed table alone.
        const bool same = t == &changed;
        const QString held = ctx.db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE REPLACE(tel, '-', '') = ? %2")
                .arg(t->table, same ? QStringLiteral("AND tel_key <> ?") : QString()),
            same ? QStringList{digits, key} : QStringList{digits});
        if (held != QLatin1String("0"))
            return true;
    }
    return false;
}

// Values of both saves: owner, number, kind, the 050 number and the memo.
QString valueRefusal(ProcContext& ctx, const NumberTable& t, const QString& key) {
    const QString number = ctx.field(u"tel").trimmed(), tel050 = ctx.field(u"tel050").trimmed();
    // Dashes are refused here, not removed; the dashed form is made only when the row is written.
    if (number.isEmpty() || !digitsOnly(number))
        return QStringLiteral("대표번호는 숫자로 입력 해야합니다.");
    if (number.size() > kMaxDigits || tel050.size() > kMaxDigits || !digitsOnly(tel050))
        return QStringLiteral("번호는 15자리 이하의 숫자입니다.");
    // The kind is compared untrimmed, so " 01" is refused, and "03" passes for a branch but not
    // for a store.
    if (!t.kinds.contains(ctx.field(u"telKind")))
        return QStringLiteral("전화구분이 올바르지 않습니다.");
    if (numberHeld(ctx, number, t, key))
        return QStringLiteral("이미 등록되어 있는 번호입니다.");
    // A store's own telephone is its own representative number to give, no one else's.
    const QString store = &t == &kStoreNumbers ? ctx.field(t.ownerInput).trimmed() : QString();
    if (storeTelephoneHeld(ctx.db, number, store))
        return QStringLiteral("가맹점 전화번호로 사용중인 번호입니다.");
    return {};
}

ProcReply listNumbers(ProcContext& ctx, const NumberTable& t) {
    const QString owner = ctx.field(t.ownerInput).trimmed();
    if (!mayUse(ctx, t, owner))
        return refused(t.outOfScope);
    // Rows set to "N" are listed too, with their flag, so a client can see them and switch them
    // back on. spare03 is a constant that only fills its place in the reply.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral(
            "SELECT tel AS tel, kind AS telKind, reg_date AS regDate, '' AS spare03, use_yn AS useYn, "
            "tel050 AS tel050, memo AS memo, tel_key AS telKey FROM %1 WHERE %2 = ? "
            "ORDER BY tel050, tel_key")
            .arg(t.table, t.ownerColumn),
        {owner}));
}

// Values: owner, number, kind, user id, 050, memo.
ProcReply addNumber(ProcContext& ctx, const NumberTable& t) {
    const QString owner = ctx.field(t.ownerInput).trimmed();
    if (!mayUse(ctx, t, owner))
        return refused(t.outOfScope);
    if (const QString r = valueRefusal(ctx, t, QString()); !r.isEmpty())
        return refused(r);
    // Keys count per table from the highest one in use, and an empty table starts at 1.
    const QString key = ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(tel_key), 0) + 1 FROM %1").arg(t.table));
    const QString tel = telWithDashes(ctx.field(u"tel").trimmed());
    const QString kind = ctx.field(u"telKind");
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    const QString tel050 = ctx.field(u"tel050").trimmed(), memo = ctx.field(u"memo").trimmed();
    if (&t == &kBranchNumbers) {
        // MAX without GROUP BY yields one row even when the branch has no number yet, so its first
        // gets sort_no 1; after 1, 2 and 5 comes 6. The owner is bound twice, as a value and as
        // the filter.
        ctx.db.run(
            QStringLiteral("INSERT INTO branch_tels(br_code, tel, kind, sort_no, memo, reg_date, use_yn, "
                           "tel050, tel_key) SELECT ?, ?, ?, IFNULL(MAX(sort_no), 0) + 1, ?, ?, 'Y', ?, ? "
                           "FROM branch_tels WHERE br_code = ?"),
            {owner, tel, kind, memo, now, tel050, key, owner});
    } else {
        // The codes and the name are copied from the store's own row rather than taken from the
        // call. changeNumber does not refresh this copy.
        ctx.db.run(QStringLiteral(
                       "INSERT INTO store_tels(tel, kind, hd_code, br_code, st_code, name, memo, reg_date, "
                       "use_yn, tel050, tel_key) SELECT ?, ?, hd_code, br_code, st_code, name, ?, ?, 'Y', "
                       "?, ? FROM stores WHERE st_code = ?"),
                   {tel, kind, memo, now, tel050, key, owner});
    }
    return ProcReply::rowsOf({ctx.row().set(u"telKey", key).take()});
}

// Values: owner, number, kind, use flag, 050, memo, key. A deletion comes as a change to "N".
ProcReply changeNumber(ProcContext& ctx, const NumberTable& t) {
    const QString owner = ctx.field(t.ownerInput).trimmed(), key = ctx.field(u"telKey").trimmed();
    const QString use = ctx.field(u"useYn");
    if (!mayUse(ctx, t, owner))
        return refused(t.outOfScope);
    // mayUse has judged only the owner, so the key must be tied to that owner; otherwise a call
    // could name its own store with the key of another's row.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tel_key = ? AND %2 = ?").arg(t.table, t.ownerColumn),
                      {key, owner}) == QLatin1String("0"))
        return refused(QStringLiteral("변경할 번호 정보가 없습니다."));
    if (use != QLatin1String("Y") && use != QLatin1String("N"))
        return refused(QStringLiteral("사용유무가 올바르지 않습니다."));
    // Passing the key lets a row keep its own number. The check also runs for "N", so a deletion
    // must still send a valid number and kind.
    if (const QString r = valueRefusal(ctx, t, key); !r.isEmpty())
        return refused(r);
    // All five columns are overwritten, so a call has to send the unchanged values too; reg_date
    // is left as it was.
    ctx.db.run(
        QStringLiteral("UPDATE %1 SET tel = ?, kind = ?, use_yn = ?, tel050 = ?, memo = ? WHERE tel_key = ? "
                       "AND %2 = ?")
            .arg(t.table, t.ownerColumn),
        {telWithDashes(ctx.field(u"tel").trimmed()), ctx.field(u"telKind"), use,
         ctx.field(u"tel050").trimmed(), ctx.field(u"memo").trimmed(), key, owner});
    return ProcReply::rowsOf({ctx.row().set(u"telKey", key).take()});
}

// Value: search text. The pool's numbers that no store holds, those holding the text.
ProcReply free050Numbers(ProcContext& ctx) {
    // The pool holds bare digits, so dashes are taken out of the search text and of stores.tel050:
    // "1-0012" becomes "10012" and finds the seeded 05053010012.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral(
            "SELECT p.tel050 AS tel050 FROM tel050_pool p WHERE instr(p.tel050, ?) > 0 AND NOT EXISTS "
            "(SELECT 1 FROM stores s WHERE REPLACE(s.tel050, '-', '') = p.tel050) ORDER BY p.tel050"),
        {ctx.field(u"searchText").remove(QLatin1Char('-')).trimmed()}));
}

} // namespace

void migrateNumbers(Db& db, const SeedOptions&) {
    // SQLite needs a non-null default for each added NOT NULL column, and existing rows take it.
    // tel_key then comes from rowid, unique in its table, and addNumber counts on from there.
    // Kinds must be padded before the memos are set: "1" becomes "01" and gets 주문, while in the
    // reverse order every one-digit kind would fall to 퀵.
    db.exec(QStringLiteral(
        "ALTER TABLE branch_tels ADD COLUMN memo TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branch_tels ADD COLUMN reg_date TEXT NOT NULL DEFAULT '2014-01-02 09:00:00';"
        "ALTER TABLE branch_tels ADD COLUMN use_yn TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE branch_tels ADD COLUMN tel050 TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branch_tels ADD COLUMN tel_key INTEGER NOT NULL DEFAULT 0;"
        "UPDATE branch_tels SET tel_key = rowid, kind = '0' || kind WHERE length(kind) = 1;"
        "UPDATE branch_tels SET memo = CASE kind WHEN '01' THEN '주문' WHEN '02' THEN '배달' ELSE '퀵' END;"
        "ALTER TABLE store_tels ADD COLUMN reg_date TEXT NOT NULL DEFAULT '2014-01-02 09:00:00';"
        "ALTER TABLE store_tels ADD COLUMN use_yn TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE store_tels ADD COLUMN tel050 TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE store_tels ADD COLUMN tel_key INTEGER NOT NULL DEFAULT 0;"
        "UPDATE store_tels SET tel_key = rowid;"
        "CREATE INDEX store_tels_store ON store_tels(st_code);"
        "CREATE TABLE tel050_pool(tel050 TEXT PRIMARY KEY);"));
    // Forty numbers that no seeded store holds.
    for (int n = 0; n < 40; ++n)
        db.run(QStringLiteral("INSERT INTO tel050_pool VALUES(?)"),
               {QStringLiteral("0505301%1").arg(n, 4, 10, QLatin1Char('0'))});
}

void registerNumberHandlers(HandlerRegistry& registry) {
    // The lambdas fix the table for each procedure name, so a call cannot choose it. This list
    // asks only for a login, yet mayUse still checks the branch.
    registry.add(QStringLiteral("SP_CSC_0309_GET_BR_TEL_LIST"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return listNumbers(ctx, kBranchNumbers); });
    // The branch editor opens the numbers of a stored branch, which it changes with its right.
    registry.add(QStringLiteral("SP_CSC_0307_PUT_BR_TEL_INFO"), AccessRule::menu(kBranchNumberRight),
                 [](ProcContext& ctx) { return addNumber(ctx, kBranchNumbers); });
    registry.add(QStringLiteral("SP_CSC_0308_MOD_BR_TEL_INFO"), AccessRule::menu(kBranchNumberRight),
                 [](ProcContext& ctx) { return changeNumber(ctx, kBranchNumbers); });
    registry.add(QStringLiteral("SP_CSC_0318_GET_ST_TEL_LIST"), AccessRule::menu(kStoreNumberRight),
                 [](ProcContext& ctx) { return listNumbers(ctx, kStoreNumbers); });
    registry.add(QStringLiteral("SP_CSC_0316_PUT_ST_TEL_INFO"), AccessRule::menu(kStoreNumberRight),
                 [](ProcContext& ctx) { return addNumber(ctx, kStoreNumbers); });
    // Deletions come through here as well, as a change to "N", so they need the same right as an
    // edit.
    registry.add(QStringLiteral("SP_CSC_0317_MOD_ST_TEL_INFO"), AccessRule::menu(kStoreNumberRight),
                 [](ProcContext& ctx) { return changeNumber(ctx, kStoreNumbers); });
    registry.add(QStringLiteral("SP_CSC_0336_GET_050_LIST"), AccessRule::loggedIn(), free050Numbers);
}
