// The tariff and band tables that the store and branch editors keep: store delivery tariffs
// and branch quick tariffs by hour, distance and destination, the goods-price surcharge bands,
// the service-charge subsidy bands, the monthly management-fee bands and the branches' errand
// charges. The screens leave hours, distances and ranges to the server, so every value is
// checked here, and a key must belong to a store or branch the session may reach.
#include "demo/server/access_rules.h"
#include "demo/server/access_scope.h"
#include "demo/server/schema.h"

#include <QRegularExpression>
#include <bitset>
#include <optional>
#include <variant>

namespace {

// The refusal texts go back to the caller as they stand. Those that quote a limit repeat in words
// what a checker below tests in code, so the text and its check have to change together: kBadHour
// with hourOf, kBadKmText with the pattern in kmRangeOf, kBadRate with rateOf.
const QString kStoreOutOfScope = QStringLiteral("관리할 수 없는 가맹점입니다.");
const QString kBranchOutOfScope = QStringLiteral("관리할 수 없는 지사입니다.");
const QString kNotStoresBranch = QStringLiteral("가맹점의 지사가 아닙니다.");
const QString kBadHour = QStringLiteral("시간은 0시에서 23시 사이의 정수여야 합니다.");
const QString kBadKm = QStringLiteral("거리범위는 숫자로 모두 입력하거나 모두 비워야 합니다.");
const QString kBadKmText = QStringLiteral("거리범위는 소수점 1자리까지의 숫자 4자 이내로 입력해야 합니다.");
const QString kBadKmRange = QStringLiteral("거리범위의 시작은 끝보다 작아야 합니다.");
const QString kTariffOverlap =
    QStringLiteral("시간과 거리범위가 겹치는 같은 도착지의 요금이 이미 있습니다.");
const QString kBadRange = QStringLiteral("범위의 시작은 끝보다 작아야 합니다.");
const QString kBandOverlap = QStringLiteral("범위가 겹치는 구간이 이미 있습니다.");
// amountOf tests against access_rule::kMaxOrderAmount while this text spells its figure out by
// hand, so a change to the constant does not reach the message.
const QString kBadAmount = QStringLiteral("금액과 건수는 0 이상의 정수여야 하며 999,999,999를 넘을 수 없습니다.");
const QString kBadRate = QStringLiteral("할증퍼센트는 0에서 100 사이여야 합니다.");
const QString kBadFlag = QStringLiteral("처리구분이 올바르지 않습니다.");
const QString kNoRow = QStringLiteral("요금 정보를 찾을 수 없습니다.");
const QString kNoErrand = QStringLiteral("지사의 심부름 코드가 아닙니다.");

// Every refusal in these handlers carries the same code "-1"; only the message tells one reason
// from another.
ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Gives an hour from 0 to 23, or nullopt for anything else, blank text and "7.5" included, because
// toInt reports both as failures. Returning the number rather than the text lets "07" be stored as
// 7.
std::optional<int> hourOf(const QString& text) {
    bool ok = false;
    const int hour = text.trimmed().toInt(&ok);
    if (!ok || hour < 0 || hour > 23)
        return std::nullopt;
    return hour;
}

// A whole amount or count from 0 up to what an order's amounts may reach.
std::optional<qint64> amountOf(const QString& text) {
    // Blank text fails the conversion and is refused like a negative number. A caller that wants
    // blank to mean zero has to put "0" in its place first, as tariffValuesOf does for the
    // surcharged fee.
    bool ok = false;
    const qint64 amount = text.trimmed().toLongLong(&ok);
    if (!ok || amount < 0 || amount > access_rule::kMaxOrderAmount)
        return std::nullopt;
    return amount;
}

// A stored distance: NULL for a band without a distance range.
struct KmRange {
    // The two ends are filled together or left empty together. tariffOverlaps relies on this and
    // looks at the start alone to tell whether a band has a range.
    QString from;   // "" for NULL
    QString to;
};
// Both ends or neither, each as the dialogs' km fields take it (four characters at most, one
// decimal place at most), the start below the end (which the band does not hold).
std::variant<KmRange, QString> kmRangeOf(const QString& fromText, const QString& toText) {
    const QString from = fromText.trimmed();
    const QString to = toText.trimmed();
    // Both ends blank is a valid answer, a band without a range, and must be taken before the next
    // test, which refuses a single blank end.
    if (from.isEmpty() && to.isEmpty())
        return KmRange{};
    if (from.isEmpty() || to.isEmpty())
        return kBadKm;
    // The lookahead limits the whole text to four characters and the rest allows one digit after
    // the point: "99.9" and "1234" pass, "100.5" is five characters and fails, "5." fails for want
    // of a digit. The pattern has no place for a sign, so negative distances stop here too.
    static const QRegularExpression kmPattern(QStringLiteral("^(?=.{1,4}$)[0-9]+(\\.[0-9])?$"));
    if (!kmPattern.match(from).hasMatch() || !kmPattern.match(to).hasMatch())
        return kBadKmText;
    const double f = from.toDouble();
    const double t = to.toDouble();
    // Equal ends are refused as well: a range holds its start but not its end, so 3 to 3 would
    // hold no distance at all.
    if (f >= t)
        return kBadKmRange;
    // Writing the parsed numbers back gives one spelling for each distance, so "3.0" and "03" both
    // become "3". Four characters fit within the six significant digits QString::number keeps, so
    // nothing is rounded.
    return KmRange{QString::number(f), QString::number(t)};
}


// Every row of these tables is keyed by its owner (store or branch) and a number within it;
// the client holds the pair as one opaque text.
QString keyOf(const QString& owner, const QString& seq) { return owner + QLatin1Char('-') + seq; }

// The number stays text because it is only bound into SQL again; rowKeyOf has already tested that
// it reads as an integer.
struct RowKey {
    QString owner;
    QString seq;
};
// Undoes keyOf. It splits at the last dash, so an owner code may contain dashes itself: "S-01-7"
// gives owner "S-01" and number "7". The result shows only that the key is well formed; whether
// the row exists and the session may touch it is for the caller to check.
std::optional<RowKey> rowKeyOf(const QString& key) {
    const QString k = key.trimmed();
    const qsizetype dash = k.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    // Covers two cases: -1 when there is no dash, and 0 when the dash comes first and leaves the
    // owner empty.
    if (dash <= 0)
        return std::nullopt;
    // The converted value is dropped; the call is made only for its ok flag, which refuses a
    // missing or non-numeric number.
    k.mid(dash + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return RowKey{k.left(dash), k.mid(dash + 1)};
}

// Numbers run separately for each owner, from 1 for an owner without rows. Gaps are not filled:
// with 1, 2 and 4 present the next is 5. A number does come back once the highest row is deleted.
// Table and column names are spliced into the SQL text, since they can't be bound, so they must
// come from this file's constants and not from a request.
QString nextSeq(Db& db, const QString& table, const QString& ownerColumn, const QString& owner) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(seq), 0) + 1 FROM %1 WHERE %2 = ?").arg(table, ownerColumn),
                     {owner});
}

// Branch tables are kept by branch levels and above; a store user only reads them.
bool mayManageBranch(const AccessScope& scope, const QString& branch) {
    // Both conditions are needed: the level decides who may write branch tables at all, the scope
    // which branches. Reading asks for the scope alone, as tariffList does.
    return scope.level() >= 30 && scope.mayUseBranch(branch);
}

// ---- delivery and quick tariffs ----

struct TariffTable {
    // Describes one of two tables with the same columns apart from the owner's, so that one set of
    // functions serves both. The names go straight into SQL text; the flag chooses between the
    // store and the branch form of the scope check and of the refusal.
    QString table;
    QString ownerColumn;
    bool store;
};
const TariffTable kStoreTariffs{QStringLiteral("delivery_tariffs"), QStringLiteral("st_code"), true};
const TariffTable kQuickTariffs{QStringLiteral("quick_tariffs"), QStringLiteral("br_code"), false};

// The check for changing an existing row, used through ownedRow. For branches it is stricter than
// the one in tariffList, which lets any user who reaches the branch read its tariffs.
bool mayWrite(const AccessScope& scope, const TariffTable& t, const QString& owner) {
    return t.store ? scope.mayUseStore(owner) : mayManageBranch(scope, owner);
}
ProcReply outOfScope(const TariffTable& t) { return refused(t.store ? kStoreOutOfScope : kBranchOutOfScope); }

QString kmText(const QString& stored) { return stored.isEmpty() ? QString() : QString::number(stored.toDouble()); }

ProcReply tariffList(ProcContext& ctx, const TariffTable& t, const QString& owner) {
    if (!(t.store ? ctx.scope.mayUseStore(owner) : ctx.scope.mayUseBranch(owner)))
        return outOfScope(t);
    // The aliases are the reply's column names, and the loop below finds its columns by them.
    // Sorting uses the stored km_from, not the alias, and SQLite puts NULL first, so among bands
    // starting at the same hour those without a range lead.
    DbRows rows = ctx.namedRows(QStringLiteral("SELECT COALESCE(km_from, '') AS kmFrom, COALESCE(km_to, '') AS kmTo, "
                                               "hour_from AS hourFrom, hour_to AS hourTo, dest_name AS destName, "
                                               "fee AS fee, '' AS spare6, '' AS spare7, seq AS tariffKey, "
                                               "surcharge_fee AS surchargeFee FROM %1 WHERE %2 = ? "
                                               "ORDER BY hour_from, km_from, seq")
                                    .arg(t.table, t.ownerColumn),
                                {owner});
    const ProcSchema& wire = ctx.schema();
    const int kmFrom = wire.column(u"kmFrom"), kmTo = wire.column(u"kmTo"), key = wire.column(u"tariffKey");
    // The query puts the bare number into tariffKey. Only here does it become the owner-number
    // pair that rowKeyOf can take apart when the client sends it back for a change or a deletion.
    for (QStringList& row : rows) {
        row[kmFrom] = kmText(row.at(kmFrom));
        row[kmTo] = kmText(row.at(kmTo));
        row[key] = keyOf(owner, row.at(key));
    }
    return ProcReply::rowsOf(rows);
}

// The band's values as the dialogs send them, checked: km from, km to, hours, destination,
// fee and surcharged fee, in that order of the call.
struct TariffValues {
    // Everything is held as text already checked and rewritten in its normal form, ready to be
    // bound. Build it through tariffValuesOf, since hoursOf and the overlap test take the ranges
    // for granted.
    KmRange km;
    QString hourFrom;
    QString hourTo;
    QString dest;
    QString fee;
    QString surchargeFee;
};
// Returns either the values or the text of the first refusal, testing distance, then hours, then
// amounts. Callers must look for the QString alternative before they take the values.
std::variant<TariffValues, QString> tariffValuesOf(const QString& kmFrom, const QString& kmTo, const QString& hourFrom,
                                                   const QString& hourTo, const QString& dest, const QString& fee,
                                                   const QString& surchargeFee) {
    const auto km = kmRangeOf(kmFrom, kmTo);
    if (const QString* refusal = std::get_if<QString>(&km))
        return *refusal;
    const auto hf = hourOf(hourFrom);
    const auto ht = hourOf(hourTo);
    if (!hf || !ht)
        return kBadHour;
    const auto f = amountOf(fee);
    // A blank surcharged fee counts as 0, whereas a blank fee is refused.
    const auto sf = amountOf(surchargeFee.trimmed().isEmpty() ? QStringLiteral("0") : surchargeFee);
    if (!f || !sf)
        return kBadAmount;
    // The destination is trimmed because the overlap query compares it for equality; a stray space
    // would make the same place look like another one.
    return TariffValues{std::get<KmRange>(km), QString::number(*hf), QString::number(*ht), dest.trimmed(),
                        QString::number(*f), QString::number(*sf)};
}

// The hours a band holds; a range past midnight (22 to 3) wraps.
std::bitset<24> hoursOf(int from, int to) {
    // Both ends belong to the band. 22 to 3 gives 22, 23, 0, 1, 2 and 3; 9 to 9 gives the single
    // hour 9. The hour is set before the end is tested, which is what includes the last one. Both
    // arguments must lie in 0 to 23: an end outside that range would never be met and the loop
    // would not stop.
    std::bitset<24> hours;
    for (int h = from;; h = (h + 1) % 24) {
        hours.set(std::size_t(h));
        if (h == to)
            break;
    }
    return hours;
}

// Another band of the owner's (the keyed one aside) that would price the same order: the same
// destination, an hour in common and a distance in common (a band without a range holds
// every distance; a range holds its start, not its end).
bool tariffOverlaps(ProcContext& ctx, const TariffTable& t, const QString& owner, const TariffValues& v,
                    const QString& exceptSeq) {
    const std::bitset<24> hours = hoursOf(v.hourFrom.toInt(), v.hourTo.toInt());
    // SQL narrows the rows to the same owner and destination. Hours are compared in C++ because a
    // range past midnight has a start greater than its end, which a plain comparison of ends would
    // misjudge.
    const DbRows others = ctx.db.query(
        QStringLiteral("SELECT hour_from, hour_to, COALESCE(km_from, ''), COALESCE(km_to, '') FROM %1 "
                       "WHERE %2 = ? AND dest_name = ? AND seq <> ?")
            .arg(t.table, t.ownerColumn),
        {owner, v.dest, exceptSeq});
    for (const QStringList& o : others) {
        // 22 to 3 against 3 to 8 shares hour 3 and goes on to the distance test; against 4 to 8 it
        // shares nothing, and the distance no longer matters.
        if ((hoursOf(o.at(0).toInt(), o.at(1).toInt()) & hours).none())
            continue;
        // Hours are already known to meet here, so a missing range on either side is enough for a
        // clash.
        if (v.km.from.isEmpty() || o.at(2).isEmpty())
            return true;
        // Strict comparisons let ranges touch. A new 0 to 2 beside a stored 2 to 4 gives 0 < 4 but
        // not 2 < 2, so both may stand; a new 0 to 2.5 gives 2 < 2.5 and clashes.
        if (v.km.from.toDouble() < o.at(3).toDouble() && o.at(2).toDouble() < v.km.to.toDouble())
            return true;
    }
    return false;
}

// Does not look at the scope: both callers check the owner before they come here. Success is
// answered with no rows, so the client learns the new key only from the next list.
ProcReply insertTariff(ProcContext& ctx, const TariffTable& t, const QString& owner, const TariffValues& v) {
    if (tariffOverlaps(ctx, t, owner, v, QString()))
        return refused(kTariffOverlap);
    // NULLIF turns the empty text of a band without a range into NULL, and the cast of NULL stays
    // NULL. Without it the cast would store 0 to 0, and the band would no longer count as holding
    // every distance.
    ctx.db.run(QStringLiteral("INSERT INTO %1(%2, seq, km_from, km_to, hour_from, hour_to, dest_name, fee, "
                              "surcharge_fee, surcharge_yn, reg_user) VALUES(?, ?, CAST(NULLIF(?, '') AS REAL), "
                              "CAST(NULLIF(?, '') AS REAL), ?, ?, ?, ?, ?, 'N', ?)")
                   .arg(t.table, t.ownerColumn),
               {owner, nextSeq(ctx.db, t.table, t.ownerColumn, owner), v.km.from, v.km.to, v.hourFrom, v.hourTo,
                v.dest, v.fee, v.surchargeFee, ctx.session.userId});
    return ProcReply::rowsOf({});
}

// The band's values as a tariff call names them.
std::variant<TariffValues, QString> tariffValuesOf(const ProcContext& ctx) {
    return tariffValuesOf(ctx.field(u"kmFrom"), ctx.field(u"kmTo"), ctx.field(u"hourFrom"), ctx.field(u"hourTo"),
                          ctx.field(u"destName"), ctx.field(u"fee"), ctx.field(u"surchargeFee"));
}

// The branch is only compared with the store's own branch and is not stored; the tariff row is
// keyed by the store alone.
ProcReply addStoreTariff(ProcContext& ctx) {
    const QString branch = ctx.field(u"brCode").trimmed();
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return outOfScope(kStoreTariffs);
    // Asked only after the scope check, so a session learns nothing about the branch of a store it
    // can't reach.
    if (ctx.db.scalar(QStringLiteral("SELECT br_code FROM stores WHERE st_code = ?"), {store}) != branch)
        return refused(kNotStoresBranch);
    const auto v = tariffValuesOf(ctx);
    if (const QString* refusal = std::get_if<QString>(&v))
        return refused(*refusal);
    return insertTariff(ctx, kStoreTariffs, store, std::get<TariffValues>(v));
}

// The branch is itself the owner here, so there is no second code to compare as there is for a
// store.
ProcReply addQuickTariff(ProcContext& ctx) {
    const QString branch = ctx.field(u"brCode").trimmed();
    if (!mayManageBranch(ctx.scope, branch))
        return outOfScope(kQuickTariffs);
    const auto v = tariffValuesOf(ctx);
    if (const QString* refusal = std::get_if<QString>(&v))
        return refused(*refusal);
    return insertTariff(ctx, kQuickTariffs, branch, std::get<TariffValues>(v));
}

// The row a key names, once its owner is in scope.
std::variant<RowKey, ProcReply> ownedRow(ProcContext& ctx, const TariffTable& t, const QString& key) {
    // The order matters: the key must parse before its owner can be checked, and the scope comes
    // before the count so that a session outside it gets the same answer whether or not the row
    // exists.
    const auto k = rowKeyOf(key);
    if (!k)
        return refused(kNoRow);
    if (!mayWrite(ctx.scope, t, k->owner))
        return outOfScope(t);
    // An UPDATE or DELETE that matches no row is not an error in SQL, so without this count a
    // stale key would be answered as a success.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND seq = ?").arg(t.table, t.ownerColumn),
                      {k->owner, k->seq}) == QLatin1String("0"))
        return refused(kNoRow);
    return *k;
}

// The owner comes from the key, and any store code sent beside it is not read, so the row checked
// and the row changed are the same one. All values are replaced, which means a blank distance pair
// clears a stored range.
ProcReply modifyStoreTariff(ProcContext& ctx) {
    const auto row = ownedRow(ctx, kStoreTariffs, ctx.field(u"tariffKey"));
    if (const ProcReply* refusal = std::get_if<ProcReply>(&row))
        return *refusal;
    // A reference into the variant above, which therefore has to live until the update is done.
    const RowKey& k = std::get<RowKey>(row);
    const auto v = tariffValuesOf(ctx);
    if (const QString* refusal = std::get_if<QString>(&v))
        return refused(*refusal);
    const TariffValues& t = std::get<TariffValues>(v);
    // The row's own number is left out of the comparison; otherwise a change to the fee alone
    // would clash with the band as it is stored.
    if (tariffOverlaps(ctx, kStoreTariffs, k.owner, t, k.seq))
        return refused(kTariffOverlap);
    ctx.db.run(QStringLiteral("UPDATE delivery_tariffs SET km_from = CAST(NULLIF(?, '') AS REAL), "
                              "km_to = CAST(NULLIF(?, '') AS REAL), hour_from = ?, hour_to = ?, dest_name = ?, fee = ?, "
                              "surcharge_fee = ? WHERE st_code = ? AND seq = ?"),
               {t.km.from, t.km.to, t.hourFrom, t.hourTo, t.dest, t.fee, t.surchargeFee, k.owner, k.seq});
    return ProcReply::rowsOf({});
}

// Serves both tables. ownedRow applies the write rule, so a user who may only list a branch's
// quick tariffs is refused here.
ProcReply deleteTariff(ProcContext& ctx, const TariffTable& t) {
    const auto row = ownedRow(ctx, t, ctx.field(u"tariffKey"));
    if (const ProcReply* refusal = std::get_if<ProcReply>(&row))
        return *refusal;
    const RowKey& k = std::get<RowKey>(row);
    ctx.db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND seq = ?").arg(t.table, t.ownerColumn), {k.owner, k.seq});
    return ProcReply::rowsOf({});
}

// ---- store charge bands ----

// One band table of a store: its columns of from, to and the amounts, in the order the
// list reply and the requests carry them.
struct BandTable {
    // Like the tariff tables, these names are spliced into SQL and must stay constants. All the
    // band tables key their rows by st_code and seq, which the functions below write out
    // literally.
    QString table;
    QString from;
    QString to;
    // Amounts are matched by position, not by name: the lists built at registration must follow
    // this order, or a value lands in the wrong column.
    QStringList amounts;
    // Goods-price surcharges add up, so their bands may overlap (the dialog says so); a fare
    // or a month's count finds one subsidy or one fee.
    bool mayOverlap = false;
};
// Surcharge won and percentage; stored as text, as the start-up download hands them on.
const BandTable kSurchargeBands{QStringLiteral("surcharge_bands"), QStringLiteral("lower_amount"),
                                QStringLiteral("upper_amount"), {QStringLiteral("fixed_amount"), QStringLiteral("rate")},
                                true};
// The overlap flag keeps its default here and in the next table, so bandOverlaps really tests both
// of them.
const BandTable kSupportBands{QStringLiteral("service_support_bands"), QStringLiteral("amount_from"),
                              QStringLiteral("amount_to"), {QStringLiteral("support")}};
const BandTable kAdminBands{QStringLiteral("store_admin_bands"), QStringLiteral("count_from"),
                            QStringLiteral("count_to"), {QStringLiteral("daily_limit"), QStringLiteral("monthly_fee")}};

// Another band of the store's (the keyed one aside) holding a value of from to to; both ends
// belong to a band.
bool bandOverlaps(ProcContext& ctx, const BandTable& t, const QString& store, const QStringList& values,
                  const QString& exceptSeq) {
    if (t.mayOverlap)
        return false;
    // The parameters cross over: the stored start is held against the new end and the new start
    // against the stored end. With 0 to 299 stored, a new 299 to 500 clashes because 299 <= 299,
    // while 300 to 500 is free. This differs from the tariff distances, where a shared end is
    // allowed.
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE st_code = ? AND seq <> ? AND "
                                        "CAST(%2 AS INTEGER) <= ? AND ? <= CAST(%3 AS INTEGER)")
                             .arg(t.table, t.from, t.to),
                         {store, exceptSeq, values.at(1), values.at(0)}) != QLatin1String("0");
}

// Fractions are allowed, unlike in amountOf. The number is written back with up to six significant
// digits, so "12.50" is stored as "12.5".
std::optional<QString> rateOf(const QString& text) {
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    if (!ok || rate < 0 || rate > 100)
        return std::nullopt;
    return QString::number(rate);
}

// From, to and the amounts checked; the surcharge's second amount is a percentage.
std::variant<QStringList, QString> bandValuesOf(const BandTable& t, const QString& from, const QString& to,
                                                const QStringList& amounts) {
    // The list comes back as from, to and then the amounts, the order in which addBand and
    // changeBand bind it. As in tariffValuesOf, a QString result is the refusal.
    const auto f = amountOf(from);
    const auto u = amountOf(to);
    if (!f || !u)
        return kBadAmount;
    // Equal ends are refused too, so a band covers at least two values.
    if (*f >= *u)
        return kBadRange;
    QStringList values{QString::number(*f), QString::number(*u)};
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        // The table is recognised by its address, so callers must hand on kSurchargeBands itself;
        // a copy would have its percentage checked as a whole amount.
        const bool rate = &t == &kSurchargeBands && i == 1;
        if (rate) {
            // A blank percentage counts as 0, while a blank amount of any other kind is refused.
            const auto r = rateOf(amounts.at(i).trimmed().isEmpty() ? QStringLiteral("0") : amounts.at(i));
            if (!r)
                return kBadRate;
            values.append(*r);
        } else {
            const auto a = amountOf(amounts.at(i));
            if (!a)
                return kBadAmount;
            values.append(QString::number(*a));
        }
    }
    return values;
}

// The list of the store the call names, from a query whose columns carry the reply's names.
ProcReply bandList(ProcContext& ctx, const QString& sql) {
    // Shared by the three lists. The store is both what the scope check tests and the only
    // parameter bound, so the SQL given must have exactly one placeholder, for the store code.
    const QString store = ctx.field(u"stCode").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    return ProcReply::rowsOf(ctx.namedRows(sql, {store}));
}

// The key is put together in SQL in the form keyOf gives, so rowKeyOf can read it back. The bounds
// are stored as text, hence the cast in the ordering: as text "10000" would sort before "9000".
ProcReply surchargeList(ProcContext& ctx) {
    return bandList(ctx, QStringLiteral("SELECT st_code || '-' || seq AS bandKey, st_code AS stCode, "
                                        "lower_amount AS amountFrom, upper_amount AS amountTo, "
                                        "fixed_amount AS surchargeWon, reg_user AS regUser, '' AS spare6, "
                                        "rate AS surchargePercent FROM surcharge_bands WHERE st_code = ? "
                                        "ORDER BY CAST(lower_amount AS INTEGER), seq"));
}
ProcReply supportList(ProcContext& ctx) {
    return bandList(ctx, QStringLiteral("SELECT st_code || '-' || seq AS bandKey, st_code AS stCode, "
                                        "amount_from AS amountFrom, amount_to AS amountTo, support AS supportWon "
                                        "FROM service_support_bands WHERE st_code = ? ORDER BY amount_from, seq"));
}
// Counts are INTEGER columns and sort as numbers without a cast.
ProcReply adminList(ProcContext& ctx) {
    return bandList(ctx, QStringLiteral("SELECT st_code || '-' || seq AS bandKey, st_code AS stCode, "
                                        "count_from AS countFrom, count_to AS countTo, daily_limit AS dailyLimit, "
                                        "monthly_fee AS monthlyFee FROM store_admin_bands WHERE st_code = ? "
                                        "ORDER BY count_from, seq"));
}

// Runs the scope check, then the values, then the overlap, and writes only when all three have
// passed.
ProcReply addBand(ProcContext& ctx, const BandTable& t, const QString& store, const QString& from, const QString& to,
                  const QStringList& amounts) {
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    const auto v = bandValuesOf(t, from, to, amounts);
    if (const QString* refusal = std::get_if<QString>(&v))
        return refused(*refusal);
    if (bandOverlaps(ctx, t, store, std::get<QStringList>(v), QString()))
        return refused(kBandOverlap);
    // The parameters have to follow the column list of the INSERT: store, number, from, to, the
    // amounts, user.
    QStringList params{store, nextSeq(ctx.db, t.table, QStringLiteral("st_code"), store)};
    params += std::get<QStringList>(v);
    params.append(ctx.session.userId);
    const QString amountColumns = t.amounts.join(QStringLiteral(", "));
    // Placeholders grow with the table's amounts. Two amounts repeat "?, " once before the fixed
    // "?" and give "?, ?"; a single amount repeats it zero times and leaves just "?". The list
    // must not be empty, since the fixed "?" always stands for one amount.
    ctx.db.run(QStringLiteral("INSERT INTO %1(st_code, seq, %2, %3, %4, reg_user) VALUES(?, ?, ?, ?, %5?, ?)")
                   .arg(t.table, t.from, t.to, amountColumns, QStringLiteral("?, ").repeated(t.amounts.size() - 1)),
               params);
    return ProcReply::rowsOf({});
}

// Flag "0" deletes the keyed band, "1" changes it to the values given.
ProcReply changeBand(ProcContext& ctx, const BandTable& t, const QString& key, const QString& flag,
                     const QString& from, const QString& to, const QStringList& amounts) {
    // Serves deletion and change through one call. As with the tariffs, the store comes from the
    // key and its scope is checked before the row is looked up.
    const auto k = rowKeyOf(key);
    if (!k)
        return refused(kNoRow);
    if (!ctx.scope.mayUseStore(k->owner))
        return refused(kStoreOutOfScope);
    const QStringList where{k->owner, k->seq};
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE st_code = ? AND seq = ?").arg(t.table), where) ==
        QLatin1String("0"))
        return refused(kNoRow);
    // Deletion is settled before the values are read, so they may be blank or out of range in such
    // a call.
    if (flag.trimmed() == QLatin1String("0")) {
        ctx.db.run(QStringLiteral("DELETE FROM %1 WHERE st_code = ? AND seq = ?").arg(t.table), where);
        return ProcReply::rowsOf({});
    }
    // Anything other than the two known flags is refused rather than taken for a change.
    if (flag.trimmed() != QLatin1String("1"))
        return refused(kBadFlag);
    const auto v = bandValuesOf(t, from, to, amounts);
    if (const QString* refusal = std::get_if<QString>(&v))
        return refused(*refusal);
    if (bandOverlaps(ctx, t, k->owner, std::get<QStringList>(v), k->seq))
        return refused(kBandOverlap);
    // Builds the SET list in the order of bandValuesOf: from, to, then the amounts. For the
    // subsidy bands this gives "amount_from = ?, amount_to = ?, support = ?".
    QStringList sets{t.from + QStringLiteral(" = ?"), t.to + QStringLiteral(" = ?")};
    for (const QString& a : t.amounts)
        sets.append(a + QStringLiteral(" = ?"));
    // The values come first and the key pair last, as the placeholders stand in the statement.
    // reg_user is not among the columns set, so it keeps the user who added the band.
    ctx.db.run(QStringLiteral("UPDATE %1 SET %2 WHERE st_code = ? AND seq = ?").arg(t.table, sets.join(QStringLiteral(", "))),
               std::get<QStringList>(v) + where);
    return ProcReply::rowsOf({});
}

// ---- errands ----

ProcReply modifyErrandCharge(ProcContext& ctx) {
    // Changes only the charge of a code the branch already has; codes are neither added nor
    // removed here. A charge of 0 is accepted.
    const QString branch = ctx.field(u"brCode").trimmed();
    if (!mayManageBranch(ctx.scope, branch))
        return refused(kBranchOutOfScope);
    const QString code = ctx.field(u"errandCode").trimmed();
    // As in ownedRow, the count is what turns an unknown code into a refusal instead of an update
    // that changes nothing.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branch_errands WHERE br_code = ? AND code = ?"),
                      {branch, code}) == QLatin1String("0"))
        return refused(kNoErrand);
    const auto charge = amountOf(ctx.field(u"charge"));
    if (!charge)
        return refused(kBadAmount);
    ctx.db.run(QStringLiteral("UPDATE branch_errands SET charge = ? WHERE br_code = ? AND code = ?"),
               {QString::number(*charge), branch, code});
    return ProcReply::rowsOf({});
}

// The tariff tables gain the hours, the destination and the surcharged fee; their distance
// range may now be left out. Each table is rebuilt, its rows kept.
void rebuildTariffTable(Db& db, const QString& table, const QString& ownerColumn, const QString& ownerTable) {
    // SQLite can't drop a NOT NULL constraint in place, so the rows are copied to a new table, the
    // old one is dropped and the new one takes its name, in that order. Old bands get the column
    // defaults, hours 0 to 23 and an empty destination, and thus keep holding the whole day. Their
    // surcharged fee becomes the fee plus 1000: 3000 gives 4000. The key on owner and number is
    // the pair every tariff key names.
    db.exec(QStringLiteral(
                "CREATE TABLE %1_new(%2 TEXT NOT NULL REFERENCES %3, seq INTEGER NOT NULL, km_from REAL, km_to REAL, "
                "  hour_from INTEGER NOT NULL DEFAULT 0, hour_to INTEGER NOT NULL DEFAULT 23, "
                "  dest_name TEXT NOT NULL DEFAULT '', fee INTEGER NOT NULL, surcharge_fee INTEGER NOT NULL, "
                "  surcharge_yn TEXT NOT NULL, reg_user TEXT NOT NULL DEFAULT '', PRIMARY KEY(%2, seq));"
                "INSERT INTO %1_new(%2, seq, km_from, km_to, fee, surcharge_fee, surcharge_yn) "
                "  SELECT %2, seq, km_from, km_to, fee, fee + 1000, surcharge_yn FROM %1;"
                "DROP TABLE %1;"
                "ALTER TABLE %1_new RENAME TO %1;")
                .arg(table, ownerColumn, ownerTable));
}

} // namespace

// Meant for a database still in the older layout: a second run would fail at the added column and
// at the table that then exists.
void migrateFeeTables(Db& db, const SeedOptions&) {
    rebuildTariffTable(db, QStringLiteral("delivery_tariffs"), QStringLiteral("st_code"), QStringLiteral("stores"));
    rebuildTariffTable(db, QStringLiteral("quick_tariffs"), QStringLiteral("br_code"), QStringLiteral("branches"));
    // The new reg_user column needs its default because existing rows must satisfy NOT NULL.
    // Subsidy bands had no number of their own to copy, so ROW_NUMBER counts them from 1 within
    // each store by starting amount, and nextSeq carries on from there. Stores with delivery_yn
    // 'Y' get two fee bands, 0 to 299 and 300 to 999999, which meet without sharing a count, as
    // bandOverlaps demands.
    db.exec(QStringLiteral(
        "ALTER TABLE surcharge_bands ADD COLUMN reg_user TEXT NOT NULL DEFAULT '';"
        "CREATE TABLE service_support_bands_new(st_code TEXT NOT NULL REFERENCES stores, seq INTEGER NOT NULL, "
        "  amount_from INTEGER NOT NULL, amount_to INTEGER NOT NULL, support INTEGER NOT NULL, "
        "  reg_user TEXT NOT NULL DEFAULT '', PRIMARY KEY(st_code, seq));"
        "INSERT INTO service_support_bands_new(st_code, seq, amount_from, amount_to, support) "
        "  SELECT st_code, ROW_NUMBER() OVER (PARTITION BY st_code ORDER BY amount_from), amount_from, amount_to, "
        "  support FROM service_support_bands;"
        "DROP TABLE service_support_bands;"
        "ALTER TABLE service_support_bands_new RENAME TO service_support_bands;"
        "CREATE TABLE store_admin_bands(st_code TEXT NOT NULL REFERENCES stores, seq INTEGER NOT NULL, "
        "  count_from INTEGER NOT NULL, count_to INTEGER NOT NULL, daily_limit INTEGER NOT NULL, "
        "  monthly_fee INTEGER NOT NULL, reg_user TEXT NOT NULL DEFAULT '', PRIMARY KEY(st_code, seq));"
        "INSERT INTO store_admin_bands(st_code, seq, count_from, count_to, daily_limit, monthly_fee) "
        "  SELECT st_code, 1, 0, 299, 0, 30000 FROM stores WHERE delivery_yn = 'Y';"
        "INSERT INTO store_admin_bands(st_code, seq, count_from, count_to, daily_limit, monthly_fee) "
        "  SELECT st_code, 2, 300, 999999, 100, 50000 FROM stores WHERE delivery_yn = 'Y';"));
}

// Ties each procedure name to its handler. Entries registered with loggedIn() name no menu right,
// so for them the scope checks inside the handlers are what limits a user to their own stores and
// branches; a new handler needs its own.
void registerFeeTableHandlers(HandlerRegistry& registry) {
    constexpr int kTariffRight = 30305;
    constexpr int kSurchargeRight = 30306;
    // The shared tariff functions take the table as an argument, so small lambdas fix it here,
    // where the add and modify handlers name their table themselves.
    registry.add(QStringLiteral("SP_CSC_0320_GET_ST_CHARGE_LIST"), AccessRule::menu(kTariffRight),
                 [](ProcContext& ctx) { return tariffList(ctx, kStoreTariffs, ctx.field(u"stCode").trimmed()); });
    registry.add(QStringLiteral("SP_CSC_0319_V_20130903"), AccessRule::menu(kTariffRight), addStoreTariff);
    registry.add(QStringLiteral("SP_CSC_0346_MOD_ST_CHARGE_INFO"), AccessRule::menu(kTariffRight), modifyStoreTariff);
    registry.add(QStringLiteral("SP_CSC_0329_DEL_ST_CHARGE_INFO"), AccessRule::menu(kTariffRight),
                 [](ProcContext& ctx) { return deleteTariff(ctx, kStoreTariffs); });
    registry.add(QStringLiteral("SP_CSC_0340_GET_BR_CHARGE_LIST"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return tariffList(ctx, kQuickTariffs, ctx.field(u"brCode").trimmed()); });
    registry.add(QStringLiteral("SP_CSC_0341_PUT_BR_CHARGE_INFO"), AccessRule::loggedIn(), addQuickTariff);
    registry.add(QStringLiteral("SP_CSC_0342_DEL_BR_CHARGE_INFO"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return deleteTariff(ctx, kQuickTariffs); });

    registry.add(QStringLiteral("SP_CSC_0339_GET_ST_C_ADD_LIST"), AccessRule::menu(kSurchargeRight), surchargeList);
    // The braces list the amounts in the order of BandTable::amounts, won before percentage;
    // bandValuesOf checks the second one as a rate.
    registry.add(QStringLiteral("SP_CSC_0337_V_20131118"), AccessRule::menu(kSurchargeRight), [](ProcContext& ctx) {
        return addBand(ctx, kSurchargeBands, ctx.field(u"stCode").trimmed(), ctx.field(u"amountFrom"),
                       ctx.field(u"amountTo"), {ctx.field(u"surchargeWon"), ctx.field(u"surchargePercent")});
    });
    registry.add(QStringLiteral("SP_CSC_0338_V_20131118"), AccessRule::menu(kSurchargeRight), [](ProcContext& ctx) {
        return changeBand(ctx, kSurchargeBands, ctx.field(u"bandKey"), ctx.field(u"useFlag"), ctx.field(u"amountFrom"),
                          ctx.field(u"amountTo"), {ctx.field(u"surchargeWon"), ctx.field(u"surchargePercent")});
    });
    registry.add(QStringLiteral("SP_CSC_0374_GET_ST_SUPP_LIST"), AccessRule::loggedIn(), supportList);
    registry.add(QStringLiteral("SP_CSC_0372_PUT_ST_SUPP_CHARGE"), AccessRule::loggedIn(), [](ProcContext& ctx) {
        return addBand(ctx, kSupportBands, ctx.field(u"stCode").trimmed(), ctx.field(u"amountFrom"),
                       ctx.field(u"amountTo"), {ctx.field(u"supportWon")});
    });
    registry.add(QStringLiteral("SP_CSC_0373_MOD_ST_SUPP_CHARGE"), AccessRule::loggedIn(), [](ProcContext& ctx) {
        return changeBand(ctx, kSupportBands, ctx.field(u"bandKey"), ctx.field(u"useFlag"), ctx.field(u"amountFrom"),
                          ctx.field(u"amountTo"), {ctx.field(u"supportWon")});
    });
    registry.add(QStringLiteral("SP_CSC_0353_GET_ST_DVRY_LIST"), AccessRule::loggedIn(), adminList);
    // Same order rule for these bands: the daily limit first, then the monthly fee.
    registry.add(QStringLiteral("SP_CSC_0354_PUT_ST_DVRY_CHARGE"), AccessRule::loggedIn(), [](ProcContext& ctx) {
        return addBand(ctx, kAdminBands, ctx.field(u"stCode").trimmed(), ctx.field(u"countFrom"),
                       ctx.field(u"countTo"), {ctx.field(u"dailyLimit"), ctx.field(u"monthlyFee")});
    });
    registry.add(QStringLiteral("SP_CSC_0355_MOD_ST_DVRY_CHARGE"), AccessRule::loggedIn(), [](ProcContext& ctx) {
        return changeBand(ctx, kAdminBands, ctx.field(u"bandKey"), ctx.field(u"useFlag"), ctx.field(u"countFrom"),
                          ctx.field(u"countTo"), {ctx.field(u"dailyLimit"), ctx.field(u"monthlyFee")});
    });
    // Registered for any login; the level and branch test is made by mayManageBranch inside the
    // handler.
    registry.add(QStringLiteral("SP_CSC_0370_MOD_BR_SRV_CHARGE"), AccessRule::loggedIn(), modifyErrandCharge);
}
