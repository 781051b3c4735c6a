// The wire of the goods and report procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

const QList<ProcSchema>& goodsReportSchemas() {
    static const QList<ProcSchema> schemas = {
    };
    return schemas;
}
