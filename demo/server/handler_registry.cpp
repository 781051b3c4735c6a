#include "demo/server/handler_registry.h"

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
    registerRiderCashHandlers(registry);
    registerRiderReportHandlers(registry);
    registerCustomerHandlers(registry);
    registerCallStatusHandlers(registry);
}
