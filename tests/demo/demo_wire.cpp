/*
 * Builds request frames from a procedure name and its values, and takes reply payloads apart into
 * codes and rows. The frame builders join the values into one escaped text and pass it through
 * BuildProcRequest and BuildRequestFrame; logIn and call write such a frame and read back the
 * first page of the answer. Nothing is kept here between calls, and the link stays the caller's.
 */
#include "tests/demo/demo_wire.h"

#include "core/link/envelope.h"
#include "core/link/frame.h"

#include <pugixml.hpp>

namespace {

QString joinedValues(const QStringList& values) {
    // A separator follows each value, the last one too: two values give two separators and so
    // three fields, which is why the callers pass size + 1 as the count.
    QString value;
    for (const QString& v : values)
        value += v + kFieldSep;
    return XmlEscape(value);
}

} // namespace

QByteArray procFrame(const QString& proc, const QStringList& values, int paging, bool login) {
    return BuildRequestFrame(BuildProcRequest(joinedValues(values), paging, proc, int(values.size()) + 1), login);
}

QByteArray procFrameWithPaging(const QString& proc, const QStringList& values, const QString& paging) {
    QString request = BuildProcRequest(joinedValues(values), 500, proc, int(values.size()) + 1);
    // The request is built with 500 first so that this replacement has a known attribute text to
    // find; the int parameter could not carry a text that is no number.
    request.replace(QStringLiteral("Paging=\"500\""), QStringLiteral("Paging=\"%1\"").arg(XmlEscape(paging)));
    return BuildRequestFrame(request, false);
}

QStringList daySearchValues(const QDate& day) {
    // Entries left unset still take a field each when joined, so the indexes below are field
    // positions.
    QStringList values(18);
    values[4] = QStringLiteral("1,2,3,4,");
    values[5] = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
    values[9] = day.toString(QStringLiteral("yyyyMMdd"));
    // 31 January 2024 gives 20240131 above and 20240201 here.
    values[10] = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    values[15] = values[17] = QStringLiteral("N");
    return values;
}

QByteArray boardSearchFrame(const QDate& day, const QString& user, const QString& stamp, int paging) {
    QStringList values = daySearchValues(day);
    values[6] = stamp;
    values[13] = user;
    return procFrame(QStringLiteral("SP_CSC_0201_V_20140124"), values, paging);
}

BoardReply readBoardReply(PlainLink& link) {
    const QByteArrayList pages = link.readReply(30000);
    const PageInfo first = readPage(pages.value(0));
    QString stamp = first.returnValue;
    // A Value of "2024-01-31 09:05:07" would become "20240131090507".
    stamp.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    return {first.code, first.message, rowsOf(pages), stamp};
}

QString statusIn(const QList<QStringList>& rows, const QString& orderNo) {
    for (const QStringList& row : rows)
        if (row.value(0) == orderNo)
            return row.value(4);
    return QString();
}

PageInfo readPage(const QByteArray& payload) {
    pugi::xml_document doc;
    PageInfo info;
    // A payload that does not parse, such as the empty one of a missing reply, gives empty fields,
    // so a check for code "1" fails on it.
    if (!doc.load_buffer(payload.constData(), size_t(payload.size())))
        return info;
    auto service = doc.child("Mirelo").child("Service");
    info.code = QString::fromUtf8(service.child("Return").attribute("Code").value());
    info.message = QString::fromUtf8(service.child("Return").attribute("Message").value());
    info.returnValue = QString::fromUtf8(service.child("Return").attribute("Value").value());
    auto data = service.child("Data");
    info.curPage = QString::fromUtf8(data.attribute("CurPage").value());
    info.hasMore = QString::fromUtf8(data.attribute("HasMore").value());
    info.paging = QString::fromUtf8(data.attribute("Paging").value());
    for (auto list : data.children("List"))
        info.rows.append(SplitText(kFieldSep, QString::fromUtf8(list.attribute("Value").value())));
    return info;
}

QList<QStringList> rowsOf(const QByteArrayList& pages) {
    QList<QStringList> rows;
    for (const QByteArray& p : pages)
        rows += readPage(p).rows;
    return rows;
}

PageInfo logIn(PlainLink& link, const QString& id, const QString& password) {
    link.write(procFrame(kLoginProc, {id, password, QStringLiteral("1.1406.001"), QStringLiteral("ZOD"),
                                      QStringLiteral("1,")},
                         500, true));
    return readPage(link.readReply().value(0));
}

PageInfo call(PlainLink& link, const QString& proc, const QStringList& values) {
    link.write(procFrame(proc, values));
    return readPage(link.readReply(30000).value(0));
}

ListElements elementsOf(const QList<QList<QByteArray>>& rows) {
    ListElements e;
    std::vector<QByteArrayView> columns;
    for (const QList<QByteArray>& row : rows) {
        // The columns are views into the row's own byte arrays, so the row has to stay alive
        // through the append.
        columns.assign(row.cbegin(), row.cend());
        e.append(columns.data(), int(columns.size()));
    }
    return e;
}
