// The customers: the table the customer lookups read, its seeds (private customers of every
// branch, whom the order seeds name, and a business customer beside every store), the
// customer list's search and a customer's past orders.
#include "demo/map_updater/demo_city.h"
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/status_words.h"
#include "demo/server/telephone_numbers.h"


namespace {

// Answers the customer windows' calls with SQL built by string and bound values, and creates and
// fills the tables behind them. Each read or save takes the session user's organisation from
// ctx.scope, adds it to its statement or checks it first, and lets the codes sent narrow that but
// not widen it. Saves run refusals first, then take a number, then write, so a refused call leaves
// no row. The four migrations build on one another: migrateCustomers makes the table,
// migrateCustomerPopup and then migrateCustomerSearch add columns, and migrateOrderCustomers needs
// those columns filled in. The first digit of a customer number marks its origin, and several
// statements select by it.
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

// This list makes both the CREATE TABLE of migrateCustomers and the INSERT of insertCustomer.
// Columns that later migrations add with ALTER TABLE, such as sms_yn or use_count, must stay out
// of it: a fresh database would create them here, and the later ALTER would then fail on a
// duplicate column.
const QStringList kCustomerColumns = {
    "cust_no", "cust_group", "hd_code", "br_code", "st_code", "name", "kind", "grade", "memo", "memo2",
    "tel1", "tel2", "tel3", "addr1", "addr2", "addr3", "addr4", "addr5", "addr6", "addr7", "addr8",
    "addr_detail", "map_x", "map_y", "member_yn", "member_no", "birthday", "joined_at", "mileage"};

// Values are taken in the order of kCustomerColumns, not of the hash, so they line up with the
// placeholders. A key the list doesn't hold is dropped without an error, and a listed column with
// no key gets an empty QString.
void insertCustomer(Db& db, const QHash<QString, QString>& f) {
    QStringList values;
    for (const QString& c : kCustomerColumns)
        values.append(f.value(c));
    // Only the constant column names are joined into the text; the values are bound. The 29
    // columns give 29 question marks, so extending the list needs no change here.
    db.run(QStringLiteral("INSERT INTO customers(%1) VALUES(%2)")
               .arg(kCustomerColumns.join(QLatin1Char(',')),
                    QStringList(kCustomerColumns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
           values);
}

// The private customers of a branch live in its district, spread over its dongs.
void seedBranchCustomers(Db& db, const QString& hd, const QString& br) {
    // The first store by code that has a district decides where the branch's customers live, so
    // stores must be seeded before this runs.
    const DbRows home = db.query(
        QStringLiteral("SELECT addr_sido, addr_sigungu FROM stores WHERE br_code = ? AND addr_sigungu <> '' "
                       "ORDER BY st_code LIMIT 1"),
        {br});
    // A branch without such a store falls back to Gangnam in Seoul; province and district fall
    // back together because both come from the same row.
    const QString province = home.isEmpty() ? QStringLiteral("서울특별시") : home.first().at(0);
    const QString sigungu = home.isEmpty() ? QStringLiteral("강남구") : home.first().at(1);
    const QByteArray districtName = sigungu.toUtf8();
    const demo_city::District* district = demo_city::district(districtName.constData());
    // A district that the city data doesn't hold borrows Gangnam's dongs, roads and coordinates,
    // which the loop below reads for each customer.
    if (!district)
        district = demo_city::district("강남구");
    // The seed is the branch code's hash, so a branch's draws don't depend on how many branches
    // came before it. Within a branch the draws are sequential: one more call to rnd shifts the
    // values that follow it.
    demo_city::Random rnd(qHash(br));
    for (int n = 1; n <= demo_org::kCustomersPerBranch; ++n) {
        // Customer 1 takes the first dong and the index wraps: with three dongs, customer 4 is
        // back in the first. The district must have at least one dong, as the remainder is taken
        // by its size.
        const demo_city::Dong& dong = district->dongs[std::size_t(n - 1) % district->dongs.size()];
        QHash<QString, QString> f;
        f[QStringLiteral("cust_no")] = demo_org::customerNo(br, n);
        f[QStringLiteral("cust_group")] = QStringLiteral("1");
        f[QStringLiteral("hd_code")] = hd;
        f[QStringLiteral("br_code")] = br;
        f[QStringLiteral("name")] = demo_org::customerName(n);
        f[QStringLiteral("kind")] = QStringLiteral("01");
        // Grades cycle through 2, 3, 1 for n = 1, 2, 3. They are stored without a leading zero, as
        // gradeOf stores them too.
        f[QStringLiteral("grade")] = QString::number(1 + n % 3);
        f[QStringLiteral("memo")] = n % 2 ? QStringLiteral("벨 누르지 말고 전화") : QString();
        f[QStringLiteral("tel1")] = demo_org::customerTel(br, n);
        // Customer n gets the same second number in every branch, 025557001 for n = 1, so it is
        // the scope and the codes sent that decide whom a lookup by it finds.
        f[QStringLiteral("tel2")] = QStringLiteral("02555%1").arg(7000 + n);
        f[QStringLiteral("addr1")] = province;
        f[QStringLiteral("addr2")] = sigungu;
        f[QStringLiteral("addr3")] = QString::fromUtf8(dong.name);
        f[QStringLiteral("addr5")] = QStringLiteral("%1-%2").arg(100 + rnd.below(800)).arg(1 + rnd.below(30));
        f[QStringLiteral("addr6")] =
            QString::fromUtf8(district->roads[std::size_t(rnd.below(int(district->roads.size())))]);
        f[QStringLiteral("addr7")] = QString::number(1 + rnd.below(300));
        // The dong's last syllable is cut before the apartment word is added: 역삼동 becomes 역삼아파트.
        f[QStringLiteral("addr8")] = QString::fromUtf8(dong.name).chopped(1) + QStringLiteral("아파트");
        // For n = 1 this gives building 102 and flat 201; for n = 5 the remainder is 0, giving
        // building 101 and flat 605.
        f[QStringLiteral("addr_detail")] = QStringLiteral("%1동 %2호").arg(101 + n % 5).arg(100 * (1 + n) + n);
        f[QStringLiteral("map_x")] = QString::number(dong.x + rnd.offset(0.004), 'f', 6);
        f[QStringLiteral("map_y")] = QString::number(dong.y + rnd.offset(0.004), 'f', 6);
        // Every third customer is no member. The member number on the next line tests the same
        // remainder, so the flag and the number agree; change both together.
        f[QStringLiteral("member_yn")] = n % 3 ? QStringLiteral("Y") : QStringLiteral("N");
        f[QStringLiteral("member_no")] = n % 3 ? QStringLiteral("M") + demo_org::customerNo(br, n) : QString();
        // The zero and the one in front of n assume a single digit: n = 3 gives 1973-03-13. The
        // joining month on the next line rests on the same limit.
        f[QStringLiteral("birthday")] = QStringLiteral("19%1-0%2-1%3").arg(70 + n).arg(n).arg(n);
        f[QStringLiteral("joined_at")] = QStringLiteral("2013-0%1-15 10:00:00").arg(n);
        // A balance above 0 matters later: migrateCustomerPopup writes ledger rows that add up to
        // it.
        f[QStringLiteral("mileage")] = QString::number(500 * n);
        insertCustomer(db, f);
    }
}

// A business customer beside every store: its office in the store's building.
void seedStoreCustomers(Db& db) {
    // The fields are read by position below: 0 to 3 are the codes and the name, 4 to 11 the
    // address, 12 and 13 the coordinates, 14 the telephone. The sort by store code fixes which n,
    // and so which mobile number, a store's customer gets.
    const DbRows stores = db.query(QStringLiteral(
        "SELECT st_code, br_code, hd_code, name, addr_sido, addr_sigungu, addr_dong, addr_ri, addr_bunji, "
        "addr_road, addr_bldg, addr_place, map_x, map_y, tel FROM stores ORDER BY st_code"));
    int n = 0;
    for (const QStringList& s : stores) {
        ++n;
        QHash<QString, QString> f;
        // The number is a 2 and the store code's last six characters. As cust_no is the primary
        // key, two stores that share those six would make the second insert fail.
        f[QStringLiteral("cust_no")] = QStringLiteral("2") + s.at(0).right(6);
        f[QStringLiteral("cust_group")] = QStringLiteral("2");
        f[QStringLiteral("hd_code")] = s.at(2);
        f[QStringLiteral("br_code")] = s.at(1);
        f[QStringLiteral("st_code")] = s.at(0);
        f[QStringLiteral("name")] = s.at(3) + QStringLiteral(" 사무실");
        f[QStringLiteral("kind")] = QStringLiteral("02");
        f[QStringLiteral("grade")] = QStringLiteral("1");
        // n is padded to seven digits, so the first store's customer has 01070000001. The counter
        // runs over the stores of all branches, which keeps these numbers distinct.
        f[QStringLiteral("tel1")] = QStringLiteral("0107%1").arg(n, 7, 10, QLatin1Char('0'));
        // Hyphens are removed because customerByTel compares the bare digits with the stored text
        // as it is.
        f[QStringLiteral("tel2")] = QString(s.at(14)).remove(QLatin1Char('-'));
        // Field 4 goes to addr1 and field 11 to addr8; the order of the eight columns in the
        // SELECT is what makes this loop right.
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
    // Both conditions are made for the alias c, so a query that uses one must name the table
    // customers c. The condition's parameters have to be bound at the place where its text stands
    // in the statement.
    if (scope.reach() == AccessScope::Reach::Stores)
        return scope.storeCondition(QStringLiteral("c"));
    return scope.branchCondition(QStringLiteral("c"));
}

// The position is the meaning: entry i names column i + 1, for customers as well as for both
// places of an order. Entry 2 turns c.addr3 into addrDong and o.dest3 into destDong, so reordering
// the list would mislabel stored addresses.
const char* const kAddressParts[] = {"Province", "District", "Dong", "Village", "Parcel", "Road", "Building", "Place"};

// A customer's stored address as the replies name it: the eight parts, the detail and the
// coordinates.
QString addressColumns() {
    // The aliases are the reply's field names, which namedRows is given the columns by. The first
    // pass yields c.addr1 AS addrProvince.
    QStringList columns;
    for (int i = 0; i < 8; ++i)
        columns.append(QStringLiteral("c.addr%1 AS addr%2").arg(i + 1).arg(QLatin1String(kAddressParts[i])));
    columns << QStringLiteral("c.addr_detail AS addrDetail") << QStringLiteral("c.map_x AS x")
            << QStringLiteral("c.map_y AS y");
    return columns.join(QStringLiteral(", "));
}

// Removes hyphens and outer blanks and nothing else, so 02-555-7001 becomes 025557001 while a
// blank or a letter inside the number stays. Text made only of hyphens becomes empty.
QString digits(const QString& telephone) { return QString(telephone).remove(QLatin1Char('-')).trimmed(); }

// The customer search: level ("2" store users), distributor, branch, store, user, keyword
// kind (1 telephone, 2 name), keyword, grade ("01".."06", empty or "00" all), kind ("00" all),
// use period, use counts, dormancy in months, first-registration period, mileage range, user
// scope. The organisation is the session user's; the codes sent only narrow it, the user id
// and scope text never widen it.
ProcReply customerList(ProcContext& ctx) {
    // The scope is part of the WHERE clause from the start, and the search fields below can only
    // add AND conditions to it.
    const AccessScope::Condition scope = customerScope(ctx.scope);
    // The level only picks whether the organisation columns show the store or the branch; which
    // customers are found doesn't depend on it.
    const bool byStore = ctx.field(u"searchLevel").trimmed() == QLatin1String("2");
    // Branches are joined strictly, but stores with a LEFT JOIN: a private customer has an empty
    // store code and would otherwise vanish from the list. IFNULL then gives it an empty store
    // name.
    QString sql = QStringLiteral("SELECT c.cust_no AS custNo, ") +
                  (byStore ? QStringLiteral("c.st_code AS orgCode, IFNULL(s.name, '') AS orgName, ")
                           : QStringLiteral("c.br_code AS orgCode, b.name AS orgName, ")) +
                  QStringLiteral(
                      "c.tel1 AS telephone, c.name AS custName, c.last_used AS lastUsed, c.use_count AS useCount, "
                      "substr(c.joined_at, 1, 10) AS joinedDate, c.mileage AS mileage, c.memo AS counsellorMemo, "
                      "c.rider_memo AS riderMemo, c.sms_yn AS smsConsent, c.cust_group AS custGroup, "
                      "c.kind AS custKind, c.grade AS grade, c.sex AS sex, c.age_band AS ageBand, ") +
                  addressColumns() +
                  QStringLiteral(
                      " FROM customers c JOIN branches b ON b.br_code = c.br_code "
                      "LEFT JOIN stores s ON s.st_code = c.st_code WHERE ") +
                  scope.sql;
    // Placeholders are positional. The scope's come first in the text, so its parameters start the
    // list.
    QStringList params = scope.params;
    // Adds a condition and its values in one step, so the order of the question marks and of the
    // parameters can't drift apart. New filters should go through it.
    const auto narrow = [&](const QString& condition, const QStringList& values) {
        sql += QStringLiteral(" AND ") + condition;
        params += values;
    };
    // An empty field means no filter. The column is a literal of this function and goes into the
    // text; what the client sent is bound.
    const auto narrowBy = [&](const QString& column, QAnyStringView field) {
        const QString v = ctx.field(field).trimmed();
        if (!v.isEmpty())
            narrow(column + QStringLiteral(" = ?"), {v});
    };
    narrowBy(QStringLiteral("c.hd_code"), u"hdCode");
    narrowBy(QStringLiteral("c.br_code"), u"brCode");
    narrowBy(QStringLiteral("c.st_code"), u"stCode");
    const QString kind = ctx.field(u"searchKind").trimmed();
    const QString text = ctx.field(u"searchText").trimmed();
    // instr looks for the keyword anywhere in the name and, unlike LIKE, takes % and _ as plain
    // characters. A kind other than 1 or 2 leaves the keyword unused.
    if (kind == QLatin1String("2") && !text.isEmpty()) {
        narrow(QStringLiteral("instr(c.name, ?) > 0"), {text});
    } else if (kind == QLatin1String("1") && !text.isEmpty()) {
        // The keyword loses its hyphens, as the seeded numbers have none: 010-7000 becomes 0107000
        // and finds 01070000001. It is bound twice, once for each telephone column.
        const QString tel = digits(text);
        narrow(QStringLiteral("(instr(c.tel1, ?) > 0 OR instr(c.tel2, ?) > 0)"), {tel, tel});
    }
    // toInt gives 0 for empty or unreadable text, so that, like 00, falls outside 1 to 6 and
    // filters nothing. 03 becomes 3, and the CAST compares it as a number with the stored text.
    const int grade = ctx.field(u"grade").trimmed().toInt();
    if (grade >= 1 && grade <= 6)
        narrow(QStringLiteral("CAST(c.grade AS INTEGER) = ?"), {QString::number(grade)});
    // The kind is compared as text, with its leading zero, unlike the grade: 01 finds 01 but 1
    // doesn't.
    const QString customerKind = ctx.field(u"custKind").trimmed();
    if (!customerKind.isEmpty() && customerKind != QLatin1String("00"))
        narrow(QStringLiteral("c.kind = ?"), {customerKind});
    // The bounds arrive as eight digits, so the column is brought to that form: 2013-05-01
    // 10:00:00 becomes 20130501. In that form text order is date order. Both ends are inclusive,
    // and either may be left empty.
    const auto period = [&](const QString& column, QAnyStringView from, QAnyStringView to) {
        const QString a = ctx.field(from).trimmed(), b = ctx.field(to).trimmed();
        if (!a.isEmpty())
            narrow(QStringLiteral("replace(substr(%1, 1, 10), '-', '') >= ?").arg(column), {a});
        if (!b.isEmpty())
            narrow(QStringLiteral("replace(substr(%1, 1, 10), '-', '') <= ?").arg(column), {b});
    };
    // The columns hold numbers as text, where 9 would sort after 10, hence the CAST. Each bound is
    // handled alone, and one that isn't a whole number is ignored instead of refusing the search.
    const auto range = [&](const QString& column, QAnyStringView from, QAnyStringView to) {
        for (const auto& [field, op] : {std::pair{from, ">="}, std::pair{to, "<="}}) {
            bool whole = false;
            const qint64 n = ctx.field(field).trimmed().toLongLong(&whole);
            if (whole)
                narrow(QStringLiteral("CAST(%1 AS INTEGER) %2 ?").arg(column, QLatin1String(op)), {QString::number(n)});
        }
    };
    period(QStringLiteral("c.last_used"), u"useFrom", u"useTo");
    range(QStringLiteral("c.use_count"), u"useCountFrom", u"useCountTo");
    // Text that is no number, 0 and negative months all leave the filter off.
    bool monthsOk = false;
    const int months = ctx.field(u"dormantMonths").trimmed().toInt(&monthsOk);
    if (monthsOk && months > 0) {
        // Dormant: used once, and not since the cut-off; customers who never ordered are not counted.
        const QString cutOff = koreaNow(ctx.db).date().addMonths(-months).toString(QStringLiteral("yyyy-MM-dd"));
        // last_used is stored as yyyy-MM-dd, the form of the cut-off, so comparing text compares
        // dates. The cut-off day itself counts as dormant. addMonths keeps to real dates: one
        // month before 31 March is the last day of February.
        narrow(QStringLiteral("c.last_used <> '' AND c.last_used <= ?"), {cutOff});
    }
    period(QStringLiteral("c.joined_at"), u"joinedFrom", u"joinedTo");
    range(QStringLiteral("c.mileage"), u"mileageFrom", u"mileageTo");
    // The customer number settles the order of people with the same name in a branch, so repeated
    // searches list them alike.
    sql += QStringLiteral(" ORDER BY c.br_code, c.name, c.cust_no");
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
}

// A place of an order as its eight address columns under the reply's prefix ("dest", "start").
QString orderPlaceColumns(const QString& table, const QString& prefix) {
    // table picks the order's columns and prefix the reply's names, and both callers here pass the
    // same word for the two. For dest the first column is o.dest1 AS destProvince.
    QStringList columns;
    for (int i = 0; i < 8; ++i)
        columns.append(QStringLiteral("o.%1%2 AS %3%4").arg(table).arg(i + 1).arg(prefix, QLatin1String(kAddressParts[i])));
    return columns.join(QStringLiteral(", "));
}

// The orders of a customer in the user's organisation, within the orders the user may see,
// narrowed to the branch and store sent.
ProcReply pastOrders(ProcContext& ctx) {
    // Two conditions apply together: the user may see the order, and its customer lies in the
    // user's organisation. Neither implies the other.
    const AccessScope::Condition orders = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const AccessScope::Condition customers = customerScope(ctx.scope);
    // The store name is the agency store's when there is one, otherwise the performing store's.
    // The total adds goods, service fee and agency fee after a CAST, as amounts are text: 20000,
    // 3000 and 500 give 23500. The status is selected twice, because one of the two is replaced by
    // its word below.
    QString sql =
        QStringLiteral(
            "SELECT o.accept_at AS acceptedAt, o.order_no AS orderNo, o.ord_br_code AS brCode, "
            "o.ord_br_name AS brName, o.status AS statusName, o.counsellor AS counsellor, o.status AS statusCode, "
            "o.rider_name AS riderName, o.rider_code AS riderCode, o.cust_serial AS custNo, o.cust_name AS custName, "
            "o.cust_tel1 AS custTel, o.store_group AS storeGroup, "
            "(CASE WHEN o.agency_st_name <> '' THEN o.agency_st_name ELSE o.perf_st_name END) AS stName, "
            "o.kind AS serviceKind, o.cancel_reason AS cancelReason, o.remark AS remark, ") +
        orderPlaceColumns(QStringLiteral("dest"), QStringLiteral("dest")) +
        QStringLiteral(
            ", o.dest_x AS destX, o.dest_y AS destY, "
            "CAST(o.goods_amt AS INTEGER) + CAST(o.service_fee AS INTEGER) + CAST(o.agency_fee AS INTEGER) "
            "AS totalAmount, o.goods_amt AS goodsAmount, o.agency_fee AS agencyFee, o.service_fee AS serviceFee, "
            "o.cash_amt AS cashAmount, o.card_amt AS cardAmount, o.pay_code AS payCode, "
            "o.daily_serial AS dailySerial, o.start9 AS startDetail, o.dest9 AS destDetail, o.seq_no AS seqNo, ") +
        orderPlaceColumns(QStringLiteral("start"), QStringLiteral("start")) +
        QStringLiteral(
            ", o.start_x AS startX, o.start_y AS startY, o.rider_no AS riderNo, o.goods_summary AS goodsName, "
            "o.complete_at AS completedAt FROM orders o WHERE o.cust_serial = ? AND ") +
        orders.sql +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM customers c WHERE c.cust_no = o.cust_serial AND ") +
        customers.sql + QLatin1Char(')');
    // This follows the text: the customer number's placeholder comes first, then the order
    // scope's, then the customer scope's inside EXISTS. Swapping the sums would bind values to the
    // wrong conditions without a syntax error.
    QStringList params = QStringList{ctx.field(u"custNo").trimmed()} + orders.params + customers.params;
    const QString branch = ctx.field(u"brCode").trimmed();
    // A branch matches whether it took the order or carried it out, so the code is bound twice.
    // The brackets keep the OR from escaping the scope conditions before it.
    if (!branch.isEmpty()) {
        sql += QStringLiteral(" AND (o.ord_br_code = ? OR o.perf_br_code = ?)");
        params += QStringList{branch, branch};
    }
    // The same rule for stores, with the agency and the performing store as the two sides.
    const QString store = ctx.field(u"stCode").trimmed();
    if (!store.isEmpty()) {
        sql += QStringLiteral(" AND (o.agency_st_code = ? OR o.perf_st_code = ?)");
        params += QStringList{store, store};
    }
    // Latest first; the order number decides between orders accepted in the same second.
    sql += QStringLiteral(" ORDER BY o.accept_at DESC, o.order_no DESC");
    DbRows rows = ctx.namedRows(sql, params);
    // The status travels as the board names it.
    const int status = ctx.schema().column(u"statusName");
    // Only the statusName column is overwritten. statusCode keeps the stored number, so the client
    // has both.
    for (QStringList& row : rows)
        row[status] = boardStatusWord(row.at(status).toInt());
    return ProcReply::rowsOf(std::move(rows));
}

// The memos come escaped once more than the envelope undoes; undone here in one pass, so a
// memo that itself reads "&lt;" is kept as typed.
QString unescapeOnce(const QString& text) {
    // No entity's text begins another's, so the order of this list doesn't affect the result.
    static const QList<QPair<QString, QString>> entities = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},   {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},    {QStringLiteral("&apos;"), QStringLiteral("'")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")}};
    QString out;
    out.reserve(text.size());
    // The loop header has no step: i moves by the entity's length after a match, otherwise by one.
    // For &amp;lt; the first five characters give &, then lt; is copied as it is, and the result
    // is &lt;. Successive replacements over the whole text would have made it a bare less-than
    // sign.
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == QLatin1Char('&')) {
            // An ampersand that starts none of the five is copied unchanged, so plain text such as
            // A&B passes through.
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

// Tells whether the customer exists within the user's reach; an unknown number and one of another
// organisation both give false, so callers can't tell them apart. The customer number is bound
// ahead of the scope's parameters because its placeholder stands first.
bool customerInScope(ProcContext& ctx, const QString& custNo) {
    const AccessScope::Condition scope = customerScope(ctx.scope);
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM customers c WHERE c.cust_no = ? AND ") + scope.sql,
                         QStringList{custNo} + scope.params) != QLatin1String("0");
}

// The codes a save names must lie in the user's organisation.
std::optional<ProcReply> outsideOrganisation(ProcContext& ctx, const QString& hd, const QString& br,
                                             const QString& st) {
    // Empty codes pass, and each code is judged by itself, not against the others.
    // customerSaveRefusal settles how they fit together by reading the store's own branch and
    // distributor.
    if (!hd.isEmpty() && !ctx.scope.mayUseDistributor(hd))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 총판입니다."));
    if (!br.isEmpty() && !ctx.scope.mayUseBranch(br))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 지사입니다."));
    if (!st.isEmpty() && !ctx.scope.mayUseStore(st))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 가맹점입니다."));
    // A store user has to name a store; without one the customer would be filed with the branch
    // instead.
    if (ctx.scope.reach() == AccessScope::Reach::Stores && st.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("가맹점 정보가 없습니다."));
    return std::nullopt;
}

// The customer of a telephone number in the user's organisation, narrowed to the distributor,
// branch and store sent; one row of one column for a number nobody has.
ProcReply customerByTel(ProcContext& ctx) {
    const AccessScope::Condition scope = customerScope(ctx.scope);
    // The number is reduced to digits before it is compared, and the two telephone columns are
    // tested for equality, not for a part.
    const QString tel = digits(ctx.field(u"telephone"));
    // The two counts are subqueries over the customer's orders: status 3 gives the completed ones
    // and 9 the cancelled ones. They hold no placeholders, so the scope's parameters still come
    // first.
    QString sql = QStringLiteral(
        "SELECT c.name AS custName, c.kind AS custKind, c.grade AS grade, c.cust_group AS custGroup, "
        "c.st_code AS stCode, "
        "(SELECT COUNT(*) FROM orders o WHERE o.cust_serial = c.cust_no AND o.status = '3') AS completedOrders, "
        "(SELECT COUNT(*) FROM orders o WHERE o.cust_serial = c.cust_no AND o.status = '9') AS cancelledOrders, "
        "c.mileage AS mileage, c.memo AS counsellorMemo, c.memo2 AS secondMemo, c.sms_yn AS smsConsent, "
        "c.sex AS sex, c.age_band AS ageBand, c.cust_no AS custNo, c.rider_memo AS riderMemo, ") +
        addressColumns() +
        QStringLiteral(", c.birthday AS birthday, c.joined_at AS joinedAt, c.recommender_tel AS recommenderTel, "
                       "c.member_yn AS member, c.member_no AS memberId "
                       "FROM customers c WHERE ") +
        scope.sql + QStringLiteral(" AND (c.tel1 = ? OR c.tel2 = ?)");
    QStringList params = scope.params + QStringList{tel, tel};
    const QString hd = ctx.field(u"hdCode").trimmed();
    if (!hd.isEmpty()) {
        sql += QStringLiteral(" AND c.hd_code = ?");
        params.append(hd);
    }
    const QString br = ctx.field(u"brCode").trimmed();
    if (!br.isEmpty()) {
        sql += QStringLiteral(" AND c.br_code = ?");
        params.append(br);
    }
    const QString st = ctx.field(u"stCode").trimmed();
    // The store code is bound twice, once for the filter and once for the sort. The comparison in
    // ORDER BY is 1 for the store's own customer and 0 for a private one, so DESC puts the store's
    // first and LIMIT 1 keeps it when both have the number.
    if (!st.isEmpty()) {
        // A store's own customers first; private customers of the branch still count.
        sql += QStringLiteral(" AND c.st_code IN ('', ?) ORDER BY c.st_code = ? DESC, c.cust_no");
        params += QStringList{st, st};
    } else {
        // Without a store the preference is reversed: a customer with an empty store code comes
        // before those of the stores.
        sql += QStringLiteral(" ORDER BY c.st_code = '' DESC, c.cust_no");
    }
    // Both branches above end in ORDER BY, so further conditions must be added before them and the
    // limit after.
    sql += QStringLiteral(" LIMIT 1");
    // An empty number must not reach the query: tel2 is empty for customers without a second
    // number, so the comparison would return one of them.
    DbRows rows = tel.isEmpty() ? DbRows() : ctx.namedRows(sql, params);
    // A miss is answered with one empty row in place of an empty result.
    if (rows.isEmpty())
        rows.append(QStringList());
    return ProcReply::rowsOf(std::move(rows));
}

// Looks only at eight-digit numbers that begin with 9, which keeps registered customers apart from
// seeds starting with 2, 3 or 4. MAX over no rows is NULL and gives 90000001; after 90000007 comes
// 90000008. The CAST makes the maximum numeric.
QString nextCustomerNo(Db& db) {
    const QString last = db.scalar(QStringLiteral("SELECT MAX(CAST(cust_no AS INTEGER)) FROM customers WHERE "
                                                  "cust_no LIKE '9%' AND length(cust_no) = 8"));
    return last.isEmpty() ? QStringLiteral("90000001") : QString::number(last.toLongLong() + 1);
}

// Brings a grade to one digit: 03 becomes 3. Empty text, 00, 7 or a word gives 3, so a save isn't
// refused for its grade.
QString gradeOf(const QString& grade) {
    bool ok = false;
    const int n = grade.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 6 ? QString::number(n) : QStringLiteral("3");
}

// The organisation a customer belongs to.
struct CustomerOrg {
    // An empty st means a private customer of the branch, and the registering saves derive the
    // customer group from that. customerSaveRefusal may overwrite hd and br, so read them after it
    // has run.
    QString hd;
    QString br;
    QString st;
};

// Another customer of the same store (or, for the branch's own customers, of the same branch)
// whom the number already finds.
bool telephoneOfAnotherCustomer(ProcContext& ctx, const CustomerOrg& org, const QString& tel, const QString& custNo) {
    // Branch and store are both matched exactly, so the same number may exist once in each store
    // and once among the branch's private customers. The second telephone counts as well, since
    // customerByTel searches it. A new customer passes an empty number, which excludes nobody.
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM customers WHERE br_code = ? AND st_code = ? AND "
                                        "cust_no <> ? AND (replace(tel1, '-', '') = ? OR replace(tel2, '-', '') = ?)"),
                         {org.br, org.st, custNo, tel, tel}) != QLatin1String("0");
}

// The number a customer of the organisation is to have must be one to call, and no other
// customer of the store's (or the branch's) may have it; the customer's own number, kept in the
// same store, passes as before.
std::optional<ProcReply> telephoneRefusal(ProcContext& ctx, const CustomerOrg& org, const QString& tel,
                                          const QString& custNo) {
    // For a new or unknown customer no row comes back and value(0) gives an empty list, which
    // can't equal the three entries compared below.
    const QStringList stored =
        ctx.db.query(QStringLiteral("SELECT replace(tel1, '-', ''), br_code, st_code FROM customers WHERE cust_no = ?"),
                     {custNo})
            .value(0);
    // An unchanged number in an unchanged place passes before the other checks. Without this, a
    // customer whose stored number is uncallable or shared couldn't have even a memo edited.
    if (stored == QStringList{tel, org.br, org.st})
        return std::nullopt;
    if (!isCallableNumber(tel))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("고객 전화번호가 올바른 전화번호가 아닙니다."));
    // Reached when the number or the place changed, so moving a customer to another store checks
    // its old number against that store's customers too.
    if (telephoneOfAnotherCustomer(ctx, org, tel, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("같은 전화번호의 고객이 이미 등록되어 있습니다."));
    return std::nullopt;
}

// A save of the customer window or of the order window's popup: the organisation it names,
// within the user's (a store brings its own branch and distributor, which a store user does
// not send), and the number the customer is to have.
std::optional<ProcReply> customerSaveRefusal(ProcContext& ctx, CustomerOrg& org, const QString& tel,
                                             const QString& custNo = QString()) {
    // The codes are checked as they were sent, before the store's own replace them below.
    if (auto refused = outsideOrganisation(ctx, org.hd, org.br, org.st))
        return refused;
    if (!org.st.isEmpty()) {
        // For a store customer the stored row decides: distributor and branch are overwritten even
        // if others were sent, so a customer can't carry a store of one branch and the code of
        // another.
        const DbRows store =
            ctx.db.query(QStringLiteral("SELECT hd_code, br_code FROM stores WHERE st_code = ?"), {org.st});
        if (store.isEmpty())
            return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("없는 가맹점입니다."));
        org.hd = store.first().at(0);
        org.br = store.first().at(1);
    }
    // After the block above this concerns customers without a store, whose branch has to come from
    // the call.
    if (org.br.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("고객의 지사가 없습니다."));
    // Comes last because it needs the final branch and store: duplicates are looked for within
    // exactly that pair.
    return telephoneRefusal(ctx, org, tel, custNo);
}

// The popup's save of a new customer; its number in row 0.
ProcReply customerNew(ProcContext& ctx) {
    // org starts as the codes sent and is completed by the check below, which takes it by
    // reference. The INSERT depends on that for a store user, who sends only the store.
    CustomerOrg org{ctx.field(u"hdCode").trimmed(), ctx.field(u"brCode").trimmed(), ctx.field(u"stCode").trimmed()};
    const QString tel = digits(ctx.field(u"telephone"));
    if (tel.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("고객 전화번호가 없습니다."));
    if (auto refused = customerSaveRefusal(ctx, org, tel))
        return *refused;
    // The number is taken once nothing can refuse the save any more, directly before the row that
    // uses it.
    const QString custNo = nextCustomerNo(ctx.db);
    // Fifteen of the 17 columns are bound; member_yn and mileage are literals in the text. Group 1
    // is a customer of the branch and 2 one of a store. The address isn't among the columns, so it
    // keeps the table's empty defaults.
    ctx.db.run(QStringLiteral(
                   "INSERT INTO customers(cust_no, cust_group, hd_code, br_code, st_code, name, kind, grade, memo, "
                   "tel1, sms_yn, sex, age_band, rider_memo, member_yn, joined_at, mileage) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, '0')"),
               {custNo, org.st.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"), org.hd, org.br, org.st,
                ctx.field(u"custName").trimmed(), ctx.field(u"custKind").trimmed(), gradeOf(ctx.field(u"grade")),
                unescapeOnce(ctx.field(u"counsellorMemo")), tel, ctx.field(u"smsConsent").trimmed(),
                ctx.field(u"sex").trimmed(), ctx.field(u"ageBand").trimmed(), unescapeOnce(ctx.field(u"riderMemo")),
                koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({ctx.row().set(u"custNo", custNo).take()});
}

// The popup's save of a known customer; the stored address and organisation stay, so the new
// number is checked within the customer's own organisation.
ProcReply customerUpdate(ProcContext& ctx) {
    const QString custNo = ctx.field(u"custNo").trimmed();
    const QString hd = ctx.field(u"hdCode").trimmed(), br = ctx.field(u"brCode").trimmed(),
                  st = ctx.field(u"stCode").trimmed();
    // These codes aren't written, but they are still held to the user's organisation, and a store
    // user must send a store here too.
    if (auto refused = outsideOrganisation(ctx, hd, br, st))
        return *refused;
    if (!customerInScope(ctx, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직에 없는 고객입니다."));
    // The scope check above has found the row, so the three stored codes are there. They are used
    // in place of the sent ones because this save doesn't move the customer.
    const QStringList stored =
        ctx.db.query(QStringLiteral("SELECT hd_code, br_code, st_code FROM customers WHERE cust_no = ?"), {custNo})
            .value(0);
    const QString tel = digits(ctx.field(u"telephone"));
    if (auto refused = telephoneRefusal(ctx, CustomerOrg{stored.value(0), stored.value(1), stored.value(2)}, tel, custNo))
        return *refused;
    // The parameters follow the order of the SET list, with the customer number last for the WHERE
    // clause.
    ctx.db.run(QStringLiteral("UPDATE customers SET name = ?, kind = ?, grade = ?, memo = ?, tel1 = ?, sms_yn = ?, "
                              "sex = ?, age_band = ?, rider_memo = ? WHERE cust_no = ?"),
               {ctx.field(u"custName").trimmed(), ctx.field(u"custKind").trimmed(), gradeOf(ctx.field(u"grade")),
                unescapeOnce(ctx.field(u"counsellorMemo")), tel, ctx.field(u"smsConsent").trimmed(),
                ctx.field(u"sex").trimmed(), ctx.field(u"ageBand").trimmed(), unescapeOnce(ctx.field(u"riderMemo")),
                custNo});
    return ProcReply::rowsOf({ctx.row().set(u"custNo", custNo).take()});
}

// The customer editor's saves carry the address as its eight parts, the detail and X and Y.
const QList<std::pair<const char16_t*, const char*>> kEditorAddress = {
    {u"addrProvince", "addr1"}, {u"addrDistrict", "addr2"}, {u"addrDong", "addr3"},
    {u"addrVillage", "addr4"},  {u"addrParcel", "addr5"},   {u"addrRoad", "addr6"},
    {u"addrBuilding", "addr7"}, {u"addrPlace", "addr8"},    {u"addrDetail", "addr_detail"},
    {u"x", "map_x"},            {u"y", "map_y"}};

// The columns both of the editor's saves write, each with its value: the organisation, the
// customer's own fields and the address.
struct EditorColumns {
    // Entry i of columns belongs to entry i of values. Whoever appends to one list must append to
    // the other in the same order, or the statement binds values to the wrong columns.
    QStringList columns;
    QStringList values;
};

// Expects org as customerSaveRefusal left it, with the store's branch and distributor filled in.
// Twelve columns are fixed and eleven come from kEditorAddress, 23 in all.
EditorColumns editorColumns(const ProcContext& ctx, const CustomerOrg& org, const QString& tel) {
    EditorColumns e{{"hd_code", "br_code", "st_code", "name", "kind", "grade", "memo", "tel1", "sms_yn", "sex",
                     "age_band", "rider_memo"},
                    {org.hd, org.br, org.st, ctx.field(u"custName").trimmed(), ctx.field(u"custKind").trimmed(),
                     gradeOf(ctx.field(u"grade")), unescapeOnce(ctx.field(u"counsellorMemo")), tel,
                     ctx.field(u"smsConsent").trimmed(), ctx.field(u"sex").trimmed(), ctx.field(u"ageBand").trimmed(),
                     unescapeOnce(ctx.field(u"riderMemo"))}};
    // The table maps the call's field names to column names. The column names are constants and
    // may go into the SQL text, while the field's content only becomes a bound value.
    for (const auto& [field, column] : kEditorAddress) {
        e.columns.append(QLatin1String(column));
        e.values.append(ctx.field(field).trimmed());
    }
    return e;
}

// The editor's register; its number in row 0. A new customer starts without uses or mileage.
ProcReply editorRegister(ProcContext& ctx) {
    CustomerOrg org{ctx.field(u"hdCode").trimmed(), ctx.field(u"brCode").trimmed(), ctx.field(u"stCode").trimmed()};
    const QString tel = digits(ctx.field(u"telephone"));
    // Has to run before editorColumns, which copies org's codes as they then are.
    if (auto refused = customerSaveRefusal(ctx, org, tel))
        return *refused;
    const QString custNo = nextCustomerNo(ctx.db);
    EditorColumns e = editorColumns(ctx, org, tel);
    // These six belong to a new customer alone, so they are added here and not in editorColumns,
    // where editorModify would reset them. With the 23 shared columns that makes 29.
    e.columns += QStringList{"cust_no", "cust_group", "member_yn", "joined_at", "mileage", "use_count"};
    e.values += QStringList{custNo, org.st.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("N"),
                            koreaNow(ctx.db).toString(kServerStampFormat), QStringLiteral("0"), QStringLiteral("0")};
    // The placeholders are counted from the column list, so a field added to kEditorAddress needs
    // no change here.
    ctx.db.run(QStringLiteral("INSERT INTO customers(%1) VALUES(%2)")
                   .arg(e.columns.join(QLatin1Char(',')),
                        QStringList(e.columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               e.values);
    return ProcReply::rowsOf({ctx.row().set(u"custNo", custNo).take()});
}

// The editor's modify. Uses, mileage and dates stay as they are.
ProcReply editorModify(ProcContext& ctx) {
    const QString custNo = ctx.field(u"custNo").trimmed();
    CustomerOrg org{ctx.field(u"hdCode").trimmed(), ctx.field(u"brCode").trimmed(), ctx.field(u"stCode").trimmed()};
    const QString tel = digits(ctx.field(u"telephone"));
    // Judges the place the customer is to have. Passing the customer's own number keeps the
    // duplicate check from finding the customer itself.
    if (auto refused = customerSaveRefusal(ctx, org, tel, custNo))
        return *refused;
    // Judges the place the customer has now. Both checks are needed: the one above alone would let
    // a user pull in a customer from another organisation by naming a store of their own.
    if (!customerInScope(ctx, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직에 없는 고객입니다."));
    // Unlike customerUpdate, this writes the organisation and the address too, so a field sent
    // empty empties its column.
    const EditorColumns e = editorColumns(ctx, org, tel);
    QStringList assignments;
    // Each column becomes an assignment such as hd_code = ?. The customer number is appended to
    // the values last, for the placeholder in WHERE.
    for (const QString& column : e.columns)
        assignments.append(column + QStringLiteral(" = ?"));
    ctx.db.run(QStringLiteral("UPDATE customers SET ") + assignments.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE cust_no = ?"),
               e.values + QStringList{custNo});
    return ProcReply::rowsOf({ctx.row().set(u"custNo", custNo).take()});
}

// A whole amount other than 0 moves the balance, which never goes below 0; the ledger keeps
// the balance after it.
ProcReply mileageCharge(ProcContext& ctx) {
    // Store users are turned away before anything is read, even for customers of their own store.
    if (ctx.scope.reach() == AccessScope::Reach::Stores)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("가맹점 사용자는 마일리지를 충전할 수 없습니다."));
    const QString custNo = ctx.field(u"custNo").trimmed();
    bool whole = false;
    // Empty text, 1.5 or a number too large for 64 bits leaves whole false and is refused; a
    // negative amount is a deduction.
    const qint64 amount = ctx.field(u"amount").trimmed().toLongLong(&whole);
    if (!whole || amount == 0)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("충전 금액은 0이 아닌 정수여야 합니다."));
    if (!customerInScope(ctx, custNo))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직에 없는 고객입니다."));
    // The new balance is the stored one plus the signed amount. With 1500 stored, -1500 gives 0
    // and is accepted, while -2000 gives -500 and is refused below with nothing written.
    const qint64 balance = ctx.db.scalar(QStringLiteral("SELECT CAST(mileage AS INTEGER) FROM customers WHERE "
                                                        "cust_no = ?"),
                                         {custNo})
                               .toLongLong() +
                           amount;
    if (balance < 0)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("마일리지 잔액이 부족합니다."));
    // This balance and the ledger row after it carry the same figure, so the newest ledger row
    // agrees with the customer's. Code that changes mileage elsewhere should write both as well.
    ctx.db.run(QStringLiteral("UPDATE customers SET mileage = ? WHERE cust_no = ?"), {QString::number(balance), custNo});
    // The sign is kept in the amount and also named by the kind: -500 is stored as -500 with the
    // word for a deduction.
    ctx.db.run(QStringLiteral("INSERT INTO customer_mileage(cust_no, tel, kind, amount, balance, order_no, memo, "
                              "user_id, at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {custNo, digits(ctx.field(u"telephone")), amount > 0 ? QStringLiteral("충전") : QStringLiteral("차감"),
                QString::number(amount), QString::number(balance), ctx.field(u"orderNo").trimmed(), ctx.field(u"memo"),
                ctx.session.userId, koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({ctx.row().set(u"balance", QString::number(balance)).take()});
}

// The customer's ledger, latest first.
ProcReply mileageHistory(ProcContext& ctx) {
    const QString custNo = ctx.field(u"custNo").trimmed();
    // A customer outside the user's organisation gives an empty history instead of an error.
    if (!customerInScope(ctx, custNo))
        return ProcReply::rowsOf({});
    // The ledger number decides between moves with the same time stamp, since ids rise in the
    // order the rows were written.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT id AS ledgerNo, cust_no AS custNo, tel AS telephone, kind AS moveKind, "
                       "amount AS amount, balance AS balance, order_no AS orderNo, memo AS memo, at AS movedAt "
                       "FROM customer_mileage WHERE cust_no = ? ORDER BY at DESC, id DESC"),
        {custNo}));
}

// The recommendation SMS: the user's store (kind "1") or branch (kind "0") sends to the
// caller's number.
ProcReply invite(ProcContext& ctx) {
    const QString code = ctx.field(u"orgCode").trimmed();
    // Only 1 means a store; any other kind is checked as a branch.
    const bool store = ctx.field(u"orgKind").trimmed() == QLatin1String("1");
    // The empty code is tested first, so the scope is asked about real codes only.
    if (code.isEmpty() || (store ? !ctx.scope.mayUseStore(code) : !ctx.scope.mayUseBranch(code)))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("사용자의 조직이 아닌 ") +
                                                         (store ? QStringLiteral("가맹점") : QStringLiteral("지사")) +
                                                         QStringLiteral("입니다."));
    // A comma after the number is dropped, so 01012345678, is stored without it. A field holding
    // just a comma ends up empty and is refused below.
    const QString target = ctx.field(u"targets").trimmed().remove(QLatin1Char(','));
    if (target.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("받는 번호가 없습니다."));
    // The handler's result is a stored request, with the sender's number reduced to digits, the
    // user and the time; it sends nothing itself.
    ctx.db.run(QStringLiteral("INSERT INTO customer_invites(sender, target, code, kind, msg_kind, user_id, "
                              "requested_at) VALUES(?, ?, ?, ?, ?, ?, ?)"),
               {digits(ctx.field(u"senderTel")), target, code, ctx.field(u"orgKind").trimmed(),
                ctx.field(u"spare05").trimmed(),
                ctx.session.userId, koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({ctx.row().set(u"done", QStringLiteral("1")).take()});
}

} // namespace

// Reads branches and stores and both indexes and updates orders, so those tables must exist and be
// filled before it runs.
void migrateCustomers(Db& db, const SeedOptions&) {
    QStringList columns;
    // cust_no is the primary key and the rest default to empty text. The later INSERTs that name
    // only some columns rely on those defaults.
    for (const QString& c : kCustomerColumns)
        columns.append(c + (c == QLatin1String("cust_no") ? QStringLiteral(" TEXT PRIMARY KEY")
                                                         : QStringLiteral(" TEXT NOT NULL DEFAULT ''")));
    // The index on orders serves the lookups by customer: past orders, the two counts of
    // customerByTel and the use counts of the later migrations.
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
        // Serial numbers wrap round the branch's customers: if a branch had five, serial 5 would
        // give customer 5 and serial 6 customer 1. Text that is no number becomes 0 and is raised
        // to 1, so n stays between 1 and the number of customers.
        const int n = (qMax(1, o.at(2).toInt()) - 1) % demo_org::kCustomersPerBranch + 1;
        // Number, name and telephone come from the same functions and the same n as in
        // seedBranchCustomers, so the order names a customer that exists.
        db.run(QStringLiteral("UPDATE orders SET cust_serial = ?, cust_name = ?, cust_tel1 = ? WHERE order_no = ?"),
               {demo_org::customerNo(o.at(1), n), demo_org::customerName(n), demo_org::customerTel(o.at(1), n),
                o.at(0)});
    }
}

// The popup's fields the first customers table had no room for, the mileage ledger (its
// seeded rows re-dated with the orders) and the recommendation SMS requests.
void migrateCustomerPopup(Db& db, const SeedOptions&) {
    // SQLite accepts a NOT NULL column on a filled table only with a default that isn't NULL, so
    // each added column has one; existing customers take it until the updates below.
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
    // Both values come from the customer number, so they are the same on every run: 2000001 leaves
    // 1 when divided by 5, giving age band 3, and is odd, giving M. The bands run from 2 to 6.
    db.run(QStringLiteral("UPDATE customers SET age_band = CAST(2 + abs(CAST(cust_no AS INTEGER)) % 5 AS TEXT), "
                          "sex = CASE WHEN CAST(cust_no AS INTEGER) % 2 = 0 THEN 'F' ELSE 'M' END"));
    const QDateTime now = koreaNow(db);
    // Customers with no mileage get no ledger rows, as there is no balance to explain.
    for (const QStringList& c : db.query(QStringLiteral(
             "SELECT cust_no, tel1, CAST(mileage AS INTEGER) FROM customers WHERE CAST(mileage AS INTEGER) > 0"))) {
        const qint64 total = c.at(2).toLongLong();
        // Integer division, with the remainder left to the second step: 1500 gives 750 and 750,
        // and 501 would give 250 and 251. The second balance is thus exactly the customer's
        // mileage.
        const qint64 first = total / 2;
        // Each step holds days ago, amount, balance after it and memo. The older step is inserted
        // first, so ids rise with time as mileageHistory's sort expects.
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
    // Runs after migrateCustomerPopup, because the update in the loop below writes the columns
    // added there. The numbers are kept as text, which is why the search casts them.
    db.exec(QStringLiteral("ALTER TABLE customers ADD COLUMN use_count TEXT NOT NULL DEFAULT '0';"
                           "ALTER TABLE customers ADD COLUMN last_used TEXT NOT NULL DEFAULT '';"));
    db.run(QStringLiteral(
        "UPDATE customers SET use_count = (SELECT COUNT(*) FROM orders o WHERE o.cust_serial = customers.cust_no), "
        "last_used = IFNULL((SELECT substr(MAX(o.accept_at), 1, 10) FROM orders o WHERE o.cust_serial = "
        "customers.cust_no), '')"));
    // Twelve names for the twelve turns of the loop, which indexes this array directly; raising
    // the loop's limit needs more names.
    static const char* const names[] = {"한지우", "오시우", "서하준", "신유나", "권도현", "황수아",
                                        "안주원", "송채원", "류건우", "홍지안", "전서아", "고은호"};
    constexpr int kMonthsAgo[] = {2, 7, 13};
    const QDate today = koreaNow(db).date();
    for (const QStringList& b : db.query(QStringLiteral("SELECT hd_code, br_code FROM branches ORDER BY br_code"))) {
        // The new customers share the address of the branch's first private customer. The query
        // runs before their own inserts, so it doesn't pick one of them.
        const DbRows home = db.query(
            QStringLiteral("SELECT addr1, addr2, addr3, addr4, addr5, addr6, addr7, addr8, map_x, map_y FROM "
                           "customers WHERE br_code = ? AND cust_group = '1' ORDER BY cust_no LIMIT 1"),
            {b.at(1)});
        // A branch without a private customer gets ten empty strings, so the reads of positions 0
        // to 9 below stay in range.
        const QStringList address = home.isEmpty() ? QStringList(10, QString()) : home.first();
        for (int i = 0; i < 12; ++i) {
            QHash<QString, QString> f;
            // A 3, the branch code's last two characters and a three-digit count: branch ..01
            // starts with 301001. The branches' last two characters have to differ, or the primary
            // key collides. The leading 3 is what migrateOrderCustomers excludes by.
            f[QStringLiteral("cust_no")] = QStringLiteral("3") + b.at(1).right(2) + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            f[QStringLiteral("cust_group")] = QStringLiteral("1");
            f[QStringLiteral("hd_code")] = b.at(0);
            f[QStringLiteral("br_code")] = b.at(1);
            f[QStringLiteral("name")] = QString::fromUtf8(names[i]);
            // The kind changes every fourth customer and the grade on the next line runs twice
            // through 1 to 6, so the two don't move in step.
            f[QStringLiteral("kind")] = i % 4 == 3 ? QStringLiteral("02") : QStringLiteral("01");
            f[QStringLiteral("grade")] = QString::number(1 + i % 6);
            f[QStringLiteral("memo")] = i % 2 ? QStringLiteral("문 앞에 두고 문자") : QString();
            // Eleven digits, made from the same two branch characters: 01040100001 is the first
            // customer of branch ..01.
            f[QStringLiteral("tel1")] = QStringLiteral("0104") + b.at(1).right(2) + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            for (int part = 0; part < 8; ++part)
                f[QStringLiteral("addr%1").arg(part + 1)] = address.at(part);
            f[QStringLiteral("addr_detail")] = QStringLiteral("%1호").arg(201 + i);
            f[QStringLiteral("map_x")] = address.at(8);
            f[QStringLiteral("map_y")] = address.at(9);
            f[QStringLiteral("member_yn")] = QStringLiteral("N");
            // Registrations lie 61 days apart, from 5 days ago for the first to 676 days ago for
            // the twelfth, so a period filter of any of these months finds some.
            f[QStringLiteral("joined_at")] = today.addDays(-(5 + i * 61)).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00:00");
            // The second customer holds the top value of 200000. The others rise by 15000 a step,
            // from 0 to 165000 for the last.
            f[QStringLiteral("mileage")] = QString::number(i == 1 ? 200000 : i * 15000 % 200000);
            insertCustomer(db, f);
            // insertCustomer writes only the first table's columns, so the added ones are set
            // afterwards by number. Last use goes by i / 4: customers 0 to 3 get 2 months, 4 to 7
            // get 7, and 8 to 11 get 13. Use counts run from 1 to 34 in steps of 3.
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
    // The length is taken from the array, so names can be added without touching the remainder
    // below.
    constexpr int kNames = int(sizeof names / sizeof *names);
    // Created first because the update of the orders below looks up a customer by store and
    // telephone twice for each history order.
    db.exec(QStringLiteral("CREATE INDEX customers_store_tel ON customers(st_code, tel1);"));
    // Earlier databases gave every history order the telephone of its branch's first customer:
    // those orders get callers of their store again, sixty of them a store.
    db.run(QStringLiteral(
        "UPDATE orders SET cust_tel1 = '0105' || substr(store_group, -2) || "
        "printf('%04d', CAST(substr(order_no, 2) AS INTEGER) * 7 % 60) "
        "WHERE order_no LIKE 'H%' AND cust_tel1 IN (SELECT tel1 FROM customers WHERE cust_no LIKE '1%')"));
    // One row for each store and telephone, however many orders they share, so a caller becomes
    // one customer. Positions 4 to 11 are the store's address, and 14 is the day of the caller's
    // earliest order. The join leaves out orders whose store code isn't in stores.
    const DbRows pairs = db.query(QStringLiteral(
        "SELECT o.store_group, o.cust_tel1, s.hd_code, s.br_code, s.addr_sido, s.addr_sigungu, s.addr_dong, "
        "s.addr_ri, s.addr_bunji, s.addr_road, s.addr_bldg, s.addr_place, s.map_x, s.map_y, "
        "substr(MIN(o.accept_at), 1, 10) FROM orders o JOIN stores s ON s.st_code = o.store_group "
        "WHERE o.order_no LIKE 'H%' AND o.cust_tel1 <> '' GROUP BY o.store_group, o.cust_tel1 "
        "ORDER BY o.store_group, o.cust_tel1"));
    for (const QStringList& p : pairs) {
        // The telephone's last four digits number the caller within the store. The callers
        // assigned just above get 0 to 59.
        const int n = p.at(1).right(4).toInt();
        QHash<QString, QString> f;
        // A 4, five characters of the store code and n in two digits: store ..00012 and caller 7
        // give 40001207. This is unique while n stays below 100 and stores differ in their last
        // five characters.
        f[QStringLiteral("cust_no")] = QStringLiteral("4") + p.at(0).right(5) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        f[QStringLiteral("cust_group")] = QStringLiteral("1");
        f[QStringLiteral("hd_code")] = p.at(2);
        f[QStringLiteral("br_code")] = p.at(3);
        f[QStringLiteral("st_code")] = p.at(0);
        // Adding the store's last two digits shifts the names from store to store: caller 7 of
        // store ..12 takes index 19 % 12 = 7, while caller 7 of store ..13 takes 8.
        f[QStringLiteral("name")] = QString::fromUtf8(names[(n + p.at(0).right(2).toInt()) % kNames]);
        f[QStringLiteral("kind")] = QStringLiteral("01");
        f[QStringLiteral("grade")] = QString::number(1 + n % 3);
        f[QStringLiteral("tel1")] = p.at(1);
        // The caller lives at the store's own address, copied part by part; only the detail, 101
        // plus n, tells callers apart.
        for (int part = 0; part < 8; ++part)
            f[QStringLiteral("addr%1").arg(part + 1)] = p.at(4 + part);
        f[QStringLiteral("addr_detail")] = QStringLiteral("%1호").arg(101 + n);
        f[QStringLiteral("map_x")] = p.at(12);
        f[QStringLiteral("map_y")] = p.at(13);
        f[QStringLiteral("member_yn")] = QStringLiteral("N");
        // The customer joins on the day of the first order, so no order is older than its
        // customer's registration day.
        f[QStringLiteral("joined_at")] = p.at(14) + QStringLiteral(" 10:00:00");
        f[QStringLiteral("mileage")] = QStringLiteral("0");
        insertCustomer(db, f);
    }
    // Needs the customers inserted above. The pattern 4% keeps the subqueries to those callers, as
    // the store's business customer or another customer could have the same number.
    db.run(QStringLiteral(
        "UPDATE orders SET cust_group = '1', "
        "cust_serial = (SELECT c.cust_no FROM customers c WHERE c.st_code = orders.store_group AND c.tel1 = "
        "orders.cust_tel1 AND c.cust_no LIKE '4%'), "
        "cust_name = (SELECT c.name FROM customers c WHERE c.st_code = orders.store_group AND c.tel1 = "
        "orders.cust_tel1 AND c.cust_no LIKE '4%') "
        "WHERE order_no LIKE 'H%' AND cust_tel1 <> ''"));
    // Has to follow the update above, since it counts by the cust_serial written there. IFNULL is
    // needed because MAX is NULL for a customer without orders and last_used doesn't accept NULL.
    db.run(QStringLiteral(
        "UPDATE customers SET use_count = (SELECT COUNT(*) FROM orders o WHERE o.cust_serial = customers.cust_no), "
        "last_used = IFNULL((SELECT substr(MAX(o.accept_at), 1, 10) FROM orders o WHERE o.cust_serial = "
        "customers.cust_no), '') WHERE cust_no NOT LIKE '3%'"));
}

void registerCustomerHandlers(HandlerRegistry& registry) {
    // The lookups need only a login, as their queries carry the organisation condition themselves.
    // The same goes for the invitation, which checks its code in the handler.
    registry.add(kCustomerList, AccessRule::loggedIn(), customerList);
    registry.add(kPastOrders, AccessRule::loggedIn(), pastOrders);
    registry.add(kCustomerByTel, AccessRule::loggedIn(), customerByTel);
    // The popup's two saves and the editor's register share one menu right; only the editor's
    // modify asks for the modification menu. A right for the menu doesn't replace the organisation
    // checks, which run in each save.
    registry.add(kCustomerNew, AccessRule::menu(kCustomerRegistration), customerNew);
    registry.add(kCustomerUpdate, AccessRule::menu(kCustomerRegistration), customerUpdate);
    registry.add(kEditorRegister, AccessRule::menu(kCustomerRegistration), editorRegister);
    registry.add(kEditorModify, AccessRule::menu(kCustomerModification), editorModify);
    registry.add(kMileageCharge, AccessRule::menu(kMileageChargeMenu), mileageCharge);
    registry.add(kMileageHistory, AccessRule::loggedIn(), mileageHistory);
    registry.add(kInvite, AccessRule::loggedIn(), invite);
}
