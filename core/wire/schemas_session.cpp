// The wire of the session procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

const QList<ProcSchema>& sessionSchemas() {
    static const QList<ProcSchema> schemas = {
    };
    return schemas;
}
