// The goods list's rows, colours and filter codes, the batch settings' chunks and values.
#include "goods/goods_print.h"
#include "goods/goods_requests.h"
#include "goods/goods_rows.h"

#include <gtest/gtest.h>

namespace {

// The place of a goods list reply column.
int col(const char16_t* name) { return goodsListSchema().column(name); }

// A goods row of the list's 20 reply columns with the given overrides.
QStringList goodsRow(std::initializer_list<std::pair<int, const char*>> overrides) {
    // The barcode carries spaces at both ends so that the tests see it trimmed, and the prices
    // stand without thousands separators.
    QStringList row = {"G00001", "17", "김치찌개", "01", "한식", "x", "찌개·탕", "8000", "Y", "8500",
                       "Y", "100", "2.5", "12", "Y", "Y", "y", " 8801000000001 ", "Y", "맛있는"};
    // An override replaces a field that is already there; QList's operator[] does not grow the
    // list, so the column has to lie in 0 to 19.
    for (const auto& [column, value] : overrides)
        row[column] = QString::fromUtf8(value);
    return row;
}

QStringList listValues(const QStringList& fields, int number) {
    return goodsListValues(WireRow(goodsListSchema(), fields), number);
}
QStringList rawColumns(const QStringList& fields) { return goodsRawColumns(WireRow(goodsListSchema(), fields)); }

TEST(GoodsRowsTest, ListValuesDecodeEveryColumnOfTheRow) {
    const QStringList v = listValues(goodsRow({}), 3);
    // Fourteen values come from the 20 fields: 8000 gains a comma, 2.5 gets two decimals, the Y of
    // a status becomes a word, and the number 3 passed in stands first.
    const QStringList expected = {"3", "김치찌개", "한식", "찌개·탕", "8801000000001", "8,000", "정상", "8,500",
                                  "정상", "건당 - 100원, 건당 - 2.50%", "필수상품", "12", "과세", "Y"};
    EXPECT_EQ(v, expected);
}

TEST(GoodsRowsTest, CodedColumnsReadTheirCodesAndLeaveUnknownOnesEmpty) {
    struct Case {
        int column;
        const char* value;
        int shown;   // index among the list values
        const char* expected;
    };
    // Codes match exactly: a lower-case y in taxYn is as unknown as an X and shows nothing.
    // Numbers behave differently, since text that is no number reads as 0, so abc gives 0 and 없음
    // gives 0.00%.
    const Case cases[] = {
        {col(u"storeStatus"), "Y", 6, "정상"},  {col(u"storeStatus"), "S", 6, "정지"},
        {col(u"storeStatus"), "N", 6, "종료"},  {col(u"storeStatus"), "E", 6, ""},
        {col(u"orderStatus"), "S", 8, "정지"},  {col(u"orderStatus"), "", 8, ""},
        {col(u"essentialYn"), "N", 10, "일반상품"}, {col(u"essentialYn"), "X", 10, ""},
        {col(u"taxYn"), "N", 12, "비과세"},       {col(u"taxYn"), "y", 12, ""},
        {col(u"storePrice"), "abc", 5, "0"},     {col(u"orderPrice"), "1234567", 7, "1,234,567"},
        {col(u"feePercent"), "10", 9, "건당 - 100원, 건당 - 10.00%"},
        {col(u"feePercent"), "없음", 9, "건당 - 100원, 건당 - 0.00%"},
    };
    for (const Case& c : cases) {
        const QStringList v = listValues(goodsRow({{c.column, c.value}}), 1);
        EXPECT_EQ(v.at(c.shown), QString::fromUtf8(c.expected)) << "column " << c.column << " = " << c.value;
    }
}

TEST(GoodsRowsTest, ShortRowsAreSkippedOrReadAsEmpty) {
    EXPECT_FALSE(isGoodsRow({QStringLiteral("G00001")}));
    EXPECT_FALSE(isGoodsRow({}));
    // Three fields are enough for a goods row, and one is not. The fields the reply left out then
    // read as empty instead of stopping the decoding.
    const QStringList shortRow = {QStringLiteral("G00001"), QStringLiteral("17"), QStringLiteral("라면")};
    ASSERT_TRUE(isGoodsRow(shortRow));
    const QStringList raw = rawColumns(shortRow);
    ASSERT_EQ(raw.size(), goodsListSchema().columns.size());
    EXPECT_EQ(raw.at(col(u"goodsName")), QStringLiteral("라면"));
    EXPECT_EQ(raw.at(col(u"description")), QString());
    const QStringList v = listValues(shortRow, 1);
    EXPECT_EQ(v.at(5), QStringLiteral("0"));
    // The won part of the fee is put in as text and stays blank when missing, while the percentage
    // goes through a number and becomes 0.00. The missing price above turns to 0 in the same way.
    EXPECT_EQ(v.at(9), QStringLiteral("건당 - 원, 건당 - 0.00%"));
    // A longer reply keeps only the columns the list reads.
    EXPECT_EQ(rawColumns(goodsRow({}) + QStringList{QStringLiteral("extra")}).size(), goodsListSchema().columns.size());
}

TEST(GoodsRowsTest, RowsStoppedOrEndedInEitherSaleArePink) {
    struct Case {
        const char* store;
        const char* order;
        qint32 color;
    };
    // One stopped or ended sale is enough for pink, whichever side it is on. Two empty statuses
    // count as normal, so an unknown code, which decodes to an empty text, does not colour a row.
    const Case cases[] = {{"정상", "정상", kGoodsNormalColor}, {"정상", "종료", kGoodsStoppedColor},
                          {"정지", "정상", kGoodsStoppedColor}, {"", "", kGoodsNormalColor},
                          {"종료", "정지", kGoodsStoppedColor}};
    for (const Case& c : cases)
        EXPECT_EQ(goodsRowColor(QString::fromUtf8(c.store), QString::fromUtf8(c.order)), c.color)
            << c.store << " / " << c.order;
    // FF DD DD as red, green, blue.
    EXPECT_EQ(kGoodsStoppedColor & 0xFF, 0xFF);
    // Red sits in the lowest byte, as in a VCL colour, so the low three bytes read 0xDDDDFF and
    // not 0xFFDDDD.
    EXPECT_EQ((kGoodsStoppedColor >> 8) & 0xFF, 0xDD);
    EXPECT_EQ((kGoodsStoppedColor >> 16) & 0xFF, 0xDD);
}

TEST(GoodsRowsTest, FilterItemsSendTheirCodes) {
    const std::pair<const char*, const char*> statuses[] = {{"전체", ""}, {"정상", "Y"}, {"정지", "S"}, {"종료", "N"}};
    for (const auto& [item, code] : statuses)
        EXPECT_EQ(goodsStatusCode(QString::fromUtf8(item)), QString::fromUtf8(code)) << item;
    // The item for all sends 0 here, whereas the status filter above sends an empty code for it.
    const std::pair<const char*, const char*> pictures[] = {{"전체", "0"}, {"있음", "1"}, {"없음", "2"}};
    for (const auto& [item, code] : pictures)
        EXPECT_EQ(goodsPictureCode(QString::fromUtf8(item)), QString::fromUtf8(code)) << item;
    EXPECT_EQ(GoodsSearchValues::storeOnly(QStringLiteral("3000001")).list(),
              QStringList({"3000001", "", "", "", "", "", "", ""}));
}

// Four-digit numbers; each takes five characters in a chunk.
QStringList numbers(int count) {
    QStringList out;
    // The remainder keeps every number at four digits: i = 8999 gives 9999 and i = 9000 starts at
    // 1000 again. Lists over 9000 therefore hold duplicates, which the chunks keep.
    for (int i = 0; i < count; ++i)
        out.append(QString::number(1000 + i % 9000));
    return out;
}

// The length is compared after a number has been added, so a chunk may end past the limit by part
// of one number. 12002 numbers are twice 6001 and fill two chunks exactly, with no empty third one
// behind them.
TEST(GoodsRowsTest, ChunksCloseAsSoonAsTheyGrowPastTheLimit) {
    struct Case {
        int count;
        QList<int> sizes;
    };
    // 6000 numbers make exactly 30000 characters, which stays one chunk; the next number
    // closes it at 30005.
    const Case cases[] = {{0, {}}, {1, {5}}, {6000, {30000}}, {6001, {30005}}, {6002, {30005, 5}},
                          {12002, {30005, 30005}}, {12003, {30005, 30005, 5}}};
    for (const Case& c : cases) {
        const QStringList goods = numbers(c.count);
        const QStringList chunks = goodsChunks(goods);
        QList<int> sizes;
        for (const QString& chunk : chunks)
            sizes.append(int(chunk.size()));
        // An empty list makes no chunk at all, unlike noPrintBatches, which returns one empty
        // batch for it.
        EXPECT_EQ(sizes, c.sizes) << c.count << " goods";
        EXPECT_EQ(chunks.join(QString()), goods.isEmpty() ? QString() : goods.join(QLatin1Char(',')) + QLatin1Char(','))
            << "every number once, in order, each followed by a comma";
    }
}

TEST(GoodsRowsTest, CountIsTheFirstColumnOfTheLastRow) {
    const auto countOf = [](const Rows& rows) {
        return goodsCountOf(WireRows(procSchema(u"SP_CSC_0371_GET_ST_GOODS_COUNT"), rows));
    };
    // A reply without rows and a count that is no number both give 0, so a caller cannot tell them
    // from a store without goods.
    EXPECT_EQ(countOf({}), 0);
    EXPECT_EQ(countOf({{QStringLiteral("5")}, {QStringLiteral("1001")}}), 1001);
    EXPECT_EQ(countOf({{QStringLiteral("많음")}}), 0);
}

TEST(GoodsRowsTest, BatchValuesByKind) {
    GoodsBatchSettings s;
    // The box text loses its outer spaces and its comma, so the amount becomes 1200, while the
    // decimals of 2.50 stay as typed.
    s.feeWon = goodsFeeBoxValue(QStringLiteral(" 1,200 "));
    s.feePercent = goodsFeeBoxValue(QStringLiteral("2.50"));
    s.tax = QStringLiteral("N");
    s.essential = QStringLiteral("Y");
    s.orderStatus = QStringLiteral("S");
    s.storeStatus = QStringLiteral("N");
    EXPECT_EQ(s.feeWon, QStringLiteral("1200"));
    // Only kind 1 uses both halves of the pair, won first and percentage second. Kinds 2 to 5 fill
    // the first half, and the unknown kind 9 gives two empty texts.
    const std::pair<const char*, QPair<QString, QString>> kinds[] = {
        {"1", {"1200", "2.50"}}, {"2", {"N", ""}}, {"3", {"Y", ""}}, {"4", {"S", ""}}, {"5", {"N", ""}}, {"9", {}}};
    for (const auto& [kind, expected] : kinds)
        EXPECT_EQ(goodsSettingOfKind(s, QString::fromLatin1(kind)), expected) << kind;
    EXPECT_TRUE(goodsFeePercentAllowed(QStringLiteral("100")));
    EXPECT_FALSE(goodsFeePercentAllowed(QStringLiteral("100.01")));
    EXPECT_TRUE(goodsFeePercentAllowed(QString()));
}

TEST(GoodsRowsTest, NoPrintListsGoInBatchesOfTwoHundred) {
    struct Case {
        int count;
        QList<int> serialsPerBatch;
    };
    // A full batch closes at 200 serials and no empty one follows it: 400 gives two batches, 401 a
    // third with a single serial.
    const Case cases[] = {{0, {0}}, {1, {1}}, {200, {200}}, {400, {200, 200}}, {401, {200, 200, 1}}};
    for (const Case& c : cases) {
        QStringList serials;
        for (int i = 0; i < c.count; ++i)
            serials.append(QStringLiteral("G%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        const QStringList batches = noPrintBatches(serials);
        QList<int> sizes;
        for (const QString& batch : batches)
            sizes.append(int(batch.count(QLatin1Char(','))));
        EXPECT_EQ(sizes, c.serialsPerBatch) << c.count << " goods";
        EXPECT_EQ(batches.join(QString()), serials.isEmpty() ? QString() : serials.join(QLatin1Char(',')) + QLatin1Char(','));
    }
    EXPECT_EQ(noPrintBatchHead(QStringLiteral("3000001"), QStringLiteral("store20"), QStringLiteral("branch30"), true),
              QStringLiteral("3000001,store20,branch30,Y,"));
    EXPECT_EQ(noPrintBatchHead(QStringLiteral("3000001"), QStringLiteral("store20"), QStringLiteral("branch30"), false),
              QStringLiteral("3000001,store20,branch30,N,"));
}

} // namespace
