#include "demo/web_server/web_server.h"

#include "core/files/pictures.h"
#include "demo/web_server/map_pages.h"
#include "demo/web_server/notice_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTextStream>

namespace {

const QByteArray kImagesPrefix = "/images/";
const QByteArray kSessionCookie = "VELMORSESSION";

HttpResponse page(int status, const QString& html) {
    HttpResponse response;
    response.status = status;
    response.body = html.toUtf8();
    return response;
}

// The suffix is lower-cased first, so the .JPG files of the demo pictures are sent as image/jpeg.
QByteArray contentTypeOf(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    return "application/octet-stream";
}

// 24 random bytes are filled as six 32-bit words and give 48 hex characters; the size must stay a
// multiple of 4 or the last bytes would be left unset.
QByteArray newToken() {
    QByteArray raw(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), raw.size() / 4);
    return raw.toHex();
}

// The value of one cookie of the Cookie header.
QByteArray cookieValue(const QByteArray& header, const QByteArray& name) {
    for (const QByteArray& part : header.split(';')) {
        const QByteArray item = part.trimmed();
        // The = is part of the match, so a cookie whose name merely begins with this name is
        // passed over.
        if (item.startsWith(name + '='))
            return item.mid(name.size() + 1);
    }
    return {};
}

} // namespace

// On failure the list is empty and error, if given, is set; on success error is left untouched, so
// the caller must pass it in empty.
QHash<QString, QString> readDemoAccounts(const QString& file, QString* error) {
    QHash<QString, QString> accounts;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = in.errorString();
        return accounts;
    }
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')) || colon <= 0)
            continue;
        // Only the first colon separates, so "kim:a:b" gives the password "a:b". The password
        // keeps its spaces while the id is trimmed, and a later line for the same id replaces the
        // earlier one.
        accounts.insert(line.left(colon).trimmed(), line.mid(colon + 1));
    }
    return accounts;
}

NoticeAccounts listedAccounts(QHash<QString, QString> accounts) {
    return [accounts = std::move(accounts)](const QString& id, const QString& password) {
        const auto account = accounts.constFind(id);
        return !id.isEmpty() && account != accounts.constEnd() && *account == password;
    };
}

WebServer::WebServer(QString imagesRoot, NoticeAccounts accounts, QObject* parent)
    : LoopbackServer(parent), imagesRoot_(std::move(imagesRoot)), accounts_(std::move(accounts)) {}

void WebServer::serve(QTcpSocket* socket, QByteArray& buffer) {
    // One read may bring several requests, so the loop goes on until the rest is incomplete or the
    // connection is to close.
    for (;;) {
        HttpRequest request;
        const HttpParse parsed = takeHttpRequest(buffer, request);
        if (parsed == HttpParse::NeedMore)
            return;
        // After a refused request there is no telling where the next one starts, so the connection
        // is closed whatever the client asked for.
        if (parsed != HttpParse::Done) {
            const HttpResponse refusal = page(parsed == HttpParse::TooLarge ? 413 : 400, QString());
            socket->write(refusal.serialize(false));
            socket->disconnectFromHost();
            return;
        }
        const HttpResponse response = answer(request);
        socket->write(response.serialize(request.keepAlive));
        if (!request.keepAlive) {
            socket->disconnectFromHost();
            return;
        }
    }
}

HttpResponse WebServer::answer(const HttpRequest& request) {
    const bool head = request.method == "HEAD";
    HttpResponse response;
    if (request.path.startsWith(kImagesPrefix) && (head || request.method == "GET"))
        response = image(request);
    else if (request.path == "/programs/loginExec.asp")
        response = request.method == "POST" ? login(request) : page(405, QString());
    else if (request.path == "/programs/map/orderView.asp" || request.path == "/programs/map/driverView.asp")
        response = request.method == "POST" ? mapPage(request) : page(405, QString());
    else if ((request.path == "/" || request.path == "/notice.asp") && (head || request.method == "GET"))
        response = notice(request);
    else if (request.path.startsWith("/portal/") && request.path.endsWith(".html") && (head || request.method == "GET")) {
        // Cuts the 8 characters of "/portal/" and the 5 of ".html", so /portal/koces.html asks for
        // "koces".
        const QString html = portalPage(QString::fromLatin1(request.path.mid(8).chopped(5)));
        response = html.isEmpty() ? page(404, noticeNotFoundPage()) : page(200, html);
    }
    else
        response = page(404, noticeNotFoundPage());
    // Set after the handler has run, so a HEAD request gets the same status and length as its
    // answer would have, whichever branch made it.
    response.headOnly = head;
    return response;
}

HttpResponse WebServer::image(const HttpRequest& request) const {
    // Decoding comes before the split, so a slash written as %2F also separates parts and each
    // part is checked.
    const QString relative =
        QString::fromUtf8(QByteArray::fromPercentEncoding(request.path.mid(kImagesPrefix.size())));
    // Every part of the path must be a plain name, so nothing outside the picture tree is served.
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (!IsPlainFileName(part))
            return page(404, noticeNotFoundPage());
    }
    QFile file(QDir(imagesRoot_).filePath(relative));
    // A folder is answered with 404 just like a missing file.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return page(404, noticeNotFoundPage());
    HttpResponse response;
    response.contentType = contentTypeOf(file.fileName());
    response.body = file.readAll();
    return response;
}

HttpResponse WebServer::login(const HttpRequest& request) {
    // The client sends the form text followed by a zero byte.
    QByteArray body = request.body;
    // The password may be the last field, and a zero byte left on it would make the comparison
    // fail.
    while (body.endsWith('\0'))
        body.chop(1);
    const QString id = formValue(body, "sInID");
    const QString password = formValue(body, "sInPW");
    // A failed login is answered with status 200 and the form again, so a client has to tell it
    // from success by the 303 or the cookie.
    if (!accounts_ || !accounts_(id, password))
        return page(200, noticeLoginFailedPage());
    const QByteArray token = newToken();
    sessions_.insert(token, id);
    // 303 makes the browser fetch /notice.asp with GET, now sending the cookie set here.
    HttpResponse response = page(303, QString());
    response.headers.append({QByteArray("Location"), QByteArray("/notice.asp")});
    response.headers.append({QByteArray("Set-Cookie"), kSessionCookie + '=' + token + "; Path=/; HttpOnly"});
    return response;
}

HttpResponse WebServer::mapPage(const HttpRequest& request) const {
    const bool order = request.path.endsWith("/orderView.asp");
    // The body goes on untrimmed, unlike in login(), so a closing zero byte shows up on the page.
    return page(200, mapEchoPage(order ? QStringLiteral("출발도착관제") : QStringLiteral("기사관제"), request.body));
}

QString WebServer::sessionUser(const HttpRequest& request) const {
    // A missing cookie or an unknown token gives an empty user, which notice() answers with the
    // login page.
    return sessions_.value(cookieValue(request.header("cookie"), kSessionCookie));
}

HttpResponse WebServer::notice(const HttpRequest& request) const {
    const QString user = sessionUser(request);
    return page(200, user.isEmpty() ? noticeLoginPage() : noticeListPage(user));
}
