/*
 * Puts together the addresses and form posts of the two map pages. Small helpers each return a
 * list of fields, the body builders join these lists in the order the fields are to appear, and
 * formBody turns the result into bytes. The session's codes enter through a MapPageUser, so the
 * body builders read no global state.
 */
#include "core/files/map_pages.h"

#include "core/session/user_info.h"
#include "core/settings/web_settings.h"

#include <QList>
#include <utility>

namespace {

using Field = std::pair<const char*, QString>;

QByteArray formBody(const QList<Field>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name;
        body += '=';
        // Only the value is encoded, as the names are plain literals from this code: "A&B" goes
        // out as "A%26B".
        body += QUrl::toPercentEncoding(value);
    }
    return body;
}

QList<Field> userFields(const MapPageUser& user) {
    return {{"sHdCode", user.hdCode}, {"sBrCode", user.brCode}, {"sCallBrCode", user.callBrCode},
            {"sUsrLevelCd", user.levelCode}};
}

QList<Field> sizeFields(const QSize& window) {
    return {{"iWidth", QString::number(window.width())}, {"iHeight", QString::number(window.height())}};
}

} // namespace

MapPageUser MapPageUserOfSession() {
    return {g_UserInfo.HdCode, g_UserInfo.BrCode, g_UserInfo.CallCenterCode, g_UserInfo.UserType};
}

QUrl OrderViewUrl() { return QUrl(WebBaseUrl() + QStringLiteral("programs/map/orderView.asp")); }

QByteArray OrderViewBody(const MapPageUser& user, const QString& orderNo, const QSize& window) {
    return formBody(userFields(user) + QList<Field>{{"iOrdNo", orderNo}} + sizeFields(window));
}

QUrl DriverViewUrl() { return QUrl(WebBaseUrl() + QStringLiteral("programs/map/driverView.asp")); }

QByteArray DriverViewBody(const MapPageUser& user, const QSize& window) {
    return formBody(userFields(user) + sizeFields(window));
}
