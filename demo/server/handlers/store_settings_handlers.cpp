// Store settings over many stores: the brand templates and the copy of a store's tables to
// another, one setting written to a list of stores, the bulk reception settings of a branch
// with their notice, and a store user's own open or rest switch. Every store and branch a call
// names is checked against the connection's user, whatever codes and ids the call carries, and a
// setting over many stores needs the right the store editor asks for the same column.
#include "demo/server/access_scope.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

// The brand whose template stores every administrator may copy from.
const QString kBrandHd = QStringLiteral("H0001");
// The branch row that migrateStoreSettings adds under kBrandHd to hold the template stores.
const QString kBrandBr = QStringLiteral("B0096");
// Passed as the menu rule where copySettings is registered, so the handler body does not test this
// right itself.
constexpr int kCopyRight = 30311;
// Upper bound for the fee amounts, and also for the extra minutes that delayChange accepts.
constexpr int kMaxAmount = 999999;

// The failure reply of these handlers: code "-1" with a message in Korean. It is returned before
// the first write of a call, so a refused call leaves the tables as they were.
ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }
// Success for a handler with no data to return: one row whose result is "1". bulkNotice answers
// with its article number instead.
ProcReply done(const ProcContext& ctx) { return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()}); }

// True for a user whose reach is stores. The bulk handlers refuse such a user outright, while
// storeWorkStatus requires one.
bool storeLevel(const ProcContext& ctx) { return ctx.scope.reach() == AccessScope::Reach::Stores; }

// Parses a whole number with both bounds included, and gives nothing for empty text, for text that
// is not a number and for a value out of range. With 0 and 600, " 30 " gives 30, while "601", "-1"
// and "3.5" give nothing.
std::optional<int> wholeIn(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// The codes of a list written as "A,B,C," (the last one followed by "," too).
QStringList codeList(const QString& text) {
    QStringList codes;
    // Blank parts are dropped, so the trailing comma adds no code: "A, ,B," gives A and B.
    // Duplicates stay in the list.
    for (const QString& c : text.split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty())
            codes.append(c.trimmed());
    return codes;
}

// Lets copySettings read from a store outside the user's own scope when it belongs to the brand.
// The count comes back as text, hence the comparison with "0"; an unknown store code counts 0 and
// is no template.
bool isBrandTemplate(ProcContext& ctx, const QString& stCode) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM stores WHERE st_code = ? AND hd_code = ?"),
                         {stCode, kBrandHd}) != QLatin1String("0");
}

// Copies a store's rows of a table to another store, the other columns as they are.
void copyStoreRows(Db& db, const QString& table, const QString& from, const QString& to,
                   const QString& extraWhere = QString(), bool keepExisting = false) {
    // The column list is read from the table itself, so a column added later is copied without a
    // change here. The table name goes into the SQL as text and must come from the code, never
    // from a call's field.
    QStringList columns;
    for (const QStringList& c : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        columns.append(c.value(0));
    QStringList selected = columns;
    // In the SELECT list the st_code column becomes the parameter ?1, the target store, so the
    // copied rows carry the new code. The anchors keep a longer name that merely contains st_code
    // untouched. For columns st_code,seq,fee the statement selects ?1,seq,fee.
    selected.replaceInStrings(QRegularExpression(QStringLiteral("^st_code$")), QStringLiteral("?1"));
    // Parameter ?1 is the target and ?2 the source, and extraWhere may use ?2 again for a subquery
    // on the source. With OR IGNORE a row that clashes with a unique key of the target is skipped,
    // so the target's own row survives; without it such a clash makes the statement fail.
    db.run(QStringLiteral("INSERT %1 INTO %2(%3) SELECT %4 FROM %2 WHERE st_code = ?2 %5")
               .arg(keepExisting ? QStringLiteral("OR IGNORE") : QString(), table, columns.join(QLatin1Char(',')),
                    selected.join(QLatin1Char(',')), extraWhere),
           {to, from});
}

// Leaves the target with exactly the source's rows: a source with no rows empties the target. The
// two codes must differ, since the delete would otherwise remove the rows about to be copied;
// copySettings refuses equal codes for that reason.
void replaceStoreRows(Db& db, const QString& table, const QString& from, const QString& to) {
    db.run(QStringLiteral("DELETE FROM %1 WHERE st_code = ?").arg(table), {to});
    copyStoreRows(db, table, from, to);
}

// The brand's template stores.
ProcReply brandStores(ProcContext& ctx) {
    if (storeLevel(ctx))
        return refused(QStringLiteral("가맹점 사용자는 원본 가맹점을 조회할 수 없습니다."));
    // The brand code has to be sent and has to match, though the query below uses the constant and
    // not the field.
    if (ctx.field(u"hdCode").trimmed() != kBrandHd)
        return refused(QStringLiteral("브랜드 총판이 아닙니다."));
    // The filter and its parameter are added together, so the placeholders and the values stay in
    // step. Without a branch code the stores of all the brand's branches are listed.
    QString branchFilter;
    QStringList params{kBrandHd};
    if (!ctx.field(u"brCode").trimmed().isEmpty()) {
        branchFilter = QStringLiteral(" AND s.br_code = ?");
        params.append(ctx.field(u"brCode").trimmed());
    }
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT s.br_code AS brCode, b.name AS brName, s.st_code AS stCode, s.name AS stName "
                       "FROM stores s JOIN branches b ON b.br_code = s.br_code WHERE s.hd_code = ?") +
            branchFilter + QStringLiteral(" ORDER BY s.br_code, s.st_code"),
        params));
}

// Copy items: "1" tariffs, "2" neighbourhoods, "3" menu groups with their goods, "4"
// management-fee bands.
ProcReply copySettings(ProcContext& ctx) {
    // The checks run from the codes to the scope to the item. The target has to be in the user's
    // scope, while the source may also be a brand template, as it is just read.
    const QString from = ctx.field(u"fromStCode").trimmed(), to = ctx.field(u"toStCode").trimmed(),
                  item = ctx.field(u"copyItem").trimmed();
    if (from.isEmpty() || to.isEmpty())
        return refused(QStringLiteral("원본과 대상 가맹점은 반드시 있어야 합니다."));
    if (from == to)
        return refused(QStringLiteral("원본과 같은 가맹점에는 복사할 수 없습니다."));
    if (!ctx.scope.mayUseStore(to))
        return refused(QStringLiteral("관리할 수 없는 가맹점입니다."));
    if (!ctx.scope.mayUseStore(from) && !isBrandTemplate(ctx, from))
        return refused(QStringLiteral("복사할 수 없는 원본 가맹점입니다."));
    if (item == QLatin1String("1")) {
        replaceStoreRows(ctx.db, QStringLiteral("delivery_tariffs"), from, to);
    } else if (item == QLatin1String("2")) {
        replaceStoreRows(ctx.db, QStringLiteral("store_areas"), from, to);
    } else if (item == QLatin1String("3")) {
        // Goods can go only to a store that takes orders. This is tested before the first
        // statement of the item, so a refusal leaves the target's menu whole.
        if (ctx.db.scalar(QStringLiteral("SELECT order_yn FROM stores WHERE st_code = ?"), {to}) != QLatin1String("Y"))
            return refused(QStringLiteral("주문가맹점이 아니어서 상품메뉴를 복사할 수 없습니다."));
        // Goods are added, not replaced: a code the target already has keeps the target's own row.
        // The subquery limits the copy to goods that stand in one of the source's groups, so
        // ungrouped goods stay behind.
        copyStoreRows(ctx.db, QStringLiteral("goods"), from, to,
                      QStringLiteral("AND goods_code IN (SELECT goods_code FROM group_goods WHERE st_code = ?2)"),
                      true);
        // The links between groups and goods are removed before the groups and copied back after
        // them, so no link stands without its group at any step. The goods were copied first, so
        // the new links find their goods too.
        ctx.db.run(QStringLiteral("DELETE FROM group_goods WHERE st_code = ?"), {to});
        replaceStoreRows(ctx.db, QStringLiteral("store_groups"), from, to);
        copyStoreRows(ctx.db, QStringLiteral("group_goods"), from, to);
    } else if (item == QLatin1String("4")) {
        replaceStoreRows(ctx.db, QStringLiteral("store_admin_bands"), from, to);
    } else {
        return refused(QStringLiteral("알 수 없는 복사항목입니다."));
    }
    return done(ctx);
}

// The listed stores the user may change; nothing when one is out of scope or none is listed.
std::optional<QStringList> storesInScope(ProcContext& ctx, const QString& list, std::optional<ProcReply>& refusal) {
    // The caller reads refusal when nothing is returned, so both failing paths below fill it
    // first. One store out of scope stops the whole list, and the message names that store.
    const QStringList codes = codeList(list);
    if (codes.isEmpty()) {
        refusal = refused(QStringLiteral("선택된 가맹점이 없습니다."));
        return std::nullopt;
    }
    for (const QString& c : codes)
        if (!ctx.scope.mayUseStore(c)) {
            refusal = refused(QStringLiteral("관리할 수 없는 가맹점입니다. (") + c + QLatin1Char(')'));
            return std::nullopt;
        }
    return codes;
}

// An exact match, with no trimming and with case counted: "Y" passes the yesNo check, "y" and " Y"
// do not.
bool oneOf(const QString& value, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (value == QLatin1String(a))
            return true;
    return false;
}

// A closed set of values, not a range: "10" passes and "11" is refused.
bool settlementDay(const QString& v) { return oneOf(v, {"0", "1", "5", "10", "15", "20", "25", "35"}); }
bool yesNo(const QString& v) { return oneOf(v, {"Y", "N"}); }

// The store editor's rights that gate the same columns: a change over many stores reaches no
// further than the editor does for one.
constexpr int kFeeRight = 30303;      // fees and settlement days
constexpr int kPaymentRight = 30307;  // the payment method

// A store column, the value of the all-at-once call that sets it, the check it passes, and the
// menu right a change of it needs (0: none beyond reaching the store).
struct StoreSetting {
    // The column name is put into the UPDATE as text, so it has to be a fixed name from the table
    // below. The input name is the field multiSet reads for it.
    const char* column;
    const char* input;
    // Judges the raw field text. writeStores trims the value only when it stores it, so a check
    // must accept surrounding spaces itself if they are to be allowed.
    std::function<bool(const QString&)> valid;
    const char* refusal;
    // Entries that leave this out get 0, and writeStores then asks for no menu right.
    int right = 0;
};

const QString kBadAmount = QStringLiteral("금액은 0에서 999999 사이여야 합니다.");

// The order matters: oneSet picks entries by position, 0 to 10, so a new setting belongs at the
// end and a moved one needs its index changed there. The list is static because the writes hold
// pointers into it. An empty value passes none of the checks.
const std::vector<StoreSetting>& multiSettings() {
    static const std::vector<StoreSetting> list = {
        {"fee_order_month", "orderFeeMonthly", [](const QString& v) { return wholeIn(v, 0, kMaxAmount).has_value(); }, "주문가맹점 관리비는 0에서 999999 사이여야 합니다.", kFeeRight},
        {"order_settle", "orderSettleDay", settlementDay, "정산일이 잘못되었습니다.", kFeeRight},
        {"dlv_settle", "deliverySettleDay", settlementDay, "정산일이 잘못되었습니다.", kFeeRight},
        {"fee_dlv_won", "deliveryFeeWon", [](const QString& v) { return wholeIn(v, 0, kMaxAmount).has_value(); }, "건당 수수료는 0에서 999999 사이여야 합니다.", kFeeRight},
        {"fee_dlv_pct", "deliveryFeePercent",
         [](const QString& v) {
             bool ok = false;
             const double d = v.trimmed().toDouble(&ok);
             return ok && d >= 0 && d <= 100;
         },
         "가맹점배달대행수수료는 건당 %가 100을 넘을 수 없습니다.", kFeeRight},
        {"surcharge_yn", "surchargeUse", yesNo, "할증 배달대행료 사용여부가 잘못되었습니다."},
        {"pay_method", "payMethod", [](const QString& v) { return oneOf(v, {"1", "2"}); }, "배달 대행료 지불 방식이 잘못되었습니다.", kPaymentRight},
        {"cook_min", "cookMinutes", [](const QString& v) { return wholeIn(v, 0, 600).has_value(); }, "조리시간이 잘못되었습니다."},
        {"cancel_min", "cancelMinutes", [](const QString& v) { return wholeIn(v, 0, 600).has_value(); }, "자동취소시간이 잘못되었습니다."},
        {"auto_dlv", "autoDelivery", yesNo, "주문접수배달자동등록 사용여부가 잘못되었습니다."},
        {"open_yn", "orderOpen", yesNo, "업무/휴식 값이 잘못되었습니다."},
    };
    return list;
}

// Writes the columns to every listed store in one go, or refuses the whole call.
ProcReply writeStores(ProcContext& ctx, const QList<std::pair<const StoreSetting*, QString>>& writes,
                      const QString& list) {
    if (storeLevel(ctx))
        return refused(QStringLiteral("가맹점 사용자는 가맹점 설정을 변경할 수 없습니다."));
    // Rights are checked for all the settings before the values, the stores or any write. multiSet
    // sends the full table and so needs both the fee and the payment right, while a oneSet call
    // for cooking time needs neither.
    for (const auto& [setting, value] : writes)
        if (setting->right != 0)
            if (auto refusal = ctx.scope.refusal(AccessRule::menu(setting->right)))
                return *refusal;
    // Every value is judged before the first store is touched, and the first one that fails
    // supplies the message.
    for (const auto& [setting, value] : writes)
        if (!setting->valid(value))
            return refused(QString::fromUtf8(setting->refusal));
    std::optional<ProcReply> refusal;
    // Filled with a reply exactly when no stores come back, which is what makes the dereference
    // below valid.
    const auto stores = storesInScope(ctx, list, refusal);
    if (!stores)
        return *refusal;
    // Names and values are appended in one loop, so the nth placeholder belongs to the nth value.
    // Writing cook_min and cancel_min gives "cook_min = ?, cancel_min = ?". The list of writes
    // must not be empty, or the SET part would be; both callers pass at least one.
    QStringList sets, params;
    for (const auto& [setting, value] : writes) {
        sets.append(QString::fromLatin1(setting->column) + QStringLiteral(" = ?"));
        params.append(value.trimmed());
    }
    // The store code is bound last, after the values, to match the WHERE at the end. A store
    // listed twice is written twice with the same values.
    for (const QString& st : *stores)
        ctx.db.run(QStringLiteral("UPDATE stores SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE st_code = ?"),
                   params + QStringList{st});
    return done(ctx);
}

// Takes the whole table, so a call has to carry a good value for each setting; one missing or bad
// value refuses the lot for all the stores.
ProcReply multiSet(ProcContext& ctx) {
    QList<std::pair<const StoreSetting*, QString>> writes;
    for (const StoreSetting& setting : multiSettings())
        writes.append({&setting, ctx.field(QLatin1String(setting.input))});
    return writeStores(ctx, writes, ctx.field(u"stList"));
}

// Kind "1" to "9" with its value or values: each kind writes what the same row of the
// all-at-once call writes.
ProcReply oneSet(ProcContext& ctx) {
    // The indexes in the switch are positions in multiSettings. Kind 3, for example, writes
    // entries 3 and 4, the fee in won and the fee in percent, from the first and second value.
    const auto& s = multiSettings();
    const QString first = ctx.field(u"firstValue"), second = ctx.field(u"secondValue");
    QList<std::pair<const StoreSetting*, QString>> writes;
    // Text that is no number becomes 0, which has no case and is refused as an unknown kind. The
    // second value is used by kinds 1 and 3 and ignored by the others.
    const int kind = ctx.field(u"settingKind").trimmed().toInt();
    switch (kind) {
    case 1: writes = {{&s[0], first}, {&s[1], second}}; break;
    case 2: writes = {{&s[2], first}}; break;
    case 3: writes = {{&s[3], first}, {&s[4], second}}; break;
    case 4: writes = {{&s[5], first}}; break;
    case 5: writes = {{&s[6], first}}; break;
    case 6: writes = {{&s[7], first}}; break;
    case 7: writes = {{&s[8], first}}; break;
    case 8: writes = {{&s[9], first}}; break;
    case 9: writes = {{&s[10], first}}; break;
    default: return refused(QStringLiteral("알 수 없는 설정항목입니다."));
    }
    return writeStores(ctx, writes, ctx.field(u"stList"));
}

// ---- the bulk reception settings of a branch

// The branches a change for the branch value reaches: that branch, or every branch in scope
// when it is empty (the panel's "전체").
std::optional<QStringList> branchesOf(ProcContext& ctx, const QString& brCode) {
    // Nothing returned means the named branch is out of scope, and the callers refuse. An empty
    // list is a different result: no branch matched the user's condition, and a branch-wide change
    // then writes nothing.
    if (!brCode.trimmed().isEmpty()) {
        if (!ctx.scope.mayUseBranch(brCode.trimmed()))
            return std::nullopt;
        return QStringList{brCode.trimmed()};
    }
    // The condition is built for the alias b, which the query below has to use for its branches
    // table.
    const AccessScope::Condition c = ctx.scope.branchCondition(QStringLiteral("b"));
    QStringList out;
    for (const QStringList& r : ctx.db.query(QStringLiteral("SELECT b.br_code FROM branches b WHERE ") + c.sql, c.params))
        out.append(r.value(0));
    return out;
}

// Branch columns and store columns one change writes, the values in the same order.
struct BulkChange {
    // The two lists may name different columns for the same setting, but both need as many entries
    // as there are values, because the same values are bound to either one.
    QStringList branchColumns;
    QStringList storeColumns;
};

// The four changes carry the store followed by "," (the fee: store "," rate ","); a store of
// "," changes the branch's defaults and all its stores.
ProcReply bulkChange(ProcContext& ctx, const BulkChange& change, const QStringList& values) {
    if (storeLevel(ctx))
        return refused(QStringLiteral("가맹점 사용자는 접수정보를 일괄변경할 수 없습니다."));
    // The branch value is checked even when a single store is named, so a branch out of scope
    // refuses the call in both cases.
    const auto branches = branchesOf(ctx, ctx.field(u"brCode"));
    if (!branches)
        return refused(QStringLiteral("관리할 수 없는 지사입니다."));
    // The first part of the list is the store. "S1," gives S1, while "," and ",10," give an empty
    // text, which means the whole branch.
    const QString store = ctx.field(u"stItems").section(QLatin1Char(','), 0, 0).trimmed();
    // Turns the columns into a SET list: extra_fee and add_dlv_rate become "extra_fee = ?,
    // add_dlv_rate = ?".
    auto sets = [](const QStringList& columns) {
        QStringList out;
        for (const QString& c : columns)
            out.append(c + QStringLiteral(" = ?"));
        return out.join(QStringLiteral(", "));
    };
    // With a store named, that store alone is written and the branch's defaults stay as they are.
    if (!store.isEmpty()) {
        if (!ctx.scope.mayUseStore(store))
            return refused(QStringLiteral("관리할 수 없는 가맹점입니다."));
        ctx.db.run(QStringLiteral("UPDATE stores SET ") + sets(change.storeColumns) + QStringLiteral(" WHERE st_code = ?"),
                   values + QStringList{store});
        return done(ctx);
    }
    // The branch row and its stores are changed together, so the defaults and the stores agree
    // afterwards. With an empty branch value this repeats for each branch in the user's scope.
    for (const QString& br : *branches) {
        ctx.db.run(QStringLiteral("UPDATE branches SET ") + sets(change.branchColumns) +
                       QStringLiteral(" WHERE br_code = ?"),
                   values + QStringList{br});
        ctx.db.run(QStringLiteral("UPDATE stores SET ") + sets(change.storeColumns) + QStringLiteral(" WHERE br_code = ?"),
                   values + QStringList{br});
    }
    return done(ctx);
}

// The setting has a different name on each side: surcharge_yn on the branch and surcharge_now on
// the store. The surcharge_yn column of a store is a separate setting, written by writeStores.
ProcReply surchargeChange(ProcContext& ctx) {
    const QString v = ctx.field(u"settingValue").trimmed();
    if (!yesNo(v))
        return refused(QStringLiteral("할증요금 적용여부는 Y 또는 N이어야 합니다."));
    return bulkChange(ctx, {{QStringLiteral("surcharge_yn")}, {QStringLiteral("surcharge_now")}}, {v});
}

// The parsed number is written back as text, so "007" is stored as "7".
ProcReply delayChange(ProcContext& ctx) {
    const auto minutes = wholeIn(ctx.field(u"settingValue"), 0, kMaxAmount);
    if (!minutes)
        return refused(QStringLiteral("추가지연시간이 잘못되었습니다."));
    return bulkChange(ctx, {{QStringLiteral("add_cook_min")}, {QStringLiteral("add_cook_min")}},
                      {QString::number(*minutes)});
}

ProcReply extraFeeChange(ProcContext& ctx) {
    const auto amount = wholeIn(ctx.field(u"settingValue"), 0, kMaxAmount);
    if (!amount)
        return refused(kBadAmount);
    // The rate travels as the second part of the store field. A value of "500" with ",10," sets a
    // fee of 500 and a rate of 10 for the whole branch; "S1,10," does so for store S1. A missing
    // rate is refused.
    const auto rate = wholeIn(ctx.field(u"stItems").section(QLatin1Char(','), 1, 1), 0, 100);
    if (!rate)
        return refused(QStringLiteral("비율은 0에서 100 사이여야 합니다."));
    // The values are the amount and then the rate, so both column lists keep that order. The fee
    // is extra_fee on the branch and add_dlv_fee on the store.
    return bulkChange(ctx,
                      {{QStringLiteral("extra_fee"), QStringLiteral("add_dlv_rate")},
                       {QStringLiteral("add_dlv_fee"), QStringLiteral("add_dlv_rate")}},
                      {QString::number(*amount), QString::number(*rate)});
}

// Writes dlv_open_yn, the column a store user also sets through storeWorkStatus, so the later of
// the two calls wins. The orderOpen setting goes to open_yn and is not touched here.
ProcReply openRestChange(ProcContext& ctx) {
    const QString v = ctx.field(u"settingValue").trimmed();
    if (!yesNo(v))
        return refused(QStringLiteral("영업/휴식은 Y 또는 N이어야 합니다."));
    return bulkChange(ctx, {{QStringLiteral("dlv_open_yn")}, {QStringLiteral("dlv_open_yn")}}, {v});
}

// The notice goes to the message poll of the users
// of that store, or of every store of the branch when the store value is ",".
ProcReply bulkNotice(ProcContext& ctx) {
    if (storeLevel(ctx))
        return refused(QStringLiteral("가맹점 사용자는 공지를 보낼 수 없습니다."));
    // The title is stored trimmed. The body is trimmed just for the blank test and keeps its own
    // spaces and line breaks.
    const QString title = ctx.field(u"title").trimmed(), body = ctx.field(u"content");
    if (title.isEmpty() || body.trimmed().isEmpty())
        return refused(QStringLiteral("제목과 내용은 반드시 입력 해야합니다."));
    const auto branches = branchesOf(ctx, ctx.field(u"brCode"));
    if (!branches)
        return refused(QStringLiteral("관리할 수 없는 지사입니다."));
    const QString store = ctx.field(u"stItems").section(QLatin1Char(','), 0, 0).trimmed();
    if (!store.isEmpty() && !ctx.scope.mayUseStore(store))
        return refused(QStringLiteral("관리할 수 없는 가맹점입니다."));
    // The receivers are settled before anything is written. A branch with no stores still gets its
    // article, but no message goes out.
    QStringList stores;
    if (!store.isEmpty())
        stores.append(store);
    else
        for (const QString& br : *branches)
            for (const QStringList& r : ctx.db.query(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ?"), {br}))
                stores.append(r.value(0));
    // Read once, so the article and all its messages carry the same time.
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    // One above the highest number so far, or 1 in an empty table. The same number is returned to
    // the caller as articleNo.
    const QString number = ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(article_no), 0) + 1 FROM articles"));
    // The values are bound by position with no column list, so their order and count have to match
    // the articles table.
    ctx.db.run(QStringLiteral("INSERT INTO articles VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"),
               {number, ctx.field(u"kind"), ctx.field(u"targetKind"), title, body, ctx.scope.userId(), ctx.field(u"hdCode"),
                ctx.field(u"brCode"), store, ctx.field(u"senderCode"), QString(), now});
    const QString writer =
        ctx.db.scalar(QStringLiteral("SELECT name FROM users WHERE user_id = ?"), {ctx.scope.userId()});
    for (const QString& st : stores)
        for (const QStringList& u : ctx.db.query(QStringLiteral("SELECT DISTINCT user_id FROM user_stores WHERE st_code = ?"),
                                                 {st})) {
            // Read again for each message, because the insert before it has raised the highest
            // number.
            const QString msg = ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(msg_no), 0) + 1 FROM messages"));
            ctx.db.run(QStringLiteral("INSERT OR IGNORE INTO messages(msg_no, user_id, title, writer, posted_at, "
                                      "content, kind) VALUES(?,?,?,?,?,?,'5')"),
                       {msg, u.value(0), title, writer, now, body});
        }
    return ProcReply::rowsOf({ctx.row().set(u"articleNo", number).take()});
}

// "Y" 영업 or "N" 휴식. Only the connection's own user and its own store.
ProcReply storeWorkStatus(ProcContext& ctx) {
    // The user id in the call has to be the connection's own. The store is taken from the session
    // further down, so the call has no say in which store changes.
    if (ctx.field(u"userId").trimmed() != ctx.scope.userId())
        return refused(QStringLiteral("다른 사용자의 가맹점 상태는 변경할 수 없습니다."));
    const QString status = ctx.field(u"workStatus").trimmed();
    if (!yesNo(status))
        return refused(QStringLiteral("가맹점 상태는 영업 또는 휴식 상태로만 변경 가능합니다."));
    const QString store = ctx.scope.session().stCode;
    // A store-level user whose session holds no store code is refused as well, as there would be
    // no row to update.
    if (!storeLevel(ctx) || store.isEmpty())
        return refused(QStringLiteral("가맹점 사용자만 영업/휴식을 변경할 수 있습니다."));
    ctx.db.run(QStringLiteral("UPDATE stores SET dlv_open_yn = ? WHERE st_code = ?"), {status, store});
    return done(ctx);
}

} // namespace

// Has to run once per database, as SQLite refuses to add a column that exists. The columns go in
// before the UPDATE that fills them.
void migrateStoreSettings(Db& db, const SeedOptions&) {
    // SQLite adds a NOT NULL column only with a default that is not null, hence the empty text,
    // which the UPDATE then replaces in the rows already present.
    for (const char* c : {"add_cook_min", "add_dlv_rate", "dlv_open_yn"})
        db.exec(QStringLiteral("ALTER TABLE branches ADD COLUMN %1 TEXT NOT NULL DEFAULT ''").arg(QLatin1String(c)));
    db.exec(QStringLiteral("UPDATE branches SET add_cook_min = '0', add_dlv_rate = '0', dlv_open_yn = 'Y'"));
    // The brand's template stores: a chicken and a pizza store whose tables other stores copy.
    db.run(QStringLiteral("INSERT INTO distributors VALUES(?, '브랜드본사')"), {kBrandHd});
    // The branch row is needed by brandStores, whose join would otherwise leave the template
    // stores out.
    db.run(QStringLiteral("INSERT INTO branches(br_code, hd_code, name) VALUES(?, ?, '브랜드원본')"), {kBrandBr, kBrandHd});
    struct Template {
        const char* code;
        const char* name;
        const char* kind;
        // Fee of the nearest distance band; the farther bands are worked out from it.
        int fee;
    };
    const Template templates[] = {{"B009601", "브랜드 치킨 원본", "04", 2900}, {"B009602", "브랜드 피자 원본", "05", 3300}};
    for (const Template& t : templates) {
        const QString code = QString::fromLatin1(t.code);
        // Both flags are set to Y, so a template counts as an order store and copySettings also
        // accepts it as the target of a menu copy.
        db.run(QStringLiteral("INSERT INTO stores(st_code, br_code, hd_code, name, kind_code, order_yn, delivery_yn) "
                              "VALUES(?,?,?,?,?,'Y','Y')"),
               {code, kBrandBr, kBrandHd, QString::fromUtf8(t.name), QString::fromLatin1(t.kind)});
        // Three bands of 2 km, each 700 dearer than the last, with a surcharge fee 1000 above the
        // normal one. For the base 2900 that gives 0 to 2 km at 2900 and 3900, 2 to 4 km at 3600
        // and 4600, and 4 to 6 km at 4300 and 5300.
        for (int band = 0; band < 3; ++band)
            db.run(QStringLiteral("INSERT INTO delivery_tariffs(st_code, seq, km_from, km_to, fee, surcharge_fee, "
                                  "surcharge_yn) VALUES(?,?,?,?,?,?,'N')"),
                   {code, QString::number(band + 1), QString::number(band * 2), QString::number(band * 2 + 2),
                    QString::number(t.fee + band * 700), QString::number(t.fee + band * 700 + 1000)});
        // One statement adds three rows, so the store code is bound three times.
        db.run(QStringLiteral("INSERT INTO store_areas VALUES(?, 1, '역삼동', '강남구', '서울특별시'), "
                              "(?, 2, '논현동', '강남구', '서울특별시'), (?, 3, '서초동', '서초구', '서울특별시')"),
               {code, code, code});
        db.run(QStringLiteral("INSERT INTO store_admin_bands(st_code, seq, count_from, count_to, daily_limit, "
                              "monthly_fee) VALUES(?, 1, 0, 499, 0, 25000), (?, 2, 500, 999999, 150, 45000)"),
               {code, code});
        // The goods menu of the first order store of the same kind.
        const QString model = db.scalar(
            QStringLiteral("SELECT st_code FROM stores WHERE kind_code = ? AND order_yn = 'Y' AND hd_code <> ? "
                           "ORDER BY st_code LIMIT 1"),
            {QString::fromLatin1(t.kind), kBrandHd});
        // The search leaves out the brand's own stores, or the template just inserted could be
        // found as its own model. With no model the template keeps its tariffs, areas and bands
        // but has no goods.
        if (model.isEmpty())
            continue;
        // Plain copies are enough, since the template was created a moment ago. The links come
        // last, after the goods and groups they point to.
        copyStoreRows(db, QStringLiteral("goods"), model, code);
        copyStoreRows(db, QStringLiteral("store_groups"), model, code);
        copyStoreRows(db, QStringLiteral("group_goods"), model, code);
    }
}

// copySettings is the one handler registered with a menu right. The others ask for a login and do
// the rest in their bodies, where the reach, the stores named and, for multiSet and oneSet, the
// right of each column are checked. A handler added here with loggedIn needs such checks of its
// own.
void registerStoreSettingsHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0328_V_20131001"), AccessRule::loggedIn(), brandStores);
    registry.add(QStringLiteral("SP_CSC_0347_V_20140206"), AccessRule::menu(kCopyRight), copySettings);
    registry.add(QStringLiteral("SP_CSC_0359_V_20131210"), AccessRule::loggedIn(), multiSet);
    registry.add(QStringLiteral("SP_CSC_0362_MOD_ST_ONE_PARAM"), AccessRule::loggedIn(), oneSet);
    registry.add(QStringLiteral("SP_SYS_0215_V_20140417"), AccessRule::loggedIn(), bulkNotice);
    registry.add(QStringLiteral("SP_CSC_0348_V_20140417"), AccessRule::loggedIn(), surchargeChange);
    registry.add(QStringLiteral("SP_CSC_0349_V_20140416"), AccessRule::loggedIn(), delayChange);
    registry.add(QStringLiteral("SP_CSC_0358_V_20140417"), AccessRule::loggedIn(), extraFeeChange);
    registry.add(QStringLiteral("SP_CSC_0361_V_20140417"), AccessRule::loggedIn(), openRestChange);
    registry.add(QStringLiteral("SP_CSC_0219_MOD_ST_WORK_STATUS"), AccessRule::loggedIn(), storeWorkStatus);
}
