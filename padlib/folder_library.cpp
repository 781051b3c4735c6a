/*
 * Holds at most one loaded library: load frees the previous one first, and after free the pointers
 * that resolve gave out must not be called.
 */
#include "padlib/folder_library.h"

#include <QLibrary>

namespace zorvpad {

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool FolderLibrary::load(const QString& folder, const char* file) {
    free();
    library_ = new QLibrary(WithSlash(folder) + QLatin1String(file));
    if (library_->load())
        return true;
    // Drops the failed object as well, since QLibrary::resolve would otherwise try to load it
    // again.
    free();
    return false;
}

void FolderLibrary::free() {
    if (!library_)
        return;
    library_->unload();
    delete library_;
    library_ = nullptr;
}

QFunctionPointer FolderLibrary::resolve(const char* entry) const {
    return library_ ? library_->resolve(entry) : nullptr;
}

} // namespace zorvpad
