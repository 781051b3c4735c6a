/*
 * Holds the ordered list of schema steps and runs those a database has not had yet. A step's place
 * in the list is its version: the database stores how many steps it has taken, and an upgrade
 * resumes from there. The first step, which makes and fills the code list, is defined here; the
 * others are only named in the list.
 */
#include "demo/server/schema.h"

#include <functional>
#include <vector>

namespace {

using Migration = std::function<void(Db&, const SeedOptions&)>;

// Numbers the entries from 1 in the order given, so moving an entry in the list moves its sort
// number. An entry is code, name and, if it has one, parent; with two texts, value(2) yields an
// empty string instead of failing. A code repeated within one group breaks the table's primary
// key.
void seedCodes(Db& db, const QString& group, const QList<QStringList>& entries) {
    int order = 0;
    for (const QStringList& e : entries) {
        // use_yn is left out, so each seeded code takes the column's default 'Y'.
        db.run(QStringLiteral("INSERT INTO code_list(grp, code, name, parent, sort_no) VALUES(?,?,?,?,?)"),
               {group, e.value(0), e.value(1), e.value(2), QString::number(++order)});
    }
}

// Version 1: the server's code list (banks, goods kinds, goods detail kinds).
void migration1(Db& db, const SeedOptions&) {
    // The key is group and code together, so two groups may use the same code.
    db.exec(QStringLiteral("CREATE TABLE code_list(grp TEXT NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL, "
                           "parent TEXT NOT NULL DEFAULT '', sort_no INTEGER NOT NULL, use_yn TEXT NOT NULL "
                           "DEFAULT 'Y', PRIMARY KEY(grp, code))"));
    seedCodes(db, QStringLiteral("BK"),
              {{"002", "산업은행"}, {"003", "기업은행"}, {"004", "국민은행"}, {"007", "수협은행"},
               {"011", "농협은행"}, {"020", "우리은행"}, {"023", "SC제일은행"}, {"027", "씨티은행"},
               {"031", "대구은행"}, {"032", "부산은행"}, {"034", "광주은행"}, {"035", "제주은행"},
               {"037", "전북은행"}, {"039", "경남은행"}, {"045", "새마을금고"}, {"048", "신협"},
               {"071", "우체국"}, {"081", "하나은행"}, {"088", "신한은행"}, {"089", "케이뱅크"},
               {"090", "카카오뱅크"}, {"092", "토스뱅크"}});
    seedCodes(db, QStringLiteral("A2"),
              {{"01", "한식"}, {"02", "중식"}, {"03", "일식"}, {"04", "치킨"}, {"05", "피자"},
               {"06", "분식"}, {"07", "족발·보쌈"}, {"08", "카페·디저트"}, {"09", "편의점"},
               {"10", "생활용품"}});
    // The third text is the parent's code in group A2, here also the first two digits of the
    // entry's own code: "0302" belongs to "03". The table has no foreign key, so a parent that A2
    // lacks would be stored without an error.
    seedCodes(db, QStringLiteral("A3"),
              {{"0101", "찌개·탕", "01"}, {"0102", "구이", "01"}, {"0103", "덮밥", "01"},
               {"0201", "면류", "02"}, {"0202", "요리", "02"}, {"0203", "세트", "02"},
               {"0301", "초밥", "03"}, {"0302", "돈가스", "03"}, {"0401", "후라이드", "04"},
               {"0402", "양념", "04"}, {"0403", "사이드", "04"}, {"0501", "피자", "05"},
               {"0502", "사이드", "05"}, {"0601", "떡볶이", "06"}, {"0602", "김밥", "06"},
               {"0701", "족발", "07"}, {"0702", "보쌈", "07"}, {"0801", "커피", "08"},
               {"0802", "케이크", "08"}, {"0901", "간편식", "09"}, {"0902", "음료", "09"},
               {"1001", "세제", "10"}, {"1002", "위생용품", "10"}});
}

// New steps go at the end. Inserting, removing or moving one shifts the versions of those after
// it, and a database already past that point would skip a step or run one twice. The order here
// counts, not that of the declarations in schema.h. Later steps also build on earlier ones:
// migrateRiderAttendance, for one, reads the riders table.
const std::vector<Migration>& migrations() {
    static const std::vector<Migration> list = {migration1,    migrateLogin,           migrateMessages,
                                                migrateMaster, migrateDownloadIndexes, migrateLoginFailures,
                                                migrateUsers,  migrateRiders,          migrateOrders,
                                                migrateOrganisation, migrateRiderGroupRules,
                                                migrateStoreEditor, migrateStatistics,
                                                migrateSettlementLedger, migrateRiderCash,
                                                migrateRiderAttendance, migrateRiderBoard, migrateBranchEditor,
                                                migrateCustomers, migrateCallStatus,
                                                migrateCardSales, migrateCustomerPopup, migrateRiderRatings,
                                                migrateFees, migrateSlipData, migrateStoreLoans,
                                                migrateGoodsChanges,
                                                migrateCustomerSearch,
                                                migrateFeeTables,
                                                migrateNumbers,
                                                migrateOrderSave,
                                                migrateSmsMessages,
                                                migrateStoreSettings,
                                                migrateGoodsDetailKinds,
                                                migrateGoodsWindow,
                                                migrateStoreCardAlarms,
                                                migrateSmsTemplates,
                                                migrateGoodsMenu,
                                                migrateMenuNames,
                                                migrateOrderCustomers,
                                                migrateRiderWorkHours,
                                                migrateStoreOrderTerms,
                                                migrateGoodsOwnBarcodes,
                                                migrateDailySerials,
                                                migrateGoodsSortWeightText,
                                                migrateOrderRowVersions,
                                                migrateLockSessions,
                                                migrateSeededOrdersAsSaved,
                                                migrateHistoryAddresses,
                                                migrateLoginAddresses,
                                                migrateLedgerSeeds,
                                                migrateSeededOrdersPricedAsTheWindow,
                                                migrateSeededFeesAsQuoted,
                                                migrateStoreHoursInWholeHours,
                                                migrateLedgerBalanceIndexes,
                                                migrateOrderCashRates,
                                                migrateLoanCategories,
                                                migrateRevokedUsers,
                                                migrateRiderDayIndex,
                                                migrateGoodsReplyVersion,
                                                migrateRiderCommissions,
                                                migrateDailySerialIndex,
                                                migrateOrderReachVersion};
    return list;
}

} // namespace

// Equals the stored version once every step has run, and grows by itself when a step is appended.
int latestSchemaVersion() { return int(migrations().size()); }

// A new SQLite file has user_version 0 and so gets the whole list. A database at the latest
// version, or at a higher one, runs nothing.
void migrateDatabase(Db& db, const SeedOptions& options) {
    const auto& list = migrations();
    for (int v = db.userVersion(); v < int(list.size()); ++v) {
        // Each step has a transaction of its own, so steps committed before a failing one stay,
        // and the next run starts at the one that failed.
        Db::Transaction tx(db);
        list[size_t(v)](db, options);
        // Set before the commit, so that the step's changes and its number are stored together;
        // SQLite's user_version is part of the transaction. Index 0 moves the version from 0 to 1.
        // Were the number lost after the tables were stored, the next run would repeat the step
        // and fail, as at CREATE TABLE code_list.
        db.setUserVersion(v + 1);
        tx.commit();
    }
}
