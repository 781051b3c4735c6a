#pragma once
// The small image before a status name in the history viewer: the status's colour with its
// code on it, so that statuses sharing a colour still differ.
#include <QIcon>

inline constexpr int kStatusImageSize = 16;

// Statuses 1 to 19; a null icon for any other code.
QIcon statusImage(int status);
