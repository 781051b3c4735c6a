#pragma once
// The rider record as the rider search answers it: one rider a reply row, its columns named by
// the search's wire schema. The rider list keeps the whole record in hidden grid columns from
// kRiderRecordBase on, and the windows opened from the list (editor, top-up, rating, SMS) read
// it there by name.
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>
#include <optional>

constexpr int kRiderRecordColumns = 63;   // the search schema's column count
// Grid column of record column 0; the editor, the SMS dialog and the tests read by it.
constexpr int kRiderRecordBase = 28;
// Tick, 27 shown columns, the record, and one last column that nothing fills.
constexpr int kRiderListColumns = 92;

// The rider search's schema, whose reply rows are the records.
const ProcSchema& riderRecordSchema();
// The place of the named column in a record (WireNameError for a name the search lacks); the
// grid column is kRiderRecordBase more.
inline int riderRecordColumn(QAnyStringView name) { return riderRecordSchema().column(name); }

// The list's 27 shown values (순번 to 이미지여부) of a record; nothing for a row shorter
// than a whole record.
std::optional<QStringList> riderListValues(const WireRow& record, int sequence);

// Statuses the list paints light red.
bool riderStopped(const QString& statusText);

// A text read as a number the way the list's number columns read it: 0 when it is none.
double riderNumber(const QString& text);
