#pragma once
// The loaded order row in tests: where a column of the load's reply lies, by its name, to build
// a row as the server sends it.
#include "orders/reception/order_wire.h"

inline int loadedPlace(QAnyStringView name) {
    return procSchema(kOrderLoadProc).column(name);
}
inline int loadedColumnCount() {
    return int(procSchema(kOrderLoadProc).columns.size());
}
