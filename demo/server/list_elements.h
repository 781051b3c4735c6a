#pragma once
// Rows already written as a reply's List elements, one after the other, as their UTF-8 bytes:
// a large reply read straight from a cursor, with no text object made per column.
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
    qsizetype count() const { return ends.size(); }
    // The element of the row that goes i-th into the reply.
    QByteArrayView row(qsizetype i) const {
        const qsizetype at = order.empty() ? i : order[size_t(i)];
        const qsizetype from = at == 0 ? 0 : ends.at(at - 1);
        return QByteArrayView(bytes.constData() + from, ends.at(at) - from);
    }
    // Every column escaped and followed by the separator (reply_page.cpp).
    void append(const QByteArrayView* columns, int count);
};
