#include "core/grid/record_chunks.h"

#include <gtest/gtest.h>

namespace {

QList<QStringList> numbered(int from, int count) {
    QList<QStringList> records;
    for (int i = from; i < from + count; ++i)
        records.append({QString::number(i), QStringLiteral("r%1").arg(i)});
    return records;
}

void expectSame(const RecordChunks& chunks, const QList<QStringList>& reference, const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(chunks.size(), reference.size());
    for (qsizetype i = 0; i < reference.size(); ++i)
        ASSERT_EQ(chunks.at(i), reference.at(i)) << "record " << i;
}

// Pages that fill a chunk exactly, cross one and span several, after a given list and after
// none; a value written at either side of the seam; removals from the given list and from the
// pages (the records after move up), and pages appended after a removal.
TEST(RecordChunks, PagesAcrossChunkSeamsReadBackInOrderThroughWritesAndRemovals) {
    for (const int head : {0, 3, 1024}) {
        SCOPED_TRACE(head);
        RecordChunks chunks;
        QList<QStringList> reference = numbered(0, head);
        chunks.reset(reference);
        for (const int page : {1, 1023, 1, 2048, 700, 0}) {
            const QList<QStringList> records = numbered(int(reference.size()), page);
            chunks.append(records);
            reference += records;
        }
        expectSame(chunks, reference, "appended");

        for (const qsizetype at : {qsizetype(0), qsizetype(head), qsizetype(head + 1023), qsizetype(head + 1024),
                                   reference.size() - 1}) {
            chunks[at][1] = QStringLiteral("set %1").arg(at);
            reference[at][1] = QStringLiteral("set %1").arg(at);
        }
        expectSame(chunks, reference, "written");

        chunks.removeAt(reference.size());   // past the end: nothing
        chunks.removeAt(-1);
        for (const qsizetype at : {reference.size() - 800, qsizetype(head + 1024), qsizetype(1)}) {
            chunks.removeAt(at);
            reference.removeAt(at);
        }
        expectSame(chunks, reference, "removed");

        const QList<QStringList> more = numbered(90000, 1500);
        chunks.append(more);
        reference += more;
        expectSame(chunks, reference, "appended after removals");
    }
}

} // namespace
