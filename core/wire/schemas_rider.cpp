// The wire of the rider procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

namespace {

// A rider's record as the rider list answers it, one rider a row; the editor, the cash top-up,
// the rating list and the SMS window read it from the list's hidden columns.
const QStringList& riderRecord() {
    static const QStringList values = {
        "brCode", "brName", "riderCode", "handset", "hdCode", "spare05", "riderName", "mobile", "vAccount", "cash",
        "spare10", "spare11", "spare12", "joinDate", "statusCode", "spare15", "spare16", "spare17", "staffNo", "memo",
        "grade", "spare21", "spare22", "spare23", "spare24", "spare25", "spare26", "spare27", "spare28", "spare29",
        "spare30", "spare31", "lockMinutes", "simultaneousDispatches", "penaltyGroupNo", "deliveryGroupNo",
        "serviceGroupNo", "deductionGroupNo", "cardTerminal", "carNo", "residentNo", "licenceNo", "insuranceNo", "address",
        "spare44", "driveState", "statusText", "penaltyGroupName", "deliveryGroupName", "serviceGroupName",
        "deductionGroupName", "runs", "runAmount", "workHours", "leaveDate", "vBankName", "ratingAverage", "photoFlag",
        "cashLimit", "outBankCode", "outAccount", "outHolder", "deposit"};
    return values;
}

// What a rider save sends after the rider code (a change only) and before the money block.
const QStringList& riderSaveFields() {
    static const QStringList values = {
        "handset", "hdCode", "brCode", "riderName", "mobile", "userId", "joinDate", "staffNo", "memo", "grade",
        "lockMinutes", "simultaneousDispatches", "penaltyGroupNo", "deliveryGroupNo", "serviceGroupNo",
        "deductionGroupNo", "cardTerminal", "carNo", "residentNo", "licenceNo", "insuranceNo", "address", "workHours",
        "leaveDate"};
    return values;
}

// A rider of the rider board, of the pick dialog's target list; the board's rows are also kept
// for the pick dialog and the caller-ID hand-over.
QStringList boardRiderColumns(const char* countsOrSpare11, const char* countsOrSpare12, const char* countsOrSpare13,
                              const char* last) {
    return {"statusCode", "brCode", "brName", "staffNo", "riderCode", "riderName", "handset", "mobile",
            "workState", "driveState", "location", countsOrSpare11, countsOrSpare12, countsOrSpare13, "cash",
            "spare15", "posX", "posY", last};
}

// One movement of a rider's cash as the ledger list and the history answer it: the shared head,
// then three columns of each, then the handling user's name.
QStringList cashLedgerColumns(const QStringList& own) {
    return QStringList{"movedAt", "brName", "staffNo", "riderCode", "riderName", "item", "amount", "balance"} + own +
           QStringList{"handlerName"};
}

// The three group windows differ only in their procedures and dump names.
QList<ProcSchema> groupWindowSchemas(const char* list, const char* rules, const char* addGroup, const char* modGroup,
                                     const char* addRule, const char* modRule, int addRulePlaceholders,
                                     const QStringList& ruleFields, const QStringList& ruleColumns,
                                     const QString& stem) {
    const QStringList changedGroup = {stem + "Change_list"};
    const QStringList changedRule = {stem + "RuleChange_list"};
    return {
        // The branch's groups of the kind in use.
        {list, 5, {"brCode"}, {"groupNo", "groupName", "regTime", "defaultYn"}, {stem + "_list", "work_group_list"}},
        // A group's rules in use.
        {rules, 5, {"groupNo"}, ruleColumns, {stem + "Rule_list"}},
        // A new group of the branch.
        {addGroup, 7, {"brCode", "groupName", "userId"}, {}, changedGroup},
        // A group renamed, or put out of use with the use flag "N".
        {modGroup, 8, {"groupNo", "groupName", "userId", "useYn"}, {}, changedGroup},
        // A new rule of a group.
        {addRule, addRulePlaceholders, QStringList{"groupNo"} + ruleFields, {}, changedRule},
        // A rule changed, or put out of use with the use flag "N".
        {modRule, addRulePlaceholders + 1, QStringList{"ruleNo"} + ruleFields + QStringList{"useYn"}, {}, changedRule},
    };
}

const QStringList& commissionFields() {
    static const QStringList values = {"fromFee", "toFee", "fixedFee", "percent"};
    return values;
}
const QStringList& commissionColumns() {
    static const QStringList values = {"ruleNo", "fromFee", "toFee", "fixedFee", "percent"};
    return values;
}
const QStringList& deductionFields() {
    static const QStringList values = {"scheduleName", "scheduleCode", "amount", "reasonCode", "memo"};
    return values;
}
const QStringList& deductionColumns() {
    static const QStringList values = {"ruleNo", "scheduleName", "scheduleCode", "amount", "reasonCode", "spare05",
                                           "memo"};
    return values;
}

QList<ProcSchema> buildRiderSchemas() {
    QList<ProcSchema> schemas = {
        // ---- The rider card and the ratings ----
        // A rider's record and day for the rider card.
        {"SP_CSC_0406_GET_WK_INFO", 5, {"riderCode"},
         {"hdName", "brName", "brTel", "riderName", "handset", "mobile", "joinDate", "cash", "depositsToday",
          "state", "lockMinutes", "simultaneousDispatches", "completedToday", "dispatchedToday", "staffNo"},
         {"work_get_info"}},
        // The rider's orders of the business day, for the rider card.
        {"SP_CSC_0222_GET_WK_CTH_LIST", 5, {"riderCode"},
         {"orderNo", "serviceKind", "dailyNo", "status", "riderCode", "riderName", "riderNo", "ordHdCode",
          "ordHdName", "ordBrCode", "ordBrName", "stCode", "stName", "startProvince", "startDistrict", "startDong",
          "spare16", "startLot", "startPlace", "startDetail", "startDistrictAgain", "custName", "destProvince",
          "destDistrict", "destDong", "spare25", "destLot", "destPlace", "destDetail", "destDistrictAgain",
          "dispatchAt", "acceptAt", "deliveryFee", "serviceFee"},
         {"work_dispatch_info"}},
        // The rating one assessor kind gave an order (score 0 when none).
        {"SP_CSC_0435_GET_WK_ASSESS_INFO", 6, {"orderNo", "assessorKind"},
         {"orderNo", "assessorKind", "riderCode", "score", "assessor", "ratedAt", "comment"},
         {"work_get_score"}},
        // A rating of the order's rider.
        {"SP_CSC_0434_PUT_WK_ASSESS", 10, {"orderNo", "assessorKind", "riderCode", "score", "comment", "userId"}, {},
         {"work_assess_score"}},
        // A rider's ratings over a period, newest first, with the running average.
        {"SP_CSC_0436_GET_WK_ASSESS_LIST", 8, {"riderCode", "assessorKinds", "startDate", "endDate"},
         {"orderNo", "assessorKind", "riderCode", "score", "riderName", "spare05", "runningAverage", "comment",
          "assessorName", "assessor", "ratedAt"},
         {"work_assess_list"}},

        // ---- The rider board and the pick dialog ----
        // The main window's rider board: the organisation's riders with the day's counts.
        {"SP_CSC_0106_V_20131205", 13,
         {"hdCode", "brCode", "stCode", "callCenterCode", "userLevel", "staffNo", "riderName", "handset", "mobile"},
         boardRiderColumns("completedToday", "dispatchedToday", "pickedUpToday", "roadFactor"),
         {"work_Attend_load"}},
        // The riders who may take an order, with their road distance to its destination.
        {"SP_CSC_0224_GET_TARGET_LIST", 9, {"orderNo", "serviceKind", "stCode", "perfBrCode", "spare05"},
         boardRiderColumns("spare11", "spare12", "spare13", "distanceKm"), {"worker_list"}},
        // The riders who asked for an order.
        {"SP_CSC_0214_GET_CATCH_LIST", 5, {"orderNo"},
         {"stateName", "brCode", "riderCode", "staffNo", "riderName", "askedAt", "spare06", "spare07", "spare08",
          "spare09", "spare10", "spare11", "spare12", "spare13", "spare14", "statusCode", "workState"},
         {}},
        // An order cancelled with its reason.
        {"SP_CSC_0208_V_20130927", 9, {"orderNo", "reasonCode", "reasonText", "userId", "currentStatus"}, {},
         {"cancle_and_after"}},
        // An order's status changed from the one the desk saw.
        {"SP_CSC_0209_V_20130927", 8, {"orderNo", "newStatus", "userId", "currentStatus"}, {},
         {"change_status", "cancle_and_after"}},
        // An order given to a rider ("4" forced, "17" at once).
        {"SP_CSC_0213_V_20130927", 9, {"orderNo", "riderCode", "userId", "dispatchCode", "currentStatus"}, {},
         {"baecha_worker"}},

        // ---- The rider list and the rider editor ----
        // The rider window's rider search.
        {"SP_CSC_0407_GET_WK_LIST", 15,
         {"hdCode", "brCode", "riderName", "staffNo", "telephone", "statusCode", "penaltyGroupNo", "deliveryGroupNo",
          "serviceGroupNo", "deductionGroupNo", "carNo"},
         riderRecord(), {"worker_admin_list"}},
        // A new rider; the reply names the rider code given.
        {"SP_CSC_0404_V_20140324", 29, riderSaveFields() + QStringList{"moneyBlock"}, {"riderCode"},
         {"WkInfo_saveNupdate"}},
        // A rider changed, with the status asked for.
        {"SP_CSC_0405_V_20140324", 31, QStringList{"riderCode"} + riderSaveFields() + QStringList{"status", "moneyBlock"},
         {"riderCode"}, {"WkInfo_saveNupdate"}},
        // Whether a staff number is free in the branch.
        {"SP_CSC_0408_GET_WK_NUM_CHECK", 6, {"staffNo", "brCode"}, {"staffNo"}, {"wk_brNum_check"}},
        // Whether a handset number is free.
        {"SP_CSC_0409_GET_WK_HP_CHECK", 5, {"handset"}, {"handset"}, {"hp_check"}},
        // The branch's groups of one kind, for the editor's group lists.
        {"SP_CSC_0409_GET_WK_GROUP_LIST", 6, {"brCode", "groupKind"}, {"groupNo", "groupName"}, {"wk_hp_check"}},

        // ---- Cash ----
        // A deposit ("03") or a withdrawal ("04", negative) of a rider's cash; the new balance.
        {"SP_CSC_0401_V_20131011", 12,
         {"riderCode", "hdCode", "brCode", "kind", "amount", "spare06", "memo", "userId"}, {"cash"},
         {"work_cash_addNdel"}},
        // A rider's cash movements over a period.
        {"SP_CSC_0402_GET_WK_CASH_HIS", 7, {"riderCode", "startDate", "endDate"},
         cashLedgerColumns({"orderNo", "memo", "date"}), {"work_cash_history"}},
        // The cash ledger of the riders of one kind of movement over a period.
        {"SP_CSC_0430_GET_WK_CASH_LIST", 12,
         {"hdCode", "brCode", "kind", "startDate", "endDate", "statusCode", "criterionKind", "criterionText"},
         cashLedgerColumns({"memo", "brCode", "orderNo"}), {"worker_cash_list"}},
        // Cash moved between two parties of an order; the payer's new balance.
        {"SP_SYS_0302_SEND_CASH", 11,
         {"orderNo", "riderCode", "serviceKind", "orderStatus", "transferKind", "amount", "userId"}, {"balance"},
         {"cash_move"}},

        // ---- Reports ----
        // The riders' profit over a period, one rider a row.
        {"SP_CSC_0431_V_20140206", 11,
         {"hdCode", "brCode", "startDate", "endDate", "statusCode", "criterionKind", "criterionText"},
         {"brName", "staffNo", "riderCode", "riderName", "cash", "completedOrders", "serviceFees", "deliveryFees",
          "serviceCommission", "deliveryCommission", "brCode", "cashGoodsAmount"},
         {"worker_profit_list"}},
        // One rider's ledger rows over a period.
        {"SP_CSC_0432_GET_WK_PROFIT_DTIL", 8, {"brCode", "riderCode", "startDate", "endDate"},
         {"movedAt", "item", "amount", "balance", "orderNo", "handlerName"}, {"worker_profit_d_list"}},
        // The riders' attendance of a month, one rider and day a row.
        {"SP_CSC_0433_V_20140318", 10, {"hdCode", "brCode", "startDate", "endDate", "statusCode", "hourWindow"},
         {"brName", "riderName", "staffNo", "day", "checkIn", "checkOut", "completedOrders", "workedMinutes",
          "riderCode", "windowCompletedOrders", "windowWorkedMinutes"},
         {"worker_attend_list"}},

        // ---- Group membership ----
        // The branch's riders with their group of each kind.
        {"SP_CSC_0422_GET_WK_LIST_GRP", 5, {"brCode"},
         {"riderCode", "staffNo", "spare02", "riderName", "penaltyGroupNo", "deliveryGroupNo", "serviceGroupNo",
          "deductionGroupNo", "spare08", "spare09", "penaltyGroupName", "deliveryGroupName", "serviceGroupName",
          "deductionGroupName"},
         {"work_group_okno_list"}},
        // One rider put into a group of a kind, or taken out of it with group "0".
        {"SP_CSC_0423_PUT_WK_GRP_INFO", 8, {"brCode", "riderCode", "groupKind", "groupNo"}, {},
         {"work_group_change_저장_list", "work_group_change_삭제_list"}},
    };
    // Delivery-fee and service-fee commission bands, scheduled cash deductions.
    schemas += groupWindowSchemas("SP_CSC_0411_V_20131209", "SP_CSC_0412_GET_WK_DGRP_D_LIST",
                                  "SP_CSC_0413_PUT_WK_DGRP_INFO", "SP_CSC_0413_MOD_WK_DGRP_INFO",
                                  "SP_CSC_0414_PUT_WK_DGRP_D_INFO", "SP_CSC_0415_MOD_WK_DGRP_D_INFO", 9,
                                  commissionFields(), commissionColumns(), "work_groupD");
    schemas += groupWindowSchemas("SP_CSC_0424_V_20131209", "SP_CSC_0425_GET_WK_SGRP_D_LIST",
                                  "SP_CSC_0427_PUT_WK_SGRP_INFO", "SP_CSC_0426_MOD_WK_SGRP_INFO",
                                  "SP_CSC_0428_PUT_WK_SGRP_D_INFO", "SP_CSC_0429_MOD_WK_SGRP_D_INFO", 9,
                                  commissionFields(), commissionColumns(), "work_groupS");
    schemas += groupWindowSchemas("SP_CSC_0416_V_20131209", "SP_CSC_0417_GET_WK_AGRP_D_LIST",
                                  "SP_CSC_0418_PUT_WK_AGRP_INFO", "SP_CSC_0419_MOD_WK_AGRP_INFO",
                                  "SP_CSC_0420_PUT_WK_AGRP_D_INFO", "SP_CSC_0421_MOD_WK_AGRP_D_INFO", 10,
                                  deductionFields(), deductionColumns(), "work_groupA");
    return schemas;
}

} // namespace

const QList<ProcSchema>& riderSchemas() {
    static const QList<ProcSchema> schemas = buildRiderSchemas();
    return schemas;
}
