#pragma once
// Reply pages as the client reads them: Return with Code and Message, Data with
// CurPage, HasMore, TotalPage and TotalCount, and one List element a row.
#include "core/link/frame.h"
#include "demo/server/db.h"
#include "demo/server/list_elements.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <vector>

QString xmlAttr(const QString& text);   // escapes a text for a double-quoted attribute
// A row as one Value text: every column followed by the separator.
QString joinRow(const QStringList& row);
// A page's rows stop short of this, so the page with its envelope fits one frame whatever the
// Paging asked for; the envelope's message is cut to kMaxReplyMessageChars, so it fits the rest.
constexpr qsizetype kPageBodyLimit = kMaxFramePayload - 16 * 1024;
constexpr qsizetype kMaxReplyMessageChars = 1000;
// The reply split into pages of pageSize rows, or fewer where their bytes would pass
// kPageBodyLimit (at least one page); a return value, when given, goes into every page's
// Return element as its Value.
// The rows as List elements, one after the other.
ListElements listElementsOf(const DbRows& rows);
QList<QByteArray> buildReplyPages(const QString& code, const QString& message, const DbRows& rows, int pageSize,
                                  const QString& returnValue = QString());
QList<QByteArray> buildElementPages(const QString& code, const QString& message, const ListElements& rows,
                                  int pageSize, const QString& returnValue = QString());

// The same pages laid out over their rows, not yet written: each page as the pieces it is made
// of, in order (what every page repeats, kept once here, and the rows' elements where they lie),
// so that a large reply can be written straight into its file (shared_reply.h) without every
// page being put together in memory first. Holds views of `rows`, which must outlive it.
class ElementPages {
public:
    ElementPages(const QString& code, const QString& message, const ListElements& rows, int pageSize,
                 const QString& returnValue = QString());
    qsizetype count() const { return ends_.size(); }
    // Every page's bytes together.
    qsizetype bytes() const;
    // Page p's pieces (p from 0), appended to `out`; views of this object and of the rows.
    void pieces(qsizetype p, std::vector<QByteArrayView>& out) const;
    // Page p put together.
    QByteArray page(qsizetype p) const;

private:
    qsizetype rowBytes(qsizetype p) const;

    const ListElements& rows_;
    QList<qsizetype> ends_;      // where each page's rows end
    QByteArray head_;            // every page's bytes before its number
    QList<QByteArray> middles_;  // each page's number, HasMore and counts
};

// The bytes a streamed page's buffer keeps free before its rows, for streamedFrame to write the
// frame's header and the page's head into: the rows of a page are then never moved.
constexpr qsizetype kStreamedHeadRoom = 384;
// A page of a streamed reply in its frame, made in the page's own buffer: `page` holds
// kStreamedHeadRoom bytes of room and then the page's rows, already escaped and written as List
// elements. A return value, when given, goes into the Return element as its Value (one too long
// for the room has the page copied once behind it).
QByteArray streamedFrame(QByteArray page, int curPage, bool hasMore, int rowsInPage, int paging,
                         const QString& returnValue = QString());
// Appends one row as a List element: every column escaped and followed by the separator.
void appendListElement(QByteArray& out, const QByteArrayView* columns, int count);

// The rows a page holds when Paging is missing or not a number, and the bounds any Paging is
// brought within: a peer's number must never size what the server sets aside for a reply.
constexpr int kDefaultPaging = 500;
constexpr int kMaxPaging = 5000;

// The attributes of the card-accept envelope's Accept element, in the order they become the
// values of its handler, which reads them by these names.
inline const QStringList kAcceptAttributes = {"ord_no",   "br_code", "st_code", "user_type", "card_type",
                                              "pay_type", "charge",  "memo",    "usr_id"};

struct RequestEnvelope {
    QString procCall;   // the Proc attribute
    QString procName;   // the name inside "{call NAME(...)}"
    // An envelope without Proc (the card-accept envelope) names what it asks by its Service ID;
    // its values are then the Accept attributes in the order of kAcceptAttributes.
    QString serviceId;
    QStringList values; // Value split on the separator, the trailing empty field dropped
    int paging = kDefaultPaging;   // 1 to kMaxPaging
    bool byService() const { return !serviceId.isEmpty(); }
};
// False when the payload is neither a procedure call nor an envelope with a Service ID.
bool parseRequestEnvelope(const QByteArray& payload, RequestEnvelope& out);
// The first C0 control character other than tab, CR and LF that a request carries, raw or as
// a character reference; -1 when there is none. Read from the payload itself, because the
// parser cuts an attribute at a NUL without a word.
int forbiddenControlCharacter(const QByteArray& payload);
