/*
 * Writes compound files and workbooks, reads them back through a separate reader process and
 * compares the result with what was put in. The compound file test checks size, hash and a header
 * field for streams of chosen lengths. The workbook tests share a fixture that saves, reads and
 * fails on any reported fault, and they check cells against a list of expected values. A last test
 * needs no reader and covers the exceptions for bad positions and paths.
 */
#include "core/grid/compound_file.h"
#include "core/grid/xls_workbook.h"
#include "tests/core/xls_reader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A linear congruential sequence from a fixed seed, so each run writes the same bytes and a
// shorter stream is a prefix of a longer one. The top byte is taken because the low bits of such a
// sequence repeat after a short period.
QByteArray patternBytes(qint64 size) {
    QByteArray b(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& ch : b) {
        x = x * 1103515245u + 12345u;
        ch = char(x >> 24);
    }
    return b;
}

// Reads a little-endian 32-bit value from the file's first 512 bytes; offset + 4 must stay within
// them. A file that cannot be opened gives 0xFFFFFFFF, which matches no expected count.
quint32 headerField(const QString& path, int offset) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0xFFFFFFFF;
    const QByteArray head = f.read(512);
    return qFromLittleEndian<quint32>(head.constData() + offset);
}

// Where the compound file header keeps its number of DIFAT sectors.
constexpr int kDifatCountOffset = 0x48;

// A stream length in bytes and the DIFAT sector count the header must then show.
struct StreamCase {
    qint64 size;
    quint32 difatSectors;
};

// Sizes at the edges: the mini stream cutoff (short streams are padded to it), the last
// stream whose FAT the header's 109 entries list, and the last one a single DIFAT sector serves.
TEST(CompoundFile, StreamsOfEverySizeReadBackWhole) {
    // The large sizes follow from 512-byte sectors with 128 FAT entries each. 109 FAT sectors map
    // 109 * 128 = 13952 sectors; less the 109 themselves and one directory sector, 13842 are left
    // for the stream. One DIFAT sector adds 127 FAT sectors: 236 * 128 = 30208, less 236, the
    // directory and the DIFAT sector, is 29970. One byte more needs another DIFAT sector.
    const StreamCase cases[] = {{0, 0},           {100, 0},
                                {4096, 0},        {4097, 0},
                                {13842 * 512, 0}, {13842 * 512 + 1, 1},
                                {29970 * 512, 1}, {29970 * 512 + 1, 2}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stream.cfb"));
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray stream = patternBytes(c.size);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(writeCompoundFile(f, QStringLiteral("Workbook"), stream));
        // Closing flushes the buffered bytes; the reader is another process and sees just what has
        // reached the file.
        f.close();

        const QJsonObject r = readCompoundStream(path, QStringLiteral("Workbook"));
        EXPECT_EQ(readFaults(r), QString());
        // The expected content includes the padding: with a cutoff of 4096, 100 bytes gain 3996
        // zeros and an empty stream becomes 4096 zeros. From 4096 bytes on, qMax gives 0 and
        // nothing is added.
        const QByteArray padded =
            stream + QByteArray(qMax<qint64>(0, kCompoundMiniStreamCutoff - c.size), '\0');
        EXPECT_EQ(r.value(QStringLiteral("size")).toInteger(), padded.size());
        EXPECT_EQ(r.value(QStringLiteral("sha256")).toString(),
                  QString::fromLatin1(QCryptographicHash::hash(padded, QCryptographicHash::Sha256).toHex()));
        // A matching hash does not show how the FAT was listed, so the header's count is checked
        // as well.
        EXPECT_EQ(headerField(path, kDifatCountOffset), c.difatSectors);
    }
}

// What a test expects in one cell.
struct Expected {
    // Sheet, row and column count from 0, as the indexes of the reading's nested arrays do.
    int sheet;
    int row;
    int column;
    // One of the kXlrd types; for kXlrdNumber the number is compared and the text ignored, for
    // other types the reverse.
    int type;
    QString text;
    double number;
};

// A cell is a [type, value] pair nested under sheet, row and column. An index outside the reading
// gives an empty array, which expectCells sees as type -1, so a lost cell counts as a mismatch.
QJsonArray cellAt(const QJsonObject& reading, const Expected& e) {
    return reading[QStringLiteral("sheets")][e.sheet][QStringLiteral("cells")][e.row][e.column].toArray();
}

void expectCells(const QJsonObject& reading, const std::vector<Expected>& expected) {
    int wrong = 0;
    for (const Expected& e : expected) {
        const QJsonArray cell = cellAt(reading, e);
        // Numbers are compared with ==, without a tolerance, so a value rounded while being stored
        // counts as wrong.
        const bool same =
            cell.at(0).toInt(-1) == e.type &&
            (e.type == kXlrdNumber ? cell.at(1).toDouble() == e.number : cell.at(1).toString() == e.text);
        // The counter rises on each mismatch but just the first five are printed, which keeps a
        // broken string table from flooding the log; the check after the loop gives the total.
        if (!same && ++wrong <= 5)
            ADD_FAILURE() << "sheet " << e.sheet << " cell " << e.row << "," << e.column << ": expected "
                          << e.text.left(40).toStdString() << " / " << e.number << ", read type "
                          << cell.at(0).toInt(-1) << " "
                          << cell.at(1).toVariant().toString().left(40).toStdString();
    }
    EXPECT_EQ(wrong, 0);
}

// Lower-case letters in a cycle, one byte each when stored narrow. The seed shifts the start:
// latin(3, 25) is "zab".
QString latin(int length, int seed) {
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(u'a' + (i + seed) % 26);
    return s;
}

// Steps by 7 through the 11172 syllables from U+AC00, the modulo keeping it inside that block.
// None fits in one byte, so these strings must be stored wide.
QString hangul(int length, int seed) {
    QString s;
    for (int i = 0; i < length; ++i)
        s += QChar(char16_t(0xAC00 + (i * 7 + seed) % 11172));
    return s;
}

// Saves a workbook to a temporary directory and reads it back in one step. The path is the same
// for each call, so a test that saves several books must finish with one reading before the next
// save.
class XlsWorkbookTest : public ::testing::Test {
protected:
    QJsonObject saveAndRead(const XlsWorkbook& book, bool formats = false) {
        const QString path = dir_.filePath(QStringLiteral("book.xls"));
        book.save(path);
        const QJsonObject r = readXlsWorkbook(path, formats);
        EXPECT_EQ(readFaults(r), QString());
        return r;
    }
    QTemporaryDir dir_;
};

// Thousands of strings of every length, narrow and wide, on two sheets: the shared
// string table runs over many CONTINUE records and splits strings at every kind of
// offset. Two more sheets hold a cell in the last row and one in the last column.
TEST_F(XlsWorkbookTest, TextsAndNumbersOfFourSheetsReadBack) {
    XlsWorkbook book;
    // The list is evaluated from left to right, so the array index equals the sheet's index in the
    // file. The pointers are used after further sheets were added, so a sheet must keep its
    // address while the book grows.
    XlsSheet* sheets[] = {&book.addSheet(QStringLiteral("목록")), &book.addSheet(QStringLiteral("Second")),
                          &book.addSheet(QStringLiteral("last row")),
                          &book.addSheet(QStringLiteral("last column"))};
    std::vector<Expected> expected;
    // This lambda and the next write a cell and note the expectation together, so the two cannot
    // drift apart.
    const auto text = [&](int sheet, int row, int column, const QString& t) {
        sheets[sheet]->setText(row, column, t);
        expected.push_back({sheet, row, column, kXlrdText, t, 0});
    };
    const auto number = [&](int sheet, int row, int column, double v) {
        sheets[sheet]->setNumber(row, column, v);
        expected.push_back({sheet, row, column, kXlrdNumber, QString(), v});
    };
    for (int i = 0; i < 3000; ++i) {
        // 37 and 700 share no factor, so 3000 steps reach each length from 0 to 699; i = 19 gives
        // 703 % 700 = 3. Even i go to sheet 0 and odd i to sheet 1, both using rows 0 to 1499.
        const int length = (i * 37) % 700;
        text(i % 2, i / 2, 0, i % 3 ? latin(length, i) : hangul(length, i));
        number(i % 2, i / 2, 1, i * 1.25 - 1000);
    }
    text(0, 1600, 0, hangul(20000, 3)); // one string over three records
    // These characters all lie at or below U+00FF, with ÿ the very last one that fits in a byte.
    text(1, 1600, 0, QStringLiteral("café ñ ÿ"));
    // One wide character before 9000 narrow ones: the string as a whole does not fit one byte per
    // character.
    text(1, 1601, 0, QStringLiteral("가") + latin(9000, 1));
    // An empty text must come back as a text cell, not as an empty one.
    text(1, 1602, 0, QString());
    // 0.1 and -2.5e-10 have no exact binary form, so they come back equal just when no bits are
    // dropped.
    const double numbers[] = {0.0, -1.5, 1e300, 123456789012.0, 0.1, -2.5e-10};
    for (int i = 0; i < 6; ++i)
        number(0, 2000 + i * 40, i, numbers[i]); // rows far apart: blocks with gaps between them
    text(2, kXlsMaxRows - 1, 0, QStringLiteral("last row"));
    text(3, 0, kXlsMaxColumns - 1, QStringLiteral("last column"));

    const QJsonObject r = saveAndRead(book);
    EXPECT_EQ(r[QStringLiteral("sheets")][0][QStringLiteral("name")].toString(), QStringLiteral("목록"));
    EXPECT_EQ(r[QStringLiteral("sheets")][2][QStringLiteral("nrows")].toInt(), kXlsMaxRows);
    EXPECT_EQ(r[QStringLiteral("sheets")][3][QStringLiteral("ncols")].toInt(), kXlsMaxColumns);
    expectCells(r, expected);
}

// A string header never splits; the characters may, with the option byte repeated.
// Each case leaves k bytes in the SST record before the string under test.
TEST_F(XlsWorkbookTest, StringsSplitAtEveryOffsetOfTheRecordEnd) {
    for (int left = 0; left <= 6; ++left) {
        for (bool wide : {false, true}) {
            SCOPED_TRACE(::testing::Message() << left << " bytes left, wide " << wide);
            XlsWorkbook book;
            XlsSheet& sheet = book.addSheet(QStringLiteral("s"));
            // A record holds at most 8224 bytes; the table's two counts take 8 and the filler's
            // own header 3. With left = 0 the filler has 8213 letters and the record is full; with
            // left = 6 it has 8207. The next header needs 3 bytes, so below 3 it moves on whole,
            // at 3 it fits alone, and at 4 there is room for one narrow character but half a wide
            // one.
            const QString filler = latin(8224 - 8 - 3 - left, 0);
            const QString probe = wide ? hangul(10, 1) : latin(10, 5);
            sheet.setText(0, 0, filler);
            sheet.setText(1, 0, probe);
            // Follows the probe in the table, so a probe stored with the wrong length would spoil
            // this string too.
            sheet.setText(2, 0, QStringLiteral("끝"));
            expectCells(saveAndRead(book), {{0, 0, 0, kXlrdText, filler, 0},
                                            {0, 1, 0, kXlrdText, probe, 0},
                                            {0, 2, 0, kXlrdText, QStringLiteral("끝"), 0}});
        }
    }
}

TEST_F(XlsWorkbookTest, StylesWidthsAndLastValueOfACell) {
    XlsWorkbook book;
    // Holds the characters a sheet name may not contain; each becomes an underscore, so the length
    // stays 10.
    XlsSheet& sheet = book.addSheet(QStringLiteral("a/b:c[1]*?"));
    const int amount = book.addStyle(XlsAlign::Right, QStringLiteral("#,##0"));
    const int percent = book.addStyle(XlsAlign::Center, QStringLiteral("0.0%"));
    // The same alignment and format again must give the first index, not a second style.
    EXPECT_EQ(book.addStyle(XlsAlign::Right, QStringLiteral("#,##0")), amount);
    sheet.setColumn(0, 75);
    sheet.setColumn(1, 145, true);
    sheet.setNumber(0, 0, 1234567, amount);
    sheet.setNumber(0, 1, 0.125, percent);
    sheet.setText(1, 0, QStringLiteral("first"));
    sheet.setText(1, 0, QStringLiteral("second"));
    // Longer than a cell may be; the reading below expects the first kXlsMaxCellText characters
    // and no exception.
    sheet.setText(1, 1, QString(40000, QChar(u'x')));

    const QJsonObject r = saveAndRead(book, true);
    const QJsonValue s = r[QStringLiteral("sheets")][0];
    EXPECT_EQ(s[QStringLiteral("name")].toString(), QStringLiteral("a_b_c_1___"));
    // The file's alignment codes: 3 is right, 2 is centred and 0 is general, which a cell written
    // without a style gets.
    EXPECT_EQ(s[QStringLiteral("styles")][0][0].toArray(), (QJsonArray{3, QStringLiteral("#,##0")}));
    EXPECT_EQ(s[QStringLiteral("styles")][0][1].toArray(), (QJsonArray{2, QStringLiteral("0.0%")}));
    EXPECT_EQ(s[QStringLiteral("styles")][1][0].toArray(), (QJsonArray{0, QStringLiteral("General")}));
    // Widths are in 1/256 of a character: 75 pixels are 10 * 7 + 5, and 10 * 256 is 2560.
    EXPECT_EQ(s[QStringLiteral("widths")][0].toInt(), 2560); // 10 characters of 7 pixels, plus padding
    expectCells(r, {{0, 1, 0, kXlrdText, QStringLiteral("second"), 0},
                    {0, 1, 1, kXlrdText, QString(kXlsMaxCellText, QChar(u'x')), 0}});
}

TEST(XlsWorkbook, CellsOutsideTheSheetAndUnwritableFilesThrow) {
    XlsWorkbook book;
    XlsSheet& sheet = book.addSheet(QString());
    // An empty name is replaced by a default one.
    EXPECT_EQ(sheet.name(), QStringLiteral("Sheet1"));
    // Positions count from 0, so kXlsMaxRows and kXlsMaxColumns are the first ones outside the
    // sheet.
    EXPECT_THROW(sheet.setText(kXlsMaxRows, 0, QStringLiteral("x")), XlsError);
    EXPECT_THROW(sheet.setNumber(0, kXlsMaxColumns, 1), XlsError);
    EXPECT_THROW(sheet.setNumber(-1, 0, 1), XlsError);
    QTemporaryDir dir;
    // The directory "missing" is not created, so the file cannot be opened; save must throw and
    // leave nothing behind.
    const QString path = dir.filePath(QStringLiteral("missing/book.xls"));
    EXPECT_THROW(book.save(path), XlsError);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
