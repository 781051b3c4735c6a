#include "padlib/sign_library.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace zorvpad {

namespace {

using DecryptVtrFn = int (*)(const char*, const unsigned char*, int, unsigned char*);

QLibrary* g_library = nullptr;
DecryptVtrFn g_decrypt = nullptr;

QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString HostFolder() {
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2));
}

void LoadSignLibrary(const QString& folder) {
    FreeSignLibrary();
    g_library = new QLibrary(withSlash(folder) + QLatin1String(kSignLibraryFile));
    if (!g_library->load())
        return;
    g_decrypt = reinterpret_cast<DecryptVtrFn>(g_library->resolve("DecryptVTR"));
}

void FreeSignLibrary() {
    g_decrypt = nullptr;
    if (!g_library)
        return;
    g_library->unload();
    delete g_library;
    g_library = nullptr;
}

bool SignLibraryLoaded() {
    return g_decrypt != nullptr;
}

int DecryptSign(const QByteArray& key, const QByteArray& sign, QByteArray* bmp) {
    if (!g_decrypt)
        return -1;
    QByteArray out(kSignBmpSize, '\0');
    const int result = g_decrypt(key.constData(), reinterpret_cast<const unsigned char*>(sign.constData()),
                                 int(sign.size()), reinterpret_cast<unsigned char*>(out.data()));
    if (result >= 0)
        *bmp = out;
    return result;
}

} // namespace zorvpad
