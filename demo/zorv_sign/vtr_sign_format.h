#pragma once
// Signature bytes as our stand-in pad produces them and the stand-in signature library
// (libZorvVtr.so, entry DecryptVTR) reads them.
//
// Plain form, before the key is applied:
//   offset 0  2 bytes   'Z' 'S'
//   offset 2  1 byte    N, the number of strokes (1 to 255)
//   offset 3  4N bytes  each stroke x1, y1, x2, y2 on the 128 x 64 signature grid
//                       (x 0..127, y 0..63, origin top left)
// On the wire every byte i is XORed with byte i mod 32 of the transaction key (the 32-character
// key, blank-padded). A signature read with another key loses its 'Z' 'S' and is refused, so a
// signature cannot be replayed under another transaction.
//
// The picture: a BMP file of 1086 bytes, 128 x 64 pixels at one bit per pixel (14-byte file
// header, 40-byte info header, two palette entries: 0 black, 1 white), white ground, strokes in
// black one pixel wide.
//
// DecryptVTR results: 1086 (bytes written) on success; -1 null argument or negative length;
// -2 not a signature under this key; -3 length does not match the strokes, or a stroke leaves
// the grid.
#include <cstdint>
#include <string>
#include <vector>

namespace vtrsign {

inline constexpr int kWidth = 128;
inline constexpr int kHeight = 64;
inline constexpr int kBmpSize = 1086;
inline constexpr int kKeySize = 32;

struct Stroke {
    int x1, y1, x2, y2;
};

// key: up to 32 characters, blank-padded to 32.
std::vector<uint8_t> encode(const std::string& key, const std::vector<Stroke>& strokes);
// Fills bmp (kBmpSize bytes); returns kBmpSize or a negative code as above.
int decode(const char* key, const uint8_t* sign, int length, uint8_t* bmp);

} // namespace vtrsign
