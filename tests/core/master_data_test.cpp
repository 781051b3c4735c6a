// The master-data tables: fields cut to their byte limits, the rows each writer takes or
// refuses, the fixed capacities, and the goods writer over real reply pages.
#include "tests/support/program_home.h"
#include "tests/support/recording_hosts.h"
#include "core/session/session.h"
#include "core/text/codepage.h"
#include "core/settings/ini_file.h"
#include "core/master/huge_pages.h"
#include "core/master/master_data.h"
#include "core/master/packed_table.h"
#include "core/settings/paths.h"
#include "demo/server/reply_page.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/box_responder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The server's reply as the writers take it, one QString to a page. Code "1" goes out with an
// empty message; any other code carries the refusal text that
// ARefusedFirstPageLeavesBothGoodsTablesEmpty later looks for in the message box.
QStringList pagesOf(const QString& code, const DbRows& rows, int pageSize) {
    QStringList pages;
    for (const QByteArray& p : buildReplyPages(code, code == QLatin1String("1") ? QString() : QStringLiteral("거절"),
                                               rows, pageSize))
        pages.append(QString::fromUtf8(p));
    return pages;
}

// The tables, the side lists and the daily log path are globals, so each test starts from cleared
// tables and a home folder of its own. The members are built before SetUp runs, which is why SetUp
// can already use the home's path.
class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and the test body is skipped, so no test
        // writes its log or settings into some other folder.
        ASSERT_TRUE(home.isValid());
        // The daily log is written in debug mode only, so it lives in the debug folder here.
        qputenv("VELMOR_DEBUG_DIR", home.path().toUtf8());
        g_DailyLogPath = DebugDir() + QStringLiteral("daily.log");
        // Cleared here as well as in TearDown: rows left by whatever ran earlier in the same
        // process would shift the indexes and counts the tests check.
        ClearMasterData();
    }
    void TearDown() override {
        ClearMasterData();
        // The environment belongs to the whole process; left set, the variable would point later
        // tests at a folder that goes away with this home.
        qunsetenv("VELMOR_DEBUG_DIR");
    }

    // The log's lines as text. A log that was never written gives an empty list, not a failure, so
    // a test that expects lines has to check their number first. The file is CP949 with CRLF line
    // ends; the empty piece after the last CRLF is dropped, so the list's size is the number of
    // lines.
    QStringList dailyLogLines() const {
        QFile f(g_DailyLogPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    ProgramHome home;
    BoxResponder boxes;
};

// A table told to expect many rows takes its next chunks ahead while they are faulted in
// beside it: every row written into them reads back as written, and what was taken ahead but
// never filled goes back when the rows are complete.
TEST(PackedRowsTest, RowsInChunksTakenAheadReadBackAndTheUnusedOneGoesBack) {
    // Static, because the table and the packing calls are handed a pointer to the specs and a
    // count; the specs have to outlive the table.
    static const FieldSpec fields[] = {{0, FieldSpec::Text}};
    PackedRows rows("test", 40000, {fields, 1});
    // Room is announced for 40000 rows and only 30000 are written. The difference is what leaves a
    // chunk taken ahead and unused at the end.
    rows.reserveRows(40000);
    // 190 equal letters and the row's number: row 27 is 190 times "b" and "27". The number makes
    // each text unique, so a row read from the wrong place shows, and the length brings 30000 rows
    // to about 5.8 million bytes of text.
    const auto textOf = [](int i) { return std::string(190, char('a' + i % 26)) + std::to_string(i); };
    std::string record;
    for (int i = 0; i < 30000; ++i) {
        const std::string text = textOf(i);
        // appendRecord adds to the end of the string, so without this the second record would
        // still carry the first one in front of it.
        record.clear();
        packed::appendRecord(record, {fields, 1}, {text});
        ASSERT_TRUE(rows.appendBytes(record));
    }
    // Compares each stored row with the text built anew from its index. It is run before and after
    // rowsComplete, since giving memory back must not touch a chunk that holds rows.
    const auto allRowsRead = [&] {
        for (int i = 0; i < rows.count(); ++i)
            if (packed::textBytes(rows.rowData(i)) != textOf(i))
                return false;
        return true;
    };
    EXPECT_TRUE(allRowsRead());
    // Measured while the spare chunk is still held; the same call after rowsComplete must come out
    // exactly one huge page lower. A larger drop would mean that a chunk in use was given back, no
    // drop that the spare was kept.
    const std::size_t withSpare = rows.memoryBytes();
    rows.rowsComplete();
    EXPECT_EQ(withSpare - rows.memoryBytes(), kHugePageBytes);
    EXPECT_TRUE(allRowsRead());
    // Rows after that still go in.
    ASSERT_TRUE(rows.appendBytes(record));
    // record still holds the text of row 29999, so that row is now in the table twice. allRowsRead
    // is not run again for this reason: row 30000 would be compared with the text of index 30000
    // and fail.
    EXPECT_EQ(rows.count(), 30001);
}

// Memory backed before it is filled holds what it held: a buffer of several huge pages and one
// of a few small pages, whole and from odd bytes on, and a vector given room that way keeps its
// elements and has the room asked for (and is left alone when it had it).
TEST(HugePagesTest, MemoryBackedBeforeFillingHoldsWhatItHeld) {
    // The odd 12345 bytes make the buffer end away from a page boundary, so the partly used last
    // page is covered too.
    std::vector<char> buffer(6 * kHugePageBytes + 12345);
    // With i * 7 alone the bytes would repeat every 256 and one 4096-byte page would look like the
    // next. Adding i / 4099 shifts the pattern from page to page, so a page that was swapped or
    // filled from its neighbour is noticed.
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = char(i * 7 + i / 4099);
    const std::vector<char> held = buffer;
    // Offset and length of the parts to back: the whole buffer; all but the first byte and the
    // last three; more than three huge pages from an odd start; 40000 bytes, a few small pages;
    // and 100 bytes, less than one page.
    for (const auto& [from, size] : {std::pair<std::size_t, std::size_t>{0, buffer.size()}, {1, buffer.size() - 4},
                                     {4095, 3 * kHugePageBytes + 1}, {10, 40000}, {3, 100}}) {
        backBeforeFilling(buffer.data() + from, size);
        // The whole buffer is compared, not just the part that was backed, so a write before or
        // after the given range fails as well.
        ASSERT_TRUE(buffer == held) << "from " << from << ", " << size << " bytes";
    }
    // No memory and no length is a valid call that must simply return.
    backBeforeFilling(nullptr, 0);

    std::vector<int> numbers = {4, 8, 15, 16, 23, 42};
    reserveBacked(numbers, 1000000);
    EXPECT_GE(numbers.capacity(), 1000000u);
    EXPECT_EQ(numbers, (std::vector<int>{4, 8, 15, 16, 23, 42}));
    // Taken after the first reserve, which may move the elements. From here on the address has to
    // stay: neither the smaller request nor filling the room up to its end may reallocate.
    const int* data = numbers.data();
    reserveBacked(numbers, 10);
    EXPECT_EQ(numbers.data(), data);
    // Six elements are in already, so 999994 more make exactly the 1000000 asked for. Element 1000
    // is then the pushed value 994, six places having gone to the first numbers.
    for (int i = 0; i < 999994; ++i)
        numbers.push_back(i);
    EXPECT_EQ(numbers.data(), data);
    EXPECT_EQ(numbers[1000], 994);
}

// The separator is the box-drawing character U+2502, three bytes in UTF-8 (E2 94 82). A row with n
// separators has n + 1 columns, empty ones included: "a││b│" has three separators and gives four
// columns, and an empty row gives one empty column.
TEST(PackedFieldTest, ARowSplitsOnTheSeparatorAlone) {
    struct Case {
        QString row;
        QStringList columns;
    };
    const Case cases[] = {
        {QString(), {QString()}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a│b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("│"), {QString(), QString()}},
        {QStringLiteral("a││b│"), {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {QStringLiteral("│떡볶이│순대"), {QString(), QStringLiteral("떡볶이"), QStringLiteral("순대")}},
        // Characters that share the separator's first bytes are text.
        {QStringLiteral("a┃b─c│d"), {QStringLiteral("a┃b─c"), QStringLiteral("d")}},
        {QStringLiteral("xy│"), {QStringLiteral("xy"), QString()}},
    };
    for (const Case& c : cases) {
        // The columns are views into these bytes, so the byte array has to stay alive until they
        // have been turned back into strings.
        const QByteArray utf8 = c.row.toUtf8();
        packed::Columns cols;
        packed::splitRow(std::string_view(utf8.constData(), std::size_t(utf8.size())), cols);
        QStringList got;
        for (const std::string_view col : cols)
            got.append(QString::fromUtf8(col.data(), qsizetype(col.size())));
        EXPECT_EQ(got, c.columns) << c.row.toStdString();
    }
    // Rows of every length and column width, the separators at every place of a sixteen-byte
    // block and the row's end, come back as the columns joined.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("┃"), QStringLiteral("떡"), QStringLiteral("─")};
    // Twenty widths by eleven column counts. The pieces are one or three bytes long, so the
    // separators fall on many different offsets.
    for (int width = 0; width < 20; ++width)
        for (int count = 1; count < 12; ++count) {
            QStringList columns;
            for (int c = 0; c < count; ++c) {
                QString column;
                // Neighbouring columns differ in length and wrap round to empty: width 18 with
                // three columns gives 18, 19 and 0 pieces. Column c starts with piece c % 4, so a
                // look-alike such as "┃" also comes straight after a real separator.
                for (int i = 0; i < (width + c) % 20; ++i)
                    column += pieces[(i + c) % 4];
                columns.append(column);
            }
            const QByteArray utf8 = columns.join(QStringLiteral("│")).toUtf8();
            packed::Columns cols;
            packed::splitRow(std::string_view(utf8.constData(), std::size_t(utf8.size())), cols);
            QStringList got;
            for (const std::string_view col : cols)
                got.append(QString::fromUtf8(col.data(), qsizetype(col.size())));
            EXPECT_EQ(got, columns) << width << ' ' << count;
        }
    // A row cut inside a separator keeps the cut bytes as text.
    const std::string cut = "ab\xE2\x94";
    // The row ends with the first two of the separator's three bytes. The split must neither count
    // them as a separator nor look for the third byte beyond the end of the view.
    packed::Columns cols;
    packed::splitRow(cut, cols);
    ASSERT_EQ(cols.size(), 1u);
    EXPECT_EQ(cols.front(), cut);
}

// A number column is read whole or not at all: an integer that is not one (or too large)
// reads as its fallback, a real that is not one as 0.
TEST(PackedFieldTest, NumbersReadAsTheNearestValueOfTheirWholeText) {
    // Both specs name column 0, so one text is read once as an integer and once as a real. The
    // last value of the integer spec, -1, is its fallback; being different from 0 it tells a
    // refused text from the text "0".
    static const FieldSpec fields[] = {{0, FieldSpec::Integer, 0, 0, -1}, {0, FieldSpec::Real}};
    const struct {
        const char* text;
        qint32 integer;
        double real;
    } cases[] = {
        {"12000", 12000, 12000.0},   {"007", 7, 7.0},          {"0", 0, 0.0},
        {"123456789", 123456789, 123456789.0},                 {"1234567890", 1234567890, 1234567890.0},
        {"99999999999", -1, 99999999999.0},                    {"1.5", -1, 1.5},
        {"0.1", -1, 0.1},            {"0.3", -1, 0.3},         {"2.25", -1, 2.25},
        {"1234.5678", -1, 1234.5678}, {"12345678.9", -1, 12345678.9},
        {" 42\t", 42, 42.0},        {"+7", 7, 7.0},           {"-3", -3, -3.0},
        {"-0.5", -1, -0.5},          {"1e3", -1, 1000.0},      {".5", -1, 0.5},
        {"", -1, 0.0},               {"abc", -1, 0.0},         {"12a", -1, 0.0},
        {"1.2.3", -1, 0.0},          {"1,000", -1, 0.0},
    };
    // The integer takes blanks around the number and a sign, but no fraction, exponent or
    // thousands comma. 1234567890 still fits 32 bits; 99999999999 does not and reads as -1, while
    // the real keeps its value. "12a" gives the fallback, not 12.
    for (const auto& c : cases) {
        std::string record;
        packed::appendRecord(record, {fields, 2}, {std::string_view(c.text)});
        EXPECT_EQ(packed::integer(packed::seek(record.data(), {fields, 2}, 0)), c.integer) << c.text;
        // EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would let a few units in the last place pass:
        // "0.1" has to give the very double that the literal 0.1 gives.
        EXPECT_EQ(packed::real(packed::seek(record.data(), {fields, 2}, 1)), c.real) << c.text;
    }
}

// The input is UTF-8 but the limit counts CP949 bytes. "가나다" is nine bytes as it stands and six in
// CP949, so a limit of 5 keeps two syllables, four bytes. In the last case 21 bytes have room for
// ten syllables, and the one byte left over stays unused.
TEST(PackedFieldTest, CutsOnCharacterBoundariesLikeTheCodePage) {
    const struct {
        const char* text;
        int maxBytes;
        const char* kept;
    } cases[] = {
        {"300000199", 7, "3000001"},   // a store code of nine characters keeps seven
        {"가나다", 5, "가나"},          // a Hangul syllable is two bytes and never cut in half
        {"가나다", 6, "가나다"},
        {"a가", 2, "a"},
        {"ab", 5, "ab"},
        {"", 3, ""},
        {"Y", 1, "Y"},
        {"가", 1, ""},
        {"é가b", 4, "é가b"},   // é has no CP949 form: it counts as the one byte of "?"
        {"é가b", 3, "é가"},
        {"가나다라마바사아자차카타파하", 21, "가나다라마바사아자차"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view kept = packed::cutToCp949Bytes(c.text, c.maxBytes);
        EXPECT_EQ(std::string(kept), std::string(c.kept));
        const QString text = QString::fromUtf8(c.text);
        // The same cut made on a QString has to agree, so a field comes out the same whether its
        // text arrived as bytes or as a string.
        EXPECT_EQ(QString::fromUtf8(kept.data(), qsizetype(kept.size())), cp949::cutToBytes(text, c.maxBytes));
    }
}

// The same rule seen through whole records: fromColumns does not refuse a row for a bad number, it
// stores the field's fallback and keeps the rest.
TEST(PackedFieldTest, NumbersThatAreNotNumbersTakeTheirFallback) {
    QStringList goods = fake_rows::goods(QStringLiteral("G1"), QStringLiteral("3000001"), QStringLiteral("찌개"),
                                         true, true);
    const struct {
        const char* price;
        const char* weight;
        qint32 expectedPrice;
        double expectedWeight;
    } cases[] = {
        {"abc", "1.5", 0, 1.5}, {" 8000 ", "x", 8000, 0.0}, {"+12", "-2.25", 12, -2.25}, {"", "", 0, 0.0},
        {"12a", "1.5.1", 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // The row is reused from case to case; columns 3 and 17, the price and the sort weight,
        // are the two that change.
        goods[3] = QString::fromLatin1(c.price);
        goods[17] = QString::fromLatin1(c.weight);
        const TGOODS_LIST record = TGOODS_LIST::fromColumns(goods);
        EXPECT_EQ(record.Price(), c.expectedPrice);
        EXPECT_DOUBLE_EQ(record.SortWeight(), c.expectedWeight);
    }
    QStringList branch = fake_rows::branch(QStringLiteral("20001"), QStringLiteral("강남지사"), QStringLiteral("01"));
    // The fallback belongs to the field. A price that is no number becomes 0, this branch column
    // becomes 1000.
    branch[13] = QStringLiteral("없음");
    EXPECT_EQ(TBR_NO_LIST::fromColumns(branch).integer(BranchSchema::Col13), 1000);
}

// Checks which column feeds which field, and the cuts on the way. Values not set in this test,
// such as the branch, the address and the amounts, are those fake_rows::store puts into its rows.
TEST(PackedFieldTest, StoreColumnsMapToTheirFields) {
    QStringList row = fake_rows::store(QStringLiteral("300000199"), QStringLiteral("강남 한식당"), true, false,
                                       QStringLiteral("02"), QStringLiteral("0505-300-1000"), true);
    // One column fills two fields: the first four characters go to Col13First and the other four
    // to Col13Second. column(u"hours") joins them again, so a reader of the column gets 09302330
    // back.
    row[13] = QStringLiteral("09302330");
    row[3] = QString(25, QChar(0xAC00));   // 50 bytes of Hangul into a 40-byte field
    const TST_NO_LIST store = TST_NO_LIST::fromColumns(row);
    EXPECT_EQ(store.StCode(), QStringLiteral("3000001"));
    EXPECT_EQ(store.BrCode(), QStringLiteral("20001"));
    EXPECT_EQ(store.BrName(), QStringLiteral("강남지사"));
    EXPECT_EQ(store.StName(), QStringLiteral("강남 한식당"));
    EXPECT_EQ(store.text(StoreSchema::Col13First), QStringLiteral("0930"));
    EXPECT_EQ(store.text(StoreSchema::Col13Second), QStringLiteral("2330"));
    EXPECT_EQ(store.column(u"hours"), QStringLiteral("09302330"));
    // 25 syllables are 50 bytes in CP949; the 40-byte field keeps 20 of them.
    EXPECT_EQ(store.column(u"owner"), QString(20, QChar(0xAC00)));
    EXPECT_EQ(store.AddressPart(0), QStringLiteral("서울특별시"));
    EXPECT_EQ(store.AddressPart(8), QStringLiteral("1층"));
    // The joined address ends at the street number; the floor in part 8 is not in it and has to be
    // read on its own.
    EXPECT_EQ(store.StAddr(), QStringLiteral("서울특별시 강남구 언주로 172"));
    EXPECT_EQ(store.VanCode(), QStringLiteral("02"));
    EXPECT_EQ(store.Tel050(), QStringLiteral("0505-300-1000"));
    EXPECT_EQ(store.DeliveryAmount(), QStringLiteral("10000"));
    EXPECT_EQ(store.column(u"feeCap"), QStringLiteral("5000"));
    EXPECT_EQ(store.CardServiceYn(), QStringLiteral("Y"));
    EXPECT_EQ(store.OrderAgencyYn(), QStringLiteral("Y"));
    EXPECT_EQ(store.DeliveryAgencyYn(), QStringLiteral("N"));
}

// A record can also be made without a row. Fields not set yet read as an empty text or 0, so a
// reader needs no check before asking.
TEST(PackedFieldTest, ARecordCanBeFilledFieldByField) {
    TGOODS_LIST record;
    EXPECT_TRUE(record.isEmpty());
    EXPECT_EQ(record.GoodsName(), QString());
    EXPECT_EQ(record.Price2(), 0);
    // Fields of different kinds and lengths are set one after another and read back at the end, so
    // a setter that disturbed a field set earlier would show.
    record.setText(GoodsSchema::GoodsName, QStringLiteral("미등록 상품"));
    record.setInteger(GoodsSchema::Price, 4500);
    record.setReal(GoodsSchema::SortWeight, 2.5);
    // setText cuts like fromColumns does: the nine characters are stored as the first seven.
    record.setText(GoodsSchema::StCode, QStringLiteral("300000123"));
    EXPECT_EQ(record.GoodsName(), QStringLiteral("미등록 상품"));
    EXPECT_EQ(record.Price(), 4500);
    EXPECT_DOUBLE_EQ(record.SortWeight(), 2.5);
    EXPECT_EQ(record.StCode(), QStringLiteral("3000001"));
    // Category was not set and stays empty although other fields of the record are filled.
    EXPECT_EQ(record.Category(), QString());
}

// A row of one column is how an empty or broken reply row can look. These writers answer false and
// leave both the table and the lists beside it alone; a code added without its row would put list
// and table out of step.
TEST_F(MasterDataTest, RowsOfASingleColumnAddNothing) {
    EXPECT_FALSE(AddBranchRow({QStringLiteral("20001")}));
    EXPECT_FALSE(AddBranchTelRow({QStringLiteral("20001")}));
    EXPECT_FALSE(AddStoreTelRow({QStringLiteral("20001")}));
    EXPECT_FALSE(AddSurchargeRow({QStringLiteral("3000001")}));
    EXPECT_FALSE(AddStoreGroupRow({QStringLiteral("3000001")}));
    EXPECT_FALSE(AddGroupGoodsRow({QStringLiteral("대표메뉴")}));
    // FillBankList is not asked for an answer here; that the row was skipped shows in entry 0
    // still being empty further down.
    FillBankList({{QStringLiteral("BK")}});
    EXPECT_EQ(g_BranchList.count(), 0);
    EXPECT_TRUE(g_BranchCodes.isEmpty());
    EXPECT_EQ(g_BranchTelList.count(), 0);
    EXPECT_TRUE(g_BranchTelNumbers.isEmpty());
    EXPECT_EQ(g_StoreTelList.count() + g_BranchStoreTelList.count(), 0);
    EXPECT_EQ(g_StoreSurchargeList.count(), 0);
    EXPECT_TRUE(g_StoreGroups.isEmpty());
    EXPECT_TRUE(g_GroupGoodsKeys.isEmpty());
    EXPECT_TRUE(g_BankCodes[0].isEmpty());
    // Reading past the last row gives an empty record, so callers may use an index without
    // checking it against count().
    EXPECT_TRUE(g_BranchList[0].isEmpty());
}

// Unlike the single-column rows above, a store row that lacks a column is refused with an
// exception, so whoever feeds rows to AddStoreRow has to be ready for MasterRowError.
TEST_F(MasterDataTest, AStoreRowShortOfColumnsIsRefusedAndEarlierRowsStay) {
    AddStoreRow(fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, true), false);
    QStringList shortRow = fake_rows::store(QStringLiteral("3000002"), QStringLiteral("역삼 중화반점"), true, true);
    shortRow.removeLast();
    EXPECT_THROW(AddStoreRow(shortRow, false), MasterRowError);
    // The refusal must come before anything is stored. A row added to the table or a code added to
    // g_StoreCodesC before the check would be left behind by the throw.
    EXPECT_EQ(g_StoreList.count(), 1);
    EXPECT_EQ(g_StoreCodesC, QStringList{QStringLiteral("3000001")});
    EXPECT_EQ(g_StoreList[1].StCode(), QString());
}

// Each store goes into g_StoreList. Its first flag also puts it into the C table and code list,
// its second into the B ones: 3000003 is in both, 3000004 in neither.
TEST_F(MasterDataTest, StoresGoToTheTablesOfTheirServices) {
    ClearStoreTables();
    // Clearing the store tables also sets the card flag back to N, so a Y from an earlier download
    // does not outlive its stores.
    EXPECT_EQ(g_StoreCardServiceFlag, QStringLiteral("N"));
    const QString tel050 = QStringLiteral("0505-300-1000");
    AddStoreRow(fake_rows::store(QStringLiteral("3000001"), QStringLiteral("주문"), true, false, {}, tel050), true);
    AddStoreRow(fake_rows::store(QStringLiteral("3000002"), QStringLiteral("배달"), false, true, {}, tel050), true);
    AddStoreRow(fake_rows::store(QStringLiteral("3000003"), QStringLiteral("둘다"), true, true, {}, {}, true), true);
    AddStoreRow(fake_rows::store(QStringLiteral("3000004"), QStringLiteral("없음"), false, false), true);
    EXPECT_EQ(g_StoreList.count(), 4);
    EXPECT_EQ(g_StoreCodesC, (QStringList{QStringLiteral("3000001"), QStringLiteral("3000003")}));
    EXPECT_EQ(g_StoreCodesB, (QStringList{QStringLiteral("3000002"), QStringLiteral("3000003")}));
    // Table and code list run in parallel: 3000003 is entry 1 of g_StoreCodesC and row 1 of
    // g_StoreListC. B has its own numbering, where row 0 is 3000002.
    EXPECT_EQ(g_StoreListC()[1].StName(), QStringLiteral("둘다"));
    EXPECT_EQ(g_StoreListB()[0].StName(), QStringLiteral("배달"));
    // Two stores came with the same 050 number and it is listed once.
    EXPECT_EQ(g_Store050Numbers, QStringList{tel050});
    // The third store, with card service, set the flag, and the row after it did not take it back.
    EXPECT_EQ(g_StoreCardServiceFlag, QStringLiteral("Y"));
}

// A store's 050 number is listed once, whatever the list held before: also when it was set
// or changed elsewhere between two rows.
TEST_F(MasterDataTest, AStoresNumberIsListedOnceAlsoAfterTheListWasSetElsewhere) {
    const QString a = QStringLiteral("0505-300-1000");
    const QString b = QStringLiteral("0505-300-2000");
    // The store code stays the same in each call; only the 050 number decides what happens to the
    // list.
    const auto add = [](const QString& tel050) {
        AddStoreRow(fake_rows::store(QStringLiteral("3000001"), QStringLiteral("가게"), true, false, {}, tel050), false);
    };
    ClearStoreTables();
    add(a);
    add(a);
    EXPECT_EQ(g_Store050Numbers, QStringList{a});
    // The list is replaced from outside, so what was known about its contents no longer holds: a
    // has to be added again although it was added before, and b must not be although no row has
    // brought it yet.
    g_Store050Numbers = {b};
    add(a);
    add(b);
    EXPECT_EQ(g_Store050Numbers, (QStringList{b, a}));
    // Here the list is shortened instead of replaced. a was the last entry, so the next row with a
    // has to put it back.
    g_Store050Numbers.removeLast();
    add(a);
    EXPECT_EQ(g_Store050Numbers, (QStringList{b, a}));
    // After clearing, b counts as new again even though it was listed a moment ago.
    ClearStoreTables();
    add(b);
    EXPECT_EQ(g_Store050Numbers, QStringList{b});
}

// The same kind of card-service row that sets the flag in the test above, but with false as second
// argument: the store is kept and the flag stays N.
TEST_F(MasterDataTest, OnlyAStoreUsersStoresSetTheCardFlag) {
    ClearStoreTables();
    AddStoreRow(fake_rows::store(QStringLiteral("3000001"), QStringLiteral("카드"), true, true, {}, {}, true), false);
    EXPECT_EQ(g_StoreCardServiceFlag, QStringLiteral("N"));
}

// The fourth column of a store number row picks the table: "01" goes to g_BranchStoreTelList, "02"
// to g_StoreTelList, and "03" is refused with false.
TEST_F(MasterDataTest, NumbersGoToTheTableOfTheirKind) {
    EXPECT_TRUE(AddBranchTelRow({QStringLiteral("20001"), QStringLiteral("02-555-0101"), QStringLiteral("1")}));
    EXPECT_TRUE(AddStoreTelRow({QStringLiteral("10001"), QStringLiteral("20001"), QStringLiteral("02-555-8282"),
                                QStringLiteral("01"), QStringLiteral("이름"), QStringLiteral("메모")}));
    EXPECT_TRUE(AddStoreTelRow({QStringLiteral("20001"), QStringLiteral("3000001"), QStringLiteral("02-500-1000"),
                                QStringLiteral("02"), QStringLiteral("가게"), QStringLiteral("가맹점")}));
    EXPECT_FALSE(AddStoreTelRow({QStringLiteral("20001"), QStringLiteral("3000001"), QStringLiteral("02-500-1001"),
                                 QStringLiteral("03"), QString(), QString()}));

    const TTEL_INFO branch = g_BranchTelList[0];
    EXPECT_EQ(branch.Code(), QStringLiteral("20001"));
    EXPECT_EQ(branch.StCode(), QString());
    EXPECT_EQ(branch.Tel(), QStringLiteral("02-555-0101"));
    EXPECT_EQ(branch.Kind(), QStringLiteral("1"));
    EXPECT_EQ(g_BranchTelNumbers, QStringList{QStringLiteral("02-555-0101")});

    const TTEL_INFO kept = g_BranchStoreTelList[0];
    // For kind "01" the record's code is the second column, 20001, and not the 10001 in front of
    // it; the store code stays empty. For kind "02" below, the first column is the code and the
    // second the store code.
    EXPECT_EQ(kept.Code(), QStringLiteral("20001"));
    EXPECT_EQ(kept.StCode(), QString());
    EXPECT_EQ(kept.Tel(), QStringLiteral("02-555-8282"));
    EXPECT_EQ(kept.text(TelSchema::Col4), QStringLiteral("이름"));
    EXPECT_EQ(kept.text(TelSchema::Col5), QStringLiteral("메모"));
    EXPECT_EQ(g_BranchStoreTelNumbers, QStringList{QStringLiteral("02-555-8282")});
    // The code lists take the second column for both kinds: here 20001, for the store's own number
    // 3000001.
    EXPECT_EQ(g_BranchStoreTelCodes, QStringList{QStringLiteral("20001")});

    const TTEL_INFO own = g_StoreTelList[0];
    EXPECT_EQ(own.Code(), QStringLiteral("20001"));
    EXPECT_EQ(own.StCode(), QStringLiteral("3000001"));
    EXPECT_EQ(own.Kind(), QStringLiteral("02"));
    EXPECT_EQ(g_StoreTelNumbers, QStringList{QStringLiteral("02-500-1000")});
    EXPECT_EQ(g_StoreTelCodes, QStringList{QStringLiteral("3000001")});
    // The "03" row left nothing behind: the table still holds the one "02" row.
    EXPECT_EQ(g_StoreTelList.count(), 1);
}

// A row as the download hands it over, its UTF-8 bytes, is kept exactly as the same row given
// as texts: the same answer (or the same refusal), the same packed records in the same tables,
// the same entries in the lists beside them.
TEST_F(MasterDataTest, ARowFromItsBytesIsKeptAsFromItsTexts) {
    // Rows are compared as hex of their packed bytes, not field by field, so a difference in any
    // stored byte is found and can be read in the failure message.
    const auto bytesOf = [](const PackedRows& table) {
        QStringList rows;
        for (int i = 0; i < table.count(); ++i)
            rows.append(QString::fromLatin1(QByteArray::fromStdString(table.rowBytes(i)).toHex()));
        return rows;
    };
    // Turns the result or the refusal into one comparable string. A refusal keeps its message, so
    // both ways of adding a row have to refuse with the same words; other exceptions are not
    // caught and fail the test.
    const auto answer = [](const std::function<QString()>& add) {
        try {
            return add();
        } catch (const MasterRowError& e) {
            return QStringLiteral("refused: ") + e.message();
        }
    };
    const auto record = [](const PackedRecord<StoreSchema>& r) {
        return QString::fromLatin1(QByteArray::fromStdString(r.bytes()).toHex());
    };
    // One column short, to have a row in the stores case that throws instead of returning a
    // record.
    QStringList shortStore = fake_rows::store(QStringLiteral("3000009"), QStringLiteral("짧은"), true, true);
    shortStore.removeLast();
    // One kind of row with its two overloads, from texts and from bytes, and a function that
    // gathers what the globals hold after the rows went in.
    struct Case {
        const char* what;
        QList<QStringList> rows;
        std::function<QString(const QStringList&)> fromTexts;
        std::function<QString(std::string_view)> fromBytes;
        std::function<QStringList()> kept;
    };
    // Besides ordinary rows the cases have refused kinds, rows with columns left off or too many,
    // names too long for a plain field, an empty number, one too large for 32 bits, and a single
    // empty column, which as bytes is a row of no length.
    const Case cases[] = {
        {"store numbers",
         {{"10001", "20001", "02-555-8282", "01", "이름", "메모"},
          {"20001", "3000001", "02-500-1000", "02", "가게", "가맹점"},
          {"20001", "3000001", "02-500-1001", "03", "", ""},
          {"20001", "3000002", "02-500-1002", "02", "가게 이름이 아주 긴 가맹점 번호의 이름", "", "", ""},
          {"20001", "3000003", "02-500-1003", "02"},
          {"20001", "3000004", "02-500-1004"},
          {"20001"},
          {""}},
         [](const QStringList& row) { return QString::number(AddStoreTelRow(row)); },
         [](std::string_view row) { return QString::number(AddStoreTelRow(row)); },
         [&] {
             // The packed tables and the side lists go into one list in a fixed order, so a single
             // comparison covers them all.
             return bytesOf(g_BranchStoreTelList) + bytesOf(g_StoreTelList) + g_BranchStoreTelNumbers +
                    g_BranchStoreTelCodes + g_StoreTelNumbers + g_StoreTelCodes;
         }},
        {"stores",
         {fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, true, QStringLiteral("01"),
                           QStringLiteral("050-1000-0001"), true),
          fake_rows::store(QStringLiteral("3000002"), QStringLiteral("주문만"), true, false, {},
                           QStringLiteral("050-1000-0001")),
          fake_rows::store(QStringLiteral("3000003"), QStringLiteral("배달만 이름이 아주 긴 가맹점"), false, true, {},
                           QStringLiteral("050-1000-0003")),
          fake_rows::store(QStringLiteral("300000499"), QStringLiteral("어느쪽도"), false, false),
          shortStore},
         [&record](const QStringList& row) { return record(AddStoreRow(row, true)); },
         [&record](std::string_view row) { return record(AddStoreRow(row, true)); },
         [&] {
             // AddStoreRow also changes the two service tables, their code lists, the 050 list and
             // the card flag, so these are gathered along with the main table.
             return bytesOf(g_StoreList) + bytesOf(g_StoreListB()) + bytesOf(g_StoreListC()) + g_StoreCodesB +
                    g_StoreCodesC + g_Store050Numbers + QStringList{g_StoreCardServiceFlag};
         }},
        {"surcharge bands",
         {{"3000001", "0", "10000", "500", "0"},
          {"3000001", "10000", "20000", "", "5"},
          {"3000002", "0", "99999999999", "1000"},
          {"3000003"},
          {""}},
         [](const QStringList& row) { return QString::number(AddSurchargeRow(row)); },
         [](std::string_view row) { return QString::number(AddSurchargeRow(row)); },
         [&] { return bytesOf(g_StoreSurchargeList) + g_StoreSurchargeCodes; }},
    };
    const QString sep = QStringLiteral("\u2502");
    for (const Case& c : cases) {
        QStringList byTexts, byBytes;
        // All three groups of tables are cleared, not just the one the case uses, so nothing from
        // the case before can count as a result.
        ClearStoreTelTables();
        ClearStoreTables();
        ClearSurchargeTable();
        for (const QStringList& row : c.rows)
            byTexts.append(answer([&] { return c.fromTexts(row); }));
        // Copied out now, because kept() reads the live tables and they are cleared and filled
        // again for the second pass.
        const QStringList keptByTexts = c.kept();
        ClearStoreTelTables();
        ClearStoreTables();
        ClearSurchargeTable();
        for (const QStringList& row : c.rows) {
            // These bytes are gone after each turn of the loop, while the tables are read after
            // it. A writer that kept a view into the row instead of copying would be caught here.
            const QByteArray bytes = row.join(sep).toUtf8();
            byBytes.append(answer([&] { return c.fromBytes(std::string_view(bytes.constData(), size_t(bytes.size()))); }));
        }
        EXPECT_EQ(byBytes, byTexts) << c.what;
        EXPECT_EQ(c.kept(), keptByTexts) << c.what;
        // Two empty results would be equal as well; this makes sure that rows were really kept.
        EXPECT_GT(keptByTexts.size(), 4) << c.what;
    }
}

// A fill writes from entry 0 on and does not clear what lies beyond. After three banks and then
// one, entry 0 is the new bank while entries 1 and 2 still hold the earlier ones, so a reader
// cannot take the filled entries as the size of the latest reply.
TEST_F(MasterDataTest, TheBankListKeepsEntriesPastTheLatestRows) {
    const auto bank = [](const char* code, const char* name) {
        // The writer takes the code from column 1 and the name from column 3 of such a row.
        return QStringList{QStringLiteral("BK"), QString::fromLatin1(code), QStringLiteral("1"),
                           QString::fromUtf8(name), QStringLiteral("Y"), QString()};
    };
    FillBankList({bank("004", "국민은행"), bank("088", "신한은행"), bank("020", "우리은행")});
    FillBankList({bank("011", "농협은행")});
    EXPECT_EQ(g_BankCodes[0], QStringLiteral("011"));
    EXPECT_EQ(g_BankNames[0], QStringLiteral("농협은행"));
    EXPECT_EQ(g_BankCodes[1], QStringLiteral("088"));
    EXPECT_EQ(g_BankNames[2], QStringLiteral("우리은행"));
}

// A full table drops further rows instead of growing or overwriting. The first rows are the ones
// kept, and the overflow is logged once for the table, not once for each dropped row.
TEST_F(MasterDataTest, TablesStopAtTheirCapacityWithOneLogLine) {
    for (int i = 0; i < kBranchRows + 5; ++i)
        AddBranchRow(fake_rows::branch(QString::number(20000 + i), QStringLiteral("지사"), QStringLiteral("01")));
    EXPECT_EQ(g_BranchList.count(), kBranchRows);
    // The code list stops together with the table; codes of dropped rows would otherwise point
    // past the last row.
    EXPECT_EQ(g_BranchCodes.size(), kBranchRows);
    // The last kept row is number kBranchRows - 1 of those offered, so none of the five extra ones
    // replaced it.
    EXPECT_EQ(g_BranchList[kBranchRows - 1].BrCode(), QString::number(20000 + kBranchRows - 1));
    EXPECT_TRUE(g_BranchList[kBranchRows].isEmpty());

    QList<QStringList> banks;
    // Four columns are enough for a bank row, as the name in column 3 is the last one read here.
    for (int i = 0; i < kBankEntries + 3; ++i)
        banks.append({QStringLiteral("BK"), QString::number(100 + i), QString(), QStringLiteral("은행")});
    FillBankList(banks);
    EXPECT_EQ(g_BankCodes[kBankEntries - 1], QString::number(100 + kBankEntries - 1));

    const QStringList lines = dailyLogLines();
    // Five branch rows and three banks were too many, yet there are two lines, one for each table.
    // An assertion, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("g_BranchList")));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("g_BankCodes")));

    // A new fill logs again once it overflows again.
    ClearBranchTable();
    // Clearing makes room again: the row is taken and becomes the first one.
    EXPECT_TRUE(AddBranchRow(fake_rows::branch(QStringLiteral("20001"), QStringLiteral("지사"), QStringLiteral("01"))));
    EXPECT_EQ(g_BranchList.count(), 1);
}

// The first flag of a goods row puts it into table B, the second into table A. G1 is in both, G2
// in B, G3 in A and G4 in none, so a row's index in one table says nothing about its index in the
// other.
TEST_F(MasterDataTest, GoodsGoToTheTablesTheirFlagsName) {
    const DbRows rows = {
        fake_rows::goods(QStringLiteral("G1"), QStringLiteral("3000001"), QStringLiteral("둘다"), true, true),
        fake_rows::goods(QStringLiteral("G2"), QStringLiteral("3000001"), QStringLiteral("판매"), true, false),
        fake_rows::goods(QStringLiteral("G3"), QStringLiteral("3000002"), QStringLiteral("메뉴"), false, true),
        fake_rows::goods(QStringLiteral("G4"), QStringLiteral("3000002"), QStringLiteral("없음"), false, false),
    };
    int stampCleared = 0;
    // The connection is tied to this object. It is declared after the counter and so destroyed
    // before it, which ends the connection before the captured counter goes; the session lives on
    // after the test.
    QObject receiver;
    QObject::connect(&session(), &Session::masterDataReloaded, &receiver, [&](int step) {
        // Other steps may be announced by the same signal; just the goods step is counted, and one
        // download has to announce it once.
        stampCleared += step == Session::kGoodsStep ? 1 : 0;
    });
    // With three rows to a page the four goods come in two pages, so the writer also has to carry
    // on past the first.
    proc_GoodsDownloadParse(pagesOf(QStringLiteral("1"), rows, 3));

    EXPECT_EQ(stampCleared, 1);
    ASSERT_EQ(g_GoodsListB().count(), 2);
    ASSERT_EQ(g_GoodsListA().count(), 2);
    EXPECT_EQ(g_GoodsListB()[0].GoodsName(), QStringLiteral("둘다"));
    EXPECT_EQ(g_GoodsListB()[1].GoodsName(), QStringLiteral("판매"));
    EXPECT_EQ(g_GoodsListA()[1].GoodsName(), QStringLiteral("메뉴"));
    EXPECT_EQ(g_GoodsKeysB.count(), 2);
    // A key is the goods code and the store code joined without a separator: "G3" and "3000002".
    // It stands at the same index in the key list as the row in its table.
    EXPECT_EQ(g_GoodsKeysA.at(1), QStringLiteral("G33000002"));
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G33000002")), 1);
    EXPECT_EQ(g_GoodsKeysB.indexOf(QStringLiteral("G33000002")), -1);
    EXPECT_EQ(g_GoodsKeysB.indexOf(QStringLiteral("G43000002")), -1);
    EXPECT_TRUE(g_GoodsListB()[2].isEmpty());

    const TGOODS_LIST first = g_GoodsListB()[0];
    EXPECT_EQ(first.BrCode(), QStringLiteral("20001"));
    EXPECT_EQ(first.StCode(), QStringLiteral("3000001"));
    EXPECT_EQ(first.Price(), 8000);
    EXPECT_EQ(first.Price2(), 8500);
    EXPECT_EQ(first.KindCode(), QStringLiteral("01"));
    EXPECT_EQ(first.Category(), QStringLiteral("찌개·탕"));
    EXPECT_DOUBLE_EQ(first.SortWeight(), 1.5);
    EXPECT_EQ(first.column(u"unit"), QStringLiteral("1인분"));
    EXPECT_EQ(first.MenuYn(), QStringLiteral("Y"));
    // "unset" would come back if the entry did not exist. The empty string shows that the download
    // wrote the entry and left it blank.
    EXPECT_EQ(home.ini->ReadString(QStringLiteral("GOODS"), QStringLiteral("DATE"), QStringLiteral("unset")),
              QString());
}

// Rows are stored as they are read, so a bad row ends the download but does not undo it. With two
// rows to a page the short one is the second of page two, and the good row before it on that page
// stays too.
TEST_F(MasterDataTest, AShortGoodsRowEndsTheWriterAndKeepsTheRowsBefore) {
    DbRows rows;
    for (int i = 0; i < 4; ++i)
        rows.append(fake_rows::goods(QStringLiteral("G%1").arg(i), QStringLiteral("3000001"), QStringLiteral("상품"),
                                     true, true));
    rows[3].removeLast();   // 22 columns: the Value still ends with a separator, so 23 fields arrive
    rows[3].removeLast();
    int overlayHidden = 0;
    DownloadUi ui;
    // The callback is counted rather than just noted, because the writer calls it at two points on
    // this path.
    ui.hideServerOverlay = [&] { ++overlayHidden; };
    proc_GoodsDownloadParse(pagesOf(QStringLiteral("1"), rows, 2), ui);
    EXPECT_EQ(g_GoodsListB().count(), 3);
    EXPECT_EQ(g_GoodsListA().count(), 3);
    EXPECT_EQ(overlayHidden, 2);   // once before the rows, once for the failure
    // This failure ends without a message box, unlike the refused reply in the next test.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A refusal by the server still empties the tables: the goods of the earlier download do not stay
// in use. The first call is there to have a row that can disappear.
TEST_F(MasterDataTest, ARefusedFirstPageLeavesBothGoodsTablesEmpty) {
    proc_GoodsDownloadParse(pagesOf(QStringLiteral("1"),
                                    {fake_rows::goods(QStringLiteral("G1"), QStringLiteral("3000001"),
                                                      QStringLiteral("상품"), true, true)},
                                    10));
    ASSERT_EQ(g_GoodsListA().count(), 1);
    proc_GoodsDownloadParse(pagesOf(QStringLiteral("-3"), {}, 10));
    EXPECT_EQ(g_GoodsListA().count(), 0);
    EXPECT_EQ(g_GoodsListB().count(), 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    // The box shows the reply's code and message after the fixed line: "-3" and the text that
    // pagesOf gives to any code but "1".
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n-3 : 거절"));
}

// The other side of the refused reply: when there is no page, or the first one cannot be read as a
// reply, the writer has to leave before it clears anything.
TEST_F(MasterDataTest, AMalformedFirstPageKeepsTheTablesAsTheyWere) {
    proc_GoodsDownloadParse(pagesOf(QStringLiteral("1"),
                                    {fake_rows::goods(QStringLiteral("G1"), QStringLiteral("3000001"),
                                                      QStringLiteral("상품"), true, true)},
                                    10));
    proc_GoodsDownloadParse({QStringLiteral("<Mirelo>")});
    proc_GoodsDownloadParse({});
    EXPECT_EQ(g_GoodsListA().count(), 1);
    EXPECT_EQ(g_GoodsListB().count(), 1);
}

// Rows go straight into the table, without a download, and the key lookup has to follow each
// change. The codes wrap at 2500, so rows 2500 to 2999 repeat the keys of rows 0 to 499, and the
// lookup answers with the lowest row.
TEST_F(MasterDataTest, AKeyIsFoundAtItsFirstRowAlsoAfterAReplace) {
    for (int i = 0; i < 3000; ++i)
        g_GoodsListA().appendColumns(fake_rows::goods(QStringLiteral("G%1").arg(i % 2500), QStringLiteral("3000001"),
                                                    QStringLiteral("상품%1").arg(i), true, true));
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G24993000001")), 2499);
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G103000001")), 10);   // G10 comes again at row 2510
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G13000001")), 1);
    // The beginning of an existing key is no match; the whole text has to be equal.
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G1300000")), -1);
    g_GoodsListA().appendColumns(
        fake_rows::goods(QStringLiteral("NEW"), QStringLiteral("3000009"), QStringLiteral("새"), true, true));
    // This row was added after lookups had been made, so whatever they prepared has to take in
    // later rows as well.
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("NEW3000009")), 3000);

    // Row 10 loses the key it shared with row 2510, so the search for G10 has to move on to the
    // later row instead of answering 10 or -1, and the new key has to be found at row 10.
    g_GoodsListA().replace(10, TGOODS_LIST::fromColumns(fake_rows::goods(QStringLiteral("X"), QStringLiteral("3000001"),
                                                                       QStringLiteral("바뀜"), true, true)));
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G103000001")), 2510);
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("X3000001")), 10);
    EXPECT_EQ(g_GoodsListA()[10].GoodsName(), QStringLiteral("바뀜"));
    // The new record is of another length than the old one; the row after it must still read as
    // before.
    EXPECT_EQ(g_GoodsListA()[11].GoodsName(), QStringLiteral("상품11"));
}

// A goods item in both tables is held once; what one table does to its rows never shows in
// the other, and a row stays readable as long as any table still holds it.
TEST_F(MasterDataTest, GoodsInBothTablesStayIndependentOfEachOther) {
    DbRows rows;
    for (int i = 0; i < 400; ++i)
        rows.append(fake_rows::goods(QStringLiteral("G%1").arg(i), QStringLiteral("3000001"),
                                     QStringLiteral("상품%1").arg(i), true, i % 3 != 0));
    proc_GoodsDownloadParse(pagesOf(QStringLiteral("1"), rows, 150));
    ASSERT_EQ(g_GoodsListB().count(), 400);
    // 134 of the numbers 0 to 399 are multiples of 3, which leaves 266 rows for A.
    ASSERT_EQ(g_GoodsListA().count(), 266);
    // Shared rows cost the second table only its row list.
    EXPECT_LT(g_GoodsListA().PackedRows::memoryBytes(), g_GoodsListB().PackedRows::memoryBytes() / 4);

    // Each case changes one table and states what row 1 of A and row 2 of B must read afterwards.
    // Both are G2 at the start: A begins G1, G2, G4, while B begins G0, G1, G2.
    const struct {
        const char* what;
        std::function<void()> change;
        QString nameInA1;   // row 1 of A: G2 before any change
        QString nameInB2;   // row 2 of B: the same goods
    } cases[] = {
        {"a replace in A", [] { g_GoodsListA().replace(1, TGOODS_LIST::fromColumns(fake_rows::goods(
                                   QStringLiteral("G2"), QStringLiteral("3000001"), QStringLiteral("새이름"), true, true))); },
         QStringLiteral("새이름"), QStringLiteral("상품2")},
        {"a replace in B", [] { g_GoodsListB().replace(2, TGOODS_LIST::fromColumns(fake_rows::goods(
                                   QStringLiteral("G2"), QStringLiteral("3000001"), QStringLiteral("딴이름"), true, true))); },
         QStringLiteral("상품2"), QStringLiteral("딴이름")},
        {"B emptied", [] { g_GoodsListB().clear(); }, QStringLiteral("상품2"), QString()},
        {"B refilled", [] {
             // Clearing and filling again could reuse the memory of the old rows, which A still
             // refers to; the new names must not show up there.
             g_GoodsListB().clear();
             for (int i = 0; i < 50; ++i)
                 g_GoodsListB().appendColumns(fake_rows::goods(QStringLiteral("H%1").arg(i), QStringLiteral("3000002"),
                                                             QStringLiteral("다른%1").arg(i), true, true));
         }, QStringLiteral("상품2"), QStringLiteral("다른2")},
        {"a copy of A, then A emptied", [] {
             // The rows change hands twice: the copy alone keeps A's list while A is empty, then A
             // takes them back and the copy lets go. The rows have to last through both steps, and
             // B has to notice nothing.
             static GoodsTable copy("copy", kGoodsRows);
             copy = g_GoodsListA();
             g_GoodsListA().clear();
             g_GoodsListA() = copy;
             copy.clear();
         }, QStringLiteral("상품2"), QStringLiteral("상품2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded afresh for each case, so a change made by one does not reach the next.
        ClearMasterData();
        proc_GoodsDownloadParse(pagesOf(QStringLiteral("1"), rows, 150));
        c.change();
        EXPECT_EQ(g_GoodsListA()[1].GoodsName(), c.nameInA1);
        EXPECT_EQ(g_GoodsListB()[2].GoodsName(), c.nameInB2);
        // Every other row of A reads as it came, whatever became of B.
        for (int row = 2; row < g_GoodsListA().count(); ++row)
            ASSERT_EQ(g_GoodsListA().text(row, GoodsSchema::GoodsName),
                      QStringLiteral("상품%1").arg(row / 2 * 3 + 1 + row % 2)) << row;
        EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G3993000001")), -1);   // 399 is a multiple of 3
        // G398 is the last row of A. By the formula above, row 265 gives 132 * 3 + 1 + 1 = 398.
        EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G3983000001")), 265);
    }
}

// The first page's row count sizes the tables ahead; whatever it says, every row that comes
// is taken and reads as it came.
TEST_F(MasterDataTest, AGoodsCountThatLiesChangesNoRow) {
    DbRows rows;
    for (int i = 0; i < 30; ++i)
        rows.append(fake_rows::goods(QStringLiteral("G%1").arg(i), QStringLiteral("3000001"),
                                     QStringLiteral("상품%1").arg(i), true, i % 2 == 0));
    const QStringList truthful = pagesOf(QStringLiteral("1"), rows, 7);
    // Guards the test itself: if the attribute were written differently, the replacement below
    // would change nothing and each case would run on the truthful pages.
    ASSERT_TRUE(truthful.first().contains(QStringLiteral("TotalCount=\"30\"")));
    // Too low, too high, one off on either side, negative, not a number and too large for 32 bits.
    // The empty entry takes the attribute out of the pages altogether.
    for (const char* count : {"30", "0", "1", "29", "31", "-5", "many", "99999999999", ""}) {
        SCOPED_TRACE(count);
        QStringList pages = truthful;
        for (QString& page : pages)
            page.replace(QStringLiteral("TotalCount=\"30\""),
                         *count ? QStringLiteral("TotalCount=\"%1\"").arg(QLatin1String(count)) : QString());
        // Without this, a pass that stored nothing could still find the rows of the pass before.
        ClearMasterData();
        proc_GoodsDownloadParse(pages);
        ASSERT_EQ(g_GoodsListB().count(), 30);
        ASSERT_EQ(g_GoodsListA().count(), 15);
        for (int row = 0; row < 30; ++row)
            ASSERT_EQ(g_GoodsListB().text(row, GoodsSchema::GoodsName), QStringLiteral("상품%1").arg(row)) << row;
        // The even numbers went into A, so row r holds G with the number 2 * r; row 14, the last,
        // is G28.
        for (int row = 0; row < 15; ++row)
            ASSERT_EQ(g_GoodsKeysA.at(row), QStringLiteral("G%1%2").arg(row * 2).arg(QStringLiteral("3000001"))) << row;
    }
}

} // namespace
