// The store editor: registering and changing a store, its master's password, and the
// card-terminal request that goes to the head office as an article. What the user logged in
// on the connection may reach and which fields its rights let it change are decided here.
#include "demo/server/access_rules.h"
#include "demo/server/editor_columns.h"
#include "demo/server/demo_org.h"
#include "demo/server/number_holders.h"
#include "demo/server/org_message.h"
#include "demo/server/password_hash.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/user_admin_rules.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Turns the store editor's requests into SQL on the stores, users, articles and messages tables. A
// save runs its checks, then storeAssignments builds column and value pairs from kStoreFields, and
// registerStore or modifyStore joins them into one INSERT or UPDATE. registerStore stamps reg_by,
// and masterPassword relies on that stamp to find the store whose master is still to be created.
// The checks in each handler come before its writes, so a refusal made here leaves the database as
// it was. migrateStoreEditor must have run first, since it adds columns and the articles table
// used here.
ProcReply refuse(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Store column, the value of the register and modify requests that sets it (the status only
// in a change), and the right that guards a change (0: none beyond the store's scope).
struct StoreField {
    // The column name is put into the SQL as text, so it has to be a fixed literal; the value sent
    // under input is bound as a parameter.
    const char* column;
    const char* input;
    int right;
};

// Registration and change both read this table, so a new editable column is added here once. The
// order of the entries does not matter, because each value travels with its column name.
const std::vector<StoreField> kStoreFields = {
    {"name", "stName", 0},              {"biz_no", "bizNo", 0},              {"owner", "ceoName", 0},
    {"email", "email", 0},              {"mobile", "mobile", 0},             {"tel", "tel", 0},
    {"fax", "fax", 0},                  {"memo", "memo", 0},                 {"order_yn", "orderStore", 30302},
    {"delivery_yn", "deliveryStore", 30302}, {"days_off", "daysOff", 0},     {"hours", "hours", 0},
    {"map_x", "mapX", 0},               {"map_y", "mapY", 0},                {"use_yn", "status", 30310},
    {"addr_sido", "addrSido", 0},       {"addr_sigungu", "addrSigungu", 0},  {"addr_dong", "addrDong", 0},
    {"addr_ri", "addrRi", 0},           {"addr_bunji", "addrBunji", 0},      {"addr_road", "addrRoad", 0},
    {"addr_bldg", "addrBuilding", 0},   {"addr_place", "addrPlace", 0},      {"addr_detail", "addrDetail", 0},
    {"cancel_min", "cancelMinutes", 0}, {"cook_min", "cookMinutes", 0},      {"grade", "grade", 0},
    {"min_amount", "minOrderAmount", 0}, {"van_code", "vanCode", 30308},     {"terminal_id", "terminalId", 30309},
    {"fee_order_won", "orderFeeWon", 30303}, {"fee_order_pct", "orderFeePercent", 30303},
    {"fee_order_month", "orderFeeMonthly", 30303}, {"fee_dlv_won", "deliveryFeeWon", 30303},
    {"fee_dlv_pct", "deliveryFeePercent", 30303}, {"fee_dlv_month", "deliveryFeeMonthly", 30303},
    {"start_addr", "startAddress", 0},  {"order_settle", "orderSettleDay", 30303},
    {"dlv_settle", "deliverySettleDay", 30303}, {"pay_method", "payMethod", 30307}, {"tel050", "tel050", 0},
    {"open_yn", "orderOpen", 0},        {"auto_dlv", "autoDelivery", 0},     {"surcharge_yn", "surchargeUse", 0},
    {"surcharge_now", "surchargeNow", 0}, {"out_bank", "outBankCode", 0},    {"out_account", "outAccount", 0},
    {"out_owner", "outOwner", 0},       {"biz_con", "bizCondition", 0},      {"biz_type", "bizType", 0},
    {"resident_no", "residentNo", 0},   {"store_group", "storeGroup", 0},
    {"min_service_charge", "minServiceCharge", 0},
};
// The six items of the last value, each ended by ",".
const char* const kExtraColumns[] = {"biz_name", "order_limit", "deposit", "add_cook_min", "add_dlv_fee",
                                     "add_dlv_rate"};

// The memo comes escaped once more than the envelope escapes it; it is kept as typed.
QString unescapedOnce(QString text) {
    // The ampersand goes last so that only one layer comes off: &amp;lt; becomes &lt;, whereas
    // replacing &amp; first would turn it into a bare < sign.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Entry i of columns belongs to entry i of values. Add pairs through set, because the SQL takes
// its names from one list and its bound values from the other.
struct Assignments {
    QStringList columns;
    QStringList values;
    void set(const QString& column, const QString& value) {
        columns.append(column);
        values.append(value);
    }
};

// The columns a request sets, as its fields say; a change leaves a field whose right the user
// lacks, and a resident number that came back masked, as stored.
Assignments storeAssignments(ProcContext& ctx, bool change) {
    Assignments a;
    for (const StoreField& f : kStoreFields) {
        const QLatin1String input(f.input);
        // A field that the request's schema lacks is left out, not set to empty, so a change keeps
        // what is stored. Registration skips the rights of single fields; its handler rule has
        // already asked for right 30301.
        if (!ctx.schema().hasInput(input) || (change && f.right != 0 && !ctx.scope.hasMenu(f.right)))
            continue;
        QString value = ctx.field(input);
        const QString column = QString::fromLatin1(f.column);
        if (column == QLatin1String("memo"))
            value = unescapedOnce(value);
        // Only a change can skip a masked number, as registration has no stored one to keep.
        if (column == QLatin1String("resident_no") && change && value.contains(QLatin1Char('*')))
            continue;
        a.set(column, value);
    }
    // value(i) gives an empty string past the end of the list, so all six columns are set however
    // short the text is: "A,500," gives biz_name A, order_limit 500 and four empty columns.
    const QStringList extra = ctx.field(u"storeExtras").split(QLatin1Char(','));
    for (int i = 0; i < 6; ++i)
        a.set(QString::fromLatin1(kExtraColumns[i]), extra.value(i).trimmed());
    return a;
}

// Returns the message of the first rule that fails, or an empty string when the values pass.
QString valueRefusal(const ProcContext& ctx) {
    if (ctx.field(u"stName").trimmed().isEmpty())
        return QStringLiteral("가맹점명은 반드시 입력 해야합니다.");
    // Both flags have to be sent as exactly Y or N, even by a user who lacks the right to change
    // them; an empty flag is refused.
    for (const QString& flag : {ctx.field(u"orderStore"), ctx.field(u"deliveryStore")}) {
        if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
            return QStringLiteral("가맹점종류가 올바르지 않습니다.");
    }
    const QString days = ctx.field(u"daysOff");
    // The length test is needed beside the pattern, which would let a short or empty text through.
    // 0000011 passes; 000001 and 0000012 are refused.
    if (days.size() != 7 || days.contains(QRegularExpression(QStringLiteral("[^01]"))))
        return QStringLiteral("휴무일이 올바르지 않습니다.");
    return {};
}

// A 050 number is one store's: another store's save may not take it.
QString tel050HeldRefusal(Db& db, const QString& tel050, const QString& stCode) {
    // Dashes are removed on both sides, so 050-12-34 matches a stored 0501234. A store without
    // such a number is not compared, since any number of stores may have none.
    const QString digits = QString(tel050).remove(QLatin1Char('-')).trimmed();
    if (digits.isEmpty())
        return {};
    // A change leaves its own row out of the count, or saving a store with its number unchanged
    // would be refused. Registration passes an empty code, having no row of its own yet.
    const QString held = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM stores WHERE REPLACE(tel050, '-', '') = ? AND st_code <> ?"),
        {digits, stCode});
    return held == QLatin1String("0") ? QString() : QStringLiteral("다른 가맹점이 사용하는 050번호입니다.");
}

// A store does not take another's business number or telephone, nor a representative number
// of a branch or of another store; a change that keeps the store's own numbers passes as before.
QString numberHeldRefusal(ProcContext& ctx, const QString& stCode) {
    // On registration the empty code finds no row, so both stored numbers read as empty and any
    // number that was typed counts as changed and is looked up. A change looks up only the numbers
    // that differ from the stored ones.
    const QStringList stored =
        ctx.db.query(QStringLiteral("SELECT biz_no, tel FROM stores WHERE st_code = ?"), {stCode}).value(0);
    const QString bizNo = digitsOf(ctx.field(u"bizNo"));
    if (bizNo != digitsOf(stored.value(0)) && businessNumberHeld(ctx.db, bizNo, stCode))
        return QStringLiteral("다른 가맹점이 사용하는 사업자등록번호입니다.");
    const QString tel = digitsOf(ctx.field(u"tel"));
    if (tel != digitsOf(stored.value(1)) &&
        (storeTelephoneHeld(ctx.db, tel, stCode) || representativeNumberHeld(ctx.db, tel, stCode)))
        return QStringLiteral("다른 가맹점이나 지사가 사용하는 전화번호입니다.");
    return {};
}

// indexOf gives -1 for a column that was not assigned, and value(-1) gives an empty string, so a
// missing part becomes an empty part. The line is made from this request alone; stored parts are
// not read.
QString addressLine(const Assignments& a) {
    const auto assigned = [&a](const char* c) { return a.values.value(a.columns.indexOf(QString::fromLatin1(c))); };
    return editorAddressLine(assigned("addr_sido"), assigned("addr_sigungu"), assigned("addr_dong"),
                             assigned("addr_bunji"), assigned("addr_road"), assigned("addr_bldg"));
}

// The editor sends its numbers bare, whatever form it showed them in; a number whose digits did
// not change keeps the form it is stored in (with its dashes), so a save of other fields leaves
// it as it was.
const char* const kNumberColumns[] = {"biz_no", "mobile", "tel", "fax", "tel050", "out_account"};

// Drops a number's pair when its digits equal the stored ones: with 02-555-0100 stored and
// 025550100 sent, tel stays out of the UPDATE and keeps its dashes. A number cleared to empty
// differs from the stored one, so it is kept and erases it.
Assignments withoutUnchangedNumbers(Db& db, const QString& code, const Assignments& a) {
    Assignments kept;
    for (qsizetype i = 0; i < a.columns.size(); ++i) {
        const QString& column = a.columns.at(i);
        const bool number = std::any_of(std::begin(kNumberColumns), std::end(kNumberColumns),
                                        [&column](const char* c) { return column == QLatin1String(c); });
        if (number && digitsOf(a.values.at(i)) ==
                          digitsOf(db.scalar(QStringLiteral("SELECT %1 FROM stores WHERE st_code = ?").arg(column),
                                             {code})))
            continue;
        kept.set(column, a.values.at(i));
    }
    return kept;
}

ProcReply registerStore(ProcContext& ctx) {
    if (const QString r = valueRefusal(ctx); !r.isEmpty())
        return refuse(r);
    if (const QString r = tel050HeldRefusal(ctx.db, ctx.field(u"tel050"), QString()); !r.isEmpty())
        return refuse(r);
    if (const QString r = numberHeldRefusal(ctx, QString()); !r.isEmpty())
        return refuse(r);
    const QString br = ctx.field(u"brCode"), hd = ctx.field(u"hdCode");
    // The INSERT takes the distributor from the request, so the pair must exist in branches. A
    // branch code that does not exist ends here too, with the same message.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE br_code = ? AND hd_code = ?"), {br, hd}) ==
        QLatin1String("0"))
        return refuse(QStringLiteral("총판과 지사가 맞지 않습니다."));
    if (!ctx.scope.mayUseBranch(br))
        return refuse(QStringLiteral("관리할 수 없는 지사입니다."));
    // The new code is the highest one plus 1. In an empty table MAX is NULL and IFNULL supplies
    // 3000000, so the first store gets 3000001. The inner CAST makes the comparison numeric; as
    // text, 999 would rank above 1000.
    const QString code =
        ctx.db.scalar(QStringLiteral("SELECT CAST(IFNULL(MAX(CAST(st_code AS INTEGER)), 3000000) + 1 AS TEXT) "
                                     "FROM stores"));
    Assignments a = storeAssignments(ctx, false);
    // address is put together from the parts already in the list, so this has to follow
    // storeAssignments.
    a.set(QStringLiteral("address"), addressLine(a));
    // The status is sent only in a change, so a new store gets its use flag here.
    a.set(QStringLiteral("use_yn"), QStringLiteral("Y"));
    a.set(QStringLiteral("dlv_open_yn"), QStringLiteral("Y"));
    a.set(QStringLiteral("service_yn"), QStringLiteral("Y"));
    a.set(QStringLiteral("contract_date"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // masterlessRecord finds the store by this user id if its master still has to be created.
    a.set(QStringLiteral("reg_by"), ctx.scope.userId());
    // The three extra marks are for st_code, br_code and hd_code, which stand before the assigned
    // columns and are bound first.
    QStringList marks(a.columns.size() + 3, QStringLiteral("?"));
    ctx.db.run(QStringLiteral("INSERT INTO stores(st_code, br_code, hd_code, %1) VALUES(%2)")
                   .arg(a.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(","))),
               QStringList{code, br, hd} + a.values);
    return ProcReply::rowsOf({ctx.row().set(u"stCode", code).take()});
}

ProcReply modifyStore(ProcContext& ctx) {
    const QString code = ctx.field(u"stCode").trimmed();
    if (code.isEmpty() || !ctx.scope.mayUseStore(code))
        return refuse(QStringLiteral("수정할 수 없는 가맹점입니다."));
    if (const QString r = valueRefusal(ctx); !r.isEmpty())
        return refuse(r);
    if (const QString r = tel050HeldRefusal(ctx.db, ctx.field(u"tel050"), code); !r.isEmpty())
        return refuse(r);
    if (const QString r = numberHeldRefusal(ctx, code); !r.isEmpty())
        return refuse(r);
    // Passing true applies the field rights and the masked-number rule. The numbers were checked
    // above from the request's fields, so dropping unchanged ones here does not affect those
    // checks.
    Assignments a = withoutUnchangedNumbers(ctx.db, code, storeAssignments(ctx, true));
    const QString br = ctx.field(u"brCode");
    const QString stored = ctx.db.scalar(QStringLiteral("SELECT br_code FROM stores WHERE st_code = ?"), {code});
    // Moving a store takes scope at both ends: over the store, tested at the top, and over the new
    // branch, tested here. When the branch stays the same, neither code is written.
    if (br != stored) {
        if (!ctx.scope.mayUseBranch(br))
            return refuse(QStringLiteral("관리할 수 없는 지사입니다."));
        a.set(QStringLiteral("br_code"), br);
        // The distributor is read from the new branch's row, not from the request, which keeps the
        // store's two codes matched.
        a.set(QStringLiteral("hd_code"),
              ctx.db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {br}));
    }
    // Without the address parts in the request, addressLine would return a line of empty parts and
    // overwrite the stored address; addr_sido stands for the whole group.
    if (a.columns.contains(QStringLiteral("addr_sido")))
        a.set(QStringLiteral("address"), addressLine(a));
    // The list is not empty even if rights and unchanged numbers removed the rest, because
    // storeAssignments sets the six extra columns each time. The UPDATE needs at least one column
    // to be valid SQL.
    QStringList sets;
    for (const QString& c : a.columns)
        sets.append(c + QStringLiteral(" = ?"));
    // The values fill the SET marks in column order, and the store code comes last for the WHERE.
    ctx.db.run(QStringLiteral("UPDATE stores SET %1 WHERE st_code = ?").arg(sets.join(QStringLiteral(", "))),
               a.values + QStringList{code});
    return ProcReply::rowsOf({ctx.row().set(u"stCode", code).take()});
}

// A branch or store this operator registered whose master could not be registered: code,
// branch, distributor. Empty when there is none.
QStringList masterlessRecord(ProcContext& ctx, const QString& level) {
    // The highest code wins when several stores have no master; since registerStore counts codes
    // up, that is the latest one it created.
    if (level == QLatin1String("22"))
        return ctx.db.query(QStringLiteral("SELECT s.st_code, s.br_code, s.hd_code FROM stores s WHERE s.reg_by = ? AND "
                                           "NOT EXISTS (SELECT 1 FROM users u WHERE u.st_code = s.st_code AND "
                                           "u.level = 22) ORDER BY CAST(s.st_code AS INTEGER) DESC LIMIT 1"),
                            {ctx.scope.userId()})
            .value(0);
    // The empty first column keeps the branch at index 1 and the distributor at index 2, as in the
    // store query, so the caller uses the same indexes for both levels and a branch master gets an
    // empty st_code.
    return ctx.db.query(QStringLiteral("SELECT '', b.br_code, b.hd_code FROM branches b WHERE b.reg_by = ? AND "
                                       "NOT EXISTS (SELECT 1 FROM users u WHERE u.br_code = b.br_code AND "
                                       "u.level = 32) ORDER BY CAST(b.br_code AS INTEGER) DESC LIMIT 1"),
                        {ctx.scope.userId()})
        .value(0);
}

// A store or branch registered by this operator
// whose master could not be registered takes the master here, so the editor's second try
// succeeds. A master at or above the user's own level is the user's own account or no one's.
ProcReply masterPassword(ProcContext& ctx) {
    const QString id = ctx.field(u"userId").trimmed(), password = ctx.field(u"password"), level = ctx.field(u"level");
    // After this test the level is 22, a store's master, or 32, a branch's master, so the code
    // below may treat anything other than 22 as a branch.
    if (level != QLatin1String("22") && level != QLatin1String("32"))
        return refuse(QStringLiteral("MASTER 가 아닙니다."));
    if (password.trimmed().isEmpty())
        return refuse(QStringLiteral("비밀번호는 반드시 입력 해야합니다."));
    // Stands before the lookup of the account, so it holds for a new password and for a new master
    // alike.
    if (const QString r = user_admin::saveLevelRefusal(ctx.session.userType, level, user_admin::UserSave::FirstMaster); !r.isEmpty())
        return refuse(r);
    const QString refusal = QStringLiteral("비밀번호를 변경할 수 없는 사용자입니다.");
    const QStringList user = ctx.db.query(QStringLiteral("SELECT level, br_code, st_code FROM users WHERE user_id = ?"),
                                          {id})
                                 .value(0);
    if (!user.isEmpty()) {
        // The level sent must equal the stored one, because it decides which code is tested: a 22
        // account is judged by its store, a 32 account by its branch.
        const bool inScope = user.value(0) == level &&
                             (level == QLatin1String("22") ? ctx.scope.mayUseStore(user.value(2))
                                                           : ctx.scope.mayUseBranch(user.value(1)));
        // An empty result from userChange counts as leave to change the account. Scope and this
        // rule must both hold.
        const bool below = !access_rule::userChange(ctx.scope, id, user.value(0));
        if (!inScope || !below)
            return refuse(refusal);
        ctx.db.run(QStringLiteral("UPDATE users SET pw_hash = ? WHERE user_id = ?"), {hashPassword(password), id});
        return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()});
    }
    // Reached only for an id that is not in users, so from here on an account is created. That
    // takes the right to register a store, 30301 as in the registration rule, or 30101 for a
    // branch.
    const bool store = level == QLatin1String("22");
    if (!ctx.scope.hasMenu(store ? 30301 : 30101))
        return refuse(refusal);
    // The new master goes to the record found by reg_by, not to one named in the request. When
    // each store or branch this user registered has its master, the record is empty and the call
    // is refused.
    const QStringList record = masterlessRecord(ctx, level);
    if (record.isEmpty() || (store ? !ctx.scope.mayUseStore(record.value(0)) : !ctx.scope.mayUseBranch(record.value(1))))
        return refuse(refusal);
    const QString menuVer =
        ctx.db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'menu_version'"));
    // The new account copies the rights of the first account of its level by user id, so which
    // account serves as the pattern depends on the ids.
    const QString rights = ctx.db.scalar(
        QStringLiteral("SELECT rights FROM users WHERE level = ? ORDER BY user_id LIMIT 1"), {level});
    // The id is stored as the name as well. The record is read back to front because the columns
    // run distributor, branch, store.
    ctx.db.run(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, hd_code, br_code, st_code, menu_ver, "
                              "rights, use_yn, reg_date, reg_by) VALUES(?,?,?,?,?,?,?,?,?,'Y',?,?)"),
               {id, hashPassword(password), id, level, record.value(2), record.value(1), record.value(0), menuVer,
                rights, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                ctx.scope.userId()});
    // A store's master also gets its link in user_stores; a branch's master has no store to link.
    if (store)
        ctx.db.run(QStringLiteral("INSERT INTO user_stores VALUES(?, ?)"), {id, record.value(0)});
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()});
}

// A card-terminal request (kind "3", target "1") also goes to the message
// poll of every system user.
ProcReply postArticle(ProcContext& ctx) {
    const QString kind = ctx.field(u"kind"), target = ctx.field(u"targetKind"), title = ctx.field(u"title").trimmed(),
                  body = ctx.field(u"content");
    // Kind 5 leaves before the checks below, so the title, content and store tests do not apply to
    // it and no article is inserted here.
    if (kind == QLatin1String("5"))
        return postOrgMessage(ctx);
    if (title.isEmpty() || body.isEmpty())
        return refuse(QStringLiteral("제목과 내용은 반드시 입력 해야합니다."));
    const QString store = ctx.field(u"stCode").trimmed();
    // The store is optional: an article without one is accepted, and a named one must lie in the
    // user's scope.
    if (!store.isEmpty() && !ctx.scope.mayUseStore(store))
        return refuse(QStringLiteral("관리할 수 없는 가맹점입니다."));
    // The time is taken once, so an article and the messages made from it carry the same stamp.
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    const QString number = ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(article_no), 0) + 1 FROM articles"));
    // The INSERT names no columns, so these twelve values must follow the order of the CREATE
    // TABLE in migrateStoreEditor; a column added there has to be added here.
    ctx.db.run(QStringLiteral("INSERT INTO articles VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"),
               {number, kind, target, title, body, ctx.scope.userId(), ctx.field(u"hdCode"), ctx.field(u"brCode"), store,
                ctx.field(u"senderCode"), ctx.field(u"flags"), now});
    if (kind == QLatin1String("3") && target == QLatin1String("1")) {
        // An article keeps the writer's user id, whereas a message carries the writer's name, so
        // the name is looked up for the messages.
        const QString writer = ctx.db.scalar(QStringLiteral("SELECT name FROM users WHERE user_id = ?"),
                                             {ctx.scope.userId()});
        for (const QStringList& u : ctx.db.query(QStringLiteral("SELECT user_id FROM users WHERE level >= 70"))) {
            // The number is asked for again for each user, because the insert before it raised the
            // maximum: if 8 is the highest, two users get 9 and 10.
            const QString msg = ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(msg_no), 0) + 1 FROM messages"));
            ctx.db.run(QStringLiteral("INSERT INTO messages(msg_no, user_id, title, writer, posted_at, content, kind) "
                                      "VALUES(?,?,?,?,?,?,?)"),
                       {msg, u.value(0), title, writer, now, body, QStringLiteral("1")});
        }
    }
    return ProcReply::rowsOf({ctx.row().set(u"articleNo", number).take()});
}

} // namespace

void migrateStoreEditor(Db& db, const SeedOptions&) {
    // SQLite adds a NOT NULL column to an existing table only with a default that is not NULL,
    // hence the empty string. The loop has to run before the UPDATE below, which fills these
    // columns.
    for (const char* c : {"add_cook_min", "dlv_open_yn", "biz_name", "order_limit", "deposit", "add_dlv_fee",
                          "add_dlv_rate", "reg_by"})
        db.exec(QStringLiteral("ALTER TABLE stores ADD COLUMN %1 TEXT NOT NULL DEFAULT ''").arg(QLatin1String(c)));
    // Stores already in the table get starting values, with biz_name copied from name. store_group
    // depends on order_yn first: a store that takes no orders gets an empty group, one with
    // kind_code 00 gets 01, and one with 0305 keeps 0305.
    db.exec(QStringLiteral(
        "UPDATE stores SET add_cook_min = '10', dlv_open_yn = 'Y', biz_name = name, order_limit = '50000', "
        "deposit = '10000', add_dlv_fee = '500', add_dlv_rate = '5', reg_by = 'sys71';"
        // An order store's group is 마트 ("01") or the goods kinds it sells, two digits each.
        "UPDATE stores SET store_group = CASE WHEN order_yn <> 'Y' THEN '' WHEN kind_code IN ('', '00', '01') "
        "  THEN '01' ELSE kind_code END;"
        "CREATE TABLE articles(article_no INTEGER PRIMARY KEY, kind TEXT NOT NULL, target_kind TEXT NOT NULL, "
        "  title TEXT NOT NULL, body TEXT NOT NULL, writer TEXT NOT NULL, hd_code TEXT NOT NULL, br_code TEXT NOT "
        "  NULL, st_code TEXT NOT NULL, sender TEXT NOT NULL, flags TEXT NOT NULL, posted_at TEXT NOT NULL);"));
}

// Registration is tied to a menu right before its handler runs. The other three ask for a login
// only, because what they allow depends on the store, account or article in the call, which their
// handlers examine.
void registerStoreEditorHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0313_V_20140306"), AccessRule::menu(30301), registerStore);
    registry.add(QStringLiteral("SP_CSC_0315_V_20140306"), AccessRule::loggedIn(), modifyStore);
    registry.add(QStringLiteral("SP_CSC_0506_MOD_USR_PASS"), AccessRule::loggedIn(), masterPassword);
    registry.add(QStringLiteral("SP_SYS_0214_V_20140325"), AccessRule::loggedIn(), postArticle);
}
