/*
 * Turns result rows into the XML pages of a reply and reads the XML of a request. Rows are first
 * written as escaped list elements in one buffer with their end offsets; ElementPages then divides
 * them into pages and puts a shared head, a short middle part and a fixed tail around each. A page
 * can be had as views of its pieces or as one joined buffer. Streamed replies take another path:
 * their rows arrive already written, with room in front for the heads. On the request side, one
 * function parses the envelope and another looks for control characters in the raw payload.
 */
#include "demo/server/reply_page.h"

#include "core/link/envelope.h"
#include "core/link/frame.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>
#include <pugixml.hpp>

QString xmlAttr(const QString& text) {
    QString s = text;
    // The ampersand goes first; later it would escape the entities the other replacements put in.
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    // An XML parser turns raw line breaks and tabs in an attribute into spaces; as character
    // references they survive.
    s.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    s.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    s.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    return s;
}

// A separator follows the last column too, as in the list elements. Nothing is escaped here.
QString joinRow(const QStringList& row) {
    QString s;
    for (const QString& col : row) {
        s += col;
        s += kFieldSep;
    }
    return s;
}

QList<QByteArray> buildReplyPages(const QString& code, const QString& message, const DbRows& rows, int pageSize,
                                  const QString& returnValue) {
    return buildElementPages(code, message, listElementsOf(rows), pageSize, returnValue);
}

ListElements listElementsOf(const DbRows& rows) {
    ListElements elements;
    // The views in columns point into these arrays, so utf8 must keep its size and contents until
    // append has copied the row.
    std::vector<QByteArray> utf8;
    std::vector<QByteArrayView> columns;
    for (const QStringList& row : rows) {
        utf8.resize(size_t(row.size()));
        columns.resize(size_t(row.size()));
        for (qsizetype c = 0; c < row.size(); ++c) {
            utf8[size_t(c)] = row.at(c).toUtf8();
            columns[size_t(c)] = utf8[size_t(c)];
        }
        elements.append(columns.data(), int(columns.size()));
    }
    return elements;
}

namespace {

QByteArray attr(const QString& text) { return xmlAttr(text).toUtf8(); }

} // namespace

namespace {

// Where each page's rows end: pageSize rows at most, and no more bytes of rows than a frame
// holds beside its envelope, so that a large Paging over long rows never makes a page that no
// frame can carry. A page holds at least one row.
QList<qsizetype> pageEnds(const ListElements& rows, int pageSize) {
    // Each entry is the index one past a page's last row: five short rows at pageSize 2 give 2, 4,
    // 5.
    const qsizetype total = rows.count();
    QList<qsizetype> ends;
    qsizetype first = 0;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < total; ++i) {
        const qsizetype size = rows.row(i).size();
        // Requiring i > first lets a row that is over the byte limit by itself still take a page
        // instead of closing an empty one.
        if (i > first && (i - first >= pageSize || bytes + size > kPageBodyLimit)) {
            ends.append(i);
            first = i;
            bytes = 0;
        }
        bytes += size;
    }
    ends.append(total);   // the last page: the only one, empty, when there are no rows
    return ends;
}

} // namespace

QList<QByteArray> buildElementPages(const QString& code, const QString& message, const ListElements& rows,
                                  int pageSize, const QString& returnValue) {
    const ElementPages layout(code, message, rows, pageSize, returnValue);
    QList<QByteArray> pages;
    pages.reserve(layout.count());
    for (qsizetype p = 0; p < layout.count(); ++p)
        pages.append(layout.page(p));
    return pages;
}

namespace {

constexpr char kPageTail[] = "\t\t</Data>\r\n\t</Service>\r\n</Mirelo>";
// Leaves out the literal's closing zero byte.
constexpr qsizetype kPageTailSize = qsizetype(sizeof kPageTail - 1);

} // namespace

ElementPages::ElementPages(const QString& code, const QString& message, const ListElements& rows, int pageSize,
                           const QString& returnValue)
    : rows_(rows) {
    const qsizetype total = rows.count();
    // A size of zero or less asks for all rows on one page, though the byte limit can still split
    // them. The lower bound of 1 covers an empty list.
    if (pageSize <= 0)
        pageSize = int(qMin<qsizetype>(qMax<qsizetype>(1, total), std::numeric_limits<int>::max()));
    // The division has to be known before any page is written, since each one names the total
    // number of pages.
    ends_ = pageEnds(rows, pageSize);
    const qsizetype pageCount = ends_.size();
    // What every page repeats is written once.
    head_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Mirelo>\r\n\t<Service Name=\"Proc\" "
            "ID=\"CProc\">\r\n\t\t<Return Code=\"";
    head_ += attr(code);
    head_ += "\" Message=\"";
    // A message may name what the caller sent (an unknown procedure's call, an order number).
    head_ += attr(message.left(kMaxReplyMessageChars));
    // A null value leaves the attribute out; an empty one is still written as Value="".
    if (!returnValue.isNull()) {
        head_ += "\" Value=\"";
        head_ += attr(returnValue);
    }
    head_ += "\" />\r\n\t\t<Data CurPage=\"";
    const QByteArray counts = "\" TotalPage=\"" + QByteArray::number(pageCount) + "\" TotalCount=\"" +
                              QByteArray::number(total) + "\">\r\n";
    middles_.reserve(pageCount);
    // Each middle continues inside the quote that head_ leaves open after CurPage. Page 2 of 3
    // starts with 2 and says HasMore="Y"; page 3 says "N".
    for (qsizetype p = 0; p < pageCount; ++p)
        middles_.append(QByteArray::number(p + 1) + (p + 1 < pageCount ? "\" HasMore=\"Y" : "\" HasMore=\"N") +
                        counts);
}

qsizetype ElementPages::rowBytes(qsizetype p) const {
    const qsizetype first = p == 0 ? 0 : ends_.at(p - 1);
    const qsizetype last = ends_.at(p);
    // The end offsets are running totals, so a page's size is one subtraction: with ends 100, 250,
    // 400, rows 1 and 2 take 400 - 100 = 300 bytes. Otherwise the rows are added up singly.
    if (rows_.inOneRun())
        return (last == 0 ? 0 : rows_.ends.at(last - 1)) - (first == 0 ? 0 : rows_.ends.at(first - 1));
    qsizetype bytes = 0;
    for (qsizetype i = first; i < last; ++i)
        bytes += rows_.row(i).size();
    return bytes;
}

// The summed size of the pages as page() would build them, without building them.
qsizetype ElementPages::bytes() const {
    qsizetype bytes = 0;
    for (qsizetype p = 0; p < count(); ++p)
        bytes += head_.size() + middles_.at(p).size() + rowBytes(p) + kPageTailSize;
    return bytes;
}

// Appends to out without clearing it. The views point into this object and its rows, so they must
// not outlive either.
void ElementPages::pieces(qsizetype p, std::vector<QByteArrayView>& out) const {
    const qsizetype first = p == 0 ? 0 : ends_.at(p - 1);
    const qsizetype last = ends_.at(p);
    out.push_back(head_);
    out.push_back(middles_.at(p));
    // The check for last > first matters for an empty list, whose single page has no row 0 to
    // point at.
    if (rows_.inOneRun()) {
        // The page's rows lie one after the other: one piece.
        if (last > first)
            out.push_back(QByteArrayView(rows_.row(first).data(), rowBytes(p)));
    } else {
        for (qsizetype i = first; i < last; ++i)
            out.push_back(rows_.row(i));
    }
    out.push_back(QByteArrayView(kPageTail, kPageTailSize));
}

QByteArray ElementPages::page(qsizetype p) const {
    std::vector<QByteArrayView> parts;
    pieces(p, parts);
    // Adding up the pieces first lets the page be filled with one allocation.
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    QByteArray page;
    page.reserve(size);
    for (const QByteArrayView part : parts)
        page.append(part);
    return page;
}

// Accepts two forms: a procedure call, whose Data has a Proc attribute, and a service request
// known by the Service ID. The Accept values are appended, so out should come in fresh.
bool parseRequestEnvelope(const QByteArray& payload, RequestEnvelope& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(payload.constData(), size_t(payload.size()), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node service = doc.child("Mirelo").child("Service");
    pugi::xml_node data = service.child("Data");
    if (!data)
        return false;
    if (!data.attribute("Proc")) {
        out.serviceId = QString::fromUtf8(service.attribute("ID").value()).trimmed();
        if (out.serviceId.isEmpty())
            return false;
        const pugi::xml_node accept = data.child("Accept");
        // An absent attribute gives an empty string, so each value keeps the position of its name
        // in kAcceptAttributes.
        for (const QString& name : kAcceptAttributes)
            out.values.append(QString::fromUtf8(accept.attribute(name.toUtf8().constData()).value()));
        return true;
    }
    out.procCall = QString::fromUtf8(data.attribute("Proc").value());
    static const QRegularExpression callRe(QStringLiteral("^\\s*\\{call\\s+([A-Za-z0-9_.]+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    // "{call ABC_1(?,?)}" gives ABC_1, in any letter case of "call". Text of another form leaves
    // the name empty and the parse still succeeds, so the caller has to deal with an empty name.
    const QRegularExpressionMatch m = callRe.match(out.procCall);
    out.procName = m.hasMatch() ? m.captured(1) : QString();
    out.values = SplitText(kFieldSep, QString::fromUtf8(data.attribute("Value").value()));
    // The separator after the last value leaves an empty piece, which is no value. Just one is
    // dropped, so a last value that is itself empty stays.
    if (!out.values.isEmpty() && out.values.last().isEmpty())
        out.values.removeLast();
    bool ok = false;
    const qlonglong paging = QString::fromUtf8(data.attribute("Paging").value()).trimmed().toLongLong(&ok);
    // A number is held between 1 and kMaxPaging, so 0 becomes 1; missing or unreadable text takes
    // the default.
    out.paging = ok ? int(qBound(qlonglong(1), paging, qlonglong(kMaxPaging))) : kDefaultPaging;
    return true;
}

namespace {

bool forbiddenControl(qlonglong c) { return c >= 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

} // namespace

// Gives the code of the first one found, raw bytes before references, or -1 for none. Zero is a
// finding too, so callers must compare with -1 and not test for truth.
int forbiddenControlCharacter(const QByteArray& payload) {
    for (const char c : payload)
        if (forbiddenControl(static_cast<unsigned char>(c)))
            return c;
    static const QRegularExpression reference(QStringLiteral("&#(?:x([0-9a-fA-F]+)|([0-9]+));"));
    // Latin-1 maps each byte to one character, so the search works on bytes that are not valid
    // UTF-8 as well.
    QRegularExpressionMatchIterator it = reference.globalMatch(QString::fromLatin1(payload));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const qlonglong c = m.hasCaptured(1) ? m.captured(1).toLongLong(&ok, 16) : m.captured(2).toLongLong(&ok);
        // "&#x1F;" is caught as 31 while "&#10;" passes. A number too large to convert is passed
        // over here.
        if (ok && forbiddenControl(c))
            return int(c);
    }
    return -1;
}

namespace {

// Must cover the same characters as xmlAttr, which escapes the heads. Testing single bytes works
// on UTF-8 because the bytes of a multi-byte character are all above the ASCII range.
const char* entityOf(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\r':
        return "&#13;";
    case '\n':
        return "&#10;";
    case '\t':
        return "&#9;";
    default:
        return nullptr;
    }
}

} // namespace

void ListElements::append(const QByteArrayView* columns, int count) {
    appendListElement(bytes, columns, count);
    // Row i therefore runs from the end of row i - 1, or from 0, up to ends[i]; rowBytes relies on
    // this.
    ends.append(bytes.size());
}

// The columns must not point into out, whose buffer may move when it grows. They are escaped here,
// so they have to come in raw.
void appendListElement(QByteArray& out, const QByteArrayView* columns, int count) {
    static const QByteArray sep = kFieldSep.toUtf8();
    static constexpr char open[] = "\t\t\t<List Value=\"";
    static constexpr char close[] = "\" />\r\n";
    // The element's size worked out first, so it is written with one resize and plain copies.
    qsizetype size = qsizetype(sizeof open - 1 + sizeof close - 1) + count * sep.size();
    bool plain = true;
    for (int i = 0; i < count; ++i) {
        size += columns[i].size();
        for (const char c : columns[i])
            if (const char* entity = entityOf(c)) {
                // The raw byte is already counted, so "&" written as "&amp;" adds 4.
                size += qsizetype(qstrlen(entity)) - 1;
                plain = false;
            }
    }
    const qsizetype at = out.size();
    // Growing to at least double keeps many appends from copying the whole buffer each time.
    if (out.capacity() < at + size)
        out.reserve(qMax(at + size, 2 * out.capacity()));
    out.resize(at + size);
    char* p = out.data() + at;
    const auto put = [&p](const char* bytes, qsizetype n) {
        std::memcpy(p, bytes, size_t(n));
        p += n;
    };
    put(open, sizeof open - 1);
    for (int i = 0; i < count; ++i) {
        // Without anything to escape, a column is copied whole; otherwise byte by byte. Both must
        // write exactly the size worked out above, as p has no bound of its own.
        if (plain) {
            put(columns[i].data(), columns[i].size());
        } else {
            for (const char c : columns[i]) {
                if (const char* entity = entityOf(c))
                    put(entity, qsizetype(qstrlen(entity)));
                else
                    *p++ = c;
            }
        }
        put(sep.constData(), sep.size());
    }
    put(close, sizeof close - 1);
}

// The page must start with kStreamedHeadRoom spare bytes, followed by the written list elements.
// Its head gives the rows in this page and the paging instead of the totals ElementPages writes.
QByteArray streamedFrame(QByteArray page, int curPage, bool hasMore, int rowsInPage, int paging,
                         const QString& returnValue) {
    QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Mirelo>\r\n\t<Service Name=\"Proc\" ID=\"CProc\">\r\n"
                      "\t\t<Return Code=\"1\" Message=\"\"";
    if (!returnValue.isNull())
        head += " Value=\"" + xmlAttr(returnValue).toUtf8() + '"';
    head += " />\r\n\t\t<Data CurPage=\"";
    head += QByteArray::number(curPage);
    head += hasMore ? "\" HasMore=\"Y\" PageRows=\"" : "\" HasMore=\"N\" PageRows=\"";
    head += QByteArray::number(rowsInPage);
    head += "\" Paging=\"";
    head += QByteArray::number(paging);
    head += "\">\r\n";
    static const QByteArray tail = "\t\t</Data>\r\n\t</Service>\r\n</Mirelo>";
    const qsizetype rows = page.size() - kStreamedHeadRoom;
    const qsizetype length = head.size() + rows + tail.size();
    QByteArray frameHead = BuildFrame(QByteArrayLiteral("0000"), QByteArray());
    frameHead.chop(1);   // the end mark goes after the payload
    // The frame was built around an empty payload, so the real length is put in afterwards: 1234
    // becomes "001234". Six digits hold at most 999999.
    frameHead.replace(7, 6, QByteArray::number(length).rightJustified(6, '0'));
    frameHead += head;
    // Heads too long for the room are joined with the rows in a new buffer; its extra byte is for
    // the end mark.
    if (frameHead.size() > kStreamedHeadRoom) {
        frameHead.reserve(frameHead.size() + rows + tail.size() + 1);
        frameHead.append(page.constData() + kStreamedHeadRoom, rows);
        page = std::move(frameHead);
    } else {
        // The heads go just before the rows, and the room left before them is dropped: a front
        // taken off a buffer of its own moves nothing.
        const qsizetype at = kStreamedHeadRoom - frameHead.size();
        // With a room of 512 and heads of 300 bytes, they are copied to 212 and the first 212
        // bytes are dropped.
        std::copy(frameHead.cbegin(), frameHead.cend(), page.begin() + at);
        page.remove(0, at);
    }
    page += tail;
    // The end mark comes last and is not part of the length.
    page += kETX;
    return page;
}
