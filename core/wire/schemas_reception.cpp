// The wire of the order reception procedures: each call's values in the order they go, each
// reply's columns.
#include "core/wire/schema_areas.h"

namespace {

// An address as one order carries it: the eight fields the window keeps (province, district,
// dong, village, parcel number, road name, building number, place name), then the point.
QStringList addressNames(const QString& prefix) {
    QStringList names;
    for (const char* field : {"Province", "District", "Dong", "Village", "Parcel", "Road", "Building",
                              "Place", "X", "Y"})
        names.append(prefix + QLatin1String(field));
    return names;
}

// The new order's 63 values; the two addresses are ten fields each.
ProcSchema newOrderSchema() {
    const QStringList inputs =
        QStringList{"serviceKind", "link", "multiStoreSeq", "deliveryMark", "custNo", "custTel", "custTel2",
                    "custName", "custKind", "custGrade", "spare11", "hdCode", "hdName", "brCode", "brName",
                    "stCode", "stName", "repTel", "callCenterCode", "userId", "memo"} +
        addressNames(QStringLiteral("start")) + addressNames(QStringLiteral("dest")) +
        QStringList{"reservation", "reservationTime", "payKind", "goodsAmount", "serviceFee", "deliveryFee",
                    "reservationShowTime", "spare31", "spare32", "spare33", "spare34", "cash", "card",
                    "mileage", "startDetail", "destDetail", "groupHdCode", "groupHdName", "groupBrCode",
                    "groupBrName", "groupStCode", "groupStName", "goodsSummary", "autoCancelMinutes",
                    "cookMinutes", "riderMemo", "orderCount", "status", "custMemo", "storeTel", "storeField",
                    "startMemo", "agencyFeePay", "feeFlag", "goodsSurcharge", "distance", "credit",
                    "smsConsent", "sex", "ageBand"};
    return {"SP_CSC_0203_V_20140124", 85, inputs, {"orderNo", "link"}, {"get_order_no"}};
}

// The update's 48 values: the order as loaded (number, kind, status), then the new order's
// values it carries again; the two addresses are ten fields each.
ProcSchema updateOrderSchema() {
    const QStringList inputs =
        QStringList{"orderNo", "serviceKind", "status", "userId", "memo"} +
        addressNames(QStringLiteral("start")) + addressNames(QStringLiteral("dest")) +
        QStringList{"reservation", "reservationTime", "payKind", "goodsAmount", "serviceFee", "deliveryFee",
                    "acceptTime", "cash", "card", "mileage", "startDetail", "destDetail", "goodsSummary",
                    "autoCancelMinutes", "cookMinutes", "riderMemo", "orderCount", "storeTel", "storeField",
                    "startMemo", "agencyFeePay", "feeFlag", "goodsSurcharge", "deliveryMark", "custNo",
                    "custTel", "custTel2", "custName", "custKind", "custGrade", "spare38", "custMemo",
                    "hdCode", "brCode", "stCode", "repTel", "distance", "credit", "smsConsent", "sex",
                    "ageBand"};
    return {"SP_CSC_0206_V_20140124", 70, inputs, {"orderNo"}, {"get_order_no"}};
}

// The row of an order loaded for editing: the window keeps all of it with the order.
ProcSchema orderLoadSchema() {
    const QStringList columns =
        QStringList{"serviceKind", "seqNo", "dailySerial", "status", "ownDeliveryStatus", "custGroup",
                    "custNo", "custTel", "custTel2", "custName", "custKind", "custGrade", "custOrderCount",
                    "hdCode", "hdName", "brCode", "brName", "stCode", "stName", "repTel", "callCenterCode",
                    "firstAcceptTime", "counsellor", "acceptTime", "acceptTime2", "modifier", "cancelTime",
                    "cancelReason", "cancelMemo", "dispatchTime", "riderCode", "riderName", "memo"} +
        addressNames(QStringLiteral("start")) + addressNames(QStringLiteral("dest")) +
        QStringList{"reservation", "reservationTime", "payKind", "goodsAmount", "serviceFee", "deliveryFee",
                    "pickupTime", "cash", "card", "mileage", "lastUpdate", "riderHdCode", "riderBrCode",
                    "riderHdName", "riderBrName", "spare68", "spare69", "groupHdCode", "groupHdName",
                    "groupBrCode", "groupBrName", "groupStCode", "groupStName", "startDetail", "destDetail",
                    "riderTel", "autoCancelMinutes", "cookMinutes", "riderMemo", "orderCount", "storeTel",
                    "passedOnRepTel", "startMemo", "agencyFeePay", "cardApproval", "feeFlag",
                    "goodsSurcharge", "credit",
                    // The customer popup's fields the order was saved with: an edit sends them
                    // back as they were, not as the customer's record reads now.
                    "custMemo", "smsConsent", "sex", "ageBand"};
    return {"SP_CSC_0207_V_20140123", 8, {"orderNo", "status", "userId", "mode"}, columns,
            {"ConfSlip_Select_New"}};
}

// A number list of a branch or a store: the number, its kind, when it was added, (unused), the
// use flag, the 050 number it connects, the memo and the row's key.
const QStringList& telListColumns() {
    static const QStringList values = {"tel", "telKind", "regDate", "spare03", "useYn", "tel050", "memo",
                                         "telKey"};
    return values;
}

} // namespace

const QList<ProcSchema>& receptionSchemas() {
    static const QList<ProcSchema> schemas = {
        // A new order of a save; the reply names the stored order and the link the next order sends.
        newOrderSchema(),
        // The update of an order loaded for editing, under its edit lock.
        updateOrderSchema(),
        // An order's goods are emptied before an update sends them again.
        {"SP_CSC_0212_MOD_ORDER_GOODS", 5, {"orderNo"}, {}, {"order_goods_delete"}},
        // One goods line of a saved order.
        {"SP_CSC_0205_PUT_ORDER_GOODS", 16,
         {"orderNo", "stCode", "goodsCode", "barcode", "zeroFlag", "unitPrice", "quantity", "goodsName",
          "goodsField16", "sortWeight", "goodsText18", "goodsFlag21"},
         {},
         {"order_goods_one"}},
        // The order to edit (mode "1" takes the edit lock) or to copy (mode "3"); today's orders.
        orderLoadSchema(),
        // The same for an order of an earlier business day.
        orderLoadSchema().as("SP_CSC_0207_V_20140123_2"),
        // The window's exit gives the edit lock back (mode "2").
        {"SP_CSC_0202_PUT_ORDER_LOCK", 8, {"orderNo", "status", "userId", "mode"}, {},
         {"ConfSlip_Select_New"}},
        // An accepted order passed on to delivery agency ("4") or taken back to order agency ("1").
        {"SP_CSC_0217_V_20130927", 8, {"orderNo", "serviceKind", "userId", "status"}, {},
         {"order_status_change"}},

        // The delivery-agency fee of a store by distance, with the store's minutes.
        {"SP_CSC_0220_V_20131205", 8, {"stCode", "distance", "dong", "place"},
         {"fee", "surcharged", "cookMinutes", "delayMinutes", "autoCancelMinutes"},
         {"st_dis_delivery_charge"}},
        // The quick-service fee of a branch by distance; the third value goes empty.
        {"SP_CSC_0221_GET_BR_CHARGE_INFO", 7, {"brCode", "distance", "dong"}, {"fee", "surcharged"},
         {"st_dis_quick_charge"}},
        // The service charge of an order-agency order: "total,store," for each store of its goods.
        {"SP_CSC_0357_V_20140127", 5, {"storeTotals"}, {"serviceCharge"}, {"store_service_charge"}},
        // The service-fee support of one store for its goods total: "store,total,".
        {"SP_CSC_0375_GET_ST_SRV_SUPP", 5, {"storeTotal"}, {"support"}, {"store_supply"}},
        // The neighbourhoods a store delivers to.
        {"SP_CSC_0322_GET_ST_AREA_LIST", 5, {"stCode"}, {"dong", "district", "province"},
         {"ST_AREA_LIST", "ST_AREA_OKDong_LIST"}},
        // A neighbourhood added to a store's.
        {"SP_CSC_0323_V_20131030", 8, {"stCode", "dong", "district", "province"}, {"dong"},
         {"st_OkDong_Insert"}},
        // A neighbourhood taken from a store's.
        {"SP_CSC_0330_V_20131030", 8, {"stCode", "dong", "district", "province"}, {"dong"},
         {"st_OkDong_Delete"}},
        // A branch's errands and their charges.
        {"SP_CSC_0369_GET_BR_SRV_CHARGE", 5, {"brCode"},
         {"errandName", "description", "charge", "errandCode"}, {"branch_service_list"}},

        // A branch's representative numbers.
        {"SP_CSC_0309_GET_BR_TEL_LIST", 5, {"brCode"}, telListColumns(), {"br_tel_list"}},
        // A number added to a branch; the reply is its key.
        {"SP_CSC_0307_PUT_BR_TEL_INFO", 10, {"brCode", "tel", "telKind", "userId", "tel050", "memo"},
         {"telKey"}, {"br_tel_change"}},
        // A branch's number changed, or deleted as a change to use flag "N".
        {"SP_CSC_0308_MOD_BR_TEL_INFO", 11, {"brCode", "tel", "telKind", "useYn", "tel050", "memo", "telKey"},
         {"telKey"}, {"br_tel_change"}},
        // A store's representative numbers and the connection numbers of its 050 number.
        {"SP_CSC_0318_GET_ST_TEL_LIST", 5, {"stCode"}, telListColumns(), {"st_tel_list"}},
        // A number added to a store; the reply is its key.
        {"SP_CSC_0316_PUT_ST_TEL_INFO", 10, {"stCode", "tel", "telKind", "userId", "tel050", "memo"},
         {"telKey"}, {"st_tel_change"}},
        // A store's number changed, or deleted as a change to use flag "N".
        {"SP_CSC_0317_MOD_ST_TEL_INFO", 11, {"stCode", "tel", "telKind", "useYn", "tel050", "memo", "telKey"},
         {"telKey"}, {"st_tel_change"}},
        // The 050 numbers no store holds yet, those holding the search text.
        {"SP_CSC_0336_GET_050_LIST", 5, {"searchText"}, {"tel050"}, {"050_nouse_list"}},
    };
    return schemas;
}
