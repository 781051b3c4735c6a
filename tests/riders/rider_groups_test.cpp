// The group windows' tables of differences and the deduction rules' codes and amounts.
#include "core/session/message_box.h"
#include "core/wire/proc_schema.h"
#include "riders/rider_groups.h"

#include <gtest/gtest.h>

namespace {

TEST(RiderGroupTables, EachWindowCarriesItsOwnNamesProceduresAndTexts) {
    struct Expected {
        const GroupWindowConfig* config;
        const char* className;
        const char* caption;
        const char* kind;
        const char* nameEdit;
        const char* groupView;
        const char* procs[6];
        int counts[2];
        const char* stems[4];
        const char* noGroup;
        QString category;
    } cases[] = {
        {&kDeliveryFeeGroups, "Tfrm_WOR11", "배달대행료수수료그룹", "2", "edtGrpDName", "cxViewWorkDGrp",
         {"SP_CSC_0411_V_20131209", "SP_CSC_0412_GET_WK_DGRP_D_LIST", "SP_CSC_0413_PUT_WK_DGRP_INFO",
          "SP_CSC_0413_MOD_WK_DGRP_INFO", "SP_CSC_0414_PUT_WK_DGRP_D_INFO", "SP_CSC_0415_MOD_WK_DGRP_D_INFO"},
         {9, 10}, {"work_groupD_list", "work_groupDRule_list", "work_groupDChange_list", "work_groupDRuleChange_list"},
         "배달대행료수수료그룹이 선택되지 않았습니다.", kBoxInfo},
        {&kServiceFeeGroups, "Tfrm_WOR12", "봉사료수수료그룹", "3", "edtGrpSName", "cxViewWorkSGrp",
         {"SP_CSC_0424_V_20131209", "SP_CSC_0425_GET_WK_SGRP_D_LIST", "SP_CSC_0427_PUT_WK_SGRP_INFO",
          "SP_CSC_0426_MOD_WK_SGRP_INFO", "SP_CSC_0428_PUT_WK_SGRP_D_INFO", "SP_CSC_0429_MOD_WK_SGRP_D_INFO"},
         {9, 10}, {"work_groupS_list", "work_groupSRule_list", "work_groupSChange_list", "work_groupSRuleChange_list"},
         "봉사료수수료그룹이 선택되지 않았습니다.", kBoxError},
        {&kDeductionGroups, "Tfrm_WOR13", "자동캐쉬차감그룹", "4", "edtGrpAName", "cxViewWorkAGrp",
         {"SP_CSC_0416_V_20131209", "SP_CSC_0417_GET_WK_AGRP_D_LIST", "SP_CSC_0418_PUT_WK_AGRP_INFO",
          "SP_CSC_0419_MOD_WK_AGRP_INFO", "SP_CSC_0420_PUT_WK_AGRP_D_INFO", "SP_CSC_0421_MOD_WK_AGRP_D_INFO"},
         {10, 11}, {"work_groupA_list", "work_groupARule_list", "work_groupAChange_list", "work_groupARuleChange_list"},
         "자동캐쉬차감그룹이 선택되지 않았습니다.", kBoxInfo},
    };
    for (const Expected& e : cases) {
        const GroupWindowConfig& c = *e.config;
        SCOPED_TRACE(e.className);
        EXPECT_STREQ(c.className, e.className);
        EXPECT_EQ(c.caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(c.kind, QString::fromUtf8(e.kind));
        EXPECT_EQ(c.nameEdit, QString::fromUtf8(e.nameEdit));
        EXPECT_EQ(c.groupView, QString::fromUtf8(e.groupView));
        EXPECT_EQ(c.ruleView, QString::fromUtf8(e.groupView) + QStringLiteral("Rule"));
        const QStringList procs{c.groupListProc, c.ruleListProc, c.addGroupProc, c.modGroupProc, c.addRuleProc, c.modRuleProc};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(procs.at(i), QString::fromUtf8(e.procs[i]));
        EXPECT_EQ(procSchema(c.addRuleProc).placeholders, e.counts[0]);
        EXPECT_EQ(procSchema(c.modRuleProc).placeholders, e.counts[1]);
        const QStringList stems{c.groupListStem, c.ruleListStem, c.groupChangeStem, c.ruleChangeStem};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(stems.at(i), QString::fromUtf8(e.stems[i]));
        EXPECT_EQ(c.noGroupMessage, QString::fromUtf8(e.noGroup));
        EXPECT_EQ(c.groupChangeCategory, e.category);
        EXPECT_EQ(groupListProcOfKind(c.kind), c.groupListProc);
    }
    EXPECT_EQ(kDeliveryFeeGroups.rules, GroupRules::Commission);
    EXPECT_EQ(kServiceFeeGroups.bandColumn, QStringLiteral("봉사료"));
    EXPECT_EQ(kDeductionGroups.rules, GroupRules::Deduction);
    EXPECT_TRUE(groupListProcOfKind(QStringLiteral("1")).isEmpty());
}

TEST(RiderGroupRules, ScheduleAndReasonCodesMapBothWays) {
    const QList<CodedItem>& times = deductionSchedules();
    ASSERT_EQ(times.size(), 15);
    EXPECT_EQ(codeOfItem(times, 14), QStringLiteral("35"));
    EXPECT_EQ(times.at(14).text, QStringLiteral("매월말일"));
    EXPECT_EQ(codeOfItem(times, 0), QStringLiteral("0"));
    EXPECT_EQ(codeOfItem(times, -1), QString());
    EXPECT_EQ(scheduleItemOfCode(QStringLiteral("35")), 14);
    EXPECT_EQ(scheduleItemOfCode(QStringLiteral("44")), 4);
    EXPECT_EQ(scheduleItemOfCode(QStringLiteral("abc")), 0) << "not numeric reads as 0";
    EXPECT_EQ(scheduleItemOfCode(QStringLiteral("7")), std::nullopt);
    EXPECT_EQ(scheduleTextOfCode(QStringLiteral("7")), QString());
    EXPECT_EQ(scheduleTextOfCode(QStringLiteral("35")), QStringLiteral("매월말일"));

    ASSERT_EQ(deductionReasons().size(), 6);
    EXPECT_EQ(reasonItemOfCode(QStringLiteral("99")), 5);
    EXPECT_EQ(reasonItemOfCode(QStringLiteral("44")), 3);
    EXPECT_EQ(reasonItemOfCode(QStringLiteral("46")), std::nullopt);
    EXPECT_EQ(codeOfItem(deductionReasons(), -1), QString());
}

TEST(RiderGroupRules, AmountsGoOutSignedByDirectionAndComeBackAsSize) {
    const struct {
        double edit;
        bool credit;
        const char* sent;
    } sent[] = {{5000, false, "-5000"}, {5000, true, "5000"}, {-5000, true, "5000"}, {-5000, false, "-5000"}, {0, false, "0"}};
    for (const auto& c : sent)
        EXPECT_EQ(deductionAmountText(c.edit, c.credit), QString::fromLatin1(c.sent)) << c.edit << c.credit;

    const struct {
        const char* stored;
        double amount;
        bool credit;
    } shown[] = {{"-5000", 5000, false}, {"3000", 3000, true}, {"0", 0, false}, {"x", 0, false}};
    for (const auto& c : shown) {
        const ShownDeduction d = shownDeduction(QString::fromLatin1(c.stored));
        EXPECT_EQ(d.amount, c.amount) << c.stored;
        EXPECT_EQ(d.credit, c.credit) << c.stored;
    }
}

TEST(RiderGroupRules, CommissionValuesAreFormattedAndThePercentCappedAtOneHundred) {
    EXPECT_TRUE(commissionPercentAllowed(100.0));
    EXPECT_FALSE(commissionPercentAllowed(100.01));
    EXPECT_EQ(commissionPercentText(7.5), QStringLiteral("7.50"));
    EXPECT_EQ(commissionAmountText(3000), QStringLiteral("3000"));
    EXPECT_EQ(storedNumber(QStringLiteral("12.5")), 12.5);
    EXPECT_EQ(storedNumber(QStringLiteral("")), 0.0);
    EXPECT_EQ(useFlagOfTag(2), QStringLiteral("Y"));
    EXPECT_EQ(useFlagOfTag(3), QStringLiteral("N"));
}

} // namespace
