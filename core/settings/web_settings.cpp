/*
 * Works out the web and photo server addresses and builds URLs from them. The three globals are
 * filled during static initialisation and read again by applyWebSettings, so a later change to the
 * environment goes unnoticed until that call. The URL functions use g_WebHost as it stands at each
 * call.
 */
#include "core/settings/web_settings.h"

#include <QUrl>

namespace {

// Splits "host:port"; a text without a port keeps the fallback port.
void splitHostPort(const QString& text, QString& host, quint16& port) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        host = text;
        return;
    }
    host = text.left(colon);
    bool ok = false;
    const uint value = text.mid(colon + 1).toUInt(&ok);
    // Port 0, a number above 65535 or a non-number leaves the caller's port alone, though the host
    // is still cut: "box:70000" gives "box" and port 2002.
    if (ok && value > 0 && value < 65536)
        port = quint16(value);
}

} // namespace

QString g_WebHost = webHostSetting();
QString g_PhotoHost = photoHostSetting();
quint16 g_PhotoPort = photoPortSetting();

QString webHostSetting() {
    const QString env = qEnvironmentVariable("VELMOR_WEB");
    return env.isEmpty() ? QStringLiteral(VELMOR_WEB_HOST) : env;
}

QString photoHostSetting() {
    const QString env = qEnvironmentVariable("VELMOR_PHOTO");
    if (env.isEmpty())
        return QStringLiteral(VELMOR_PHOTO_HOST);
    QString host;
    quint16 port = kPhotoPortDefault;
    splitHostPort(env, host, port);
    return host;
}

quint16 photoPortSetting() {
    QString host;
    quint16 port = kPhotoPortDefault;
    // An unset variable is empty text without a colon, so the default port stays.
    splitHostPort(qEnvironmentVariable("VELMOR_PHOTO"), host, port);
    return port;
}

void applyWebSettings() {
    g_WebHost = webHostSetting();
    g_PhotoHost = photoHostSetting();
    g_PhotoPort = photoPortSetting();
}

QString WebBaseUrl() {
    return QStringLiteral("http://") + g_WebHost + QLatin1Char('/');
}

QString ImageUrlBase(const QString& kindFolder, const QString& key, int tailChars) {
    // A key shorter than tailChars is taken whole.
    const QString tail = key.right(tailChars);
    return WebBaseUrl() + QStringLiteral("images/") + kindFolder + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(tail)) + QLatin1Char('/');
}
