// The wire of the board procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

namespace {

// The order search's row: every field of an order as the board and its alerts read it.
QStringList orderRowColumns() {
    QStringList c = {"orderNo",       "serviceKind",    "seqNo",          "dailySerial",    "status",
                     "goodsState",    "customerGroup",  "customerSerial", "customerTel1",   "customerTel2",
                     "customerName",  "customerKind",   "customerGrade",  "orderCount",     "orderHdCode",
                     "orderHdName",   "orderBrCode",    "orderBrName",    "agencyStCode",   "orderStName",
                     "representativeTel", "callCenterCode", "firstAcceptTime", "counsellorId", "acceptTime",
                     "acceptTime2",   "editorId",       "cancelTime",     "cancelReason",   "cancelMemo",
                     "dispatchTime",  "riderCode",      "riderName",      "remark"};
    for (int i = 1; i <= 8; ++i)
        c.append(QStringLiteral("start%1").arg(i));
    c += QStringList{"startX", "startY"};
    for (int i = 1; i <= 8; ++i)
        c.append(QStringLiteral("dest%1").arg(i));
    c += QStringList{"destX",           "destY",          "reserved",        "reserveTime",    "payKind",
                     "goodsAmount",     "serviceFee",     "deliveryFee",     "pickupTime",     "cashAmount",
                     "cardAmount",      "mileageAmount",  "lastUpdate",      "riderHdCode",    "riderBrCode",
                     "riderHdName",     "riderBrName",    "start9",          "dest9",          "perfHdCode",
                     "perfHdName",      "perfBrCode",     "perfBrName",      "perfStCode",     "perfStName",
                     "goodsSummary",    "completeTime",   "riderTel",        "autoCancelMinutes", "cookMinutes",
                     "riderMemo",       "multiCalls",     "storeTel1",       "storeTel2",      "riderStaffNo",
                     "riderPayKind",    "cardApproval",   "cardCompany",     "installment",    "storeConfirmed",
                     "editCount",       "partnerCode",    "riderHolds",      "creditAmount"};
    return c;
}

// The counts of one business day's orders by status, as the call-status panels show them.
QStringList callCountColumns() {
    return {"accepted", "dispatched", "pickedUp", "completed", "forced", "waiting", "reserved", "cancelled",
            "inquiries"};
}

ProcSchema orderSearch() {
    return {"SP_CSC_0201_V_20140124", 22,
    {"userLevel", "hdCode", "brCode", "userRecordCode", "serviceKinds", "statuses", "changeStamp", "searchKind",
     "searchText", "startDate", "endDate", "ownerId", "stCode", "userId", "selBrCode", "cardOnly", "selHdCode",
     "creditOnly"},
    orderRowColumns(),
    {"main_search"}};
}

ProcSchema orderGoods() {
    return {"SP_CSC_0211_V_20140321", 6,
    {"orderNo", "userStore"},
    {"stCode", "goodsCode", "barcode", "zeroFlag", "unitPrice", "quantity", "goodsName", "agencyValue", "sortWeight",
     "extraText", "taxed", "printed"},
    {"order_good_list", "order_goods_list_load"}};
}

} // namespace

const QList<ProcSchema>& boardSchemas() {
    static const QList<ProcSchema> schemas = {
        // The board's search: the orders of the conditions, or those changed since the stamp.
        orderSearch(),
        // The same search over earlier business days.
        orderSearch().as("SP_CSC_0201_V_20140124_2"),
        // A store marks that it saw an order in its alert window.
        {"SP_CSC_0216_MOD_ORDER_VIEW", 6, {"orderNo", "viewed"}, {}, {"order_view"}},
        // The branch call-status panel: a business day's orders per branch and service kind.
        {"SP_CSC_0801_V_20131007", 11,
         {"hdCode", "serviceKinds", "date", "nextDate", "pastFlag", "userLevel", "brCode"},
         QStringList{"serviceKind", "brCode", "brName"} + callCountColumns(),
         {"br_statistics_daily"}},
        // The store call-status panel: the same per store, with the stores' monthly and daily figures.
        {"SP_CSC_0802_V_20131226", 10,
         {"brCode", "serviceKinds", "date", "nextDate", "pastFlag", "storeUserId"},
         QStringList{"serviceKind", "stCode", "stName"} + callCountColumns() +
             QStringList{"monthMin", "monthMax", "monthActual", "dayLimit"},
         {"br_statistics_daily"}},
        // The status bar's cash and charge figures of the selection (or a store user's store).
        {"SP_CSC_0112_V_20131209", 8,
         {"userLevel", "hdCode", "brCode", "stCode"},
         {"unitCode", "unitName", "cash", "tel", "unitKind", "owner", "extraDelayMinutes", "surcharge"},
         {"charge_info", "store_cash"}},
        // An order's goods lines as the slips and the order window load them.
        orderGoods(),
        // The same over earlier business days.
        orderGoods().as("SP_CSC_0211_V_20140321_2"),
        // An order's card data ("S,": company and number) or its cash receipts ("K,": order
        // number, identification number, amount, customer type), column for column.
        {"SP_CSC_0225_GET_CARD_INFO", 7,
         {"orderNo", "approvalNo", "shape"},
         {"companyOrOrderNo", "cardOrIdNo", "amount", "customerType"},
         {"get_order_card_info", "cash_receipt_info"}},
    };
    return schemas;
}
