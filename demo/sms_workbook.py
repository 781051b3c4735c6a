#!/usr/bin/python3
"""Writes an Excel 97-2003 workbook (.xls) of SMS recipients with xlwt.

  sms_workbook.py OUT            the demo workbook of the bulk SMS tab
  sms_workbook.py OUT ROWS_JSON  the rows given: a list of rows, each a list of cells;
                                 a string is a text cell, a number a number cell,
                                 {"date": "YYYY-MM-DD"} a date cell, null an empty cell

The demo rows mix what a customer list exported from another program holds: numbers typed
with dashes and blanks, a land line, a number saved as a number cell (its leading zero lost),
repeated numbers, and two numbers of the demo refusal list.
"""
import datetime
import json
import sys

import xlwt

DEMO_ROWS = [
    ["02-555-0100", "010-3010-0001", "김민준"],
    ["02-555-0100", "010 3010 0002", "이서연"],
    ["02-555-0100", "02-3456-7890", "박지호"],
    ["02-555-0100", 1030100004, "최하은"],
    ["02-555-0100", "010-3010-0005", "정우진"],
    ["02-555-0100", "010-3010-0005", "정우진"],
    ["02-555-0100", "010-9999-0001", "강지민"],
    ["02-555-0100", "010-9999-0002", None],
    ["031-777-0200", "010-3010-0006", "조수아"],
    ["031-777-0200", "01030100007", "윤도윤"],
]


def cell_value(value, date_style):
    if isinstance(value, dict) and "date" in value:
        return datetime.datetime.strptime(value["date"], "%Y-%m-%d"), date_style
    return value, None


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    rows = json.loads(sys.argv[2]) if len(sys.argv) == 3 else DEMO_ROWS
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("수신자")
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is None:
                continue
            value, style = cell_value(value, date_style)
            if style is None:
                sheet.write(r, c, value)
            else:
                sheet.write(r, c, value, style)
    book.save(sys.argv[1])


if __name__ == "__main__":
    main()
