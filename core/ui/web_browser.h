#pragma once
// The embedded browser. It lives in a module of its own (libvelmor_web.so beside the program)
// loaded when the first page opens: linked into the program, the browser engine's libraries
// and the drawing context it shares with the windows were paid by every start, before the
// main window could be drawn, though a store user's start may open no page at all.
#include <QByteArray>
#include <QUrl>

class QWidget;

// Loads the browser module and the engine's libraries now, ahead of the first browser; a
// failure is left for the first browser to report.
void PrepareWebBrowser();
// A new browser widget; throws std::runtime_error when the module cannot be loaded.
QWidget* NewWebBrowser(QWidget* parent = nullptr);
void LoadWebPage(QWidget* browser, const QUrl& address);
// Loads the answer to a form post into the browser.
void LoadWebPost(QWidget* browser, const QUrl& target, const QByteArray& body, const QByteArray& contentType);

// Makes the window's screen window fit for the browser's drawing from its first showing, so a
// browser put into it later finds it ready: otherwise the window is made again when the first
// page arrives, and vanishes for that moment. Called before the window is first shown. Only
// where a graphics card draws OpenGL: elsewhere the pages are drawn on the processor and the
// window stays as it is.
void prepareWebSurface(QWidget* window);
