#pragma once
// A call whose values a test lists in the order its procedure's schema declares them: each is
// set to the input of its place, so a list of the wrong length fails instead of going out short.
#include "core/link/request.h"

#include <QString>
#include <QStringList>

#include <string>

inline ProcCall callInSchemaOrder(const QString& proc, const QStringList& values) {
    ProcCall call(proc);
    const QStringList& inputs = call.schema()->inputs;
    if (values.size() != inputs.size())
        throw WireNameError(proc.toStdString() + " takes " + std::to_string(inputs.size()) + " values; the test gave " +
                            std::to_string(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        call.set(inputs.at(i), values.at(i));
    return call;
}

// A call with every value empty, for a test that sets only the few its case is about.
inline ProcCall callWithEmptyValues(const QString& proc) {
    ProcCall call(proc);
    for (const QString& input : call.schema()->inputs)
        call.set(input, QString());
    return call;
}
