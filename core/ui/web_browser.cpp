#include "core/ui/web_browser.h"

#include "core/ui/web_browser_module.h"

#include "core/files/daily_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QOpenGLWidget>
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

// The engine draws its pages in a context shared with the windows' own, and a window's drawing
// context shares with it only when it exists before that window first draws through OpenGL.
// Made here, before the main window's first showing (or the first page where no window asked
// for it), the engine finds it in place and takes it as its own. The application attribute
// that would ask Qt for it can only be set before the application object exists, which this
// avoids. False where the platform draws nothing through OpenGL (offscreen, say).
bool shareDrawingContexts() {
    if (!QOpenGLContext::globalShareContext()) {
        // Set even when it cannot be made: the engine then draws its pages without OpenGL.
        g_ShareContext = new QOpenGLContext;
        g_ShareContext->create();
        qt_gl_set_global_share_context(g_ShareContext);
        qAddPostRoutine(dropShareContext);
    }
    return QOpenGLContext::globalShareContext()->isValid();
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

void prepareWebSurface(QWidget* window) {
    if (!shareDrawingContexts())
        return;
    // A window holding a widget that draws through OpenGL is made with an OpenGL surface; this
    // one is never shown, so it never makes a drawing context of its own.
    auto* placeholder = new QOpenGLWidget(window);
    placeholder->setObjectName(QStringLiteral("webSurface"));
    placeholder->hide();
}

void PrepareWebBrowser() {
    try {
        module();
    } catch (const std::runtime_error& e) {
        WriteDailyLog(QStringLiteral("PrepareWebBrowser:") + QString::fromUtf8(e.what()));
    }
}

QWidget* NewWebBrowser(QWidget* parent) { return module().newBrowser(parent); }

void LoadWebPage(QWidget* browser, const QUrl& address) { module().load(browser, address); }

void LoadWebPost(QWidget* browser, const QUrl& target, const QByteArray& body, const QByteArray& contentType) {
    module().loadPost(browser, target, body, contentType);
}
