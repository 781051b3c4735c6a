// The demo riders: twenty per branch across every status, with their commission and
// deduction groups. Codes come from demo_org::riderCode, which the order seeds use too.
#include "demo/server/demo_org.h"
#include "demo/server/schema.h"

namespace {

using namespace demo_org;

// The picks take these tables modulo a literal 10, 20 or 4, not modulo their size: an added entry
// stays unused until that number changes, and a removed one lets the index run past the end.
const char* const kFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
const char* const kGiven[] = {"민준", "서준", "도윤", "예준", "시우", "하준", "주원", "지호", "지후", "준서",
                              "건우", "현우", "우진", "선우", "서진", "유준", "연우", "은우", "정우", "승현"};
// The order matters: seedRider gives index 3, 퇴근, to every rider whose status is not 0, while
// normal riders take n % 4.
const char* const kDriveStates[] = {"대기", "운행중", "휴식", "퇴근"};
const char* const kCars[] = {"서울12가", "서울34나", "경기56다", "서울78라"};
// As the rider editor stores them: from the start of one hour to the end of another.
const char* const kWorkHours[] = {"09001859", "10002259", "11002359", "", "07001659"};

// Status codes: 0 normal, 10/30/40 suspended, 50 retired.
int statusOf(int n) {
    // The status depends on n alone, so the same positions are suspended or retired in every
    // branch. migrateRiderBoard calls this again with the same n to decide who is off duty, so
    // both migrations must see the same answer.
    switch (n) {
    case 5:
        return 10;
    case 9:
        return 30;
    case 13:
        return 40;
    case 17:
    case 18:
        return 50;
    default:
        return 0;
    }
}

// One kind of rider group with the names to seed for it. kind is the digit stored in
// rider_groups.kind, by which migrateRiderGroupRules picks its groups.
struct GroupKind {
    const char* kind;
    const char* defaultName;
    QStringList others;
};

// seedRider finds the kinds by position, not by digit: entries 0 to 3 fill group_penalty,
// group_delivery, group_service and group_deduction. Reordering the rows would put riders into
// groups of the wrong kind.
const GroupKind kGroupKinds[] = {
    {"1", "기본패널티", {QStringLiteral("지각패널티"), QStringLiteral("배차거부패널티")}},
    {"2", "기본대행료", {QStringLiteral("대행료A"), QStringLiteral("대행료B"), QStringLiteral("대행료야간")}},
    {"3", "기본봉사료", {QStringLiteral("봉사료지원A"), QStringLiteral("봉사료지원B")}},
    {"4", "기본차감", {QStringLiteral("보험료차감"), QStringLiteral("리스료차감"), QStringLiteral("관리비차감")}},
};

// Group numbers of one branch by kind: the default first, then the others.
using BranchGroups = QList<QStringList>;

// Inserts the 14 groups of one branch (3, 4, 3 and 4 by kind) and returns their numbers as text,
// in the order of kGroupKinds, for seedRider to choose from.
BranchGroups seedGroups(Db& db, const QString& brCode) {
    BranchGroups groups;
    for (const GroupKind& kind : kGroupKinds) {
        QStringList numbers;
        const QStringList names = QStringList{QString::fromUtf8(kind.defaultName)} + kind.others;
        for (int i = 0; i < names.size(); ++i) {
            db.run(QStringLiteral("INSERT INTO rider_groups(kind, br_code, name, reg_time, default_yn) "
                                  "VALUES(?,?,?,?,?)"),
                   {QString::fromLatin1(kind.kind), brCode, names.at(i), QStringLiteral("20140102090000"),
                    i == 0 ? QStringLiteral("Y") : QStringLiteral("N")});
            // group_no is an INTEGER PRIMARY KEY, so SQLite's last row id is the new group's
            // number. It has to be read before the next insert on this connection replaces it.
            numbers.append(db.scalar(QStringLiteral("SELECT last_insert_rowid()")));
        }
        groups.append(numbers);
    }
    return groups;
}

// Derives every field from n and the branch's position, with no random source, so a new seeding
// gives the same riders.
void seedRider(Db& db, const QString& hdCode, const QString& brCode, int branchIndex, int n,
               const BranchGroups& groups) {
    // A running number across branches. With twenty riders a branch, the first has 1 to 20 and the
    // second 21 to 40, so values built from k do not repeat between branches.
    const int k = branchIndex * kRidersPerBranch + n;
    const QString code = riderCode(brCode, n);
    // With twenty riders a branch, k % 10 is the same in each branch for a given n, so branchIndex
    // is added once more to vary the family name. For n = 1 the first branch gets 이민준 (index 1)
    // and the second 박민준 (21 + 1 = 22, index 2).
    const QString name = QString::fromUtf8(kFamily[(k + branchIndex) % 10]) + QString::fromUtf8(kGiven[(n - 1) % 20]);
    const int status = statusOf(n);
    const QString suffix = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
    // n doubles as the day of the month, which works because the retired riders are 17 and 18:
    // they left on 20140317 and 20140318. The others keep an empty date.
    const QString leaveDate = status == 50 ? QStringLiteral("201403%1").arg(n, 2, 10, QLatin1Char('0')) : QString();
    // Resident and licence numbers are plainly fake: all zeros after the birth date.
    const QString birth = QStringLiteral("8%1%2%3")
                              .arg(n % 10)
                              .arg((n % 12) + 1, 2, 10, QLatin1Char('0'))
                              .arg((n % 28) + 1, 2, 10, QLatin1Char('0'));
    // Remainder 0 picks the default group, as seedGroups puts it first. For n = 4 the penalty list
    // of 3 gives index 1, 지각패널티, and the delivery list of 4 gives index 0, 기본대행료.
    const QString groupOf[4] = {groups.at(0).at(n % groups.at(0).size()), groups.at(1).at(n % groups.at(1).size()),
                                groups.at(2).at(n % groups.at(2).size()), groups.at(3).at(n % groups.at(3).size())};
    // The 36 values bind by position, so a new column needs its name, its mark and its value at
    // the same place. Some values are edge cases: n = 3 has negative cash of -2500, every third
    // rider has no tel, every sixth a rating of 0; the other ratings run from 3.00 to 4.40.
    db.run(QStringLiteral(
               "INSERT INTO riders(rider_code, hd_code, br_code, name, handset, tel, staff_no, status, drive_state, "
               "memo, grade, lock_min, dispatch_count, card_terminal, car_no, licence_no, insurance_no, address, "
               "work_hours, reg_date, leave_date, v_account, v_bank_name, cash, cash_limit, out_bank_code, "
               "out_account, out_holder, deposit, photo_yn, rating_avg, resident_no, group_penalty, "
               "group_delivery, group_service, group_deduction) "
               "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {code, hdCode, brCode, name, QStringLiteral("010") + QStringLiteral("%1").arg(30000000 + k * 1111, 8, 10, QLatin1Char('0')),
            n % 3 == 0 ? QString() : QStringLiteral("02") + QString::number(5550000 + k),
            QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), QString::number(status),
            status == 0 ? QString::fromUtf8(kDriveStates[n % 4]) : QString::fromUtf8(kDriveStates[3]),
            n % 5 == 0 ? QStringLiteral("야간 선호") : QString(), QString::number(n % 3), QString::number(5 + n % 4 * 5),
            QString::number(1 + n % 3), QString::number(n % 2), QString::fromUtf8(kCars[n % 4]) + suffix,
            QStringLiteral("11-00-00%1-00").arg(suffix), QStringLiteral("INS-00%1").arg(suffix),
            QStringLiteral("데모시 데모구 데모로 %1").arg(k), QString::fromUtf8(kWorkHours[n % 5]),
            QStringLiteral("2013%1%2").arg((n % 12) + 1, 2, 10, QLatin1Char('0')).arg((n % 28) + 1, 2, 10, QLatin1Char('0')),
            leaveDate, QStringLiteral("56200000") + suffix, n % 2 ? QStringLiteral("농협은행") : QStringLiteral("기업은행"),
            QString::number(n == 3 ? -2500 : (n * 7919) % 50000), QString::number(10000 * (1 + n % 3)),
            n % 2 ? QStringLiteral("011") : QStringLiteral("003"), QStringLiteral("3020000") + suffix, name,
            QString::number(50000 + 10000 * (n % 4)), riderHasPhoto(n) ? QStringLiteral("Y") : QStringLiteral("N"),
            n % 6 == 0 ? QStringLiteral("0") : QString::number(3.0 + (n % 5) * 0.35, 'f', 2),
            birth + QStringLiteral("1000000"), groupOf[0], groupOf[1], groupOf[2], groupOf[3]});
}

} // namespace

// Creates both tables, then fills them branch by branch. The branches table must already be
// filled, since hd_code is read from it, and migrateRiderGroupRules must come later, since it
// selects from rider_groups.
void migrateRiders(Db& db, const SeedOptions&) {
    // The group columns of riders hold group_no as text without a foreign key, so the database
    // does not check that the group exists.
    db.exec(QStringLiteral(
        "CREATE TABLE rider_groups(group_no INTEGER PRIMARY KEY, kind TEXT NOT NULL, br_code TEXT NOT NULL, "
        "  name TEXT NOT NULL, reg_time TEXT NOT NULL, default_yn TEXT NOT NULL DEFAULT 'N', "
        "  use_yn TEXT NOT NULL DEFAULT 'Y');"
        "CREATE TABLE riders(rider_code TEXT PRIMARY KEY, hd_code TEXT NOT NULL, br_code TEXT NOT NULL, "
        "  name TEXT NOT NULL, handset TEXT NOT NULL DEFAULT '', tel TEXT NOT NULL DEFAULT '', "
        "  staff_no TEXT NOT NULL DEFAULT '', status INTEGER NOT NULL DEFAULT 0, "
        "  drive_state TEXT NOT NULL DEFAULT '', memo TEXT NOT NULL DEFAULT '', grade INTEGER NOT NULL DEFAULT 0, "
        "  lock_min INTEGER NOT NULL DEFAULT 0, dispatch_count INTEGER NOT NULL DEFAULT 1, "
        "  card_terminal INTEGER NOT NULL DEFAULT 0, car_no TEXT NOT NULL DEFAULT '', "
        "  licence_no TEXT NOT NULL DEFAULT '', insurance_no TEXT NOT NULL DEFAULT '', "
        "  address TEXT NOT NULL DEFAULT '', work_hours TEXT NOT NULL DEFAULT '', reg_date TEXT NOT NULL DEFAULT '', "
        "  leave_date TEXT NOT NULL DEFAULT '', v_account TEXT NOT NULL DEFAULT '', "
        "  v_bank_name TEXT NOT NULL DEFAULT '', cash INTEGER NOT NULL DEFAULT 0, "
        "  cash_limit INTEGER NOT NULL DEFAULT 0, out_bank_code TEXT NOT NULL DEFAULT '', "
        "  out_account TEXT NOT NULL DEFAULT '', out_holder TEXT NOT NULL DEFAULT '', "
        "  deposit INTEGER NOT NULL DEFAULT 0, photo_yn TEXT NOT NULL DEFAULT 'N', "
        "  rating_avg REAL NOT NULL DEFAULT 0, resident_no TEXT NOT NULL DEFAULT '', "
        "  group_penalty TEXT NOT NULL DEFAULT '', group_delivery TEXT NOT NULL DEFAULT '', "
        "  group_service TEXT NOT NULL DEFAULT '', group_deduction TEXT NOT NULL DEFAULT '');"
        "CREATE INDEX riders_branch ON riders(br_code, rider_code);"));
    for (const QString& brCode : kDemoBranches) {
        const QString hdCode = db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {brCode});
        // Groups come before riders because each rider row stores the numbers they were given.
        const BranchGroups groups = seedGroups(db, brCode);
        for (int n = 1; n <= kRidersPerBranch; ++n)
            seedRider(db, hdCode, brCode, int(kDemoBranches.indexOf(brCode)), n, groups);
    }
}

// The rider board's columns: each rider's working state (0 off duty, 1 or 4 waiting, 2 or 3
// driving, 9 none of these), where it is in the demo city and its road factor, and the
// riders who asked to take an order.
void migrateRiderBoard(Db& db, const SeedOptions&) {
    // SQLite accepts a NOT NULL column on an existing table only with a non-null default, which
    // the riders already there receive. The primary key of rider_requests allows one request per
    // rider and order.
    db.exec(QStringLiteral("ALTER TABLE riders ADD COLUMN work_state INTEGER NOT NULL DEFAULT 0;"
                           "ALTER TABLE riders ADD COLUMN location TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE riders ADD COLUMN pos_x TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE riders ADD COLUMN pos_y TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE riders ADD COLUMN road_factor TEXT NOT NULL DEFAULT '1.3';"
                           "CREATE TABLE rider_requests(order_no TEXT NOT NULL, rider_code TEXT NOT NULL, "
                           "  asked_at TEXT NOT NULL, PRIMARY KEY(order_no, rider_code));"));
    static const char* const places[] = {"역삼동", "대치동", "삼성동", "논현동", "서초동", "잠실동", "개포동"};
    static const int states[] = {1, 2, 3, 4, 0, 1, 2, 9};
    // b is the branch's position, as in migrateRiders. The UPDATE finds its rider only through
    // riderCode, and a code that differs would change no row without an error.
    for (int b = 0; b < kDemoBranches.size(); ++b)
        for (int n = 1; n <= kRidersPerBranch; ++n) {
            // Retired and suspended riders are off duty; the others take turns through the states.
            const int state = statusOf(n) == 0 ? states[(n + b) % 8] : 0;
            // x depends on n modulo 3 and y on n modulo 8, which gives 24 points, so twenty riders
            // of one branch never share one. For b = 0 and n = 1 the result is 127.0410 and
            // 37.5000.
            const double x = 127.02 + 0.007 * ((n * 3 + b) % 9);
            const double y = 37.47 + 0.006 * ((n * 5 + b) % 8);
            db.run(QStringLiteral("UPDATE riders SET work_state = ?, location = ?, pos_x = ?, pos_y = ?, road_factor = ? "
                                  "WHERE rider_code = ?"),
                   {QString::number(state), QStringLiteral("강남구 ") + QString::fromUtf8(places[(n + b) % 7]),
                    QString::number(x, 'f', 4), QString::number(y, 'f', 4), n % 4 == 0 ? QStringLiteral("1.5") : QStringLiteral("1.3"),
                    riderCode(kDemoBranches.at(b), n)});
        }
    // One more delivery-agency order a branch and day waits for a rider (status 1), a copy of
    // the day's second order, so the click dispatch has a seeded order to take.
    const DbRows seconds = db.query(QStringLiteral(
        "SELECT order_no FROM orders WHERE seeded = 1 AND kind = '2' AND length(order_no) = 7 AND order_no LIKE '9%002'"));
    for (const QStringList& second : seconds) {
        // The first four characters stay and the last three change, so 9123002 would become
        // 9123014; seq_no and daily_serial are set to 14 to match.
        const QString orderNo = second.at(0).left(4) + QStringLiteral("014");
        // Copying the whole row through a temporary table carries over every column of orders
        // without naming them. Only those the next UPDATE lists differ from the source order.
        db.run(QStringLiteral("CREATE TEMP TABLE waiting AS SELECT * FROM orders WHERE order_no = ?"), {second.at(0)});
        db.run(QStringLiteral("UPDATE waiting SET order_no = ?, status = '1', ready_code = '01', rider_code = '', "
                              "rider_name = '', rider_tel = '', rider_no = '', rider_hd_code = '', rider_hd_name = '', "
                              "rider_br_code = '', rider_br_name = '', dispatch_at = '', pickup_at = '', "
                              "complete_at = '', cancel_at = '', real_dispatch = 'N', seq_no = '14', "
                              "daily_serial = '14'"),
               {orderNo});
        // SELECT * matches columns by position, which holds because the copy was made from orders
        // itself. The table must be dropped here, or the CREATE of the next round would fail on
        // the taken name.
        db.exec(QStringLiteral("INSERT INTO orders SELECT * FROM waiting; DROP TABLE waiting;"));
    }
}

// Riders seeded before the hours took the editor's form get it, so a save of another field
// leaves the hours as they were.
void migrateRiderWorkHours(Db& db, const SeedOptions&) {
    // Keeps both hours and sets the minutes to 00 and 59: 09001800 becomes 09001859. Hours already
    // in that form come out unchanged, and the length test spares empty ones, which would
    // otherwise turn into 0059.
    db.run(QStringLiteral("UPDATE riders SET work_hours = substr(work_hours, 1, 2) || '00' || "
                          "substr(work_hours, 5, 2) || '59' WHERE length(work_hours) = 8"));
}
