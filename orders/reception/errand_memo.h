#pragma once
// The order memo with an errand appended: its name and "/", as long as the memo stays within
// the 200 bytes (CP949) it is saved in.
#include <QString>
#include <optional>

inline const QString kErrandMemoFull = QStringLiteral("200자 이상 특이사항이 추가될 수 없습니다.");
inline constexpr int kMemoBytes = 200;

// The memo after the addition; none when it would exceed the limit.
std::optional<QString> memoWithErrand(const QString& memo, const QString& errandName);
