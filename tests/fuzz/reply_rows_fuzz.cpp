// The readers of reply rows, each fed any rows: the request helper's page reading, the
// customer lookup, the past-order and customer lists, the loaded order and the save reply.
#include "core/link/request.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/order_save_plan.h"
#include "orders/reception/order_wire.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>

namespace {
// A procedure of four placeholders whose reply rows the page reading hands over as they come.
const ProcSchema kFuzzProc{QStringLiteral("SP_FUZZ"), 4, {}, {}, {}};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QStringList> rows = fuzzRows(data, size);
    Rows replyRows;
    for (const QStringList& row : rows) {
        replyRows.append(row);
        readCustomerRow(WireRow(procSchema(u"SP_CSC_0602_V_20140205"), row));
        mileageHistoryRecord(WireRow(procSchema(u"SP_CSC_0605_GET_CUST_MILE_HIS"), row), 0);
        const QStringList past = pastOrderRecord(WireRow(procSchema(u"SP_CSC_0607_V_20130829"), row));
        pastOrderArrival(past);
        pastOrderDeparture(past);
        customerListAddress(customerListRecord(WireRow(procSchema(u"SP_CSC_0610_V_20140327"), row)));
        readLoadedOrder(row);
    }
    readSaveReply(WireRows(procSchema(kNewOrderProc), replyRows));
    const QString page = QString::fromUtf8(fuzzBytes(data, size));
    readSaveReplyPage(page);
    const ProcResult result = ReadPages({page, page}, ProcCall(kFuzzProc));
    if (result.ok && result.malformed)
        std::abort();
    return 0;
}
