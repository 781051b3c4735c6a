/*
 * Turns raw connection bytes into requests and responses into raw bytes. takeHttpRequest is called
 * again with the same growing buffer until a whole request is there, and it removes bytes only
 * when it returns Done. The body is measured by Content-Length alone, both when reading and in
 * serialize. formValue then picks single fields out of a posted form.
 */
#include "demo/web_server/http_message.h"

#include <QString>

namespace {

constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
constexpr qsizetype kMaxBodyBytes = 1024 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    default:
        return "Error";
    }
}

} // namespace

// The first header of that name wins; a missing header and an empty one both give an empty result.
QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

HttpParse takeHttpRequest(QByteArray& buffer, HttpRequest& request) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // Without the blank line that ends the headers, up to 16384 bytes are waited on; one more is
    // refused, so the buffer cannot grow without end.
    if (headerEnd < 0)
        return buffer.size() > kMaxHeaderBytes ? HttpParse::TooLarge : HttpParse::NeedMore;
    // Splitting at the line feed leaves a carriage return on each line, which the trimmed() calls
    // take off.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return HttpParse::Bad;
    request = HttpRequest{};
    request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            return HttpParse::Bad;
        request.headers.append({lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed()});
    }
    bool lengthOk = true;
    const QByteArray lengthText = request.header("content-length");
    const qsizetype length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&lengthOk);
    // A chunked body has no length given up front, and its bytes would be taken for the next
    // request, so any Transfer-Encoding is refused.
    if (!lengthOk || length < 0 || !request.header("transfer-encoding").isEmpty())
        return HttpParse::Bad;
    if (length > kMaxBodyBytes)
        return HttpParse::TooLarge;
    // With the blank line at offset 40 and a length of 5, the request needs 40 + 4 + 5 = 49 bytes;
    // what follows belongs to the next one.
    if (buffer.size() < headerEnd + 4 + length)
        return HttpParse::NeedMore;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    const QByteArray connection = request.header("connection").toLower();
    request.keepAlive = requestLine[2] == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    return HttpParse::Done;
}

QByteArray HttpResponse::serialize(bool keepAlive) const {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    // The length is that of the full body even when headOnly leaves the body out, as a HEAD answer
    // requires.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly)
        out += body;
    return out;
}

QString formValue(const QByteArray& body, const QByteArray& name) {
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        if (QByteArray::fromPercentEncoding(QByteArray(key).replace('+', ' ')) != name)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // Plus signs become spaces before percent decoding, so a%2Bb+c reads as "a+b c"; the other
        // order would lose the real plus.
        return QString::fromUtf8(QByteArray::fromPercentEncoding(value.replace('+', ' ')));
    }
    return {};
}
