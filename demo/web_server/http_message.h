#pragma once
// Just enough HTTP/1.1 for the web stand-in: requests with a Content-Length body, answers
// with a Content-Length, connections kept open unless either side asks to close.
#include <QByteArray>
#include <QList>
#include <QPair>

struct HttpRequest {
    QByteArray method;
    QByteArray path; // without the query
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers; // names lower-cased
    QByteArray body;
    bool keepAlive = true;

    QByteArray header(const QByteArray& lowerName) const;
};

enum class HttpParse { NeedMore, Bad, TooLarge, Done };

// Takes one request off the front of buffer when it is complete.
HttpParse takeHttpRequest(QByteArray& buffer, HttpRequest& request);

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool headOnly = false;

    QByteArray serialize(bool keepAlive) const;
};

// application/x-www-form-urlencoded: the value of one field, decoded as UTF-8.
QString formValue(const QByteArray& body, const QByteArray& name);
