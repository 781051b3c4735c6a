#pragma once
// Bytes as a disturbed line delivers them: the same for a seed, every byte value possible.
#include <QByteArray>

inline QByteArray lineNoise(qsizetype size, quint32 seed) {
    QByteArray noise(size, '\0');
    for (char& b : noise) {
        seed = seed * 1664525u + 1013904223u;
        b = char(seed >> 24);
    }
    return noise;
}
