// The wire of the admin procedures: each call's values in the order they go, each reply's columns.
#include "core/wire/schema_areas.h"

const QList<ProcSchema>& adminSchemas() {
    static const QList<ProcSchema> schemas = {
    };
    return schemas;
}
