/*
 * Converts pen strokes to key-masked signature bytes, and such bytes back to a one-bit BMP. Both
 * directions XOR with the same padded key, so applying it a second time restores the plain form.
 * Decoding unmasks, checks the mark, the stroke count and the grid, and only then writes the
 * picture, so a refused signature leaves the caller's buffer untouched.
 */
#include "demo/zorv_sign/vtr_sign_format.h"

#include <cstdlib>
#include <cstring>

namespace vtrsign {

namespace {

// 16 bytes, already a multiple of four, so the BMP rows need no padding.
constexpr int kRowBytes = kWidth / 8;
constexpr int kHeaderSize = 62;

// A longer key is cut to 32 characters; either way an index of i % kKeySize stays in range.
std::string paddedKey(const char* key) {
    std::string k(key ? key : "");
    k.resize(kKeySize, ' ');
    return k;
}

void put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void put32(uint8_t* at, uint32_t v) {
    put16(at, v);
    put16(at + 2, v >> 16);
}

void writeHeaders(uint8_t* bmp) {
    std::memset(bmp, 0, kHeaderSize);
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(bmp + 2, kBmpSize);
    put32(bmp + 10, kHeaderSize);
    put32(bmp + 14, 40);
    put32(bmp + 18, kWidth);
    put32(bmp + 22, kHeight);
    put16(bmp + 26, 1);
    put16(bmp + 28, 1);
    put32(bmp + 34, kWidth * kHeight / 8);
    put32(bmp + 46, 2);
    // Palette: entry 0 black, entry 1 white (blue, green, red, reserved).
    bmp[58] = bmp[59] = bmp[60] = 0xFF;
}

// For x 10, y 0 the row is 63, the byte in it 1 and the mask 0x20. Coordinates must have passed
// onGrid, as nothing is checked here.
void setBlack(uint8_t* pixels, int x, int y) {
    const int row = kHeight - 1 - y; // rows run bottom-up
    pixels[row * kRowBytes + x / 8] &= uint8_t(~(0x80 >> (x % 8)));
}

void drawStroke(uint8_t* pixels, const Stroke& s) {
    int x = s.x1, y = s.y1;
    const int dx = std::abs(s.x2 - s.x1), dy = -std::abs(s.y2 - s.y1);
    const int sx = s.x1 < s.x2 ? 1 : -1, sy = s.y1 < s.y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        setBlack(pixels, x, y);
        if (x == s.x2 && y == s.y2)
            return;
        // Both tests use the error from before this step, so one pass can move diagonally: (0,0)
        // to (2,1) plots (0,0), (1,1), (2,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

bool onGrid(const Stroke& s) {
    auto inX = [](int x) { return x >= 0 && x < kWidth; };
    auto inY = [](int y) { return y >= 0 && y < kHeight; };
    return inX(s.x1) && inX(s.x2) && inY(s.y1) && inY(s.y2);
}

} // namespace

std::vector<uint8_t> encode(const std::string& key, const std::vector<Stroke>& strokes) {
    const std::string k = paddedKey(key.c_str());
    std::vector<uint8_t> plain{'Z', 'S', uint8_t(strokes.size())};
    for (const Stroke& s : strokes)
        for (int v : {s.x1, s.y1, s.x2, s.y2})
            plain.push_back(uint8_t(v));
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] ^= uint8_t(k[i % kKeySize]);
    return plain;
}

int decode(const char* key, const uint8_t* sign, int length, uint8_t* bmp) {
    if (!key || !sign || !bmp || length < 0)
        return -1;
    const std::string k = paddedKey(key);
    std::vector<uint8_t> plain(sign, sign + length);
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] ^= uint8_t(k[i % kKeySize]);
    if (plain.size() < 3 || plain[0] != 'Z' || plain[1] != 'S')
        return -2;
    const int count = plain[2];
    // Two strokes need exactly 11 bytes; a signature without strokes is refused too.
    if (count == 0 || length != 3 + 4 * count)
        return -3;
    std::vector<Stroke> strokes;
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = plain.data() + 3 + 4 * i;
        strokes.push_back({p[0], p[1], p[2], p[3]});
        // A byte reaches 255, and a point off the grid could make setBlack write outside the
        // picture.
        if (!onGrid(strokes.back()))
            return -3;
    }
    writeHeaders(bmp);
    uint8_t* pixels = bmp + kHeaderSize;
    std::memset(pixels, 0xFF, kBmpSize - kHeaderSize);
    for (const Stroke& s : strokes)
        drawStroke(pixels, s);
    return kBmpSize;
}

} // namespace vtrsign
