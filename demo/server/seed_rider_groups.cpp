// The rules of the rider groups: commission bands of the delivery-fee and service-fee
// groups, scheduled cash deductions of the deduction groups. Nothing is ever deleted: a
// rule leaves use with use_yn 'N'.
#include "demo/server/schema.h"

void migrateRiderGroupRules(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE rider_commission_rules(rule_no INTEGER PRIMARY KEY, group_no INTEGER NOT NULL, "
        "  from_fee INTEGER NOT NULL, to_fee INTEGER NOT NULL, fixed_fee INTEGER NOT NULL, "
        "  percent TEXT NOT NULL, use_yn TEXT NOT NULL DEFAULT 'Y');"
        "CREATE INDEX commission_rules_group ON rider_commission_rules(group_no);"
        "CREATE TABLE rider_deduction_rules(rule_no INTEGER PRIMARY KEY, group_no INTEGER NOT NULL, "
        "  schedule_name TEXT NOT NULL, schedule_code TEXT NOT NULL, amount INTEGER NOT NULL, "
        "  reason_code TEXT NOT NULL, extra TEXT NOT NULL DEFAULT '', memo TEXT NOT NULL DEFAULT '', "
        "  use_yn TEXT NOT NULL DEFAULT 'Y');"
        "CREATE INDEX deduction_rules_group ON rider_deduction_rules(group_no);"));
    // Two bands for each fee group: a fixed commission up to 3000 won, a percent above.
    db.run(QStringLiteral("INSERT INTO rider_commission_rules(group_no, from_fee, to_fee, fixed_fee, percent) "
                          "SELECT group_no, 0, 3000, 300, '0.00' FROM rider_groups WHERE kind IN ('2', '3')"));
    db.run(QStringLiteral("INSERT INTO rider_commission_rules(group_no, from_fee, to_fee, fixed_fee, percent) "
                          "SELECT group_no, 3001, 100000, 0, '10.00' FROM rider_groups WHERE kind IN ('2', '3')"));
    // A daily attendance fee and a weekly motorbike lease for each deduction group.
    db.run(QStringLiteral("INSERT INTO rider_deduction_rules(group_no, schedule_name, schedule_code, amount, "
                          "reason_code, memo) SELECT group_no, '출근비', '0', -3000, '41', '매일 출근비' "
                          "FROM rider_groups WHERE kind = '4'"));
    db.run(QStringLiteral("INSERT INTO rider_deduction_rules(group_no, schedule_name, schedule_code, amount, "
                          "reason_code, memo) SELECT group_no, '리스비', '44', -50000, '44', '오토바이 리스' "
                          "FROM rider_groups WHERE kind = '4'"));
}
