#include "demo/server/reply_page.h"

#include "core/envelope.h"

#include <QRegularExpression>
#include <pugixml.hpp>

QString xmlAttr(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    s.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    s.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    return s;
}

QString joinRow(const QStringList& row) {
    QString s;
    for (const QString& col : row) {
        s += col;
        s += kFieldSep;
    }
    return s;
}

QList<QByteArray> buildReplyPages(const QString& code, const QString& message, const DbRows& rows, int pageSize) {
    if (pageSize <= 0)
        pageSize = qMax<qsizetype>(1, rows.size());
    const qsizetype total = rows.size();
    const qsizetype pageCount = qMax<qsizetype>(1, (total + pageSize - 1) / pageSize);
    QList<QByteArray> pages;
    pages.reserve(pageCount);
    for (qsizetype p = 0; p < pageCount; ++p) {
        QString xml;
        xml.reserve(256 + 64 * pageSize);
        xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Mirelo>\r\n\t<Service Name=\"Proc\" "
                              "ID=\"CProc\">\r\n\t\t<Return Code=\"");
        xml += xmlAttr(code);
        xml += QStringLiteral("\" Message=\"");
        xml += xmlAttr(message);
        xml += QStringLiteral("\" />\r\n\t\t<Data CurPage=\"%1\" HasMore=\"%2\" TotalPage=\"%3\" TotalCount=\"%4\">\r\n")
                   .arg(p + 1)
                   .arg(p + 1 < pageCount ? QStringLiteral("Y") : QStringLiteral("N"))
                   .arg(pageCount)
                   .arg(total);
        const qsizetype end = qMin(total, (p + 1) * pageSize);
        for (qsizetype r = p * pageSize; r < end; ++r) {
            xml += QStringLiteral("\t\t\t<List Value=\"");
            xml += xmlAttr(joinRow(rows.at(r)));
            xml += QStringLiteral("\" />\r\n");
        }
        xml += QStringLiteral("\t\t</Data>\r\n\t</Service>\r\n</Mirelo>");
        pages.append(xml.toUtf8());
    }
    return pages;
}

bool parseRequestEnvelope(const QByteArray& payload, RequestEnvelope& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(payload.constData(), size_t(payload.size()), pugi::parse_default, pugi::encoding_utf8))
        return false;
    pugi::xml_node data = doc.child("Mirelo").child("Service").child("Data");
    if (!data || !data.attribute("Proc"))
        return false;
    out.procCall = QString::fromUtf8(data.attribute("Proc").value());
    static const QRegularExpression callRe(QStringLiteral("^\\s*\\{call\\s+([A-Za-z0-9_.]+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = callRe.match(out.procCall);
    out.procName = m.hasMatch() ? m.captured(1) : QString();
    out.values = SplitText(kFieldSep, QString::fromUtf8(data.attribute("Value").value()));
    if (!out.values.isEmpty() && out.values.last().isEmpty())
        out.values.removeLast();
    bool ok = false;
    const int paging = QString::fromUtf8(data.attribute("Paging").value()).toInt(&ok);
    out.paging = ok && paging > 0 ? paging : 500;
    return true;
}
