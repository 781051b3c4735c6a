// The fee bands the demo server keeps: a band runs upwards, a distance has one decimal place at
// most, no amount passes what an order's amounts may reach, and two bands of one table never
// price the same order (the goods-price surcharges alone add up, so theirs may overlap). Each
// refusal names its cause and stores nothing.
#include "core/link/frame.h"
#include "demo/server/demo_org.h"
#include "tests/demo/demo_server_test.h"
#include "tests/support/schema_order_call.h"

namespace {

using demo_org::kBrGangnam;
using demo_org::kStore1;

// Branch, store and operator are fixed, and branch32 is also the user whose link sends these
// calls, so a case turns only on its distances, hours, destination and amounts. The values go in
// the order of the procedure's schema, which puts the surcharge after the operator and not beside
// the fee.
ProcCall storeTariff(const QString& kmFrom, const QString& kmTo, const QString& hourFrom, const QString& hourTo,
                     const QString& dest, const QString& fee, const QString& surcharge) {
    return callInSchemaOrder(QStringLiteral("SP_CSC_0319_V_20130903"),
                             {kBrGangnam, kStore1, kmFrom, kmTo, hourFrom, hourTo, dest, fee,
                              QStringLiteral("branch32"), surcharge});
}

// The hours are held at 0 to 23 and the destination is left empty, so two quick bands can differ
// here only in distance and amounts.
ProcCall quickTariff(const QString& kmFrom, const QString& kmTo, const QString& fee, const QString& surcharge) {
    return callInSchemaOrder(QStringLiteral("SP_CSC_0341_PUT_BR_CHARGE_INFO"),
                             {kBrGangnam, kmFrom, kmTo, QStringLiteral("0"), QStringLiteral("23"), QString(), fee,
                              QStringLiteral("branch32"), surcharge});
}

// The trailing 1.5 stays the same in each case, which leaves the range and the amount to decide
// the outcome.
ProcCall surchargeBand(const QString& from, const QString& to, const QString& won) {
    return callInSchemaOrder(QStringLiteral("SP_CSC_0337_V_20131118"),
                             {kStore1, from, to, won, QStringLiteral("branch32"), QStringLiteral("1.5")});
}

ProcCall supportBand(const QString& from, const QString& to, const QString& won) {
    return callInSchemaOrder(QStringLiteral("SP_CSC_0372_PUT_ST_SUPP_CHARGE"),
                             {kStore1, from, to, won, QStringLiteral("branch32"), QString()});
}

// Takes the fee as its last argument but sends it fifth, after a constant 0 and before the
// operator.
ProcCall adminBand(const QString& from, const QString& to, const QString& fee) {
    return callInSchemaOrder(QStringLiteral("SP_CSC_0354_PUT_ST_DVRY_CHARGE"),
                             {kStore1, from, to, QStringLiteral("0"), fee, QStringLiteral("branch32")});
}

// Replies are compared with these whole texts, so a refusal for the wrong reason fails its case,
// and a rewording on the server has to be repeated here.
const char* const kKmOrder = "거리범위의 시작은 끝보다 작아야 합니다.";
const char* const kKmText = "거리범위는 소수점 1자리까지의 숫자 4자 이내로 입력해야 합니다.";
const char* const kTariffOverlap = "시간과 거리범위가 겹치는 같은 도착지의 요금이 이미 있습니다.";
// One text answers for fees, surcharges and the limits of an amount range alike; 999,999,999 is
// the largest value it admits.
const char* const kAmount = "금액과 건수는 0 이상의 정수여야 하며 999,999,999를 넘을 수 없습니다.";
const char* const kRange = "범위의 시작은 끝보다 작아야 합니다.";
const char* const kOverlap = "범위가 겹치는 구간이 이미 있습니다.";

// Cases are data: a call and the refusal it should meet. What a case stores stays in the table for
// the cases after it, so their order within a test matters.
class BandChecks : public DemoServerTest {
protected:
    struct Case {
        const char* name;
        ProcCall call;
        // Must point to a string even when nothing is refused, because run() reads its first
        // character without a null check.
        const char* refusal;   // empty: stored
    };
    // Each case in turn on one link; a refused one leaves the table's rows as they were.
    void run(PlainLink& link, const QString& table, const QList<Case>& cases) {
        // The expectations in the loop are non-fatal, so a failing case is reported under its name
        // and the rest still run; a band wrongly stored or refused can then make later cases fail
        // too.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The table name is put into the text because SQL cannot bind an identifier as a
            // parameter. The count spans the whole table, not one store's rows.
            const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
            const int before = dbValue(count).toInt();
            const PageInfo page = send(link, c.call);
            // A stored case must add exactly one row, and it skips the refusal checks below.
            if (*c.refusal == '\0') {
                EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
                EXPECT_EQ(dbValue(count).toInt(), before + 1);
                continue;
            }
            EXPECT_NE(page.code, QStringLiteral("1"));
            EXPECT_EQ(page.message, QString::fromUtf8(c.refusal));
            EXPECT_EQ(dbValue(count).toInt(), before);
        }
    }
};

// Distance ends are exclusive: after 0 ~ 5 km is stored for a destination, 5 ~ 9.5 km is accepted.
// Hours may pass midnight: 22 ~ 3 covers 22, 23 and 0 to 3, so it clashes with 0 ~ 23 but leaves 4
// ~ 21 free. Empty distances stand for every distance, so the night band without a range meets the
// one from 0 km.
TEST_F(BandChecks, TariffBandsRunUpwardsInTenthsOfAKilometreAndNeverPriceOneOrderTwice) {
    auto link = as(QStringLiteral("branch32"));
    const QString big = QStringLiteral("999999999999");
    run(*link, QStringLiteral("delivery_tariffs"),
        {
            {"9 ~ 7 km", storeTariff("9", "7", "0", "23", "역삼역", "3000", "4000"), kKmOrder},
            {"7 ~ 7 km", storeTariff("7", "7", "0", "23", "역삼역", "3000", "4000"), kKmOrder},
            {"two decimal places", storeTariff("1.59", "37", "0", "23", "역삼역", "3000", "4000"), kKmText},
            {"five characters", storeTariff("0", "100.5", "0", "23", "역삼역", "3000", "4000"), kKmText},
            {"over every seeded band", storeTariff("1.5", "37", "0", "23", "", "3000", "4000"), kTariffOverlap},
            {"a surcharge past the bound", storeTariff("", "", "0", "23", "역삼역", "3000", big), kAmount},
            {"a destination's band", storeTariff("0", "5", "0", "23", "역삼역", "3000", "4000"), ""},
            {"the destination again at night", storeTariff("1", "2", "22", "3", "역삼역", "3000", "4000"),
             kTariffOverlap},
            {"the destination from 5 km", storeTariff("5", "9.5", "0", "23", "역삼역", "3000", "4000"), ""},
            {"the destination at night without a range", storeTariff("", "", "22", "3", "역삼역", "3000", "4000"),
             kTariffOverlap},
            {"another destination at night", storeTariff("", "", "22", "3", "삼성역", "3000", "4000"), ""},
            {"that one's hours by day", storeTariff("", "", "4", "21", "삼성역", "3000", "4000"), ""},
        });
    run(*link, QStringLiteral("quick_tariffs"),
        {
            {"a quick fee past the bound", quickTariff("", "", big, "0"), kAmount},
            {"a quick band over the seeded ones", quickTariff("2", "4", "3000", "0"), kTariffOverlap},
        });

    // A change is checked as an add, the changed band aside.
    const QString key = kStore1 + QStringLiteral("-1");
    // The changes below rest on the first seeded band ending at 1.5 km, so the test stops here if
    // the seed differs.
    ASSERT_EQ(dbValue(QStringLiteral("SELECT km_to FROM delivery_tariffs WHERE st_code = ? AND seq = 1"), {kStore1}),
              QStringLiteral("1.5"));
    // The last value picks the row to change, written as store code, dash and sequence number.
    const auto change = [&](const QString& kmFrom, const QString& kmTo) {
        return callInSchemaOrder(QStringLiteral("SP_CSC_0346_MOD_ST_CHARGE_INFO"),
                                 {kmFrom, kmTo, QStringLiteral("0"), QStringLiteral("23"), QString(),
                                  QStringLiteral("3300"), QStringLiteral("4300"), key});
    };
    // Stretching the band to 2 km runs into a neighbour, while 0 ~ 1.5 km meets only the band's
    // own stored range. That one passes only because the row being changed is left out of the
    // comparison.
    EXPECT_EQ(send(*link, change(QStringLiteral("0"), QStringLiteral("2"))).message, QString::fromUtf8(kTariffOverlap));
    EXPECT_EQ(send(*link, change(QStringLiteral("1.5"), QStringLiteral("0"))).message, QString::fromUtf8(kKmOrder));
    EXPECT_EQ(send(*link, change(QStringLiteral("0"), QStringLiteral("1.5"))).code, QStringLiteral("1"));
    // Reads the fee back, since a reply code of 1 alone would not show that the row was written.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT fee FROM delivery_tariffs WHERE st_code = ? AND seq = 1"), {kStore1}),
              QStringLiteral("3300"));
}

// Amount ranges include both ends, unlike distances: with a seeded subsidy band starting at 10000,
// 5000 ~ 10000 is refused and 5000 ~ 9999 is stored. Equal ends are refused as well, as 0 ~ 0
// shows.
TEST_F(BandChecks, ChargeBandsRunUpwardsWithinTheMoneyBoundAndOnlySurchargesOverlap) {
    auto link = as(QStringLiteral("branch32"));
    // 50000 ~ 60000 and 55000 ~ 70000 share 55000 to 60000 and are both stored.
    run(*link, QStringLiteral("surcharge_bands"),
        {
            {"a surcharge band", surchargeBand("50000", "60000", "700"), ""},
            {"one over it", surchargeBand("55000", "70000", "300"), ""},
            {"a surcharge past the bound", surchargeBand("70000", "80000", "999999999999"), kAmount},
            {"a range past the bound", surchargeBand("70000", "9999999999", "100"), kAmount},
        });
    run(*link, QStringLiteral("service_support_bands"),
        {
            {"10000 ~ 5000", supportBand("10000", "5000", "500"), kRange},
            {"over a seeded band", supportBand("15000", "25000", "500"), kOverlap},
            {"touching a seeded band's end", supportBand("5000", "10000", "500"), kOverlap},
            {"below the seeded bands", supportBand("5000", "9999", "500"), ""},
        });
    // The range 1000000 ~ 2000000 is sent twice, first with a fee past the bound and then with a
    // valid one, which shows that the fee alone caused the refusal.
    run(*link, QStringLiteral("store_admin_bands"),
        {
            {"10000 ~ 5000", adminBand("10000", "5000", "30000"), kRange},
            {"0 ~ 0", adminBand("0", "0", "30000"), kRange},
            {"over a seeded band", adminBand("100", "400", "30000"), kOverlap},
            {"a fee past the bound", adminBand("1000000", "2000000", "999999999999"), kAmount},
            {"above the seeded bands", adminBand("1000000", "2000000", "70000"), ""},
        });

    // The subsidy's change is checked as its add, the changed band aside.
    const QString seq =
        dbValue(QStringLiteral("SELECT seq FROM service_support_bands WHERE st_code = ? AND amount_from = 10000"), {kStore1});
    // The sequence number is looked up by the band's start of 10000, so the test does not depend
    // on how the seed numbers its rows.
    const auto change = [&](const QString& from, const QString& to) {
        return callInSchemaOrder(QStringLiteral("SP_CSC_0373_MOD_ST_SUPP_CHARGE"),
                                 {kStore1 + QLatin1Char('-') + seq, kStore1, from, to, QStringLiteral("600"),
                                  QStringLiteral("branch32"), QStringLiteral("1"), QString()});
    };
    // The ends are inclusive here too: 20000 already belongs to the next band, so 19999 is the
    // highest end this one can take.
    EXPECT_EQ(send(*link, change(QStringLiteral("10000"), QStringLiteral("20000"))).message, QString::fromUtf8(kOverlap));
    EXPECT_EQ(send(*link, change(QStringLiteral("10000"), QStringLiteral("19999"))).code, QStringLiteral("1"));
}

TEST_F(BandChecks, ARiderGroupsCommissionBandsRunUpwardsAndDoNotOverlap) {
    // The ordering makes the choice of group repeatable when several match.
    const QString group = dbValue(QStringLiteral("SELECT group_no FROM rider_groups WHERE br_code = ? AND kind = '2' "
                                                 "AND default_yn = 'N' ORDER BY group_no LIMIT 1"),
                                  {kBrGangnam});
    // The percentage-like last value stays at 0.00, so only the range and the fixed commission
    // vary.
    const auto band = [&](const QString& from, const QString& to, const QString& fixed) {
        return callInSchemaOrder(QStringLiteral("SP_CSC_0414_PUT_WK_DGRP_D_INFO"),
                                 {group, from, to, fixed, QStringLiteral("0.00")});
    };
    auto link = as(QStringLiteral("branch30"));
    // The last case has to be stored, because the rule changed below is found by its start of
    // 100001.
    run(*link, QStringLiteral("rider_commission_rules"),
        {
            {"10000 ~ 5000", band("10000", "5000", "0"), "대행료 구간의 시작은 끝보다 작아야 합니다."},
            {"0 ~ 0", band("0", "0", "0"), "대행료 구간의 시작은 끝보다 작아야 합니다."},
            {"over a seeded band", band("2000", "4000", "0"), "대행료 구간이 겹치는 수수료 규칙이 이미 있습니다."},
            {"a fixed commission past the bound", band("100001", "200000", "999999999999"),
             "대행료 구간과 수수료정액은 0에서 999,999,999 사이의 숫자여야 합니다."},
            {"above the seeded bands", band("100001", "200000", "0"), ""},
        });
    // A change keeps its own band; a band put out of use overlaps nothing.
    const QString rule = dbValue(QStringLiteral("SELECT rule_no FROM rider_commission_rules WHERE group_no = ? AND "
                                                "from_fee = 100001"),
                                 {group});
    const auto change = [&](const QString& to, const QString& use) {
        return callInSchemaOrder(QStringLiteral("SP_CSC_0415_MOD_WK_DGRP_D_INFO"),
                                 {rule, QStringLiteral("100001"), to, QStringLiteral("0"), QStringLiteral("0.00"), use});
    };
    // Widening the rule to 300000 covers its own stored 100001 ~ 200000 and is still accepted.
    EXPECT_EQ(send(*link, change(QStringLiteral("300000"), QStringLiteral("Y"))).code, QStringLiteral("1"));
    EXPECT_EQ(send(*link, change(QStringLiteral("300000"), QStringLiteral("N"))).code, QStringLiteral("1"));
    // 150000 ~ 250000 lies wholly inside 100001 ~ 300000, so it can be added only because the call
    // before it took that rule out of use; swapping the two would bring a refusal.
    EXPECT_EQ(send(*link, band(QStringLiteral("150000"), QStringLiteral("250000"), QStringLiteral("0"))).code,
              QStringLiteral("1"));
}

} // namespace
