// The demo organisation's master data: branches with their map areas, stores of both
// service kinds, their goods, menu groups, surcharge bands and telephone numbers.
// --scale N multiplies the stores (up to 1,000, 200 goods each: 200,000 goods, 10,000 numbers).
#include "demo/map_updater/demo_city.h"
#include "demo/server/demo_org.h"
#include "demo/server/schema.h"

#include <algorithm>

namespace {

using namespace demo_org;
using demo_city::Random;

// Widens the branch and store tables left by migrateLogin, creates the goods, group, surcharge and
// telephone tables, and fills them with generated data. migrateMaster completes the branches, then
// walks the store serials; each serial picks a template, and the store's code, numbers and many of
// its settings are computed from it, while prices, addresses and flags also draw on a seeded
// generator. The store row is written first, then its goods, and its groups are selected from
// those goods. Two further migrations, meant for stores already filled, add the order terms and
// bring the opening hours to whole hours.
constexpr int kBaseStores = 20;
// Reached at scale 50, since 20 * 50 = 1000; a larger scale adds no more stores.
constexpr int kMaxStores = 1000;
// The goods are twelve items times a list of variants, so the last index, 199, needs variant 199 /
// 12 = 16. Both variant lists have 17 entries, enough for 204 goods; a higher count needs longer
// lists first.
constexpr int kGoodsPerStore = 200;
constexpr int kStoreNumbers = 8;    // kind "02" per store
constexpr int kBranchNumbers = 2;   // kind "01" per store

// One branch's details. The numeric-looking fields are text because they go into TEXT columns as
// they stand, which keeps leading zeros such as that of "01". Fields holding Korean text must be
// read with fromUtf8, the plain ones may use fromLatin1, as seedBranches does.
struct BranchDetail {
    QString code;
    const char* tel;
    const char* address;
    const char* owner;
    const char* bizNo;
    const char* fax;
    const char* mobile;
    const char* account;
    const char* baseFee;
    double x, y;
    const char* van;
    const char* roadFactor;
    // Goes into the table as text, but storeValues turns it into a number to find the demo_city
    // area, so "01" asks for area 1. It must stay numeric and name an area that exists, since the
    // result is used without a null check.
    const char* mapArea;
    // The key for demo_city::district. storeValues uses the pointer it gets without a null check,
    // so the spelling must match a district there.
    const char* district;
    const char* areaCode;   // dialling code of its numbers
};

// StoreTemplate::branch refers to these entries by position, so a new branch belongs at the end;
// moving an entry would move its stores to another branch. Each code must also be one that
// migrateLogin inserted, because seedBranches only updates existing rows.
const BranchDetail kBranches[] = {
    {kBrGangnam, "02-555-0101", "서울특별시 강남구 테헤란로 152", "정지사", "211-85-10001", "02-555-0109",
     "010-2000-0101", "농협 301-0101-2001-01 벨모르강남", "3000", 127.0473, 37.5172, "01", "1.3", "01", "강남구",
     "02"},
    {kBrSeocho, "02-585-0102", "서울특별시 서초구 서초대로 301", "한서초", "214-85-10002", "02-585-0109",
     "010-2000-0102", "농협 301-0102-2002-01 벨모르서초", "3000", 127.0327, 37.4837, "02", "1.3", "01", "서초구",
     "02"},
    {kBrSongpa, "02-415-0103", "서울특별시 송파구 올림픽로 300", "문송파", "215-85-10003", "02-415-0109",
     "010-2000-0103", "농협 301-0103-2003-01 벨모르송파", "3500", 127.1059, 37.5145, "", "1.25", "01", "송파구",
     "02"},
    {kBrBundang, "031-711-0104", "경기도 성남시분당구 황새울로 200", "백분당", "129-86-10004", "031-711-0109",
     "010-2000-0104", "농협 301-0104-2004-01 한빛분당", "3000", 127.1195, 37.3826, "03", "1.4", "02",
     "성남시분당구", "031"},
};

// The pattern a store is made from, reused every kBaseStores serials. The kind decides more than
// the stored code: it also selects the menu in menuOf and, through retail, the variants and
// whether goods carry a barcode.
struct StoreTemplate {
    const char* name;
    const char* kind;   // goods kind (code group A2)
    int branch;         // index into kBranches
    // Used for the first twenty stores only; later stores made from the same template draw a
    // random dong of the branch's district.
    const char* dong;
    bool orderAgency;
    bool deliveryAgency;
};

// The position is the store's serial: entry 0 becomes store 3000001 and entry 1 store 3000002.
// Entry 0 must stay the store that migrateLogin created, because seedStore updates that row. The
// seeding also reads all twenty entries, so a shorter list would leave null names and kinds.
const StoreTemplate kStores[kBaseStores] = {
    {"강남 한식당", "01", 0, "역삼동", true, true},      {"역삼 중화반점", "02", 0, "역삼동", true, true},
    {"삼성 스시로", "03", 0, "삼성동", false, true},     {"대치 황금치킨", "04", 0, "대치동", true, false},
    {"논현 화덕피자", "05", 0, "논현동", true, true},    {"신사 떡볶이", "06", 0, "신사동", false, true},
    {"서초 왕족발", "07", 1, "서초동", true, true},      {"반포 카페라움", "08", 1, "반포동", false, true},
    {"방배 김밥천국", "06", 1, "방배동", true, false},   {"양재 24시편의점", "09", 1, "양재동", true, false},
    {"잠원 마라탕", "02", 1, "잠원동", false, true},     {"잠실 통닭", "04", 2, "잠실동", true, true},
    {"송파 국밥집", "01", 2, "송파동", true, true},      {"문정 돈까스", "03", 2, "문정동", false, true},
    {"가락 생활마트", "10", 2, "가락동", true, false},   {"방이 보쌈", "07", 2, "방이동", true, true},
    {"석촌 디저트", "08", 2, "석촌동", false, true},     {"정자 피자하우스", "05", 3, "정자동", true, true},
    {"서현 한우국밥", "01", 3, "서현동", true, false},   {"야탑 치킨플러스", "04", 3, "야탑동", false, true},
};

// One base item; seedGoods multiplies its price by a variant's percentage and adds the variant's
// suffix to its name.
struct MenuItem {
    const char* name;
    int price;
    const char* detail;   // goods detail kind (code group A3)
    const char* category;
};

// Twelve items per goods kind; variants make up a store's 200 goods.
const MenuItem* menuOf(const QString& kind) {
    // Row order is the kind number less one, and seedGoods walks exactly twelve items a row. Both
    // sizes are fixed, so a row written with fewer items would still compile and leave null names
    // at its end.
    static const MenuItem menus[10][12] = {
        {{"김치찌개", 8000, "0101", "찌개·탕"}, {"된장찌개", 8000, "0101", "찌개·탕"},
         {"순두부찌개", 8500, "0101", "찌개·탕"}, {"부대찌개", 9000, "0101", "찌개·탕"},
         {"갈비탕", 12000, "0101", "찌개·탕"}, {"제육볶음", 9000, "0102", "구이"}, {"불고기", 11000, "0102", "구이"},
         {"고등어구이", 10000, "0102", "구이"}, {"삼겹살구이", 13000, "0102", "구이"},
         {"비빔밥", 8500, "0103", "덮밥"}, {"제육덮밥", 8500, "0103", "덮밥"}, {"오징어덮밥", 9000, "0103", "덮밥"}},
        {{"짜장면", 6000, "0201", "면류"}, {"짬뽕", 7000, "0201", "면류"}, {"간짜장", 7000, "0201", "면류"},
         {"우동", 7000, "0201", "면류"}, {"볶음밥", 7500, "0201", "면류"}, {"탕수육", 16000, "0202", "요리"},
         {"깐풍기", 20000, "0202", "요리"}, {"양장피", 25000, "0202", "요리"}, {"유산슬", 22000, "0202", "요리"},
         {"마파두부", 12000, "0202", "요리"}, {"짜장탕수육", 21000, "0203", "세트"},
         {"짬뽕탕수육", 22000, "0203", "세트"}},
        {{"모둠초밥", 15000, "0301", "초밥"}, {"연어초밥", 14000, "0301", "초밥"}, {"광어초밥", 14000, "0301", "초밥"},
         {"참치초밥", 16000, "0301", "초밥"}, {"유부초밥", 7000, "0301", "초밥"},
         {"캘리포니아롤", 9000, "0301", "초밥"}, {"등심돈가스", 10000, "0302", "돈가스"},
         {"치즈돈가스", 11000, "0302", "돈가스"}, {"안심돈가스", 11000, "0302", "돈가스"},
         {"생선가스", 10000, "0302", "돈가스"}, {"카레돈가스", 11000, "0302", "돈가스"},
         {"냉모밀", 8000, "0302", "돈가스"}},
        {{"후라이드치킨", 18000, "0401", "후라이드"}, {"순살후라이드", 20000, "0401", "후라이드"},
         {"닭똥집튀김", 12000, "0401", "후라이드"}, {"양념치킨", 19000, "0402", "양념"},
         {"간장치킨", 19000, "0402", "양념"}, {"반반치킨", 19000, "0402", "양념"}, {"마늘치킨", 20000, "0402", "양념"},
         {"파닭", 20000, "0402", "양념"}, {"치킨무", 500, "0403", "사이드"}, {"감자튀김", 4000, "0403", "사이드"},
         {"치즈볼", 5000, "0403", "사이드"}, {"콜라 1.25L", 2500, "0403", "사이드"}},
        {{"페퍼로니피자", 18000, "0501", "피자"}, {"콤비네이션피자", 20000, "0501", "피자"},
         {"불고기피자", 21000, "0501", "피자"}, {"포테이토피자", 21000, "0501", "피자"},
         {"고구마피자", 21000, "0501", "피자"}, {"치즈피자", 17000, "0501", "피자"},
         {"하와이안피자", 20000, "0501", "피자"}, {"스파게티", 8000, "0502", "사이드"},
         {"치킨윙", 7000, "0502", "사이드"}, {"갈릭브레드", 4000, "0502", "사이드"},
         {"콘샐러드", 3000, "0502", "사이드"}, {"콜라 1.25L", 2500, "0502", "사이드"}},
        {{"떡볶이", 4500, "0601", "떡볶이"}, {"치즈떡볶이", 5500, "0601", "떡볶이"}, {"라볶이", 5500, "0601", "떡볶이"},
         {"순대", 4500, "0601", "떡볶이"}, {"튀김모둠", 5000, "0601", "떡볶이"}, {"어묵", 3000, "0601", "떡볶이"},
         {"김밥", 3500, "0602", "김밥"}, {"참치김밥", 4500, "0602", "김밥"}, {"치즈김밥", 4500, "0602", "김밥"},
         {"돈가스김밥", 5000, "0602", "김밥"}, {"라면", 4000, "0602", "김밥"}, {"쫄면", 6000, "0602", "김밥"}},
        {{"족발", 32000, "0701", "족발"}, {"불족발", 34000, "0701", "족발"}, {"냉채족발", 35000, "0701", "족발"},
         {"마늘족발", 34000, "0701", "족발"}, {"반반족발", 35000, "0701", "족발"}, {"보쌈", 30000, "0702", "보쌈"},
         {"마늘보쌈", 32000, "0702", "보쌈"}, {"보쌈정식", 12000, "0702", "보쌈"}, {"막국수", 7000, "0702", "보쌈"},
         {"주먹밥", 3000, "0702", "보쌈"}, {"쟁반국수", 9000, "0702", "보쌈"}, {"순대국", 8000, "0702", "보쌈"}},
        {{"아메리카노", 4000, "0801", "커피"}, {"카페라떼", 4500, "0801", "커피"}, {"바닐라라떼", 5000, "0801", "커피"},
         {"카푸치노", 4500, "0801", "커피"}, {"콜드브루", 5000, "0801", "커피"}, {"녹차라떼", 5000, "0801", "커피"},
         {"치즈케이크", 6000, "0802", "케이크"}, {"티라미수", 6500, "0802", "케이크"},
         {"초코케이크", 6000, "0802", "케이크"}, {"마카롱", 2500, "0802", "케이크"}, {"크로플", 5000, "0802", "케이크"},
         {"와플", 5500, "0802", "케이크"}},
        {{"도시락", 4500, "0901", "간편식"}, {"삼각김밥", 1200, "0901", "간편식"}, {"샌드위치", 3000, "0901", "간편식"},
         {"컵라면", 1500, "0901", "간편식"}, {"핫바", 2000, "0901", "간편식"}, {"즉석밥", 1800, "0901", "간편식"},
         {"생수 2L", 1500, "0902", "음료"}, {"콜라 500ml", 1800, "0902", "음료"}, {"우유 1L", 2800, "0902", "음료"},
         {"커피음료", 1800, "0902", "음료"}, {"이온음료", 2000, "0902", "음료"}, {"맥주 500ml", 3000, "0902", "음료"}},
        {{"세탁세제 3L", 12000, "1001", "세제"}, {"주방세제", 5000, "1001", "세제"},
         {"섬유유연제", 9000, "1001", "세제"}, {"락스", 3000, "1001", "세제"}, {"표백제", 6000, "1001", "세제"},
         {"물티슈", 2000, "1002", "위생용품"}, {"화장지 30롤", 18000, "1002", "위생용품"},
         {"키친타월", 6000, "1002", "위생용품"}, {"치약", 3500, "1002", "위생용품"}, {"칫솔", 3000, "1002", "위생용품"},
         {"샴푸", 9000, "1002", "위생용품"}, {"비누", 2000, "1002", "위생용품"}},
    };
    // The clamp keeps the index inside the table: "01" gives row 0 and "10" row 9, while text that
    // is no number reads as 0 and falls back to the first row.
    const int k = qBound(1, kind.toInt(), 10);
    return menus[k - 1];
}

// A variation applied to an item: the suffix brings its own leading space, and the percentage is
// of the item's base price.
struct Variant {
    const char* suffix;
    int percent;
};

// The first entry has no suffix and 100 percent, so a store's first twelve goods are the plain
// items. The last entry is reached for eight items only, since 200 = 16 * 12 + 8.
const Variant kFoodVariants[] = {
    {"", 100},         {" (대)", 130},    {" (소)", 80},      {" 세트", 150},     {" 2인분", 190},
    {" 포장", 95},     {" 곱빼기", 120},  {" 매운맛", 100},   {" 순한맛", 100},   {" 특", 125},
    {" 미니", 60},     {" 점보", 170},    {" 1+1", 180},      {" 가족용", 250},   {" 한정판", 110},
    {" 신메뉴", 105},  {" 도시락", 90},
};
// Must be at least as long as the food list, because seedGoods indexes either one with the same i
// / 12.
const Variant kRetailVariants[] = {
    {"", 100},         {" 2개입", 190},   {" 3개입", 280},    {" 대용량", 160},   {" 소용량", 70},
    {" 기획", 110},    {" 리필", 85},     {" 묶음", 350},     {" 6개입", 540},    {" 10개입", 880},
    {" 여행용", 50},   {" 증정", 100},    {" 특가", 90},      {" 프리미엄", 140}, {" 실속", 80},
    {" 1+1", 180},     {" 박스", 900},
};

// Shops sell packaged goods: seedGoods gives these kinds a barcode and a stock count, and leaves
// their unit and origin empty.
bool retail(const QString& kind) { return kind == QLatin1String("09") || kind == QLatin1String("10"); }

// The width is a minimum: digits(7, 4) gives "0007", but a longer number is not cut, so callers
// reduce the value first where the length must hold.
QString digits(quint64 value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// A telephone number of the branch's dialling area, unique per serial.
QString telNumber(const BranchDetail& b, int serial) {
    // The last four digits count up and each 10,000 serials move the exchange on by one: serial
    // 20010 in area "02" gives "02-502-0010". Numbers repeat only after 400 * 10,000 = 4,000,000
    // serials within one area code.
    const int exchange = 500 + (serial / 10000) % 400;
    return QStringLiteral("%1-%2-%3").arg(QLatin1String(b.areaCode)).arg(exchange).arg(digits(quint64(serial % 10000), 4));
}

// Must run before any of the seeding functions, and once only, since neither ADD COLUMN nor CREATE
// TABLE here tolerates a column or table that already exists.
void alterTables(Db& db) {
    // SQLite accepts an added NOT NULL column only with a default that is not null, and the rows
    // already there read that default. Of the added store columns only use_yn and sms_yn are left
    // to it by the seeding. The keys carry rules too: a telephone number occurs once in its table,
    // and a goods code belongs to at most one group of its store.
    db.exec(QStringLiteral(
        "ALTER TABLE branches ADD COLUMN use_yn TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE branches ADD COLUMN address TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN owner TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN biz_no TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN tel TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN fax TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN mobile TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN v_account TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN base_fee TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN map_x TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN map_y TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN van_code TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE branches ADD COLUMN road_factor TEXT NOT NULL DEFAULT '1.3';"
        "ALTER TABLE branches ADD COLUMN map_area TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN owner TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN biz_no TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN tel TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN tel2 TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN mobile TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN memo TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN order_yn TEXT NOT NULL DEFAULT 'N';"
        "ALTER TABLE stores ADD COLUMN delivery_yn TEXT NOT NULL DEFAULT 'N';"
        "ALTER TABLE stores ADD COLUMN main_st_code TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN hours TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN use_yn TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE stores ADD COLUMN map_x TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN map_y TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN kind_code TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_sido TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_sigungu TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_dong TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_ri TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_bunji TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_road TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_bldg TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_place TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN addr_detail TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN contract_date TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN van_code TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN address TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN email TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN sms_yn TEXT NOT NULL DEFAULT 'Y';"
        "ALTER TABLE stores ADD COLUMN tel050 TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN road_factor TEXT NOT NULL DEFAULT '1.3';"
        "ALTER TABLE stores ADD COLUMN delivery_fee TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN min_amount TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN fee_cap TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE stores ADD COLUMN card_yn TEXT NOT NULL DEFAULT 'N';"
        "CREATE TABLE user_stores(user_id TEXT NOT NULL REFERENCES users, st_code TEXT NOT NULL REFERENCES stores, "
        "  PRIMARY KEY(user_id, st_code));"
        "CREATE TABLE goods(st_code TEXT NOT NULL REFERENCES stores, goods_code TEXT NOT NULL, sort_no INTEGER NOT "
        "  NULL, name TEXT NOT NULL, price INTEGER NOT NULL, price2 INTEGER NOT NULL, sell_yn TEXT NOT NULL, "
        "  search_yn TEXT NOT NULL, list_a_yn TEXT NOT NULL, menu_yn TEXT NOT NULL, barcode TEXT NOT NULL, "
        "  kind_code TEXT NOT NULL, detail_code TEXT NOT NULL, unit TEXT NOT NULL, origin TEXT NOT NULL, "
        "  description TEXT NOT NULL, category TEXT NOT NULL, stock INTEGER NOT NULL, sort_weight REAL NOT NULL, "
        "  image TEXT NOT NULL, tax_yn TEXT NOT NULL, PRIMARY KEY(st_code, goods_code));"
        "CREATE TABLE store_groups(st_code TEXT NOT NULL REFERENCES stores, group_name TEXT NOT NULL, "
        "  sort_no INTEGER NOT NULL, PRIMARY KEY(st_code, group_name));"
        "CREATE TABLE group_goods(st_code TEXT NOT NULL, group_name TEXT NOT NULL, goods_code TEXT NOT NULL, "
        "  sort_no INTEGER NOT NULL, PRIMARY KEY(st_code, goods_code));"
        "CREATE TABLE surcharge_bands(st_code TEXT NOT NULL REFERENCES stores, seq INTEGER NOT NULL, "
        "  lower_amount TEXT NOT NULL, upper_amount TEXT NOT NULL, fixed_amount TEXT NOT NULL, rate TEXT NOT NULL, "
        "  PRIMARY KEY(st_code, seq));"
        "CREATE TABLE branch_tels(br_code TEXT NOT NULL REFERENCES branches, tel TEXT PRIMARY KEY, "
        "  kind TEXT NOT NULL, sort_no INTEGER NOT NULL);"
        "CREATE TABLE store_tels(tel TEXT PRIMARY KEY, kind TEXT NOT NULL, hd_code TEXT NOT NULL, "
        "  br_code TEXT NOT NULL, st_code TEXT NOT NULL, name TEXT NOT NULL, memo TEXT NOT NULL);"));
}

void seedBranches(Db& db) {
    // The rows come from migrateLogin, and an update that matches no branch code changes nothing
    // and raises no SQL error, so a wrong code would go unnoticed here.
    for (const BranchDetail& b : kBranches) {
        db.run(QStringLiteral("UPDATE branches SET address=?, owner=?, biz_no=?, tel=?, fax=?, mobile=?, "
                              "v_account=?, base_fee=?, map_x=?, map_y=?, van_code=?, road_factor=?, map_area=? "
                              "WHERE br_code=?"),
               {QString::fromUtf8(b.address), QString::fromUtf8(b.owner), QString::fromLatin1(b.bizNo),
                QString::fromLatin1(b.tel), QString::fromLatin1(b.fax), QString::fromLatin1(b.mobile),
                QString::fromUtf8(b.account), QString::fromLatin1(b.baseFee), QString::number(b.x, 'f', 6),
                QString::number(b.y, 'f', 6), QString::fromLatin1(b.van), QString::fromLatin1(b.roadFactor),
                QString::fromLatin1(b.mapArea), b.code});
        // Keeps the area code and exchange, so "02-555-0101" gives "02-555" and a second number
        // "02-555-8282". The heads of the four branches differ, which keeps these second numbers
        // apart under the table's primary key.
        const QString head = QString::fromLatin1(b.tel).section(QLatin1Char('-'), 0, 1);
        db.run(QStringLiteral("INSERT INTO branch_tels VALUES(?,?,'1',1), (?,?,'2',2)"),
               {b.code, QString::fromLatin1(b.tel), b.code, head + QStringLiteral("-8282")});
    }
}

// Returns a pointer into the given district, which must outlive its use. An unknown name is no
// error but gives the first dong, so the district needs at least one.
const demo_city::Dong* dongNamed(const demo_city::District& district, const QString& name) {
    for (const demo_city::Dong& d : district.dongs)
        if (QString::fromUtf8(d.name) == name)
            return &d;
    return &district.dongs.front();
}

// The first twenty stores carry the bare template name; later rounds add a branch number starting
// at 2. Serial 20 gives 20 / 20 + 1 = 2, so "강남 한식당 2호점", and serial 40 gives 3.
QString storeName(const StoreTemplate& t, int serial) {
    if (serial < kBaseStores)
        return QString::fromUtf8(t.name);
    return QString::fromUtf8(t.name) + QStringLiteral(" %1호점").arg(serial / kBaseStores + 1);
}

// One store row; the first store keeps the code and name of the login's skeleton.
QStringList storeValues(int serial, Random& rnd) {
    const StoreTemplate& t = kStores[serial % kBaseStores];
    const BranchDetail& b = kBranches[t.branch];
    const demo_city::District* district = demo_city::district(b.district);
    // Only stores past the first twenty draw a number here, so the two groups use up their
    // generators differently. The draws that follow, and those of seedGoods, depend on it: adding
    // or moving a draw changes the store's later random values.
    const demo_city::Dong* dong = serial < kBaseStores
                                      ? dongNamed(*district, QString::fromUtf8(t.dong))
                                      : &district->dongs[std::size_t(rnd.below(int(district->dongs.size())))];
    const demo_city::Area* area = demo_city::area(QString::fromLatin1(b.mapArea).toInt());
    const QString road = QString::fromUtf8(district->roads[std::size_t(rnd.below(int(district->roads.size())))]);
    const QString bldg = QString::number(1 + rnd.below(400));
    const QString bunji = QStringLiteral("%1-%2").arg(10 + rnd.below(900)).arg(1 + rnd.below(40));
    // Drops the last syllable of the dong's name, so "역삼동" gives "역삼프라자".
    const QString place = QString::fromUtf8(dong->name).chopped(1) + QStringLiteral("프라자");
    const QString province = QString::fromUtf8(area->province);
    const QString sigungu = QString::fromUtf8(district->name);
    const QString address = province + QLatin1Char(' ') + sigungu + QLatin1Char(' ') + road + QLatin1Char(' ') + bldg;
    // Serials with remainder 0, 1 and 2 get "01", "02" and "03"; every fourth store, such as
    // serial 3, gets no van code.
    const int vanPick = serial % 4;
    // The 35 values must stand in the order of the column list in seedStore, as nothing else ties
    // them together. The serial keeps the codes and numbers apart: serial 0 gives business number
    // "110-81-20000", telephone "-500-1000" after the area code, and "0505-300-1000". The minimum
    // amount runs from 10000 to 15000 and starts again every six stores. A braced list is
    // evaluated from left to right, so the x offset is drawn before the y offset.
    return {QString::number(3000001 + serial),                                   // st_code
            b.code,
            storeName(t, serial),
            QStringLiteral("대표%1").arg(serial + 1),                             // owner
            QStringLiteral("1%1-81-%2").arg(10 + serial % 90).arg(digits(quint64(20000 + serial), 5)),
            QString::fromLatin1(t.kind),
            telNumber(b, 1000 + serial),                                          // tel
            telNumber(b, 1000 + serial),                                          // tel2
            QStringLiteral("010-3%1-%2").arg(digits(quint64(serial / 10000), 3)).arg(digits(quint64(serial % 10000), 4)),
            QString(),                                                            // memo
            t.orderAgency ? QStringLiteral("Y") : QStringLiteral("N"),
            t.deliveryAgency ? QStringLiteral("Y") : QStringLiteral("N"),
            QString(),                                                            // main store
            // Whole hours, the from hour's first minute to the to hour's last, as the store editor holds them.
            serial % 3 == 0 ? QStringLiteral("10000159") : QStringLiteral("09002259"),
            QString::number(dong->x + rnd.offset(0.004), 'f', 6),
            QString::number(dong->y + rnd.offset(0.003), 'f', 6),
            province, sigungu, QString::fromUtf8(dong->name), QString(), bunji, road, bldg, place,
            QStringLiteral("1층"),
            QStringLiteral("2014-%1-01").arg(digits(quint64(1 + serial % 12), 2)),
            vanPick == 3 ? QString() : QStringLiteral("0%1").arg(vanPick + 1),
            address,
            QStringLiteral("store%1@velmor.example").arg(3000001 + serial),
            QStringLiteral("0505-%1-%2").arg(300 + serial / 9000).arg(1000 + serial % 9000),
            serial % 5 == 4 ? QStringLiteral("1.4") : QStringLiteral("1.3"),
            QStringLiteral("3000"),
            QStringLiteral("%1").arg(10000 + 1000 * (serial % 6)),
            QStringLiteral("5000"),
            serial % 3 == 0 ? QStringLiteral("Y") : QStringLiteral("N")};
}

void seedStore(Db& db, int serial, Random& rnd) {
    const QStringList v = storeValues(serial, rnd);
    // Also split at ", " below to build the update, so the separator must stay exactly a comma and
    // one space, across the joined literals as well. A column added here needs its value at the
    // same place in storeValues.
    const QString columns = QStringLiteral(
        "st_code, br_code, name, owner, biz_no, kind_code, tel, tel2, mobile, memo, order_yn, delivery_yn, "
        "main_st_code, hours, map_x, map_y, addr_sido, addr_sigungu, addr_dong, addr_ri, addr_bunji, addr_road, "
        "addr_bldg, addr_place, addr_detail, contract_date, van_code, address, email, tel050, road_factor, "
        "delivery_fee, min_amount, fee_cap, card_yn");
    // The first store's row exists since migrateLogin, and inserting it again would break the
    // primary key. The loop starts at index 2 to skip st_code and br_code, so the row keeps its
    // code, its branch and its distributor.
    if (serial == 0) {
        QString set;
        const QStringList names = columns.split(QStringLiteral(", "));
        for (qsizetype i = 2; i < names.size(); ++i)
            set += (i > 2 ? QStringLiteral(", ") : QString()) + names.at(i) + QStringLiteral("=?");
        // The 33 values from index 2 on fill the SET list and the store code fills the WHERE.
        // kStore1 must equal the code made from serial 0, because the goods and bands of that
        // store are written under the computed one.
        db.run(QStringLiteral("UPDATE stores SET ") + set + QStringLiteral(" WHERE st_code=?"), v.mid(2) + QStringList{kStore1});
        return;
    }
    // The distributor is read through the branch code, v.at(1), so a store cannot end up under
    // another distributor than its branch.
    const QString hd = db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code=?"), {v.at(1)});
    // One placeholder for hd_code and one for each value in v, 36 in all, matching hd_code
    // followed by the 35 listed columns.
    db.run(QStringLiteral("INSERT INTO stores(hd_code, ") + columns + QStringLiteral(") VALUES(?") +
               QStringLiteral(",?").repeated(int(v.size())) + QLatin1Char(')'),
           QStringList{hd} + v);
}

// Writes a store's goods with one multi-row insert, collecting the row placeholders in sql and
// their values in params side by side. seedGroups reads these rows afterwards.
void seedGoods(Db& db, const QString& stCode, const QString& kind, Random& rnd) {
    const MenuItem* menu = menuOf(kind);
    const bool shop = retail(kind);
    const Variant* variants = shop ? kRetailVariants : kFoodVariants;
    QStringList params;
    QString sql = QStringLiteral("INSERT INTO goods VALUES");
    for (int i = 0; i < kGoodsPerStore; ++i) {
        // The item changes with each row and the variant every twelve rows: i = 62 takes item 2
        // and variant 5, so a store of kind "01" gets "순두부찌개 포장" with code G00063.
        const MenuItem& item = menu[i % 12];
        const Variant& variant = variants[i / 12];
        // Rounds to the nearest hundred in whole numbers: 8500 at 95 percent is 8075, plus 50 is
        // 8125, and dividing and multiplying by 100 gives 8100. Multiplying by the percentage
        // before dividing keeps the digits that a division first would lose.
        const int price = (item.price * variant.percent / 100 + 50) / 100 * 100;
        // About half of the goods get a second price 500 above the first; the others have both
        // alike.
        const int price2 = rnd.below(2) ? price : price + 500;
        const QString code = QStringLiteral("G%1").arg(digits(quint64(i + 1), 5));
        // The values follow the column order of CREATE TABLE goods, as the insert names no
        // columns. A draw of 0 gives "N", so about one good in twenty has sell_yn "N", one in
        // thirty search_yn, one in ten list_a_yn and one in seven menu_yn. The sort weight rises
        // by a half per row, from "1.0" to "100.5".
        params << stCode << code << QString::number(i + 1)
               << QString::fromUtf8(item.name) + QString::fromUtf8(variant.suffix) << QString::number(price)
               << QString::number(price2) << (rnd.below(20) ? QStringLiteral("Y") : QStringLiteral("N"))
               << (rnd.below(30) ? QStringLiteral("Y") : QStringLiteral("N"))
               << (rnd.below(10) ? QStringLiteral("Y") : QStringLiteral("N"))
               << (rnd.below(7) ? QStringLiteral("Y") : QStringLiteral("N"))
               << (shop ? QStringLiteral("880%1").arg(digits(rnd.next() % 10000000000ULL, 10)) : QString()) << kind
               << QString::fromLatin1(item.detail) << (shop ? QString() : QStringLiteral("1인분"))
               << (shop ? QString() : QStringLiteral("국내산")) << QString() << QString::fromUtf8(item.category)
               << QString::number(shop ? rnd.below(50) : 0) << QString::number(1 + i / 2.0, 'f', 1) << QString()
               << QStringLiteral("Y");
        // Twenty "?," and a closing "?)" make the 21 columns of a row; changing the table or the
        // values above means changing this count too.
        sql += (i ? QStringLiteral(",(") : QStringLiteral("(")) + QStringLiteral("?,").repeated(20) +
               QStringLiteral("?)");
    }
    // One statement carries 200 * 21 = 4,200 bound values, which must stay within SQLite's limit
    // on parameters when goods or columns are added.
    db.run(sql, params);
}

void seedGroups(Db& db, const QString& stCode) {
    // The same names are spelled out in the CASE below, and no foreign key links the two tables,
    // so both lists must change together. The goods are spread by sort_no and not by what they
    // are: 1 goes to the first group, 4 to the last and 5 to none, which leaves 160 of 200
    // grouped.
    static const char* const groups[] = {"대표메뉴", "세트메뉴", "사이드", "음료"};
    for (int g = 0; g < 4; ++g)
        db.run(QStringLiteral("INSERT INTO store_groups VALUES(?,?,?)"),
               {stCode, QString::fromUtf8(groups[g]), QString::number(g + 1)});
    // Four goods in five belong to a group.
    db.run(QStringLiteral("INSERT INTO group_goods SELECT st_code, CASE sort_no % 5 WHEN 1 THEN '대표메뉴' "
                          "WHEN 2 THEN '세트메뉴' WHEN 3 THEN '사이드' ELSE '음료' END, goods_code, sort_no "
                          "FROM goods WHERE st_code = ? AND sort_no % 5 <> 0"),
           {stCode});
}

void seedBands(Db& db, const QString& stCode, int serial) {
    // Serials 3, 7, 11 and so on get bands with a rate and no fixed amount; the other stores get
    // fixed amounts and a zero rate.
    if (serial % 4 == 3) {
        db.run(QStringLiteral("INSERT INTO surcharge_bands VALUES(?,1,'0','14999','0','10'), "
                              "(?,2,'15000','29999','0','5'), (?,3,'30000','9999999','0','0')"),
               {stCode, stCode, stCode});
        return;
    }
    // Each band starts one above the upper amount of the band before, so whole amounts from 0 to
    // 9999999 fall into exactly one: 9999 is in the first and 10000 in the second.
    db.run(QStringLiteral("INSERT INTO surcharge_bands VALUES(?,1,'0','9999','1000','0'), "
                          "(?,2,'10000','19999','500','0'), (?,3,'20000','9999999','0','0')"),
           {stCode, stCode, stCode});
}

// Gives a store eight numbers of kind "02" and then two of kind "01", in the dialling area of its
// template's branch. The branch must be found the same way as in storeValues, or the numbers would
// name a branch the store does not belong to.
void seedStoreNumbers(Db& db, int serial, const QString& stCode, const QString& name) {
    const BranchDetail& b = kBranches[kStores[serial % kBaseStores].branch];
    const QString hd = db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code=?"), {b.code});
    const int numbers = kStoreNumbers + kBranchNumbers;
    for (int n = 0; n < numbers; ++n) {
        const bool branchNumber = n >= kStoreNumbers;
        // Numbers above 20000 never meet the stores' own (1000 + serial).
        const QString tel = telNumber(b, 20000 + serial * numbers + n);
        // Each store owns a block of ten serials, so no number repeats under the table's primary
        // key: store serial 1 uses 20010 to 20019, and serial 999 ends at 29999.
        db.run(QStringLiteral("INSERT INTO store_tels VALUES(?,?,?,?,?,?,?)"),
               {tel, branchNumber ? QStringLiteral("01") : QStringLiteral("02"), hd, b.code, stCode, name,
                branchNumber ? QStringLiteral("지사대표") : QStringLiteral("가맹점")});
    }
}

// Scale 3 gives 60 stores, while 0 or a negative scale still gives the basic twenty, which the
// demo users' store codes rely on.
int demoStoreCount(int scale) { return qBound(kBaseStores, kBaseStores * scale, kMaxStores); }

} // namespace

// The order matters: the columns must exist before the branches are filled, and each store row
// comes before its goods, groups, bands and numbers. migrateLogin has to have run, as its
// branches, first store and users are used here.
void migrateMaster(Db& db, const SeedOptions& options) {
    alterTables(db);
    seedBranches(db);
    // The fixed seed makes each run produce the same data.
    Random rnd(0xD3E0C0DEULL);
    const int stores = demoStoreCount(options.scale);
    for (int serial = 0; serial < stores; ++serial) {
        // Each store gets its own generator, seeded by one draw from the outer one. The number of
        // draws one store uses thus does not affect the next, and a store with a given serial
        // comes out the same at any scale.
        Random storeRnd(rnd.next());
        seedStore(db, serial, storeRnd);
        // Repeats the formula of storeValues and must stay equal to it, since the goods and the
        // other rows are tied to the store by this code.
        const QString stCode = QString::number(3000001 + serial);
        // Goes on with the generator that seedStore has already drawn from, so swapping the two
        // calls would change both the store's address and its goods.
        seedGoods(db, stCode, QString::fromLatin1(kStores[serial % kBaseStores].kind), storeRnd);
        seedGroups(db, stCode);
        seedBands(db, stCode, serial);
        seedStoreNumbers(db, serial, stCode, storeName(kStores[serial % kBaseStores], serial));
    }
    // Runs after the loop, when the stores named by these rows exist. Users with an empty st_code,
    // such as those of branches and distributors, get no row. The second store added below is
    // there at any scale, because at least twenty are made.
    db.run(QStringLiteral("INSERT INTO user_stores SELECT user_id, st_code FROM users WHERE st_code <> ''"));
    // The store master runs two stores.
    db.run(QStringLiteral("INSERT INTO user_stores VALUES('store22', '3000002')"));
}

// The order window's terms of each store: a per-order fee for two stores in three, card
// payment for every other store, and riders paid in cash ("1") or from the cash balance ("2").
void migrateStoreOrderTerms(Db& db, const SeedOptions&) {
    // These columns are added after the stores were filled, so the defaults only hold until the
    // update below, and for stores inserted later without values of their own.
    db.exec(QStringLiteral("ALTER TABLE stores ADD COLUMN order_fee TEXT NOT NULL DEFAULT '0';"
                           "ALTER TABLE stores ADD COLUMN card_text TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE stores ADD COLUMN rider_pay_kind TEXT NOT NULL DEFAULT '';"));
    // The terms follow from the store's serial, got back by subtracting 3000001 from its code.
    // Store 3000001 has serial 0 and gets fee '0', the card text and pay kind '1'; store 3000002
    // gets '500', no card text and '2'. The update has no WHERE, so it overwrites the terms of
    // every store present.
    db.run(QStringLiteral("UPDATE stores SET order_fee = CASE (CAST(st_code AS INTEGER) - 3000001) % 3 WHEN 1 THEN "
                          "'500' WHEN 2 THEN '1000' ELSE '0' END, card_text = CASE (CAST(st_code AS INTEGER) - "
                          "3000001) % 2 WHEN 0 THEN '카드결제가능' ELSE '' END, rider_pay_kind = CASE "
                          "(CAST(st_code AS INTEGER) - 3000001) % 2 WHEN 0 THEN '1' ELSE '2' END"));
}

// Keeps the two hour parts of an eight-digit text and replaces the minutes: "10300215" becomes
// "10000259". Hours of another length, the empty default included, stay untouched, and a value
// already in whole hours, such as "09002259", comes out unchanged, so running it twice does no
// more than once.
void migrateStoreHoursInWholeHours(Db& db, const SeedOptions&) {
    // The editor keeps a store's hours as whole hours and saves them so; a store saved with
    // nothing changed must read back as it was.
    db.exec(QStringLiteral("UPDATE stores SET hours = substr(hours, 1, 2) || '00' || substr(hours, 5, 2) || '59' "
                           "WHERE length(hours) = 8"));
}
