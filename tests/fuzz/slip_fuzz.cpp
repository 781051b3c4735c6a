// A slip built from any goods reply and any order texts: the run holds no control byte
// besides the builder's own commands, so nothing in a reply can cut, reset or open the drawer.
#include "core/wire/wire_row.h"
#include "devices/slip_builder.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QStringList> rows = fuzzRows(data, size);
    slip::GoodsList goods;
    slip::addGoodsRows(goods, WireRows(procSchema(u"SP_CSC_0211_V_20140321"), rows));
    const QStringList first = rows.value(0);
    slip::addFeeEntries(goods, first.value(0).toLongLong(), first.value(1).toLongLong());
    slip::OrderValues order;
    order.status = first.value(2);
    order.notes = first.value(3);
    order.customerTel = first.value(4);
    order.destination = first.value(5);
    order.start = first.value(6);
    order.storeName = first.value(7);
    order.cash = first.value(8);
    order.card = first.value(9);
    order.cardNumber = slip::maskCardNumber(first.value(10));
    order.printedAt = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
    for (const QByteArray& chunk : slip::printRun(order, goods, {true, true, true, false})) {
        // Text lines end with LF; commands are ESC sequences of the builder's own.
        if (chunk.startsWith('\x1B'))
            continue;
        for (qsizetype i = 0; i + 1 < chunk.size(); ++i)
            if (uint8_t(chunk.at(i)) < 0x20)
                std::abort();
    }
    return 0;
}
