#pragma once
// The tiles of the deliverable-neighbourhood window: each neighbourhood of the store as
// "district CR LF dong", five to a row, filtered by the initial consonant of its name.
#include "core/wire/wire_row.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int kDongTilesPerRow = 5;

// Whether an initial consonant lies in a range of the consonant buttons: 1 ㄱ..ㅎ, 2 ㄱ..ㄴ,
// 3 ㄷ..ㄹ, 4 ㅁ..ㅂ, 5 ㅅ..ㅇ, 6 ㅈ..ㅊ, 7 ㅋ..ㅌ, 8 ㅍ..ㅎ, bounds included; double consonants
// between the bounds count (ㄲ in 2, ㅃ in none but 1). Any other range is 1.
bool consonantInRange(QChar consonant, int range);

// The tile rows ("district\r\ndong") of the neighbourhood rows whose dong begins with a Hangul
// syllable in the range; always at least one row, the last one padded with empty tiles.
QList<QStringList> dongTileRows(const WireRows& replyRows, int range);
