// libvelmor_web.so: the embedded browser, loaded by the client when its first page opens.
#include "core/ui/web_browser_module.h"

#include <QQuickWindow>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>

namespace {

QWebEngineView* viewOf(QWidget* browser) { return static_cast<QWebEngineView*>(browser); }

class EngineBrowsers final : public WebBrowserModule {
public:
    QWidget* newBrowser(QWidget* parent) override { return new QWebEngineView(parent); }

    void load(QWidget* browser, const QUrl& address) override { viewOf(browser)->load(address); }

    void loadPost(QWidget* browser, const QUrl& target, const QByteArray& body,
                  const QByteArray& contentType) override {
        QWebEngineHttpRequest request(target, QWebEngineHttpRequest::Post);
        request.setHeader(QByteArrayLiteral("Content-Type"), contentType);
        request.setPostData(body);
        viewOf(browser)->load(request);
    }

    // The engine's view is a Qt Quick scene inside the widget; drawn by Qt Quick's own
    // rasteriser it is an image like any widget's, and the window around it stays a plain one.
    void drawWithoutOpenGL() override { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
};

} // namespace

extern "C" Q_DECL_EXPORT WebBrowserModule* velmorWebBrowserModule() {
    static EngineBrowsers browsers;
    return &browsers;
}
