#include "core/ui/web_post.h"

#include "core/session/message_box.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>
#include <QWidget>
#include <exception>

namespace {

WebFormPoster& poster() {
    static WebFormPoster p;
    return p;
}

QWebEngineView* browserOf(QWidget* window) {
    if (auto* view = window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1")))
        return view;
    QLayout* layout = window->layout();
    if (!layout) {
        layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* view = new QWebEngineView(window);
    view->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(view);
    return view;
}

void resetCursor() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

void LoadFormPost(QWebEngineView* browser, const QUrl& target, const QByteArray& body,
                  const QByteArray& contentType) {
    QWebEngineHttpRequest request(target, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), contentType);
    request.setPostData(body);
    browser->load(request);
}

void PostWebForm(QWidget* window, const QUrl& target, const QByteArray& body, const QByteArray& contentType) {
    if (poster())
        poster()(window, target, body, contentType);
    else
        LoadFormPost(browserOf(window), target, body, contentType);
}

void setWebFormPoster(WebFormPoster p) { poster() = std::move(p); }

void ShowAndPostPage(const std::function<QWidget*()>& windowOf, const QSize& client, const QUrl& target,
                     const QByteArray& body, const QString& postFailurePrefix) {
    QWidget* window = nullptr;
    try {
        window = windowOf();
        window->resize(client);
        window->show();
        window->raise();
        resetCursor();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[AdvToolBarButton11Click]:") + failureText(e), kBoxInfo);
    }
    if (!window)
        return;
    try {
        PostWebForm(window, target, body);
        resetCursor();
    } catch (const std::exception& e) {
        ShowMessageBox(postFailurePrefix + failureText(e), kBoxInfo);
    }
}
