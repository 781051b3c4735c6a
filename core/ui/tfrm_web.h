#pragma once
// The web window that shows the notice pages of the web server.
#include "ui_tfrm_web.h"
#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class Tfrm_WEB : public QWidget, public Ui::Tfrm_WEB {
    Q_OBJECT
public:
    explicit Tfrm_WEB(QWidget* owner = nullptr);

    // The browser, from the browser module (core/ui/web_browser.h).
    QWidget* WebBrowser1 = nullptr;

    // Posts a form to the target and shows whatever page the server answers with.
    void postForm(const QUrl& target, const QByteArray& body, const QByteArray& contentType);
};

extern QPointer<Tfrm_WEB> frm_WEB;

// Run before the application object exists: the browser's sandbox cannot start for root,
// so it is switched off for that case only. The browser's drawing context is made when its
// module loads (core/ui/web_browser.cpp).
void prepareWebEngine();
