#pragma once
// Reads a workbook with FreeXL, inside the short-lived reader program only: a crafted file
// can break the library, and then it breaks that program, never the client.
#include "customers/spreadsheet_reader.h"

SpreadsheetTable readWorkbookRows(const QString& path, int maxColumns,
                                  const std::function<void(int row, int rows)>& progress = {});
