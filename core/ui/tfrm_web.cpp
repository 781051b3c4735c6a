/*
 * Hosts the embedded browser in a self-deleting top-level window and hands form posts on to it.
 */
#include "core/ui/tfrm_web.h"

#include "core/ui/web_browser.h"

#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

QPointer<Tfrm_WEB> frm_WEB;

Tfrm_WEB::Tfrm_WEB(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    WebBrowser1 = NewWebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layoutWeb->addWidget(WebBrowser1);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    // The newest window takes the pointer, which turns null by itself when that window is deleted
    // on close.
    frm_WEB = this;
}

void Tfrm_WEB::postForm(const QUrl& target, const QByteArray& body, const QByteArray& contentType) {
    LoadWebPost(WebBrowser1, target, body, contentType);
}

void prepareWebEngine() {
#ifdef Q_OS_UNIX
    // A value already in the environment is kept.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}
