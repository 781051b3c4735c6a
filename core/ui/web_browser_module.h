#pragma once
// What the browser module offers the client: its own browser widget and the two ways a page
// is asked for. The client reaches it through web_browser.h only.
#include <QByteArray>
#include <QUrl>

class QWidget;

class WebBrowserModule {
public:
    virtual ~WebBrowserModule() = default;
    virtual QWidget* newBrowser(QWidget* parent) = 0;
    virtual void load(QWidget* browser, const QUrl& address) = 0;
    virtual void loadPost(QWidget* browser, const QUrl& target, const QByteArray& body,
                          const QByteArray& contentType) = 0;
    // The pages are drawn on the processor, never through OpenGL: asked before the first browser.
    virtual void drawWithoutOpenGL() = 0;
};

// The one symbol the module exports, resolved by name when it is loaded.
#define VELMOR_WEB_MODULE_ENTRY "velmorWebBrowserModule"
using WebBrowserModuleEntry = WebBrowserModule* (*)();
