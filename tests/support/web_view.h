#pragma once
// The browser of a window as the engine's view, for tests that look into its page.
#include <QWebEngineView>
#include <QWidget>

inline QWebEngineView* webViewOf(QWidget* browser) { return qobject_cast<QWebEngineView*>(browser); }
