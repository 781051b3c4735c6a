// The scanners' input without a port: the hand scanner's packets over blocks, and the fixed
// scanner's pending text with its repeated-send rule and its flush to digits.
#include "devices/barcode_input.h"

#include <gtest/gtest.h>

namespace {

// Checks how raw scanner bytes become codes, with neither a port nor a timer involved. The
// splitter keeps an open packet between feed() calls and hands back each code once its end byte
// has come. The fixed scanner's buffer instead gathers blocks through take(), which tells whether
// the block was kept, until flush() returns the digits and empties it. scannerBlocks() cuts one
// long read into such blocks.
const QByteArray kStx("\x02");
const QByteArray kEtx("\x03");

TEST(BarcodePacketSplitterTest, PacketsSplitAcrossBlocksAndSeveralInOneBlock) {
    BarcodePacketSplitter splitter;
    EXPECT_TRUE(splitter.feed(kStx + "88012").isEmpty());
    EXPECT_TRUE(splitter.feed("3456").isEmpty());
    EXPECT_EQ(splitter.feed("789" + kEtx + "noise"), QStringList{QStringLiteral("880123456789")});
    // The trailing noise of the block before lies outside a packet, so it must not turn up in
    // front of 111. This block leaves 33 open, which the next start byte has to discard.
    EXPECT_EQ(splitter.feed(kStx + "111" + kEtx + kStx + "222" + kEtx + kStx + "33"),
              (QStringList{QStringLiteral("111"), QStringLiteral("222")}));
    EXPECT_EQ(splitter.feed(kStx + "44" + kEtx), QStringList{QStringLiteral("44")})
        << "a new start drops the unfinished packet";
    EXPECT_TRUE(splitter.feed(kEtx).isEmpty()) << "an end without a start is no packet";
}

TEST(FixedScanBufferTest, BlocksCollectUntilTheFlush) {
    struct Case {
        const char* name;
        QList<QByteArray> blocks;
        QList<bool> taken;
        QString code;
    };
    // A repeat is judged against the pending text: a second 8801234 is refused, but 8 after a lone
    // 8 is kept and gives 88.
    const Case cases[] = {
        {"three blocks, one code", {"8801", "2345 ", "\r\n6789\r\n"}, {true, true, true}, QStringLiteral("880123456789")},
        {"the same block twice is read once", {"8801234", "8801234"}, {true, false}, QStringLiteral("8801234")},
        {"a one-character pending text takes its repeat", {"8", "8"}, {true, true}, QStringLiteral("88")},
        {"letters and signs are dropped at the flush", {"A-12", "B34"}, {true, true}, QStringLiteral("1234")},
        {"an empty block is nothing", {" \r\n"}, {false}, QString()},
    };
    for (const Case& c : cases) {
        FixedScanBuffer buffer;
        QList<bool> taken;
        for (const QByteArray& block : c.blocks)
            taken.append(buffer.take(block));
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(buffer.flush(), c.code) << c.name;
        EXPECT_TRUE(buffer.pending().isEmpty()) << c.name;
    }
}

TEST(FixedScanBufferTest, AFlushBetweenBlocksGivesTwoCodes) {
    FixedScanBuffer buffer;
    buffer.take("1234");
    EXPECT_EQ(buffer.flush(), QStringLiteral("1234"));
    EXPECT_TRUE(buffer.take("1234")) << "after a flush the same code is a new scan";
    EXPECT_EQ(buffer.flush(), QStringLiteral("1234"));
}

TEST(ScannerBlocksTest, MoreThanOneReadIsFurtherBlocks) {
    const QByteArray received(2500, '7');
    const QList<QByteArray> blocks = scannerBlocks(received);
    // Three blocks for 2500 bytes holds only while kScannerBlockBytes is between 834 and 1249;
    // another block size needs another length here.
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks.at(0).size(), kScannerBlockBytes);
    EXPECT_EQ(blocks.at(2).size(), 2500 - 2 * kScannerBlockBytes);
    EXPECT_TRUE(scannerBlocks(QByteArray()).isEmpty());
}

} // namespace
