#pragma once
// The embedded browser. It lives in a module of its own (libvelmor_web.so beside the program)
// loaded when the first page opens: linked into the program, the browser engine's libraries
// and the drawing context it shares with the windows were paid by every start, before the
// main window could be drawn, though a store user's start may open no page at all.
#include <QByteArray>
#include <QUrl>

class QWidget;

// A new browser widget; throws std::runtime_error when the module cannot be loaded.
QWidget* NewWebBrowser(QWidget* parent = nullptr);
void LoadWebPage(QWidget* browser, const QUrl& address);
// Loads the answer to a form post into the browser.
void LoadWebPost(QWidget* browser, const QUrl& target, const QByteArray& body, const QByteArray& contentType);
