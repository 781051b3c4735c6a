/*
 * Holds one process-wide library handle and the DecryptVTR pointer resolved from it; the pointer
 * stays null unless loading and resolving both succeed, and DecryptSign then returns -1.
 */
#include "padlib/sign_library.h"

#include "padlib/folder_library.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zorvpad {

namespace {

using DecryptVtrFn = int (*)(const char*, const unsigned char*, int, unsigned char*);

FolderLibrary g_library;
DecryptVtrFn g_decrypt = nullptr;

} // namespace

QString HostFolder() {
    // Without an application object the folder comes from the /proc/self/exe link instead:
    // /opt/pos/app gives /opt/pos/.
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    return WithSlash(
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2));
}

void LoadSignLibrary(const QString& folder) {
    g_decrypt = nullptr;
    if (g_library.load(folder, kSignLibraryFile))
        g_decrypt = reinterpret_cast<DecryptVtrFn>(g_library.resolve("DecryptVTR"));
}

void FreeSignLibrary() {
    g_decrypt = nullptr;
    g_library.free();
}

bool SignLibraryLoaded() {
    return g_decrypt != nullptr;
}

int DecryptSign(const QByteArray& key, const QByteArray& sign, QByteArray* bmp) {
    if (!g_decrypt)
        return -1;
    // The library is told no output size, so the buffer must hold a whole bitmap beforehand; on a
    // negative result *bmp stays untouched.
    QByteArray out(kSignBmpSize, '\0');
    const int result = g_decrypt(key.constData(), reinterpret_cast<const unsigned char*>(sign.constData()),
                                 int(sign.size()), reinterpret_cast<unsigned char*>(out.data()));
    if (result >= 0)
        *bmp = out;
    return result;
}

} // namespace zorvpad
