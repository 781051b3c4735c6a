/*
 * Shows a window and posts a web form into it, reporting exceptions from either step in a message
 * box. ShowAndPostPage obtains and shows the window, then PostWebForm uses the installed poster
 * or, without one, the window's embedded browser.
 */
#include "core/ui/web_post.h"

#include "core/session/message_box.h"
#include "core/ui/web_browser.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>

namespace {

WebFormPoster& poster() {
    static WebFormPoster p;
    return p;
}

// Finds the browser by object name, or creates one and gives it that name, so a second post to the
// same window reuses it.
QWidget* browserOf(QWidget* window) {
    if (auto* view = window->findChild<QWidget*>(QStringLiteral("WebBrowser1")))
        return view;
    QLayout* layout = window->layout();
    if (!layout) {
        layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QWidget* view = NewWebBrowser(window);
    view->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(view);
    return view;
}

void resetCursor() {
    // Override cursors stack and each restore removes one, so two pending wait cursors take two
    // passes.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

void PostWebForm(QWidget* window, const QUrl& target, const QByteArray& body, const QByteArray& contentType) {
    if (poster())
        poster()(window, target, body, contentType);
    else
        LoadWebPost(browserOf(window), target, body, contentType);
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
    // Only a failure before windowOf returned ends here; if showing the window threw, the post is
    // still tried.
    if (!window)
        return;
    try {
        PostWebForm(window, target, body);
        resetCursor();
    } catch (const std::exception& e) {
        ShowMessageBox(postFailurePrefix + failureText(e), kBoxInfo);
    }
}
