#pragma once
// A row of the order change history as the history grids show it: the change time as month,
// day and time, the status code, the handler and his unit and number, the change, the rider's
// name and number, the terminal and the contact number (numbers formatted).
#include "core/wire/wire_row.h"

#include <QStringList>

QStringList orderHistoryDisplay(const WireRow& row);
