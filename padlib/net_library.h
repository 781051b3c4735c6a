#pragma once
// The card firm's network library ("Zorv.dll", here libZorv.so): it carries one payment
// message to the card firm and brings the answer back. Five entries are resolved by name;
// two are called:
//   int Main_ZorvVTR(const char* message, int length, char* answer, const char* address,
//                    const char* port, const char* mode, const char* kind)
//     answer: a 2048-byte area; result: above 6 the answer's length, 1 to 6 an answer too
//     short to use, 0 or below no answer.
//   int Main_Confirm(const char* kind)
//     completes the transaction; its result is not used.
// On the pad's first platform both were stdcall; x86-64 Linux has one calling convention,
// so they are plain C functions. Like the signature library it is loaded from the host
// program's folder, never from the current folder.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zorvpad {

inline constexpr auto kNetLibraryFile = "libZorv.so";
inline constexpr int kNetAnswerArea = 2048;

// A missing library or entry is not an error here: the exchange then ends with no answer.
void LoadNetLibrary(const QString& folder);
void FreeNetLibrary();
bool NetLibraryLoaded();

// The answer area's first n bytes (n as the library returned it, never beyond the area);
// nothing when the library or its entry is missing.
struct NetAnswer {
    int result = 0;
    QByteArray bytes;
};
std::optional<NetAnswer> CallZorvVTR(const QByteArray& message, const QByteArray& address,
                                     const QByteArray& port, const QByteArray& mode, const QByteArray& kind);
// False when there is nothing to call.
bool CallConfirm(const QByteArray& kind);

} // namespace zorvpad
