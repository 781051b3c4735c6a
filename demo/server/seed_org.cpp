// The organisation window's records: every column the branch and store lists and their
// editors read, order shares between branches and multi-store mappings, seeded for the demo
// organisation so that each column of both lists shows something believable.
#include "demo/server/demo_org.h"
#include "demo/server/schema.h"

namespace {

using namespace demo_org;

// Adds the columns as text with an empty default, which SQLite needs to put a NOT NULL column on a
// table that already has rows. Existing rows therefore read '' until one of the updates below
// fills them. Adding a column that already exists is an SQL error, so this can run only once per
// table.
void addColumns(Db& db, const QString& table, const QStringList& columns) {
    // Table and column names cannot be bound as parameters, so they are spliced into the statement
    // unescaped. Pass only fixed identifiers, as both callers do.
    for (const QString& c : columns)
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT NOT NULL DEFAULT ''").arg(table, c));
}

// The values that differ from branch to branch; seedBranches writes the rest as constants or
// derives them from the row. The fields dong, road, bank, place and detail are decoded as UTF-8,
// the other char fields as Latin-1, so Korean text in bunji or bldg would come out garbled.
struct BranchSeed {
    // Matched against br_code in the UPDATE. A code with no row in branches changes nothing,
    // because no row is inserted.
    QString code;
    const char* dong;
    const char* bunji;
    const char* road;
    const char* bldg;
    const char* place;
    const char* detail;
    const char* regDate;
    // Signed whole amount as text; the 서초 row is negative so that the list also shows an overdrawn
    // branch.
    const char* cash;
    // Used twice: whole as v_account_no, and its first 12 characters as out_account, so
    // 56301012001011 also gives 563010120010.
    const char* account;
    const char* bank;
    const char* surcharge;
    const char* quickSurcharge;
};

// A branch without a row here keeps '' in all the columns that seedBranches adds.
const BranchSeed kBranchSeeds[] = {
    {kBrGangnam, "역삼동", "737", "테헤란로", "152", "강남파이낸스센터", "12층", "2013-03-02 10:00:00", "1250000",
     "56301012001011", "농협은행", "Y", "Y"},
    {kBrSeocho, "서초동", "1321-6", "서초대로", "301", "서초타워", "5층", "2013-05-15 09:30:00", "-35000",
     "56301022002011", "농협은행", "Y", "N"},
    {kBrSongpa, "신천동", "29", "올림픽로", "300", "롯데월드타워", "3층", "2014-01-06 14:00:00", "840000",
     "56301032003011", "농협은행", "N", "N"},
    {kBrBundang, "수내동", "1", "황새울로", "200", "분당프라자", "2층", "2014-02-10 11:20:00", "410000",
     "56301042004011", "국민은행", "Y", "Y"},
};

// Needs the branches rows and the branch_tels table in place. It adds the columns, fills them per
// seed, then derives an extra number for two branches by replacing the last four characters of tel
// with 7979.
void seedBranches(Db& db) {
    addColumns(db, QStringLiteral("branches"),
               {QStringLiteral("reg_date"), QStringLiteral("email"), QStringLiteral("terminal_id"),
                QStringLiteral("cash"), QStringLiteral("v_account_no"), QStringLiteral("v_bank"),
                QStringLiteral("ratios"), QStringLiteral("surcharge_yn"), QStringLiteral("quick_surcharge_yn"),
                QStringLiteral("addr_sido"), QStringLiteral("addr_sigungu"), QStringLiteral("addr_dong"),
                QStringLiteral("addr_ri"), QStringLiteral("addr_bunji"), QStringLiteral("addr_road"),
                QStringLiteral("addr_bldg"), QStringLiteral("addr_place"), QStringLiteral("addr_detail"),
                QStringLiteral("out_bank"), QStringLiteral("out_account"), QStringLiteral("out_owner"),
                QStringLiteral("biz_con"), QStringLiteral("biz_type"), QStringLiteral("extra_fee"),
                QStringLiteral("biz_name"), QStringLiteral("near_yn"), QStringLiteral("near_range"),
                QStringLiteral("near_time"), QStringLiteral("order_limit"), QStringLiteral("deposit")});
    for (const BranchSeed& b : kBranchSeeds) {
        // The placeholders are positional, so the value list must follow the order of the question
        // marks: six plain values, then kBrBundang for the CASE that picks the province, then the
        // address parts, the shortened account and finally the code for WHERE. The addr_sigungu
        // expression takes the text between the first and second space of address: '서울 강남구 역삼동'
        // gives '강남구'. It relies on the address having both spaces.
        db.run(QStringLiteral(
                   "UPDATE branches SET reg_date=?, email='br' || br_code || '@velmor.example', "
                   "terminal_id='T' || br_code, cash=?, v_account_no=?, v_bank=?, "
                   "ratios='3,2,10,5,1,2,1,5,3,1,5,2,20,10,3', surcharge_yn=?, quick_surcharge_yn=?, "
                   "addr_sido=CASE WHEN br_code = ? THEN '경기도' ELSE '서울특별시' END, "
                   "addr_sigungu=substr(address, instr(address, ' ') + 1, instr(substr(address, "
                   "instr(address, ' ') + 1), ' ') - 1), addr_dong=?, addr_bunji=?, addr_road=?, addr_bldg=?, "
                   "addr_place=?, addr_detail=?, out_bank='011', out_account=?, out_owner=owner, "
                   "biz_con='서비스', biz_type='배달대행', extra_fee='500', biz_name=name || ' 배달센터', "
                   "near_yn='Y', near_range='500', near_time='30', order_limit='300000', deposit='1000000' "
                   "WHERE br_code=?"),
               {QString::fromLatin1(b.regDate), QString::fromLatin1(b.cash), QString::fromLatin1(b.account),
                QString::fromUtf8(b.bank), QString::fromLatin1(b.surcharge), QString::fromLatin1(b.quickSurcharge),
                kBrBundang, QString::fromUtf8(b.dong), QString::fromLatin1(b.bunji), QString::fromUtf8(b.road),
                QString::fromLatin1(b.bldg), QString::fromUtf8(b.place), QString::fromUtf8(b.detail),
                QString::fromLatin1(b.account).left(12), b.code});
    }
    // Quick-service numbers beside the order and delivery numbers of the master seed.
    db.run(QStringLiteral("INSERT INTO branch_tels SELECT br_code, substr(tel, 1, length(tel) - 4) || '7979', "
                          "'3', 3 FROM branches WHERE br_code IN (?, ?)"),
           {kBrGangnam, kBrSeocho});
}

// One UPDATE covers all stores, with remainders of n by different divisors so that the columns do
// not change in step. Store 3000006 has n = 5: days_off is '1111111' (5 % 4 = 1), cash is 5 *
// 45000 - 20000 = 205000, use_yn is 'S' and order_settle is '25' (5 % 3 = 2). Cash runs from
// -20000 to 250000. Its v_account_no is 5630, 000006 and 0101 joined, which gives 14 digits only
// while store codes have seven.
void seedStores(Db& db) {
    // The UPDATE also sets use_yn, which is not listed because it must already exist in stores,
    // like the tel, owner, van_code, order_yn and delivery_yn columns it reads.
    addColumns(db, QStringLiteral("stores"),
               {QStringLiteral("fax"), QStringLiteral("days_off"), QStringLiteral("cash"), QStringLiteral("open_yn"),
                QStringLiteral("cancel_min"), QStringLiteral("cook_min"), QStringLiteral("grade"),
                QStringLiteral("terminal_id"), QStringLiteral("fee_order_won"), QStringLiteral("fee_order_pct"),
                QStringLiteral("fee_order_month"), QStringLiteral("fee_dlv_won"), QStringLiteral("fee_dlv_pct"),
                QStringLiteral("fee_dlv_month"), QStringLiteral("start_addr"), QStringLiteral("order_settle"),
                QStringLiteral("dlv_settle"), QStringLiteral("pay_method"), QStringLiteral("auto_dlv"),
                QStringLiteral("v_account_no"), QStringLiteral("v_bank"), QStringLiteral("surcharge_yn"),
                QStringLiteral("surcharge_now"), QStringLiteral("out_bank"), QStringLiteral("out_account"),
                QStringLiteral("out_owner"), QStringLiteral("biz_con"), QStringLiteral("biz_type"),
                QStringLiteral("resident_no"), QStringLiteral("store_group"), QStringLiteral("min_service_charge"),
                QStringLiteral("picture_yn"), QStringLiteral("service_yn")});
    // Values vary with the store's serial n (its code less 3000001), so every list shows a mix.
    db.exec(QStringLiteral(
        "UPDATE stores SET "
        "fax = tel, "
        "days_off = CASE (CAST(st_code AS INTEGER) - 3000001) % 4 WHEN 0 THEN '1111100' WHEN 1 THEN '1111111' "
        "  WHEN 2 THEN '0111111' ELSE '1111110' END, "
        "cash = CAST(((CAST(st_code AS INTEGER) - 3000001) % 7) * 45000 - 20000 AS TEXT), "
        "use_yn = CASE (CAST(st_code AS INTEGER) - 3000001) % 10 WHEN 5 THEN 'S' WHEN 9 THEN 'E' ELSE 'Y' END, "
        "open_yn = 'Y', cancel_min = '60', cook_min = '10', "
        "grade = CAST((CAST(st_code AS INTEGER) - 3000001) % 11 AS TEXT), "
        "terminal_id = CASE WHEN van_code = '' THEN '' ELSE 'TM' || substr(st_code, 2) END, "
        "fee_order_won = CASE WHEN order_yn = 'Y' THEN '300' ELSE '0' END, "
        "fee_order_pct = CASE WHEN order_yn = 'Y' THEN '1.5' ELSE '0.0' END, "
        "fee_order_month = CASE WHEN order_yn = 'Y' THEN '30000' ELSE '0' END, "
        "fee_dlv_won = CASE WHEN delivery_yn = 'Y' THEN '200' ELSE '0' END, "
        "fee_dlv_pct = CASE WHEN delivery_yn = 'Y' THEN '0.5' ELSE '0.0' END, "
        "fee_dlv_month = CASE WHEN delivery_yn = 'Y' THEN '50000' ELSE '0' END, "
        "start_addr = addr_dong || ' ' || addr_bunji, "
        "order_settle = CASE (CAST(st_code AS INTEGER) - 3000001) % 3 WHEN 0 THEN '35' WHEN 1 THEN '10' "
        "  ELSE '25' END, "
        "dlv_settle = CASE (CAST(st_code AS INTEGER) - 3000001) % 2 WHEN 0 THEN '5' ELSE '35' END, "
        "pay_method = '1', auto_dlv = 'N', "
        "v_account_no = '5630' || substr(st_code, 2) || '0101', v_bank = '농협은행', "
        "surcharge_yn = CASE (CAST(st_code AS INTEGER) - 3000001) % 3 WHEN 1 THEN 'N' ELSE 'Y' END, "
        "surcharge_now = 'N', out_bank = '004', out_account = '1002' || substr(st_code, 2), out_owner = owner, "
        "biz_con = '음식점', biz_type = '배달음식', "
        "resident_no = '7' || substr(st_code, 3, 1) || '0' || substr(st_code, -1) || '15' || "
        "  CASE (CAST(st_code AS INTEGER) % 2) WHEN 0 THEN '2' ELSE '1' END || substr(st_code, 2), "
        "store_group = '1', min_service_charge = '1000', "
        "picture_yn = CASE (CAST(st_code AS INTEGER) - 3000001) % 3 WHEN 2 THEN 'N' ELSE 'Y' END, "
        "service_yn = CASE (CAST(st_code AS INTEGER) - 3000001) % 4 WHEN 3 THEN 'N' ELSE 'Y' END"));
}

// Creates and fills the two link tables, whose rows refer to existing branches and stores.
void seedShares(Db& db) {
    // The composite keys allow one row per ordered pair, so a share from A to B and one from B to
    // A are separate rows with their own seconds and ratio.
    db.exec(QStringLiteral(
        "CREATE TABLE br_shares(from_br TEXT NOT NULL REFERENCES branches, to_br TEXT NOT NULL REFERENCES "
        "  branches, seconds INTEGER NOT NULL, ratio INTEGER NOT NULL, PRIMARY KEY(from_br, to_br));"
        "CREATE TABLE st_mappings(st_code TEXT NOT NULL REFERENCES stores, mapped_st TEXT NOT NULL REFERENCES "
        "  stores, PRIMARY KEY(st_code, mapped_st));"));
    // The six codes bind in from, to pairs: 강남 to 서초 has 30 seconds and ratio 70, while the way
    // back has 20 and 80. 송파 only receives.
    db.run(QStringLiteral("INSERT INTO br_shares VALUES(?,?,30,70), (?,?,60,50), (?,?,20,80)"),
           {kBrGangnam, kBrSeocho, kBrGangnam, kBrSongpa, kBrSeocho, kBrGangnam});
    // The store master's two stores form one multi-store; a 서초 store shares with 분당 across distributors.
    db.run(QStringLiteral("INSERT INTO st_mappings VALUES(?, '3000002'), ('3000007', '3000018')"), {kStore1});
}

} // namespace

// Runs once, on a database whose branches and stores are already seeded: the fills are updates,
// and a second run would fail on the existing columns. The options are ignored, so they do not
// change these records.
void migrateOrganisation(Db& db, const SeedOptions&) {
    seedBranches(db);
    seedStores(db);
    seedShares(db);
}
