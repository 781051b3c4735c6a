// The board's compact store of orders: rows kept as the bytes they came in, texts made when a
// view asks, counts and elapsed times kept as orders come and go.
#include "core/session/clock.h"
#include "demo/server/reply_page.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"
#include "orders/board/order_texts.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QString kSep = QString::fromUtf8(kRowSeparator);

TEST(OrderTextsTest, EveryFieldComesBackAsSentWhateverItsBytes) {
    QList<QStringList> rows = {
        {QStringLiteral("A1"), QStringLiteral("홍길동"), QString(), QStringLiteral("서울 강남구")},
        {QString(), QString(), QString()},   // only empty fields
        {QStringLiteral("가─나…다"), QStringLiteral("━"), QStringLiteral("\xE2")},   // bytes that start as the separator's
        {QStringLiteral("a&b<c>\"d'")},       // what XML escapes, one field alone
        {QStringLiteral("x"), QString()},     // a closing separator: a last, empty field
        {QString(40000, QLatin1Char('a')), QStringLiteral("가"), QString(40000, QChar(u'나'))},   // past 64 KB
    };
    // Rows of many fields, found from every eighth one's start: empty ones and ones whose bytes
    // start as the separator's on both sides of those starts, a count that is no multiple of
    // eight, an order row's 96 and a closing separator, and many fields past 64 KB.
    const auto many = [](int count, int width) {
        QStringList fields;
        for (int i = 0; i < count; ++i)
            fields.append(i % 5 == 0   ? QString()
                          : i % 7 == 0 ? QStringLiteral("가─나…") + QString::number(i)
                          : i % 8 == 7 ? QStringLiteral("\xE2")
                                       : QString(width, QChar(u'a' + i % 26)));
        return fields;
    };
    rows.append(many(17, 3));
    rows.append(many(96, 9) + QStringList{QString()});
    rows.append(many(40, 3000));
    // Each row alone, and all of them packed into one block as a page's rows are.
    QList<QByteArray> allBytes;
    for (const QStringList& fields : rows)
        allBytes.append(fields.join(kSep).toUtf8());
    std::vector<QByteArrayView> views(allBytes.cbegin(), allBytes.cend());
    std::vector<OrderTexts> packed = OrderTexts::fromRows(views);
    ASSERT_EQ(packed.size(), size_t(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& fields = rows.at(r);
        const QByteArray& bytes = allBytes.at(r);
        for (const OrderTexts& row : {OrderTexts::fromRow(bytes), packed[size_t(r)]}) {
            EXPECT_EQ(row.texts(), fields) << bytes.left(200).toStdString();
            for (int f = 0; f < fields.size(); ++f)
                EXPECT_EQ(row.bytes(f), fields.at(f).toUtf8()) << "field " << f << " of " << fields.size();
            EXPECT_EQ(row.value(fields.size()), QString()) << "past the last field";
            // Several fields in one walk, as the fill reads an order's keys: every one, a field
            // read twice, fields of one stride and fields strides apart, and past the last.
            const int count = int(fields.size());
            std::vector<std::vector<int>> sets = {{}, {0, 0, 1, count - 1, count, count + 5}, {count / 2, count - 1}};
            for (int f = 0; f <= count; ++f)
                sets[0].push_back(f);
            for (int f = 1; f < count; f += 1 + f % 11)
                sets[1].insert(sets[1].end() - 3, f);
            std::sort(sets[1].begin(), sets[1].end());
            for (const std::vector<int>& wanted : sets) {
                std::vector<QByteArrayView> read(wanted.size(), QByteArrayView("stale"));
                row.bytes(wanted, read);
                for (size_t i = 0; i < wanted.size(); ++i)
                    EXPECT_EQ(read[i], row.bytes(wanted[i])) << "field " << wanted[i] << " of " << count;
            }
            EXPECT_TRUE(row.isRow(bytes));
            EXPECT_EQ(row.rowBytes(), bytes);
            QByteArray other = bytes;
            other.append('x');
            EXPECT_FALSE(row.isRow(other));
        }
        EXPECT_EQ(OrderTexts::fromTexts(fields).texts(), fields);
    }
    // A row of the block outlives the others and the block's first holder.
    const OrderTexts kept = packed[2];
    packed.clear();
    EXPECT_EQ(kept.texts(), rows.at(2));
    EXPECT_TRUE(OrderTexts::fromRows({}).empty());
    // Texts given as such keep a separator inside them and never count as a reply row.
    const QStringList withSeparator = {QStringLiteral("앞") + kSep + QStringLiteral("뒤"), QStringLiteral("b")};
    const OrderTexts texts = OrderTexts::fromTexts(withSeparator);
    EXPECT_EQ(texts.texts(), withSeparator);
    EXPECT_FALSE(texts.isRow(withSeparator.join(kSep).toUtf8()));
}

// A 96-field order row with the fields a board shows worked out of several others.
QStringList orderRow(const QString& orderNo, int status, QList<std::pair<int, QString>> fields = {}) {
    QStringList row(96);
    for (int i = 0; i < 96; ++i)
        row[i] = QStringLiteral("%1-%2").arg(orderNo).arg(i);
    row[0] = orderNo;
    row[1] = QStringLiteral("2");
    row[2] = orderNo.right(2);
    row[4] = QString::number(status);
    row[8] = QStringLiteral("01012345678");
    row[14] = QStringLiteral("10001");
    row[16] = QStringLiteral("20001");
    row[22] = row[24] = QStringLiteral("2024-03-10 10:15:30");
    row[57] = QStringLiteral("12000");
    row[58] = QStringLiteral("500");
    row[81] = QStringLiteral("20");
    row[88] = QString();
    for (const auto& [i, v] : fields)
        row[i] = v;
    return row;
}

class BoardStore : public ::testing::Test {
protected:
    BoardModel model;
    BoardState state;
    GridFillContext ctx;
    int second = 0;

    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        ctx.statusSet = QStringLiteral(",1,11,2,17,3,9,");
        ctx.kindList = QStringLiteral("1,2,3,4,");
        ctx.todayRight = true;
    }

    // One search: the rows as a reply page of a second of their own, then the fill.
    void load(const QList<QStringList>& rows) {
        const QString time = QStringLiteral("2024-03-10 11:%1:%2")
                                 .arg(second / 60, 2, 10, QLatin1Char('0'))
                                 .arg(second % 60, 2, 10, QLatin1Char('0'));
        ++second;
        OrderMerge merge(model, state, QStringLiteral("30"), QStringLiteral("10001"), QStringLiteral("20001"));
        const QList<QByteArray> pages = buildReplyPages(QStringLiteral("1"), QString(), rows, 500, time);
        for (int i = 0; i < pages.size(); ++i)
            ASSERT_EQ(merge.func_AcceptInsert(pages.at(i), ctx.statusSet, i + 1), OrderMerge::Outcome::Merged);
        merge.commit();
        proc_OrderGridFill(model, state, ctx, nullptr);
    }
    // ... and the elapsed times against the reply's time.
    void refresh(const QList<QStringList>& rows) {
        load(rows);
        proc_lap_time(model, state.previousStamp, Clock::now());
    }

    // Every cell of every row as the view shows it, row by row in the view's order.
    QList<QStringList> shown() const {
        QList<QStringList> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model.columnCount(); ++c)
                cells.append(model.data(model.index(r, c)).toString());
            rows.append(cells);
        }
        return rows;
    }
};

// The texts the view shows are the visible record the fill worked out from the row's fields,
// for rows with Hangul, empty fields, characters that begin as the separator does, XML's
// escaped characters, a shared call and a masked number.
TEST_F(BoardStore, TheViewShowsTheRecordOfTheRowsFields) {
    const QList<QStringList> rows = {
        orderRow(QStringLiteral("A01"), 1, {{10, QStringLiteral("홍길동")}, {36, QStringLiteral("서울")}}),
        orderRow(QStringLiteral("A02"), 2, {{36, QString()}, {37, QString()}, {33, QString()}, {57, QString()}}),
        orderRow(QStringLiteral("A03"), 3, {{40, QStringLiteral("가─나…다")}, {88, QStringLiteral("7788")},
                                            {62, QStringLiteral("13000")}}),
        orderRow(QStringLiteral("A04"), 11, {{33, QStringLiteral("<b>&amp;\"'")}, {16, QStringLiteral("20002")}}),
        orderRow(QStringLiteral("A05"), 17, {{24, QStringLiteral("2024-03-09 10:00:00")}, {90, QStringLiteral("3")}}),
    };
    refresh(rows);
    ASSERT_EQ(model.rowCount(), rows.size());
    for (const QStringList& r : rows) {
        const int row = model.rowOfOrder(r.at(0));
        ASSERT_GE(row, 0) << r.at(0).toStdString();
        const QString statusText = r.at(0) == QLatin1String("A04") ? QStringLiteral("Y") : QStringLiteral("N");
        const QStringList expected = visibleRecord(r + QStringList{QString()}, statusText == QLatin1String("Y"), ctx);
        for (int c = 0; c < model.columnCount(); ++c) {
            if (c == BoardModel::field(QStringLiteral("경과시간")) || c == BoardModel::field(QStringLiteral("상품상태")))
                continue;   // the elapsed times, below
            EXPECT_EQ(model.value(model.recordOfRow(row), c), expected.at(c))
                << r.at(0).toStdString() << " " << BoardModel::fieldNames().at(c).toStdString();
        }
    }
    const int a04 = model.recordOfRow(model.rowOfOrder(QStringLiteral("A04")));
    EXPECT_EQ(model.value(a04, BoardModel::field(QStringLiteral("특이사항"))), QStringLiteral("<b>&amp;\"'"));
    EXPECT_EQ(model.value(a04, BoardModel::field(QStringLiteral("고객번호1"))), QStringLiteral("***-****-5678"));
    EXPECT_EQ(model.cell(model.rowOfOrder(QStringLiteral("A01")), QStringLiteral("고객명")), QStringLiteral("홍길동"));
    EXPECT_EQ(model.cell(model.rowOfOrder(QStringLiteral("A02")), QStringLiteral("상품요금")), QStringLiteral("0"));
    // Open orders show their elapsed and goods-ready times, the others their row's texts.
    EXPECT_EQ(model.cell(model.rowOfOrder(QStringLiteral("A01")), QStringLiteral("경과시간")), QStringLiteral("44분 "));
    EXPECT_EQ(model.cell(model.rowOfOrder(QStringLiteral("A01")), QStringLiteral("상품상태")),
              QStringLiteral("상품완료"));
    EXPECT_EQ(model.cell(model.rowOfOrder(QStringLiteral("A03")), QStringLiteral("경과시간")), QString());
}

// A refresh in which one order changed changes that row and the counts, and nothing else; a
// resend of the same rows changes nothing at all; an order leaving the statuses leaves both
// views and the counts.
TEST_F(BoardStore, ARefreshChangesExactlyTheChangedOrders) {
    QList<QStringList> rows;
    for (int i = 0; i < 30; ++i)
        rows.append(orderRow(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? 1 : 2));
    refresh(rows);
    const QList<QStringList> before = shown();
    const std::array<int, 21> counts = model.counts();
    EXPECT_EQ(counts[1], 15);
    EXPECT_EQ(counts[2], 15);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    refresh(rows);   // the same bytes again, in a later second
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(reset.count() + inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0) << "a second later no elapsed minute moved: nothing to repaint";

    rows[7][4] = QStringLiteral("3");   // B07 completed, paid by card
    rows[7][88] = QStringLiteral("5511");
    rows[7][32] = QStringLiteral("김기사");
    refresh(rows);
    const QList<QStringList> after = shown();
    ASSERT_EQ(after.size(), before.size());
    const int b07 = model.rowOfOrder(QStringLiteral("B07"));
    for (int r = 0; r < after.size(); ++r) {
        if (r == b07)
            EXPECT_NE(after.at(r), before.at(r));
        else
            EXPECT_EQ(after.at(r), before.at(r)) << r;
    }
    EXPECT_EQ(model.cell(b07, QStringLiteral("기사명")), QStringLiteral("김기사"));
    std::array<int, 21> expected = counts;
    --expected[1];
    ++expected[3];
    ++expected[20];
    EXPECT_EQ(model.counts(), expected);

    rows[8][4] = QStringLiteral("5");   // out of the statuses asked for
    refresh(rows);
    EXPECT_EQ(model.rowOfOrder(QStringLiteral("B08")), -1);
    EXPECT_FALSE(model.isReceived(QStringLiteral("B08")));
    --expected[2];
    EXPECT_EQ(model.counts(), expected);
    EXPECT_EQ(model.rowCount(), 29);
    rows[8][4] = QStringLiteral("2");   // and back
    refresh(rows);
    EXPECT_GE(model.rowOfOrder(QStringLiteral("B08")), 0);
    ++expected[2];
    EXPECT_EQ(model.counts(), expected);
}

// The elapsed times follow each lap; an order whose status or order time changed shows none
// until the next one; an open order whose time cannot be read is told after the others show.
TEST_F(BoardStore, ElapsedTimesFollowTheLapsWithoutWorkPerOrder) {
    QList<QStringList> rows = {orderRow(QStringLiteral("C1"), 1), orderRow(QStringLiteral("C2"), 2),
                               orderRow(QStringLiteral("C3"), 3)};
    refresh(rows);
    const auto elapsed = [&](const char* no) {
        return model.cell(model.rowOfOrder(QString::fromLatin1(no)), QStringLiteral("경과시간"));
    };
    EXPECT_EQ(elapsed("C1"), QStringLiteral("44분 "));
    model.setLapTimes(QStringLiteral("20240310113000"), Clock::now());
    EXPECT_EQ(elapsed("C1"), QStringLiteral("01시 14분 "));
    EXPECT_EQ(elapsed("C2"), QStringLiteral("01시 14분 "));
    EXPECT_EQ(elapsed("C3"), QString());

    rows[1][4] = QStringLiteral("17");
    load(rows);
    EXPECT_EQ(elapsed("C1"), QStringLiteral("01시 14분 "));
    EXPECT_EQ(elapsed("C2"), QString());   // until the next lap
    model.setLapTimes(QStringLiteral("20240310114000"), Clock::now());
    EXPECT_EQ(elapsed("C2"), QStringLiteral("01시 24분 "));

    rows.append(orderRow(QStringLiteral("C4"), 1, {{81, QStringLiteral("스무")}}));
    load(rows);
    EXPECT_THROW(model.setLapTimes(QStringLiteral("20240310115000"), Clock::now()), std::runtime_error);
    EXPECT_EQ(elapsed("C1"), QStringLiteral("01시 34분 "));
    EXPECT_EQ(elapsed("C4"), QStringLiteral("01시 34분 "));
}

// Emptied conditions empty the raw view but keep the rows shown until the visible view is
// emptied too; the next load of the same orders shows each once.
TEST_F(BoardStore, TheRawAndVisibleViewsEmptySeparately) {
    const QList<QStringList> rows = {orderRow(QStringLiteral("D1"), 1), orderRow(QStringLiteral("D2"), 3)};
    refresh(rows);
    model.clearRaw();
    EXPECT_EQ(model.receivedCount(), 0);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cell(model.rowOfOrder(QStringLiteral("D2")), QStringLiteral("접수번호")), QStringLiteral("D2"));
    refresh(rows);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.receivedCount(), 2);
    model.clearVisible();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.counts(), (std::array<int, 21>{}));
    EXPECT_EQ(model.receivedCount(), 2);
    model.clearRaw();
    state.changeStamp.clear();
    refresh(rows);   // a full load
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.counts()[1], 1);
    EXPECT_EQ(model.counts()[3], 1);
}

} // namespace
