/*
 * Checks a query's column names against the procedure's schema before its rows are used, and
 * gathers the handler groups into one registry. A handler that reads through namedRows gets rows
 * only when the names agree; otherwise a WireNameError leaves the call.
 */
#include "demo/server/handler_registry.h"

void ProcContext::checkColumns(const QString& sql) const {
    const QStringList names = db.columnNames(sql);
    // The lists are compared in order, by exact name and length: a query giving "b, a" for a
    // schema of "a, b" throws, as does one column too many.
    if (names != schema().columns)
        throw WireNameError(schema().proc.toStdString() + ": the reply's columns (" +
                            names.join(QLatin1Char(',')).toStdString() + ") are not the schema's (" +
                            schema().columns.join(QLatin1Char(',')).toStdString() + ')');
}

// The check comes first, so a mismatch throws before the query is run for its rows, and even a
// result without rows has its names checked.
DbRows ProcContext::namedRows(const QString& sql, const QStringList& params) const {
    checkColumns(sql);
    return db.query(sql, params);
}

// The store-loan package (handlers/loan_handlers.cpp).
void registerLoanHandlers(HandlerRegistry& registry);
// The rider card and the rider ratings (handlers/rating_handlers.cpp).
void registerRatingHandlers(HandlerRegistry& registry);
// The goods of the order window (handlers/goods_handlers.cpp).
void registerGoodsHandlers(HandlerRegistry& registry);
// The goods editor (handlers/goods_editor_handlers.cpp).
void registerGoodsEditorHandlers(HandlerRegistry& registry);
// Declared here by hand, so a signature that drifts from the definition shows up only when the
// program is linked.
void registerGoodsMenuHandlers(HandlerRegistry& registry);
// The cash receipts of the card-accept envelope (handlers/cash_receipt_handlers.cpp).
void registerCashReceiptHandlers(HandlerRegistry& registry);

// A new group of handlers needs its call here, since this function fills the registry by nothing
// but these calls.
void registerAllHandlers(HandlerRegistry& registry) {
    registerSysHandlers(registry);
    registerLoginHandlers(registry);
    registerMasterHandlers(registry);
    registerMainHandlers(registry);
    registerMessageHandlers(registry);
    registerListFixtureHandlers(registry);
    registerUserHandlers(registry);
    registerRiderHandlers(registry);
    registerRiderEditorHandlers(registry);
    registerOrderHandlers(registry);
    registerRiderGroupHandlers(registry);
    registerOrgHandlers(registry);
    registerBranchEditorHandlers(registry);
    registerStoreEditorHandlers(registry);
    registerStatisticsHandlers(registry);
    registerSettlementHandlers(registry);
    registerLoanHandlers(registry);
    registerRiderCashHandlers(registry);
    registerRiderReportHandlers(registry);
    registerCustomerHandlers(registry);
    registerCallStatusHandlers(registry);
    registerRatingHandlers(registry);
    registerFeeHandlers(registry);
    registerFeeTableHandlers(registry);
    registerNumberHandlers(registry);
    registerSlipHandlers(registry);
    registerGoodsHandlers(registry);
    registerOrderSaveHandlers(registry);
    registerSmsMessageHandlers(registry);
    registerStoreSettingsHandlers(registry);
    registerSettingsHandlers(registry);
    registerSmsTemplateHandlers(registry);
    registerGoodsEditorHandlers(registry);
    registerGoodsMenuHandlers(registry);
    registerCashReceiptHandlers(registry);
}
