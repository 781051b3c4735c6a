#include "core/ui/web_browser.h"

#include "core/ui/web_browser_module.h"

#include "core/files/daily_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <memory>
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

// Renderers that draw OpenGL on the processor: Mesa's on a display without a graphics card
// (an X server in memory, most remote desktops), Windows' own without a driver.
bool drawsOnTheProcessor(const QByteArray& renderer) {
    static const char* const kinds[] = {"llvmpipe", "softpipe", "software rasterizer", "swrast",
                                        "swr ", "gdi generic", "basic render driver"};
    const QByteArray name = renderer.toLower() + ' ';
    for (const char* kind : kinds)
        if (name.contains(kind))
            return true;
    return false;
}

// OpenGL that a graphics card draws: the context that shares with the pages' own, made
// current once to read whose renderer it is. None where the platform has no OpenGL at all.
QOpenGLContext* hardwareContext() {
    auto context = std::make_unique<QOpenGLContext>();
    QOffscreenSurface surface;
    surface.create();
    if (!context->create() || !context->makeCurrent(&surface))
        return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    const bool hardware = renderer && !drawsOnTheProcessor(QByteArray(renderer));
    context->doneCurrent();
    return hardware ? context.release() : nullptr;
}

enum class PageDrawing { OpenGL, Software };

// Decided once, before the main window first shows. With a graphics card the pages are drawn
// through OpenGL in a context shared with the windows' own, which the engine takes as its own
// when it finds it in place; a window's context shares with it only when it exists before
// that window first draws through OpenGL. (The application attribute that would ask Qt for
// it can only be set before the application object exists, which this avoids.)
// Without one, OpenGL would be drawn by the processor, and a window holding a page would be
// composed through it on every repaint of anything in it (the board's every tick): the pages
// are drawn on the processor straight away instead, and no window draws through OpenGL.
PageDrawing pageDrawing() {
    static const PageDrawing drawing = [] {
        g_ShareContext = hardwareContext();
        const PageDrawing drawing = g_ShareContext ? PageDrawing::OpenGL : PageDrawing::Software;
        // The engine reads the shared context's settings even when it draws without OpenGL (and
        // fails without one): one is always in place, left unmade where the processor draws.
        if (!g_ShareContext)
            g_ShareContext = new QOpenGLContext;
        qt_gl_set_global_share_context(g_ShareContext);
        qAddPostRoutine(dropShareContext);
        return drawing;
    }();
    return drawing;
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
        const PageDrawing drawing = pageDrawing();
        QLibrary library(modulePath());
        library.setLoadHints(QLibrary::PreventUnloadHint);
        auto entry = reinterpret_cast<WebBrowserModuleEntry>(library.resolve(VELMOR_WEB_MODULE_ENTRY));
        if (!entry)
            throw std::runtime_error(("web browser module: " + library.errorString()).toStdString());
        WebBrowserModule* browsers = entry();
        if (drawing == PageDrawing::Software)
            browsers->drawWithoutOpenGL();
        return browsers;
    }();
    return *loaded;
}

} // namespace

void prepareWebSurface(QWidget* window) {
    if (pageDrawing() != PageDrawing::OpenGL)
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
