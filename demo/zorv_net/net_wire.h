#pragma once
// How the stand-in network library (libZorv.so) and the demo payment host (zorv-pay-host)
// talk over TCP; the card firm's own protocol is not ours to know, so this one is ours.
//
// Request, one per connection:
//   "ZNET", the operation ('V' a payment message, 'C' the completion of the last one),
//   the link mode (3 characters: "TT+", "RR+", "TD+"), the kind (8 characters, blank-padded),
//   the payload's length (6 decimal digits), the payload (the framed payment message; empty
//   for 'C').
// Answer: the payload's length (6 decimal digits) and the payload, then the host closes.
// A host that closes without answering means no answer.
#include <cstddef>

namespace zorvnet {

inline constexpr char kMagic[] = "ZNET";
inline constexpr char kOpMessage = 'V';
inline constexpr char kOpConfirm = 'C';
inline constexpr std::size_t kModeSize = 3;
inline constexpr std::size_t kKindSize = 8;
inline constexpr std::size_t kLengthDigits = 6;
inline constexpr std::size_t kHeaderSize = 4 + 1 + kModeSize + kKindSize + kLengthDigits;
inline constexpr std::size_t kMaxPayload = 999999;

} // namespace zorvnet
