#pragma once
// A row of the order change history as the history grids show it: the change time as month,
// day and time, the status code, the handler and his unit and number, the change, the rider's
// name and number, the terminal and the contact number (numbers formatted).
#include "core/wire/wire_row.h"

#include <QStringList>

// The history reply's row read by name: changedAt ("yyyy-mm-dd hh:mm:ss"), status, handlerName,
// handlerUnit, handlerTel, changeText, riderName, riderNo, terminalNo, contactTel.
QStringList orderHistoryDisplay(const WireRow& row);
// The same row read by place, for a caller whose reply is not yet read through its schema.
QStringList orderHistoryDisplay(const QStringList& row);
