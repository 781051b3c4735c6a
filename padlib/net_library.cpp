#include "padlib/net_library.h"

#include "padlib/folder_library.h"

namespace zorvpad {

namespace {

using MainZorvVtrFn = int (*)(const char*, int, char*, const char*, const char*, const char*, const char*);
using MainConfirmFn = int (*)(const char*);

FolderLibrary g_library;
MainZorvVtrFn g_zorvVtr = nullptr;
MainConfirmFn g_confirm = nullptr;

} // namespace

void LoadNetLibrary(const QString& folder) {
    FreeNetLibrary();
    if (!g_library.load(folder, kNetLibraryFile))
        return;
    // Main_Zorv, Main_ZorvSIGN and Main_Rtran are part of the card firm's library but serve
    // other terminals; nothing here calls them.
    g_zorvVtr = reinterpret_cast<MainZorvVtrFn>(g_library.resolve("Main_ZorvVTR"));
    g_confirm = reinterpret_cast<MainConfirmFn>(g_library.resolve("Main_Confirm"));
}

void FreeNetLibrary() {
    g_zorvVtr = nullptr;
    g_confirm = nullptr;
    g_library.free();
}

bool NetLibraryLoaded() {
    return g_zorvVtr != nullptr;
}

std::optional<NetAnswer> CallZorvVTR(const QByteArray& message, const QByteArray& address,
                                     const QByteArray& port, const QByteArray& mode, const QByteArray& kind) {
    if (!g_zorvVtr)
        return std::nullopt;
    QByteArray area(kNetAnswerArea, '\0');
    NetAnswer answer;
    answer.result = g_zorvVtr(message.constData(), int(message.size()), area.data(), address.constData(),
                              port.constData(), mode.constData(), kind.constData());
    // The library promises at most the area; a larger count must not read past it.
    answer.bytes = area.left(qBound(0, answer.result, kNetAnswerArea));
    return answer;
}

bool CallConfirm(const QByteArray& kind) {
    if (!g_confirm)
        return false;
    g_confirm(kind.constData());
    return true;
}

} // namespace zorvpad
