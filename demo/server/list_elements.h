#pragma once
// Rows already written as a reply's List elements, one after the other, as their UTF-8 bytes:
// a large reply read straight from a cursor, with no text object made per column. Or rows the
// server keeps written between replies (the order search's, order_row_cache.h), each its own
// bytes, taken as they are: a day's reply copied into one buffer first was a second copy of
// every row, and at a hundred thousand orders that buffer's fresh pages cost the reply more
// than reading the day.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <vector>

struct ListElements {
    QByteArray bytes;
    QList<qsizetype> ends;   // where each row's element ends in bytes
    // The order the rows go into the reply, as their indexes in the order they were written;
    // empty when that is the order. Rows put in order so are not copied once more to be sorted.
    std::vector<qsizetype> order;
    // Or the rows' elements each on its own, in the reply's order (bytes, ends and order unused).
    std::vector<QByteArray> kept;
    qsizetype count() const { return kept.empty() ? ends.size() : qsizetype(kept.size()); }
    // Whether the rows lie one after the other in bytes, in the reply's order.
    bool inOneRun() const { return order.empty() && kept.empty(); }
    // The element of the row that goes i-th into the reply.
    QByteArrayView row(qsizetype i) const {
        if (!kept.empty())
            return kept[size_t(i)];
        const qsizetype at = order.empty() ? i : order[size_t(i)];
        const qsizetype from = at == 0 ? 0 : ends.at(at - 1);
        return QByteArrayView(bytes.constData() + from, ends.at(at) - from);
    }
    // Every column escaped and followed by the separator (reply_page.cpp).
    void append(const QByteArrayView* columns, int count);
};
