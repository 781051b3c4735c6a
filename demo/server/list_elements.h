#pragma once
// Rows already written as a reply's List elements, one after the other, as their UTF-8 bytes:
// a large reply read straight from a cursor, with no text object made per column.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct ListElements {
    QByteArray bytes;
    QList<qsizetype> ends;   // where each row's element ends in bytes
    qsizetype count() const { return ends.size(); }
    // Every column escaped and followed by the separator (reply_page.cpp).
    void append(const QByteArrayView* columns, int count);
};
