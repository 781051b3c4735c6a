/*
 * Builds the HTML of the notice pages and the portal pages as strings; status codes and sessions
 * are left to the caller. Each page passes its title and body through document(), which adds the
 * shared frame. The login page and the failed-login page share one form, so a user can try again
 * straight away.
 */
#include "demo/web_server/notice_pages.h"

#include <QHash>
#include <QStringList>

namespace {

// Inserts title and body as they are, so a caller must escape any text that came from outside.
QString document(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>") +
           title + QStringLiteral("</title></head>\n<body>\n") + body + QStringLiteral("</body></html>\n");
}

// The action path and the names sInID and sInPW must match what WebServer::answer and
// WebServer::login look for, or no login gets through.
const QString kLoginForm = QStringLiteral("<form method=\"post\" action=\"/programs/loginExec.asp\">\n"
                                          "<label>아이디 <input name=\"sInID\"></label>\n"
                                          "<label>비밀번호 <input name=\"sInPW\" type=\"password\"></label>\n"
                                          "<button type=\"submit\">로그인</button>\n</form>\n");

struct Notice {
    const char* date;
    const char* title;
    const char* text;
};

constexpr Notice kNotices[] = {
    {"2024-03-04", "배달대행 수수료 안내",
     "3월부터 지역별 배달대행 수수료가 조정됩니다. 자세한 내용은 지사로 문의하세요."},
    {"2024-02-19", "프로그램 업데이트 안내",
     "주문창 고객조회 속도가 개선되었습니다. 프로그램을 다시 실행하면 적용됩니다."},
    {"2024-02-01", "설 연휴 고객센터 운영", "연휴 기간에도 고객센터는 24시간 운영합니다."},
};

} // namespace

QString noticeLoginPage() {
    return document(QStringLiteral("공지사항 로그인"),
                    QStringLiteral("<h1>공지사항</h1>\n<p>로그인 후 볼 수 있습니다.</p>\n") + kLoginForm);
}

QString noticeLoginFailedPage() {
    return document(
        QStringLiteral("로그인 실패"),
        QStringLiteral("<h1>로그인 실패</h1>\n<p>아이디 또는 비밀번호가 일치하지 않습니다.</p>\n") +
            kLoginForm);
}

// userId is the id typed at login, so it is escaped here; the notices are fixed text and go in
// unescaped.
QString noticeListPage(const QString& userId) {
    QString body =
        QStringLiteral("<h1>공지사항</h1>\n<p class=\"user\">") + userId.toHtmlEscaped() +
        QStringLiteral(" 님, 환영합니다.</p>\n<table>\n<tr><th>날짜</th><th>제목</th><th>내용</th></tr>\n");
    for (const Notice& notice : kNotices) {
        body += QStringLiteral("<tr><td>") + QString::fromUtf8(notice.date) + QStringLiteral("</td><td>") +
                QString::fromUtf8(notice.title) + QStringLiteral("</td><td>") +
                QString::fromUtf8(notice.text) + QStringLiteral("</td></tr>\n");
    }
    return document(QStringLiteral("공지사항"), body + QStringLiteral("</table>\n"));
}

QString noticeNotFoundPage() {
    return document(QStringLiteral("없는 페이지"), QStringLiteral("<h1>페이지를 찾을 수 없습니다.</h1>\n"));
}

QString portalPage(const QString& name) {
    static const QHash<QString, QString> titles = {
        {QStringLiteral("card_sales"), QStringLiteral("카드매출 조회 (데모)")},
        {QStringLiteral("koces"), QStringLiteral("코세스밴 매출조회 (데모)")},
        {QStringLiteral("ksnet"), QStringLiteral("KS넷밴 매출조회 (데모)")},
    };
    // An unknown name yields an empty title, and the empty page returned for it is what
    // WebServer::answer turns into a 404.
    const QString title = titles.value(name);
    if (title.isEmpty())
        return QString();
    return document(title, QStringLiteral("<h1>") + title +
                               QStringLiteral("</h1>\n<p>이 창은 카드매출 포털을 대신하는 데모 페이지입니다.</p>\n"));
}
