// The customers: the table the customer lookups read, its seeds (private customers of every
// branch, whom the order seeds name, and a business customer beside every store), the
// customer list's search and a customer's past orders.
#include "demo/map_updater/demo_city.h"
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "core/text/order_status_names.h"

#include <QRegularExpression>

namespace {

const QString kCustomerList = QStringLiteral("SP_CSC_0610_V_20140327");
const QString kPastOrders = QStringLiteral("SP_CSC_0607_V_20130829");
const QString kCustomerByTel = QStringLiteral("SP_CSC_0602_V_20140205");
const QString kCustomerNew = QStringLiteral("SP_CSC_0601_V_20130923_2");
const QString kCustomerUpdate = QStringLiteral("SP_CSC_0603_V_20130923_2");
const QString kEditorRegister = QStringLiteral("SP_CSC_0601_V_20130923");
const QString kEditorModify = QStringLiteral("SP_CSC_0603_V_20130923");
constexpr int kCustomerModification = 60102;
const QString kMileageCharge = QStringLiteral("SP_CSC_0606_PUT_CUST_MILE_INFO");
const QString kMileageHistory = QStringLiteral("SP_CSC_0605_GET_CUST_MILE_HIS");
const QString kInvite = QStringLiteral("SP_CSC_0611_PUT_CUST_INVITE");
constexpr int kCustomerRegistration = 60101;
constexpr int kMileageChargeMenu = 60103;

const QStringList kCustomerColumns = {
    "cust_no", "cust_group", "hd_code", "br_code", "st_code", "name", "kind", "grade", "memo", "memo2",
    "tel1", "tel2", "tel3", "addr1", "addr2", "addr3", "addr4", "addr5", "addr6", "addr7", "addr8",
    "addr_detail", "map_x", "map_y", "member_yn", "member_no", "birthday", "joined_at", "mileage"};

void insertCustomer(Db& db, const QHash<QString, QString>& f) {
    QStringList values;
    for (const QString& c : kCustomerColumns)
        values.append(f.value(c));
    db.run(QStringLiteral("INSERT INTO customers(%1) VALUES(%2)")
               .arg(kCustomerColumns.join(QLatin1Char(',')),
                    QStringList(kCustomerColumns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
           values);
}

// The private customers of a branch live in its district, spread over its dongs.
void seedBranchCustomers(Db& db, const QString& hd, const QString& br) {
    const DbRows home = db.query(
        QStringLiteral("SELECT addr_sido, addr_sigungu FROM stores WHERE br_code = ? AND addr_sigungu <> '' "
                       "ORDER BY st_code LIMIT 1"),
        {br});
    const QString province = home.isEmpty() ? QStringLiteral("서울특별시") : home.first().at(0);
    const QString sigungu = home.isEmpty() ? QStringLiteral("강남구") : home.first().at(1);
    const QByteArray districtName = sigungu.toUtf8();
    const demo_city::District* district = demo_city::district(districtName.constData());
    if (!district)
        district = demo_city::district("강남구");
    demo_city::Random rnd(qHash(br));
    for (int n = 1; n <= demo_org::kCustomersPerBranch; ++n) {
        const demo_city::Dong& dong = district->dongs[std::size_t(n - 1) % district->dongs.size()];
        QHash<QString, QString> f;
        f[QStringLiteral("cust_no")] = demo_org::customerNo(br, n);
        f[QStringLiteral("cust_group")] = QStringLiteral("1");
        f[QStringLiteral("hd_code")] = hd;
        f[QStringLiteral("br_code")] = br;
        f[QStringLiteral("name")] = demo_org::customerName(n);
        f[QStringLiteral("kind")] = QStringLiteral("01");
        f[QStringLiteral("grade")] = QString::number(1 + n % 3);
        f[QStringLiteral("memo")] = n % 2 ? QStringLiteral("벨 누르지 말고 전화") : QString();
        f[QStringLiteral("tel1")] = demo_org::customerTel(br, n);
        f[QStringLiteral("tel2")] = QStringLiteral("02555%1").arg(7000 + n);
        f[QStringLiteral("addr1")] = province;
        f[QStringLiteral("addr2")] = sigungu;
        f[QStringLiteral("addr3")] = QString::fromUtf8(dong.name);
        f[QStringLiteral("addr5")] = QStringLiteral("%1-%2").arg(100 + rnd.below(800)).arg(1 + rnd.below(30));
        f[QStringLiteral("addr6")] =
            QString::fromUtf8(district->roads[std::size_t(rnd.below(int(district->roads.size())))]);
        f[QStringLiteral("addr7")] = QString::number(1 + rnd.below(300));
        f[QStringLiteral("addr8")] = QString::fromUtf8(dong.name).chopped(1) + QStringLiteral("아파트");
        f[QStringLiteral("addr_detail")] = QStringLiteral("%1동 %2호").arg(101 + n % 5).arg(100 * (1 + n) + n);
        f[QStringLiteral("map_x")] = QString::number(dong.x + rnd.offset(0.004), 'f', 6);
        f[QStringLiteral("map_y")] = QString::number(dong.y + rnd.offset(0.004), 'f', 6);
        f[QStringLiteral("member_yn")] = n % 3 ? QStringLiteral("Y") : QStringLiteral("N");
        f[QStringLiteral("member_no")] = n % 3 ? QStringLiteral("M") + demo_org::customerNo(br, n) : QString();
        f[QStringLiteral("birthday")] = QStringLiteral("19%1-0%2-1%3").arg(70 + n).arg(n).arg(n);
        f[QStringLiteral("joined_at")] = QStringLiteral("2013-0%1-15 10:00:00").arg(n);
        f[QStringLiteral("mileage")] = QString::number(500 * n);
        insertCustomer(db, f);
    }
}

// A business customer beside every store: its office in the store's building.
void seedStoreCustomers(Db& db) {
    const DbRows stores = db.query(QStringLiteral(
        "SELECT st_code, br_code, hd_code, name, addr_sido, addr_sigungu, addr_dong, addr_ri, addr_bunji, "
        "addr_road, addr_bldg, addr_place, map_x, map_y, tel FROM stores ORDER BY st_code"));
    int n = 0;
    for (const QStringList& s : stores) {
        ++n;
        QHash<QString, QString> f;
        f[QStringLiteral("cust_no")] = QStringLiteral("2") + s.at(0).right(6);
        f[QStringLiteral("cust_group")] = QStringLiteral("2");
        f[QStringLiteral("hd_code")] = s.at(2);
        f[QStringLiteral("br_code")] = s.at(1);
        f[QStringLiteral("st_code")] = s.at(0);
        f[QStringLiteral("name")] = s.at(3) + QStringLiteral(" 사무실");
        f[QStringLiteral("kind")] = QStringLiteral("02");
        f[QStringLiteral("grade")] = QStringLiteral("1");
        f[QStringLiteral("tel1")] = QStringLiteral("0107%1").arg(n, 7, 10, QLatin1Char('0'));
        f[QStringLiteral("tel2")] = QString(s.at(14)).remove(QLatin1Char('-'));
        for (int i = 0; i < 8; ++i)
            f[QStringLiteral("addr%1").arg(i + 1)] = s.at(4 + i);
        f[QStringLiteral("addr_detail")] = QStringLiteral("2층 사무실");
        f[QStringLiteral("map_x")] = s.at(12);
        f[QStringLiteral("map_y")] = s.at(13);
        f[QStringLiteral("member_yn")] = QStringLiteral("N");
        f[QStringLiteral("joined_at")] = QStringLiteral("2013-05-01 10:00:00");
        f[QStringLiteral("mileage")] = QStringLiteral("0");
        insertCustomer(db, f);
    }
}

// Customers in scope: a store user's its stores' customers, everyone else's its branches'.
AccessScope::Condition customerScope(const AccessScope& scope) {
    if (scope.reach() == AccessScope::Reach::Stores)
        return scope.storeCondition(QStringLiteral("c"));
    return scope.branchCondition(QStringLiteral("c"));
}

QString digits(const QString& telephone) { return QString(telephone).remove(QLatin1Char('-')).trimmed(); }

// The 19 values of the customer search: level ("2" store users), distributor, branch, store,
// user, keyword kind (1 telephone, 2 name), keyword, grade ("01".."06", empty or "00" all),
// kind ("00" all), use period, use counts, dormancy in months, first-registration period,
// mileage range, user scope. The organisation is the session user's; the codes sent only
// narrow it, the user id and scope text never widen it.
ProcReply customerList(ProcContext& ctx) {
    const AccessScope::Condition scope = customerScope(ctx.scope);
    const bool byStore = ctx.value(0).trimmed() == QLatin1String("2");
    QString sql = QStringLiteral("SELECT c.cust_no, ") +
                  (byStore ? QStringLiteral("c.st_code, IFNULL(s.name, ''), ") : QStringLiteral("c.br_code, b.name, ")) +
                  QStringLiteral(
                      "c.tel1, c.name, c.last_used, c.use_count, substr(c.joined_at, 1, 10), c.mileage, c.memo, "
                      "c.rider_memo, c.sms_yn, c.cust_group, c.kind, c.grade, c.sex, c.age_band, "
                      "c.addr1, c.addr2, c.addr3, c.addr4, c.addr5, c.addr6, c.addr7, c.addr8, c.addr_detail, "
                      "c.map_x, c.map_y "
                      "FROM customers c JOIN branches b ON b.br_code = c.br_code "
                      "LEFT JOIN stores s ON s.st_code = c.st_code WHERE ") +
                  scope.sql;
    QStringList params = scope.params;
    const auto narrow = [&](const QString& condition, const QStringList& values) {
        sql += QStringLiteral(" AND ") + condition;
        params += values;
    };
    const auto narrowBy = [&](const QString& column, int value) {
        const QString v = ctx.value(value).trimmed();
        if (!v.isEmpty())
            narrow(column + QStringLiteral(" = ?"), {v});
    };
    narrowBy(QStringLiteral("c.hd_code"), 1);
    narrowBy(QStringLiteral("c.br_code"), 2);
    narrowBy(QStringLiteral("c.st_code"), 3);
    const QString kind = ctx.value(5).trimmed();
    const QString text = ctx.value(6).trimmed();
    if (kind == QLatin1String("2") && !text.isEmpty()) {
        narrow(QStringLiteral("instr(c.name, ?) > 0"), {text});
    } else if (kind == QLatin1String("1") && !text.isEmpty()) {
        const QString tel = digits(text);
        narrow(QStringLiteral("(instr(c.tel1, ?) > 0 OR instr(c.tel2, ?) > 0)"), {tel, tel});
    }
    const int grade = ctx.value(7).trimmed().toInt();
    if (grade >= 1 && grade <= 6)
        narrow(QStringLiteral("CAST(c.grade AS INTEGER) = ?"), {QString::number(grade)});
    const QString customerKind = ctx.value(8).trimmed();
    if (!customerKind.isEmpty() && customerKind != QLatin1String("00"))
        narrow(QStringLiteral("c.kind = ?"), {customerKind});
    const auto period = [&](const QString& column, int from, int to) {
        const QString a = ctx.value(from).trimmed(), b = ctx.value(to).trimmed();
        if (!a.isEmpty())
            narrow(QStringLiteral("replace(substr(%1, 1, 10), '-', '') >= ?").arg(column), {a});
        if (!b.isEmpty())
            narrow(QStringLiteral("replace(substr(%1, 1, 10), '-', '') <= ?").arg(column), {b});
    };
    const auto range = [&](const QString& column, int from, int to) {
        for (const auto& [value, op] : {std::pair{from, ">="}, std::pair{to, "<="}}) {
            bool whole = false;
            const qint64 n = ctx.value(value).trimmed().toLongLong(&whole);
            if (whole)
                narrow(QStringLiteral("CAST(%1 AS INTEGER) %2 ?").arg(column, QLatin1String(op)), {QString::number(n)});
        }
    };
    period(QStringLiteral("c.last_used"), 9, 10);
    range(QStringLiteral("c.use_count"), 11, 12);
    bool monthsOk = false;
    const int months = ctx.value(13).trimmed().toInt(&monthsOk);
    if (monthsOk && months > 0) {
        // Dormant: used once, and not since the cut-off; customers who never ordered are not counted.
        const QString cutOff = koreaNow(ctx.db).date().addMonths(-months).toString(QStringLiteral("yyyy-MM-dd"));
        narrow(QStringLiteral("c.last_used <> '' AND c.last_used <= ?"), {cutOff});
    }
    period(QStringLiteral("c.joined_at"), 14, 15);
    range(QStringLiteral("c.mileage"), 16, 17);
    sql += QStringLiteral(" ORDER BY c.br_code, c.name, c.cust_no");
    return ProcReply::rowsOf(ctx.db.query(sql, params));
}

// Values: customer number, branch, store. The orders of a customer in the user's
// organisation, within the orders the user may see.
ProcReply pastOrders(ProcContext& ctx) {
    const AccessScope::Condition orders = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const AccessScope::Condition customers = customerScope(ctx.scope);
    QStringList columns = {
        "o.accept_at", "o.order_no", "o.ord_br_code", "o.ord_br_name", "o.status", "o.counsellor", "o.status",
        "o.rider_name", "o.rider_code", "o.cust_serial", "o.cust_name", "o.cust_tel1", "o.store_group",
        "(CASE WHEN o.agency_st_name <> '' THEN o.agency_st_name ELSE o.perf_st_name END)", "o.kind",
        "o.cancel_reason", "o.remark"};
    for (int i = 1; i <= 8; ++i)
        columns.append(QStringLiteral("o.dest%1").arg(i));
    columns += QStringList{"o.dest_x", "o.dest_y",
                           "CAST(o.goods_amt AS INTEGER) + CAST(o.service_fee AS INTEGER) + CAST(o.agency_fee AS "
                           "INTEGER)",
                           "o.goods_amt", "o.agency_fee", "o.service_fee", "o.cash_amt", "o.card_amt", "o.pay_code",
                           "o.daily_serial", "o.start9", "o.dest9", "o.seq_no"};
    for (int i = 1; i <= 8; ++i)
        columns.append(QStringLiteral("o.start%1").arg(i));
    columns += QStringList{"o.start_x", "o.start_y", "o.rider_no", "o.goods_summary", "o.complete_at"};
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM orders o WHERE o.cust_serial = ? AND ") + orders.sql +
                  QStringLiteral(" AND EXISTS (SELECT 1 FROM customers c WHERE c.cust_no = o.cust_serial AND ") +
                  customers.sql + QLatin1Char(')');
    QStringList params = QStringList{ctx.value(0).trimmed()} + orders.params + customers.params;
    const QString branch = ctx.value(1).trimmed();
    if (!branch.isEmpty()) {
        sql += QStringLiteral(" AND (o.ord_br_code = ? OR o.perf_br_code = ?)");
        params += QStringList{branch, branch};
    }
    const QString store = ctx.value(2).trimmed();
    if (!store.isEmpty()) {
        sql += QStringLiteral(" AND (o.agency_st_code = ? OR o.perf_st_code = ?)");
        params += QStringList{store, store};
    }
    sql += QStringLiteral(" ORDER BY o.accept_at DESC, o.order_no DESC");
    DbRows rows = ctx.db.query(sql, params);
    for (QStringList& row : rows)
        row[4] = orderStatusName(row.at(4).toInt(), StatusNames::Board);
    return ProcReply::rowsOf(std::move(rows));
}

// The memos come escaped once more than the envelope undoes; undone here in one pass, so a
// memo that itself reads "&lt;" is kept as typed.
QString unescapeOnce(const QString& text) {
    static const QList<QPair<QString, QString>> entities = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},   {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},    {QStringLiteral("&apos;"), QStringLiteral("'")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")}};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == QLatin1Char('&')) {
            for (const auto& [entity, character] : entities) {
                if (QStringView(text).mid(i).startsWith(entity)) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text.at(i++);
    }
    return out;
}

bool customerInScope(ProcContext& ctx, const QString& custNo) {
    const AccessScope::Condition scope = customerScope(ctx.scope);
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM customers c WHERE c.cust_no = ? AND ") + scope.sql,
                         QStringList{custNo} + scope.params) != QLatin1String("0");
}

// The codes a save names must lie in the user's organisation.
std::optional<ProcReply> outsideOrganisation(ProcContext& ctx, const QString& hd, const QString& br,
                                             const QString& st) {
    if (!hd.isEmpty() && !ctx.scope.mayUseDistributor(hd))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 총판입니다."));
    if (!br.isEmpty() && !ctx.scope.mayUseBranch(br))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 지사입니다."));
    if (!st.isEmpty() && !ctx.scope.mayUseStore(st))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 가맹점입니다."));
    if (ctx.scope.reach() == AccessScope::Reach::Stores && st.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("가맹점 정보가 없습니다."));
    return std::nullopt;
}

// Values: telephone, distributor, branch, store, kind word. The customer of that number in
// the user's organisation, narrowed to the branch and store sent; one row of one column for
// a number nobody has.
ProcReply customerByTel(ProcContext& ctx) {
    const AccessScope::Condition scope = customerScope(ctx.scope);
    const QString tel = digits(ctx.value(0));
    QString sql = QStringLiteral(
        "SELECT c.name, c.kind, c.grade, c.cust_group, c.st_code, "
        "(SELECT COUNT(*) FROM orders o WHERE o.cust_serial = c.cust_no AND o.status = '3'), "
        "(SELECT COUNT(*) FROM orders o WHERE o.cust_serial = c.cust_no AND o.status = '9'), "
        "c.mileage, c.memo, c.memo2, c.sms_yn, c.sex, c.age_band, c.cust_no, c.rider_memo, "
        "c.addr1, c.addr2, c.addr3, c.addr4, c.addr5, c.addr6, c.addr7, c.addr8, c.addr_detail, c.map_x, c.map_y, "
        "c.birthday, c.joined_at, c.recommender_tel, c.member_yn, c.member_no "
        "FROM customers c WHERE ") + scope.sql + QStringLiteral(" AND (c.tel1 = ? OR c.tel2 = ?)");
    QStringList params = scope.params + QStringList{tel, tel};
    const QString hd = ctx.value(1).trimmed();
    if (!hd.isEmpty()) {
        sql += QStringLiteral(" AND c.hd_code = ?");
        params.append(hd);
    }
    const QString br = ctx.value(2).trimmed();
    if (!br.isEmpty()) {
        sql += QStringLiteral(" AND c.br_code = ?");
        params.append(br);
    }
    const QString st = ctx.value(3).trimmed();
    if (!st.isEmpty()) {
        // A store's own customers first; private customers of the branch still count.
        sql += QStringLiteral(" AND c.st_code IN ('', ?) ORDER BY c.st_code = ? DESC, c.cust_no");
        params += QStringList{st, st};
    } else {
        sql += QStringLiteral(" ORDER BY c.st_code = '' DESC, c.cust_no");
    }
    sql += QStringLiteral(" LIMIT 1");
    DbRows rows = tel.isEmpty() ? DbRows() : ctx.db.query(sql, params);
    if (rows.isEmpty())
        rows.append(QStringList());
    return ProcReply::rowsOf(std::move(rows));
}

QString nextCustomerNo(Db& db) {
    const QString last = db.scalar(QStringLiteral("SELECT MAX(CAST(cust_no AS INTEGER)) FROM customers WHERE "
                                                  "cust_no LIKE '9%' AND length(cust_no) = 8"));
    return last.isEmpty() ? QStringLiteral("90000001") : QString::number(last.toLongLong() + 1);
}

QString gradeOf(const QString& grade) {
    bool ok = false;
    const int n = grade.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 6 ? QString::number(n) : QStringLiteral("3");
}

// Values: distributor, branch, name, kind, grade, user, "0", memo, telephone, SMS, sex, age
// band, service kind, store, telephone as entered, rider memo. Its number in row 0.
ProcReply customerNew(ProcContext& ctx) {
    const QString hd = ctx.value(0).trimmed(), br = ctx.value(1).trimmed(), st = ctx.value(13).trimmed();
    if (auto refused = outsideOrganisation(ctx, hd, br, st))
        return *refused;
    const QString tel = digits(ctx.value(8));
    if (tel.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("고객 전화번호가 없습니다."));
    const QString custNo = nextCustomerNo(ctx.db);
    ctx.db.run(QStringLiteral(
                   "INSERT INTO customers(cust_no, cust_group, hd_code, br_code, st_code, name, kind, grade, memo, "
                   "tel1, sms_yn, sex, age_band, rider_memo, member_yn, joined_at, mileage) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, '0')"),
               {custNo, st.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"), hd, br, st, ctx.value(2).trimmed(),
                ctx.value(3).trimmed(), gradeOf(ctx.value(4)), unescapeOnce(ctx.value(7)), tel,
                ctx.value(9).trimmed(), ctx.value(10).trimmed(), ctx.value(11).trimmed(),
                unescapeOnce(ctx.value(15)), koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({{custNo}});
}

// Values: customer number, distributor, branch, "0", name, kind, grade, memo, telephone, SMS,
// sex, age band, service kind, store, rider memo, user. The stored address stays.
ProcReply customerUpdate(ProcContext& ctx) {
    const QString custNo = ctx.value(0).trimmed();
    const QString hd = ctx.value(1).trimmed(), br = ctx.value(2).trimmed(), st = ctx.value(13).trimmed();
    if (auto refused = outsideOrganisation(ctx, hd, br, st))
        return *refused;
    if (!customerInScope(ctx, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직에 없는 고객입니다."));
    ctx.db.run(QStringLiteral("UPDATE customers SET name = ?, kind = ?, grade = ?, memo = ?, tel1 = ?, sms_yn = ?, "
                              "sex = ?, age_band = ?, rider_memo = ? WHERE cust_no = ?"),
               {ctx.value(4).trimmed(), ctx.value(5).trimmed(), gradeOf(ctx.value(6)), unescapeOnce(ctx.value(7)),
                digits(ctx.value(8)), ctx.value(9).trimmed(), ctx.value(10).trimmed(), ctx.value(11).trimmed(),
                unescapeOnce(ctx.value(14)), custNo});
    return ProcReply::rowsOf({{custNo}});
}

// The customer editor's saves share their values from the memo on: memo 7, telephone 8,
// SMS 9, sex 10, age band 11, store 13, the nine address fields from 16, X 25 and Y 26.
constexpr int kEditorAddress = 16;
const QStringList kEditorAddressColumns = {"addr1", "addr2", "addr3", "addr4", "addr5", "addr6", "addr7",
                                           "addr8", "addr_detail", "map_x", "map_y"};

struct EditorOrg {
    QString hd;
    QString br;
    QString st;
};

// The organisation a save names, within the user's; a store brings its own branch and
// distributor, which a store user does not send.
std::optional<ProcReply> editorRefusal(ProcContext& ctx, EditorOrg& org, const QString& tel) {
    if (auto refused = outsideOrganisation(ctx, org.hd, org.br, org.st))
        return refused;
    if (!org.st.isEmpty()) {
        const DbRows store =
            ctx.db.query(QStringLiteral("SELECT hd_code, br_code FROM stores WHERE st_code = ?"), {org.st});
        if (store.isEmpty())
            return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("없는 가맹점입니다."));
        org.hd = store.first().at(0);
        org.br = store.first().at(1);
    }
    if (org.br.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("고객의 지사가 없습니다."));
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{1,15}$"));
    if (!digitsOnly.match(tel).hasMatch())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("고객 전화번호는 숫자 15자리까지 입력됩니다."));
    return std::nullopt;
}

QStringList editorAddress(const ProcContext& ctx) {
    QStringList fields;
    for (int i = 0; i < kEditorAddressColumns.size(); ++i)
        fields.append(ctx.value(kEditorAddress + i).trimmed());
    return fields;
}

// Values: distributor, branch, name, kind, grade, user, mileage, then the shared ones. Its
// number in row 0; a new customer starts without uses or mileage.
ProcReply editorRegister(ProcContext& ctx) {
    EditorOrg org{ctx.value(0).trimmed(), ctx.value(1).trimmed(), ctx.value(13).trimmed()};
    const QString tel = digits(ctx.value(8));
    if (auto refused = editorRefusal(ctx, org, tel))
        return *refused;
    const QString custNo = nextCustomerNo(ctx.db);
    QStringList columns = {"cust_no", "cust_group", "hd_code", "br_code", "st_code", "name", "kind", "grade",
                           "memo", "tel1", "sms_yn", "sex", "age_band", "rider_memo", "member_yn", "joined_at",
                           "mileage", "use_count"};
    QStringList values = {custNo,
                          org.st.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"),
                          org.hd,
                          org.br,
                          org.st,
                          ctx.value(2).trimmed(),
                          ctx.value(3).trimmed(),
                          gradeOf(ctx.value(4)),
                          unescapeOnce(ctx.value(7)),
                          tel,
                          ctx.value(9).trimmed(),
                          ctx.value(10).trimmed(),
                          ctx.value(11).trimmed(),
                          unescapeOnce(ctx.value(15)),
                          QStringLiteral("N"),
                          koreaNow(ctx.db).toString(kServerStampFormat),
                          QStringLiteral("0"),
                          QStringLiteral("0")};
    columns += kEditorAddressColumns;
    values += editorAddress(ctx);
    ctx.db.run(QStringLiteral("INSERT INTO customers(%1) VALUES(%2)")
                   .arg(columns.join(QLatin1Char(',')),
                        QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               values);
    return ProcReply::rowsOf({{custNo}});
}

// Values: customer number, distributor, branch, group, name, kind, grade, then the shared
// ones with the rider memo at 14. Uses, mileage and dates stay as they are.
ProcReply editorModify(ProcContext& ctx) {
    const QString custNo = ctx.value(0).trimmed();
    EditorOrg org{ctx.value(1).trimmed(), ctx.value(2).trimmed(), ctx.value(13).trimmed()};
    const QString tel = digits(ctx.value(8));
    if (auto refused = editorRefusal(ctx, org, tel))
        return *refused;
    if (!customerInScope(ctx, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직에 없는 고객입니다."));
    QStringList assignments = {"hd_code", "br_code", "st_code", "name", "kind", "grade", "memo", "tel1",
                               "sms_yn", "sex", "age_band", "rider_memo"};
    QStringList values = {org.hd,
                          org.br,
                          org.st,
                          ctx.value(4).trimmed(),
                          ctx.value(5).trimmed(),
                          gradeOf(ctx.value(6)),
                          unescapeOnce(ctx.value(7)),
                          tel,
                          ctx.value(9).trimmed(),
                          ctx.value(10).trimmed(),
                          ctx.value(11).trimmed(),
                          unescapeOnce(ctx.value(14))};
    assignments += kEditorAddressColumns;
    values += editorAddress(ctx);
    for (QString& a : assignments)
        a += QStringLiteral(" = ?");
    ctx.db.run(QStringLiteral("UPDATE customers SET ") + assignments.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE cust_no = ?"),
               values + QStringList{custNo});
    return ProcReply::rowsOf({{custNo}});
}

// Values: customer number, telephone, "02", amount, order number, memo, user, "1",
// distributor, branch. A whole amount other than 0 moves the balance, which never goes
// below 0; the ledger keeps the balance after it.
ProcReply mileageCharge(ProcContext& ctx) {
    if (ctx.scope.reach() == AccessScope::Reach::Stores)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("가맹점 사용자는 마일리지를 충전할 수 없습니다."));
    const QString custNo = ctx.value(0).trimmed();
    bool whole = false;
    const qint64 amount = ctx.value(3).trimmed().toLongLong(&whole);
    if (!whole || amount == 0)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("충전 금액은 0이 아닌 정수여야 합니다."));
    if (!customerInScope(ctx, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직에 없는 고객입니다."));
    const qint64 balance = ctx.db.scalar(QStringLiteral("SELECT CAST(mileage AS INTEGER) FROM customers WHERE "
                                                        "cust_no = ?"),
                                         {custNo})
                               .toLongLong() +
                           amount;
    if (balance < 0)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("마일리지 잔액이 부족합니다."));
    ctx.db.run(QStringLiteral("UPDATE customers SET mileage = ? WHERE cust_no = ?"), {QString::number(balance), custNo});
    ctx.db.run(QStringLiteral("INSERT INTO customer_mileage(cust_no, tel, kind, amount, balance, order_no, memo, "
                              "user_id, at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {custNo, digits(ctx.value(1)), amount > 0 ? QStringLiteral("충전") : QStringLiteral("차감"),
                QString::number(amount), QString::number(balance), ctx.value(4).trimmed(), ctx.value(5),
                ctx.session.userId, koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({{QString::number(balance)}});
}

// Values: customer number, user kind. The customer's ledger, latest first.
ProcReply mileageHistory(ProcContext& ctx) {
    const QString custNo = ctx.value(0).trimmed();
    if (!customerInScope(ctx, custNo))
        return ProcReply::rowsOf({});
    return ProcReply::rowsOf(ctx.db.query(
        QStringLiteral("SELECT id, cust_no, tel, kind, amount, balance, order_no, memo, at FROM customer_mileage "
                       "WHERE cust_no = ? ORDER BY at DESC, id DESC"),
        {custNo}));
}

// Values: sender, "1", target + ",", code, kind ("1" store, "0" branch), "12".
ProcReply invite(ProcContext& ctx) {
    const QString code = ctx.value(3).trimmed();
    const bool store = ctx.value(4).trimmed() == QLatin1String("1");
    if (code.isEmpty() || (store ? !ctx.scope.mayUseStore(code) : !ctx.scope.mayUseBranch(code)))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 ") +
                                                         (store ? QStringLiteral("가맹점") : QStringLiteral("지사")) +
                                                         QStringLiteral("입니다."));
    const QString target = ctx.value(2).trimmed().remove(QLatin1Char(','));
    if (target.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("받는 번호가 없습니다."));
    ctx.db.run(QStringLiteral("INSERT INTO customer_invites(sender, target, code, kind, msg_kind, user_id, "
                              "requested_at) VALUES(?, ?, ?, ?, ?, ?, ?)"),
               {digits(ctx.value(0)), target, code, ctx.value(4).trimmed(), ctx.value(5).trimmed(),
                ctx.session.userId, koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({{QStringLiteral("1")}});
}

} // namespace

void migrateCustomers(Db& db, const SeedOptions&) {
    QStringList columns;
    for (const QString& c : kCustomerColumns)
        columns.append(c + (c == QLatin1String("cust_no") ? QStringLiteral(" TEXT PRIMARY KEY")
                                                         : QStringLiteral(" TEXT NOT NULL DEFAULT ''")));
    db.exec(QStringLiteral("CREATE TABLE customers(") + columns.join(QStringLiteral(", ")) +
            QStringLiteral(");CREATE INDEX customers_branch ON customers(br_code);"
                           "CREATE INDEX orders_customer ON orders(cust_serial);"));
    for (const QStringList& b : db.query(QStringLiteral("SELECT hd_code, br_code FROM branches ORDER BY br_code")))
        seedBranchCustomers(db, b.at(0), b.at(1));
    seedStoreCustomers(db);
    // Databases seeded before the customers existed name other customers in their seeded
    // orders; they take the branch's customers as a fresh seed does (a no-op there). The
    // statistics history keeps its own callers (see migrateOrderCustomers).
    for (const QStringList& o : db.query(QStringLiteral(
             "SELECT order_no, ord_br_code, seq_no FROM orders WHERE seeded = 1 AND seq_no <> '' AND order_no NOT LIKE 'H%'"))) {
        const int n = (qMax(1, o.at(2).toInt()) - 1) % demo_org::kCustomersPerBranch + 1;
        db.run(QStringLiteral("UPDATE orders SET cust_serial = ?, cust_name = ?, cust_tel1 = ? WHERE order_no = ?"),
               {demo_org::customerNo(o.at(1), n), demo_org::customerName(n), demo_org::customerTel(o.at(1), n),
                o.at(0)});
    }
}

// The popup's fields the first customers table had no room for, the mileage ledger (its
// seeded rows re-dated with the orders) and the recommendation SMS requests.
void migrateCustomerPopup(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "ALTER TABLE customers ADD COLUMN sms_yn TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE customers ADD COLUMN sex TEXT NOT NULL DEFAULT 'M';"
        "ALTER TABLE customers ADD COLUMN age_band TEXT NOT NULL DEFAULT '1';"
        "ALTER TABLE customers ADD COLUMN rider_memo TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE customers ADD COLUMN recommender_tel TEXT NOT NULL DEFAULT '';"
        "CREATE TABLE customer_mileage(id INTEGER PRIMARY KEY AUTOINCREMENT, cust_no TEXT NOT NULL, "
        "  tel TEXT NOT NULL DEFAULT '', kind TEXT NOT NULL, amount TEXT NOT NULL, balance TEXT NOT NULL, "
        "  order_no TEXT NOT NULL DEFAULT '', memo TEXT NOT NULL DEFAULT '', user_id TEXT NOT NULL DEFAULT '', "
        "  at TEXT NOT NULL, seeded INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX customer_mileage_customer ON customer_mileage(cust_no);"
        "CREATE TABLE customer_invites(id INTEGER PRIMARY KEY AUTOINCREMENT, sender TEXT NOT NULL, "
        "  target TEXT NOT NULL, code TEXT NOT NULL, kind TEXT NOT NULL, msg_kind TEXT NOT NULL, "
        "  user_id TEXT NOT NULL, requested_at TEXT NOT NULL);"));
    // Members were recommended by the branch's first customer; every customer with a balance
    // earned it in two steps over the last week.
    db.run(QStringLiteral("UPDATE customers SET recommender_tel = (SELECT r.tel1 FROM customers r WHERE r.br_code = "
                          "customers.br_code AND r.cust_group = '1' ORDER BY r.cust_no LIMIT 1) WHERE member_yn = 'Y'"));
    db.run(QStringLiteral("UPDATE customers SET age_band = CAST(2 + abs(CAST(cust_no AS INTEGER)) % 5 AS TEXT), "
                          "sex = CASE WHEN CAST(cust_no AS INTEGER) % 2 = 0 THEN 'F' ELSE 'M' END"));
    const QDateTime now = koreaNow(db);
    for (const QStringList& c : db.query(QStringLiteral(
             "SELECT cust_no, tel1, CAST(mileage AS INTEGER) FROM customers WHERE CAST(mileage AS INTEGER) > 0"))) {
        const qint64 total = c.at(2).toLongLong();
        const qint64 first = total / 2;
        const QList<std::tuple<int, qint64, qint64, QString>> steps = {
            {7, first, first, QStringLiteral("주문 적립")}, {2, total - first, total, QStringLiteral("이벤트 적립")}};
        for (const auto& [daysAgo, amount, balance, memo] : steps)
            db.run(QStringLiteral("INSERT INTO customer_mileage(cust_no, tel, kind, amount, balance, memo, user_id, "
                                  "at, seeded) VALUES(?, ?, '적립', ?, ?, ?, 'system', ?, 1)"),
                   {c.at(0), c.at(1), QString::number(amount), QString::number(balance), memo,
                    now.addDays(-daysAgo).toString(kServerStampFormat)});
    }
}

// The search's use counts and last use, taken from the orders where there are any, and a
// dozen customers more in every branch that spread over every grade, kind, sex, age band,
// SMS answer and dormancy (last use 2, 7 and 13 months ago, by fours), two years of registrations and
// mileage from 0 to 200,000.
void migrateCustomerSearch(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE customers ADD COLUMN use_count TEXT NOT NULL DEFAULT '0';"
                           "ALTER TABLE customers ADD COLUMN last_used TEXT NOT NULL DEFAULT '';"));
    db.run(QStringLiteral(
        "UPDATE customers SET use_count = (SELECT COUNT(*) FROM orders o WHERE o.cust_serial = customers.cust_no), "
        "last_used = IFNULL((SELECT substr(MAX(o.accept_at), 1, 10) FROM orders o WHERE o.cust_serial = "
        "customers.cust_no), '')"));
    static const char* const names[] = {"한지우", "오시우", "서하준", "신유나", "권도현", "황수아",
                                        "안주원", "송채원", "류건우", "홍지안", "전서아", "고은호"};
    constexpr int kMonthsAgo[] = {2, 7, 13};
    const QDate today = koreaNow(db).date();
    for (const QStringList& b : db.query(QStringLiteral("SELECT hd_code, br_code FROM branches ORDER BY br_code"))) {
        const DbRows home = db.query(
            QStringLiteral("SELECT addr1, addr2, addr3, addr4, addr5, addr6, addr7, addr8, map_x, map_y FROM "
                           "customers WHERE br_code = ? AND cust_group = '1' ORDER BY cust_no LIMIT 1"),
            {b.at(1)});
        const QStringList address = home.isEmpty() ? QStringList(10, QString()) : home.first();
        for (int i = 0; i < 12; ++i) {
            QHash<QString, QString> f;
            f[QStringLiteral("cust_no")] = QStringLiteral("3") + b.at(1).right(2) + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            f[QStringLiteral("cust_group")] = QStringLiteral("1");
            f[QStringLiteral("hd_code")] = b.at(0);
            f[QStringLiteral("br_code")] = b.at(1);
            f[QStringLiteral("name")] = QString::fromUtf8(names[i]);
            f[QStringLiteral("kind")] = i % 4 == 3 ? QStringLiteral("02") : QStringLiteral("01");
            f[QStringLiteral("grade")] = QString::number(1 + i % 6);
            f[QStringLiteral("memo")] = i % 2 ? QStringLiteral("문 앞에 두고 문자") : QString();
            f[QStringLiteral("tel1")] = QStringLiteral("0104") + b.at(1).right(2) + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            for (int part = 0; part < 8; ++part)
                f[QStringLiteral("addr%1").arg(part + 1)] = address.at(part);
            f[QStringLiteral("addr_detail")] = QStringLiteral("%1호").arg(201 + i);
            f[QStringLiteral("map_x")] = address.at(8);
            f[QStringLiteral("map_y")] = address.at(9);
            f[QStringLiteral("member_yn")] = QStringLiteral("N");
            f[QStringLiteral("joined_at")] = today.addDays(-(5 + i * 61)).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00:00");
            f[QStringLiteral("mileage")] = QString::number(i == 1 ? 200000 : i * 15000 % 200000);
            insertCustomer(db, f);
            db.run(QStringLiteral("UPDATE customers SET sms_yn = ?, sex = ?, age_band = ?, use_count = ?, last_used = ?, "
                                  "rider_memo = ? WHERE cust_no = ?"),
                   {i % 3 == 2 ? QStringLiteral("N") : QStringLiteral("Y"), i % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                    QString::number(i % 8), QString::number(1 + i * 3),
                    today.addMonths(-kMonthsAgo[i / 4 % 3]).toString(QStringLiteral("yyyy-MM-dd")),
                    i % 3 == 0 ? QStringLiteral("경비실 호출") : QString(), f.value(QStringLiteral("cust_no"))});
        }
    }
}

// The customers the history orders name by telephone become the customers of the store they
// ordered from, so a store's customer list holds them; the history orders then name them, and
// every customer with orders counts exactly those orders. The customer-search spread keeps the counts
// it was seeded with: it stands for customers whose orders are older than the demo's.
void migrateOrderCustomers(Db& db, const SeedOptions&) {
    static const char* const names[] = {"윤서윤", "장민서", "임도하", "한예준", "오지유", "서은우",
                                        "신하윤", "권시윤", "황지훈", "안수빈", "송현우", "홍다은"};
    constexpr int kNames = int(sizeof names / sizeof *names);
    db.exec(QStringLiteral("CREATE INDEX customers_store_tel ON customers(st_code, tel1);"));
    // Earlier databases gave every history order the telephone of its branch's first customer:
    // those orders get callers of their store again, sixty of them a store.
    db.run(QStringLiteral(
        "UPDATE orders SET cust_tel1 = '0105' || substr(store_group, -2) || "
        "printf('%04d', CAST(substr(order_no, 2) AS INTEGER) * 7 % 60) "
        "WHERE order_no LIKE 'H%' AND cust_tel1 IN (SELECT tel1 FROM customers WHERE cust_no LIKE '1%')"));
    const DbRows pairs = db.query(QStringLiteral(
        "SELECT o.store_group, o.cust_tel1, s.hd_code, s.br_code, s.addr_sido, s.addr_sigungu, s.addr_dong, "
        "s.addr_ri, s.addr_bunji, s.addr_road, s.addr_bldg, s.addr_place, s.map_x, s.map_y, "
        "substr(MIN(o.accept_at), 1, 10) FROM orders o JOIN stores s ON s.st_code = o.store_group "
        "WHERE o.order_no LIKE 'H%' AND o.cust_tel1 <> '' GROUP BY o.store_group, o.cust_tel1 "
        "ORDER BY o.store_group, o.cust_tel1"));
    for (const QStringList& p : pairs) {
        const int n = p.at(1).right(4).toInt();
        QHash<QString, QString> f;
        f[QStringLiteral("cust_no")] = QStringLiteral("4") + p.at(0).right(5) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        f[QStringLiteral("cust_group")] = QStringLiteral("1");
        f[QStringLiteral("hd_code")] = p.at(2);
        f[QStringLiteral("br_code")] = p.at(3);
        f[QStringLiteral("st_code")] = p.at(0);
        f[QStringLiteral("name")] = QString::fromUtf8(names[(n + p.at(0).right(2).toInt()) % kNames]);
        f[QStringLiteral("kind")] = QStringLiteral("01");
        f[QStringLiteral("grade")] = QString::number(1 + n % 3);
        f[QStringLiteral("tel1")] = p.at(1);
        for (int part = 0; part < 8; ++part)
            f[QStringLiteral("addr%1").arg(part + 1)] = p.at(4 + part);
        f[QStringLiteral("addr_detail")] = QStringLiteral("%1호").arg(101 + n);
        f[QStringLiteral("map_x")] = p.at(12);
        f[QStringLiteral("map_y")] = p.at(13);
        f[QStringLiteral("member_yn")] = QStringLiteral("N");
        f[QStringLiteral("joined_at")] = p.at(14) + QStringLiteral(" 10:00:00");
        f[QStringLiteral("mileage")] = QStringLiteral("0");
        insertCustomer(db, f);
    }
    db.run(QStringLiteral(
        "UPDATE orders SET cust_group = '1', "
        "cust_serial = (SELECT c.cust_no FROM customers c WHERE c.st_code = orders.store_group AND c.tel1 = "
        "orders.cust_tel1 AND c.cust_no LIKE '4%'), "
        "cust_name = (SELECT c.name FROM customers c WHERE c.st_code = orders.store_group AND c.tel1 = "
        "orders.cust_tel1 AND c.cust_no LIKE '4%') "
        "WHERE order_no LIKE 'H%' AND cust_tel1 <> ''"));
    db.run(QStringLiteral(
        "UPDATE customers SET use_count = (SELECT COUNT(*) FROM orders o WHERE o.cust_serial = customers.cust_no), "
        "last_used = IFNULL((SELECT substr(MAX(o.accept_at), 1, 10) FROM orders o WHERE o.cust_serial = "
        "customers.cust_no), '') WHERE cust_no NOT LIKE '3%'"));
}

void registerCustomerHandlers(HandlerRegistry& registry) {
    registry.add(kCustomerList, AccessRule::loggedIn(), customerList);
    registry.add(kPastOrders, AccessRule::loggedIn(), pastOrders);
    registry.add(kCustomerByTel, AccessRule::loggedIn(), customerByTel);
    registry.add(kCustomerNew, AccessRule::menu(kCustomerRegistration), customerNew);
    registry.add(kCustomerUpdate, AccessRule::menu(kCustomerRegistration), customerUpdate);
    registry.add(kEditorRegister, AccessRule::menu(kCustomerRegistration), editorRegister);
    registry.add(kEditorModify, AccessRule::menu(kCustomerModification), editorModify);
    registry.add(kMileageCharge, AccessRule::menu(kMileageChargeMenu), mileageCharge);
    registry.add(kMileageHistory, AccessRule::loggedIn(), mileageHistory);
    registry.add(kInvite, AccessRule::loggedIn(), invite);
}
