// The wire of the customer procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

const QList<ProcSchema>& customerSchemas() {
    static const QList<ProcSchema> schemas = {
    };
    return schemas;
}
