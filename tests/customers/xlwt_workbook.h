#pragma once
// Workbooks written at test time by an independent writer: demo/sms_workbook.py with Debian's
// python3-xlwt. Rows as JSON: strings are text cells, numbers number cells, {"date": ...}
// date cells, null empty cells.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

inline void writeXlwtWorkbook(const QString& path, const char* rowsJson) {
    QProcess writer;
    writer.start(QStringLiteral(VELMOR_PYTHON3),
                 {QStringLiteral(VELMOR_SMS_WORKBOOK), path, QString::fromUtf8(rowsJson)});
    ASSERT_TRUE(writer.waitForFinished(30000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
}
