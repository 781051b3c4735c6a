#pragma once
// The server's own measure of an SMS text: its length in bytes of the Korean 8-bit code page,
// which limits the stored templates.
#include <QString>

// One byte for a character below 0x80, two for one the code page holds (every Hangul syllable
// among them), and one for a character it cannot hold, which travels as "?".
int smsByteCount(const QString& text);
