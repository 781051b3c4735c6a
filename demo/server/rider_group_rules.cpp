/*
 * Fixed tables, each built on first use, that tie a group kind to its procedure names and menu
 * right and decide which codes pass. The lookups compare whole texts, so "01" or " 1" does not
 * match "1".
 */
#include "demo/server/rider_group_rules.h"

// The entries are filled by position, in the order of the struct's fields. For kind "3" the
// change-group procedure (0426) is numbered below the add-group one (0427), the reverse of the
// other two kinds, so the numbers do not tell which place a name belongs in.
const QList<RiderGroupProcedures>& riderGroupProcedures() {
    static const QList<RiderGroupProcedures> kinds = {
        {QStringLiteral("2"), 40104, GroupRuleKind::CommissionBands, QStringLiteral("SP_CSC_0411_V_20131209"),
         QStringLiteral("SP_CSC_0412_GET_WK_DGRP_D_LIST"), QStringLiteral("SP_CSC_0413_PUT_WK_DGRP_INFO"),
         QStringLiteral("SP_CSC_0413_MOD_WK_DGRP_INFO"), QStringLiteral("SP_CSC_0414_PUT_WK_DGRP_D_INFO"),
         QStringLiteral("SP_CSC_0415_MOD_WK_DGRP_D_INFO")},
        {QStringLiteral("3"), 40105, GroupRuleKind::CommissionBands, QStringLiteral("SP_CSC_0424_V_20131209"),
         QStringLiteral("SP_CSC_0425_GET_WK_SGRP_D_LIST"), QStringLiteral("SP_CSC_0427_PUT_WK_SGRP_INFO"),
         QStringLiteral("SP_CSC_0426_MOD_WK_SGRP_INFO"), QStringLiteral("SP_CSC_0428_PUT_WK_SGRP_D_INFO"),
         QStringLiteral("SP_CSC_0429_MOD_WK_SGRP_D_INFO")},
        {QStringLiteral("4"), 40106, GroupRuleKind::ScheduledDeductions, QStringLiteral("SP_CSC_0416_V_20131209"),
         QStringLiteral("SP_CSC_0417_GET_WK_AGRP_D_LIST"), QStringLiteral("SP_CSC_0418_PUT_WK_AGRP_INFO"),
         QStringLiteral("SP_CSC_0419_MOD_WK_AGRP_INFO"), QStringLiteral("SP_CSC_0420_PUT_WK_AGRP_D_INFO"),
         QStringLiteral("SP_CSC_0421_MOD_WK_AGRP_D_INFO")},
    };
    return kinds;
}

// Scans the table above, so a new kind gets its right by its entry alone.
int riderGroupMenuRight(const QString& kind) {
    for (const RiderGroupProcedures& k : riderGroupProcedures())
        if (k.kind == kind)
            return k.menuRight;
    return 0;
}

bool isDeductionScheduleCode(const QString& code) {
    static const QStringList codes = {QStringLiteral("0"),  QStringLiteral("41"), QStringLiteral("42"),
                                      QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45"),
                                      QStringLiteral("46"), QStringLiteral("47"), QStringLiteral("1"),
                                      QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"),
                                      QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("35")};
    return codes.contains(code);
}

// "41" to "45" pass here and as schedule codes too, with other meanings, so a mix-up of the two
// fields can go unnoticed; "46" passes only as a schedule, "99" only as a reason.
bool isDeductionReasonCode(const QString& code) {
    static const QStringList codes = {QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43"),
                                      QStringLiteral("44"), QStringLiteral("45"), QStringLiteral("99")};
    return codes.contains(code);
}
