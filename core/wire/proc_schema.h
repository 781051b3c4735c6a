#pragma once
// What one stored procedure carries on the wire, by name: the values a call sends in the order
// it sends them, and the fields of its reply rows by column number. The client builds its calls
// and reads its replies through these, and the demo server reads the calls and writes the
// replies through the same ones, so neither end counts positions and both agree by name.
#include <QList>
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <stdexcept>

// A value or column the schema does not name, or a procedure without a schema: a fault of the
// code that asked, never a silent empty string.
struct WireNameError : std::logic_error {
    using std::logic_error::logic_error;
};

struct ProcSchema {
    QString proc;            // the procedure's name as the call text writes it
    int placeholders = 0;    // the "?" count of the call text
    QStringList inputs;      // the Value fields, in the order they go on the wire
    QStringList columns;     // a reply row's fields; a name's place is its column number
    QStringList dumps;       // the debug dump names its callers write

    // The place of a named input or column; WireNameError when the schema does not name it.
    int input(QAnyStringView name) const;
    int column(QAnyStringView name) const;
    bool hasInput(QAnyStringView name) const;
    bool hasColumn(QAnyStringView name) const;

    // The same schema under another procedure name (a procedure with a past-days twin).
    ProcSchema as(const QString& otherProc) const {
        ProcSchema s = *this;
        s.proc = otherProc;
        return s;
    }
};

// The schema of a procedure, its name matched in any case; WireNameError when there is none.
const ProcSchema& procSchema(QAnyStringView proc);
const ProcSchema* findProcSchema(QAnyStringView proc);
// Every schema, each once, by procedure name.
QList<const ProcSchema*> allProcSchemas();
