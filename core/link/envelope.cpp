/*
 * Builds the XML text of requests and reads single values out of pages with the same
 * Mirelo/Service layout. Outgoing text starts as a template whose "%s" marks FillTemplate replaces
 * by position; filling escapes nothing, so values have to be escaped beforehand. Incoming text is
 * parsed by pugixml, and the readers share small helpers that throw XmlReadError when an element
 * or attribute is absent. Splitting delimited text works on plain strings, apart from the XML.
 */
#include "core/link/envelope.h"

#include "core/settings/paths.h"
#include "core/files/log.h"

#include <pugixml.hpp>

// The marks are plain text for FillTemplate, so their order here fixes the order of its arguments.
QString BuildRequestEnvelope() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n"
                          "<Mirelo> \r\n"
                          "\t<Service Name=\"%s\" ID=\"%s\"> \r\n"
                          "\t\t<Data Value=\"%s\" Paging=\"%s\" Proc=\"%s\" /> \r\n"
                          "\t</Service> \r\n"
                          "</Mirelo> ");
}

QString BuildAcceptEnvelope() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n"
                          "<Mirelo> \r\n"
                          "\t<Service Name=\"%s\" ID=\"%s\"> \r\n"
                          "\t\t<Data> \r\n"
                          "        <Accept ord_no=\"%s\" br_code=\"%s\" st_code=\"%s\" user_type=\"%s\" "
                          "card_type=\"%s\" pay_type=\"%s\" charge=\"%s\" memo=\"%s\" usr_id=\"%s\" /> \r\n"
                          "     </Data> \r\n"
                          "\t</Service> \r\n"
                          "</Mirelo> ");
}

// The search runs over tmpl and not over out, so a "%s" inside an argument stays as text. Missing
// arguments leave their places empty and surplus ones are ignored: "a%sb%s" with the one argument
// "x" gives "axb".
QString FillTemplate(const QString& tmpl, const QStringList& args) {
    QString out;
    out.reserve(tmpl.size() + 64);
    qsizetype next = 0;
    qsizetype from = 0;
    while (true) {
        qsizetype at = tmpl.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        out += QStringView(tmpl).mid(from, at - from);
        if (next < args.size())
            out += args.at(next);
        ++next;
        from = at + 2;
    }
    out += QStringView(tmpl).mid(from);
    return out;
}

// For procName "P" and 2 placeholders, Proc becomes "{call P(?,?)}". The value goes into a quoted
// attribute unchanged, so it must have been through XmlEscape.
QString BuildProcRequest(const QString& escapedValue, int pageSize, const QString& procName, int placeholders) {
    const QString call = QStringLiteral("{call ") + procName + QLatin1Char('(') + MakePlaceholders(placeholders) +
                         QStringLiteral(")}");
    return FillTemplate(BuildRequestEnvelope(), {QStringLiteral("Proc"), QStringLiteral("CProc"), escapedValue,
                                                 QString::number(pageSize), call});
}

// A count of 3 gives "?,?,?"; zero or less gives an empty string, which leaves "()" after the
// procedure name.
QString MakePlaceholders(int count) {
    if (count <= 0)
        return QString();
    QString out;
    out.reserve(count * 2);
    for (int i = 0; i < count; ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QLatin1Char('?');
    }
    return out;
}

QString XmlEscape(const QString& text) {
    QString s = text;
    // The ampersand goes first: replaced later, it would also hit the ampersands of the new
    // entities and turn "<" into "&amp;lt;".
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("'"), QLatin1String("&apos;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    // Inside an attribute a parser turns raw line breaks and tabs into spaces; as character
    // references they arrive as they were typed (a memo's lines).
    s.replace(QLatin1String("\r"), QLatin1String("&#13;"));
    s.replace(QLatin1String("\n"), QLatin1String("&#10;"));
    s.replace(QLatin1String("\t"), QLatin1String("&#9;"));
    return s;
}

QString XmlUnescape(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&#13;"), QLatin1String("\r"));
    s.replace(QLatin1String("&#10;"), QLatin1String("\n"));
    s.replace(QLatin1String("&#9;"), QLatin1String("\t"));
    return s;
}

bool ParseXmlPage(const QString& page, pugi::xml_document& doc) {
    const QByteArray utf8 = page.toUtf8();
    // load_buffer works on its own copy of the bytes, so doc stays usable after utf8 is gone.
    pugi::xml_parse_result r = doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default,
                                               pugi::encoding_utf8);
    return bool(r);
}

namespace {

pugi::xml_node returnNode(const pugi::xml_document& doc) {
    // pugixml gives an empty node for an absent child, and a child of that is empty too, so one
    // test covers all three levels.
    pugi::xml_node n = doc.child("Mirelo").child("Service").child("Return");
    if (!n)
        throw XmlReadError(QStringLiteral("no /Mirelo/Service/Return element"));
    return n;
}

QString attrText(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        throw XmlReadError(QStringLiteral("no attribute ") + QLatin1String(name));
    return QString::fromUtf8(a.value());
}

QString codeWithMessage(const pugi::xml_node& ret, const QString& code) {
    return code + QStringLiteral(" : ") + attrText(ret, "Message");
}

} // namespace

QString GetDocReturnCode(const pugi::xml_document& doc) {
    pugi::xml_node ret = returnNode(doc);
    const QString code = attrText(ret, "Code");
    // Both of these codes come back bare. Message is read for other codes only, so its absence
    // throws only then.
    if (code == QLatin1String("1") || code == QLatin1String("0000"))
        return code;
    return codeWithMessage(ret, code);
}

// An unparsable page is logged and gives a null string, while a parsed page without Return, Code
// or a needed Message throws XmlReadError.
QString GetXmlErrorCode(const QString& replyText) {
    pugi::xml_document doc;
    if (!ParseXmlPage(replyText, doc)) {
        WriteLog(QStringLiteral("GetXmlErrorCode loadXML Error"), requestTracePath(), 0);
        return QString();
    }
    pugi::xml_node ret = returnNode(doc);
    const QString code = attrText(ret, "Code");
    // Only "1" comes back bare here; "0000" is returned with its message appended, unlike in
    // GetDocReturnCode.
    if (code == QLatin1String("1"))
        return code;
    return codeWithMessage(ret, code);
}

QString GetXmlServiceID(const QString& text) {
    pugi::xml_document doc;
    if (!ParseXmlPage(text, doc)) {
        WriteLog(QStringLiteral("GetXmlServiceID loadXML Error"), requestTracePath(), 0);
        return QString();
    }
    pugi::xml_node data = doc.child("Mirelo").child("Service").child("Data");
    if (!data)
        throw XmlReadError(QStringLiteral("no /Mirelo/Service/Data element"));
    // The result is the Proc attribute of Data, not the ID of Service: for a request from
    // BuildProcRequest, the whole "{call ...}" text.
    return attrText(data, "Proc");
}

// Appends to what the list already holds. A delimiter that is not exactly one character leaves the
// list untouched.
void SplitTextInto(const QString& delimiter, const QString& text, QStringList& list) {
    if (delimiter.size() != 1)
        return;
    const QChar d = delimiter.at(0);
    // Board replies split 96 fields a row, thousands of rows a refresh: grow the list once.
    list.reserve(list.size() + text.count(d) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == d) {
            list.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last delimiter is a field even when empty: "a,b," split at the comma
    // gives "a", "b" and "", and an empty text gives one empty field.
    list.append(text.mid(start));
}

QStringList SplitText(const QString& delimiter, const QString& text) {
    QStringList list;
    SplitTextInto(delimiter, text, list);
    return list;
}
