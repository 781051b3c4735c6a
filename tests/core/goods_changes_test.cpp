// The goods change list over reply pages: the stamp it keeps and sends, each flag writing its
// table over the row of the same goods and store or appending, the loading notice, and the
// failures that end a load with the rows stored so far kept.
#include "core/link/envelope.h"
#include "core/master/goods_changes.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "demo/server/reply_page.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/box_responder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Shop code put into each goods row here. The key indexes are searched by goods code followed
// directly by shop code, as in "G9" + kStore.
const QString kStore = QStringLiteral("3000001");

// Builds one reply row: the goods columns, then two Y/N flags with list B's before list A's.
// change("G9", ..., true, false) therefore ends in Y, N and reaches list B only.
QStringList change(const QString& code, const QString& name, bool listB, bool listA) {
    QStringList row = fake_rows::goods(code, kStore, name, true, true);
    row << (listB ? QStringLiteral("Y") : QStringLiteral("N")) << (listA ? QStringLiteral("Y") : QStringLiteral("N"));
    return row;
}

// The goods tables and their key indexes are globals, so they are cleared on both sides of a test;
// rows left behind would shift the row numbers expected here.
class GoodsChangesTest : public ::testing::Test {
protected:
    void SetUp() override { ClearMasterData(); }
    void TearDown() override { ClearMasterData(); }

    // Feeds the pages of one reply to a writer as the link would, and finishes it.
    QString load(const QList<QByteArray>& pages, const QString& stamp = QString()) {
        // One writer takes the pages of a whole load, so an error on one page can stop those after
        // it.
        GoodsChangeWriter writer(stamp);
        for (const QByteArray& page : pages) {
            pugi::xml_document doc;
            // A page that cannot be parsed is handed over as a null pointer, which the writer must
            // accept and treat as a failure. The document lives for one turn of the loop only.
            writer.take(ParseXmlPage(QString::fromUtf8(page), doc) ? &doc : nullptr);
            // Sampled after each page, because g_GoodsLoading is back at 0 once finish has run;
            // the maximum keeps a 1 seen on any page.
            loadingDuringTake = qMax(loadingDuringTake, g_GoodsLoading);
        }
        writer.finish(true);
        return writer.stamp();
    }
    static QList<QByteArray> reply(const DbRows& rows, const QString& value = QStringLiteral("20261215093000│"),
                                   int pageSize = 500) {
        return buildReplyPages(QStringLiteral("1"), QString(), rows, pageSize, value);
    }

    BoxResponder boxes;
    int loadingDuringTake = 0;
};

// Three outcomes for a reply: a good first field replaces the kept stamp, a malformed one empties
// it, and a reply without fields leaves it alone.
TEST(GoodsStampTest, OnlyAFourteenDigitDateAndTimeIsKeptAndSent) {
    const QString kept = QStringLiteral("20260101000000");
    const struct {
        const char* value;
        const char* stamp;
    } replies[] = {
        {"20261215093000│", "20261215093000"},
        {"20261215093000123│x│", "20261215093000123"},   // characters 1 to 14 decide
        {"2026121509300│", ""},                          // 13 digits
        {"20261315093000│", ""},                         // month 13
        {"2026-12-15 09:30:00│", ""},
        {"", "20260101000000"},                          // no fields: the stamp stays
    };
    for (const auto& r : replies)
        EXPECT_EQ(goodsStampOfReply(QString::fromUtf8(r.value), kept), QString::fromUtf8(r.stamp)) << r.value;
    EXPECT_EQ(goodsStampToSend(kept), kept);
    EXPECT_EQ(goodsStampToSend(QStringLiteral("201405271530")), QString()) << "twelve characters ask for everything";
    // Sending is stricter than keeping: this 17-character stamp was accepted from a reply above,
    // yet it is sent as an empty one.
    EXPECT_EQ(goodsStampToSend(QStringLiteral("20261215093000123")), QString());
}

TEST_F(GoodsChangesTest, EachFlagWritesItsTableOverTheSameRowOrAppends) {
    // Both lists start with G0 to G2 on rows 0 to 2, so an overwrite shows as a new name on the
    // old row and an append as row 3.
    for (int i = 0; i < 3; ++i) {
        g_GoodsListA().appendColumns(fake_rows::goods(QStringLiteral("G%1").arg(i), kStore, QStringLiteral("옛"), true, true));
        g_GoodsListB().appendColumns(fake_rows::goods(QStringLiteral("G%1").arg(i), kStore, QStringLiteral("옛"), true, true));
    }
    // G1 goes to both lists, G2 to list A only, and G9 is new to list B. The last row has a single
    // column and is skipped, which leaves 3 rows in A and 4 in B.
    EXPECT_EQ(load(reply({change("G1", "둘다", true, true), change("G2", "에이만", false, true),
                          change("G9", "새것", true, false), {QStringLiteral("짧은")}})),
              QStringLiteral("20261215093000"));
    EXPECT_EQ(g_GoodsListA().count(), 3);
    EXPECT_EQ(g_GoodsListB().count(), 4);
    EXPECT_EQ(g_GoodsListA()[1].GoodsName(), QStringLiteral("둘다"));
    EXPECT_EQ(g_GoodsListB()[1].GoodsName(), QStringLiteral("둘다"));
    EXPECT_EQ(g_GoodsListA()[2].GoodsName(), QStringLiteral("에이만"));
    // The N flag for list B leaves its old G2 row as it was; it does not remove it.
    EXPECT_EQ(g_GoodsListB()[2].GoodsName(), QStringLiteral("옛"));
    EXPECT_EQ(g_GoodsKeysB.indexOf(QStringLiteral("G9") + kStore), 3);
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G9") + kStore), -1);

    // A second change of the same goods lands on the same rows; the index still finds every key.
    load(reply({change("G1", "다시", true, true), change("G9", "또", true, true)}));
    EXPECT_EQ(g_GoodsListA()[1].GoodsName(), QStringLiteral("다시"));
    EXPECT_EQ(g_GoodsListB()[1].GoodsName(), QStringLiteral("다시"));
    EXPECT_EQ(g_GoodsListB()[3].GoodsName(), QStringLiteral("또"));
    // G9 is in list B already and is overwritten there, but list A meets it for the first time and
    // appends it as row 3.
    EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G9") + kStore), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g_GoodsKeysA.indexOf(QStringLiteral("G%1").arg(i) + kStore), i);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(GoodsChangesTest, APageOfMoreThanThirtyRowsShowsTheNoticeWhileItLoads) {
    DbRows thirty, thirtyOne;
    for (int i = 0; i < 31; ++i)
        (i < 30 ? thirty : thirtyOne).append(change(QStringLiteral("G%1").arg(i), QStringLiteral("상품"), true, true));
    // G30 went in first and G0 to G29 follow, 31 rows in all, one over the limit.
    thirtyOne.append(thirty);
    load(reply(thirty));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(loadingDuringTake, 0);
    load(reply(thirtyOne));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("상품정보를 불러오고 있습니다."));
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("R"));
    EXPECT_EQ(loadingDuringTake, 1);
    EXPECT_EQ(g_GoodsLoading, 0) << "the end of the load lets the notice close";
    // 31 and not 61: the second load writes G0 to G29 over the rows of the first and appends only
    // G30.
    EXPECT_EQ(g_GoodsListA().count(), 31);
}

TEST_F(GoodsChangesTest, AFailureEndsTheLoadKeepingWhatWasStored) {
    const QList<QByteArray> first = reply({change("G1", "앞", true, true)});
    const struct {
        QList<QByteArray> second;
        const char* message;
        const char* kind;
    } cases[] = {
        {{QByteArrayLiteral("<Mirelo><Service")}, "전문 Error입니다. 다시조회하여주십시요.", "I"},
        {buildReplyPages(QStringLiteral("-3"), QStringLiteral("거절"), {change("G2", "뒤", true, true)}, 500),
         "수신데이타의 오류가 발생 하였습니다\r\n-3 : 거절", "E"},
    };
    for (const auto& c : cases) {
        ClearMasterData();
        boxes.clear();
        // The good page with G3 comes after the failing one. A count of 1 shows that neither the
        // refused G2 nor the later G3 was stored, while the first page's stamp survives.
        const QString stamp = load(first + c.second + reply({change("G3", "끝", true, true)}));
        EXPECT_EQ(g_GoodsListA().count(), 1) << c.message;
        EXPECT_EQ(stamp, QStringLiteral("20261215093000"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown()[0].kind, QString::fromUtf8(c.kind));
    }
    boxes.clear();
    // A load that ends without a single page is a failure too, and it hands back the stamp it was
    // given.
    EXPECT_EQ(load({}, QStringLiteral("20260101000000")), QStringLiteral("20260101000000"));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("변경된 상품정보를 불러오는데 실패하였습니다.\r\n")));
    boxes.clear();
    GoodsChangeWriter unsent{QString()};
    // Finishing with false gives the receive error, with nothing after the line break, instead of
    // the failed load message.
    unsent.finish(false);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n")));
}

} // namespace
