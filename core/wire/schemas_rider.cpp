// The wire of the rider procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

const QList<ProcSchema>& riderSchemas() {
    static const QList<ProcSchema> schemas = {
        // A rider's record and day for the rider card.
        {"SP_CSC_0406_GET_WK_INFO", 5, {"riderCode"},
         {"hdName", "brName", "brTel", "riderName", "handset", "mobile", "joinDate", "cash", "depositsToday",
          "state", "lockMinutes", "simultaneousDispatches", "completedToday", "dispatchedToday", "staffNo"},
         {"work_get_info"}},
    };
    return schemas;
}
