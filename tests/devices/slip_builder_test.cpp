// The slips as a printer reads them: the builder's byte stream decoded by the demo printer's
// ESC/POS reader (a reader of its own, not the builder's code) against the expected lines.
#include "demo/printer_sim/escpos_reader.h"
#include "core/wire/wire_row.h"
#include "devices/slip_builder.h"

#include <gtest/gtest.h>

namespace {

// Checks slip printing from order values and goods rows down to the lines a printer would show.
// Rows go into a goods list first, the fee entries are then worked out against the sums in that
// list, and a run turns the order and the list into byte chunks for the chosen slips. Some tests
// feed the chunks to the reader and compare the decoded lines; others call the line builders
// directly, or compare raw bytes where the order of commands matters. The fixtures below are
// shared, so a changed amount or text in them shifts the expected lines of several tests.
QString sp(int n) { return QString(n, QLatin1Char(' ')); }
// A slip line is 42 bytes wide with a Hangul character taking two, so padding in the expected
// lines is counted in bytes, not characters.
const QString kRule = QString(42, QLatin1Char('-'));

// Reply rows of the goods request: 4 price, 5 quantity, 6 name, 10 taxable, 11 print flag.
QStringList goodsRow(const QString& name, const QString& price, const QString& quantity, const QString& taxable,
                     const QString& print = QStringLiteral("Y")) {
    // The order of these twelve values has to match the columns of the schema named in
    // addGoodsRows; a value moved here lands in another column.
    return {"S000001", "G00001", "", "0", price, quantity, name, "0", "0.00", "", taxable, print};
}

// The rows as the goods reply names its columns.
void addGoodsRows(slip::GoodsList& goods, const QList<QStringList>& rows) {
    // Adds to the list without clearing it, so repeated calls accumulate entries and sums.
    slip::addGoodsRows(goods, WireRows(procSchema(u"SP_CSC_0211_V_20140321"), rows));
}

// A live order paid wholly in cash. Tests copy it and change single fields, for instance the
// status to cancel it or the card fields to pay by card.
slip::OrderValues order() {
    slip::OrderValues o;
    o.status = QStringLiteral("1");
    o.seqNo = QStringLiteral("7");
    o.changeCount = QStringLiteral("0");
    o.storeName = QStringLiteral("행복식당");
    o.storeText = QStringLiteral("맛집");
    o.storeRepresentative = QStringLiteral("김대표");
    o.storeTel = QStringLiteral("0255501234");
    o.start = QStringLiteral("서울특별시 강남구 역삼동 123-4");
    o.customerTel = QStringLiteral("01012345678");
    o.destination = QStringLiteral("서울특별시 강남구 대치동 501-1 102호");
    o.notes = QStringLiteral("문 앞에 두세요");
    o.cash = QStringLiteral("12000");
    // The 15 seconds are there to be dropped: the date line prints 10:30.
    o.printedAt = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15));
    return o;
}

// Goods of 9,000 (8,000 taxed, 1,000 tax-free) against a fee of 12,000.
slip::GoodsList goods() {
    slip::GoodsList g;
    addGoodsRows(g, {goodsRow("김치찌개", "8000", "1", "Y"), goodsRow("공기밥", "1000", "1", "N")});
    // The fee exceeds the goods by 12,000 - 9,000 = 3,000, which becomes an entry of its own,
    // 임의상품. It has to follow the rows, since the difference is taken from their sum.
    slip::addFeeEntries(g, 12000, 0);
    return g;
}

// One reader takes all chunks in order, so a command or slip that spans two chunks is still read
// as one.
escpos::Reader read(const QList<QByteArray>& chunks) {
    escpos::Reader reader;
    for (const QByteArray& c : chunks)
        reader.feed(c);
    return reader;
}

// The part that the receipt, the order sheet and the kitchen slip print alike, directly below
// their headings and with both outer rules included.
const QStringList kCustomerBlock = {kRule,
                                    "고객연락처 : 01012345678",
                                    "서울특별시 강남구 대치동 501-1 102호",
                                    "특이사항 : 문 앞에 두세요",
                                    kRule,
                                    "날짜 : 2026-12-14 10:30",
                                    kRule};

// The name fills 22 bytes, the price 8, the quantity 4 and the amount 8, together 42. 김치찌개 takes 8
// bytes and so gets 14 blanks. The star marks a goods row that is not taxable; the added 임의상품 line
// has none, though its 3,000 counts as tax-free in the totals.
const QStringList kGoodsTable = {"상품명" + sp(16) + "  단가  수량  금액  ",
                                 "김치찌개" + sp(14) + "   8,000   1   8,000",
                                 "*공기밥" + sp(15) + "   1,000   1   1,000",
                                 "임의상품" + sp(14) + "   3,000   1   3,000"};

TEST(SlipLayout, ThreeSlipsReadBackLineByLine) {
    // The first three flags choose the receipt, the order sheet and the kitchen slip, and the
    // slips come out in that order.
    const escpos::Reader reader = read(slip::printRun(order(), goods(), {true, true, true, false}));
    // An ASSERT, because the at() calls below would go out of range if a slip were missing.
    ASSERT_EQ(reader.slips().size(), 3);
    // Bytes the reader cannot place are collected here; without this check a stray command could
    // go unnoticed while the texts still match.
    EXPECT_TRUE(reader.unknown().isEmpty()) << reader.unknown().join(u';').toStdString();

    // The title joins the sequence number 7 and the change count 0. Of the 8,000 taxed, 7,273 is
    // the net amount and 727 the tax; 1,000 of goods and the added 3,000 make the 4,000 tax-free,
    // and all of it comes back to the fee of 12,000.
    const QStringList receipt = QStringList{sp(15) + "영수증[ 7-0 ]", "",
                                            "행복식당" + sp(18) + sp(12) + "맛집",
                                            "☎:0255501234" + sp(3) + sp(13) + "대표자:김대표",
                                            "서울특별시 강남구 역삼동 123-4"} +
                                kCustomerBlock + kGoodsTable +
                                QStringList{kRule,
                                            sp(20) + "과세금액 : " + sp(6) + "7,273",
                                            sp(20) + "부 가 세 : " + sp(8) + "727",
                                            sp(20) + "면세금액 : " + sp(6) + "4,000",
                                            sp(20) + "합    계 : " + sp(5) + "12,000",
                                            sp(42),
                                            "현    금 : 12,000원" + sp(23),
                                            kRule,
                                            "*표시 상품은 면세상품입니다." + sp(14)};
    EXPECT_EQ(reader.slips().at(0).texts(), receipt);

    // The order sheet leaves out the store block and the tax split but adds the change to prepare:
    // 12,000 in cash is rounded up to 20,000, which leaves 8,000.
    const QStringList sheet = QStringList{sp(15) + "주문서[ 7-0 ]"} + kCustomerBlock + kGoodsTable +
                              QStringList{kRule,
                                          sp(16) + "합      계 : " + sp(5) + "12,000원",
                                          "현    금 : 12,000원" + sp(23),
                                          kRule,
                                          sp(16) + "준비할잔돈 : " + sp(6) + "8,000원",
                                          sp(42)};
    EXPECT_EQ(reader.slips().at(1).texts(), sheet);

    // The kitchen slip prints its shorter title.
    const QStringList kitchen = QStringList{sp(15) + "주방[ 7-0 ]"} + kCustomerBlock +
                                QStringList{"김치찌개" + sp(30) + "   1", "*공기밥" + sp(31) + "   1",
                                            "임의상품" + sp(30) + "   1", kRule,
                                            "현    금 : 12,000원" + sp(23), sp(42)};
    // The kitchen slip shows no prices, so its name column grows to 38 bytes beside the 4 of the
    // quantity.
    EXPECT_EQ(reader.slips().at(2).texts(), kitchen);
}

TEST(SlipLayout, RulesDecideWhichLinesStandOut) {
    // The order sheet is switched off here, so index 1 is the kitchen slip and not the sheet.
    const escpos::Reader reader = read(slip::printRun(order(), goods(), {true, false, true, true}));
    ASSERT_EQ(reader.slips().size(), 2);
    for (const escpos::Slip& s : reader.slips()) {
        // The mode is the operand of the ESC ! command in force for the line; emphasis is set
        // separately by ESC E, so both are compared.
        EXPECT_EQ(s.lines.first().mode, 0x14);
        EXPECT_TRUE(s.lines.first().emphasis);
        EXPECT_EQ(s.feed, 5);
        EXPECT_TRUE(s.cut);
    }
    // Finds the first line of a slip that starts with the text. A missing line gives mode -1,
    // which none of the expected pairs holds, so it fails instead of passing as plain.
    const auto modeOf = [&](int slipIndex, const QString& text) {
        for (const escpos::Line& l : reader.slips().at(slipIndex).lines)
            if (l.text.startsWith(text))
                return std::pair{l.mode, l.emphasis};
        return std::pair{-1, false};
    };
    // Customer, destination and notes stand out on every slip; the kitchen's goods and
    // payment print large; everything else is plain.
    EXPECT_EQ(modeOf(0, "고객연락처"), (std::pair{0x08, true}));
    EXPECT_EQ(modeOf(0, "특이사항"), (std::pair{0x08, true}));
    EXPECT_EQ(modeOf(0, "김치찌개"), (std::pair{0x00, false}));
    EXPECT_EQ(modeOf(0, "현    금"), (std::pair{0x00, false}));
    EXPECT_EQ(modeOf(1, "고객연락처"), (std::pair{0x08, true}));
    EXPECT_EQ(modeOf(1, "날짜"), (std::pair{0x00, false}));
    EXPECT_EQ(modeOf(1, "김치찌개"), (std::pair{0x14, true}));
    EXPECT_EQ(modeOf(1, "현    금"), (std::pair{0x14, true}));
}

TEST(SlipRun, DrawerPulsesOnceBeforeTheReceiptTitle) {
    const QList<QByteArray> chunks = slip::printRun(order(), goods(), {true, true, true, false});
    QByteArray all;
    for (const QByteArray& c : chunks)
        all += c;
    // The length is given because the last byte is zero; built from the bare literal, the array
    // would end before it and the count would match any ESC p.
    const QByteArray pulse("\x1B\x70\x00", 3);
    EXPECT_EQ(all.count(pulse), 1);
    // Fixes the order: initialise, pulse, then the mode and emphasis of the title. A pulse sent
    // before the initialise or after the title would fail here.
    EXPECT_TRUE(all.startsWith(QByteArray("\x1B\x40", 2) + pulse + QByteArray("\x1B\x21\x14\x1B\x21\x14\x1B\x45\x01")));
    // The run closes with the feed and then the cut, so the last printed line is moved on before
    // the paper is cut.
    EXPECT_TRUE(all.endsWith(QByteArray("\x1B\x64\x33\x1B\x69\x01")));
    const escpos::Reader reader = read(chunks);
    EXPECT_EQ(reader.drawerPulses(), 1);
    // The pulse belongs to the first slip of the run and is not repeated for the next one.
    EXPECT_TRUE(reader.slips().at(0).drawerPulsed);
    EXPECT_FALSE(reader.slips().at(1).drawerPulsed);
}

// Texts of the order that hold control characters print them as blanks: the run holds no
// command besides the builder's own, and the columns keep their width.
TEST(SlipRun, ControlBytesInOrderTextsNeverReachThePrinter) {
    // QStringLiteral keeps the whole literal, so the zero bytes inside the texts survive. The
    // blank after \x19 is needed: b is a hex digit, and without the blank it would be read as part
    // of the escape.
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"cut", QStringLiteral("문앞\x1Bi\x01끝")},
        {"reset", QStringLiteral("\x1B@벨")},
        {"drawer pulse", QStringLiteral("a\x1Bp\x00\x19 b")},
        {"line break and tab", QStringLiteral("첫줄\r\n둘째\t줄")},
        {"form feed and group separator", QStringLiteral("x\x0C\x1D\x56\x00y")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slip::OrderValues o = order();
        // The same text goes into the notes, the customer's number and the goods name, so three
        // separate places of the slip have to blank it.
        o.notes = c.text;
        o.customerTel = c.text;
        slip::GoodsList g;
        addGoodsRows(g, {goodsRow(c.text, "8000", "1", "Y")});
        const QList<QByteArray> run = slip::printRun(o, g, {true, true, true, false});
        QByteArray all;
        for (const QByteArray& chunk : run)
            all += chunk;
        const escpos::Reader reader = read(run);
        EXPECT_TRUE(reader.unknown().isEmpty()) << reader.unknown().join(u' ').toStdString();
        // One initialise for each of the three slips; an ESC @ let through from the text would
        // raise the count.
        EXPECT_EQ(reader.initialisations(), 3);
        EXPECT_EQ(reader.drawerPulses(), 1);
        // Counted in the raw bytes as well, so the result does not rest on the reader alone. The
        // cut in the first case would add to these three.
        EXPECT_EQ(all.count(QByteArray("\x1B\x69\x01", 3)), 3) << "one cut per slip";
        for (const escpos::Slip& slip : reader.slips())
            for (const escpos::Line& line : slip.lines)
                for (const QChar ch : line.text)
                    EXPECT_GE(ch.unicode(), 0x20) << line.text.toStdString();
        // Takes the single receipt line that starts with the notes label, so the text of a new
        // case has to be short enough to stay on one line.
        QString notes;
        for (const escpos::Line& line : reader.slips().at(0).lines)
            if (line.text.startsWith(QStringLiteral("특이사항 : ")))
                notes = line.text;
        QString expected = c.text;
        // Each control character becomes exactly one blank: \r\n between two words turns into two
        // blanks, not one, which keeps the length of the text.
        for (QChar& ch : expected)
            if (ch.unicode() < 0x20)
                ch = QLatin1Char(' ');
        EXPECT_EQ(notes, QStringLiteral("특이사항 : ") + expected);
    }
}

// Amounts past any order's range read as non-numbers, and the totals of many large lines
// stay exact sums instead of wrapping round.
TEST(SlipTotals, AmountsOutOfRangeReadAsNonNumbers) {
    // An amount that does not read as a number counts as 0, and the line's amount is then 0 too.
    // Thousands separators are accepted, fractions are not. A price of ten digits still counts and
    // one of eleven does not; 9,999,999,999 x 99,999 gives 999,989,999,900,001, which fits in 64
    // bits.
    const struct {
        const char* price;
        const char* quantity;
        qint64 amount;
    } cases[] = {
        {"9223372036854775807", "2", 0},
        {"8000", "9223372036854775807", 0},
        {"-9223372036854775808", "3", 0},
        {"99999999999", "1", 0},
        {"9,999,999,999", "99999", 9'999'999'999LL * 99'999},
        {"12.5", "1", 0},
        {"8,000", "3", 24000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " x " + c.quantity);
        slip::GoodsList g;
        addGoodsRows(g, {goodsRow("상품", QString::fromLatin1(c.price), QString::fromLatin1(c.quantity), "Y")});
        // The row is kept as an entry even when its amount reads as 0.
        ASSERT_EQ(g.entries.size(), 1);
        EXPECT_EQ(g.entries.at(0).amount, c.amount);
        EXPECT_EQ(g.taxed, c.amount);
    }
    // Each side gets 10,000 lines of 999,989,999,900,001, about 10^19 in all and past the signed
    // 64-bit maximum of about 9.22 x 10^18. A sum that wrapped would come out negative, so the
    // checks look at the sign.
    slip::GoodsList many;
    for (int i = 0; i < 20000; ++i)
        addGoodsRows(many, {goodsRow("상품", "9999999999", "99999", i % 2 ? "Y" : "N")});
    EXPECT_GT(many.taxed, 0);
    EXPECT_GT(many.taxFree, 0);
    slip::addFeeEntries(many, 9'999'999'999LL, 9'999'999'999LL);
    // The layout still has to produce lines when the totals are this large.
    EXPECT_FALSE(slip::receiptLines(order(), many).isEmpty());
}

// Status 9 leaves nothing of a chosen slip but ESC @: no title, feed, cut or drawer pulse.
TEST(SlipRun, CancelledOrderSendsOnlyAnInitialisePerSlip) {
    slip::OrderValues cancelled = order();
    cancelled.status = QStringLiteral("9");
    QByteArray all;
    for (const QByteArray& c : slip::printRun(cancelled, goods(), {true, true, true, false}))
        all += c;
    // The chunks are joined before comparing, so the test does not fix how a run is divided among
    // them.
    EXPECT_EQ(all, QByteArray("\x1B\x40\x1B\x40\x1B\x40"));
    for (const QByteArray& c : slip::printRun(cancelled, goods(), {false, true, false, false}))
        EXPECT_EQ(c, QByteArray("\x1B\x40"));
}

// The price includes the tax: the net is the price divided by 1.1, rounded to whole won, and both
// parts add up to the price again. For 10,000 that is 9,090.9, so 9,091 and 909.
TEST(SlipTotals, TaxSplitAndChangeToPrepare) {
    struct Case {
        qint64 taxed;
        const char* net;
        const char* vat;
    } const cases[] = {{11000, "10,000", "1,000"}, {10000, "9,091", "909"}, {0, "0", "0"}};
    for (const Case& c : cases) {
        slip::GoodsList g;
        addGoodsRows(g, {goodsRow("보쌈", QString::number(c.taxed), "1", "Y")});
        const QStringList lines = slip::receiptLines(order(), g);
        // contains() compares whole lines, so the 20 leading blanks and the 11-byte amount column
        // are checked along with the figure.
        EXPECT_TRUE(lines.contains(sp(20) + "과세금액 : " + QString(c.net).rightJustified(11)))
            << c.taxed;
        EXPECT_TRUE(lines.contains(sp(20) + "부 가 세 : " + QString(c.vat).rightJustified(11))) << c.taxed;
    }
    // Right-aligned over 13 bytes, "원" taking two.
    struct Change {
        const char* cash;
        const char* change;
    } const changes[] = {{"25000", "      5,000원"}, {"30000", "          0원"}, {"9500", "        500원"}};
    // The cash is rounded up to the next 10,000 and the difference is the change: 25,000 goes to
    // 30,000 and leaves 5,000, while 30,000 is already even and leaves 0. Only the cash changes
    // here; the goods stay at 12,000.
    for (const Change& c : changes) {
        slip::OrderValues o = order();
        o.cash = c.cash;
        const QStringList lines = slip::orderSheetLines(o, goods());
        // The change is the last line but one, because the sheet ends with a blank line.
        EXPECT_EQ(lines.at(lines.size() - 2), sp(16) + "준비할잔돈 : " + c.change) << c.cash;
    }
}

TEST(SlipGoods, UnprintedGoodsReduceTheFeeAndDropThePayment) {
    slip::GoodsList g;
    // 500 x 2 + 300 = 1,300 of goods flagged not to print. They add no entry, only to the
    // unprinted sum. The row with a single column is too short to hold goods and adds nothing to
    // either.
    addGoodsRows(g, {goodsRow("포장용기", "500", "2", "Y", "N"), goodsRow("소스", "300", "1", "N", "N"), {"x"}});
    EXPECT_TRUE(g.entries.isEmpty());
    EXPECT_EQ(g.unprinted, 1300);
    slip::addFeeEntries(g, 5300, 1000);
    // 5,300 less the 1,300 unprinted: the service fee and 3,000 of free goods.
    ASSERT_EQ(g.entries.size(), 2);
    EXPECT_EQ(g.entries.at(0).name, "봉사료");
    EXPECT_EQ(g.entries.at(1).name, "임의상품");
    EXPECT_EQ(g.entries.at(1).amount, 3000);
    // The service fee of 1,000 and the added 3,000 both count as tax-free.
    EXPECT_EQ(g.taxFree, 4000);

    slip::OrderValues o = order();
    // The order still holds its 12,000 in cash, so cash, card and change would each have something
    // to print; the unprinted goods are what suppresses them.
    o.card = QStringLiteral("5300");
    o.approvalNo = QStringLiteral("30012345");
    for (const QStringList& lines : {slip::receiptLines(o, g), slip::orderSheetLines(o, g), slip::kitchenLines(o, g)})
        for (const QString& line : lines) {
            EXPECT_FALSE(line.startsWith("현    금")) << line.toStdString();
            EXPECT_FALSE(line.startsWith("★카드★")) << line.toStdString();
            EXPECT_FALSE(line.startsWith("준비할잔돈")) << line.toStdString();
        }

    // A fee below the unprinted goods stays whole.
    slip::GoodsList small;
    // 500 x 4 = 2,000 is more than the fee of 1,500; subtracting it would make the entry negative.
    addGoodsRows(small, {goodsRow("포장용기", "500", "4", "Y", "N")});
    slip::addFeeEntries(small, 1500, 0);
    ASSERT_EQ(small.entries.size(), 1);
    EXPECT_EQ(small.entries.at(0).amount, 1500);
}

TEST(SlipWrapping, LongNamesBreakBetweenCharacters) {
    const QString hangul = QStringLiteral("왕갈비특선모둠세트대자사이즈추가");   // 16 characters, 32 bytes
    slip::GoodsList g;
    // The second name puts one single-byte letter in front, so the two-byte characters after it
    // fall on odd positions and a break by bytes would split one.
    addGoodsRows(g, {goodsRow(hangul, "30000", "1", "Y"), goodsRow("A" + hangul, "1000", "2", "Y")});
    slip::OrderValues o = order();
    const escpos::Reader reader = read(slip::printRun(o, g, {true, false, true, false}));
    ASSERT_EQ(reader.slips().size(), 2);
    const QStringList receipt = reader.slips().at(0).texts();
    // Ten characters, then one more while the line holds at most 20 bytes: 11 characters of
    // 22 bytes carry the price; the rest follows with blank columns.
    const int first = receipt.indexOf(hangul.left(11) + "  30,000   1  30,000");
    ASSERT_GE(first, 0) << receipt.join(u'\n').toStdString();
    EXPECT_EQ(receipt.at(first + 1), hangul.mid(11) + sp(22 - 10) + sp(20));
    // With a one-byte letter first, eleven characters make 21 bytes and stop there.
    const int mixed = receipt.indexOf("A" + hangul.left(10) + " " + "   1,000   2   2,000");
    ASSERT_GE(mixed, 0) << receipt.join(u'\n').toStdString();
    EXPECT_EQ(receipt.at(mixed + 1), hangul.mid(10) + sp(22 - 12) + sp(20));
    // The kitchen slip keeps 38 bytes: the name fits on one line there.
    EXPECT_TRUE(reader.slips().at(1).texts().contains(hangul + sp(6) + "   1"));
    // A long destination is wrapped into full slip lines of whole characters.
    o.destination = QString(30, QChar(u'가'));
    // Thirty characters are 60 bytes: 21 of them fill the first line with 42, and the other 9 take
    // 18 bytes and 24 blanks.
    const QStringList lines = slip::receiptLines(o, g);
    EXPECT_TRUE(lines.contains(QString(21, QChar(u'가'))));
    EXPECT_TRUE(lines.contains(QString(9, QChar(u'가')) + sp(24)));
}

TEST(SlipCard, NumbersShowOnlyTheirEnds) {
    // Hyphens in the input are ignored, and the digits are grouped by four again. The first four
    // and last four digits stay, so with 19 digits the visible end 1123 falls across two groups as
    // ***1-123. Eight digits would be shown completely by that rule and are masked altogether,
    // without hyphens.
    EXPECT_EQ(slip::maskCardNumber("1234567812345678"), "1234-****-****-5678");
    EXPECT_EQ(slip::maskCardNumber("1234-5678-1234-5678"), "1234-****-****-5678");
    EXPECT_EQ(slip::maskCardNumber("9410123456785521123"), "9410-****-****-***1-123");
    EXPECT_EQ(slip::maskCardNumber("12345678"), "********");
    EXPECT_EQ(slip::maskCardNumber(""), "");

    slip::OrderValues o = order();
    // Without this the order would be paid in cash and by card at once.
    o.cash.clear();
    o.card = QStringLiteral("12000");
    o.approvalNo = QStringLiteral("30012345");
    o.cardDataFound = true;
    o.cardCompany = QStringLiteral("신한카드");
    o.cardNumber = slip::maskCardNumber("1234567812345678");
    const QStringList receipt = slip::receiptLines(o, goods());
    // The card amount prints as it stands in the order, without the thousands separator that the
    // cash line has.
    const int card = receipt.indexOf("★카드★ : 12000원" + sp(24));
    ASSERT_GE(card, 0) << receipt.join(u'\n').toStdString();
    // Trimmed, so these checks fix the order and wording of the details but not their indentation.
    EXPECT_EQ(receipt.at(card + 1).trimmed(), "승인번호 : 30012345");
    EXPECT_EQ(receipt.at(card + 2).trimmed(), "카 드 사 - 신한카드");
    EXPECT_EQ(receipt.at(card + 3).trimmed(), "카드번호 - 1234-****-****-5678");
    // The other slips leave the card's details off.
    for (const QString& line : slip::orderSheetLines(o, goods()) + slip::kitchenLines(o, goods()))
        EXPECT_FALSE(line.contains("승인번호") || line.contains("카드번호")) << line.toStdString();
}

TEST(EscPosReader, CommandsCutAnywhereWaitForTheirRest) {
    const QList<QByteArray> chunks = slip::printRun(order(), goods(), {true, true, true, false});
    QByteArray all;
    for (const QByteArray& c : chunks)
        all += c;
    // Feeding single bytes puts a cut at every position of the run, inside commands as well as
    // inside two-byte characters. The reader has to hold an unfinished piece until its remaining
    // bytes arrive.
    escpos::Reader bytewise;
    for (const char c : all)
        bytewise.feed(QByteArray(1, c));
    const escpos::Reader whole = read(chunks);
    ASSERT_EQ(bytewise.slips().size(), whole.slips().size());
    for (qsizetype i = 0; i < whole.slips().size(); ++i)
        EXPECT_EQ(bytewise.slips().at(i).texts(), whole.slips().at(i).texts());
    EXPECT_EQ(bytewise.text(), whole.text());
}

} // namespace
