// The demo server's own rider rules against the client's: the road distance the pick dialog's
// target list gets from the server must be the one its catch list measures itself, and the
// group windows' procedures and deduction codes must be the ones the server serves and takes.
#include "core/text/distance.h"
#include "demo/server/rider_distance.h"
#include "demo/server/rider_group_rules.h"
#include "riders/rider_groups.h"

#include <gtest/gtest.h>

namespace {

// Three checks set server functions beside client functions and tables in one process, with no
// server or link between them. The first runs fixed coordinates through both distance functions,
// the second pairs the two group tables by position, and the third feeds the client's offered
// codes to the server's checks, then codes that must be refused.
TEST(DemoRiderRules, RoadDistanceMatchesTheClientsMeasure) {
    const struct {
        const char* what;
        const char* x1;
        const char* y1;
        const char* x2;
        const char* y2;
        const char* factor;
        // Kilometres rounded to one decimal: the last case is about 28.39 km straight, times 1.2
        // is 34.07, so 34.1.
        double km;
    } cases[] = {
        {"default factor", "127.0", "37.5", "127.0", "37.51", "x", 1.4},
        {"own factor", "127.0", "37.5", "127.0", "37.51", "2", 2.2},
        {"empty factor", "127.0", "37.5", "127.0", "37.51", "", 1.4},
        {"missing coordinate", "", "37.5", "127.0", "37.51", "1.3", 0.0},
        {"coordinate not a number counts 0", "x", "37.5", "127.0", "37.5", "1", 10059.8},
        {"across a fifth of a degree", "126.9", "37.4", "127.1", "37.6", "1.2", 34.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString x1 = QString::fromLatin1(c.x1), y1 = QString::fromLatin1(c.y1);
        const QString x2 = QString::fromLatin1(c.x2), y2 = QString::fromLatin1(c.y2);
        const QString factor = QString::fromLatin1(c.factor);
        // Pinning the number as well catches a change made alike on both sides, which the
        // comparison below would pass.
        EXPECT_DOUBLE_EQ(riderRoadKm(x1, y1, x2, y2, factor), c.km);
        EXPECT_DOUBLE_EQ(riderRoadKm(x1, y1, x2, y2, factor), GetRoadDistanceKm(x1, y1, x2, y2, factor));
    }
}

TEST(DemoRiderRules, GroupWindowsCallWhatTheServerServes) {
    const QList<RiderGroupProcedures>& served = riderGroupProcedures();
    // The order must be that of the server's list, since the loop pairs entries by index.
    const GroupWindowConfig* windows[] = {&kDeliveryFeeGroups, &kServiceFeeGroups, &kDeductionGroups};
    // Stops the test here on a mismatch, as the loop would otherwise read past the end of the
    // array.
    ASSERT_EQ(served.size(), int(std::size(windows)));
    for (int i = 0; i < served.size(); ++i) {
        const GroupWindowConfig& w = *windows[i];
        const RiderGroupProcedures& s = served.at(i);
        SCOPED_TRACE(w.className);
        EXPECT_EQ(s.kind, w.kind);
        // The two enums are different types, so only whether each side means deductions can be
        // compared.
        EXPECT_EQ(s.rules == GroupRuleKind::ScheduledDeductions, w.rules == GroupRules::Deduction);
        EXPECT_EQ((QStringList{s.listGroups, s.listRules, s.addGroup, s.changeGroup, s.addRule, s.changeRule}),
                  (QStringList{w.groupListProc, w.ruleListProc, w.addGroupProc, w.modGroupProc, w.addRuleProc,
                               w.modRuleProc}));
    }
    EXPECT_EQ(riderGroupMenuRight(QStringLiteral("1")), 0) << "the penalty kind has no window";
}

TEST(DemoRiderRules, DeductionCodesAreTheOnesTheWindowOffers) {
    for (const CodedItem& item : deductionSchedules())
        EXPECT_TRUE(isDeductionScheduleCode(item.code)) << item.text.toStdString();
    for (const CodedItem& item : deductionReasons())
        EXPECT_TRUE(isDeductionReasonCode(item.code)) << item.text.toStdString();
    // The loops above would pass on empty lists; the counts rule that out.
    EXPECT_EQ(deductionSchedules().size(), 15);
    EXPECT_EQ(deductionReasons().size(), 6);
    for (const char* code : {"", "2", "40", "48", "31", "00"})
        EXPECT_FALSE(isDeductionScheduleCode(QString::fromLatin1(code))) << code;
    // "041" shows that a longer code is refused, not cut or read as a number.
    for (const char* code : {"", "40", "46", "98", "041"})
        EXPECT_FALSE(isDeductionReasonCode(QString::fromLatin1(code))) << code;
}

} // namespace
