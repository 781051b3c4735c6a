#pragma once
// The demo database's schema, brought up to date step by step (PRAGMA user_version).
#include "demo/server/db.h"

struct SeedOptions {
    int scale = 1;   // larger demo sets for benchmarks
};

// Creates or upgrades the schema and seeds what each step adds.
void migrateDatabase(Db& db, const SeedOptions& options);
int latestSchemaVersion();

// Each area's step, in the order of the list in schema.cpp.
void migrateLogin(Db& db, const SeedOptions& options);
void migrateMaster(Db& db, const SeedOptions& options);
void migrateMessages(Db& db, const SeedOptions& options);
void migrateDownloadIndexes(Db& db, const SeedOptions& options);
void migrateLoginFailures(Db& db, const SeedOptions& options);
void migrateUsers(Db& db, const SeedOptions& options);
void migrateRiders(Db& db, const SeedOptions& options);
void migrateOrders(Db& db, const SeedOptions& options);
void migrateRiderGroupRules(Db& db, const SeedOptions& options);
void migrateOrganisation(Db& db, const SeedOptions& options);
void migrateStoreEditor(Db& db, const SeedOptions& options);
void migrateBranchEditor(Db& db, const SeedOptions& options);
void migrateStatistics(Db& db, const SeedOptions& options);
// The settlement cash ledger (branches' and stores' cash movements) and the withdrawals.
void migrateSettlementLedger(Db& db, const SeedOptions& options);
// The seeded ledger lines marked, so that they move with the other seeds.
void migrateLedgerSeeds(Db& db, const SeedOptions& options);
void migrateRiderCash(Db& db, const SeedOptions& options);
void migrateRiderAttendance(Db& db, const SeedOptions& options);
void migrateRiderBoard(Db& db, const SeedOptions& options);
// The customers of every branch and store.
void migrateCustomers(Db& db, const SeedOptions& options);
// The stores' monthly and daily figures of the call-status panels.
void migrateCallStatus(Db& db, const SeedOptions& options);
void migrateCardSales(Db& db, const SeedOptions& options);
// The customer popup's fields, the mileage ledger and the recommendation SMS requests.
void migrateCustomerPopup(Db& db, const SeedOptions& options);
void migrateRiderRatings(Db& db, const SeedOptions& options);
void migrateFees(Db& db, const SeedOptions& options);
// Card numbers, goods print flags and cash receipts of the orders, for the slips.
void migrateSlipData(Db& db, const SeedOptions& options);
void migrateStoreLoans(Db& db, const SeedOptions& options);
// The goods' change time, moved by the sale flag's changes (handlers/goods_handlers.cpp).
void migrateGoodsChanges(Db& db, const SeedOptions& options);
void migrateGoodsDetailKinds(Db& db, const SeedOptions& options);
void migrateGoodsWindow(Db& db, const SeedOptions& options);
void migrateCustomerSearch(Db& db, const SeedOptions& options);
// The editors' tariff tables by hour and destination, and the stores' charge bands.
void migrateFeeTables(Db& db, const SeedOptions& options);
// Memo, date, use flag, 050 number and key of the branch and store numbers; the free 050 pool.
void migrateNumbers(Db& db, const SeedOptions& options);
void migrateOrderSave(Db& db, const SeedOptions& options);
void migrateSmsMessages(Db& db, const SeedOptions& options);
void migrateStoreSettings(Db& db, const SeedOptions& options);
// A store's card approval and cancel alarms (handlers/settings_handlers.cpp).
void migrateStoreCardAlarms(Db& db, const SeedOptions& options);
// The SMS templates of branches and stores (handlers/sms_template_handlers.cpp).
void migrateSmsTemplates(Db& db, const SeedOptions& options);
void migrateGoodsMenu(Db& db, const SeedOptions& options);
void migrateMenuNames(Db& db, const SeedOptions& options);
void migrateOrderCustomers(Db& db, const SeedOptions& options);
void migrateRiderWorkHours(Db& db, const SeedOptions& options);
void migrateStoreOrderTerms(Db& db, const SeedOptions& options);
// One barcode a goods name (handlers/goods_handlers.cpp).
void migrateGoodsOwnBarcodes(Db& db, const SeedOptions& options);
// The seeded orders numbered by the day as the server numbers new ones (seed_orders.cpp).
void migrateDailySerials(Db& db, const SeedOptions& options);
// The goods' sort weight kept as the text it is sent as (seed_indexes.cpp); writers store a
// number into it, which the column keeps as that number's text.
void migrateGoodsSortWeightText(Db& db, const SeedOptions& options);
// Orders' row versions and the board search's index (seed_indexes.cpp).
void migrateOrderRowVersions(Db& db, const SeedOptions& options);
// The edit lock's desk session (order_save_handlers.cpp).
void migrateLockSessions(Db& db, const SeedOptions& options);
// The seeded orders as the order window stores its own (seed_orders.cpp).
void migrateSeededOrdersAsSaved(Db& db, const SeedOptions& options);
// The statistics history's start and destination addresses (seed_statistics.cpp).
void migrateHistoryAddresses(Db& db, const SeedOptions& options);
// The addresses each id logged in from rightly, which the login guard reads (login_handlers.cpp).
void migrateLoginAddresses(Db& db, const SeedOptions& options);
// The seeded orders priced and written as the order window prices and writes its own
// (seed_orders.cpp).
void migrateSeededOrdersPricedAsTheWindow(Db& db, const SeedOptions& options);
// The seeded orders' fees as the fee procedures quote the order window (seed_orders.cpp).
void migrateSeededFeesAsQuoted(Db& db, const SeedOptions& options);
// The seeded stores' hours in whole hours, as the store editor holds them.
void migrateStoreHoursInWholeHours(Db& db, const SeedOptions& options);
// The indexes that find a unit's last ledger line, its cash balance (seed_indexes.cpp).
void migrateLedgerBalanceIndexes(Db& db, const SeedOptions& options);
// The rates each order standing completed in the ledger was completed with, kept from now on;
// those completed before are taken at the rates their lines were posted at, the present ones.
void migrateOrderCashRates(Db& db, const SeedOptions& options);
// The loans in the ledger under the categories the store cash grid sums (seed_store_loans.cpp).
void migrateLoanCategories(Db& db, const SeedOptions& options);
// Users revoked while the server ran, under the stopped status (message_handlers.cpp).
void migrateRevokedUsers(Db& db, const SeedOptions& options);
// Each rider's orders of a business day by status, for the rider board (seed_indexes.cpp).
void migrateRiderDayIndex(Db& db, const SeedOptions& options);
// One number moved by every write the goods download would show (seed_indexes.cpp).
void migrateGoodsReplyVersion(Db& db, const SeedOptions& options);
// The fees and rider each completed order's rider commissions stand on (rider_commission.cpp).
void migrateRiderCommissions(Db& db, const SeedOptions& options);
// A business day's highest order number found without reading the day's orders (seed_indexes.cpp).
void migrateDailySerialIndex(Db& db, const SeedOptions& options);
// One number moved by every write of what decides a board's orders besides the orders
// (seed_indexes.cpp).
void migrateOrderReachVersion(Db& db, const SeedOptions& options);
