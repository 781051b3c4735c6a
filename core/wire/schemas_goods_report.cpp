// The wire of the goods and report procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

namespace {

// Completed orders per hour of the business day, 09~10 first and 08~09 last.
QStringList hourSlots() {
    QStringList names;
    for (int k = 0; k < 24; ++k)
        names << QStringLiteral("hour%1").arg((9 + k) % 24, 2, 10, QLatin1Char('0'));
    return names;
}

// The same reply asked by month (or over another span) under its own name and dump.
ProcSchema twin(const ProcSchema& of, const QString& proc, const QStringList& dumps) {
    ProcSchema s = of.as(proc);
    s.dumps = dumps;
    return s;
}

// The monthly twins of the daily statistics and settlement queries.
QList<ProcSchema> withTwins(QList<ProcSchema> list) {
    const auto of = [&list](const char* proc) -> const ProcSchema& {
        for (const ProcSchema& s : list)
            if (s.proc == QLatin1String(proc))
                return s;
        throw WireNameError(std::string("no daily schema ") + proc);
    };
    const QList<ProcSchema> twins = {
        twin(of("SP_CSC_0805_GET_BR_DAY"), "SP_CSC_0807_GET_BR_MON", {"br_month_statistics"}),
        twin(of("SP_CSC_0806_GET_ST_DAY"), "SP_CSC_0808_GET_ST_MON", {"st_month_statistics"}),
        twin(of("SP_CSC_0701_GET_BR_CASH_DAILY"), "SP_CSC_0702_GET_BR_CASH_MONTH", {"branch_cash_list"}),
        twin(of("SP_CSC_0704_GET_ST_CASH_DAILY"), "SP_CSC_0705_GET_ST_CASH_MONTH", {"store_cash_list"}),
        twin(of("SP_CSC_0707_GET_ST_SELL_DAILY"), "SP_CSC_0708_GET_ST_SELL_MONTH", {"store_sell_list"}),
    };
    return list + twins;
}

// Every declaration, built once when the first schema is asked for.
QList<ProcSchema> declared() {
    // The columns of a goods row as the order windows' goods tables take it.
    const QStringList kGoodsRowColumns = {
        "brCode",     "stCode",     "goodsCode", "price",  "sellYn",   "barcode", "hdCode",      "kindCode",
        "detailCode", "goodsName",  "unit",      "origin", "searchYn", "stName",  "description", "category",
        "stock",      "sortWeight", "image",     "price2", "listAYn",  "taxYn",   "menuYn"};

    // The eight filters of the goods window's count and list.
    const QStringList kGoodsFilterInputs = {"stCode",      "goodsName", "barcode",    "storeStatus",
                                            "orderStatus", "kindText",  "detailText", "pictureFilter"};

    // The reply of a write that only says it was done.
    const QStringList kDone = {"result"};

    const QStringList kStatBranchInputs = {"hdCode", "brCode", "serviceKind", "startDate", "endDate"};
    const QStringList kStatStoreInputs = {"brCode",      "stCode",    "userId",
                                          "serviceKind", "startDate", "endDate"};

    const QStringList kWeekdaySlots = {"monday", "tuesday",  "wednesday", "thursday",
                                       "friday", "saturday", "sunday"};

    const QStringList kStatBranchHead = {"hdCode", "brCode", "brName", "completed"};
    const QStringList kStatStoreHead = {"brCode", "stCode", "brName", "hdCode", "stName", "completed"};

    const QStringList kBranchCashColumns = {"hdCode",
                                            "hdName",
                                            "brCode",
                                            "brName",
                                            "period",
                                            "closingBalance",
                                            "topups",
                                            "withdrawals",
                                            "deliveryMemberFees",
                                            "deliveryFees",
                                            "deliveryCommissions",
                                            "orderMemberFees",
                                            "orderCommissions",
                                            "serviceCommissions",
                                            "shareCommissions",
                                            "smsCharges",
                                            "riderAccountTopups",
                                            "settlementTotal"};

    const QStringList kStoreCashColumns = {"hdCode",
                                           "hdName",
                                           "brCode",
                                           "brName",
                                           "orderAgencyYn",
                                           "deliveryAgencyYn",
                                           "stCode",
                                           "stName",
                                           "period",
                                           "closingBalance",
                                           "topups",
                                           "withdrawals",
                                           "deliveryMemberFees",
                                           "deliveryFees",
                                           "orderMemberFees",
                                           "orderCommissions",
                                           "smsCharges",
                                           "settlementTotal",
                                           "loansPaidOut",
                                           "loanRepayments"};

    const QStringList kStoreSellColumns = {"period",
                                           "counterCount",
                                           "counterAmount",
                                           "ownDeliveryCount",
                                           "ownDeliveryAmount",
                                           "deliveryAgencyCount",
                                           "deliveryAgencyAmount",
                                           "orderAgencyCount",
                                           "orderAgencyAmount"};

    const QStringList kLedgerColumns = {"seq",    "unitName", "movedAt", "item",    "category",
                                        "amount", "balance",  "memo",    "orderNo", "handler"};

    // A card sale as the loan package lists it: the log number, the order's time, number and
    // sub-number, the service kind, the approval time, amount, card company and approval number.
    const QStringList kCardSaleHead = {"logNo",      "acceptedAt", "orderNumber", "subNumber", "serviceKind",
                                       "approvedAt", "amount",     "cardCompany", "approvalNo"};

    const QStringList kStoreDays = {"stCode", "startDate", "endDate"};
    const QStringList kStoreDaysFrom = {"stCode", "startDate", "endDate", "offset"};


    return withTwins({
        // ---- Goods of the order windows ----
        // The goods changed since a stamp, each with the tables it goes into.
        {"SP_CSC_0218_GET_ST_GOODS_LIST",
         11,
         {"hdCode", "brCode", "stCode", "callCenterCode", "userType", "changeStamp", "userId"},
         kGoodsRowColumns + QStringList{"toListB", "toListA"},
         {"store_goods_change_list"}},
        // Stops (or resumes) the sale of one goods of a store.
        {"SP_CSC_0360_MOD_ST_GOOD_SELL",
         9,
         {"stCode", "goodsCode", "changeKind", "sellYn", "spare04"},
         kDone,
         {"store_good_sell_update"}},

        // ---- The goods window ----
        // How many goods of a store match the filters.
        {"SP_CSC_0371_GET_ST_GOODS_COUNT", 12, kGoodsFilterInputs, {"goodsCount"}, {"store_goods_count"}},
        // The goods of a store that match the filters.
        {"SP_CSC_0327_V_20140220",
         12,
         kGoodsFilterInputs,
         {"goodsCode",   "goodsNo",     "goodsName",  "kindCode",    "kindName",  "detailCode", "detailName",
          "storePrice",  "storeStatus", "orderPrice", "orderStatus", "feeWon",    "feePercent", "stock",
          "essentialYn", "taxYn",       "changedAt",  "barcode",     "pictureYn", "description"},
         {"goods_search_list"}},
        // Every setting of the batch dialog on a chunk of goods numbers.
        {"SP_CSC_0363_V_20131226",
         12,
         {"stCode", "goodsNumbers", "feeWon", "feePercent", "taxYn", "essentialYn", "orderStatus",
          "storeStatus"},
         kDone,
         {"store_goods_multi_set"}},
        // One setting of the batch dialog (its kind: 1 fee, 2 tax, 3 essential, 4 order-agency
        // status, 5 store status) on a chunk of goods numbers.
        {"SP_CSC_0364_MOD_ST_GOODS_ONE",
         9,
         {"stCode", "goodsNumbers", "firstValue", "secondValue", "settingKind"},
         kDone,
         {"store_goods_one_set"}},
        // The users of a store whose slips may leave goods off ("store,").
        {"SP_CSC_0507_GET_USR_ST_NOPRINT",
         5,
         {"storeItem"},
         {"userId", "userName", "userLevel"},
         {"store_no_print_usr_list"}},
        // A store's goods and whether a user's slips print each ("store,user,").
        {"SP_CSC_0376_GET_ST_GOODS_PRINT",
         5,
         {"storeUserItems"},
         {"goodsName", "goodsCode", "printYn"},
         {"store_goods_print_list"}},
        // A batch of the goods a user's slips leave off: "store,user,operator,Y|N," and the codes.
        {"SP_CSC_0377_PUT_ST_GOODS_PRINT",
         6,
         {"batchHead", "goodsCodes"},
         kDone,
         {"store_noprint_list_insert"}},

        // ---- The goods editor ----
        // The goods master searched by barcode or a part of the name.
        {"SP_CSC_0334_GET_GOODS_CODE",
         5,
         {"searchText"},
         {"goodsNo", "barcode", "kindCode", "detailCode", "kindName", "essentialYn", "goodsName"},
         {"goods_name_search"}},
        // A goods of the master added to a store (goods number "0": a new master entry first).
        {"SP_CSC_0324_V_20140324",
         22,
         {"stCode", "goodsNo", "goodsName", "kindCode", "detailCode", "storePrice", "storeStatus",
          "orderPrice", "orderStatus", "feeWon", "feePercent", "essentialYn", "taxYn", "spare13", "userId",
          "stockReceived", "description", "spare17"},
         {"goodsNo", "barcode"},
         {"store_goods_insertNupdate"}},
        // A store's goods changed.
        {"SP_CSC_0326_V_20140324",
         19,
         {"stCode", "goodsNo", "storePrice", "storeStatus", "orderPrice", "orderStatus", "feeWon",
          "feePercent", "essentialYn", "taxYn", "spare10", "userId", "stockReceived", "description",
          "spare14"},
         {"goodsNo"},
         {"store_goods_insertNupdate"}},

        // ---- The store menu ----
        // A store's menu groups with the "전체" (0) and "미분류" (999) rows.
        {"SP_CSC_0365_GET_ST_GOODS_GRP",
         5,
         {"stCode"},
         {"stCode", "groupNo", "groupName", "useYn"},
         {"get_st_grp_list"}},
        // A store's goods in the menu's order with their groups.
        {"SP_CSC_0366_GET_ST_GOODS_SEQ",
         5,
         {"stCode"},
         {"stCode", "groupNo", "groupName", "storePrice", "goodsNo", "menuOrder", "goodsCode", "goodsName"},
         {"get_st_grp_list"}},
        // One batch of the menu staged (kind 1 groups "no,name,", kind 2 goods "goodsNo,group,order,").
        {"SP_CSC_0367_PUT_ST_GOODS_TEMP",
         11,
         {"stCode", "stageKind", "allGroupYn", "noGroupYn", "firstBatchYn", "batch", "userId"},
         kDone,
         {"put_st_grp_list"}},
        // The staged menu applied.
        {"SP_CSC_0368_PUT_ST_GOODS_SEQ", 5, {"stCode"}, kDone, {"put_st_grp_apply"}},

        // ---- Statistics ----
        // Branch figures per business day (and per month below).
        {"SP_CSC_0805_GET_BR_DAY",
         9,
         kStatBranchInputs,
         {"hdCode",
          "brCode",
          "brName",
          "period",
          "goodsSales",
          "martGoodsSales",
          "restaurantGoodsSales",
          "completed",
          "martCompleted",
          "restaurantCompleted",
          "serviceFees",
          "agencyFees",
          "cashCompleted",
          "cardCompleted",
          "mileageCompleted",
          "creditCompleted",
          "cancelled",
          "inquiries",
          "newCustomerCompleted",
          "existingCustomerCompleted",
          "newCustomers",
          "cumulativeCustomers"},
         {"br_day_statistics"}},
        // Branch completed orders per hour of the business day.
        {"SP_CSC_0803_GET_BR_HOUR",
         9,
         kStatBranchInputs,
         kStatBranchHead + hourSlots(),
         {"br_hour_statistics"}},
        // Branch completed orders per weekday.
        {"SP_CSC_0809_GET_BR_DAYOFWEEK",
         9,
         kStatBranchInputs,
         kStatBranchHead + kWeekdaySlots,
         {"br_dayofweek_statistics"}},
        // Store figures per business day (and per month below).
        {"SP_CSC_0806_GET_ST_DAY",
         10,
         kStatStoreInputs,
         {"brCode", "stCode", "brName", "hdCode", "stName", "period", "orders", "completed", "goodsSales",
          "cardCompleted", "cardAmount"},
         {"st_day_statistics"}},
        // Store completed orders per hour of the business day.
        {"SP_CSC_0804_GET_ST_HOUR",
         10,
         kStatStoreInputs,
         kStatStoreHead + hourSlots(),
         {"st_hour_statistics"}},
        // Store completed orders per weekday.
        {"SP_CSC_0810_GET_ST_DAYOFWEEK",
         10,
         kStatStoreInputs,
         kStatStoreHead + kWeekdaySlots,
         {"st_dayofweek_statistics"}},

        // ---- Settlement ----
        // Branch cash per business day (and per month below).
        {"SP_CSC_0701_GET_BR_CASH_DAILY",
         8,
         {"hdCode", "brCode", "startDate", "endDate"},
         kBranchCashColumns,
         {"branch_cash_list"}},
        // Store cash per business day (and per month below).
        {"SP_CSC_0704_GET_ST_CASH_DAILY",
         9,
         {"hdCode", "brCode", "stCode", "startDate", "endDate"},
         kStoreCashColumns,
         {"store_cash_list"}},
        // Store sales by channel per business day (and per month below).
        {"SP_CSC_0707_GET_ST_SELL_DAILY",
         9,
         {"hdCode", "brCode", "stCode", "startDate", "endDate"},
         kStoreSellColumns,
         {"store_sell_list"}},
        // A branch's cash ledger, a portion after the sequence number sent as the offset.
        {"SP_CSC_0703_V_20131004",
         9,
         {"hdCode", "brCode", "startDate", "offset", "endDate"},
         kLedgerColumns,
         {"cash_detail_list"}},
        // A store's cash ledger, the same way.
        {"SP_CSC_0706_V_20131004",
         10,
         {"hdCode", "brCode", "stCode", "startDate", "offset", "endDate"},
         kLedgerColumns,
         {"cash_detail_list"}},
        // The account a branch withdraws to, its cash and what the cash must keep.
        {"SP_CSC_0709_GET_BANK_INFO",
         7,
         {"requestKind", "requestCode", "userId"},
         {"bankCode", "accountNo", "accountHolder", "cashBalance", "cashKept"},
         {"get_bank_info"}},
        // A withdrawal request.
        {"SP_CSC_0710_PUT_BANK_SENDMONEY",
         16,
         {"requestKind", "spare01", "hdCode", "brCode", "spare04", "spare05", "amount", "bankCode",
          "accountNo", "accountHolder", "memo", "userId"},
         kDone,
         {"send_bank_money"}},

        // ---- Card sales and store loans ----
        // Card sales per approval day with what the card companies paid.
        {"PKG_ZOD_03_LOAN.SP_GET_CARD_DPST_DAY",
         7,
         kStoreDays,
         {"approvalDay", "amount", "fee", "dueAmount", "paidAmount", "approvals", "unpaidAmount"},
         {"store_sell_cardok", "store_loan_sell_cardok_recv"}},
        // The approvals of card sales, 500 from the offset.
        {"PKG_ZOD_03_LOAN.SP_GET_CARD_DPST",
         8,
         kStoreDaysFrom,
         kCardSaleHead +
             QStringList{"fee", "dueAmount", "paidOn", "paidAmount", "loanAmount", "unpaidAmount"},
         {"store_loan_breakdown_detail"}},
        // The card sales a store may borrow on now.
        {"PKG_ZOD_03_LOAN.SP_GET_CARD_SALE",
         7,
         kStoreDays,
         kCardSaleHead + QStringList{"stCode", "fee", "loanAmount", "interest"},
         {"store_loan_request_list"}},
        // Loans asked for the sales of the log numbers: every list "a,b,".
        {"PKG_ZOD_03_LOAN.SP_MOD_CARD_LOAN",
         8,
         {"userId", "logNos", "fees", "loanAmounts"},
         {"loanCount", "loanTotal"},
         {"store_loan_request"}},
        // Loans by card-sales day and loan day.
        {"PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN_DAY",
         7,
         kStoreDays,
         {"approvalDay", "loanDay", "firstRepaidOn", "lastRepaidOn", "amount", "loanAmount", "interest",
          "repaidAmount"},
         {"store_loan_breakdown_list"}},
        // Loans one by one, 500 from the offset.
        {"PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN",
         8,
         kStoreDaysFrom,
         kCardSaleHead + QStringList{"loanDay", "loanAmount", "repaidOn", "repaidPrincipal", "interest",
                                     "repaidWithInterest"},
         {"store_loan_breakdown_detail"}},
    });
}

} // namespace

const QList<ProcSchema>& goodsReportSchemas() {
    static const QList<ProcSchema> schemas = declared();
    return schemas;
}
