// The wire of the admin procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

namespace {

// An address as the address dialog gives it: eight fields and the detail the user typed.
const QStringList& addressFields() {
    static const QStringList fields = {"addrSido", "addrSigungu", "addrDong",  "addrRi",    "addrBunji",
                                       "addrRoad", "addrBuilding", "addrPlace", "addrDetail"};
    return fields;
}

// The five settlement ratios of one side: order fee, service commission, delivery fee,
// delivery commission, goods commission.
QStringList ratioFields(const QString& side) {
    QStringList out;
    for (const char* kind : {"OrderFee", "ServiceCommission", "DeliveryFee", "DeliveryCommission", "GoodsCommission"})
        out.append(side + QLatin1String(kind) + QStringLiteral("Ratio"));
    return out;
}

// A branch of the organisation window's branch list, which the branch editor loads.
QStringList branchRow() {
    return QStringList{"hdCode", "hdName", "brCode", "brName", "ceoName", "tel", "mobile", "status", "bizNo",
                       "brCash", "regDate", "spare11", "email", "fax", "virtualAccountNo", "spare15", "mapX", "mapY",
                       "callCenterCode", "vanCode", "terminalId", "spare21", "masterId", "masterPassword"} +
           ratioFields("hq") + ratioFields("hd") + ratioFields("br") + QStringList{"virtualBank", "surchargeYn"} +
           addressFields() +
           QStringList{"quickSurchargeYn", "orderTelCount", "deliveryTelCount", "quickTelCount", "outBankCode",
                       "outAccount", "outOwner", "bizCondition", "bizType", "addCookMinutes", "extraDeliveryFee",
                       "roadFactor", "deliveryOpen", "bizName", "nearDispatch", "nearRange", "nearSeconds",
                       "orderLimitCash", "depositCash", "addDeliveryRate", "masterLevel"};
}

// A store of the organisation window's store list, which the store editor loads.
QStringList storeRow() {
    return QStringList{"brCode", "brName", "stCode", "stName", "bizNo", "ceoName", "email", "mobile", "tel", "fax",
                       "memo", "regDate", "spare12", "orderStore", "deliveryStore", "daysOff", "hours", "status",
                       "mapX", "mapY", "stCash"} +
           addressFields() +
           QStringList{"orderOpen", "cancelMinutes", "cookMinutes", "vanCode", "grade", "minOrderAmount",
                       "terminalId", "orderFeeWon", "orderFeePercent", "orderFeeMonthly", "deliveryFeeWon",
                       "deliveryFeePercent", "deliveryFeeMonthly", "masterId", "masterPassword", "startAddress",
                       "orderSettleDay", "deliverySettleDay", "payMethod", "tel050", "autoDelivery", "spare51",
                       "virtualAccountNo", "virtualBank", "surchargeUse", "surchargeNow", "deliveryTelCount",
                       "outBankCode", "outAccount", "outOwner", "bizCondition", "bizType", "residentNo", "storeGroup",
                       "addCookMinutes", "deliveryOpen", "minServiceCharge", "spare67", "pictureYn", "bizName",
                       "hdCode", "orderLimitCash", "depositCash", "addDeliveryFee", "addDeliveryRate", "serviceYn"};
}

// The store editor's values: register (no code, the distributor) or modify (code and status).
QStringList storeSaveInputs(bool modify) {
    QStringList in;
    if (modify)
        in << "stCode";
    in << "stName" << "bizNo" << "ceoName" << "email" << "mobile" << "tel" << "fax" << "memo";
    if (!modify)
        in << "operatorId";
    in << "orderStore" << "deliveryStore" << "daysOff" << "hours" << "mapX" << "mapY";
    if (modify)
        in << "status";
    in << "brCode";
    in += addressFields();
    in << "cancelMinutes" << "cookMinutes" << "grade" << "minOrderAmount" << "vanCode" << "terminalId"
       << "orderFeeWon" << "orderFeePercent" << "orderFeeMonthly" << "deliveryFeeWon" << "deliveryFeePercent"
       << "deliveryFeeMonthly";
    if (!modify)
        in << "hdCode";
    in << "startAddress" << "orderSettleDay" << "deliverySettleDay" << "payMethod" << "tel050" << "orderOpen"
       << "autoDelivery";
    if (modify)
        in << "operatorId";
    in << "surchargeUse" << "surchargeNow" << "reserved" << "outBankCode" << "outAccount" << "outOwner"
       << "bizCondition" << "bizType" << "residentNo" << "storeGroup" << "minServiceCharge" << "storeExtras";
    return in;
}

// The branch editor's values: register (distributor, direct-branch flag) or modify (code).
QStringList branchSaveInputs(bool modify) {
    QStringList in;
    in << (modify ? "brCode" : "hdCode") << "brName";
    if (!modify)
        in << "directBranch";
    in << "bizNo" << "ceoName" << "email" << "mobile" << "tel" << "fax" << "virtualAccountNo";
    if (!modify)
        in << "accountSpare" << "operatorId";
    in << "status" << "mapX" << "mapY" << "vanCode" << "terminalId";
    in += ratioFields("br");
    if (modify)
        in << "operatorId";
    in << "surchargeYn" << "surchargeSpare";
    in += addressFields();
    in << "quickSurchargeYn" << "outBankCode" << "outAccount" << "outOwner" << "bizCondition" << "bizType"
       << "extraDeliveryFee" << "roadFactor" << "branchExtras";
    return in;
}

const QStringList& tariffRow() {
    static const QStringList values = {"kmFrom", "kmTo", "hourFrom", "hourTo", "destName", "fee", "spare6", "spare7",
                                    "tariffKey", "surchargeFee"};
    return values;
}

} // namespace

const QList<ProcSchema>& adminSchemas() {
    static const QList<ProcSchema> schemas = {
        // ---- users
        // Registers a user (the user editor, or a branch or store editor's first master).
        {"SP_CSC_0501_PUT_USR_INFO", 18,
         {"userId", "password", "userName", "hdCode", "brCode", "stCode", "level", "spare7", "spare8", "operatorId",
          "status", "tel", "leaveDate", "memo"},
         {"result"},
         {"user_info_saveNupdate", "br_info_saveNupdate", "st_info_saveNupdate"}},
        // Changes a user; the memo comes before the leaving date.
        {"SP_CSC_0502_MOD_USR_INFO", 18,
         {"userId", "password", "userName", "hdCode", "brCode", "stCode", "level", "spare7", "spare8", "operatorId",
          "status", "tel", "memo", "leaveDate"},
         {"result"},
         {"user_info_saveNupdate"}},
        // The user list of a distributor, filtered.
        {"SP_CSC_0503_GET_USR_LIST", 11, {"hdCode", "brCode", "userId", "userName", "stName", "status", "userGroup"},
         {"hdCode", "brCode", "brName", "stCode", "stName", "level", "levelName", "userId", "userName", "tel",
          "status", "regDate", "leaveDate", "memo", "password", "hdName", "regBy", "spare17"},
         {"usr_list"}},
        // Whether an id is free; a taken id is refused by the return code.
        {"SP_CSC_0505_GET_ID_CHECK", 5, {"userId"}, {"userId"}, {"st_id_check", "br_id_check"}},
        // A master's new password (and the master itself, for a branch or store left without one).
        {"SP_CSC_0506_MOD_USR_PASS", 8, {"userId", "password", "level", "operatorId"}, {"result"},
         {"br_info_saveNupdate", "st_info_saveNupdate"}},
        // A user's saved menu rights, one rights text.
        {"SP_SYS_0213_GET_USR_AUTH", 5, {"userId"}, {"rights"}, {"user_auth_list"}},

        // ---- branches and stores
        // Registers a branch; the reply carries the new branch code.
        {"SP_CSC_0304_V_20140306", 46, branchSaveInputs(false), {"brCode"}, {"br_info_saveNupdate"}},
        // Changes a branch.
        {"SP_CSC_0306_V_20140306", 44, branchSaveInputs(true), {"brCode"}, {"br_info_saveNupdate"}},
        // Registers a store; the reply carries the new store code.
        {"SP_CSC_0313_V_20140306", 61, storeSaveInputs(false), {"stCode"}, {"st_info_saveNupdate"}},
        // Changes a store.
        {"SP_CSC_0315_V_20140306", 62, storeSaveInputs(true), {"stCode"}, {"st_info_saveNupdate"}},
        // The organisation window's branch list; the branch editor loads from its rows.
        {"SP_CSC_0331_V_20131205", 11, {"hdCode", "brCode", "tel", "mobile", "ceoName", "bizNo", "status"},
         branchRow(),
         {"branch_admin_list", "br_list"}},
        // The organisation window's store list; the store editor loads from its rows.
        {"SP_CSC_0328_V_20140121", 13,
         {"hdCode", "brCode", "stName", "tel", "orderStore", "deliveryStore", "status", "bizNo", "ceoName"},
         storeRow(),
         {"store_admin_list", "Left_menu_st_all_change_list"}},
        // An article to the head office or a message to branches or stores (the card-terminal request too).
        {"SP_SYS_0214_V_20140325", 15,
         {"kind", "targetKind", "title", "content", "writerId", "hdCode", "brCode", "stCode", "spare8",
          "senderCode", "flags"},
         {"articleNo"},
         {"st_van_auto_request", "message_from_BrOrSt"}},

        // ---- order sharing and multi-stores
        // The distributors that may receive shared orders.
        {"SP_CSC_0332_GET_HD_LIST_SHARE", 4, {}, {"hdCode", "hdName"}, {"share_hd_list_"}},
        // A distributor's branches that may receive shared orders.
        {"SP_CSC_0333_GET_BR_LIST_SHARE", 5, {"hdCode"}, {"brCode", "brName"}, {"share_br_list_"}},
        // The branches receiving an ordering branch's orders.
        {"SP_CSC_0311_GET_BR_SHARE_LIST", 5, {"brCode"},
         {"hdCode", "hdName", "brCode", "brName", "shareSeconds", "orderingRatio", "stoppedYn"},
         {"share_hd_list_"}},
        // Adds a receiving branch to an ordering branch.
        {"SP_CSC_0310_PUT_BR_SHARE_INFO", 10,
         {"fromHdCode", "fromBrCode", "toHdCode", "toBrCode", "shareSeconds", "orderingRatio"},
         {"result", "action"},
         {"br_share_change"}},
        // Changes ("1") or deletes ("2") a share.
        {"SP_CSC_0312_MOD_BR_SHARE_INFO", 9, {"fromBrCode", "toBrCode", "shareSeconds", "orderingRatio", "action"},
         {"result", "action"},
         {"br_share_change"}},
        // The stores that may join a multi-store; "N" in mappedYn for a store in none yet.
        {"SP_CSC_0344_GET_ST_MAPPING_T", 8, {"hdCode", "brCode", "stCode", "stName"},
         {"hdCode", "hdName", "brCode", "brName", "stCode", "stName", "mappedYn"},
         {"getSelectStoreList"}},
        // The stores mapped to a store.
        {"SP_CSC_0343_GET_ST_MAPPING", 5, {"stCode"}, {"hdCode", "hdName", "brCode", "brName", "stCode", "stName"},
         {"getShareStoreList"}},
        // Maps ("1") or unmaps ("0") a store.
        {"SP_CSC_0345_PUT_ST_MAPPING", 7, {"stCode", "mappedStCode", "action"}, {"result", "mappedStCode"},
         {"getShareStoreList"}},

        // ---- store settings
        // A store user's delivery open or rest.
        {"SP_CSC_0219_MOD_ST_WORK_STATUS", 6, {"userId", "workStatus"}, {"result"}, {"store_status_change"}},
        // The brand's template stores, which the settings copy starts from.
        {"SP_CSC_0328_V_20131001", 13,
         {"hdCode", "brCode", "stName", "tel", "orderStore", "deliveryStore", "status", "bizNo", "ceoName"},
         {"brCode", "brName", "stCode", "stName"},
         {"store_admin_list"}},
        // Copies one item of a store's settings to another store.
        {"SP_CSC_0347_V_20140206", 8, {"fromStCode", "toStCode", "copyItem", "userId"}, {"result"},
         {"st_set_copy"}},
        // Every setting of the one-setting dialog to a list of stores at once.
        {"SP_CSC_0359_V_20131210", 16,
         {"orderFeeMonthly", "orderSettleDay", "deliverySettleDay", "deliveryFeeWon", "deliveryFeePercent",
          "surchargeUse", "payMethod", "cookMinutes", "cancelMinutes", "autoDelivery", "stList", "orderOpen"},
         {"result"},
         {"store_multi_set"}},
        // One setting (kind "1" to "9") to a list of stores.
        {"SP_CSC_0362_MOD_ST_ONE_PARAM", 8, {"settingKind", "firstValue", "secondValue", "stList"}, {"result"},
         {"store_one_type_set"}},
        // The bulk reception settings of a branch, or of one store of it ("store," in stItems).
        {"SP_CSC_0348_V_20140417", 8, {"hdCode", "brCode", "settingValue", "stItems"}, {"result"},
         {"br_st_add_charge_change"}},
        {"SP_CSC_0349_V_20140416", 8, {"hdCode", "brCode", "settingValue", "stItems"}, {"result"},
         {"br_st_cooktime_change"}},
        {"SP_CSC_0358_V_20140417", 8, {"hdCode", "brCode", "settingValue", "stItems"}, {"result"},
         {"br_st_add_delivery_charge_change"}},
        {"SP_CSC_0361_V_20140417", 8, {"hdCode", "brCode", "settingValue", "stItems"}, {"result"},
         {"br_st_delivery_rest_change"}},
        // The notice of a bulk change, to the stores' message poll.
        {"SP_SYS_0215_V_20140417", 14,
         {"kind", "targetKind", "title", "content", "writerId", "hdCode", "brCode", "spare7", "senderCode",
          "stItems"},
         {"articleNo"},
         {"br_st_add_charge_change"}},
        // A store user's card alarms (approval and cancel).
        {"SP_CSC_0907_PUT_ST_MSG_CFG_ST", 7, {"userId", "approvalAlarm", "cancelAlarm"}, {"result"},
         {"put_cust_msg_st_cfg"}},

        // ---- tariff and band tables
        // A store's delivery-fee tariff.
        {"SP_CSC_0320_GET_ST_CHARGE_LIST", 6, {"brCode", "stCode"}, tariffRow(), {"br_st_Charge_list"}},
        {"SP_CSC_0319_V_20130903", 14,
         {"brCode", "stCode", "kmFrom", "kmTo", "hourFrom", "hourTo", "destName", "fee", "userId", "surchargeFee"},
         {},
         {"br_st_Charge_Insert"}},
        {"SP_CSC_0346_MOD_ST_CHARGE_INFO", 12,
         {"kmFrom", "kmTo", "hourFrom", "hourTo", "destName", "fee", "surchargeFee", "tariffKey"},
         {},
         {"br_st_Charge_Modify"}},
        {"SP_CSC_0329_DEL_ST_CHARGE_INFO", 5, {"tariffKey"}, {}, {"br_st_Charge_Insert"}},
        // A branch's quick-service tariff.
        {"SP_CSC_0340_GET_BR_CHARGE_LIST", 5, {"brCode"}, tariffRow(), {"br_quick_Charge_list"}},
        {"SP_CSC_0341_PUT_BR_CHARGE_INFO", 13,
         {"brCode", "kmFrom", "kmTo", "hourFrom", "hourTo", "destName", "fee", "userId", "surchargeFee"},
         {},
         {"br_Charge_Insert"}},
        {"SP_CSC_0342_DEL_BR_CHARGE_INFO", 5, {"tariffKey"}, {}, {"br_Charge_Delete"}},
        // A store's goods-price surcharge bands; the change deletes (flag "0").
        {"SP_CSC_0339_GET_ST_C_ADD_LIST", 5, {"stCode"},
         {"bandKey", "stCode", "amountFrom", "amountTo", "surchargeWon", "regUser", "spare6", "surchargePercent"},
         {"store_goods_add__Charge_list"}},
        {"SP_CSC_0337_V_20131118", 10,
         {"stCode", "amountFrom", "amountTo", "surchargeWon", "userId", "surchargePercent"},
         {},
         {"store_goods_addcharge_Insert"}},
        {"SP_CSC_0338_V_20131118", 11,
         {"bandKey", "amountFrom", "amountTo", "surchargeWon", "userId", "useFlag", "surchargePercent"},
         {},
         {"store_goods_addcharge_Delete"}},
        // A store's service-charge subsidy bands; the change deletes ("0") or changes ("1").
        {"SP_CSC_0374_GET_ST_SUPP_LIST", 6, {"stCode", "spare1"},
         {"bandKey", "stCode", "amountFrom", "amountTo", "supportWon"},
         {"store_work_support charge_list"}},
        {"SP_CSC_0372_PUT_ST_SUPP_CHARGE", 10, {"stCode", "amountFrom", "amountTo", "supportWon", "userId", "spare5"},
         {},
         {"store_service_charge_Insert"}},
        {"SP_CSC_0373_MOD_ST_SUPP_CHARGE", 12,
         {"bandKey", "stCode", "amountFrom", "amountTo", "supportWon", "userId", "useFlag", "spare7"},
         {},
         {"store_work_support_charge_mod"}},
        // A store's monthly management-fee bands by orders a month; the change deletes (flag "0").
        {"SP_CSC_0353_GET_ST_DVRY_LIST", 5, {"stCode"},
         {"bandKey", "stCode", "countFrom", "countTo", "dailyLimit", "monthlyFee"},
         {"store_admin_Charge_list"}},
        {"SP_CSC_0354_PUT_ST_DVRY_CHARGE", 10, {"stCode", "countFrom", "countTo", "dailyLimit", "monthlyFee", "userId"},
         {},
         {"store_admin_Insert"}},
        {"SP_CSC_0355_MOD_ST_DVRY_CHARGE", 11,
         {"bandKey", "countFrom", "countTo", "dailyLimit", "monthlyFee", "userId", "useFlag"},
         {},
         {"store_admin_delete"}},
        // A branch's errand charge.
        {"SP_CSC_0370_MOD_BR_SRV_CHARGE", 7, {"brCode", "errandCode", "charge"}, {}, {"branch_service_list"}},
    };
    return schemas;
}
