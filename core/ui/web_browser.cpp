#include "core/ui/web_browser.h"

#include "core/ui/web_browser_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <stdexcept>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI for its own modules; the browser engine sets it the same way when it is
// linked in before the application object exists.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

QOpenGLContext* g_ShareContext = nullptr;

void dropShareContext() {
    if (QOpenGLContext::globalShareContext() == g_ShareContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_ShareContext;
    g_ShareContext = nullptr;
}

// The engine draws its pages in a context shared with the windows' own. Made here, just
// before the engine's libraries load, the start-up does not pay for it; the engine finds it in
// place and takes it as its own, and the windows' drawing contexts share with it. The
// application attribute that would ask Qt for it can only be set before the application
// object exists, which is what this avoids.
void shareDrawingContexts() {
    if (QOpenGLContext::globalShareContext())
        return;
    g_ShareContext = new QOpenGLContext;
    g_ShareContext->create();
    qt_gl_set_global_share_context(g_ShareContext);
    qAddPostRoutine(dropShareContext);
}

QString modulePath() {
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libvelmor_web.so"));
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    // Tests and benches run from folders under the build, where the module is not beside them.
    return QStringLiteral(VELMOR_WEB_MODULE_PATH);
}

WebBrowserModule& module() {
    static WebBrowserModule* loaded = [] {
        shareDrawingContexts();
        QLibrary library(modulePath());
        library.setLoadHints(QLibrary::PreventUnloadHint);
        auto entry = reinterpret_cast<WebBrowserModuleEntry>(library.resolve(VELMOR_WEB_MODULE_ENTRY));
        if (!entry)
            throw std::runtime_error(("web browser module: " + library.errorString()).toStdString());
        return entry();
    }();
    return *loaded;
}

} // namespace

QWidget* NewWebBrowser(QWidget* parent) { return module().newBrowser(parent); }

void LoadWebPage(QWidget* browser, const QUrl& address) { module().load(browser, address); }

void LoadWebPost(QWidget* browser, const QUrl& target, const QByteArray& body, const QByteArray& contentType) {
    module().loadPost(browser, target, body, contentType);
}
