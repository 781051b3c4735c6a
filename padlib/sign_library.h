#pragma once
// The card firm's signature library ("ZorvVtr.dll", here libZorvVtr.so): one entry,
//   int DecryptVTR(const char* key, const unsigned char* sign, int signLen, unsigned char* out)
// (C calling convention) that turns the pad's signature bytes into a 1086-byte BMP of 128 x 64
// pixels at one bit per pixel; a negative result means not decodable. It is loaded from the
// host program's folder, never from the current folder, so a stray library in whatever folder
// the host happens to run in is not picked up.
#include <QByteArray>
#include <QString>

namespace zorvpad {

inline constexpr auto kSignLibraryFile = "libZorvVtr.so";
inline constexpr int kSignBmpSize = 1086;

// The folder of the host program's executable, with a trailing "/".
QString HostFolder();

// Loads the library from folder (trailing "/" optional). A missing library or entry is not an
// error here: every signature then counts as not decodable.
void LoadSignLibrary(const QString& folder);
void FreeSignLibrary();
bool SignLibraryLoaded();

// DecryptVTR with a NUL-terminated key; on success *bmp holds the 1086 bytes.
int DecryptSign(const QByteArray& key, const QByteArray& sign, QByteArray* bmp);

} // namespace zorvpad
