// The spreadsheet reader of the bulk SMS wizard over workbooks written at test time by an
// independent writer (xlwt) and by the program's own BIFF8 writer.
#include "core/grid/xls_workbook.h"
#include "customers/spreadsheet_reader.h"
#include "tests/customers/xlwt_workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SpreadsheetReader : public ::testing::Test {
protected:
    void SetUp() override { setSpreadsheetReaderProgram(QStringLiteral(VELMOR_XLS_ROWS_PATH)); }
    void TearDown() override { setSpreadsheetReaderProgram(QString()); }
    QString path(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }
    QString writeWithXlwt(const char* name, const char* rowsJson) const {
        writeXlwtWorkbook(path(name), rowsJson);
        return path(name);
    }

    QTemporaryDir dir_;
};

TEST_F(SpreadsheetReader, CellsReadAsTheSheetShowsThemInGeneralFormat) {
    const QString file = writeWithXlwt(
        "cells.xls", R"([["010-1234-5678", 1098765432, 3.5, {"date": "2026-03-15"}],
                         ["김민준", 12, null, 0.1],
                         [1, -2.25, 12345678901234, 0.333333333333]])");
    int progressed = 0;
    const SpreadsheetTable table = readSpreadsheet(file, 3, [&](int row, int rows) {
        progressed = row;
        EXPECT_EQ(rows, 3);
    });
    ASSERT_EQ(table.failure, SpreadsheetFailure::None);
    EXPECT_EQ(table.columns, 4);
    EXPECT_EQ(progressed, 3);
    // The reader does not know which column holds telephones: a number reads as the sheet shows
    // it, marked as a number cell.
    const QList<QStringList> expected = {{"010-1234-5678", "1098765432", "3.5"},
                                         {"김민준", "12", ""},
                                         {"1", "-2.25", "12345678901234"}};
    EXPECT_EQ(table.rows, expected);
    const QList<QList<bool>> numbers = {{false, true, true}, {false, true, false}, {true, true, true}};
    EXPECT_EQ(table.numberCells, numbers);
    EXPECT_EQ(readSpreadsheet(file, 4).rows.at(0).at(3), QStringLiteral("2026-03-15"));
    EXPECT_EQ(readSpreadsheet(file, 4).rows.at(2).at(3), QStringLiteral("0.333333333"));
}

TEST_F(SpreadsheetReader, TheProgramsOwnWorkbooksReadBack) {
    XlsWorkbook book;
    XlsSheet& sheet = book.addSheet(QStringLiteral("목록"));
    sheet.setText(0, 0, QStringLiteral("02-555-0100"));
    sheet.setNumber(0, 1, 1098765432);
    sheet.setText(1, 0, QStringLiteral("이서연"));
    sheet.setNumber(1, 1, 1.5e-3);
    book.save(path("own.xls"));
    const SpreadsheetTable table = readSpreadsheet(path("own.xls"), 3);
    ASSERT_EQ(table.failure, SpreadsheetFailure::None);
    EXPECT_EQ(table.rows, (QList<QStringList>{{"02-555-0100", "1098765432"}, {"이서연", "0.0015"}}));
    EXPECT_EQ(table.numberCells, (QList<QList<bool>>{{false, true}, {false, true}}));
}

TEST_F(SpreadsheetReader, OneColumnSheetHasOneColumn) {
    const SpreadsheetTable table = readSpreadsheet(writeWithXlwt("one.xls", R"([["01012345678"], ["01087654321"]])"), 3);
    ASSERT_EQ(table.failure, SpreadsheetFailure::None);
    EXPECT_EQ(table.columns, 1);
    EXPECT_EQ(table.rows, (QList<QStringList>{{"01012345678"}, {"01087654321"}}));
}

TEST_F(SpreadsheetReader, MissingFilesAndOtherFormatsFail) {
    EXPECT_EQ(readSpreadsheet(path("none.xls"), 3).failure, SpreadsheetFailure::Missing);
    // A newer workbook (a zip) under the old name.
    QFile zip(path("new.xls"));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(600, 'x'));
    zip.close();
    const SpreadsheetTable table = readSpreadsheet(path("new.xls"), 3);
    EXPECT_EQ(table.failure, SpreadsheetFailure::NotWorkbook);
    EXPECT_TRUE(table.rows.isEmpty());
}

TEST(GeneralNumberText, ElevenCharactersWithoutTrailingZeros) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {1012345678, "1012345678"}, {3.5, "3.5"}, {-0.5, "-0.5"}, {1.0 / 3, "0.333333333"},
        {123456.789012345, "123456.789"}, {2.0 / 3, "0.666666667"}, {1e-12, "1E-12"}, {123456789012.5, "1.23457E+11"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(generalNumberText(value), QString::fromLatin1(text)) << value;
}

// A telephone number kept as a number lost its leading 0: nine or ten digits, or eight that
// begin with the Seoul area's 2. Eight digits that begin otherwise are a number such as 1588-0000.
TEST(TelephoneOfNumberCell, TelephoneNumbersKeptAsNumbersGetTheirLeadingZeroBack) {
    const std::pair<double, const char*> cases[] = {
        {1012345678, "01012345678"}, {255501000, "0255501000"}, {99999999, "99999999"},
        {25550100, "025550100"}, {20000000, "020000000"}, {15880000, "15880000"}, {30000000, "30000000"},
        {10123456789, "10123456789"}, {1.5, "1.5"}, {-1012345678, "-1012345678"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(telephoneOfNumberCell(generalNumberText(value)), QString::fromLatin1(text)) << value;
}

} // namespace
