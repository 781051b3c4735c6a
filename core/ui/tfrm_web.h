#pragma once
// The web window that shows the notice pages of the web server.
#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace Ui {
class Tfrm_WEB;
}
class QWebEngineView;

class Tfrm_WEB : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_WEB(QWidget* owner = nullptr);
    ~Tfrm_WEB() override;

    // Posts a form to the target and shows whatever page the server answers with.
    void postForm(const QUrl& target, const QByteArray& body, const QByteArray& contentType);

    QWebEngineView* WebBrowser1;

private:
    std::unique_ptr<Ui::Tfrm_WEB> ui;
};

extern QPointer<Tfrm_WEB> frm_WEB;

// Run before the application object exists: the browser's sandbox cannot start for root,
// so it is switched off for that case only.
void prepareWebEngine();
