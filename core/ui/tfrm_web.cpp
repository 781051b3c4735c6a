#include "core/ui/tfrm_web.h"

#include "core/ui/web_post.h"

#include <QCoreApplication>
#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

QPointer<Tfrm_WEB> frm_WEB;

Tfrm_WEB::Tfrm_WEB(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_WEB = this;
}

void Tfrm_WEB::postForm(const QUrl& target, const QByteArray& body, const QByteArray& contentType) {
    LoadFormPost(WebBrowser1, target, body, contentType);
}

void prepareWebEngine() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // The browser shares its drawing contexts with the windows; Qt asks for it up front.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
