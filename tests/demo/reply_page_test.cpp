// Reply pages as the server writes them: every row comes back from the pages as it went in,
// characters the XML must escape included, however the rows are split into pages, and each
// page says where it stands among them.
#include "demo/server/reply_page.h"
#include "tests/demo/demo_wire.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

struct Counts {
    QString totalPage, totalCount, returnValue;
};

Counts countsOf(const QByteArray& page) {
    pugi::xml_document doc;
    doc.load_buffer(page.constData(), size_t(page.size()));
    const pugi::xml_node service = doc.child("Mirelo").child("Service");
    const pugi::xml_node data = service.child("Data");
    return {QString::fromUtf8(data.attribute("TotalPage").value()),
            QString::fromUtf8(data.attribute("TotalCount").value()),
            QString::fromUtf8(service.child("Return").attribute("Value").value())};
}

TEST(ReplyPages, RowsComeBackWholeFromEveryPageSplit) {
    const DbRows rows = {
        {QStringLiteral("1"), QStringLiteral("a & b < c > d"), QStringLiteral("\"quoted\"")},
        {QStringLiteral("2"), QStringLiteral("line\r\nnext\tcell"), QString()},
        {QStringLiteral("3"), QStringLiteral("서울 강남구 역삼동"), QStringLiteral("&amp; stays text")},
        {QStringLiteral("4"), QString(), QStringLiteral("<List Value=\"x\" />")},
        {QStringLiteral("5"), QStringLiteral("끝"), QStringLiteral("0.50")},
    };
    struct Case {
        int pageSize;
        int pages;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 5}, Case{2, 3}, Case{5, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.pageSize);
        const QByteArrayList pages =
            buildReplyPages(QStringLiteral("1"), QStringLiteral("a \"note\" & more"), rows, c.pageSize,
                            QStringLiteral("2026-12-15 10:00:00"));
        ASSERT_EQ(pages.size(), c.pages);
        QList<QStringList> back = rowsOf(pages);
        ASSERT_EQ(back.size(), rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(back.at(r).size(), rows.at(r).size() + 1) << "every column ends with the separator";
            EXPECT_EQ(back.at(r).mid(0, rows.at(r).size()), rows.at(r));
        }
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const PageInfo info = readPage(pages.at(p));
            EXPECT_EQ(info.code, QStringLiteral("1"));
            EXPECT_EQ(info.message, QStringLiteral("a \"note\" & more"));
            EXPECT_EQ(info.curPage, QString::number(p + 1));
            EXPECT_EQ(info.hasMore, p + 1 < pages.size() ? QStringLiteral("Y") : QStringLiteral("N"));
            const Counts counts = countsOf(pages.at(p));
            EXPECT_EQ(counts.totalPage, QString::number(c.pages));
            EXPECT_EQ(counts.totalCount, QString::number(rows.size()));
            EXPECT_EQ(counts.returnValue, QStringLiteral("2026-12-15 10:00:00"));
        }
    }
}

// Rows written in one order and given the reply's order apart, or each kept on its own, come out
// in pages byte for byte as the same rows written in the reply's order, however the pages split
// them.
TEST(ReplyPages, RowsPutInOrderApartMakeTheSamePages) {
    const QList<QList<QByteArray>> rows = {{"3", "c & d"}, {"1", "a"}, {"5", "끝"}, {"2", "<b>"}, {"4", ""}};
    const std::vector<qsizetype> order = {1, 3, 0, 4, 2};
    QList<QList<QByteArray>> sorted;
    for (const qsizetype i : order)
        sorted.append(rows.at(i));
    const ListElements inOrder = elementsOf(sorted);
    ListElements apart = elementsOf(rows);
    apart.order = order;
    ListElements kept;
    for (qsizetype i = 0; i < inOrder.count(); ++i)
        kept.kept.push_back(inOrder.row(i).toByteArray());
    for (const int pageSize : {0, 1, 2, 3, 5, 9}) {
        SCOPED_TRACE(pageSize);
        const QByteArrayList expected = buildElementPages(QStringLiteral("1"), QString(), inOrder, pageSize);
        EXPECT_EQ(buildElementPages(QStringLiteral("1"), QString(), apart, pageSize), expected);
        EXPECT_EQ(buildElementPages(QStringLiteral("1"), QString(), kept, pageSize), expected);
        EXPECT_EQ(rowsOf(expected).value(0).value(0), QStringLiteral("1"));
    }
}

// A reply without rows is still one page, and a refusal carries its code and message.
TEST(ReplyPages, AReplyWithoutRowsIsOnePage) {
    for (const int pageSize : {0, 1, 500}) {
        const QByteArrayList pages = buildReplyPages(QStringLiteral("-3"), QStringLiteral("거절 <이유>"), {}, pageSize);
        ASSERT_EQ(pages.size(), 1);
        const PageInfo info = readPage(pages.first());
        EXPECT_EQ(info.code, QStringLiteral("-3"));
        EXPECT_EQ(info.message, QStringLiteral("거절 <이유>"));
        EXPECT_EQ(info.hasMore, QStringLiteral("N"));
        EXPECT_TRUE(info.rows.isEmpty());
        EXPECT_EQ(countsOf(pages.first()).totalCount, QStringLiteral("0"));
        EXPECT_EQ(countsOf(pages.first()).returnValue, QString()) << "no Value without a return value";
        EXPECT_FALSE(pages.first().contains(" Value=\"")) << "no Value without a return value";
    }
}

} // namespace
