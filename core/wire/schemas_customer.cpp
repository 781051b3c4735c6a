// The wire of the customer procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

namespace {

// The eight fields of a stored address (province, district, dong, village, parcel number, road
// name, building number, place name) under a prefix.
QStringList addressParts(const QString& prefix) {
    QStringList names;
    for (const char* part : {"Province", "District", "Dong", "Village", "Parcel", "Road", "Building", "Place"})
        names.append(prefix + QLatin1String(part));
    return names;
}

// The customer editor's address: the eight parts, the detail text and the coordinates.
QStringList editorAddress() { return addressParts(QStringLiteral("addr")) << "addrDetail" << "x" << "y"; }

// A template page's rows as (switch, memo) pairs, named by their row number ("switch01", "memo01").
QStringList templatePairs(const QList<int>& rows) {
    QStringList names;
    for (int row : rows) {
        const QString n = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
        names << QStringLiteral("switch") + n << QStringLiteral("memo") + n;
    }
    return names;
}

const QList<int>& senderRows() {
    static const QList<int> values = {21, 22, 23, 24, 25, 26};
    return values;
}

// A branch's customer page carries row 06's send time after row 06 when read, after row 07 when written.
QStringList branchCustomerRead() {
    return templatePairs({1, 2, 3, 4, 5, 6}) << "sendTime06" << templatePairs({7});
}
QStringList branchCustomerWrite() { return templatePairs({1, 2, 3, 4, 5, 6, 7}) << "sendTime06"; }
QStringList storeCustomerPage() { return templatePairs({1, 2, 3, 4, 5, 7}); }

} // namespace

const QList<ProcSchema>& customerSchemas() {
    static const QList<ProcSchema> schemas = {
        // The customer of a telephone number for the order window and its popup (one row of one
        // column for a number nobody has); the board asks it for the SMS consent alone.
        {"SP_CSC_0602_V_20140205", 9, {"telephone", "hdCode", "brCode", "stCode", "lookupKind"},
         QStringList{"custName", "custKind", "grade", "custGroup", "stCode", "completedOrders", "cancelledOrders",
                     "mileage", "counsellorMemo", "secondMemo", "smsConsent", "sex", "ageBand", "custNo",
                     "riderMemo"}
             << addressParts(QStringLiteral("addr"))
             << QStringList{"addrDetail", "x", "y", "birthday", "joinedAt", "recommenderTel", "member", "memberId"},
         {"cust_info_telno_base", "cust_info_sms"}},
        // The order window popup's save of a new customer; its number in the reply.
        {"SP_CSC_0601_V_20130923_2", 20,
         {"hdCode", "brCode", "custName", "custKind", "grade", "userId", "mileage", "counsellorMemo", "telephone",
          "smsConsent", "sex", "ageBand", "serviceKind", "stCode", "telephoneAsEntered", "riderMemo"},
         {"custNo"},
         {"custom_info_saveNupdate"}},
        // The order window popup's save of a known customer; its number in the reply.
        {"SP_CSC_0603_V_20130923_2", 20,
         {"custNo", "hdCode", "brCode", "custGroup", "custName", "custKind", "grade", "counsellorMemo", "telephone",
          "smsConsent", "sex", "ageBand", "serviceKind", "stCode", "riderMemo", "userId"},
         {"custNo"},
         {"custom_info_saveNupdate"}},
        // The customer editor's register, with the address; the new number in the reply.
        {"SP_CSC_0601_V_20130923", 31,
         QStringList{"hdCode", "brCode", "custName", "custKind", "grade", "userId", "mileage", "counsellorMemo",
                     "telephone", "smsConsent", "sex", "ageBand", "userKind", "stCode", "spare14", "riderMemo"}
             << editorAddress(),
         {"custNo"},
         {"custom_info_saveNupdate2"}},
        // The customer editor's modify, with the address; the number in the reply.
        {"SP_CSC_0603_V_20130923", 31,
         QStringList{"custNo", "hdCode", "brCode", "custGroup", "custName", "custKind", "grade", "counsellorMemo",
                     "telephone", "smsConsent", "sex", "ageBand", "userKind", "stCode", "riderMemo", "userId"}
             << editorAddress(),
         {"custNo"},
         {"custom_info_saveNupdate2"}},
        // A customer's mileage ledger, latest first.
        {"SP_CSC_0605_GET_CUST_MILE_HIS", 6, {"custNo", "userKind"},
         {"ledgerNo", "custNo", "telephone", "moveKind", "amount", "balance", "orderNo", "memo", "movedAt"},
         {"cu_mile_info"}},
        // A mileage charge (or, negative, a deduction) from the popup; the balance after it.
        {"SP_CSC_0606_PUT_CUST_MILE_INFO", 14,
         {"custNo", "telephone", "spare02", "amount", "orderNo", "memo", "userId", "spare07", "hdCode", "brCode"},
         {"balance"},
         {"cu_mile_add"}},
        // The past orders of a customer, newest first.
        {"SP_CSC_0607_V_20130829", 7, {"custNo", "brCode", "stCode"},
         QStringList{"acceptedAt", "orderNo", "brCode", "brName", "statusName", "counsellor", "statusCode",
                     "riderName", "riderCode", "custNo", "custName", "custTel", "storeGroup", "stName",
                     "serviceKind", "cancelReason", "remark"}
             << addressParts(QStringLiteral("dest"))
             << QStringList{"destX", "destY", "totalAmount", "goodsAmount", "agencyFee", "serviceFee", "cashAmount",
                            "cardAmount", "payCode", "dailySerial", "startDetail", "destDetail", "seqNo"}
             << addressParts(QStringLiteral("start"))
             << QStringList{"startX", "startY", "riderNo", "goodsName", "completedAt"},
         {"cus_a01_history"}},
        // The customer search of the customer window and of the order window's customer list.
        {"SP_CSC_0610_V_20140327", 23,
         {"searchLevel", "hdCode", "brCode", "stCode", "userId", "searchKind", "searchText", "grade", "custKind",
          "useFrom", "useTo", "useCountFrom", "useCountTo", "dormantMonths", "joinedFrom", "joinedTo", "mileageFrom",
          "mileageTo", "userScope"},
         QStringList{"custNo", "orgCode", "orgName", "telephone", "custName", "lastUsed", "useCount", "joinedDate",
                     "mileage", "counsellorMemo", "riderMemo", "smsConsent", "custGroup", "custKind", "grade", "sex",
                     "ageBand"}
             << addressParts(QStringLiteral("addr")) << QStringList{"addrDetail", "x", "y"},
         {"store_custom_list", "quick_custom_search"}},
        // The recommendation SMS of the popup to the caller's number.
        {"SP_CSC_0611_PUT_CUST_INVITE", 10, {"senderTel", "spare01", "targets", "orgCode", "orgKind", "spare05"},
         {"done"},
         {"user_recommand_send"}},
        // The user's logout.
        {"SP_CSC_0107_PUT_LOGOUT_INFO", 5, {"userId"}, {}, {"log_out"}},
        // The change history of one order.
        {"SP_CSC_0215_GET_ORDER_HIS_LIST", 5, {"orderNo"},
         {"changedAt", "orderNo", "statusCode", "handler", "handlerUnit", "handlerTel", "changeText", "riderName",
          "riderNo", "terminal", "contact"},
         {"order_history_base", "order_history_work"}},
        // The server's date and time ("yyyy-mm-dd hh:mm:ss", Korea time).
        {"SP_SYS_0203_GET_SYSTEM_TIME", 5, {"userId"}, {"serverTime"}, {"get_syadate"}},
        // The messages to the user after the last one acknowledged, oldest first.
        {"SP_SYS_0207_V_20131219", 5, {"userId"},
         {"msgNo", "title", "writer", "postedAt", "content", "replyLink", "detailLink", "msgKind"},
         {"message_send"}},
        // The acknowledgement of the newest message shown.
        {"SP_SYS_0208_V_20131219", 6, {"msgNo", "userId"}, {}, {"message_certain"}},
        // One SMS request, sent now or at its reservation time ("yyyymmddhhnn").
        {"SP_SYS_0206_PUT_SMS_INFO", 13,
         {"spare00", "spare01", "reservation", "receiver", "sender", "message", "spare06", "storeFlag", "orgCode"},
         {},
         {"cust_sms_send"}},
        // A message to the rider of an order.
        {"SP_SYS_0212_PUT_CS_WK_BOARD", 8, {"riderCode", "orderNo", "title", "content"}, {}, {"work message send"}},
        // A branch's SMS templates: the customer page, then the branch page.
        {"SP_CSC_0904_GET_BR_SMS_CFG", 5, {"brCode"},
         QStringList{"brCode"} << branchCustomerRead() << templatePairs(senderRows()),
         {"cust_sms_br_cfg"}},
        // A store's SMS templates: the customer page, the store page and its two card alarms.
        {"SP_CSC_0902_GET_ST_SMS_CFG", 5, {"stCode"},
         QStringList{"stCode"} << storeCustomerPage() << templatePairs(senderRows())
                               << QStringList{"cardApproval", "cardCancel"},
         {"cust_sms_st_cfg"}},
        // A branch's customer page saved.
        {"SP_CSC_0903_PUT_BR_SMS_CFG", 20, QStringList{"brCode"} << branchCustomerWrite(), {"done"},
         {"put_cust_sms_br_cfg"}},
        // A store's customer page saved.
        {"SP_CSC_0901_PUT_ST_SMS_CFG", 17, QStringList{"stCode"} << storeCustomerPage(), {"done"},
         {"put_cust_sms_st_cfg"}},
        // A branch's own page saved.
        {"SP_CSC_0906_PUT_BR_SMS_CFG_BR", 17, QStringList{"brCode"} << templatePairs(senderRows()), {"done"},
         {"put_br_sms_br_cfg"}},
        // A store's own page saved.
        {"SP_CSC_0905_PUT_ST_SMS_CFG_ST", 17, QStringList{"stCode"} << templatePairs(senderRows()), {"done"},
         {"put_store_sms_st_cfg"}},
    };
    return schemas;
}
