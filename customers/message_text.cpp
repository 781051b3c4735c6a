/*
 * Decodes a message body into plain lines. MessageBodyText replaces the br tags, decodes the
 * entities and only then unifies the numeric and CR LF breaks; this order decides which escaped
 * texts become breaks.
 */
#include "customers/message_text.h"

#include <array>
#include <utility>

namespace {

// One pass from left to right, so "&amp;lt;" gives "&lt;" and not "<".
QString decodeEntitiesOnce(const QString& text) {
    static const std::array<std::pair<QLatin1String, QChar>, 5> entities{{
        {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&apos;"), QLatin1Char('\'')},
        {QLatin1String("&quot;"), QLatin1Char('"')},
    }};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool matched = false;
        for (const auto& [entity, character] : entities) {
            if (QStringView(text).mid(i).startsWith(entity)) {
                out.append(character);
                i += entity.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            out.append(text.at(i++));
    }
    return out;
}

} // namespace

QString MessageBodyText(const QString& content) {
    QString body = content;
    // Replaced before decoding, so an escaped "&lt;br&gt;" stays in the text as "<br>".
    body.replace(QLatin1String("<br>"), QLatin1String("\n"));
    body = decodeEntitiesOnce(body);
    // By now a twice escaped "&amp;#13;&amp;#10;" has been decoded to "&#13;&#10;", so it becomes
    // a line break as well.
    body.replace(QLatin1String("&#13;&#10;"), QLatin1String("\n"));
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return body;
}
