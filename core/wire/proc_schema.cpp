/*
 * Gathers the schemas of all areas into one index and answers lookups by procedure, value and
 * column name. The index is built at the first lookup and does not change afterwards; it holds
 * pointers to the areas' own schemas, so those lists must stay alive and unaltered. Unknown names
 * throw WireNameError, except in findProcSchema and the has functions, which let a caller ask
 * first.
 */
#include "core/wire/proc_schema.h"

#include "core/wire/schema_areas.h"

#include <QHash>
#include <algorithm>

namespace {

struct SchemaIndex {
    QHash<QString, const ProcSchema*> byName;
    QList<const ProcSchema*> all;

    SchemaIndex() {
        for (const QList<ProcSchema>* area : {&sessionSchemas(), &boardSchemas(), &receptionSchemas(),
                                              &customerSchemas(),
                                              &riderSchemas(), &adminSchemas(), &goodsReportSchemas()}) {
            for (const ProcSchema& s : *area) {
                // Upper case makes the lookup ignore case, so two names differing only in case
                // count as a duplicate too.
                const QString key = s.proc.toUpper();
                // Two declarations of one procedure would let its two ends read different ones.
                if (byName.contains(key))
                    throw WireNameError("procedure declared twice: " + key.toStdString());
                byName.insert(key, &s);
                all.append(&s);
            }
        }
        // Sorting makes the full list independent of the order in which the areas are gathered.
        std::sort(all.begin(), all.end(), [](const ProcSchema* a, const ProcSchema* b) { return a->proc < b->proc; });
    }
};

const SchemaIndex& index() {
    // If a duplicate makes the constructor throw, nothing is kept, and the next lookup builds and
    // throws again.
    static const SchemaIndex built;
    return built;
}

// Compares with regard to case, unlike procedure names, and returns the first match, so a name
// repeated in one list would hide its later place.
qsizetype find(const QStringList& names, QAnyStringView name) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (QAnyStringView::equal(name, names.at(i)))
            return i;
    return -1;
}

int placeOf(const QStringList& names, QAnyStringView name, const ProcSchema& s, const char* what) {
    const qsizetype at = find(names, name);
    if (at < 0)
        throw WireNameError(s.proc.toStdString() + " names no " + what + " \"" + name.toString().toStdString() + '"');
    return int(at);
}

} // namespace

bool ProcSchema::hasInput(QAnyStringView name) const { return find(inputs, name) >= 0; }

bool ProcSchema::hasColumn(QAnyStringView name) const { return find(columns, name) >= 0; }

// Places count from 0 and differ between similar procedures: "memo" is input 13 of
// SP_CSC_0501_PUT_USR_INFO but 12 of SP_CSC_0502_MOD_USR_INFO.
int ProcSchema::input(QAnyStringView name) const { return placeOf(inputs, name, *this, "input"); }

int ProcSchema::column(QAnyStringView name) const { return placeOf(columns, name, *this, "column"); }

// An unknown procedure gives null, the hash's default for a missing key.
const ProcSchema* findProcSchema(QAnyStringView proc) { return index().byName.value(proc.toString().toUpper()); }

const ProcSchema& procSchema(QAnyStringView proc) {
    if (const ProcSchema* s = findProcSchema(proc))
        return *s;
    throw WireNameError("no schema for procedure " + proc.toString().toStdString());
}

QList<const ProcSchema*> allProcSchemas() { return index().all; }
