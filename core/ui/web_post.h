#pragma once
// Where the windows that show a page of the web server post their forms: into the window's
// browser by default; tests put a recorder in its place, so no test starts the browser engine.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

using WebFormPoster =
    std::function<void(QWidget* window, const QUrl& target, const QByteArray& body, const QByteArray& contentType)>;

inline const QByteArray kFormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");

// Posts the form into the window's browser "WebBrowser1", made to fill the window on first use.
void PostWebForm(QWidget* window, const QUrl& target, const QByteArray& body,
                 const QByteArray& contentType = kFormContentType);
// Null puts the browser back.
void setWebFormPoster(WebFormPoster poster);

// The map windows' one routine: the window (made by windowOf when missing) gets the client
// size and is shown, a failure told after "frmMain[AdvToolBarButton11Click]:" without stopping
// the post; then the form goes, its failure told after postFailurePrefix.
void ShowAndPostPage(const std::function<QWidget*()>& windowOf, const QSize& client, const QUrl& target,
                     const QByteArray& body, const QString& postFailurePrefix);
