#pragma once
// Requests and reply pages as the demo server's tests write and read them on a bare link.
#include "demo/server/list_elements.h"
#include "tests/support/plain_link.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

inline const QString kDemoPassword = QStringLiteral("demo1234");
inline const QString kLoginProc = QStringLiteral("SP_CSC_0101_V_20140602");

// A procedure call as the request helper frames it, the values joined by the separator.
QByteArray procFrame(const QString& proc, const QStringList& values, int paging = 500, bool login = false);
// The same with the Paging attribute written as given, for texts the client never sends.
QByteArray procFrameWithPaging(const QString& proc, const QStringList& values, const QString& paging);

struct PageInfo {
    QString code, message, returnValue, curPage, hasMore, paging;
    QList<QStringList> rows;
};
PageInfo readPage(const QByteArray& payload);
// Every row of a reply, page after page.
QList<QStringList> rowsOf(const QByteArrayList& pages);
// Rows of columns written as the server writes its List elements, one after the other.
ListElements elementsOf(const QList<QList<QByteArray>>& rows);

// The board's whole-day search (SP_CSC_0201_V_20140124) as the counsellors' boards send it:
// orders of every kind and status accepted on the business day `day`.
QStringList daySearchValues(const QDate& day);

// A board search of `day` as user's board sends it: the whole day without a stamp, else the
// refresh of what changed since the stamp ("yyyymmddhhnnss").
QByteArray boardSearchFrame(const QDate& day, const QString& user, const QString& stamp = {}, int paging = 500);
// A board's reply as the board reads it: its rows, and the stamp its next refresh sends (the
// Return element's Value, its digits).
struct BoardReply {
    QString code, message;
    QList<QStringList> rows;
    QString stamp;
};
BoardReply readBoardReply(PlainLink& link);
// The status of the order among a board reply's rows; empty when it is not among them.
QString statusIn(const QList<QStringList>& rows, const QString& orderNo);

// Sends the client's login for id on the link; the first page of the answer.
PageInfo logIn(PlainLink& link, const QString& id, const QString& password = kDemoPassword);
// One call on the link and the first page of its answer.
PageInfo call(PlainLink& link, const QString& proc, const QStringList& values = {});
